// Picture-to-picture operations beyond pasting: the shuffled pixel paste of the random-picture
// effect, mosaics, scaling, rotation, the dithered see-through copy and flood fills.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <utility>
#include <vector>

#include "qel/image/QelPicBlock.h"

namespace {

// Dither of CreateTransparent: per level, the row stride, the row period and ten entries
// (1 keeps the pixel, 0 makes it the mask colour).
struct DitherRow {
    // Row y starts at entry (y % period) * stride and runs through the ten entries cyclically. The
    // start must stay below 10; the largest in the table is 3.
    int stride;
    int period;
    unsigned char keep[10];
};

// Entry n - 1 keeps n pixels of every ten, from 1 in the first row to 9 in the last. The shifted
// starts keep the holes from lining up in columns.
constexpr DitherRow DitherTable[9] = {
    {3, 2, {0, 0, 0, 0, 1, 0, 0, 0, 0, 0}},
    {2, 2, {0, 0, 1, 0, 0, 0, 0, 1, 0, 0}},
    {1, 3, {0, 0, 1, 0, 0, 1, 0, 0, 1, 0}},
    {1, 3, {0, 0, 1, 0, 1, 0, 0, 1, 0, 1}},
    {1, 2, {0, 1, 0, 1, 0, 1, 0, 1, 0, 1}},
    {1, 3, {1, 1, 0, 1, 0, 1, 1, 0, 1, 0}},
    {1, 3, {1, 1, 0, 1, 1, 0, 1, 1, 0, 1}},
    {2, 2, {1, 1, 0, 1, 1, 1, 1, 0, 1, 1}},
    {3, 2, {1, 1, 1, 1, 0, 1, 1, 1, 1, 1}},
};

// A double that fits a picture side, truncated toward zero; 0 for anything else.
long SideFromDouble(double v)
{
    // The range is tested before the cast because converting a double that does not fit a long is
    // undefined. A NaN fails both comparisons and so gives 0 too.
    return v >= 1.0 && v < 1e9 ? long(v) : 0;
}

} // namespace

namespace {

// a % d for a fixed d, by a multiplication with d's reciprocal and at most two corrections:
// exactly what the division gives, at a fraction of its cost in the shuffle below.
class FastModulo {
public:
    // The divisor must not be 0. The reciprocal is 2^64 / divisor rounded down, so the quotient
    // estimated from it can be too small but never too large.
    explicit FastModulo(uint64_t divisor) : d(divisor), reciprocal(~uint64_t(0) / divisor) {}
    uint64_t operator()(uint64_t a) const
    {
        const uint64_t q = uint64_t((unsigned __int128)a * reciprocal >> 64);
        uint64_t r = a - q * d;
        // Makes up for a quotient that came out too small. For 20 % 10 the estimate is 1, which
        // leaves 10, and one subtraction gives the exact 0.
        while (r >= d)
            r -= d;
        return r;
    }

private:
    uint64_t d, reciprocal;
};

} // namespace

