/*
 * Checks the half-monthly history of a game's values, from sampling a record to its text form, CSV
 * and the side file kept next to a save. Begin takes the first sample and Record adds one for each
 * later date, or replaces the last when the date is the same. The text form carries a fingerprint
 * of the save, by which ReadBeside tells whether the side file belongs to the save being loaded.
 * Whenever no usable side file is found, the history falls back to a single sample of the loaded
 * record. A damaged side file is moved aside rather than overwritten.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/memories/GrowthHistory.h"
#include "game/state/DaughterRecord.h"
#include "qel/core/TempDir.h"
#include "support/HostileFiles.h"

namespace {

DaughterRecord NewRecord(int32_t guardian) {
    DaughterRecord record;
    record.NewGame(guardian);
    return record;
}

// A history of the given number of half months from a new game, with money and virtue rising.
GrowthHistory Played(DaughterRecord& record, int halfMonths) {
    GrowthHistory history;
    // Begin takes a sample of its own, so a history of n half months holds n + 1 samples.
    history.Begin(record);
    for (int k = 0; k < halfMonths; ++k) {
        record.attributes.Add(AttributeSheet::Virtue, 7);
        record.attributes.Add(AttributeSheet::Money, 100);
        // The date moves on before Record, so that the sample gets a new date. Without this step
        // each Record would replace the sample before it.
        record.calendar.Advance();
        history.Record(record);
    }
    return history;
}

std::string ReadText(const std::filesystem::path& path) {
    // Binary mode keeps line ends as they are stored, so the text can be compared byte for byte.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before anything reads it.
    std::ofstream(path, std::ios::binary) << text;
}

// A sample line holds year, month, day and age, then the six attributes, then stamina, money and
// affection. In the second sample virtue goes from 20 to 27, stamina from 80 to 70, money from 300
// to 400 and affection from 10 to 11. The damaged texts below are cut or edited from this one, so
// changes here must keep the pieces they search for.
constexpr const char* kGood =
    "qel-growth-history 1\n"
    "save 00000000000000ff\n"
    "sample 7 1 1 10 20 30 10 20 30 10 80 300 10\n"
    "sample 7 1 16 10 27 30 10 20 30 10 70 400 11\n"
    "end\n";

}  // namespace

TEST(GrowthHistory, SamplesTheEffectiveAttributesStaminaMoneyAndAffectionAtTheRecordsDate) {
    DaughterRecord record = NewRecord(AttributeSheet::Turtle);
    record.attributes.base[AttributeSheet::Charm] = 950;
    // The base of 950 and the bonus of 100 make 1050, which is over the limit, so the sample has
    // to show 999.
    record.attributes.AddBonus(AttributeSheet::Charm, 100);
    record.disposition.AddAffection(3);
    GrowthHistory history;
    history.Begin(record);
    ASSERT_EQ(history.Samples().size(), 1u);
    const GrowthSample& s = history.Samples()[0];
    EXPECT_EQ((std::array<int32_t, 4>{s.year, s.month, s.day, s.age}), (std::array<int32_t, 4>{7, 1, 1, 10}));
    EXPECT_EQ(s.attributes, (std::array<int32_t, 6>{30, 20, 30, 10, 10, 999})) << "charm is effective: base + bonus, capped";
    EXPECT_EQ(s.stamina, 120);
    EXPECT_EQ(s.money, 300);
    // A new game starts with an affection of 10, and the 3 added above make 13.
    EXPECT_EQ(s.affection, 13);
}

TEST(GrowthHistory, OneSampleAHalfMonthAndARepeatedBoundaryReplacesItsSample) {
    DaughterRecord record = NewRecord(AttributeSheet::Crane);
    GrowthHistory history = Played(record, 25);
    ASSERT_EQ(history.Samples().size(), 26u);
    // The index counts half months from the start in year 7, with 24 to a year. Index 25 is 24 +
    // 1, the second half of the first month of year 8.
    EXPECT_EQ(history.Samples().back().HalfMonthIndex(), 25);
    EXPECT_EQ(history.Samples().back().year, 8);
    EXPECT_EQ(history.Samples().back().day, GameCalendar::kLowerHalf);

    record.attributes.Add(AttributeSheet::Money, 5);
    // The calendar has not moved since the last sample, so this call must update that sample's
    // money and leave the count at 26.
    history.Record(record);
    ASSERT_EQ(history.Samples().size(), 26u);
    EXPECT_EQ(history.Samples().back().money, record.attributes.money);
}

TEST(GrowthHistory, StoredFormAndCsvKeepEverySampleAsItWas) {
    DaughterRecord record = NewRecord(AttributeSheet::Rabbit);
    const GrowthHistory history = Played(record, 30);
    GrowthHistory read;
    uint64_t fingerprint = 0;
    std::string error;
    // The fingerprint is handed to Serialize and comes back from Parse as a plain value; comparing
    // it with a save is left to ReadBeside.
    ASSERT_TRUE(read.Parse(history.Serialize(0x0123456789abcdefull), &fingerprint, &error)) << error;
    EXPECT_EQ(fingerprint, 0x0123456789abcdefull);
    EXPECT_EQ(read.Samples(), history.Samples());

    const std::string csv = history.ToCsv();
    EXPECT_EQ(csv.substr(0, csv.find('\n')),
              "year,month,day,age,virtue,intellect,physique,grace,artistry,charm,stamina,money,affection");
    // The line break in front ties the match to the start of a row, so the year must be the row's
    // first value.
    EXPECT_NE(csv.find("\n7,1,1,10,10,10,20,30,20,30,100,300,10\n"), std::string::npos) << csv;
    // This is the last of 30 half months: 24 lead to year 8 and 6 more to the first day of month
    // 4. Virtue is 10 + 30 * 7 = 220 and money 300 + 30 * 100 = 3300.
    EXPECT_NE(csv.find("\n8,4,1,11,220,10,20,30,20,30,100,3300,10\n"), std::string::npos) << csv;
    // One header and 31 samples, each ended by a line break, make 32.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 32);
}

TEST(GrowthHistory, RefusesDamagedTextsSayingWhereAndKeepsWhatItHad) {
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    const std::string good = kGood;
    // Changes the first occurrence only, and the piece must be present: if find fails, replace
    // throws out_of_range and the test stops there.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    const Case cases[] = {
        {"empty", "", "line 1: not a growth history"},
        {"another file", "year,month,day\n", "line 1: not a growth history"},
        {"no fingerprint", replaced("save 00000000000000ff", "save"), "line 2: no save fingerprint"},
        {"short fingerprint", replaced("save 00000000000000ff", "save ff"), "line 2: no save fingerprint"},
        {"cut short", good.substr(0, good.find("sample 7 1 16") + 20), "line 4: no "},
        {"no end", good.substr(0, good.find("end")), "ends early"},
        {"text after the end", good + "sample 7 2 1 10 20 30 10 20 30 10 80 300 10\n", "line 6: text after the end"},
        {"money out of range", replaced("70 400 11", "70 1000000 11"), "line 4: money out of range"},
        {"affection 0", replaced("80 300 10", "80 300 0"), "line 3: affection out of range"},
        {"a day that is no half month", replaced("7 1 16 10", "7 1 5 10"), "line 4: day is not 1 or 16"},
        {"dates out of order", replaced("7 1 16 10", "7 1 1 10"), "line 4: dates out of order"},
        {"a value too many", replaced("70 400 11", "70 400 11 5"), "line 4: more values"},
        {"a word for a number", replaced("70 400 11", "70 lots 11"), "line 4: no money"},
        {"no samples", "qel-growth-history 1\nsave 00000000000000ff\nend\n", "no samples"},
    };
    for (const Case& c : cases) {
        GrowthHistory history;
        DaughterRecord record = NewRecord(0);
        history.Begin(record);
        std::string error;
        EXPECT_FALSE(history.Parse(c.text, nullptr, &error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        // The one sample is that of Begin. The valid lines ahead of the damage must not have been
        // taken over, or the count or its content would come from the refused text.
        EXPECT_EQ(history.Samples().size(), 1u) << c.what;
    }
    GrowthHistory history;
    std::string error;
    // The unedited text must pass, which shows that the refusals above come from the edits. The
    // null pointer says that the caller does not want the fingerprint.
    EXPECT_TRUE(history.Parse(kGood, nullptr, &error)) << error;
}

TEST(GrowthHistory, TheSideFileOfASaveReplacesItsExtension) {
    struct Case {
        const char* save;
        const char* side;
    };
    // Only a dot in the file name itself starts an extension. The dot in the directory x.d does
    // not count, nor does one that begins the name, so those two paths get .hist added instead of
    // replaced.
    for (const Case c : {Case{"rui01.sav", "rui01.hist"}, Case{"/x/saves/autosave.sav", "/x/saves/autosave.hist"},
                         Case{"/x.d/save", "/x.d/save.hist"}, Case{"dir/.sav", "dir/.sav.hist"}})
        EXPECT_EQ(GrowthHistory::SidePathFor(c.save), c.side) << c.save;
}

class GrowthSideFile : public TempDirTest {};

TEST_F(GrowthSideFile, WrittenBesideTheSaveAndReadBackOnlyWithThatSave) {
    DaughterRecord record = NewRecord(AttributeSheet::Crane);
    const GrowthHistory history = Played(record, 10);
    const std::string save = PathOf("rui03.sav");
    // The save comes first because the side file is tied to the save it is written beside.
    ASSERT_TRUE(record.Save(save.c_str()));
    std::string error;
    // Parse refuses a text without samples, so WriteBeside must fail here and leave no file
    // behind.
    EXPECT_FALSE(GrowthHistory().WriteBeside(save, &error)) << "an empty history would read back as damaged";
    EXPECT_FALSE(std::filesystem::exists(PathOf("rui03.hist")));
    ASSERT_TRUE(history.WriteBeside(save, &error)) << error;
    EXPECT_TRUE(std::filesystem::exists(PathOf("rui03.hist")));

    GrowthHistory read;
    DaughterRecord loaded;
    ASSERT_TRUE(loaded.Load(save.c_str()));
    std::string message;
    EXPECT_EQ(read.ReadBeside(save, loaded, &message), GrowthHistory::ReadResult::Read) << message;
    EXPECT_EQ(read.Samples(), history.Samples());

    // The save replaced by another game (a later save without its history, a copied file): the
    // side file no longer belongs to it and the chart starts at the save's own date.
    record.attributes.Add(AttributeSheet::Money, 1);
    // One unit of money is enough to make this a different save, while the side file still carries
    // the fingerprint of the earlier one.
    ASSERT_TRUE(record.Save(save.c_str()));
    ASSERT_TRUE(loaded.Load(save.c_str()));
    EXPECT_EQ(read.ReadBeside(save, loaded, &message), GrowthHistory::ReadResult::OtherSave);
    EXPECT_NE(message.find("belongs to another save"), std::string::npos) << message;
    // The eleven samples from the earlier read must be gone: a history of another save is not kept
    // in memory, even though its file stays on disk.
    ASSERT_EQ(read.Samples().size(), 1u);
    EXPECT_EQ(read.Samples()[0], GrowthSample::Of(loaded));
    EXPECT_TRUE(std::filesystem::exists(PathOf("rui03.hist"))) << "a foreign history is left alone";
}

TEST_F(GrowthSideFile, ASaveWithoutOneStartsAtItsDateADamagedOneIsSetAsideEachTimeUnderAFreeName) {
    DaughterRecord record = NewRecord(AttributeSheet::Turtle);
    // Called for its effect on the record, which it moves on by seven half months; the returned
    // history is dropped, so no side file is written.
    Played(record, 7);
    const std::string save = PathOf("rui05.sav");
    ASSERT_TRUE(record.Save(save.c_str()));
    DaughterRecord loaded;
    ASSERT_TRUE(loaded.Load(save.c_str()));

    GrowthHistory history;
    EXPECT_EQ(history.ReadBeside(save, loaded), GrowthHistory::ReadResult::Missing);
    ASSERT_EQ(history.Samples().size(), 1u);
    // The fallback sample takes the date of the loaded save, seven half months in, and not that of
    // a new game.
    EXPECT_EQ(history.Samples()[0].HalfMonthIndex(), 7);

    // The first damaged file is left in place, so the second round finds the plain name taken and
    // must use the one ending in .2.
    for (const char* aside : {"rui05.hist.damaged", "rui05.hist.damaged.2"}) {
        WriteText(PathOf("rui05.hist"), std::string("qel-growth-history 1\nsave 0\n") + aside);
        std::string message;
        EXPECT_EQ(history.ReadBeside(save, loaded, &message), GrowthHistory::ReadResult::Damaged);
        EXPECT_NE(message.find("is damaged (line 2: no save fingerprint)"), std::string::npos) << message;
        EXPECT_NE(message.find(std::string("kept as ") + PathOf(aside)), std::string::npos) << message;
        EXPECT_FALSE(std::filesystem::exists(PathOf("rui05.hist")));
        EXPECT_EQ(ReadText(PathOf(aside)), std::string("qel-growth-history 1\nsave 0\n") + aside);
        EXPECT_EQ(history.Samples().size(), 1u);
    }
}

// A side file that is not one the game wrote is set aside unread; the chart starts at the save's date.
TEST_F(GrowthSideFile, WhatIsNotARegularFileIsSetAsideUnread) {
    DaughterRecord record = NewRecord(AttributeSheet::Rabbit);
    Played(record, 3);
    const std::string save = PathOf("rui07.sav");
    ASSERT_TRUE(record.Save(save.c_str()));
    DaughterRecord loaded;
    ASSERT_TRUE(loaded.Load(save.c_str()));
    // The save stays the same for all kinds; only what lies at the side file's name changes from
    // round to round.
    for (const auto& kind : test_support::HostileFiles()) {
        kind.make(PathOf("rui07.hist"));
        // A new history for each kind ensures that its single sample comes from this ReadBeside
        // and not from an earlier round.
        GrowthHistory history;
        std::string message;
        EXPECT_EQ(history.ReadBeside(save, loaded, &message), GrowthHistory::ReadResult::Damaged) << kind.what;
        EXPECT_NE(message.find("is not read ("), std::string::npos) << message;
        EXPECT_NE(message.find(kind.reasonHas), std::string::npos) << message;
        EXPECT_NE(message.find("kept as " + PathOf("rui07.hist.damaged")), std::string::npos) << message;
        ASSERT_EQ(history.Samples().size(), 1u) << kind.what;
        EXPECT_EQ(history.Samples()[0], GrowthSample::Of(loaded)) << kind.what;
        EXPECT_TRUE(kind.unchanged(PathOf("rui07.hist.damaged"))) << kind.what << ": what was there is kept";
        // Without this the name would be taken in the next round, and the file would be set aside
        // with .2 at the end instead of under the name expected here.
        std::filesystem::remove_all(PathOf("rui07.hist.damaged"));
    }
}
