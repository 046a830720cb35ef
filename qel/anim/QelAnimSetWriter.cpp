/*
 * Collects pictures and units in memory and writes them out as one .QAS file. Pictures get table
 * indexes as they are added, and units refer to them by index, so a picture has to be added before
 * a unit can name it; the overloads taking picture pointers do that step themselves through a
 * content hash. Units are checked when they are queued, which lets the writing step narrow their
 * values without testing them again. Writing lays out directory, units and pictures in that order,
 * then goes back to fill in the picture offsets. Failures return false and leave a message in the
 * error string.
 */
#include "qel/anim/QelAnimSetWriter.h"

#include <cstdio>
#include <cstring>
#include <limits>

#include "qel/image/ByteOrder.h"
#include "qel/image/QelPicBlock.h"

using qel::image::WriteLE32;

namespace {

// Matters where long is 64 bits wide; where it is 32 bits, every value passes.
bool FitsInt32(long v) { return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max(); }

void Append32(std::vector<unsigned char>& out, uint32_t v) {
    unsigned char raw[4];
    WriteLE32(raw, v);
    out.insert(out.end(), raw, raw + 4);
}

// FNV-1a over what makes two pictures the same: type, size, mask colour and pixels.
uint64_t ContentHash(const QelPicBlock& pic) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const unsigned char* p, size_t n) {
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    // Widening all three to int64_t leaves no padding in the array, so equal values give equal
    // bytes to hash.
    const int64_t head[3] = {pic.GetType(), pic.GetWidth(), pic.GetHeight()};
    mix(reinterpret_cast<const unsigned char*>(head), sizeof head);
    mix(pic.GetMask(), pic.GetBytesPerPixel());
    if (pic.GetDataPtr()) mix(pic.GetDataPtr(), pic.GetSize());
    return h;
}

// Settles what the hash can only suggest. Type and dimensions are compared first because both
// memcmp calls take their length from a alone.
bool SameContent(const QelPicBlock& a, const QelPicBlock& b) {
    if (a.GetType() != b.GetType() || a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) return false;
    if (std::memcmp(a.GetMask(), b.GetMask(), a.GetBytesPerPixel()) != 0) return false;
    if (a.GetSize() == 0) return true;
    return a.GetDataPtr() && b.GetDataPtr() && std::memcmp(a.GetDataPtr(), b.GetDataPtr(), a.GetSize()) == 0;
}

}  // namespace

QelAnimSetWriter::QelAnimSetWriter(long mode) : defaultOpenMode(mode) {}

// Defined here, where QelPicBlock is a complete type; the header only forward-declares it, and
// destroying the unique_ptr elements needs the full class.
QelAnimSetWriter::~QelAnimSetWriter() = default;

bool QelAnimSetWriter::Fail(std::string message) {
    error = std::move(message);
    return false;
}

// Adds an entry without looking for an equal one, so adding the same picture twice stores it
// twice. pictures and aliasOf must grow together, since both are read with the same index.
long QelAnimSetWriter::AddPicture(const QelPicBlock& picture) {
    pictures.push_back(std::make_unique<QelPicBlock>(picture));
    aliasOf.push_back(-1);
    const long index = static_cast<long>(pictures.size() - 1);
    pictureIndex.emplace(ContentHash(*pictures.back()), index);
    return index;
}

long QelAnimSetWriter::AddPictureAlias(long index) {
    if (index < 0 || static_cast<unsigned long>(index) >= pictures.size()) return -1;
    // An alias of an alias is resolved to the stored picture, so aliasOf never forms a chain: with
    // picture 0 and its alias 1, an alias of 1 also records 0.
    const long shared = aliasOf[size_t(index)] >= 0 ? aliasOf[size_t(index)] : index;
    // The null entry gets no pictureIndex record, so PictureIndexOf, which dereferences what it
    // finds there, cannot land on an alias.
    pictures.push_back(nullptr);
    aliasOf.push_back(shared);
    return static_cast<long>(pictures.size() - 1);
}

long QelAnimSetWriter::PictureIndexOf(const QelPicBlock& picture) {
    // Different pictures may share a hash, so each candidate is compared in full before its index
    // is reused.
    const auto [first, last] = pictureIndex.equal_range(ContentHash(picture));
    for (auto it = first; it != last; ++it)
        if (SameContent(*pictures[it->second], picture)) return it->second;
    return AddPicture(picture);
}

