// The summaries of save files for the save and load lists, the game the resume item picks, and
// what counts as progress that leaving would lose, with the autosave written beside the slots.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/state/DaughterRecord.h"
#include "game/state/SaveFile.h"
#include "game/state/SavedProgress.h"
#include "game/state/SlotSummary.h"
#include "qel/platform/TextCodec.h"

namespace fs = std::filesystem;

namespace {

// The fixture gives each test an empty directory of its own and points save_file at it, so that
// SlotPath and AutosavePath name files in there. That directory is state shared through save_file
// rather than a member, so a test that changes it has to put it back before it looks at the first
// files again. The helpers build a record at a chosen date, read and write raw bytes, and set file
// ages.
class SavedProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place with the name it created, so the
        // pattern has to be a writable string and is read back afterwards.
        std::string pattern = (fs::temp_directory_path() / "progress-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        save_file::SetSaveDirectory(dir.string());
    }
    void TearDown() override {
        // The setting outlives the fixture object, so it is reset before the directory is deleted.
        save_file::SetSaveDirectory("");
        fs::remove_all(dir);
    }
    // A file that cannot be opened reads as an empty string, so a comparison with real record
    // bytes also fails when the file is absent.
    static std::string ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void WriteFile(const fs::path& path, const std::string& bytes) {
        // The temporary stream is closed at the end of the statement, so the bytes are in the file
        // before the caller reads it. Existing contents are replaced.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // A game of the given guardian at the given date.
    static DaughterRecord Game(int32_t guardian, int32_t year, int32_t month, int32_t day) {
        DaughterRecord r;
        r.NewGame(guardian);
        // The date is set after NewGame so that it holds whatever date a new game starts with.
        r.calendar.SetYear(year);
        r.calendar.SetMonth(month);
        r.calendar.SetDay(day);
        return r;
    }
    // Sets the file's age directly, so tests can order files by time without waiting. A larger
    // number means an older file, and the file must already exist, as last_write_time throws
    // otherwise.
    static void SetWritten(const fs::path& path, int secondsAgo) {
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
    }

    fs::path dir;
};

TEST_F(SavedProgressTest, SummaryReadsWhatALoadWouldAndRefusesWhatALoadWould) {
    const DaughterRecord game = Game(AttributeSheet::Rabbit, 9, 4, GameCalendar::kLowerHalf);
    const std::string bytes = save_file::RecordBytes(game);
    ASSERT_EQ(bytes.size(), save_file::kFileBytes);
    ASSERT_TRUE(game.Save(save_file::SlotPath(1).c_str()));
    EXPECT_EQ(ReadFile(save_file::SlotPath(1)), bytes) << "the saved form in memory is the file's";

    std::string wrongHeader = bytes;
    // Only one byte changes and the length stays right, so this case is refused for its contents
    // and not for its size.
    wrongHeader[4] = 7;
    struct Case {
        const char* what;
        std::string contents;  // empty: no file
        SlotSummary::State state;
    };
    const Case cases[] = {
        {"no file", "", SlotSummary::State::Empty},
        {"cut short", bytes.substr(0, 300), SlotSummary::State::Damaged},
        {"one byte too many", bytes + "x", SlotSummary::State::Damaged},
        {"wrong header", wrongHeader, SlotSummary::State::Damaged},
        {"a saved game", bytes, SlotSummary::State::Saved},
    };
    for (const Case& c : cases) {
        const fs::path path = dir / "case.sav";
        // All cases share one path, so the file of the previous case has to go first. Removing a
        // file that is not there is no error.
        fs::remove(path);
        if (!c.contents.empty()) WriteFile(path, c.contents);
        const SlotSummary s = save_file::ReadSlotSummary(path.string());
        EXPECT_EQ(s.state, c.state) << c.what;
    }
    const SlotSummary s = save_file::ReadSlotSummary(save_file::SlotPath(1));
    EXPECT_EQ(s.guardian, AttributeSheet::Rabbit);
    EXPECT_EQ(s.year, 9);
    // The age follows from the year: year 9 gives 12, as year 8 gives 11 in the captions test.
    EXPECT_EQ(s.age, 12);
    EXPECT_EQ(s.month, 4);
    EXPECT_EQ(s.day, GameCalendar::kLowerHalf);
    EXPECT_GT(s.written.year, 2000);

    // Out-of-range values are clamped as a load clamps them: year 30 reads as 23, age 26.
    DaughterRecord late = game;
    // The field is assigned directly instead of through SetYear, so that 30 itself goes into the
    // bytes and the reading side has to clamp it.
    late.calendar.year = 30;
    WriteFile(dir / "late.sav", save_file::RecordBytes(late));
    const SlotSummary clamped = save_file::ReadSlotSummary((dir / "late.sav").string());
    EXPECT_EQ(clamped.year, 23);
    EXPECT_EQ(clamped.age, 26);
}

TEST_F(SavedProgressTest, CaptionsNameTheGameAndStayInsideTheirSlots) {
    // The captions are UTF-8; their Big5 form is what the Chinese screens measure.
    const auto Big5 = [](const std::string& utf8) { return qel::platform::Utf8ToBig5(utf8); };
    ASSERT_TRUE(Game(AttributeSheet::Turtle, 8, 3, GameCalendar::kUpperHalf).Save(save_file::SlotPath(2).c_str()));
    const SlotSummary s = save_file::ReadSlotSummary(save_file::SlotPath(2));
    // The start menu has room for the guardian's two-character name and 上半, while the main screen
    // shortens them to one character each. In Big5 these two captions take 20 and 16 bytes, or 120
    // and 96 pixels.
    EXPECT_EQ(save_file::StartMenuSummaryCaption(s).first, "靈龜 11歲 8年3月上半");
    EXPECT_EQ(save_file::MainScreenSummaryCaption(s).first, "龜 11歲 8年3月上");
    EXPECT_EQ(save_file::OverwriteQuestion(2, s), "要覆蓋存檔2嗎？\n靈龜 11歲 8年3月上半");

    SlotSummary damaged;
    damaged.state = SlotSummary::State::Damaged;
    EXPECT_NE(save_file::StartMenuSummaryCaption(damaged).first.find("損壞"), std::string::npos);
    EXPECT_NE(save_file::MainScreenSummaryCaption(damaged).first.find("損壞"), std::string::npos);

    // The widest of every kind, in the captions' face of 6 pixels a byte: the main screen's slot
    // leaves 113 pixels after its tab (125 wide, text from 12), a start menu slot 136 (156 wide,
    // text from 20), the autosave's row 306 (314 wide, text from 8).
    SlotSummary widest;
    // Two-digit numbers make the captions longest, hence age 26, year 23 and month 12.
    widest.state = SlotSummary::State::Saved;
    widest.age = 26;
    widest.year = 23;
    widest.month = 12;
    widest.day = GameCalendar::kLowerHalf;
    widest.written.year = 2026;
    widest.written.month = 12;
    widest.written.day = 31;
    widest.written.hour = 23;
    const SlotSummary kinds[] = {widest, damaged, SlotSummary{}};
    for (const SlotSummary& k : kinds) {
        // At 6 pixels a byte, 113 pixels hold 18 bytes, 136 hold 22 and the autosave's 306 hold
        // 51. Both lines of a caption have to keep to the same limit.
        for (const std::string& line : {save_file::MainScreenSummaryCaption(k).first, save_file::MainScreenSummaryCaption(k).second})
            EXPECT_LE(Big5(line).size() * 6, 113u) << line;
        for (const std::string& line : {save_file::StartMenuSummaryCaption(k).first, save_file::StartMenuSummaryCaption(k).second})
            EXPECT_LE(Big5(line).size() * 6, 136u) << line;
        EXPECT_LE(Big5(save_file::AutosaveCaption(k)).size() * 6, 306u) << save_file::AutosaveCaption(k);
        // The dialog box holds lines of 26 bytes.
        const std::string question = Big5(save_file::OverwriteQuestion(12, k));
        // Checks the question line by line. Searching the Big5 bytes for a newline is sound
        // because the second byte of a Big5 character is never that low. The last line ends at the
        // string's size, which puts start one past it and ends the loop.
        for (size_t start = 0, end; start <= question.size(); start = end + 1) {
            end = question.find('\n', start);
            if (end == std::string::npos) end = question.size();
            EXPECT_LE(end - start, 26u) << qel::platform::Big5ToUtf8(question);
        }
    }
}

TEST_F(SavedProgressTest, ResumePicksTheNewestGameThatCanBeLoaded) {
    // The result is -1 when there is nothing to resume, 0 for the autosave, and otherwise the
    // slot's number.
    EXPECT_EQ(save_file::LatestSavedGame(), -1);
    const DaughterRecord game = Game(AttributeSheet::Crane, 7, 1, GameCalendar::kUpperHalf);
    ASSERT_TRUE(game.Save(save_file::AutosavePath().c_str()));
    SetWritten(save_file::AutosavePath(), 100);
    EXPECT_EQ(save_file::LatestSavedGame(), 0);
    ASSERT_TRUE(game.Save(save_file::SlotPath(4).c_str()));
    SetWritten(save_file::SlotPath(4), 50);
    EXPECT_EQ(save_file::LatestSavedGame(), 4);
    // A newer file that cannot be loaded is passed over.
    WriteFile(save_file::SlotPath(9), "damaged");
    EXPECT_EQ(save_file::LatestSavedGame(), 4);
    // The autosave is now 10 seconds old against 50 for slot 4, so it wins, although the damaged
    // slot 9 is still the newest file.
    SetWritten(save_file::AutosavePath(), 10);
    EXPECT_EQ(save_file::LatestSavedGame(), 0);
}

TEST_F(SavedProgressTest, UnsavedProgressIsTheRecordAgainstTheLastFileWrittenOrLoaded) {
    SavedProgress progress;
    DaughterRecord d = Game(AttributeSheet::Turtle, 7, 1, GameCalendar::kUpperHalf);
    EXPECT_FALSE(progress.HasUnsavedProgress(d)) << "no game in play: nothing to lose";

    progress.SetInGame(true);
    EXPECT_TRUE(progress.HasUnsavedProgress(d)) << "a game never saved";
    ASSERT_TRUE(progress.WriteAutosave(d));
    EXPECT_EQ(ReadFile(save_file::AutosavePath()), save_file::RecordBytes(d));
    // A successful autosave becomes the state that later records are compared with.
    EXPECT_FALSE(progress.HasUnsavedProgress(d));

    d.attributes.money -= 10;  // a purchase while planning
    EXPECT_TRUE(progress.HasUnsavedProgress(d));
    // No slot file is written here: NoteSaved by itself makes this record the one compared with.
    progress.NoteSaved(d);     // saved into a slot
    EXPECT_FALSE(progress.HasUnsavedProgress(d));

    // While a half month runs, the record as the run began is what would be kept.
    d.attributes.money -= 5;
    // The 5 spent just before belongs to the run's start and is not saved yet. With M as the money
    // noted as saved, the start holds M-5 and the live record soon M-45. The autosave below keeps
    // M-5, so nothing counts as unsaved until EndTransition brings the live M-45 back into the
    // comparison.
    progress.BeginTransition(d);
    const std::string runStart = save_file::RecordBytes(d);
    d.attributes.money -= 40;  // the run's activities
    EXPECT_EQ(progress.ResumeBytes(d), runStart);
    EXPECT_TRUE(progress.HasUnsavedProgress(d));
    ASSERT_TRUE(progress.WriteAutosave(d));
    EXPECT_EQ(ReadFile(save_file::AutosavePath()), runStart);
    EXPECT_FALSE(progress.HasUnsavedProgress(d)) << "the run's own changes cannot be kept mid-run";
    progress.EndTransition();
    EXPECT_TRUE(progress.HasUnsavedProgress(d));

    progress.SetInGame(false);
    // The record still differs from the autosave, so it is the in-game flag alone that gives
    // false.
    EXPECT_FALSE(progress.HasUnsavedProgress(d)) << "a game left or ended has nothing to lose";
}

TEST_F(SavedProgressTest, AFailedAutosaveKeepsTheOldOneAndItsNoticeComesOnce) {
    SavedProgress progress;
    progress.SetInGame(true);
    DaughterRecord d = Game(AttributeSheet::Rabbit, 7, 1, GameCalendar::kUpperHalf);
    ASSERT_TRUE(progress.WriteAutosave(d));
    const std::string kept = ReadFile(save_file::AutosavePath());
    EXPECT_FALSE(progress.TakeFailureNotice());

    d.attributes.money += 1;
    // This directory is never created, so the autosave cannot be written there, while the earlier
    // one stays in dir.
    save_file::SetSaveDirectory((dir / "missing").string());
    std::string error;
    EXPECT_FALSE(progress.WriteAutosave(d, &error));
    EXPECT_FALSE(error.empty());
    // A failed write must not move the saved state forward, or leaving would lose the change
    // without a warning.
    EXPECT_TRUE(progress.HasUnsavedProgress(d));
    EXPECT_TRUE(progress.TakeFailureNotice());
    // Taking the notice clears it, and the further failure below does not raise it again.
    EXPECT_FALSE(progress.TakeFailureNotice());
    EXPECT_FALSE(progress.WriteAutosave(d));
    EXPECT_FALSE(progress.TakeFailureNotice()) << "shown once until an autosave succeeds";

    // AutosavePath follows the directory, so it has to be restored before the old autosave can be
    // read.
    save_file::SetSaveDirectory(dir.string());
    EXPECT_EQ(ReadFile(save_file::AutosavePath()), kept);
    // This success is what lets the next failure raise a notice again.
    ASSERT_TRUE(progress.WriteAutosave(d));
    save_file::SetSaveDirectory((dir / "missing").string());
    EXPECT_FALSE(progress.WriteAutosave(d));
    EXPECT_TRUE(progress.TakeFailureNotice()) << "a new failure after a success is told again";
}

// The autosave written through a writer of the caller's (the save with its growth history): what
// it is handed is the kept record, a refusal counts as a failed autosave, and the kept record's
// date is the transition's start during one.
TEST_F(SavedProgressTest, AnAutosaveThroughTheCallersWriterKeepsTheRecordTheTransitionBeganWith) {
    SavedProgress progress;
    progress.SetInGame(true);
    DaughterRecord d = Game(AttributeSheet::Crane, 7, 3, GameCalendar::kLowerHalf);
    progress.BeginTransition(d);
    const std::string start = save_file::RecordBytes(d);
    // Moves the live record from the lower half of month 3 to 4/1, while the kept date must stay
    // at 7/3/16.
    d.calendar.Advance();
    d.attributes.money += 50;
    const SavedProgress::KeptDate kept = progress.KeptDateOf(d);
    EXPECT_EQ((std::array<int32_t, 3>{kept.year, kept.month, kept.day}), (std::array<int32_t, 3>{7, 3, 16}));

    std::string handed, error;
    // The writer takes the place of the file write. It gets the autosave's path and the bytes to
    // keep, and answers with true or false and a reason, which reaches the caller's error string.
    EXPECT_FALSE(progress.WriteAutosave(d, &error, [&](const std::string& path, const std::string& bytes, std::string* why) {
        EXPECT_EQ(path, save_file::AutosavePath());
        handed = bytes;
        *why = "refused";
        return false;
    }));
    EXPECT_EQ(handed, start);
    EXPECT_EQ(error, "refused");
    EXPECT_TRUE(progress.TakeFailureNotice());
    // After a refusal there is no fallback that writes the file anyway.
    EXPECT_FALSE(fs::exists(save_file::AutosavePath()));

    progress.EndTransition();
    const SavedProgress::KeptDate now = progress.KeptDateOf(d);
    EXPECT_EQ((std::array<int32_t, 3>{now.year, now.month, now.day}), (std::array<int32_t, 3>{7, 4, 1}));
    EXPECT_TRUE(progress.WriteAutosave(d, &error, [&](const std::string&, const std::string& bytes, std::string*) {
        handed = bytes;
        return true;
    }));
    EXPECT_EQ(handed, save_file::RecordBytes(d));
    // This writer stores nothing on disk either, so its true answer is enough to count the record
    // as saved.
    EXPECT_FALSE(progress.HasUnsavedProgress(d));
}

}  // namespace
