/*
 * Reads a package's directory once and afterwards fetches single blocks on demand. Open checks the
 * header, copies offsets and names into memory and closes the file again; a lookup turns a name
 * into a position, and ReadAt reopens the file by its stored name for each block. Lookups and
 * loads therefore need a successful Open first, since a failed one leaves the count at 0 and each
 * position out of range. Picture packages add a cache in front of the same path: it is asked
 * first, and told of the picture after a read.
 */
#include "qel/image/QelDataGroup.h"

#include <algorithm>
#include <cstring>

#include "qel/image/ByteOrder.h"

using qel::image::ReadLE32;

QelDataGroup::QelDataGroup(const Tag& kindTag) : tag(kindTag) {}

// The file member is left out and starts fresh: it is open only during Open and ReadAt, so the
// path and directory are all a copy needs to read blocks.
QelDataGroup::QelDataGroup(const QelDataGroup& other)
    : QelObj(other), tag(other.tag), version(other.version), reserved(other.reserved),
      count(other.count), offsets(other.offsets), names(other.names), fileName(other.fileName)
{
}

QelDataGroup& QelDataGroup::operator=(const QelDataGroup& other)
{
    if (this != &other) {
        tag = other.tag;
        version = other.version;
        reserved = other.reserved;
        count = other.count;
        offsets = other.offsets;
        names = other.names;
        fileName = other.fileName;
    }
    return *this;
}

QelDataGroup::~QelDataGroup()
{
    Close();
}

void QelDataGroup::Close()
{
    count = 0;
    offsets.clear();
    names.clear();
}

bool QelDataGroup::Open(const char* path)
{
    Close();
    fileName = path ? path : "";
    if (!path || !file.Open(path, 2))
        return false;
    // Closes the file on each return below, early refusals included, so ReadAt can open it again
    // later.
    struct Closer {
        QelFile& f;
        ~Closer() { f.Close(); }
    } closer{file};

    const uint64_t length = file.GetFileLength();
    unsigned char header[HeaderBytes];
    if (file.Read(header, HeaderBytes) != HeaderBytes || !std::equal(tag.begin(), tag.end(), header))
        return false;
    const uint64_t n = ReadLE32(header + 24);
    // The directory must lie inside the file; this also bounds what is allocated below.
    if (HeaderBytes + n * (4 + NameFieldBytes) > length)
        return false;

    std::vector<unsigned char> raw(size_t(n) * (4 + NameFieldBytes));
    if (file.Read(raw.data(), raw.size()) != raw.size())
        return false;
    std::vector<uint32_t> readOffsets(static_cast<size_t>(n));
    std::vector<std::array<char, NameFieldBytes + 1>> readNames(static_cast<size_t>(n));
    for (size_t i = 0; i < n; ++i) {
        readOffsets[i] = ReadLE32(raw.data() + 4 * i);
        // Only the start of a block is checked here; its extent is left to the block's own
        // LoadData.
        if (readOffsets[i] >= length)
            return false;
        std::memcpy(readNames[i].data(), raw.data() + 4 * n + NameFieldBytes * i, NameFieldBytes);
        readNames[i][NameFieldBytes] = 0;
    }
    // The members change only once the whole directory has passed, so a refusal halfway leaves the
    // package empty, as Close made it.
    offsets = std::move(readOffsets);
    names = std::move(readNames);
    count = static_cast<unsigned long>(n);
    return true;
}

// Linear search by exact bytes; of duplicate names the first wins. Comparing lengths first keeps
// "ab" from matching "abc", and a name over 31 bytes matches nothing.
long QelDataGroup::Find(const char* name, size_t length) const
{
    if (!name)
        return -1;
    for (size_t i = 0; i < count; ++i) {
        const char* stored = names[i].data();
        if (strnlen(stored, NameFieldBytes) == length && std::memcmp(stored, name, length) == 0)
            return long(i);
    }
    return -1;
}

long QelDataGroup::FindData(const char* name) const
{
    return name ? Find(name, std::strlen(name)) : -1;
}

long QelDataGroup::FindData(const QelString& name) const
{
    return Find(static_cast<const char*>(name), name.GetLength());
}

bool QelDataGroup::LoadData(QelDataBlock* block, const char* name)
{
    return LoadAt(block, FindData(name));
}

bool QelDataGroup::LoadData(QelDataBlock* block, const QelString& name)
{
    return LoadAt(block, FindData(name));
}

// The 64-bit signed position lets the -1 of a failed lookup arrive as negative and be refused.
bool QelDataGroup::LoadAt(QelDataBlock* block, int64_t position)
{
    if (position < 0 || uint64_t(position) >= count || !block)
        return false;
    // What the block took is not reported here: callers rely on true for every listed name.
    ReadAt(*block, size_t(position));
    return true;
}

unsigned long QelDataGroup::ReadData(QelDataBlock* block, unsigned long position)
{
    if (position >= count || !block)
        return 0;
    return ReadAt(*block, position);
}

unsigned long QelDataGroup::ReadAt(QelDataBlock& block, size_t position)
{
    // A file that vanished since Open leaves the block to read from a closed file: it reads
    // nothing and stays as it was.
    const bool opened = file.Open(static_cast<const char*>(fileName), 2);
    if (opened)
        file.Seek(long(offsets[position]), 0, 1);
    const unsigned long bytes = block.LoadData(file);
    file.Close();
    return opened ? bytes : 0;
}

const char* QelDataGroup::GetDataName(unsigned long position) const
{
    return position < count ? names[position].data() : nullptr;
}

unsigned long QelDataGroup::GetDataOffset(unsigned long position) const
{
    return position < count ? offsets[position] : 0;
}

bool QelPicGroup::LoadPicture(QelPicBlock* picture, const char* name)
{
    return LoadPicture(picture, FindData(name));
}

bool QelPicGroup::LoadPicture(QelPicBlock* picture, long position)
{
    if (!picture || position < 0 || uint64_t(position) >= GetDataBlockNum())
        return LoadData(picture, position);
    // Serve must run before Note on each read, as it refreshes the file check and the read counter
    // that Note relies on.
    if (kept.Serve(GetFileName().c_str(), uint64_t(position), picture))
        return true;
    const bool read = LoadData(picture, position);
    if (read)
        kept.Note(uint64_t(position), picture);
    return read;
}