bool QelAnimSetWriter::AddUnit(const QelString& name, long playMode, long baseX, long baseY, long z,
                               const std::vector<Frame>& frames) {
    // Built from the explicit length, so a zero byte inside the name survives to be caught below.
    const std::string bytes(static_cast<const char*>(name), name.GetLength());
    const std::string where = "animation unit " + std::to_string(units.size());
    if (bytes.size() > QelAnimSet::MaxNameBytes)
        return Fail(where + ": name is " + std::to_string(bytes.size()) + " bytes long; a unit name holds at most " +
                    std::to_string(QelAnimSet::MaxNameBytes) + " bytes");
    if (bytes.find('\0') != std::string::npos) return Fail(where + ": name holds a zero byte");
    for (const Unit& unit : units)
        if (unit.name == bytes) return Fail(where + ": another unit already has this name");
    if (playMode != QelAnimSet::PlayOnce && playMode != QelAnimSet::PlayLoop)
        return Fail(where + ": play mode " + std::to_string(playMode) + " is neither once (0) nor loop (1)");
    if (!FitsInt32(baseX) || !FitsInt32(baseY) || !FitsInt32(z))
        return Fail(where + ": base position or depth does not fit 32 bits");
    for (size_t k = 0; k < frames.size(); ++k) {
        const Frame& f = frames[k];
        // The sign is tested before the cast, which would turn a negative index into a huge one.
        // With 3 pictures, 0 to 2 pass and 3 is refused; aliases count as pictures.
        if (f.picture < 0 || static_cast<unsigned long>(f.picture) >= pictures.size())
            return Fail(where + ": frame " + std::to_string(k) + " names picture " + std::to_string(f.picture) +
                        " of " + std::to_string(pictures.size()));
        if (!FitsInt32(f.x) || !FitsInt32(f.y))
            return Fail(where + ": frame " + std::to_string(k) + " offset does not fit 32 bits");
    }
    units.push_back({bytes, int32_t(playMode), int32_t(baseX), int32_t(baseY), int32_t(z), frames});
    error.clear();
    return true;
}

bool QelAnimSetWriter::AddUnit(const char* name, long playMode, long baseX, long baseY, long z,
                               const std::vector<Frame>& frames) {
    return AddUnit(QelString(name ? name : ""), playMode, baseX, baseY, z, frames);
}

bool QelAnimSetWriter::AddUnit(const QelString& name, long playMode, long baseX, long baseY, long z,
                               const std::vector<PictureFrame>& frames) {
    for (size_t k = 0; k < frames.size(); ++k)
        if (!frames[k].picture)
            return Fail("animation unit " + std::to_string(units.size()) + ": frame " + std::to_string(k) +
                        " has no picture");
    // Pictures are added only once the unit is known to be acceptable.
    const size_t picturesBefore = pictures.size();
    std::vector<Frame> indexed;
    indexed.reserve(frames.size());
    for (const PictureFrame& f : frames) indexed.push_back({PictureIndexOf(*f.picture), f.x, f.y});
    if (AddUnit(name, playMode, baseX, baseY, z, indexed)) return true;
    // The unit was refused after its new pictures went in, so they are taken out again. Their hash
    // records must go too, or a later lookup would index past the shortened table. With 5 pictures
    // before the call, records for index 5 and up are erased.
    for (auto it = pictureIndex.begin(); it != pictureIndex.end();)
        it = static_cast<size_t>(it->second) >= picturesBefore ? pictureIndex.erase(it) : std::next(it);
    pictures.resize(picturesBefore);
    aliasOf.resize(picturesBefore);
    return false;
}

bool QelAnimSetWriter::AddUnit(const char* name, long playMode, long baseX, long baseY, long z,
                               const std::vector<PictureFrame>& frames) {
    return AddUnit(QelString(name ? name : ""), playMode, baseX, baseY, z, frames);
}