// Lists the pixels a paste would copy, in random order, for RandomPaste to carry out. In each pair
// x is a byte offset into this picture and y one into the source, not coordinates. The pairs fit
// only pictures of the same widths and depth. The array comes from new[] and belongs to the
// caller; whenever 0 is returned for a non-null pairs, *pairs is null.
unsigned long QelPicBlock::GenerateRandomPasteArray(Point<long>** pairs, const QelPicBlock& source,
                                                    long x, long y, long sx1, long sy1, long sx2,
                                                    long sy2, long maskMode)
{
    if (!pairs)
        return 0;
    *pairs = nullptr;
    if (bitsPerPixel != source.bitsPerPixel || !data || !source.data || !source.mask)
        return 0;
    ClipPaste(source, x, y, sx1, sy1, sx2, sy2);
    // The size is taken only after clipping, because the corners are inclusive and a side below 1
    // then means there is nothing to paste.
    const long w = sx2 - sx1 + 1, h = sy2 - sy1 + 1;
    if (w < 1 || h < 1 || maskMode < 0 || maskMode > 1)
        return 0;

    const size_t bpp = bytesPerPixel;
    // The pixels taken, as j * w + i in scan order, are shuffled as indices: a quarter of the
    // memory the pairs take, with the same swaps and so the same order of pairs in the end.
    std::vector<uint32_t> found;
    found.reserve(size_t(w) * size_t(h));
    for (long j = 0; j < h; ++j) {
        for (long i = 0; i < w; ++i) {
            const size_t from = (size_t(sy1 + j) * size_t(source.width) + size_t(sx1 + i)) * bpp;
            // Mask mode 1 leaves out source pixels in the mask colour, so they get no pair and the
            // count shrinks accordingly. Mode 0 takes every pixel.
            if (maskMode == 1 && std::memcmp(source.data + from, source.mask, bpp) == 0)
                continue;
            // The index is stored in 32 bits, so the clipped area has to stay below 2^32 pixels.
            found.push_back(uint32_t(j * w + i));
        }
    }
    const unsigned long count = found.size();
    if (count == 0)
        return 0;
    // The early return for a count of 0 has to come before this, as the constructor divides by it.
    const FastModulo modulo(count);
    for (unsigned long k = 0; k < 3 * count; ++k) {
        // Each index comes from the product of two random numbers, multiplied as unsigned long, so
        // that it can reach past RAND_MAX in a large picture.
        const unsigned long r1 = unsigned(std::rand()), r2 = unsigned(std::rand());
        const unsigned long r3 = unsigned(std::rand()), r4 = unsigned(std::rand());
        std::swap(found[modulo(r1 * r2)], found[modulo(r3 * r4)]);
    }
    Point<long>* out = new Point<long>[count];
    for (unsigned long k = 0; k < count; ++k) {
        // Turns the index back into a position in the clipped area. With w = 4, index 7 is row 1,
        // column 3; pasted at (10, 5) into a 16-bit picture 100 wide, it lands at byte (6 * 100 +
        // 13) * 2 = 1226.
        const long j = long(found[k] / uint32_t(w)), i = long(found[k] % uint32_t(w));
        out[k].x = long((size_t(y + j) * size_t(width) + size_t(x + i)) * bpp);
        out[k].y = long((size_t(sy1 + j) * size_t(source.width) + size_t(sx1 + i)) * bpp);
    }
    *pairs = out;
    return count;
}

unsigned long QelPicBlock::GenerateRandomPasteArray(Point<long>** pairs, const QelPicBlock& source,
                                                    Point<long> destination,
                                                    Point<long> sourceTopLeft,
                                                    Point<long> sourceBottomRight, long maskMode)
{
    return GenerateRandomPasteArray(pairs, source, destination.x, destination.y, sourceTopLeft.x,
                                    sourceTopLeft.y, sourceBottomRight.x, sourceBottomRight.y,
                                    maskMode);
}

unsigned long QelPicBlock::GenerateRandomPasteArray(Point<long>** pairs, const QelPicBlock& source,
                                                    long x, long y, long maskMode)
{
    return GenerateRandomPasteArray(pairs, source, x, y, 0, 0, source.width - 1,
                                    source.height - 1, maskMode);
}

// Copies the pixels named by the first count pairs from GenerateRandomPasteArray. Since every pair
// stands alone, a caller can make the picture appear gradually by passing successive stretches of
// the array.
void QelPicBlock::RandomPaste(const QelPicBlock& source, const Point<long>* pairs, long count)
{
    DropOpaqueRuns();
    if (!pairs || count < 1 || !data || !source.data)
        return;
    const size_t bpp = bytesPerPixel;
    const size_t dstSize = GetSize(), srcSize = source.GetSize();
    for (long k = 0; k < count; ++k) {
        const size_t to = size_t(pairs[k].x), from = size_t(pairs[k].y);
        // Pairs made for another picture are skipped instead of writing past the pixels.
        if (to + bpp > dstSize || from + bpp > srcSize)
            continue;
        std::memcpy(data + to, source.data + from, bpp);
    }
}

