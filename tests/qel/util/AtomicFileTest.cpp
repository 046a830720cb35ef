// Whole-file replacement: the new bytes or the old, no temp files left, links replaced not followed.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "qel/util/AtomicFile.h"

namespace {

using qel::util::WriteFileAtomically;
using qel::util::WriteFileAtomicallyThrough;

// Gives each test a fresh directory under /tmp and takes it away afterwards.
class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the Xs, so the pattern must be a writable array.
        char pattern[] = "/tmp/qel-atomic-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // unlink does not remove directories and rmdir takes only empty ones. sub is handled by
        // name; a test that makes any other directory has to remove it itself, or the last rmdir
        // fails.
        for (const std::string& name : Entries()) ::unlink((dir + "/" + name).c_str());
        ::rmdir((dir + "/sub").c_str());
        ::rmdir(dir.c_str());
    }
    // Gives bare names, hidden ones included, in whatever order readdir yields them, so whole-list
    // comparisons suit only a directory with one entry. A directory that cannot be opened gives an
    // empty list.
    std::vector<std::string> Entries() const {
        std::vector<std::string> out;
        if (DIR* d = ::opendir(dir.c_str())) {
            while (dirent* e = ::readdir(d))
                if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") out.push_back(e->d_name);
            ::closedir(d);
        }
        return out;
    }
    // Follows links, and gives an empty string for a file that cannot be opened, so a missing file
    // and an empty one look alike here.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string dir;
};

