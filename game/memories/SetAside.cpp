/*
 * Renames a damaged file to the first free .damaged name beside it, giving up after 1000 names or
 * at the first failed rename.
 */
#include "game/memories/SetAside.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace memories {

std::string SetAside(const std::string& path, std::string* error) {
    constexpr int kTries = 1000;
    for (int n = 1; n <= kTries; ++n) {
        const std::string aside = path + ".damaged" + (n == 1 ? std::string() : "." + std::to_string(n));
        struct stat st {};
        // lstat counts a dangling symbolic link as taken too; rename would replace it.
        if (lstat(aside.c_str(), &st) == 0) continue;
        if (std::rename(path.c_str(), aside.c_str()) == 0) return aside;
        if (error) *error = "cannot rename " + path + ": " + std::strerror(errno);
        return std::string();
    }
    if (error) *error = "no free name to set " + path + " aside";
    return std::string();
}

}  // namespace memories
