/*
 * Wraps a POSIX descriptor as a binary stream, and offers path queries that need no open stream.
 * Open picks the flags and resets the state; the typed operators then turn values into byte images
 * in WriteLE and ReadLE, which go through Write and Read. Those two and Seek update `position`, a
 * count kept beside the descriptor's own offset, while IsEnd and GetFileLength ask the kernel. A
 * handle of -1 means closed, and the calls that move or measure data test for it first.
 */
#include "qel/core/QelFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>
#include <type_traits>

#include "qel/core/QelDate.h"
#include "qel/core/QelGuider.h"
#include "qel/core/QelString.h"
#include "qel/platform/StreamedFiles.h"

namespace {

// A null path becomes an empty string, which the system calls reject, so it ends as an ordinary
// failure.
std::string NativePath(const char* path) {
    std::string native(path ? path : "");
    for (char& c : native)
        if (c == '\\') c = '/';
    return native;
}

// Closes a descriptor on every way out of a scope.
struct ScopedFd {
    // -1 stands for a failed open, which leaves nothing to close.
    int fd;
    ~ScopedFd() { if (fd != -1) ::close(fd); }
};

// A null `date` is one the caller does not want. If the conversion to local time fails, the date
// keeps its old contents.
void FillDate(QelDate* date, time_t seconds) {
    if (!date) return;
    tm local{};
    if (!localtime_r(&seconds, &local)) return;
    // `tm` counts years from 1900 and months from 0: tm_year 124 with tm_mon 2 becomes year 2024,
    // month 3.
    date->Initialize(static_cast<short>(local.tm_year + 1900), static_cast<char>(local.tm_mon + 1),
                     static_cast<char>(local.tm_mday), local.tm_hour, local.tm_min, local.tm_sec,
                     local.tm_wday);
}

}  // namespace

QelFile::~QelFile() { Close(); }

bool QelFile::Open(const char* path, unsigned newMode) {
    // The old file is closed before anything is checked, so a failed Open leaves the stream
    // closed, with the new mode already stored.
    Close();
    mode = newMode;
    if (!path) return false;
    int flags = 0;
    switch (newMode & 7) {
        case modeWrite: flags = O_WRONLY | O_CREAT | O_TRUNC; break;
        // Non-blocking only for the open itself: a FIFO planted where a file is expected must not
        // hang the program waiting for a writer.
        case modeRead: flags = O_RDONLY | O_NONBLOCK; break;
        case modeAppend: flags = O_WRONLY | O_CREAT | O_APPEND; break;
        default: return false;
    }
    const std::string native = NativePath(path);
    int fd;
    do {
        // The umask narrows 0666 for a newly created file, and O_CLOEXEC keeps the descriptor out
        // of programs started with exec. A signal can interrupt the call before it opens anything,
        // hence the retry.
        fd = ::open(native.c_str(), flags | O_CLOEXEC, 0666);
    } while (fd == -1 && errno == EINTR);
    if (fd == -1) return false;
    // Back to blocking reads: on a FIFO that is merely empty for the moment, a non-blocking read
    // would fail, and Read would take that for the end of the data.
    if (flags & O_NONBLOCK) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    handle = fd;
    position = 0;
    arriving = (newMode & 7) == modeRead && qel::platform::StillArriving(fd);
    return true;
}

bool QelFile::Open(const QelString& path, unsigned newMode) { return Open(path.c_str(), newMode); }

void QelFile::Close() {
    if (!IsOpen()) return;
    ::close(handle);
    // IsOpen tests this value, so a second Close, or the destructor after a Close, does nothing.
    handle = -1;
    position = 0;
    arriving = false;
}

bool QelFile::IsEnd() const {
    if (!IsOpen()) return true;
    // Moving by 0 from the current place only reports the offset. A descriptor that cannot seek,
    // such as a pipe, fails here and counts as at its end.
    const off_t here = ::lseek(handle, 0, SEEK_CUR);
    struct stat info {};
    if (here < 0 || ::fstat(handle, &info) != 0) return true;
    return here >= info.st_size;
}

unsigned long QelFile::GetFileLength() const {
    if (!IsOpen()) return 0;
    struct stat info {};
    if (::fstat(handle, &info) != 0) return 0;
    return static_cast<unsigned long>(info.st_size);
}

