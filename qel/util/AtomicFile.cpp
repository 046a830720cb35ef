#include "qel/util/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace qel::util {

namespace {

std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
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

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
    if (path.empty() || path.back() == '/') {
        errno = EINVAL;
        return Fail(error, "cannot write '" + path + "'");
    }
    // mkstemp makes the name unique and opens with O_EXCL, so two writers never share a temp
    // file and a link planted at a temp name is never written through.
    std::string temp = path + ".XXXXXX";
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return Fail(error, "cannot create a temporary file beside " + path);
    temp.assign(name.data());
    auto abandon = [&](const std::string& what) {
        const int saved = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        errno = saved;
        return Fail(error, what);
    };
    if (::fchmod(fd, 0666 & ~CurrentUmask()) != 0) return abandon("cannot set the mode of " + temp);
    if (!WriteAll(fd, bytes)) return abandon("cannot write " + temp);
    if (::fsync(fd) != 0) return abandon("cannot sync " + temp);
    if (::close(fd) != 0) {
        const int saved = errno;
        ::unlink(temp.c_str());
        errno = saved;
        return Fail(error, "cannot close " + temp);
    }
    // A rename replaces a file, a link, a FIFO or a device node at the path without following
    // it. A directory is in the way only when empty: then it is a leftover and goes.
    bool renamed = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!renamed && errno == EISDIR && ::rmdir(path.c_str()) == 0)
        renamed = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!renamed) {
        const int saved = errno;
        ::unlink(temp.c_str());
        errno = saved;
        return Fail(error, "cannot replace " + path);
    }
    // The rename is durable only once the directory entry is on disk; a failure here does not
    // undo a write that has already replaced the file, so it is not reported.
    const int dir = ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace qel::util
