#include "qel/util/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <vector>

namespace qel::util {

namespace {

std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A temp file is the target's name and this, whose X's mkstemp turns into six letters or digits:
// the ".tmp" keeps it apart from a name a player might give a copy (rui01.sav.backup).
constexpr std::string_view kTempSuffix = ".tmp.XXXXXX";
constexpr size_t kTempSuffixLength = kTempSuffix.size();
constexpr size_t kTempFixedLength = kTempSuffixLength - 6;

bool IsTempSuffix(std::string_view suffix) {
    if (suffix.size() != kTempSuffixLength || suffix.substr(0, kTempFixedLength) != kTempSuffix.substr(0, kTempFixedLength))
        return false;
    for (char c : suffix.substr(kTempFixedLength))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

void SyncDirectoryOf(const std::string& path) {
    const int dir = ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}

bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

mode_t CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// A fresh, empty temp file beside `path`, opened for writing with the mode a new file gets.
// mkstemp makes the name unique and opens with O_EXCL, so two writers never share a temp file and
// a link planted at a temp name is never written through. Returns -1 (errno and `error` set).
int CreateTempBeside(const std::string& path, std::string& temp, std::string* error) {
    if (path.empty() || path.back() == '/') {
        errno = EINVAL;
        Fail(error, "cannot write '" + path + "'");
        return -1;
    }
    std::vector<char> name(path.begin(), path.end());
    for (char c : kTempSuffix) name.push_back(c);
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        Fail(error, "cannot create a temporary file beside " + path);
        return -1;
    }
    temp.assign(name.data());
    if (::fchmod(fd, 0666 & ~CurrentUmask()) != 0) {
        const int saved = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        errno = saved;
        Fail(error, "cannot set the mode of " + temp);
        return -1;
    }
    return fd;
}

// Syncs and closes `fd` (the temp file, written whole), then renames the temp file over `path`
// and syncs the directory. On failure the temp file is removed.
bool CommitTemp(int fd, const std::string& temp, const std::string& path, std::string* error) {
    auto abandon = [&](const std::string& what) {
        const int saved = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        errno = saved;
        return Fail(error, what);
    };
    if (::fsync(fd) != 0) return abandon("cannot sync " + temp);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return abandon("cannot close " + temp);
    // A rename replaces a file, a link, a FIFO or a device node at the path without following
    // it. A directory is in the way only when empty: then it is a leftover and goes.
    bool renamed = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!renamed && errno == EISDIR && ::rmdir(path.c_str()) == 0)
        renamed = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!renamed) return abandon("cannot replace " + path);
    // The rename is durable only once the directory entry is on disk; a failure here does not
    // undo a write that has already replaced the file, so it is not reported.
    SyncDirectoryOf(path);
    return true;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
    std::string temp;
    const int fd = CreateTempBeside(path, temp, error);
    if (fd < 0) return false;
    if (!WriteAll(fd, bytes)) {
        const int saved = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        errno = saved;
        return Fail(error, "cannot write " + temp);
    }
    return CommitTemp(fd, temp, path, error);
}

bool WriteFileAtomicallyThrough(const std::string& path, const TempFileWriter& write, std::string* error) {
    std::string temp;
    const int fd = CreateTempBeside(path, temp, error);
    if (fd < 0) return false;
    std::string why;
    const bool written = write(temp, &why);
    // The writer wrote by name: the file it left must still be the one made above, or the sync
    // and the rename would publish something else.
    struct stat made {}, left {};
    const bool same = ::fstat(fd, &made) == 0 && ::lstat(temp.c_str(), &left) == 0 &&
                      S_ISREG(left.st_mode) && made.st_dev == left.st_dev && made.st_ino == left.st_ino;
    if (!written || !same) {
        ::close(fd);
        ::unlink(temp.c_str());
        if (error) {
            if (!written)
                *error = why.empty() ? "cannot write " + path : why;
            else
                *error = "cannot write " + path + ": its temporary file " + temp + " was removed or replaced";
        }
        return false;
    }
    // fsync through the descriptor opened at creation reaches the same file the writer wrote.
    return CommitTemp(fd, temp, path, error);
}

bool ReplaceWithFile(const std::string& from, const std::string& path, std::string* error) {
    struct stat source {};
    if (::lstat(from.c_str(), &source) != 0) return Fail(error, "cannot find " + from);
    if (!S_ISREG(source.st_mode)) {
        errno = EINVAL;
        return Fail(error, "cannot put " + from + " in place of " + path + ", it is not a file");
    }
    if (::rename(from.c_str(), path.c_str()) != 0) return Fail(error, "cannot replace " + path + " with " + from);
    SyncDirectoryOf(path);
    return true;
}

std::vector<std::string> RemoveLeftoverTemps(const std::string& directory, const std::vector<std::string>& names) {
    namespace fs = std::filesystem;
    std::vector<std::string> lines;
    const std::set<std::string, std::less<>> targets(names.begin(), names.end());
    std::error_code ec;
    fs::directory_iterator entries(directory, ec);
    if (ec) return lines;
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= kTempSuffixLength) continue;
        const std::string_view view(name);
        const size_t cut = name.size() - kTempSuffixLength;
        if (!IsTempSuffix(view.substr(cut)) || targets.find(view.substr(0, cut)) == targets.end()) continue;
        std::error_code typeError;
        if (!entry.is_regular_file(typeError) || entry.is_symlink(typeError)) continue;
        std::error_code removeError;
        fs::remove(entry.path(), removeError);
        lines.push_back(removeError ? "cannot remove the leftover temporary file " + entry.path().string() + ": " +
                                          removeError.message()
                                    : "removed the leftover temporary file " + entry.path().string());
    }
    return lines;
}

}  // namespace qel::util