void QelPicBlock::SetMosiac(const QelPicBlock& source, long cellWidth, long cellHeight, long left,
                            long top, long right, long bottom)
{
    DropOpaqueRuns();
    if (cellWidth < 1 || cellHeight < 1 || !data || !source.data ||
        bitsPerPixel != source.bitsPerPixel)
        return;
    const long cx = std::max(std::min(left, right), 0L);
    const long cy = std::max(std::min(top, bottom), 0L);
    // Cells of one pixel would leave the image as it is, so an ordinary paste does the work.
    if (cellWidth == 1 && cellHeight == 1) {
        Paste(source, cx, cy, 0, 0, source.width - 1, source.height - 1, true, false, false, true,
              false);
        return;
    }
    const long w = std::min({right - left + 1, source.width, width - cx});
    const long h = std::min({bottom - top + 1, source.height, height - cy});
    const size_t bpp = bytesPerPixel;
    for (long j = 0; j < h; ++j) {
        // Rounds down to the first row of the cell, as the loop below does for columns. With cells
        // 4 wide, columns 0 to 3 all read source column 0 and columns 4 to 7 read column 4. Cells
        // are counted from the source's own corner, not from the target position.
        const long sy = (j / cellHeight) * cellHeight;
        unsigned char* out = GetPixel(cx, cy + j);
        for (long i = 0; i < w; ++i, out += bpp)
            std::memcpy(out, source.GetPixel((i / cellWidth) * cellWidth, sy), bpp);
    }
}

void QelPicBlock::SetMosiac(const QelPicBlock& source, long cellWidth, long cellHeight,
                            const QelRect& rect)
{
    SetMosiac(source, cellWidth, cellHeight, rect.left, rect.top, rect.right, rect.bottom);
}

void QelPicBlock::SetMosiac(const QelPicBlock& source, long cellWidth, long cellHeight)
{
    SetMosiac(source, cellWidth, cellHeight, 0, 0, width - 1, height - 1);
}

// Scales by nearest pixel without blending, so no new colours appear and the mask colour stays
// exact. Enlarging repeats source pixels and shrinking skips some. A side below 1 or a source
// without pixels leaves this picture empty.
void QelPicBlock::CreateZoom(const QelPicBlock& source, long newWidth, long newHeight)
{
    DropOpaqueRuns();
    // Reset below replaces this picture's pixels, so a picture scaled onto itself must be read
    // from a copy.
    if (&source == this) {
        const QelPicBlock copy(source);
        CreateZoom(copy, newWidth, newHeight);
        return;
    }
    const bool empty = newWidth < 1 || newHeight < 1 || !source.data;
    Reset(source.type, empty ? 0 : newWidth, empty ? 0 : newHeight);
    SetMask(source.mask);
    // The loops run over the requested size, so nothing is written unless Reset delivered exactly
    // that.
    if (empty || !data || width != newWidth || height != newHeight)
        return;
    const double xScale = double(newWidth) / double(source.width);
    const double yScale = double(newHeight) / double(source.height);
    // The source column for each target column is the same in every row, so it is worked out once.
    // From 4 to 8 columns the scale is 2 and column 5 reads 2; the min keeps a rounding error from
    // reaching past the last column.
    std::vector<long> columns(static_cast<size_t>(newWidth));
    for (long i = 0; i < newWidth; ++i)
        columns[size_t(i)] = std::min(long(i / xScale), source.width - 1);
    const size_t bpp = bytesPerPixel;
    for (long j = 0; j < newHeight; ++j) {
        const long sy = std::min(long(j / yScale), source.height - 1);
        const unsigned char* row = source.GetPixel(0, sy);
        unsigned char* out = GetPixel(0, j);
        for (long i = 0; i < newWidth; ++i, out += bpp)
            std::memcpy(out, row + size_t(columns[size_t(i)]) * bpp, bpp);
    }
}

void QelPicBlock::CreateZoom(const QelPicBlock& source, double xFactor, double yFactor)
{
    // Adding 0.5 before the truncation rounds to the nearest side: 101 * 0.5 + 0.5 = 51. Factors
    // that give no usable side become 0 and so an empty picture.
    CreateZoom(source, SideFromDouble(source.width * xFactor + 0.5),
               SideFromDouble(source.height * yFactor + 0.5));
}

