// A save and its growth history written as one: stopped after any step (as a kill would stop it),
// the next resume finds the old save with the old history or the new save with the new one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/memories/GrowthHistory.h"
#include "game/memories/SaveWithHistory.h"
#include "game/state/DaughterRecord.h"
#include "game/state/SaveFile.h"
#include "qel/core/TempDir.h"

namespace {

namespace fs = std::filesystem;
using memories::SaveStep;

// A game played for some half months, with its history.
struct Played {
    // Begin takes the first sample at the starting date and each half month adds one more, so a
    // game of N half months has N + 1 samples: 5 give 6 and 9 give 10. The money added grows with
    // k, 100 and then 101 and so on, so games of different lengths differ in their record as well
    // as in their history.
    DaughterRecord record;
    GrowthHistory history;
    Played(int32_t guardian, int halfMonths) {
        record.NewGame(guardian);
        history.Begin(record);
        for (int k = 0; k < halfMonths; ++k) {
            record.attributes.Add(AttributeSheet::Money, 100 + k);
            // Advance comes before Record so that the sample carries the date just reached. In the
            // other order the first pass would record the starting date a second time.
            record.calendar.Advance();
            history.Record(record);
        }
    }
    // These are the exact bytes handed to WriteSaveWithHistory, so a save file can be compared
    // with them byte for byte.
    std::string Bytes() const { return save_file::RecordBytes(record); }
};

// Opened as binary so that save bytes come back unchanged. A path that cannot be opened gives an
// empty string, not an error.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SaveWithHistory : public TempDirTest {
protected:
    // What the next resume finds: the pending history settled, the save loaded with its history.
    struct Found {
        // The defaults are what a resume without a usable save reports: not loaded, history
        // Missing, no samples.
        bool loaded = false;
        std::string saveBytes;
        GrowthHistory::ReadResult read = GrowthHistory::ReadResult::Missing;
        GrowthHistory history;
        std::string settleMessage, readMessage;
    };
    // The order matters: the pending history is settled first, because settling decides which side
    // file ReadBeside will find. ReadBeside also needs the loaded record, to tell a history of
    // this save from one of another, so nothing is read when the load fails.
    Found Resume(const std::string& save) {
        Found found;
        found.settleMessage = memories::SettlePendingHistory(save);
        DaughterRecord record;
        found.loaded = record.Load(save.c_str());
        if (!found.loaded) return found;
        found.saveBytes = ReadText(save);
        found.read = found.history.ReadBeside(save, record, &found.readMessage);
        return found;
    }
    // Both halves must come from the same game: the save by its bytes, the history by its samples.
    // An empty settleMessage means that settling had nothing to report, even when it had to finish
    // an interrupted write. The ASSERT leaves only this helper, so the calling test goes on after
    // a failure.
    void ExpectPair(const Found& found, const Played& game, const char* what) {
        ASSERT_TRUE(found.loaded) << what;
        EXPECT_EQ(found.saveBytes, game.Bytes()) << what;
        EXPECT_EQ(found.read, GrowthHistory::ReadResult::Read) << what << ": " << found.readMessage;
        EXPECT_EQ(found.history.Samples(), game.history.Samples()) << what;
        EXPECT_TRUE(found.settleMessage.empty()) << what << ": " << found.settleMessage;
    }
};

// Replacing the save is the turning point. Stopped after HistoryStaged, the old save still stands
// and the staged history must be dropped. Stopped after SaveReplaced, the new save stands beside
// the old side file, and the resume must put the staged history in place.
TEST_F(SaveWithHistory, StoppedAfterAnyStepTheNextResumeFindsTheOldPairOrTheNew) {
    struct Case {
        const char* what;
        bool stops;
        // Read only when stops is true; the last case fills it in just to complete the row.
        SaveStep stopAfter;
        bool newPair;
    };
    const Case cases[] = {
        {"stopped after the history was staged", true, SaveStep::HistoryStaged, false},
        {"stopped after the save was replaced", true, SaveStep::SaveReplaced, true},
        {"stopped after the history was put in place", true, SaveStep::HistoryInPlace, true},
        {"not stopped", false, SaveStep::HistoryInPlace, true},
    };
    // With 5 and 9 half months the two games differ in bytes and in sample count, 6 against 10, so
    // a mixed pair cannot pass for either.
    const Played before(AttributeSheet::Crane, 5), after(AttributeSheet::Crane, 9);
    for (const Case& c : cases) {
        const std::string save = PathOf("autosave.sav");
        // The cases share one path, so the save of the previous case goes first and the old pair
        // is then written anew.
        fs::remove(save);
        std::string error;
        ASSERT_TRUE(memories::WriteSaveWithHistory(save, before.Bytes(), &before.history, &error)) << error;
        // The callback hears of each finished step, and returning false stops the write there, as
        // a kill would. The call still returns true when stopped after SaveReplaced, because the
        // new save has landed by then.
        const bool saved = memories::WriteSaveWithHistory(save, after.Bytes(), &after.history, &error,
                                                          [&](SaveStep done) { return !c.stops || done != c.stopAfter; });
        EXPECT_EQ(saved, c.newPair) << c.what;
        ExpectPair(Resume(save), c.newPair ? after : before, c.what);
        EXPECT_FALSE(fs::exists(GrowthHistory::PendingPathFor(save))) << c.what << ": the resume settles it";
        // A second resume finds the same.
        ExpectPair(Resume(save), c.newPair ? after : before, c.what);
    }
}

