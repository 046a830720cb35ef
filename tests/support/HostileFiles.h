#pragma once
// The things a name in the player's folders may lead to instead of a file the game wrote: each is
// made at a path, for the tests of every reader of those files.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace test_support {

struct HostileFile {
    const char* what;
    const char* reasonHas;  // a word of the reason the reader gives
    void (*make)(const std::filesystem::path& at);
    // True when the thing is still there as it was made.
    bool (*unchanged)(const std::filesystem::path& at);
};

inline const std::vector<HostileFile>& HostileFiles() {
    namespace fs = std::filesystem;
    static const std::vector<HostileFile> kinds = {
        {"a link to /dev/zero", "a character device",
         [](const fs::path& at) { fs::create_symlink("/dev/zero", at); },
         [](const fs::path& at) { return fs::is_symlink(at) && fs::read_symlink(at) == "/dev/zero"; }},
        {"a FIFO", "a FIFO", [](const fs::path& at) { ::mkfifo(at.c_str(), 0600); },
         [](const fs::path& at) { return fs::is_fifo(at); }},
        {"a 3 GB sparse file", "larger than",
         [](const fs::path& at) {
             std::ofstream(at, std::ios::binary).put('#');
             fs::resize_file(at, 3ull << 30);
         },
         [](const fs::path& at) { return fs::is_regular_file(at) && fs::file_size(at) == (3ull << 30); }},
        {"a directory", "a directory",
         [](const fs::path& at) { fs::create_directories(at / "inside"); },
         [](const fs::path& at) { return fs::is_directory(at / "inside"); }},
    };
    return kinds;
}

}  // namespace test_support