// Turns the source about its pixel (0, 0) and makes this picture just large enough for the turned
// corners. It walks the target and looks up the source pixel for each position, since moving
// source pixels forward would leave holes.
void QelPicBlock::CreateRotate(const QelPicBlock& source, double degrees)
{
    DropOpaqueRuns();
    if (&source == this) {
        const QelPicBlock copy(source);
        CreateRotate(copy, degrees);
        return;
    }
    const double theta = std::numbers::pi * degrees / 180.0;
    const double c = std::cos(theta), s = std::sin(theta);
    const long W = source.width, H = source.height;
    long minX = 0, maxX = 0, minY = 0, maxY = 0;
    // The extremes of the turned corners give the new size. A 4 x 2 picture turned by 90 degrees
    // spans x from -1 to 0 and y from 0 to 3, so it becomes 2 x 4.
    const long corners[4][2] = {{0, 0}, {W - 1, 0}, {W - 1, H - 1}, {0, H - 1}};
    for (const auto& p : corners) {
        const long rx = long(p[0] * c - p[1] * s);
        const long ry = long(p[0] * s + p[1] * c);
        minX = std::min(minX, rx);
        maxX = std::max(maxX, rx);
        minY = std::min(minY, ry);
        maxY = std::max(maxY, ry);
    }
    const bool empty = !source.data || W < 1 || H < 1;
    const long w = empty ? 0 : maxX - minX + 1, h = empty ? 0 : maxY - minY + 1;
    Reset(source.type, w, h);
    SetMask(source.mask);
    if (empty || !data || width != w || height != h)
        return;
    const size_t bpp = bytesPerPixel;
    for (long j = 0; j < h; ++j) {
        unsigned char* out = GetPixel(0, j);
        const double Y = double(j + minY);
        for (long i = 0; i < w; ++i, out += bpp) {
            const double X = double(i + minX);
            // The inverse rotation, with 0.5 added to round to the nearest pixel. In the 4 x 2
            // example the first target pixel stands for (-1, 0) and reads source pixel (0, 1).
            // Positions outside the source get the mask colour.
            const long sx = long(X * c + Y * s + 0.5);
            const long sy = long(-X * s + Y * c + 0.5);
            const bool inside = sx >= 0 && sx < W && sy >= 0 && sy < H;
            std::memcpy(out, inside ? source.GetPixel(sx, sy) : mask, bpp);
        }
    }
}

// Imitates see-through drawing by setting a regular share of the pixels to the mask colour, which
// masked drawing then leaves out. The ratio is the share of pixels kept, so a higher one looks
// more solid.
void QelPicBlock::CreateTransparent(const QelPicBlock& source, double ratio)
{
    DropOpaqueRuns();
    Copy(source, 0, 0, source.width - 1, source.height - 1);
    if (!data || !mask)
        return;
    // Limits the ratio to the nine levels of the table; a NaN fails the comparison and becomes
    // 0.1. A ratio of 0.25 gives long(2.5) - 1 = 1, the level that keeps two pixels in ten.
    const double limited = ratio >= 0.1 ? std::min(ratio, 0.9) : 0.1;
    const DitherRow& dither = DitherTable[long(limited * 10) - 1];
    const size_t bpp = bytesPerPixel;
    for (long y = 0; y < height; ++y) {
        int entry = (y % dither.period) * dither.stride;
        unsigned char* out = GetPixel(0, y);
        for (long x = 0; x < width; ++x, out += bpp) {
            if (!dither.keep[entry])
                std::memcpy(out, mask, bpp);
            entry = entry == 9 ? 0 : entry + 1;
        }
    }
}

void QelPicBlock::CreateDeform(const QelPicBlock&, Point<long>, Point<long>, Point<long>,
                               Point<long>)
{
}

void QelPicBlock::CreateDeform(const QelPicBlock&, long, long, long, long, long, long, long, long)
{
}