TEST_F(SaveWithHistory, AFirstSaveStoppedBeforeItLandedLeavesNothing) {
    const Played game(AttributeSheet::Rabbit, 3);
    const std::string save = PathOf("rui04.sav");
    // Returning false at the first step leaves only the staged history on disk, with no older save
    // to fall back on.
    EXPECT_FALSE(memories::WriteSaveWithHistory(save, game.Bytes(), &game.history, nullptr,
                                                [](SaveStep) { return false; }));
    EXPECT_TRUE(fs::exists(GrowthHistory::PendingPathFor(save)));
    // This resume is also what removes the pending file checked next, though there is no save to
    // load.
    EXPECT_FALSE(Resume(save).loaded);
    EXPECT_FALSE(fs::exists(GrowthHistory::PendingPathFor(save))) << "a history of a save never written goes";
    EXPECT_FALSE(fs::exists(GrowthHistory::SidePathFor(save)));
}

TEST_F(SaveWithHistory, AWriteThatFailsKeepsTheOldPairAndSaysWhy) {
    const Played before(AttributeSheet::Turtle, 4), after(AttributeSheet::Turtle, 6);
    const std::string save = PathOf("rui02.sav");
    std::string error;
    ASSERT_TRUE(memories::WriteSaveWithHistory(save, before.Bytes(), &before.history, &error)) << error;

    // The history cannot be written (a full folder would refuse it the same way): the save is not
    // replaced either, so the old pair stands.
    const fs::path blocked = GrowthHistory::PendingPathFor(save);
    // A directory with something in it now stands at the pending path, so no file can be written
    // or moved there.
    fs::create_directories(blocked / "held");
    EXPECT_FALSE(memories::WriteSaveWithHistory(save, after.Bytes(), &after.history, &error));
    EXPECT_NE(error.find("was not written, its growth history could not be"), std::string::npos) << error;
    // The obstacle goes before the resume, which would otherwise take it for a pending history.
    fs::remove_all(blocked);
    ExpectPair(Resume(save), before, "history refused");

    // The save cannot be written: its staged history is taken back.
    const std::string other = PathOf("rui03.sav");
    // The same obstacle at the save's own path lets the staging succeed and makes the next step,
    // replacing the save, fail.
    fs::create_directories(fs::path(other) / "held");
    EXPECT_FALSE(memories::WriteSaveWithHistory(other, after.Bytes(), &after.history, &error));
    EXPECT_NE(error.find("the save was not written"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(GrowthHistory::PendingPathFor(other)));
    EXPECT_FALSE(fs::exists(GrowthHistory::SidePathFor(other)));

    // Without a history the save is written alone, and the old side file is left to be told apart.
    ASSERT_TRUE(memories::WriteSaveWithHistory(save, after.Bytes(), nullptr, &error)) << error;
    // The side file still holds the 4 half months of the earlier game while the save now holds 6,
    // so ReadBeside answers OtherSave and does not attach the wrong history.
    const Found found = Resume(save);
    EXPECT_EQ(found.saveBytes, after.Bytes());
    EXPECT_EQ(found.read, GrowthHistory::ReadResult::OtherSave);
}

TEST_F(SaveWithHistory, ADamagedPendingHistoryIsSetAsideNotDeleted) {
    const Played game(AttributeSheet::Crane, 2);
    const std::string save = PathOf("rui07.sav");
    ASSERT_TRUE(memories::WriteSaveWithHistory(save, game.Bytes(), &game.history, nullptr));
    // The valid pair is already in place; only a pending file that cannot be read is added beside
    // it, as if left by a later write.
    std::ofstream(GrowthHistory::PendingPathFor(save)) << "qel-growth-history 1\nsave zz\n";
    const Found found = Resume(save);
    EXPECT_NE(found.settleMessage.find("is damaged"), std::string::npos) << found.settleMessage;
    // The damaged text is kept unchanged under a new name, so settling loses nothing.
    EXPECT_EQ(ReadText(GrowthHistory::PendingPathFor(save) + ".damaged"), "qel-growth-history 1\nsave zz\n");
    EXPECT_EQ(found.read, GrowthHistory::ReadResult::Read) << "the pair in place is untouched";
    EXPECT_EQ(found.history.Samples(), game.history.Samples());
}

// Until includes the date it is given. Six half months from 7/1/1 give samples at 7/1/1, 7/1/16,
// 7/2/1 and so on to 7/4/1, seven in all.
TEST(GrowthHistoryUntil, KeepsTheSamplesUpToTheKeptRecordsDate) {
    const Played game(AttributeSheet::Crane, 6);
    const auto& all = game.history.Samples();
    struct Case {
        int32_t year, month, day;
        size_t kept;
    };
    // For example, 7/2/1 keeps three samples and 7/2/16 keeps four. A date past the last sample
    // keeps all seven, and one before the first keeps none.
    const Case cases[] = {{7, 1, 1, 1}, {7, 2, 1, 3}, {7, 2, 16, 4}, {7, 4, 16, 7}, {9, 1, 1, 7}, {6, 12, 16, 0}};
    for (const Case& c : cases) {
        const GrowthHistory kept = game.history.Until(c.year, c.month, c.day);
        // The size is asserted first because the std::equal below takes its length from the kept
        // samples alone and would read past the end of the full list if there were more of them.
        ASSERT_EQ(kept.Samples().size(), c.kept) << c.year << "/" << c.month << "/" << c.day;
        EXPECT_TRUE(std::equal(kept.Samples().begin(), kept.Samples().end(), all.begin()));
    }
}

}  // namespace
