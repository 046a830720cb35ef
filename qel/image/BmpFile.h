#pragma once
// Reading Windows bitmap files into memory, and turning bottom-up rows over.
#include <cstdint>

// The two header variants of a bitmap file, as stored after the 14-byte file header.
struct BITMAPCOREHEADER {
    uint32_t bcSize = 0;
    uint16_t bcWidth = 0;
    uint16_t bcHeight = 0;
    uint16_t bcPlanes = 0;
    uint16_t bcBitCount = 0;
};

struct BITMAPINFOHEADER {
    uint32_t biSize = 0;
    int32_t biWidth = 0;
    int32_t biHeight = 0;
    uint16_t biPlanes = 0;
    uint16_t biBitCount = 0;
    uint32_t biCompression = 0;
    uint32_t biSizeImage = 0;
    int32_t biXPelsPerMeter = 0;
    int32_t biYPelsPerMeter = 0;
    uint32_t biClrUsed = 0;
    uint32_t biClrImportant = 0;
};

// Read the header and the bytes from the pixel-data offset to the stored file size. On success
// *pixels receives a buffer of new[] that the caller frees with delete[]. A file whose sizes do
// not fit its length, or whose uncompressed rows would not fit the pixel bytes, is refused and
// *pixels is left untouched.
bool LoadBMP(const char* path, BITMAPCOREHEADER* header, unsigned char** pixels);
bool LoadBMP(const char* path, BITMAPINFOHEADER* header, unsigned char** pixels);

// Rows are (bit count x width) / 8 bytes rounded up to a multiple of 4; row i receives former
// row height - 1 - i.
void VerticalReverse(unsigned char* pixels, const BITMAPINFOHEADER* header);

// Writes an uncompressed bitmap file with the 40-byte header: rows are given top to bottom,
// rowBytes apart, and stored bottom-up with 4-byte row padding. For 8-bit pictures colourTable
// holds 256 blue, green, red, zero quads (a grey ramp when null).
bool SaveBMP(const char* path, long width, long height, unsigned short bitCount,
             const unsigned char* rows, long rowBytes, const unsigned char* colourTable = nullptr);