bool QelAnimSetWriter::Write(const char* path) {
    const std::string target = path ? path : "";
    if (!FitsInt32(defaultOpenMode)) return Fail("default open mode does not fit 32 bits");

    // Directory, then the units in table order, then the pictures.
    const uint64_t picCount = pictures.size(), unitCount = units.size();
    // Bytes 16 to 27 are not set below and stay zero: the three words the reader skips.
    std::vector<unsigned char> head(QelAnimSet::HeaderBytes, 0);
    std::memcpy(head.data(), QelAnimSet::FileTag, sizeof QelAnimSet::FileTag);
    WriteLE32(head.data() + 4, QelAnimSet::DefaultVersion);
    WriteLE32(head.data() + 8, secondWord);
    WriteLE32(head.data() + 12, uint32_t(int32_t(defaultOpenMode)));
    // Fixes where the first unit starts: 2 pictures and 3 units give 28 + 4 + 8 + 4 + 12 = 56.
    const uint64_t directoryBytes = QelAnimSet::HeaderBytes + 4 + 4 * picCount + 4 + 4 * unitCount;

    std::vector<unsigned char> body;
    std::vector<uint64_t> unitOffsets;
    for (const Unit& unit : units) {
        unitOffsets.push_back(directoryBytes + body.size());
        // Zero-filled, so a shorter name is padded; the 30-byte limit leaves at least one
        // terminator in the 31-byte field.
        unsigned char name[QelAnimSet::NameFieldBytes] = {};
        std::memcpy(name, unit.name.data(), unit.name.size());
        body.insert(body.end(), name, name + sizeof name);
        for (int32_t v : {unit.playMode, unit.baseX, unit.baseY, unit.z, int32_t(unit.frames.size())})
            Append32(body, uint32_t(v));
        // The frame data goes out as three whole tables, not frame by frame. A unit of 2 frames
        // takes 31 + 20 + 24 = 75 bytes.
        for (const Frame& f : unit.frames) Append32(body, uint32_t(int32_t(f.picture)));
        for (const Frame& f : unit.frames) Append32(body, uint32_t(int32_t(f.x)));
        for (const Frame& f : unit.frames) Append32(body, uint32_t(int32_t(f.y)));
    }

    // Tested before the file is opened, so a refusal here leaves an existing target untouched.
    if (directoryBytes + body.size() > std::numeric_limits<uint32_t>::max())
        return Fail(target + ": animation set larger than 4 GiB");
    QelFile file;
    if (!path || !file.Open(path, QelFile::modeWrite)) return Fail("cannot open " + target + " for writing");
    // Closes before removing, because Windows does not normally delete a file that is still open.
    auto abandon = [&](std::string message) {
        file.Close();
        std::remove(target.c_str());
        return Fail(std::move(message));
    };
    // The directory is written twice: first to reserve its place, then with the picture offsets.
    std::vector<unsigned char> directory = head;
    // Shrinking to the header keeps its 28 bytes and drops the old tables. Both calls pass
    // picCount offsets, so the size stays equal and the unit offsets remain right.
    auto fillDirectory = [&](const std::vector<uint64_t>& picOffsets) {
        directory.resize(QelAnimSet::HeaderBytes);
        Append32(directory, uint32_t(picCount));
        for (uint64_t o : picOffsets) Append32(directory, uint32_t(o));
        Append32(directory, uint32_t(unitCount));
        for (uint64_t o : unitOffsets) Append32(directory, uint32_t(o));
    };
    fillDirectory(std::vector<uint64_t>(picCount, 0));
    if (file.Write(directory.data(), directory.size()) != directory.size() ||
        file.Write(body.data(), body.size()) != body.size())
        return abandon("cannot write " + target);

    std::vector<uint64_t> picOffsets;
    uint64_t position = directoryBytes + body.size();
    for (size_t i = 0; i < pictures.size(); ++i) {
        // An alias refers to an earlier entry, so the offset it copies is already in picOffsets.
        if (aliasOf[i] >= 0) {
            picOffsets.push_back(picOffsets[size_t(aliasOf[i])]);
            continue;
        }
        if (position > std::numeric_limits<uint32_t>::max())
            return abandon(target + ": animation set larger than 4 GiB");
        picOffsets.push_back(position);
        const unsigned long written = pictures[i]->SaveQGB(file);
        // A picture of no bytes would leave position unchanged and give the next one the same
        // offset, so it counts as a failure.
        if (written == 0) return abandon("picture " + std::to_string(i) + " wrote nothing");
        position += written;
    }
    fillDirectory(picOffsets);
    if (!file.Seek(0, QelFile::seekBegin, 1) || file.Write(directory.data(), directory.size()) != directory.size())
        return abandon("cannot write the directory of " + target);
    file.Close();
    error.clear();
    return true;
}