// Paints the area of equal pixels around (x, y) and appends the byte offset of each painted pixel
// once. The position must lie inside the picture, and the colour must differ from the pixel there:
// painted pixels would otherwise still match and the loop would never end. Both FloodFill methods
// see to this first.
void QelPicBlock::FloodRegion(long x, long y, const unsigned char* colour,
                              std::vector<size_t>& offsets)
{
    DropOpaqueRuns();
    const size_t bpp = bytesPerPixel;
    unsigned char start[4];
    // The starting colour is copied because the first paint overwrites the pixel it comes from.
    std::memcpy(start, GetPixel(x, y), bpp);
    auto matches = [&](long px, long py) {
        return std::memcmp(GetPixel(px, py), start, bpp) == 0;
    };
    auto paint = [&](long px, long py) {
        unsigned char* p = GetPixel(px, py);
        std::memcpy(p, colour, bpp);
        offsets.push_back(size_t(p - data));
    };
    // An explicit stack instead of recursion, so a large area cannot exhaust the call stack.
    std::vector<std::pair<long, long>> pending;
    paint(x, y);
    pending.emplace_back(x, y);
    while (!pending.empty()) {
        const auto [px, py] = pending.back();
        pending.pop_back();
        // Only the four direct neighbours count, so areas that touch at a corner stay separate.
        const std::pair<long, long> next[4] = {{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}};
        for (const auto& [nx, ny] : next) {
            if (nx < 0 || ny < 0 || nx >= width || ny >= height || !matches(nx, ny))
                continue;
            // Painting before queueing makes the pixel stop matching at once, so no pixel is
            // queued twice.
            paint(nx, ny);
            pending.emplace_back(nx, ny);
        }
    }
}

void QelPicBlock::FloodFill(long x, long y, const unsigned char* colour, Cycle<long>* filled)
{
    if (!data || !colour || x < 0 || y < 0 || x >= width || y >= height)
        return;
    // Filling with the colour already there would change nothing and break FloodRegion's
    // precondition. Like the return above, this leaves the filled list as it was rather than
    // emptying it.
    if (std::memcmp(GetPixel(x, y), colour, bytesPerPixel) == 0)
        return;
    std::vector<size_t> offsets;
    FloodRegion(x, y, colour, offsets);
    if (filled) {
        filled->Empty();
        for (size_t offset : offsets)
            filled->Add(long(offset));
    }
}

// Fills in two passes: FloodRegion paints the area in a marker colour and collects its offsets,
// then each of them gets its pattern pixel. Writing the pattern directly could produce the
// starting colour again and confuse the search.
void QelPicBlock::FloodFill(long x, long y, const QelPicBlock& pattern)
{
    if (!data || x < 0 || y < 0 || x >= width || y >= height)
        return;
    // A pattern that cannot tile this picture would leave the marker colour behind.
    if (pattern.type != type || !pattern.data || pattern.width < 1 || pattern.height < 1)
        return;
    unsigned char marker[4] = {};
    const unsigned char first = *GetPixel(x, y);
    // The marker only has to differ from the starting pixel, and a different first byte ensures
    // that: 7 becomes 8, and 255 becomes 254. Other pixels that happen to have the marker colour
    // are not affected, as only collected offsets are rewritten.
    marker[0] = first == 255 ? 254 : first + 1;
    std::vector<size_t> offsets;
    FloodRegion(x, y, marker, offsets);
    // The picture tiled with the pattern from its top-left corner shows, at (px, py), the
    // pattern's pixel (px mod width, py mod height).
    const size_t bpp = bytesPerPixel;
    for (size_t offset : offsets) {
        const size_t index = offset / bpp;
        // The pattern is aligned to the picture's corner, not to the starting point, so
        // neighbouring fills join without a seam. With a pattern 10 wide, column 23 takes pattern
        // column 3.
        const long px = long(index % size_t(width)), py = long(index / size_t(width));
        std::memcpy(data + offset, pattern.GetPixel(px % pattern.width, py % pattern.height), bpp);
    }
}
