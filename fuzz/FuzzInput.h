#pragma once
// The readers work on files, so each fuzz input is written to a scratch file of this process.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

// The scratch file lives in memory (/dev/shm) where there is such a place: thousands of runs a
// second would otherwise each reach the disk's journal.
inline std::string FuzzScratchDirectory()
{
    static const std::string dir = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return dir;
}

inline std::string WriteFuzzFile(const uint8_t* data, size_t size, const char* suffix)
{
    const std::string path = FuzzScratchDirectory() + "/qel_fuzz_" + std::to_string(::getpid()) + suffix;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size > 0)
            std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    return path;
}
