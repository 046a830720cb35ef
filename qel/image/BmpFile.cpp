/*
 * Reads bitmap files into a header struct plus a raw pixel buffer, turns row order over in place,
 * and writes uncompressed bitmaps. Both LoadBMP overloads run the same stages: ReadHeaders opens
 * the file and checks signature, header size and offsets, RowsFit compares the picture's sides
 * with the pixel bytes, and ReadPixels allocates and fills the buffer. The caller's header is
 * assigned last, once nothing can fail any more. Header fields pass through the little-endian
 * helpers, so host byte order and struct padding do not matter.
 */
#include "qel/image/BmpFile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "qel/core/Core.h"
#include "qel/image/ByteOrder.h"
#include "qel/image/QelPicBlock.h"

using qel::image::ReadLE16;
using qel::image::ReadLE32;
using qel::image::WriteLE16;
using qel::image::WriteLE32;

namespace {

constexpr size_t FileHeaderBytes = 14;
constexpr uint32_t CoreHeaderBytes = 12;
constexpr uint32_t InfoHeaderBytes = 40;
constexpr uint32_t CompressionNone = 0;
constexpr uint32_t CompressionBitFields = 3;

// Rounds bits up to bytes, then bytes up to a multiple of four: 5 pixels of 24 bits take 15 bytes
// and give 16, 9 pixels of 1 bit take 2 bytes and give 4.
uint64_t RowBytes(uint64_t bitCount, uint64_t width)
{
    return ((bitCount * width + 7) / 8 + 3) & ~uint64_t(3);
}

// Carries the result of ReadHeaders to the later stages. The header array has room for the larger
// variant; the 12-byte one fills only its start.
struct RawBitmap {
    uint32_t pixelOffset = 0;
    uint32_t pixelBytes = 0;
    unsigned char header[InfoHeaderBytes] = {};
};

// Reads the file header and one header variant; checks that the pixel bytes lie in the file.
bool ReadHeaders(QelFile& file, const char* path, uint32_t headerBytes, RawBitmap& raw)
{
    if (!path || !file.Open(path, 2))
        return false;
    const uint64_t length = file.GetFileLength();
    unsigned char fileHeader[FileHeaderBytes];
    if (file.Read(fileHeader, FileHeaderBytes) != FileHeaderBytes || ReadLE16(fileHeader) != 0x4D42)
        return false;
    // A header begins with its own size, which tells the variants apart; a file with the other
    // variant is refused here.
    if (file.Read(raw.header, headerBytes) != headerBytes || ReadLE32(raw.header) != headerBytes)
        return false;
    const uint32_t fileSize = ReadLE32(fileHeader + 2);
    raw.pixelOffset = ReadLE32(fileHeader + 10);
    // The first test keeps the subtraction below from wrapping. Bytes after the stored file size
    // are tolerated and ignored.
    if (raw.pixelOffset > fileSize || fileSize > length)
        return false;
    raw.pixelBytes = fileSize - raw.pixelOffset;
    return true;
}

bool ReadPixels(QelFile& file, const RawBitmap& raw, unsigned char** pixels)
{
    // The size comes from the file and may be large, so a failed allocation is reported as false
    // instead of thrown. The unique_ptr frees the buffer if the read falls short.
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[raw.pixelBytes]);
    if (!buffer)
        return false;
    file.Seek(long(raw.pixelOffset), 0, 1);
    if (file.Read(buffer.get(), raw.pixelBytes) != raw.pixelBytes)
        return false;
    *pixels = buffer.release();
    return true;
}

bool RowsFit(uint64_t bitCount, int64_t width, int64_t height, uint32_t pixelBytes)
{
    if (width < 0 || width > QelPicBlock::MaxStoredSide)
        return false;
    // A negative height marks rows stored top to bottom, so its magnitude is the row count. In 64
    // bits, negating the lowest 32-bit value cannot overflow.
    const uint64_t rows = uint64_t(height < 0 ? -height : height);
    return rows <= uint64_t(QelPicBlock::MaxStoredSide) &&
           RowBytes(bitCount, uint64_t(width)) * rows <= pixelBytes;
}

} // namespace

bool LoadBMP(const char* path, BITMAPCOREHEADER* header, unsigned char** pixels)
{
    QelFile file;
    RawBitmap raw;
    if (!header || !pixels || !ReadHeaders(file, path, CoreHeaderBytes, raw))
        return false;
    BITMAPCOREHEADER h;
    h.bcSize = ReadLE32(raw.header);
    h.bcWidth = ReadLE16(raw.header + 4);
    h.bcHeight = ReadLE16(raw.header + 6);
    h.bcPlanes = ReadLE16(raw.header + 8);
    h.bcBitCount = ReadLE16(raw.header + 10);
    if (!RowsFit(h.bcBitCount, h.bcWidth, h.bcHeight, raw.pixelBytes))
        return false;
    if (!ReadPixels(file, raw, pixels))
        return false;
    *header = h;
    return true;
}

