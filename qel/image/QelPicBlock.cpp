/*
 * Keeps a picture's pixels, mask colour and palette pointer, and fills and copies rectangles of
 * pixels. The pixels are owned by this picture, attached memory of someone else, or a buffer
 * shared with other pictures. The filling, copying and resizing methods go through DropOpaqueRuns,
 * which discards the run form and gives a picture with shared pixels a copy of its own.
 * MakePixelsShareable and ShareKeptPixels pass one buffer between pictures without copying, and
 * AdoptReadForm does the same with the run form.
 */
#include "qel/image/QelPicBlock.h"
#include "qel/image/QelOpaqueRuns.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

namespace {

constexpr unsigned short BitsOfType(QelPicBlock::ColorType type)
{
    switch (type) {
    case QelPicBlock::Color8: return 8;
    case QelPicBlock::Color16: return 16;
    case QelPicBlock::Color24: return 24;
    case QelPicBlock::Color32: return 32;
    }
    return 0;
}

bool AllBytesEqual(const unsigned char* colour, unsigned n)
{
    return std::all_of(colour, colour + n, [&](unsigned char b) { return b == colour[0]; });
}

} // namespace

// Has to run before SetType or Reset in every constructor: those read type, attached and data, and
// delete the old mask.
void QelPicBlock::Construct()
{
    std::memcpy(tag, "BMPQ", 4);
    version = 0x00010000;
    reserved = 0;
    type = ColorType(0);
    attached = 0;
    bitsPerPixel = 0;
    bytesPerPixel = 0;
    width = 0;
    height = 0;
    data = nullptr;
    mask = nullptr;
    palette = nullptr;
}

QelPicBlock::QelPicBlock()
{
    Construct();
    SetType(Color8);
}

QelPicBlock::QelPicBlock(ColorType t)
{
    Construct();
    SetType(t);
}

QelPicBlock::QelPicBlock(ColorType t, long w, long h)
{
    Construct();
    Reset(t, w, h);
}

QelPicBlock::QelPicBlock(ColorType t, long w, long h, const unsigned char* colour)
{
    Construct();
    Reset(t, w, h, colour);
}

// The copy gets pixels of its own even when the source shares its buffer, and starts without a run
// form.
QelPicBlock::QelPicBlock(const QelPicBlock& source) : QelDataBlock(source)
{
    Construct();
    Copy(source, 0, 0, source.width - 1, source.height - 1);
}

QelPicBlock::QelPicBlock(const QelPicBlock& source, long left, long top, long right, long bottom)
{
    Construct();
    Copy(source, left, top, right, bottom);
}

