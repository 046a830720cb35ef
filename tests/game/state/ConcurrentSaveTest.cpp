// Two processes saving one slot at the same moment, round after round: the slot always holds one
// whole record or the other, and each saver's answer matches what it really did.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/state/DaughterRecord.h"
#include "game/state/RecordJson.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 2000;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A record whose every saved field differs from the other saver's, so that any mix of the two
// shows in the bytes.
DaughterRecord RecordOf(AttributeSheet::Guardian guardian, int32_t money) {
    DaughterRecord r;
    r.NewGame(guardian);
    r.attributes.money = money;
    for (int32_t& v : r.attributes.base) v = money / 7;
    for (int32_t& v : r.tally.lifetime) v = money / 11;
    for (int32_t& v : r.tally.sinceRest) v = money / 13;
    return r;
}

// A child that saves `record` into `slot` each time the parent sends 'g', answers with the result
// of the save, and ends on 'q'.
pid_t StartSaver(const DaughterRecord& record, const std::string& slot, int fromParent, int toParent) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    char go = 0;
    while (::read(fromParent, &go, 1) == 1 && go == 'g') {
        const char result = record.Save(slot.c_str()) ? 'y' : 'n';
        if (::write(toParent, &result, 1) != 1) break;
    }
    ::_exit(0);
}

TEST(ConcurrentSaveTest, TwoSaversOfOneSlotLeaveOneWholeRecordAndReportHonestly) {
    std::string pattern = (fs::temp_directory_path() / "state-race-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const std::string slot = (dir / "rui01.sav").string();

    const DaughterRecord records[2] = {RecordOf(AttributeSheet::Turtle, 1111111),
                                       RecordOf(AttributeSheet::Crane, 2222222)};
    std::string bytes[2];
    for (int i = 0; i < 2; ++i) {
        const std::string own = (dir / ("alone" + std::to_string(i))).string();
        ASSERT_TRUE(records[i].Save(own.c_str()));
        bytes[i] = ReadAll(own);
        fs::remove(own);
    }
    ASSERT_NE(bytes[0], bytes[1]);

    int go[2][2], done[2][2];
    pid_t savers[2];
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(::pipe(go[i]), 0);
        ASSERT_EQ(::pipe(done[i]), 0);
        savers[i] = StartSaver(records[i], slot, go[i][0], done[i][1]);
        ASSERT_GT(savers[i], 0);
        ::close(go[i][0]);
        ::close(done[i][1]);
    }

    int mixed = 0, failed = 0, seen[2] = {0, 0};
    for (int round = 0; round < kRounds; ++round) {
        for (int i = 0; i < 2; ++i) ASSERT_EQ(::write(go[i][1], "g", 1), 1);
        char answer[2] = {0, 0};
        for (int i = 0; i < 2; ++i) ASSERT_EQ(::read(done[i][0], &answer[i], 1), 1);
        failed += (answer[0] != 'y') + (answer[1] != 'y');
        const std::string now = ReadAll(slot);
        if (now == bytes[0]) {
            ++seen[0];
        } else if (now == bytes[1]) {
            ++seen[1];
        } else {
            ++mixed;
        }
    }
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(::write(go[i][1], "q", 1), 1);
        ::close(go[i][1]);
        int status = 0;
        ASSERT_EQ(::waitpid(savers[i], &status, 0), savers[i]);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ::close(done[i][0]);
    }
    EXPECT_EQ(mixed, 0);
    // Nothing stands in the way of either saver, so every save succeeds and says so.
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(seen[0] + seen[1], kRounds);
    // Only the slot is left: no temp file of either saver.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

    DaughterRecord loaded;
    ASSERT_TRUE(loaded.Load(slot.c_str()));
    EXPECT_TRUE(RecordToJson(loaded) == RecordToJson(records[0]) || RecordToJson(loaded) == RecordToJson(records[1]));
    fs::remove_all(dir);
}

}  // namespace