unsigned long QelFile::Read(void* buffer, unsigned long count) {
    if (!IsOpen() || !buffer) return 0;
    // Waits for the bytes up to the end of this read. `position` is widened first so the sum
    // cannot wrap at 32 bits. Once the answer is false, later reads no longer ask.
    if (arriving) arriving = qel::platform::AwaitBytes(handle, position, uint64_t(position) + count);
    auto* out = static_cast<unsigned char*>(buffer);
    unsigned long done = 0;
    while (done < count) {
        // One call may deliver less than asked, so the loop goes on until `count` is reached, the
        // file ends (0) or an error other than an interruption occurs. The bytes already read
        // still count.
        const ssize_t got = ::read(handle, out + done, count - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<unsigned long>(got);
    }
    position += static_cast<uint32_t>(done);
    return done;
}

unsigned long QelFile::Write(const void* buffer, unsigned long count) {
    if (!IsOpen() || !buffer) return 0;
    const auto* in = static_cast<const unsigned char*>(buffer);
    unsigned long done = 0;
    while (done < count) {
        // The kernel may accept only part of the data; the next pass continues behind the part it
        // took.
        const ssize_t put = ::write(handle, in + done, count - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) break;
        done += static_cast<unsigned long>(put);
    }
    position += static_cast<uint32_t>(done);
    return done;
}

bool QelFile::Seek(long distance, unsigned origin, char direction) {
    if (!IsOpen() || direction == 0) return false;
    // Only the sign of `direction` matters. With a length of 100, distance 10 and direction -1
    // from seekEnd, the offset is -10 and `reached` is 90.
    const long offset = direction > 0 ? distance : -distance;
    int whence;
    long reached;
    switch (origin) {
        case seekBegin: whence = SEEK_SET; reached = offset; break;
        case seekCurrent: whence = SEEK_CUR; reached = static_cast<long>(position) + offset; break;
        case seekEnd: whence = SEEK_END; reached = static_cast<long>(GetFileLength()) + offset; break;
        default: return false;
    }
    // `position` changes only after the kernel has accepted the move, so a refused seek leaves it
    // as it was.
    if (::lseek(handle, offset, whence) < 0) return false;
    position = static_cast<uint32_t>(reached);
    return true;
}

int QelFile::Flush() {
    if (!IsOpen()) return -1;
    return ::fsync(handle);
}

// Values go through an explicit little-endian byte image so the layout does not depend on the
// host's byte order or on the width of long.
template <class T>
QelFile& QelFile::WriteLE(T value, unsigned bytes) {
    // Only the low `bytes` bytes of `bits` are written. A negative integer converts modulo 2^64,
    // so its low bytes are its two's complement form: int -2 gives FE FF FF FF. Floating-point
    // values are copied bit for bit instead of being converted to a whole number.
    uint64_t bits = 0;
    if constexpr (sizeof(T) <= sizeof(bits)) {
        if constexpr (std::is_floating_point_v<T>) {
            std::memcpy(&bits, &value, sizeof(T));
        } else {
            bits = static_cast<uint64_t>(value);
        }
    }
    unsigned char raw[8];
    for (unsigned i = 0; i < bytes; ++i) raw[i] = static_cast<unsigned char>(bits >> (8 * i));
    Write(raw, bytes);
    return *this;
}

template <class T>
QelFile& QelFile::ReadLE(T& value, unsigned bytes) {
    // Start from the current value so that a short read keeps the bytes it did not reach.
    uint64_t bits = 0;
    if constexpr (std::is_floating_point_v<T>) {
        std::memcpy(&bits, &value, sizeof(T));
    } else {
        bits = static_cast<uint64_t>(value);
    }
    // Read overwrites this image from the front. If `value` is 0x11223344 and the file ends after
    // the bytes AA BB, the result is 0x1122BBAA.
    unsigned char raw[8];
    for (unsigned i = 0; i < bytes; ++i) raw[i] = static_cast<unsigned char>(bits >> (8 * i));
    if (Read(raw, bytes) == 0) return *this;
    uint64_t loaded = 0;
    for (unsigned i = 0; i < bytes; ++i) loaded |= static_cast<uint64_t>(raw[i]) << (8 * i);
    if constexpr (std::is_floating_point_v<T>) {
        std::memcpy(&value, &loaded, sizeof(T));
    } else if constexpr (std::is_signed_v<T>) {
        // Sign-extend from the stored width.
        const unsigned shift = 64 - 8 * bytes;
        // A 4-byte field gives a shift of 32: the stored sign bit moves to bit 63 and the signed
        // shift back spreads it, so FE FF FF FF read into a 64-bit long is -2 and not 4294967294.
        value = static_cast<T>(static_cast<int64_t>(loaded << shift) >> shift);
    } else {
        value = static_cast<T>(loaded);
    }
    return *this;
}

// The second argument fixes the width in the file, so it must match that of the `>>` operator for
// the same type. Each operator returns the stream, which allows chaining.
QelFile& QelFile::operator<<(char v) { return WriteLE(v, 1); }
QelFile& QelFile::operator<<(signed char v) { return WriteLE(v, 1); }
QelFile& QelFile::operator<<(unsigned char v) { return WriteLE(v, 1); }
QelFile& QelFile::operator<<(short v) { return WriteLE(v, 2); }
QelFile& QelFile::operator<<(unsigned short v) { return WriteLE(v, 2); }
QelFile& QelFile::operator<<(int v) { return WriteLE(v, 4); }
QelFile& QelFile::operator<<(unsigned int v) { return WriteLE(v, 4); }
// Where long has 64 bits, only the low 32 reach the file.
QelFile& QelFile::operator<<(long v) { return WriteLE(v, 4); }
QelFile& QelFile::operator<<(unsigned long v) { return WriteLE(v, 4); }
QelFile& QelFile::operator<<(float v) { return WriteLE(v, 4); }
QelFile& QelFile::operator<<(double v) { return WriteLE(v, 8); }
// Guiders and strings define their own stored form in Save and Load.
QelFile& QelFile::operator<<(const QelGuider& v) { v.Save(*this); return *this; }
QelFile& QelFile::operator<<(const QelString& v) { v.Save(*this); return *this; }

QelFile& QelFile::operator>>(char& v) { return ReadLE(v, 1); }
QelFile& QelFile::operator>>(signed char& v) { return ReadLE(v, 1); }
QelFile& QelFile::operator>>(unsigned char& v) { return ReadLE(v, 1); }
QelFile& QelFile::operator>>(short& v) { return ReadLE(v, 2); }
QelFile& QelFile::operator>>(unsigned short& v) { return ReadLE(v, 2); }
QelFile& QelFile::operator>>(int& v) { return ReadLE(v, 4); }
QelFile& QelFile::operator>>(unsigned int& v) { return ReadLE(v, 4); }
QelFile& QelFile::operator>>(long& v) { return ReadLE(v, 4); }
QelFile& QelFile::operator>>(unsigned long& v) { return ReadLE(v, 4); }
QelFile& QelFile::operator>>(float& v) { return ReadLE(v, 4); }
QelFile& QelFile::operator>>(double& v) { return ReadLE(v, 8); }
QelFile& QelFile::operator>>(QelGuider& v) { v.Load(*this); return *this; }
QelFile& QelFile::operator>>(QelString& v) { v.Load(*this); return *this; }

bool QelFile::GetIdentity(const char* path, Identity& identity) {
    if (!path) return false;
    struct stat info {};
    // Directories, FIFOs and devices are refused; stat follows a symbolic link to its target. On
    // failure `identity` is untouched.
    if (::stat(NativePath(path).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    identity.device = static_cast<uint64_t>(info.st_dev);
    identity.inode = static_cast<uint64_t>(info.st_ino);
    identity.size = static_cast<uint64_t>(info.st_size);
    // Seconds and nanoseconds join in one number: 2 s and 5 ns give 2000000005.
    identity.modifiedNs = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return true;
}

bool QelFile::GetFileTime(const char* path, QelDate* created, QelDate* accessed, QelDate* written) {
    if (!path) return false;
    const std::string native = NativePath(path);
    // O_NONBLOCK keeps a FIFO without a writer from blocking the open. It can stay set, as nothing
    // is read through this descriptor.
    ScopedFd file{::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd == -1) return false;
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) return false;
    FillDate(created, info.st_mtime);
    FillDate(accessed, info.st_atime);
    FillDate(written, info.st_mtime);
    return true;
}

bool QelFile::GetFileTime(const QelString& path, QelDate* created, QelDate* accessed, QelDate* written) {
    return GetFileTime(path.c_str(), created, accessed, written);
}
