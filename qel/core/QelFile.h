#pragma once
// Binary file stream behind every file of the system. Values move little-endian, unaligned, with
// the exact widths of a 32-bit machine: long and unsigned long take 4 bytes here too.
// Paths written with '\' are opened with '/'.
#include <cstdint>

#include "qel/core/QelExport.h"
#include "qel/core/QelObj.h"

class QelString;
class QelGuider;
class QelDate;

// A binary file read and written little-endian with the widths of a 32-bit machine.
class QEL_API QelFile : public QelObj {
public:
    // Open modes; only mode & 7 selects the behaviour.
    static constexpr unsigned modeWrite = 1;   // create or truncate, write only
    static constexpr unsigned modeRead = 2;    // existing file, read only
    static constexpr unsigned modeAppend = 3;  // create if missing, every write at the end

    // Seek origins.
    static constexpr unsigned seekBegin = 0;
    static constexpr unsigned seekCurrent = 1;
    static constexpr unsigned seekEnd = 2;

    QelFile() = default;
    ~QelFile();
    QelFile(const QelFile&) = delete;
    QelFile& operator=(const QelFile&) = delete;

    // What tells one state of a file from another: the same inode with the same size and
    // modification time is taken as unchanged.
    struct Identity {
        uint64_t device = 0, inode = 0, size = 0;
        int64_t modifiedNs = 0;
        bool operator==(const Identity&) const = default;
    };
    // The identity of the file at `path` now; false when there is none.
    static bool GetIdentity(const char* path, Identity& identity);

    bool Open(const char* path, unsigned mode);
    bool Open(const QelString& path, unsigned mode);
    void Close();
    bool IsOpen() const { return handle != -1; }
    // True at or past the end of the file, and for a file that is not open.
    bool IsEnd() const;
    // Bytes moved since the last successful Open (or as set by Seek); 0 when closed.
    unsigned long GetPosition() const { return IsOpen() ? position : 0; }
    unsigned long GetFileLength() const;
    unsigned GetMode() const { return mode; }

    // Both return the number of bytes moved (0 when closed) and advance the position by it.
    unsigned long Read(void* buffer, unsigned long count);
    unsigned long Write(const void* buffer, unsigned long count);
    // Moves by `distance` in the sign of `direction` (+1 / -1) from `origin` (0 start, 1 current,
    // 2 end). False when closed, for a zero direction or an unknown origin, or when the move fails.
    bool Seek(long distance, unsigned origin, char direction);
    // Commits the data to disk; 0 on success.
    int Flush();

    QelFile& operator<<(char v);
    QelFile& operator<<(signed char v);
    QelFile& operator<<(unsigned char v);
    QelFile& operator<<(short v);
    QelFile& operator<<(unsigned short v);
    QelFile& operator<<(int v);
    QelFile& operator<<(unsigned int v);
    QelFile& operator<<(long v);           // 4 bytes
    QelFile& operator<<(unsigned long v);  // 4 bytes
    QelFile& operator<<(float v);
    QelFile& operator<<(double v);
    QelFile& operator<<(const QelGuider& v);
    QelFile& operator<<(const QelString& v);
    QelFile& operator<<(bool) = delete;  // no defined width: write a char or an int explicitly

    // A read that meets the end of the file leaves the rest of the destination unchanged.
    QelFile& operator>>(char& v);
    QelFile& operator>>(signed char& v);
    QelFile& operator>>(unsigned char& v);
    QelFile& operator>>(short& v);
    QelFile& operator>>(unsigned short& v);
    QelFile& operator>>(int& v);
    QelFile& operator>>(unsigned int& v);
    QelFile& operator>>(long& v);           // 4 bytes, sign-extended
    QelFile& operator>>(unsigned long& v);  // 4 bytes
    QelFile& operator>>(float& v);
    QelFile& operator>>(double& v);
    QelFile& operator>>(QelGuider& v);
    QelFile& operator>>(QelString& v);
    QelFile& operator>>(bool&) = delete;

    // Fills the given dates (any may be null) from the file's creation, last-access and
    // last-write times in local time, weekday 0 = Sunday. False, dates untouched, if the file
    // cannot be opened for reading. Linux keeps no creation time: the last-write time stands in.
    static bool GetFileTime(const char* path, QelDate* created, QelDate* accessed, QelDate* written);
    static bool GetFileTime(const QelString& path, QelDate* created, QelDate* accessed, QelDate* written);

private:
    template <class T>
    QelFile& WriteLE(T value, unsigned bytes);
    template <class T>
    QelFile& ReadLE(T& value, unsigned bytes);

    int32_t handle = -1;
    uint32_t mode = modeWrite;
    uint32_t position = 0;
    // In the browser page, a file whose bytes are still arriving: its reads wait for them.
    bool arriving = false;
};
