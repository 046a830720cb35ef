#pragma once
// Package files: one file holds many named blocks found through a directory at its start. The
// reader keeps only the directory and reads one block on demand into a caller's QelDataBlock.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "qel/core/QelExport.h"
#include "qel/core/Core.h"
#include "qel/core/QelFile.h"
#include "qel/image/QelDataBlock.h"
#include "qel/image/QelKeptPictures.h"
#include "qel/image/QelPicBlock.h"

class QEL_API QelDataGroup : public QelObj {
public:
    // Directory layout: tag, five skipped words, count, count offsets, count 31-byte names.
    static constexpr uint32_t HeaderBytes = 28;
    static constexpr uint32_t NameFieldBytes = 31;
    static constexpr uint32_t MaxNameBytes = NameFieldBytes - 1;
    using Tag = std::array<unsigned char, 4>;

    QelDataGroup(const QelDataGroup& other);
    QelDataGroup& operator=(const QelDataGroup& other);
    virtual ~QelDataGroup();

    // Reads the directory; false (and an empty package) for a missing file, another kind's tag
    // or a directory that does not fit the file.
    bool Open(const char* path);
    bool Open(const QelString& path) { return Open(static_cast<const char*>(path)); }
    void Close();

    unsigned long GetDataBlockNum() const { return count; }
    long FindData(const char* name) const;
    long FindData(const QelString& name) const;
    bool LoadData(QelDataBlock* block, const char* name);
    bool LoadData(QelDataBlock* block, const QelString& name);
    bool LoadData(QelDataBlock* block, int position) { return LoadAt(block, int64_t(position)); }
    bool LoadData(QelDataBlock* block, unsigned position) { return LoadAt(block, position); }
    bool LoadData(QelDataBlock* block, long position) { return LoadAt(block, position); }
    bool LoadData(QelDataBlock* block, unsigned long position) { return LoadAt(block, int64_t(position)); }

    // As LoadData by position, but returns the bytes the block took: 0 when the position is out
    // of range, the file cannot be opened again or the block refuses its payload (a cut picture).
    unsigned long ReadData(QelDataBlock* block, unsigned long position);

    // The name (Big5, zero-terminated) and payload offset of a block; null / 0 out of range.
    const char* GetDataName(unsigned long position) const;
    unsigned long GetDataOffset(unsigned long position) const;
    const Tag& GetTag() const { return tag; }
    const QelString& GetFileName() const { return fileName; }

protected:
    explicit QelDataGroup(const Tag& kindTag);

private:
    long Find(const char* name, size_t length) const;
    bool LoadAt(QelDataBlock* block, int64_t position);
    unsigned long ReadAt(QelDataBlock& block, size_t position);

    Tag tag;
    unsigned long version = 0x00010000;
    unsigned long reserved = 0;
    unsigned long count = 0;
    std::vector<uint32_t> offsets;
    // One terminator past the 31-byte field, so a damaged name without one still ends.
    std::vector<std::array<char, NameFieldBytes + 1>> names;
    QelString fileName;
    QelFile file;
};

// A picture package. LoadPicture keeps a copy of each 16-bit picture read a second time and
// serves the reads after that from it, with its run form, while the file is the one it was read
// from; pictures read once cost nothing more than LoadData.
class QEL_API QelPicGroup : public QelDataGroup {
public:
    static constexpr Tag KindTag = {0x00, 0x42, 0x47, 0x51};
    // The pixels kept at most; the least recently read pictures go first.
    static constexpr size_t KeptBytesLimit = size_t(32) << 20;

    QelPicGroup() : QelDataGroup(KindTag) {}

    // As LoadData into a picture, and the same pixels; a picture that was read before comes from
    // the kept copy while the package file is unchanged since then.
    bool LoadPicture(QelPicBlock* picture, const char* name);
    bool LoadPicture(QelPicBlock* picture, long position);

private:
    QelKeptPictures kept{KeptBytesLimit};
};

// A sound package (.QSG): its blocks are QelSndBlock sounds.
class QEL_API QelSndGroup : public QelDataGroup {
public:
    static constexpr Tag KindTag = {'Q', 'S', 'G', ' '};
    QelSndGroup() : QelDataGroup(KindTag) {}
};

// A control-script package: its blocks are control scripts (QelButtonScript).
class QEL_API QelControlScriptGroup : public QelDataGroup {
public:
    static constexpr Tag KindTag = {'Q', 'C', 'S', 'G'};
    QelControlScriptGroup() : QelDataGroup(KindTag) {}
};
