/*
 * Checks how a game record is written to a slot file and read back. LayoutBuilder fills a record
 * and, in step with it, builds the bytes the file should hold, independently of the code that
 * saves. The tests compare these bytes with a real save, or change them to see which values a load
 * clamps and which files it refuses. Others put obstacles at the slot's path, or check the
 * captions and the JSON form. Each test works in a temporary directory of its own, so no test sees
 * another's files.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "game/state/DaughterRecord.h"
#include "game/state/RecordJson.h"
#include "game/state/SaveFile.h"
#include "qel/platform/TextCodec.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// Builds a save file's bytes value by value in the order the file layout gives, setting the same
// value into a record as it goes, and remembers where each named field starts.
class LayoutBuilder {
public:
    // The file opens with the numbers 0 to 9 at four bytes each, so the first field starts at byte
    // 40. The builder keeps a reference, and the record must outlive it.
    explicit LayoutBuilder(DaughterRecord& record) : record(record) {
        for (int32_t i = 0; i < 10; ++i) AppendLE(static_cast<uint32_t>(i), 4);
    }

    void Long(const char* name, int32_t& field, int32_t value) { Longs(name, &field, {value}); }
    // Writes as many values as the list has and does not know the size of the array behind the
    // pointer, so a list must not be longer than its field. The offset is noted before the first
    // byte goes in, so it points at element 0.
    void Longs(const char* name, int32_t* fields, std::initializer_list<int32_t> values) {
        offsets[name] = bytes.size();
        for (int32_t v : values) {
            *fields++ = v;
            // The cast keeps the two's complement bits, so -1 becomes four bytes of 255.
            AppendLE(static_cast<uint32_t>(v), 4);
        }
    }
    void Char(const char* name, uint8_t& field, uint8_t value) { Chars(name, &field, {value}); }
    // These fields take one byte per element with no padding after them, so the next field may
    // start at an offset that is not a multiple of four.
    void Chars(const char* name, uint8_t* fields, std::initializer_list<uint8_t> values) {
        offsets[name] = bytes.size();
        for (uint8_t v : values) {
            *fields++ = v;
            bytes.push_back(v);
        }
    }
    void Double(const char* name, double& field, double value) {
        offsets[name] = bytes.size();
        field = value;
        uint64_t bits;
        // Copying the bytes gives the bit pattern of the double without reading it through a
        // pointer of another type, which the language does not allow.
        std::memcpy(&bits, &value, 8);
        AppendLE(bits, 8);
    }

    DaughterRecord& record;
    Bytes bytes;
    // Lets a test find a field by name and change its bytes in place; element i of a four-byte
    // array lies 4 * i further on.
    std::map<std::string, size_t> offsets;

private:
    // Puts the lowest byte first, whatever the byte order of the machine: 123456 is 0x0001E240 and
    // becomes 40 E2 01 00.
    void AppendLE(uint64_t value, int width) {
        for (int i = 0; i < width; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
};

// A record in the middle of a game with a distinct value in every saved field, and its file bytes.
LayoutBuilder BuildKnownGame(DaughterRecord& r) {
    // The order of the calls below is the order of the fields in the file, so moving one shifts
    // all that follow. The sizes add up to 591 bytes: 40 for the header, 84 for the attributes,
    // 160 for the tallies, and so on down to the 8 of the schedule.
    LayoutBuilder b(r);
    // attributes
    b.Long("guardian", r.attributes.guardian, 1);
    b.Longs("base", r.attributes.base, {101, 102, 103, 104, 105, 106});
    b.Long("stamina", r.attributes.stamina, 555);
    b.Long("money", r.attributes.money, 123456);
    b.Longs("bonus", r.attributes.bonus, {7, 8, 9, 10, 11, 100});
    b.Longs("baseline", r.attributes.baseline, {90, 91, 92, 93, 94, 95});
    // tallies
    b.Chars("jobOpen", r.tally.jobOpen, {1, 1, 0, 1, 0, 1, 0, 1});
    b.Longs("lifetime", r.tally.lifetime, {1, 4, 7, 10, 13, 16, 19, 22, 25, 28, 31, 34, 37, 40, 43, 46, 49, 99999});
    b.Longs("sinceRest", r.tally.sinceRest, {2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    b.Long("fastingStreak", r.tally.fastingStreak, 4);
    b.Long("tonicStreak", r.tally.tonicStreak, 2);
    // ailments
    b.Char("strainActive", r.ailments.strainActive, 1);
    b.Char("bodyActive", r.ailments.bodyActive, 0);
    b.Long("strainType", r.ailments.strainType, 2);
    b.Long("bodyType", r.ailments.bodyType, 9999);
    // belongings
    b.Chars("recipe", r.belongings.recipe, {1, 1, 0, 0, 0, 0});
    b.Longs("soups", r.belongings.soups, {3, 0, 9, 1, 2, 5});
    b.Chars("keepsakeEver", r.belongings.keepsakeEver, {1, 0, 1, 0, 0, 1});
    b.Chars("keepsakeOwned", r.belongings.keepsakeOwned, {0, 0, 1, 0, 0, 1});
    b.Chars("giftEver", r.belongings.giftEver, {1, 0, 0, 0, 0, 0});
    b.Chars("giftOwned", r.belongings.giftOwned, {1, 0, 0, 0, 0, 0});
    b.Longs("jewels", r.belongings.jewels, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1});
    b.Long("clothesWorn", r.belongings.clothesWorn, 6);
    b.Chars("clothesEver", r.belongings.clothesEver, {1, 0, 0, 1, 0, 0, 1, 0, 1, 1});
    b.Chars("clothesOwned", r.belongings.clothesOwned, {1, 0, 0, 1, 0, 0, 1, 0, 0, 1});
    // disposition
    b.Long("luck", r.disposition.luck, 13);
    b.Long("mood", r.disposition.mood, 4);
    b.Long("affection", r.disposition.affection, 17);
    b.Long("luckPoints", r.disposition.luckPoints, 2);
    // A negative value shows whether the sign survives the file.
    b.Long("moodPoints", r.disposition.moodPoints, -1);
    b.Long("affectionPoints", r.disposition.affectionPoints, 1);
    // calendar
    b.Long("year", r.calendar.year, 12);
    b.Long("month", r.calendar.month, 9);
    b.Long("day", r.calendar.day, 16);
    // magic
    b.Char("usedThisHalf", r.magic.usedThisHalf, 1);
    b.Long("magicKind", r.magic.magicKind, 3);
    // record header
    b.Long("fortuneInsight", r.fortuneInsight, 1);
    b.Long("mannersInsight", r.mannersInsight, -1);
    b.Char("cold", r.cold, 1);
    b.Char("heatFaint", r.heatFaint, 0);
    b.Long("periodsWithoutHoliday", r.periodsWithoutHoliday, 2);
    b.Long("metPrinceThisYear", r.metPrinceThisYear, 1);
    b.Long("princeMeetings", r.princeMeetings, 2);
    b.Char("musicOn", r.musicOn, 0);
    // shop
    b.Chars("jewelOnSale", r.shop.jewelOnSale, {0, 1, 1, 0, 1, 1, 0, 1, 1, 0, 1, 1});
    b.Chars("clothesOnSale", r.shop.clothesOnSale, {0, 0, 1, 0, 1, 1, 0, 1, 0, 0});
    b.Chars("soupOnSale", r.shop.soupOnSale, {1, 1, 1, 1, 0, 1});
    // 0.6 has no exact binary form, so the file must keep all eight bytes of the double for the
    // records to match.
    b.Double("priceFactor", r.shop.priceFactor, 0.6);
    // rank
    b.Long("rank", r.court.rank, 3);
    // greeting
    b.Long("likedLesson", r.greeting.likedLesson, 12);
    b.Long("dislikedLesson", r.greeting.dislikedLesson, 9999);
    b.Char("likedDone", r.greeting.likedDone, 0);
    // The largest value a byte holds; read as a signed char it would come back as -1.
    b.Char("dislikedDone", r.greeting.dislikedDone, 255);
    b.Long("keptCount", r.greeting.keptCount, 3);
    b.Long("ignoredCount", r.greeting.ignoredCount, 1);
    // talk
    b.Long("wishKind", r.talk.wishKind, 2);
    b.Char("wishDone", r.talk.wishDone, 0);
    b.Char("bigWishPending", r.talk.bigWishPending, 1);
    b.Long("bigWishCountdown", r.talk.bigWishCountdown, 4);
    b.Longs("bigWishSnapshot", r.talk.bigWishSnapshot, {60, 61, 62, 63, 64, 65});
    b.Long("talksThisHalf", r.talk.talksThisHalf, 1);
    b.Chars("talkUsed", r.talk.talkUsed, {1, 0, 0});
    // schedule
    b.Long("carryKind", r.schedule.carryKind, 6);
    // Two days of activity 6 carry over into the next half month; the round trip test starts that
    // half month and looks for them.
    b.Long("carryDays", r.schedule.carryDays, 2);
    // Derived fields follow the saved ones, as a loaded record has them.
    r.calendar.SetYear(r.calendar.year);
    r.calendar.SetMonth(r.calendar.month);
    // The builder still refers to r, so the caller's record has to stay alive as long as the
    // builder is used through it.
    return b;
}

// A file that cannot be opened gives an empty vector and no error, so callers check the size or
// compare the contents.
Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is flushed and closed when the function returns, so a load that follows sees the
// whole file.
void WriteFile(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Overwrites four bytes in place, lowest first, and leaves the length alone. The caller must make
// sure that offset + 4 stays within the vector.
void PutLong(Bytes& bytes, size_t offset, int32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "state-save-XXXXXX").string();
        // mkdtemp replaces the six X in the string itself, so it needs the writable buffer and the
        // directory's name can be taken only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        slot = (dir / "rui01.sav").string();
    }
    void TearDown() override {
        std::error_code ignored;
        // The overload with an error code does not throw when something cannot be removed, so
        // cleaning up cannot hide the result of the test.
        fs::remove_all(dir, ignored);
    }

    fs::path dir;
    std::string slot;
};

TEST_F(SaveFileTest, SaveWritesTheLayoutByteForByte) {
    DaughterRecord record;
    const LayoutBuilder expected = BuildKnownGame(record);
    // Guards the builder itself: a field left out or added in the table would show here before any
    // byte is compared.
    ASSERT_EQ(expected.bytes.size(), 591u);
    ASSERT_TRUE(record.Save(slot.c_str()));
    const Bytes written = ReadFile(slot);
    ASSERT_EQ(written.size(), 591u);
    for (size_t i = 0; i < written.size(); ++i) {
        // ASSERT stops at the first difference, since one missing field would shift the rest and
        // report hundreds of bytes.
        ASSERT_EQ(written[i], expected.bytes[i]) << "byte " << i;
    }
    // The slot must be the only entry in the directory.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "a temp file was left";
}

TEST_F(SaveFileTest, FreshGameFileStartsWithTheTenHeaderValues) {
    DaughterRecord record;
    record.NewGame(AttributeSheet::Turtle);
    ASSERT_TRUE(record.Save(slot.c_str()));
    const Bytes written = ReadFile(slot);
    ASSERT_EQ(written.size(), 591u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(written[i * 4], i);
        // The three upper bytes are joined with OR, so one comparison shows that all of them are
        // zero.
        EXPECT_EQ(written[i * 4 + 1] | written[i * 4 + 2] | written[i * 4 + 3], 0);
    }
    // Byte 40 is the first after the header and the low byte of the guardian.
    EXPECT_EQ(written[40], 1);  // the turtle
}

TEST_F(SaveFileTest, RoundTripRestoresEverySavedField) {
    DaughterRecord saved;
    BuildKnownGame(saved);
    ASSERT_TRUE(saved.Save(slot.c_str()));

    DaughterRecord loaded;
    // Starting from another guardian's game makes a field that Load skipped stand out, because it
    // would keep the crane's value.
    loaded.NewGame(AttributeSheet::Crane);
    loaded.schedule.entries[4] = 8;  // not saved: left for the next half-month start to rebuild
    ASSERT_TRUE(loaded.Load(slot.c_str()));
    // The JSON form names every saved field, so comparing two strings compares the records, and a
    // failure prints both.
    EXPECT_EQ(RecordToJson(loaded), RecordToJson(saved));
    // The age is not in the file; the load derives it from the year, 12 + 3 = 15, and likewise the
    // age band and the season.
    EXPECT_EQ(loaded.calendar.age, 15);
    EXPECT_EQ(loaded.calendar.ageBand, 1);
    EXPECT_EQ(loaded.calendar.season, GameCalendar::Autumn);
    EXPECT_EQ(loaded.schedule.entries[4], 8);

    const std::string again = (dir / "rui02.sav").string();
    ASSERT_TRUE(loaded.Save(again.c_str()));
    // Saving what was loaded must give the same bytes, so nothing is lost or rounded on the way
    // through.
    EXPECT_EQ(ReadFile(again), ReadFile(slot));

    // The next half month starts from the loaded carry-over.
    loaded.StartHalfMonth();
    EXPECT_EQ(loaded.schedule.days[0], 6);
    EXPECT_EQ(loaded.schedule.days[1], 6);
    // The half month has 15 days and the carried activity takes the first two, which leaves 13. It
    // is no entry of the new plan, so the entry count stays 0.
    EXPECT_EQ(loaded.schedule.freeDays, 13);
    EXPECT_EQ(loaded.schedule.entryCount, 0);
}

// What the game left behind was waiting to announce belongs to that game, not to the loaded one.
TEST_F(SaveFileTest, LoadingDropsTheAnnouncementsOfTheGameLeftBehind) {
    DaughterRecord saved;
    saved.NewGame(AttributeSheet::Crane);
    ASSERT_TRUE(saved.Save(slot.c_str()));

    DaughterRecord playing;
    playing.NewGame(AttributeSheet::Turtle);
    // Raised in the record that is about to be overwritten, so the load itself has to clear them;
    // the file does not hold announcements.
    for (int32_t i : {0, 6, 14, 18}) playing.announcements.Raise(i);
    ASSERT_TRUE(playing.Load(slot.c_str()));
    for (int32_t i = 0; i < Announcements::kCount; ++i) EXPECT_FALSE(playing.announcements.IsPending(i)) << i;
}

struct ClampCase {
    const char* field;
    // Counts elements of four bytes, so the table can name only int32_t fields; single values use
    // 0.
    int index;
    int32_t stored;
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    bool (*holds)(const DaughterRecord&);
};

// A value out of range does not make a load fail. Year, month, soups and rank are pulled to the
// nearest limit, a day that is not valid is passed over, and luck and money stay as read. Fields
// that follow from others use the clamped value: year 30 becomes 23, so the age is 26.
TEST_F(SaveFileTest, OutOfRangeValuesAreAcceptedWithTheLoadClamps) {
    const ClampCase cases[] = {
        {"year", 0, 30, "year 30 loads as 23, age 26",
         [](const DaughterRecord& r) { return r.calendar.year == 23 && r.calendar.age == 26 && r.calendar.ageBand == 2; }},
        {"year", 0, -5, "year -5 loads as 7",
         [](const DaughterRecord& r) { return r.calendar.year == 7 && r.calendar.age == 10; }},
        {"month", 0, 0, "month 0 loads as 1, winter",
         [](const DaughterRecord& r) { return r.calendar.month == 1 && r.calendar.season == GameCalendar::Winter; }},
        {"month", 0, 44, "month 44 loads as 12", [](const DaughterRecord& r) { return r.calendar.month == 12; }},
        {"day", 0, 5, "day 5 keeps the day the record had", [](const DaughterRecord& r) { return r.calendar.day == 1; }},
        {"soups", 2, 12, "soup stock 12 loads as 9", [](const DaughterRecord& r) { return r.belongings.soups[2] == 9; }},
        {"soups", 0, -4, "soup stock -4 loads as 0", [](const DaughterRecord& r) { return r.belongings.soups[0] == 0; }},
        {"rank", 0, 9, "rank 9 loads as 5", [](const DaughterRecord& r) { return r.court.rank == 5; }},
        {"rank", 0, -2, "rank -2 loads as 0", [](const DaughterRecord& r) { return r.court.rank == 0; }},
        {"luck", 0, 50, "luck 50 is kept as read, its level looked up safely",
         [](const DaughterRecord& r) { return r.disposition.luck == 50 && r.luckLevel == 0; }},
        {"luckPoints", 0, 77, "points are stored as read after the scales",
         [](const DaughterRecord& r) { return r.disposition.luckPoints == 77; }},
        {"money", 0, 5000000, "money without a load clamp is kept as read",
         [](const DaughterRecord& r) { return r.attributes.money == 5000000; }},
    };
    DaughterRecord saved;
    const LayoutBuilder layout = BuildKnownGame(saved);
    for (const ClampCase& c : cases) {
        // Each row changes a fresh copy, so the only wrong value in the file is its own.
        Bytes bytes = layout.bytes;
        // For soups with index 2 this lands 8 bytes after the start of the field.
        PutLong(bytes, layout.offsets.at(c.field) + 4 * c.index, c.stored);
        WriteFile(slot, bytes);
        DaughterRecord record;
        // A new game per row gives known values to fall back on; the row for the day expects the 1
        // that the new game set.
        record.NewGame(AttributeSheet::Rabbit);
        ASSERT_TRUE(record.Load(slot.c_str())) << c.what;
        EXPECT_TRUE(c.holds(record)) << c.what;
    }
}

struct RefusedCase {
    const char* what;
    // Takes the bytes by value, so a row can cut or change them without touching the layout the
    // next row starts from.
    Bytes (*damage)(Bytes);
};

// A file is refused when its length is not exactly 591 or when one of the ten header values is
// wrong. Refusal has to come before the first change to the record, so that a player who picks a
// damaged slot goes on with the present game.
TEST_F(SaveFileTest, DamagedFilesAreRefusedAndChangeNothing) {
    // Header value 3 starts at byte 12. Byte 39 is the top byte of value 9, so a check of the low
    // bytes alone would miss that row. The shifted file keeps its length, so only the header can
    // give it away.
    const RefusedCase cases[] = {
        {"one byte short", [](Bytes b) { b.pop_back(); return b; }},
        {"only the header", [](Bytes b) { b.resize(40); return b; }},
        {"empty", [](Bytes) { return Bytes(); }},
        {"one byte too long", [](Bytes b) { b.push_back(0); return b; }},
        {"twice as long", [](Bytes b) { b.insert(b.end(), b.begin(), b.end()); return b; }},
        {"header value 3 changed", [](Bytes b) { b[12] = 7; return b; }},
        {"header value 9 changed", [](Bytes b) { b[39] = 1; return b; }},
        {"header shifted by one byte", [](Bytes b) { b.insert(b.begin(), 0); b.pop_back(); return b; }},
    };
    DaughterRecord other;
    const LayoutBuilder layout = BuildKnownGame(other);
    for (const RefusedCase& c : cases) {
        WriteFile(slot, c.damage(layout.bytes));
        DaughterRecord record;
        record.NewGame(AttributeSheet::Turtle);
        // Fills the schedule and the levels, so the record holds working state that a
        // half-finished load could disturb.
        record.StartHalfMonth();
        const std::string before = RecordToJson(record);
        // The free days and the luck level are not saved fields, so they are kept and compared
        // apart from the JSON.
        const int32_t freeDays = record.schedule.freeDays;
        const int32_t luckLevel = record.luckLevel;
        EXPECT_FALSE(record.Load(slot.c_str())) << c.what;
        EXPECT_EQ(RecordToJson(record), before) << c.what;
        EXPECT_EQ(record.schedule.freeDays, freeDays) << c.what;
        EXPECT_EQ(record.luckLevel, luckLevel) << c.what;
    }
}

TEST_F(SaveFileTest, MissingFileOrDirectoryIsRefused) {
    DaughterRecord record;
    record.NewGame(AttributeSheet::Crane);
    const std::string before = RecordToJson(record);
    EXPECT_FALSE(record.Load((dir / "rui07.sav").string().c_str()));
    // A directory can exist at the path and still hold no record; it is refused like a missing
    // file, and so is a null path.
    EXPECT_FALSE(record.Load(dir.string().c_str()));
    EXPECT_FALSE(record.Load(nullptr));
    EXPECT_EQ(RecordToJson(record), before);
}

TEST_F(SaveFileTest, FailedSaveLeavesTheOldSlotFileIntact) {
    DaughterRecord old;
    BuildKnownGame(old);
    const std::string blocked = (dir / "rui02.sav").string();
    // A directory with contents at the slot's path cannot be replaced: the save says so.
    fs::create_directories(blocked + "/keep");
    DaughterRecord current;
    current.NewGame(AttributeSheet::Rabbit);
    EXPECT_FALSE(current.Save(blocked.c_str()));
    // The failed save must not have cleared away what stood in its place.
    EXPECT_TRUE(fs::is_directory(blocked + "/keep"));
    fs::remove_all(blocked);

    // Once it can be written the save goes through and replaces the slot, leaving no temp file.
    ASSERT_TRUE(old.Save(slot.c_str()));
    const Bytes oldBytes = ReadFile(slot);
    EXPECT_TRUE(current.Save(slot.c_str()));
    // The two games differ, so equal bytes would mean that the save reported success without
    // replacing the file.
    EXPECT_NE(ReadFile(slot), oldBytes);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// What others leave in the save directory neither blocks a save nor redirects it: a stale temp
// file, a link or a directory at the name a save once used, a link, a FIFO or an empty directory
// at the slot itself.
TEST_F(SaveFileTest, ForeignFilesAtTheSlotOrItsOldTempNameNeitherBlockNorRedirect) {
    // The links point here. If a save wrote through one of them, this file's text would change.
    const fs::path target = dir / "elsewhere";
    const std::string oldTemp = slot + ".tmp";
    struct Case {
        const char* what;
        // Each plant uses only the paths it needs. They are passed in because a lambda converted
        // to a function pointer cannot capture them.
        void (*plant)(const std::string& slot, const std::string& oldTemp, const fs::path& target);
    };
    const Case cases[] = {
        {"stale temp file", [](const std::string&, const std::string& t, const fs::path&) { std::ofstream(t) << "half"; }},
        {"link at the temp name",
         [](const std::string&, const std::string& t, const fs::path& to) { fs::create_symlink(to, t); }},
        {"directory at the temp name", [](const std::string&, const std::string& t, const fs::path&) { fs::create_directory(t); }},
        {"link at the slot", [](const std::string& s, const std::string&, const fs::path& to) { fs::create_symlink(to, s); }},
        {"FIFO at the slot", [](const std::string& s, const std::string&, const fs::path&) { ASSERT_EQ(mkfifo(s.c_str(), 0600), 0); }},
        {"empty directory at the slot", [](const std::string& s, const std::string&, const fs::path&) { fs::create_directory(s); }},
    };
    DaughterRecord record;
    BuildKnownGame(record);
    for (const Case& c : cases) {
        // Adds the row's name to each failure in this turn of the loop, including those raised
        // inside the plant lambdas.
        SCOPED_TRACE(c.what);
        // Written again on each turn, so every row starts with the same contents.
        std::ofstream(target) << "precious";
        c.plant(slot, oldTemp, target);
        // A FIFO or directory at the slot is refused by a load, without waiting for a writer.
        DaughterRecord probe;
        probe.NewGame(AttributeSheet::Crane);
        // fs::exists follows links, so a link at the slot has to be ruled out by itself; what
        // remains is the FIFO and the directory. Opening a FIFO for reading normally blocks until
        // a writer comes, so a load that did so would hang the test here.
        if (!fs::is_symlink(slot) && fs::exists(slot)) {
            EXPECT_FALSE(probe.Load(slot.c_str()));
        }
        ASSERT_TRUE(record.Save(slot.c_str()));
        // symlink_status looks at the entry itself. With a plain status, a link left in place
        // would pass as the regular file it points to.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(slot)));
        EXPECT_EQ(ReadFile(slot).size(), 591u);
        EXPECT_EQ(ReadFile(target), (Bytes{'p', 'r', 'e', 'c', 'i', 'o', 'u', 's'}));
        ASSERT_TRUE(probe.Load(slot.c_str()));
        EXPECT_EQ(RecordToJson(probe), RecordToJson(record));
        std::error_code ignored;
        // The next row plants at the same two names, and creating a link, a FIFO or a directory
        // fails where something already stands. The old temp name may hold a directory, hence
        // remove_all.
        fs::remove_all(oldTemp, ignored);
        fs::remove(slot, ignored);
    }
}

TEST_F(SaveFileTest, SaveIntoAnUnwritableOrMissingDirectoryFails) {
    DaughterRecord record;
    record.NewGame(AttributeSheet::Turtle);
    // The save does not create the directories above the slot.
    EXPECT_FALSE(record.Save((dir / "missing" / "rui01.sav").string().c_str()));
    EXPECT_FALSE(record.Save(""));
    EXPECT_FALSE(record.Save(nullptr));
    // Root may write whatever the permission bits say, so for root the save below would succeed
    // and the check would mean nothing.
    if (geteuid() != 0) {
        // Permission bits bind only an unprivileged user.
        ASSERT_TRUE(record.Save(slot.c_str()));
        const Bytes oldBytes = ReadFile(slot);
        // Without the write permission no file can be created or renamed in the directory, though
        // those in it can still be read.
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
        // Changes the record, so that a save which got through in spite of the permissions would
        // leave different bytes.
        record.attributes.money = 1;
        EXPECT_FALSE(record.Save(slot.c_str()));
        // Given back before any further check, because TearDown could not empty the directory
        // without it.
        fs::permissions(dir, fs::perms::owner_all);
        EXPECT_EQ(ReadFile(slot), oldBytes);
    }
}

// Slots run from 1 to 12 with two digits in the name, and a number outside that gives an empty
// name. A caption shows the time the file was last changed, or a fixed text when there is no file.
TEST_F(SaveFileTest, SlotNamesAndCaptions) {
    EXPECT_STREQ(save_file::SlotFileName(1), "rui01.sav");
    EXPECT_STREQ(save_file::SlotFileName(12), "rui12.sav");
    EXPECT_TRUE(save_file::SlotFileName(0).IsEmpty());
    EXPECT_TRUE(save_file::SlotFileName(13).IsEmpty());

    const std::string missing = (dir / "rui05.sav").string();
    using qel::platform::Big5ToUtf8;
    // The captions are in Big5 and the literals here in UTF-8, so they are converted before
    // comparing.
    EXPECT_EQ(Big5ToUtf8(static_cast<const char*>(save_file::MainScreenSlotCaption(missing.c_str()))), "----無存檔----");
    EXPECT_EQ(Big5ToUtf8(static_cast<const char*>(save_file::StartMenuSlotCaption(missing.c_str()))),
              "--------無存檔--------");

    DaughterRecord record;
    record.NewGame(AttributeSheet::Crane);
    ASSERT_TRUE(record.Save(slot.c_str()));
    std::tm local{};
    local.tm_year = 2021 - 1900;
    // Months count from 0 in a tm, so 2 is March, while the year is counted from 1900 and the day
    // from 1.
    local.tm_mon = 2;
    local.tm_mday = 7;
    local.tm_hour = 9;
    local.tm_min = 5;
    // A negative value lets mktime work out whether daylight saving time applies, so the hour
    // stays 9 in whatever time zone the test runs.
    local.tm_isdst = -1;
    const utimbuf times{std::mktime(&local), std::mktime(&local)};
    // Sets the access and modification times, so the captions below have a known date to show.
    ASSERT_EQ(utime(slot.c_str(), &times), 0);
    EXPECT_STREQ(save_file::MainScreenSlotCaption(slot.c_str()), "03/07 09:05");
    EXPECT_STREQ(save_file::StartMenuSlotCaption(slot.c_str()), "2021/03/07 09:05");
}

TEST_F(SaveFileTest, JsonNamesEverySavedFieldAndItsValue) {
    DaughterRecord record;
    BuildKnownGame(record);
    const std::string json = RecordToJson(record);
    for (size_t i = 0; i < save_file::kSaveLayoutSize; ++i) {
        // The quotes and the colon make this match a whole key; a bare search for base would also
        // be satisfied by baseline.
        const std::string key = std::string("\"") + save_file::kSaveLayout[i].name + "\": ";
        EXPECT_NE(json.find(key), std::string::npos) << key;
    }
    // Samples of each kind of value: numbers, an array, a double, a negative, a full byte, and
    // names and an age that are derived from saved numbers.
    for (const char* expected : {"\"AttributeSheet\": {", "\"money\": 123456", "\"guardianName\": \"靈龜\"",
                                 "\"base\": [101, 102, 103, 104, 105, 106]", "\"priceFactor\": 0.6",
                                 "\"mannersInsight\": -1", "\"dislikedDone\": 255", "\"rankName\": \"婕妤\"",
                                 "\"age\": 15", "\"carryDays\": 2"}) {
        EXPECT_NE(json.find(expected), std::string::npos) << expected;
    }
    // Balanced braces and brackets: one object of part objects.
    int depth = 0;
    int maxDepth = 0;
    for (char c : json) {
        // The depth is raised before it is compared, so the outermost brace counts as 1.
        if (c == '{' || c == '[') maxDepth = std::max(maxDepth, ++depth);
        if (c == '}' || c == ']') --depth;
        // A closing bracket before its opening one would take the depth below zero, which the
        // final total alone would not show.
        ASSERT_GE(depth, 0);
    }
    EXPECT_EQ(depth, 0);
    // The three levels are the whole object, the part objects in it, and the arrays within those.
    EXPECT_EQ(maxDepth, 3);

    ASSERT_TRUE(record.Save(slot.c_str()));
    std::string fromFile;
    ASSERT_TRUE(SaveFileToJson(slot.c_str(), fromFile));
    EXPECT_EQ(fromFile, json);
    std::string untouched = "unchanged";
    // On failure the output string keeps what the caller had in it, so the result must be taken
    // from the return value.
    EXPECT_FALSE(SaveFileToJson((dir / "none.sav").string().c_str(), untouched));
    EXPECT_EQ(untouched, "unchanged");
}

}  // namespace
