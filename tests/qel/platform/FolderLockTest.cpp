// One holder of a folder at a time; a holder that is killed frees it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "qel/core/TempDir.h"
#include "qel/platform/FolderLock.h"

using qel::platform::FolderLock;

class FolderLockTest : public TempDirTest {};

TEST_F(FolderLockTest, ASecondHolderIsToldTheFolderIsInUseUntilTheFirstLetsGo) {
    FolderLock first, second;
    std::string error;
    ASSERT_EQ(first.Acquire(dir.string(), &error), FolderLock::Result::Held) << error;
    // Both locks belong to this one process, so the lock has to tell holders apart by object and
    // not by process.
    EXPECT_EQ(second.Acquire(dir.string(), &error), FolderLock::Result::InUse);
    EXPECT_NE(error.find("in use by another game"), std::string::npos) << error;
    EXPECT_FALSE(second.IsHeld());
    first.Release();
    EXPECT_EQ(second.Acquire(dir.string(), &error), FolderLock::Result::Held) << error;
    // A folder that does not exist is a failure of its own kind, not one in use.
    EXPECT_EQ(first.Acquire(PathOf("none"), &error), FolderLock::Result::Failed);
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

TEST_F(FolderLockTest, AKilledHolderLeavesTheFolderFree) {
    // The child writes one byte here once it has tried the lock, so the parent does not ask before
    // the folder is held.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FolderLock held;
        const char answer = held.Acquire(dir.string()) == FolderLock::Result::Held ? 'y' : 'n';
        // The child leaves through _exit, so it does not run the parent's test clean-up.
        if (::write(ready[1], &answer, 1) != 1) ::_exit(2);
        ::pause();
        ::_exit(0);
    }
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');
    FolderLock mine;
    EXPECT_EQ(mine.Acquire(dir.string()), FolderLock::Result::InUse) << "another process holds it";
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // Asked only after waitpid, since kill merely sends the signal and the lock lasts until the
    // child is really gone.
    EXPECT_EQ(mine.Acquire(dir.string()), FolderLock::Result::Held);
    ::close(ready[0]);
    ::close(ready[1]);
}
