#include "qel/platform/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qel::platform {

namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;

// The kind of a file that is not a regular one, for the message.
const char* KindOf(mode_t mode) {
    struct Kind {
        mode_t type;
        const char* name;
    };
    static constexpr Kind kKinds[] = {{S_IFDIR, "a directory"},         {S_IFIFO, "a FIFO"},
                                      {S_IFCHR, "a character device"},  {S_IFBLK, "a block device"},
                                      {S_IFSOCK, "a socket"}};
    for (const Kind& kind : kKinds)
        if ((mode & S_IFMT) == kind.type) return kind.name;
    return "a file of an unknown kind";
}

struct ClosedAtEnd {
    int fd;
    ~ClosedAtEnd() { ::close(fd); }
};

}  // namespace

std::string SizeLimitText(std::size_t maxBytes) {
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    if (maxBytes >= kMiB && maxBytes % kMiB == 0) return std::to_string(maxBytes / kMiB) + " MiB";
    return std::to_string(maxBytes) + " bytes";
}

BoundedRead ReadBoundedFile(const std::string& path, std::size_t maxBytes, std::string& bytes, std::string* reason) {
    bytes.clear();
    auto refuse = [&](BoundedRead result, const std::string& why) {
        bytes.clear();
        if (reason) *reason = why;
        return result;
    };
    // Without O_NONBLOCK the open of a FIFO waits for a writer, for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        const bool missing = error == ENOENT || error == ENOTDIR;
        return refuse(missing ? BoundedRead::Missing : BoundedRead::Refused, std::strerror(error));
    }
    ClosedAtEnd closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) return refuse(BoundedRead::Refused, std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return refuse(BoundedRead::Refused, std::string(KindOf(info.st_mode)) + ", not a regular file");
    const std::string tooLarge = "larger than " + SizeLimitText(maxBytes);
    if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > maxBytes)
        return refuse(BoundedRead::Refused, tooLarge);
    // A regular file reads the same either way; blocking reads keep the loop below simple.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // Read to the end rather than to the size fstat gave: the file may grow meanwhile, and some
    // regular files (those of /proc) say 0. One byte past the limit is enough to refuse it.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    for (;;) {
        const std::size_t room = maxBytes + 1 - bytes.size();
        const std::size_t want = room < kChunkBytes ? room : kChunkBytes;
        const std::size_t had = bytes.size();
        bytes.resize(had + want);
        const ssize_t got = ::read(fd, bytes.data() + had, want);
        if (got < 0 && errno == EINTR) {
            bytes.resize(had);
            continue;
        }
        if (got < 0) return refuse(BoundedRead::Refused, std::strerror(errno));
        bytes.resize(had + static_cast<std::size_t>(got));
        if (got == 0) return BoundedRead::Read;
        if (bytes.size() > maxBytes) return refuse(BoundedRead::Refused, tooLarge);
    }
}

}  // namespace qel::platform