bool LoadBMP(const char* path, BITMAPINFOHEADER* header, unsigned char** pixels)
{
    QelFile file;
    RawBitmap raw;
    if (!header || !pixels || !ReadHeaders(file, path, InfoHeaderBytes, raw))
        return false;
    const unsigned char* p = raw.header;
    BITMAPINFOHEADER h;
    h.biSize = ReadLE32(p);
    h.biWidth = int32_t(ReadLE32(p + 4));
    h.biHeight = int32_t(ReadLE32(p + 8));
    h.biPlanes = ReadLE16(p + 12);
    h.biBitCount = ReadLE16(p + 14);
    h.biCompression = ReadLE32(p + 16);
    h.biSizeImage = ReadLE32(p + 20);
    h.biXPelsPerMeter = int32_t(ReadLE32(p + 24));
    h.biYPelsPerMeter = int32_t(ReadLE32(p + 28));
    h.biClrUsed = ReadLE32(p + 32);
    h.biClrImportant = ReadLE32(p + 36);
    // Compressed rows have no fixed length; only their sides are checked.
    const bool plainRows =
        h.biCompression == CompressionNone || h.biCompression == CompressionBitFields;
    // A bit count of 0 makes RowBytes return 0, so the size comparison passes and just the side
    // limits apply.
    if (!RowsFit(plainRows ? h.biBitCount : 0, h.biWidth, h.biHeight, raw.pixelBytes))
        return false;
    if (!ReadPixels(file, raw, pixels))
        return false;
    *header = h;
    return true;
}

void VerticalReverse(unsigned char* pixels, const BITMAPINFOHEADER* header)
{
    if (!pixels || !header || header->biHeight < 1 || header->biWidth < 0)
        return;
    const size_t rowBytes = RowBytes(header->biBitCount, uint64_t(header->biWidth));
    const size_t rows = size_t(header->biHeight);
    if (rowBytes == 0)
        return;
    // Source rows would be overwritten before their turn, so the whole picture is copied first.
    // With 3 rows, row 0 receives old row 2, row 1 itself and row 2 old row 0.
    std::vector<unsigned char> aside(pixels, pixels + rowBytes * rows);
    for (size_t i = 0; i < rows; ++i)
        std::memcpy(pixels + i * rowBytes, aside.data() + (rows - 1 - i) * rowBytes, rowBytes);
}

bool SaveBMP(const char* path, long width, long height, unsigned short bitCount,
             const unsigned char* rows, long rowBytes, const unsigned char* colourTable)
{
    if (!path || !rows || width < 0 || height < 0 ||
        (bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32))
        return false;
    const uint64_t stride = RowBytes(bitCount, uint64_t(width));
    // The bytes that carry pixels, without padding: 3 pixels of 24 bits use 9 bytes of a 12-byte
    // stride.
    const uint64_t used = (uint64_t(bitCount) * uint64_t(width) + 7) / 8;
    const uint32_t tableBytes = bitCount == 8 ? 256 * 4 : 0;
    const uint64_t offset = FileHeaderBytes + InfoHeaderBytes + tableBytes;
    const uint64_t fileSize = offset + stride * uint64_t(height);
    // The size field in the file header has 32 bits, so larger pictures are refused.
    if (fileSize > 0xFFFFFFFFu || uint64_t(rowBytes) < used)
        return false;

    // Starts zeroed because fields not written below, among them compression and the colour
    // counts, must be stored as 0.
    std::vector<unsigned char> out(size_t(offset), 0);
    WriteLE16(out.data(), 0x4D42);
    WriteLE32(out.data() + 2, uint32_t(fileSize));
    WriteLE32(out.data() + 10, uint32_t(offset));
    unsigned char* h = out.data() + FileHeaderBytes;
    WriteLE32(h, InfoHeaderBytes);
    WriteLE32(h + 4, uint32_t(width));
    WriteLE32(h + 8, uint32_t(height));
    WriteLE16(h + 12, 1);
    WriteLE16(h + 14, bitCount);
    WriteLE32(h + 20, uint32_t(stride * uint64_t(height)));
    if (tableBytes) {
        unsigned char* table = h + InfoHeaderBytes;
        for (int i = 0; i < 256; ++i) {
            for (int c = 0; c < 3; ++c)
                table[i * 4 + c] = colourTable ? colourTable[i * 4 + c] : uint8_t(i);
            // The fourth byte is stored as zero whatever the supplied table holds.
            table[i * 4 + 3] = 0;
        }
    }
    // One zeroed row is reused; the copies touch only the first `used` bytes, so the padding stays
    // zero.
    std::vector<unsigned char> row(size_t(stride), 0);
    for (long y = height - 1; y >= 0; --y) {
        std::memcpy(row.data(), rows + size_t(y) * size_t(rowBytes), size_t(used));
        out.insert(out.end(), row.begin(), row.end());
    }
    // Opened only once the complete image is in memory, so refused arguments do not touch an
    // existing file.
    QelFile file;
    if (!file.Open(path, 1))
        return false;
    return file.Write(out.data(), out.size()) == out.size();
}