TEST_F(AtomicFileTest, WritesAndReplacesWholeFilesLeavingNoTempFile) {
    const std::string path = dir + "/slot.sav";
    // The empty string after 70000 bytes shows that no tail of the longer file survives, and that
    // empty content is a valid write.
    const std::string contents[] = {"first", std::string(70000, 'x'), "", "last"};
    for (const std::string& bytes : contents) {
        std::string error;
        ASSERT_TRUE(WriteFileAtomically(path, bytes, &error)) << error;
        EXPECT_EQ(Read(path), bytes);
        EXPECT_EQ(Entries(), std::vector<std::string>{"slot.sav"});
    }
    struct stat st {};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    // umask can be read only by setting it, so it is set to 0 and put straight back.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With a mask of 022 this is 0644; a file left at the 0600 that mkstemp gives would fail.
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

TEST_F(AtomicFileTest, ALinkAtThePathIsReplacedAndItsTargetKept) {
    const std::string target = dir + "/target";
    const std::string path = dir + "/slot.sav";
    ASSERT_TRUE(WriteFileAtomically(target, "precious"));
    ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
    ASSERT_TRUE(WriteFileAtomically(path, "new"));
    struct stat st {};
    // lstat looks at the name itself; stat would follow a link and report a regular file even if
    // the link were still there.
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(Read(path), "new");
    EXPECT_EQ(Read(target), "precious");
}

// Whatever stands at the path is replaced, never written through or waited on; only a directory
// with contents is left alone, and the write says so.
TEST_F(AtomicFileTest, AForeignFileTypeAtThePathIsReplacedNotFollowed) {
    const std::string path = dir + "/slot.sav";
    struct Case {
        const char* name;
        bool (*plant)(const std::string& path);
        bool replaced;
    };
    // A FIFO opened for writing waits for a reader, so a write through the path would hang here.
    // rename alone will not put a file over a directory, not even an empty one, which makes that a
    // case of its own.
    const Case cases[] = {
        {"FIFO", [](const std::string& p) { return ::mkfifo(p.c_str(), 0600) == 0; }, true},
        {"empty directory", [](const std::string& p) { return ::mkdir(p.c_str(), 0700) == 0; }, true},
        {"link to a missing file", [](const std::string& p) { return ::symlink("/nonexistent/x", p.c_str()) == 0; }, true},
        {"directory with contents",
         [](const std::string& p) { return ::mkdir(p.c_str(), 0700) == 0 && ::mkdir((p + "/keep").c_str(), 0700) == 0; },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.plant(path));
        std::string error;
        EXPECT_EQ(WriteFileAtomically(path, "new", &error), c.replaced) << error;
        struct stat st {};
        ASSERT_EQ(::lstat(path.c_str(), &st), 0);
        // Both branches clear the path again: mkfifo, mkdir and symlink fail on a name that
        // exists, and the next case would stop at its ASSERT_TRUE.
        if (c.replaced) {
            EXPECT_TRUE(S_ISREG(st.st_mode));
            EXPECT_EQ(Read(path), "new");
            ::unlink(path.c_str());
        } else {
            EXPECT_TRUE(S_ISDIR(st.st_mode));
            EXPECT_NE(error.find(path), std::string::npos) << error;
            ::rmdir((path + "/keep").c_str());
            ::rmdir(path.c_str());
        }
        EXPECT_TRUE(Entries().empty()) << "a temp file was left";
    }
}

TEST_F(AtomicFileTest, FailuresKeepTheOldFileAndSayWhy) {
    const std::string path = dir + "/slot.sav";
    ASSERT_TRUE(WriteFileAtomically(path, "old"));
    struct Case {
        const char* name;
        std::string path;
    };
    const Case cases[] = {
        {"missing directory", dir + "/none/slot.sav"},
        {"empty path", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(WriteFileAtomically(c.path, "new", &error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(Read(path), "old");
    EXPECT_EQ(Entries(), std::vector<std::string>{"slot.sav"});
}

// A writer that streams to a path of its own: what it leaves is published whole, and whatever
// way it fails, the old file stays and no temp file is left.
TEST_F(AtomicFileTest, AStreamingWriterPublishesWholeFilesOrNothing) {
    const std::string path = dir + "/Pack.QPG";
    ASSERT_TRUE(WriteFileAtomically(path, "old"));
    // Each writer gets the temp path, which exists and is empty, and writes through a stream.
    auto stream = [](const std::string& p, const std::string& bytes) {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out << bytes;
        // Flushing here brings a failed write into the result; the destructor would flush too, but
        // drop the error.
        return bool(out.flush());
    };
    struct Case {
        const char* name;
        qel::util::TempFileWriter write;
        bool published;
        const char* errorHas;
    };
    const Case cases[] = {
        {"fails half-way",
         [&](const std::string& p, std::string* why) {
             // Bytes are left behind before the failure, so a wrongly published file would read as
             // half of a pack instead of old.
             stream(p, "half of a pack");
             *why = "block 3 wrote nothing";
             return false;
         },
         false, "block 3 wrote nothing"},
        {"fails without a reason",
         [&](const std::string& p, std::string*) {
             stream(p, "x");
             return false;
         }, false, "Pack.QPG"},
        {"removes its file and says it succeeded",
         [](const std::string& p, std::string*) { return ::unlink(p.c_str()) == 0; }, false, "removed or replaced"},
        {"leaves a link in place of its file",
         [&](const std::string& p, std::string*) {
             // The link names a file that does not exist, and the writer still returns true. The
             // link must neither be published nor stay behind as an entry.
             return ::unlink(p.c_str()) == 0 && ::symlink((dir + "/elsewhere").c_str(), p.c_str()) == 0;
         },
         false, "removed or replaced"},
        {"writes the whole file", [&](const std::string& p, std::string*) { return stream(p, std::string(90000, 'n')); },
         true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        // This is old for every failing case, because the one case that publishes comes last.
        const std::string before = Read(path);
        EXPECT_EQ(WriteFileAtomicallyThrough(path, c.write, &error), c.published) << error;
        // An empty errorHas is found at position 0, so the successful case asks nothing of the
        // message.
        EXPECT_NE(error.find(c.errorHas), std::string::npos) << error;
        EXPECT_EQ(Read(path), c.published ? std::string(90000, 'n') : before);
        EXPECT_EQ(Entries(), std::vector<std::string>{"Pack.QPG"}) << "a temp file was left";
    }
    struct stat st {};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
}

}  // namespace

namespace {

class LeftoverTempTest : public AtomicFileTest {
protected:
    void Make(const std::string& name) { std::ofstream(dir + "/" + name) << "x"; }
};

// Only the temp files of the writers above, beside a file named, are leftovers: a player's own copy
// of a save, a set-aside file and a temp of another file all stay.
TEST_F(LeftoverTempTest, RemovesOnlyTheWritersTempFilesOfTheNamedFiles) {
    struct Case {
        const char* name;
        bool removed;
    };
    // A leftover is a given name, then .tmp., then exactly six letters or digits, with nothing
    // before or after: Ab3xZ9 goes, while Ab3xZ with five, Ab3xZ99 with seven and Ab-xZ9 with its
    // hyphen stay.
    const Case cases[] = {
        {"rui01.sav.tmp.Ab3xZ9", true},   {"rui01.hist.next.tmp.000000", true},
        {"rui01.sav", false},             {"rui01.sav.backup", false},
        {"rui01.sav.tmp.Ab3xZ", false},   {"rui01.sav.tmp.Ab3xZ99", false},
        {"rui01.sav.tmp.Ab-xZ9", false},  {"rui01.sav.damaged", false},
        {"rui02.sav.tmp.Ab3xZ9", false},  {"notes.txt.tmp.Ab3xZ9", false},
        {"xrui01.sav.tmp.Ab3xZ9", false}, {"rui01.sav.tmp.Ab3xZ9.old", false},
    };
    for (const Case& c : cases) Make(c.name);
    ASSERT_EQ(::mkdir((dir + "/sub").c_str(), 0700), 0);
    // dirdir and linked both have the six letters of a temp name, so only the file type keeps
    // these two in place.
    ASSERT_EQ(::rename((dir + "/sub").c_str(), (dir + "/rui01.hist.tmp.dirdir").c_str()), 0);
    ASSERT_EQ(::symlink("rui01.sav", (dir + "/rui01.hist.tmp.linked").c_str()), 0);

    const std::vector<std::string> lines = qel::util::RemoveLeftoverTemps(dir, {"rui01.sav", "rui01.hist", "rui01.hist.next"});
    // One line for each file removed: the two cases marked true.
    EXPECT_EQ(lines.size(), 2u);
    const std::vector<std::string> left = Entries();
    for (const Case& c : cases)
        EXPECT_EQ(std::find(left.begin(), left.end(), c.name) == left.end(), c.removed) << c.name;
    EXPECT_NE(std::find(left.begin(), left.end(), "rui01.hist.tmp.dirdir"), left.end()) << "a directory is never removed";
    EXPECT_NE(std::find(left.begin(), left.end(), "rui01.hist.tmp.linked"), left.end()) << "a link is never removed";
    ::rmdir((dir + "/rui01.hist.tmp.dirdir").c_str());
    EXPECT_TRUE(qel::util::RemoveLeftoverTemps(dir + "/none", {"rui01.sav"}).empty());
}

// What a killed writer leaves has the name the sweep looks for: the temp file is kept here by a
// second link, as a kill before the rename would keep it, and the sweep takes it.
TEST_F(LeftoverTempTest, AWritersTempFileIsNamedForTheSweep) {
    const std::string path = dir + "/rui03.sav";
    std::string seen;
    EXPECT_FALSE(WriteFileAtomicallyThrough(path, [&](const std::string& temp, std::string* why) {
        seen = temp;
        *why = "stopped";
        // The result is false whether or not the link was made, so the writer always fails; held
        // keeps the temp file's contents reachable under a second name.
        return ::link(temp.c_str(), (dir + "/held").c_str()) == 0 && false;
    }));
    ASSERT_EQ(seen.rfind(path + ".tmp.", 0), 0u) << seen;
    // Puts the file back under its temp name after the failed write has removed that name. Had the
    // name stayed, both would be links to one file, rename would do nothing, and held would fail
    // the last check.
    ASSERT_EQ(::rename((dir + "/held").c_str(), seen.c_str()), 0);
    EXPECT_EQ(qel::util::RemoveLeftoverTemps(dir, {"rui03.sav"}).size(), 1u);
    EXPECT_TRUE(Entries().empty());
}

TEST_F(AtomicFileTest, ReplaceWithFileMovesAWholeFileOverAnother) {
    const std::string from = dir + "/next", to = dir + "/slot";
    ASSERT_TRUE(WriteFileAtomically(from, "new"));
    ASSERT_TRUE(WriteFileAtomically(to, "old"));
    std::string error;
    ASSERT_TRUE(qel::util::ReplaceWithFile(from, to, &error)) << error;
    EXPECT_EQ(Read(to), "new");
    EXPECT_EQ(Entries(), std::vector<std::string>{"slot"});
    // from was moved, not copied, so a second call has no source; it must name from in the error
    // and leave to as it is.
    EXPECT_FALSE(qel::util::ReplaceWithFile(from, to, &error)) << "nothing to move";
    EXPECT_NE(error.find(from), std::string::npos) << error;
    EXPECT_EQ(Read(to), "new");
    ASSERT_EQ(::mkdir((dir + "/sub").c_str(), 0700), 0);
    EXPECT_FALSE(qel::util::ReplaceWithFile(dir + "/sub", to, &error)) << "only a file is moved";
    EXPECT_EQ(Read(to), "new");
}

}  // namespace
