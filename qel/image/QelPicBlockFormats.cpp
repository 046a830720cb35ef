// The picture forms of the system: QGB (packages), QBM (tagged) and FIX (bare 8-bit pixels whose
// size comes from the type name), and the dispatcher that picks one by type name.
// Files come from outside: every reader checks the stored sizes against what is left of the file
// before it allocates, and a refused picture is left exactly as it was.
#include "qel/image/QelPicBlock.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "qel/image/ByteOrder.h"

using qel::image::ReadLE16;
using qel::image::ReadLE32;
using qel::image::WriteLE16;
using qel::image::WriteLE32;

namespace {

constexpr size_t QgbHeaderBytes = QelPicBlock::QGBHeaderBytes;
// The tag takes bytes 0 to 3, the version 4 to 7 and the reserved value 8 to 11. The type stands
// at 24, the width at 28 and the height at 30, and SaveQBM leaves 12 to 23 zero.
constexpr size_t QbmHeaderBytes = 32;
// Three letters and two blanks. FixPrefixLength must stay equal to this length, because LoadFix
// starts reading the width at that offset.
constexpr char FixPrefix[] = "FIX  ";
constexpr size_t FixPrefixLength = 5;

// The ColorType numbers equal the bytes of one pixel (Color16 is 2, Color32 is 4), so a valid
// stored type is its own pixel size. The result 0 marks a type the readers refuse.
unsigned BytesOfStoredType(uint32_t storedType)
{
    return storedType >= 1 && storedType <= 4 ? unsigned(storedType) : 0;
}

// Zero is a legal side. The upper limit also bounds the size products: 8192 * 8192 * 4 is
// 268435456 bytes, which still fits a 32-bit size.
bool SideIsSane(long side)
{
    return side >= 0 && side <= QelPicBlock::MaxStoredSide;
}

// Both values are unsigned, so a position at or past the end must give 0 here; a plain subtraction
// would wrap to a huge count and let every size check pass.
unsigned long BytesLeft(QelFile& file)
{
    const unsigned long length = file.GetFileLength();
    const unsigned long position = file.GetPosition();
    return position < length ? length - position : 0;
}

// The C library's atol on a short decimal text, saturated instead of overflowing.
long DecimalValue(std::string_view text)
{
    size_t i = 0;
    // The plain blank is missing from this set, but LoadFix cuts its fields at blanks, so none
    // reaches this loop.
    while (i < text.size() && (text[i] == '\t' || text[i] == '\n' || text[i] == '\v' ||
                               text[i] == '\f' || text[i] == '\r'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long value = 0;
    // Stops at the first character that is not a digit, and text without digits gives 0. A value
    // held at the cap lies far above MaxStoredSide, so LoadFix refuses it.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min(value * 10 + (text[i] - '0'), 1000000000L);
    return negative ? -value : value;
}

// The view borrows the string's characters, so the string must outlive it and stay unchanged
// meanwhile.
std::string_view TextOf(const QelString& s)
{
    return std::string_view(static_cast<const char*>(s), s.GetLength());
}

} // namespace

// LoadQGB and LoadQBM leave through here once they have consumed bytes: the seek takes back the
// bytesRead bytes, and the 0 is what the caller returns as its refusal.
unsigned long QelPicBlock::RefuseRead(QelFile& file, unsigned long bytesRead)
{
    if (bytesRead > 0)
        file.Seek(long(bytesRead), 1, -1);
    return 0;
}

// Reads the header, the pixels and then one mask colour of a pixel's size. Every check on the
// stored values comes before Reset, because Reset gives the picture its new type and size and the
// old contents are gone from then on.
unsigned long QelPicBlock::LoadQGB(QelFile& file)
{
    if (!file.IsOpen())
        return 0;
    unsigned char header[QgbHeaderBytes];
    const unsigned long got = file.Read(header, QgbHeaderBytes);
    if (got != QgbHeaderBytes)
        return RefuseRead(file, got);
    const uint32_t storedType = ReadLE32(header);
    // Going through int32_t turns a stored side with its top bit set into a negative number, which
    // SideIsSane refuses: 0xFFFFFFFF becomes -1.
    const long w = int32_t(ReadLE32(header + 4));
    const long h = int32_t(ReadLE32(header + 8));
    const unsigned bpp = BytesOfStoredType(storedType);
    if (bpp == 0 || !SideIsSane(w) || !SideIsSane(h))
        return RefuseRead(file, got);
    const size_t pixelBytes = size_t(w) * size_t(h) * bpp;
    // The mask colour behind the pixels counts too: a 100 x 50 picture of type 2 needs 10000 + 2
    // bytes left.
    if (pixelBytes + bpp > BytesLeft(file))
        return RefuseRead(file, got);
    // An attached picture works in pixel memory handed to it from outside, so only a stored
    // picture of exactly its type and size may be read into it.
    if (attached && (ColorType(storedType) != type || w != width || h != height))
        return RefuseRead(file, got);
    Reset(ColorType(storedType), w, h);
    if (pixelBytes > 0 && !data)
        return RefuseRead(file, got);
    unsigned long total = got;
    if (pixelBytes > 0)
        total += file.Read(data, pixelBytes);
    // Even a picture without pixels has its mask colour stored. Reset has set bytesPerPixel for
    // the new type by now.
    total += file.Read(mask, bytesPerPixel);
    ExpectOpaqueRuns();
    return total;
}

// Applies the same header checks as LoadQGB, and the two must stay in step. Type 2 with 100 x 50
// gives 12 + 10000 + 2 = 10014. An accepted header gives at least 13, so 0 can only mean a
// refusal.
uint64_t QelPicBlock::StoredQGBBytes(const unsigned char (&header)[QGBHeaderBytes])
{
    const unsigned bpp = BytesOfStoredType(ReadLE32(header));
    const long w = int32_t(ReadLE32(header + 4));
    const long h = int32_t(ReadLE32(header + 8));
    if (bpp == 0 || !SideIsSane(w) || !SideIsSane(h))
        return 0;
    return QgbHeaderBytes + uint64_t(w) * uint64_t(h) * bpp + bpp;
}

// Writes the layout LoadQGB reads. An empty picture is written as header and mask colour alone.
unsigned long QelPicBlock::SaveQGB(QelFile& file)
{
    if (!file.IsOpen() || (GetSize() > 0 && !data))
        return 0;
    unsigned char header[QgbHeaderBytes];
    WriteLE32(header, uint32_t(type));
    WriteLE32(header + 4, uint32_t(int32_t(width)));
    WriteLE32(header + 8, uint32_t(int32_t(height)));
    unsigned long total = file.Write(header, QgbHeaderBytes);
    if (GetSize() > 0)
        total += file.Write(data, GetSize());
    total += file.Write(mask, bytesPerPixel);
    return total;
}

unsigned long QelPicBlock::LoadQBM(QelFile& file)
{
    if (!file.IsOpen())
        return 0;
    unsigned char header[QbmHeaderBytes];
    const unsigned long gotTag = file.Read(header, 4);
    // The tag is read on its own and compared with this picture's own, so a file of another form
    // costs only four bytes to take back.
    if (gotTag != 4 || std::memcmp(header, tag, 4) != 0)
        return RefuseRead(file, gotTag);
    // The stored version and reserved value are read past but not taken over; the picture keeps
    // its own.
    const unsigned long got = gotTag + file.Read(header + 4, QbmHeaderBytes - 4);
    if (got != QbmHeaderBytes)
        return RefuseRead(file, got);
    const uint32_t storedType = ReadLE32(header + 24);
    const long w = ReadLE16(header + 28);
    const long h = ReadLE16(header + 30);
    const unsigned bpp = BytesOfStoredType(storedType);
    if (bpp == 0 || !SideIsSane(w) || !SideIsSane(h))
        return RefuseRead(file, got);
    const size_t pixelBytes = size_t(w) * size_t(h) * bpp;
    if (pixelBytes + bpp > BytesLeft(file))
        return RefuseRead(file, got);
    if (attached && (ColorType(storedType) != type || w != width || h != height))
        return RefuseRead(file, got);
    Reset(ColorType(storedType), w, h);
    if (pixelBytes > 0 && !data)
        return RefuseRead(file, got);
    unsigned long total = got;
    if (pixelBytes > 0)
        total += file.Read(data, pixelBytes);
    total += file.Read(mask, bytesPerPixel);
    ExpectOpaqueRuns();
    return total;
}

unsigned long QelPicBlock::SaveQBM(QelFile& file)
{
    // The form keeps 16-bit sides; a larger picture would come back as another picture.
    if (!file.IsOpen() || width > 0xFFFF || height > 0xFFFF || (GetSize() > 0 && !data))
        return 0;
    unsigned char header[QbmHeaderBytes] = {};
    std::memcpy(header, tag, 4);
    WriteLE32(header + 4, uint32_t(version));
    WriteLE32(header + 8, uint32_t(reserved));
    WriteLE32(header + 24, uint32_t(type));
    WriteLE16(header + 28, uint16_t(width));
    WriteLE16(header + 30, uint16_t(height));
    unsigned long total = file.Write(header, QbmHeaderBytes);
    if (GetSize() > 0)
        total += file.Write(data, GetSize());
    total += file.Write(mask, bytesPerPixel);
    return total;
}

// For "FIX  64 32" the width text starts at offset 5 and ends at the blank at 7, the height text
// runs from 8 to the end, and 64 * 32 = 2048 bytes are read. The form holds no mask colour.
// Refusals happen before anything is read, so there is nothing to seek back.
unsigned long QelPicBlock::LoadFix(QelFile& file, const QelString& typeName)
{
    if (!file.IsOpen())
        return 0;
    const std::string_view name = TextOf(typeName);
    size_t i = std::min(FixPrefixLength, name.size());
    const size_t widthEnd = std::min(name.find(' ', i), name.size());
    const long w = DecimalValue(name.substr(i, widthEnd - i));
    // The clamp keeps the offset within the name, since substr throws beyond its end. A name
    // without a height yields an empty text and so height 0.
    i = std::min(widthEnd + 1, name.size());
    const size_t heightEnd = std::min(name.find(' ', i), name.size());
    const long h = DecimalValue(name.substr(i, heightEnd - i));
    // Negative sizes become 0 as in Reset; absurd ones are refused.
    const long cw = std::max(w, 0L), ch = std::max(h, 0L);
    if (cw > MaxStoredSide || ch > MaxStoredSide)
        return 0;
    const size_t pixelBytes = size_t(cw) * size_t(ch);
    if (pixelBytes > BytesLeft(file))
        return 0;
    if (attached && (type != Color8 || cw != width || ch != height))
        return 0;
    Reset(Color8, cw, ch);
    // An empty size has still reset the picture to Color8 here; the result is 0 because no byte
    // was read.
    if (pixelBytes == 0 || !data)
        return 0;
    return file.Read(data, pixelBytes);
}

// Neither size nor mask colour is written, so the caller has to keep the name from MakeFixTypeName
// to read the pixels again.
unsigned long QelPicBlock::SaveFix(QelFile& file)
{
    if (!file.IsOpen() || type != Color8 || GetSize() == 0 || !data)
        return 0;
    return file.Write(data, GetSize());
}

QelString QelPicBlock::MakeFixTypeName(long w, long h)
{
    const std::string name = FixPrefix + std::to_string(w) + " " + std::to_string(h);
    return QelString(name.c_str());
}

// Names must match exactly, trailing blank included: "QGB " is found, "QGB" is not. FIX names are
// matched by prefix because the size follows it.
unsigned long QelPicBlock::Load(const QelString& typeName, QelFile& file)
{
    if (!file.IsOpen())
        return 0;
    const std::string_view name = TextOf(typeName);
    if (name == "BMPQ")
        return LoadQBM(file);
    if (name == "QGB ")
        return LoadQGB(file);
    if (name == "BMP " || name == "PCX ")
        return 0;
    if (name.substr(0, FixPrefixLength) == FixPrefix)
        return LoadFix(file, typeName);
    return 0;
}

unsigned long QelPicBlock::Load(QelFile&) { return 0; }
unsigned long QelPicBlock::LoadBmp(QelFile&) { return 0; }
unsigned long QelPicBlock::LoadPcx(QelFile&) { return 0; }
unsigned long QelPicBlock::Save(QelFile&) { return 0; }
unsigned long QelPicBlock::SaveBmp(QelFile&) { return 0; }
unsigned long QelPicBlock::SavePcx(QelFile&) { return 0; }
