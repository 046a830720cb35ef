#pragma once
// The readers work on files, so each fuzz input is written to a scratch file of this process.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

inline std::string WriteFuzzFile(const uint8_t* data, size_t size, const char* suffix)
{
    const std::string path = "/tmp/qel_fuzz_" + std::to_string(::getpid()) + suffix;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size > 0)
            std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    return path;
}
