/*
 * Checks the bounded file reader, which hands out the whole of a regular file up to a byte limit
 * and otherwise reports the name as refused or missing, with a reason in words. The main test is a
 * table: each row makes one kind of thing in a scratch folder, reads it through ReadBoundedFile
 * and checks result, bytes and reason. The other two tests cover a file without read permission
 * and the wording of the limit.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "qel/platform/BoundedFile.h"

using namespace qel::platform;
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kLimit = 1000;

// The stream is a temporary, so it is flushed and closed at the end of the statement and a reader
// called next sees all the bytes.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

// Each kind of thing a name in the player's folders may lead to, and what reading it gives.
TEST(BoundedFile, ReadsRegularFilesAndRefusesEverythingElse) {
    // The process id keeps test runs going on at the same time apart. Leftovers under that name
    // are removed first, because making a link, FIFO or socket fails where the name already
    // exists.
    const fs::path dir = fs::temp_directory_path() / ("qel_bounded_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "real");
    WriteBytes(dir / "real" / "small.ini", "scale = 2\n");
    // Together with the row one byte longer, this fixes the edge: 1000 bytes are read, 1001 are
    // refused.
    const std::string atLimit(kLimit, 'x');
    struct Case {
        const char* what;
        // Called in the loop just before the read, not while the table is built, so things appear
        // in table order; rows may count on real/small.ini, made above.
        std::function<std::string()> make;  // makes the thing, returns its name
        BoundedRead expected;
        std::string bytes;      // for Read: what is read
        const char* reasonHas;  // for the rest: a word of the reason
    } cases[] = {
        {"a small regular file", [&] { return (dir / "real" / "small.ini").string(); }, BoundedRead::Read, "scale = 2\n", ""},
        {"an empty file", [&] { WriteBytes(dir / "empty", ""); return (dir / "empty").string(); }, BoundedRead::Read, "", ""},
        {"a file of exactly the limit", [&] { WriteBytes(dir / "full", atLimit); return (dir / "full").string(); },
         BoundedRead::Read, atLimit, ""},
        {"a link to a regular file is followed",
         [&] { fs::create_symlink(dir / "real" / "small.ini", dir / "link.ini"); return (dir / "link.ini").string(); },
         BoundedRead::Read, "scale = 2\n", ""},
        {"a file in a linked folder is read",
         [&] { fs::create_directory_symlink(dir / "real", dir / "linked"); return (dir / "linked" / "small.ini").string(); },
         BoundedRead::Read, "scale = 2\n", ""},
        {"a file whose size the system gives as 0 is read to its end", [] { return std::string("/proc/self/stat"); },
         BoundedRead::Read, "", ""},
        {"one byte past the limit", [&] { WriteBytes(dir / "over", atLimit + "y"); return (dir / "over").string(); },
         BoundedRead::Refused, "", "larger than 1000 bytes"},
        {"a 3 GB sparse file",
         [&] { WriteBytes(dir / "sparse", ""); fs::resize_file(dir / "sparse", 3ull << 30); return (dir / "sparse").string(); },
         BoundedRead::Refused, "", "larger than"},
        {"a file of size 0 that reads past the limit", [] { return std::string("/proc/self/maps"); },
         BoundedRead::Refused, "", "larger than"},
        {"/dev/zero", [] { return std::string("/dev/zero"); }, BoundedRead::Refused, "", "a character device"},
        {"a link to /dev/zero",
         [&] { fs::create_symlink("/dev/zero", dir / "zero.ini"); return (dir / "zero.ini").string(); },
         BoundedRead::Refused, "", "a character device"},
        {"a FIFO no one writes to is not waited on",
         [&] { EXPECT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0); return (dir / "fifo").string(); },
         BoundedRead::Refused, "", "a FIFO"},
        {"a directory", [&] { return (dir / "real").string(); }, BoundedRead::Refused, "", "a directory"},
        {"a socket",
         [&] {
             const std::string path = (dir / "sock").string();
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             // Zeroed first, so the copy, which stops one byte short of the array, always leaves a
             // terminating zero.
             sockaddr_un address {};
             address.sun_family = AF_UNIX;
             std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
             // Binding creates the name in the folder, and closing the descriptor does not remove
             // it, so a socket is still there to be opened. Opening one fails with the system's
             // own error, which is the reason expected below.
             EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
             ::close(fd);
             return path;
         },
         BoundedRead::Refused, "", "No such device"},
        {"nothing at the name", [&] { return (dir / "none.ini").string(); }, BoundedRead::Missing, "", "No such file"},
        {"a link leading nowhere",
         [&] { fs::create_symlink(dir / "gone", dir / "dangling"); return (dir / "dangling").string(); },
         BoundedRead::Missing, "", "No such file"},
        {"a name under a regular file", [&] { return (dir / "real" / "small.ini" / "x").string(); }, BoundedRead::Missing,
         "", "Not a directory"},
        {"a link loop", [&] { fs::create_symlink(dir / "loop", dir / "loop"); return (dir / "loop").string(); },
         BoundedRead::Refused, "", "symbolic links"},
    };
    for (const Case& c : cases) {
        const std::string path = c.make();
        // Starts with old contents so that a reader leaving the string alone is caught: an empty
        // file must give an empty string, and so must a refused or missing one.
        std::string bytes = "stale", reason;
        EXPECT_EQ(ReadBoundedFile(path, kLimit, bytes, &reason), c.expected) << c.what << ": " << reason;
        if (c.expected == BoundedRead::Read) {
            // What /proc gives changes from run to run, so those rows only ask for some bytes; the
            // empty regular file is still compared exactly.
            if (c.bytes.empty() && path.starts_with("/proc/"))
                EXPECT_FALSE(bytes.empty()) << c.what;
            else
                EXPECT_EQ(bytes, c.bytes) << c.what;
        } else {
            EXPECT_TRUE(bytes.empty()) << c.what << ": nothing of a refused file is handed out";
            EXPECT_NE(reason.find(c.reasonHas), std::string::npos) << c.what << ": " << reason;
        }
    }
    // Links are removed as links, not followed, so /dev/zero is untouched.
    fs::remove_all(dir);
}

// A file the user may not read is refused with the system's reason, not taken for a missing one.
TEST(BoundedFile, RefusesAnUnreadableFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    const fs::path path = fs::temp_directory_path() / ("qel_bounded_locked_" + std::to_string(::getpid()));
    WriteBytes(path, "scale = 2\n");
    fs::permissions(path, fs::perms::none);
    std::string bytes, reason;
    EXPECT_EQ(ReadBoundedFile(path.string(), kLimit, bytes, &reason), BoundedRead::Refused);
    EXPECT_NE(reason.find("Permission denied"), std::string::npos) << reason;
    // Deleting needs write permission on the folder, not on the file, so this works although the
    // file's own permissions are all gone.
    fs::remove(path);
}

TEST(BoundedFile, NamesItsLimit) {
    struct Case {
        std::size_t limit;
        const char* text;
    } cases[] = {{1u << 20, "1 MiB"}, {16u << 20, "16 MiB"}, {300, "300 bytes"}, {(1u << 20) + 1, "1048577 bytes"}};
    // Only whole mebibytes are named as MiB: 16 << 20 gives 16 MiB, while one byte over 1 MiB is
    // spelled out in bytes.
    for (const Case& c : cases) EXPECT_EQ(SizeLimitText(c.limit), c.text);
}