QelPicBlock::QelPicBlock(const QelPicBlock& source, Point<long> topLeft, Point<long> bottomRight)
{
    Construct();
    Copy(source, topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

QelPicBlock& QelPicBlock::operator=(const QelPicBlock& source)
{
    if (this != &source)
        Copy(source, 0, 0, source.width - 1, source.height - 1);
    return *this;
}

QelPicBlock::~QelPicBlock()
{
    FreeOwnData();
    delete[] mask;
}

// A shared buffer belongs to sharedPixels and lives on while another picture holds it; attached
// memory is merely forgotten. Width and height stay as they were, so callers set them next.
void QelPicBlock::FreeOwnData()
{
    if (sharedPixels)
        sharedPixels.reset();
    else if (!attached)
        delete[] data;
    data = nullptr;
}

QelPicBlock::ColorType QelPicBlock::SetType(ColorType newType)
{
    // Comes before bytesPerPixel changes: detaching shared pixels copies GetSize() bytes, which
    // must still describe the old buffer.
    DropOpaqueRuns();
    const ColorType previous = type;
    if (newType == type)
        return previous;
    const unsigned short bits = BitsOfType(newType);
    if (bits == 0)
        return previous;
    type = newType;
    bitsPerPixel = bits;
    bytesPerPixel = bits / 8 + (bits % 8 ? 1 : 0);
    delete[] mask;
    // The new type starts with an all-zero mask colour. The pixel buffer is not resized here;
    // Reset and Attach see to that after the call.
    mask = new (std::nothrow) unsigned char[bytesPerPixel]();
    return previous;
}

size_t QelPicBlock::GetSize() const
{
    // Rows are packed without padding: 3 by 2 pixels of 24 bits are 144 bits, 18 bytes.
    const size_t bits = size_t(bitsPerPixel) * size_t(width) * size_t(height);
    return bits / 8 + (bits % 8 ? 1 : 0);
}

void QelPicBlock::Reset(ColorType t, long w, long h)
{
    // Shared pixels about to be replaced are let go of, not first copied to be freed.
    if (sharedPixels && !(t == type && w == width && h == height))
        FreeOwnData();
    DropOpaqueRuns();
    // Memory that belongs to someone else cannot take another pixel size.
    if (attached && t != type)
        return;
    // Same type and size: the buffer and its contents are kept, unlike in Reset(w, h), which
    // allocates anew.
    if (t == type && w == width && h == height)
        return;
    SetType(t);
    Reset(w, h);
}

void QelPicBlock::Reset(long w, long h)
{
    // Freed before DropOpaqueRuns, which then finds no shared pixels and makes no needless copy.
    if (!attached)
        FreeOwnData();
    DropOpaqueRuns();
    if (attached)
        return;
    width = std::max(w, 0L);
    height = std::max(h, 0L);
    size_t pixels = 0, bytes = 0;
    // A size whose byte count does not fit memory fails like an allocation: an empty picture.
    if (__builtin_mul_overflow(size_t(width), size_t(height), &pixels) ||
        __builtin_mul_overflow(pixels, size_t(bytesPerPixel), &bytes) || bytes > PTRDIFF_MAX) {
        width = height = 0;
        return;
    }
    if (bytes > 0)
        data = new (std::nothrow) unsigned char[bytes];
}

void QelPicBlock::Reset(ColorType t, long w, long h, const unsigned char* colour)
{
    Reset(t, w, h);
    Fill(colour);
}

void QelPicBlock::Reset(long w, long h, const unsigned char* colour)
{
    Reset(w, h);
    Fill(colour);
}

// The caller keeps ownership of the memory, which must outlive its use here; fills and copies into
// this picture write straight to it.
void QelPicBlock::Attach(long w, long h, unsigned char* pixels)
{
    DropOpaqueRuns();
    FreeOwnData();
    width = std::max(w, 0L);
    height = std::max(h, 0L);
    data = pixels;
    attached = 1;
}

void QelPicBlock::Attach(ColorType t, long w, long h, unsigned char* pixels)
{
    SetType(t);
    Attach(w, h, pixels);
}

bool QelPicBlock::Transfer(ColorType)
{
    return false;
}

void QelPicBlock::BuildOpaqueRuns(bool onlyWhereFaster)
{
    // Pixels are only read, so shared ones stay shared.
    opaqueRuns = QelOpaqueRuns::Build(*this, onlyWhereFaster);
}

// Call this before changing pixels or the size fields, and before taking a pixel address, since
// data may move. Other holders of the shared buffer keep it unchanged.
void QelPicBlock::DropOpaqueRuns()
{
    runFormDue = false;
    if (opaqueRuns)
        opaqueRuns.reset();
    // Whoever drops the form is about to change pixels: shared ones become this picture's own.
    if (sharedPixels) {
        const size_t bytes = GetSize();
        auto* own = new (std::nothrow) unsigned char[bytes];
        if (own)
            std::memcpy(own, data, bytes);
        sharedPixels.reset();
        data = own;
        if (!own)
            width = height = 0;
    }
}

void QelPicBlock::MakePixelsShareable()
{
    if (sharedPixels || attached || !data)
        return;
    // Only the ownership moves; data still points at the same bytes. From here on the next change
    // copies them, even if no other picture has joined.
    sharedPixels.reset(data);
}

void QelPicBlock::ShareKeptPixels(const QelPicBlock& kept)
{
    if (&kept == this)
        return;
    if (!kept.sharedPixels) {
        *this = kept;
        return;
    }
    if (attached) {
        // Memory that belongs to someone else takes a copy.
        *this = kept;
        return;
    }
    FreeOwnData();
    DropOpaqueRuns();
    SetType(kept.type);
    width = kept.width;
    height = kept.height;
    // Set before sharedPixels is taken: SetMask calls DropOpaqueRuns, which would copy the shared
    // buffer at once.
    SetMask(kept.mask);
    palette = kept.palette;
    sharedPixels = kept.sharedPixels;
    data = sharedPixels.get();
}

void QelPicBlock::ExpectOpaqueRuns()
{
    DropOpaqueRuns();
    // Set after DropOpaqueRuns, which clears the flag.
    runFormDue = true;
    maskedPastes = 0;
}

const QelOpaqueRuns* QelPicBlock::OpaqueRunsForPaste() const
{
    // The first call counts 1 and returns no form; the second counts 2 and builds it. The flag is
    // cleared even if Build returns null, so the attempt is not repeated at every paste.
    if (runFormDue && ++maskedPastes >= 2) {
        runFormDue = false;
        opaqueRuns = QelOpaqueRuns::Build(*this);
    }
    return opaqueRuns.get();
}

// The form is taken without comparing anything: both pictures must have the same size, pixels and
// mask colour. DropOpaqueRuns is not called, so shared pixels stay shared.
void QelPicBlock::AdoptReadForm(const QelPicBlock& read)
{
    runFormDue = false;
    maskedPastes = 0;
    opaqueRuns = read.opaqueRuns;
}

void QelPicBlock::SetMask(const unsigned char* colour)
{
    // The runs were found by comparing with the old mask colour.
    DropOpaqueRuns();
    if (mask && colour)
        std::memcpy(mask, colour, bytesPerPixel);
}

void* QelPicBlock::SetPaletteEntryPtr(stPaletteEntry* entries)
{
    void* previous = palette;
    // Not owned: the destructor leaves the palette alone and copied pictures point to the same
    // entries, which must outlive them all.
    palette = entries;
    return previous;
}

// Corners are inclusive and may come in either order: in a picture 10 wide, columns 12 to -3
// become 0 to 9. On false the arguments have been changed too.
bool QelPicBlock::ClipRect(long& left, long& top, long& right, long& bottom) const
{
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    left = std::max(left, 0L);
    top = std::max(top, 0L);
    right = std::min(right, width - 1);
    bottom = std::min(bottom, height - 1);
    return left <= right && top <= bottom;
}

// Expects a rectangle already clipped and ordered. A colour of equal bytes, such as 0x7F7F, is set
// with memset; for others the first row is built pixel by pixel and copied to the rows below.
void QelPicBlock::FillRows(long left, long top, long right, long bottom,
                           const unsigned char* colour)
{
    DropOpaqueRuns();
    const size_t rowBytes = size_t(right - left + 1) * bytesPerPixel;
    unsigned char* first = GetPixel(left, top);
    if (AllBytesEqual(colour, bytesPerPixel)) {
        for (long y = top; y <= bottom; ++y)
            std::memset(GetPixel(left, y), colour[0], rowBytes);
        return;
    }
    for (size_t off = 0; off < rowBytes; off += bytesPerPixel)
        std::memcpy(first + off, colour, bytesPerPixel);
    for (long y = top + 1; y <= bottom; ++y)
        std::memcpy(GetPixel(left, y), first, rowBytes);
}

void QelPicBlock::Fill(const unsigned char* colour)
{
    DropOpaqueRuns();
    if (!data || !colour || width < 1 || height < 1)
        return;
    if (AllBytesEqual(colour, bytesPerPixel)) {
        std::memset(data, colour[0], GetSize());
        return;
    }
    FillRows(0, 0, width - 1, height - 1, colour);
}

void QelPicBlock::Fill(long left, long top, long right, long bottom, const unsigned char* colour)
{
    if (!data || !colour || !ClipRect(left, top, right, bottom))
        return;
    FillRows(left, top, right, bottom, colour);
}

void QelPicBlock::Fill(const QelRect& rect, const unsigned char* colour)
{
    Fill(rect.left, rect.top, rect.right, rect.bottom, colour);
}

void QelPicBlock::Fill(const QelPicBlock& tile)
{
    Fill(0, 0, width - 1, height - 1, tile);
}

void QelPicBlock::Fill(long left, long top, long right, long bottom, const QelPicBlock& tile)
{
    DropOpaqueRuns();
    if (tile.type != type || !tile.data || tile.width < 1 || tile.height < 1 || !data)
        return;
    if (!ClipRect(left, top, right, bottom))
        return;
    const size_t bpp = bytesPerPixel;
    // The pattern starts at the clipped corner. A rectangle 10 wide with a tile 4 wide takes 2
    // whole tiles and 2 pixels of a third.
    const long rectWidth = right - left + 1;
    const long wholeTiles = rectWidth / tile.width;
    const size_t tileRowBytes = size_t(tile.width) * bpp;
    const size_t restBytes = size_t(rectWidth % tile.width) * bpp;
    for (long y = top; y <= bottom; ++y) {
        const unsigned char* tileRow = tile.GetPixel(0, (y - top) % tile.height);
        unsigned char* out = GetPixel(left, y);
        // memmove, because the tile may be this very picture.
        for (long t = 0; t < wholeTiles; ++t, out += tileRowBytes)
            std::memmove(out, tileRow, tileRowBytes);
        std::memmove(out, tileRow, restBytes);
    }
}

void QelPicBlock::Fill(const QelRect& rect, const QelPicBlock& tile)
{
    Fill(rect.left, rect.top, rect.right, rect.bottom, tile);
}

void QelPicBlock::Copy(const QelPicBlock& source, long left, long top, long right, long bottom)
{
    DropOpaqueRuns();
    if (&source == this) {
        // Reset below could free the pixels still to be read, so a copy serves as the source.
        const QelPicBlock whole(source);
        Copy(whole, left, top, right, bottom);
        return;
    }
    // Out-of-picture corners are clipped to the source rather than read past its pixels.
    if (!source.ClipRect(left, top, right, bottom))
        left = top = 0, right = bottom = -1;
    // With nothing left after clipping, -1 - 0 + 1 gives 0, and Reset makes an empty picture.
    const long w = right - left + 1;
    const long h = bottom - top + 1;
    Reset(source.type, w, h);
    SetMask(source.mask);
    palette = source.palette;
    // Attached memory keeps its own type and size through Reset; if they differ from the source's,
    // no pixels are copied.
    if (type != source.type || width != w || height != h || !data || !source.data)
        return;
    const size_t rowBytes = size_t(w) * bytesPerPixel;
    for (long y = 0; y < h; ++y)
        std::memcpy(GetPixel(0, y), source.GetPixel(left, top + y), rowBytes);
}

void QelPicBlock::Copy(const QelPicBlock& source, const QelRect& rect)
{
    Copy(source, rect.left, rect.top, rect.right, rect.bottom);
}

unsigned char QelPicBlock::ColorToGray(unsigned char red, unsigned char green, unsigned char blue)
{
    // The weights add up to 1 and the cast cuts the fraction off: pure red 255 gives 76.5, stored
    // as 76.
    return static_cast<unsigned char>(0.3 * red + 0.59 * green + 0.11 * blue);
}
