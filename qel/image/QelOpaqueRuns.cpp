// Building the run form of a colour-keyed 16-bit picture and pasting with it.
#include "qel/image/QelOpaqueRuns.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "qel/image/QelPicBlock.h"

namespace {

// A picture whose opaque runs are this short on average pastes faster pixel by pixel (the
// vector masked paste handles sixteen pixels at a time): it keeps the plain path.
constexpr size_t kShortestAverageRun = 8;

#if defined(__x86_64__) && defined(__GNUC__)
const bool hasAvx512Masks = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl");
}();
#else
constexpr bool hasAvx512Masks = false;
#endif

// Where the processor stores sixteen masked pixels in one instruction without reading the
// destination, the pixel-by-pixel paste costs about what the runs cost once half the picture or
// more is opaque (bench_compositor --benchmark_filter=RunPaste): the runs pay only for pictures
// that are mostly transparent. Elsewhere the plain paste reads and blends every destination
// pixel, and the runs pay for every picture.
constexpr size_t kMostOpaquePercentWithAvx512 = 50;

inline uint16_t PixelAt(const unsigned char* p)
{
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

// n 16-bit pixels from s to d (apart in memory), in fixed-size moves the compiler keeps inline:
// a run costs a few stores instead of a call.
inline void CopyPixels(unsigned char* __restrict d, const unsigned char* __restrict s, size_t n)
{
    const size_t bytes = n * 2;
    if (bytes >= 32) {
        size_t i = 0;
        for (; i + 32 <= bytes; i += 32)
            std::memcpy(d + i, s + i, 32);
        if (i < bytes)
            std::memcpy(d + bytes - 32, s + bytes - 32, 32);
    } else if (bytes >= 16) {
        std::memcpy(d, s, 16);
        std::memcpy(d + bytes - 16, s + bytes - 16, 16);
    } else if (bytes >= 8) {
        std::memcpy(d, s, 8);
        std::memcpy(d + bytes - 8, s + bytes - 8, 8);
    } else if (bytes >= 4) {
        std::memcpy(d, s, 4);
        std::memcpy(d + bytes - 4, s + bytes - 4, 4);
    } else if (bytes == 2) {
        std::memcpy(d, s, 2);
    }
}

// n pixels from s to d, the last source pixel first.
inline void CopyPixelsMirrored(unsigned char* __restrict d, const unsigned char* __restrict s, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        std::memcpy(d + i * 2, s + (n - 1 - i) * 2, 2);
}

inline void FillPixels(unsigned char* d, size_t n, uint16_t colour)
{
    for (size_t i = 0; i < n; ++i)
        std::memcpy(d + i * 2, &colour, 2);
}

// Keeps the compiler from turning a run's copy loop into a call of the library's memmove (GCC's
// loop distribution); other compilers have no such option and need none here.
#if defined(__GNUC__) && !defined(__clang__)
#define QEL_KEEP_COPY_LOOPS optimize("no-tree-loop-distribute-patterns")
#else
#define QEL_KEEP_COPY_LOOPS
#endif

using CopyFunction = void (*)(unsigned char* __restrict, const unsigned char* __restrict, size_t);

// The runs of source rows sy1..sy2 clipped to columns sx1..sx2, copied to dst at (x, y).
// Unmirrored, column c lands at c - sx1; mirrored, at sx2 - c.
template <CopyFunction Copy>
inline void PasteRuns(const QelOpaqueRuns& form, QelPicBlock& dst,
                                                     const QelPicBlock& source, long x, long y, long sx1,
                                                     long sy1, long sx2, long sy2, bool hReverse, bool vReverse)
{
    const unsigned char* pixels = source.GetPixel(0, 0);
    const ptrdiff_t sourceStride = ptrdiff_t(source.GetWidth()) * 2;
    if (!hReverse && !vReverse && sx1 == 0 && sx2 == source.GetWidth() - 1) {
        // The whole width: every run is copied as it is.
        const ptrdiff_t dstStride = ptrdiff_t(dst.GetWidth()) * 2;
        unsigned char* d = dst.GetPixel(x, y);
        const unsigned char* s = pixels + sy1 * sourceStride;
        for (long row = sy1; row <= sy2; ++row, d += dstStride, s += sourceStride)
            for (const QelOpaqueRuns::Run *run = form.RowBegin(row), *end = form.RowEnd(row); run != end; ++run)
                Copy(d + run->start * 2, s + run->start * 2, run->length);
        return;
    }
    for (long r = 0; r <= sy2 - sy1; ++r) {
        const long row = vReverse ? sy2 - r : sy1 + r;
        unsigned char* d = dst.GetPixel(x, y + r);
        const unsigned char* s = pixels + row * sourceStride;
        for (const QelOpaqueRuns::Run *run = form.RowBegin(row), *end = form.RowEnd(row); run != end; ++run) {
            long a = run->start, b = a + run->length;  // columns [a, b)
            if (b <= sx1)
                continue;
            if (a > sx2)
                break;
            a = std::max(a, sx1);
            b = std::min(b, sx2 + 1);
            if (hReverse)
                CopyPixelsMirrored(d + (sx2 - (b - 1)) * 2, s + a * 2, size_t(b - a));
            else
                Copy(d + (a - sx1) * 2, s + a * 2, size_t(b - a));
        }
    }
}

// The unmirrored paste over `fill`: the gaps between the runs take the colour.
template <CopyFunction Copy>
inline void PasteRunsOver(const QelOpaqueRuns& form, QelPicBlock& dst,
                                                         const QelPicBlock& source, long x, long y, long sx1,
                                                         long sy1, long sx2, long sy2, uint16_t fill)
{
    const unsigned char* pixels = source.GetPixel(0, 0);
    const ptrdiff_t sourceStride = ptrdiff_t(source.GetWidth()) * 2;
    for (long row = sy1; row <= sy2; ++row) {
        unsigned char* d = dst.GetPixel(x, y + row - sy1);
        const unsigned char* s = pixels + row * sourceStride;
        long done = sx1;  // columns before this are written
        for (const QelOpaqueRuns::Run *run = form.RowBegin(row), *end = form.RowEnd(row); run != end; ++run) {
            long a = run->start, b = a + run->length;
            if (b <= sx1)
                continue;
            if (a > sx2)
                break;
            a = std::max(a, sx1);
            b = std::min(b, sx2 + 1);
            if (a > done)
                FillPixels(d + (done - sx1) * 2, size_t(a - done), fill);
            Copy(d + (a - sx1) * 2, s + a * 2, size_t(b - a));
            done = b;
        }
        if (done <= sx2)
            FillPixels(d + (done - sx1) * 2, size_t(sx2 + 1 - done), fill);
    }
}

// The walkers with the plain moves. A run's moves are left as they are written: the compiler
// would otherwise turn the copy loop into a call of the library's memmove for every run.
__attribute__((flatten, QEL_KEEP_COPY_LOOPS)) void PasteRunsPlain(
    const QelOpaqueRuns& form, QelPicBlock& dst, const QelPicBlock& source, long x, long y, long sx1, long sy1,
    long sx2, long sy2, bool hReverse, bool vReverse)
{
    PasteRuns<CopyPixels>(form, dst, source, x, y, sx1, sy1, sx2, sy2, hReverse, vReverse);
}

__attribute__((flatten, QEL_KEEP_COPY_LOOPS)) void PasteRunsOverPlain(
    const QelOpaqueRuns& form, QelPicBlock& dst, const QelPicBlock& source, long x, long y, long sx1, long sy1,
    long sx2, long sy2, uint16_t fill)
{
    PasteRunsOver<CopyPixels>(form, dst, source, x, y, sx1, sy1, sx2, sy2, fill);
}

#if defined(__x86_64__) && defined(__GNUC__)
const bool hasAvx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();

// With AVX2 a run is whole 32-byte moves and one more, overlapping, for its end.
__attribute__((target("avx2"))) inline void CopyPixelsAvx2(unsigned char* __restrict d,
                                                           const unsigned char* __restrict s, size_t n)
{
    const size_t bytes = n * 2;
    if (bytes < 32)
        return CopyPixels(d, s, n);
    size_t i = 0;
    for (; i + 32 <= bytes; i += 32)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i)));
    if (i < bytes)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + bytes - 32),
                            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + bytes - 32)));
}

__attribute__((target("avx2"), flatten, QEL_KEEP_COPY_LOOPS)) void PasteRunsAvx2(
    const QelOpaqueRuns& form, QelPicBlock& dst, const QelPicBlock& source, long x, long y, long sx1, long sy1,
    long sx2, long sy2, bool hReverse, bool vReverse)
{
    PasteRuns<CopyPixelsAvx2>(form, dst, source, x, y, sx1, sy1, sx2, sy2, hReverse, vReverse);
}

__attribute__((target("avx2"), flatten, QEL_KEEP_COPY_LOOPS)) void PasteRunsOverAvx2(
    const QelOpaqueRuns& form, QelPicBlock& dst, const QelPicBlock& source, long x, long y, long sx1, long sy1,
    long sx2, long sy2, uint16_t fill)
{
    PasteRunsOver<CopyPixelsAvx2>(form, dst, source, x, y, sx1, sy1, sx2, sy2, fill);
}

// With AVX-512 byte and word masks a run is whole 32-byte moves and one masked move for its end.
// The walkers are flattened into their AVX-512 callers, so the moves stay inline.
__attribute__((target("avx512bw,avx512vl"))) inline void CopyPixelsAvx512(
    unsigned char* __restrict d, const unsigned char* __restrict s, size_t n)
{
    size_t i = 0;
    for (; i + 16 <= n; i += 16)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i * 2),
                            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i * 2)));
    if (i < n) {
        const __mmask16 rest = static_cast<__mmask16>((1u << (n - i)) - 1);
        _mm256_mask_storeu_epi16(d + i * 2, rest, _mm256_maskz_loadu_epi16(rest, s + i * 2));
    }
}

__attribute__((target("avx512bw,avx512vl"), flatten, QEL_KEEP_COPY_LOOPS)) void PasteRunsAvx512(const QelOpaqueRuns& form, QelPicBlock& dst,
                                                                   const QelPicBlock& source, long x, long y,
                                                                   long sx1, long sy1, long sx2, long sy2,
                                                                   bool hReverse, bool vReverse)
{
    PasteRuns<CopyPixelsAvx512>(form, dst, source, x, y, sx1, sy1, sx2, sy2, hReverse, vReverse);
}

__attribute__((target("avx512bw,avx512vl"), flatten, QEL_KEEP_COPY_LOOPS)) void PasteRunsOverAvx512(const QelOpaqueRuns& form, QelPicBlock& dst,
                                                                       const QelPicBlock& source, long x, long y,
                                                                       long sx1, long sy1, long sx2, long sy2,
                                                                       uint16_t fill)
{
    PasteRunsOver<CopyPixelsAvx512>(form, dst, source, x, y, sx1, sy1, sx2, sy2, fill);
}
#endif

} // namespace

std::unique_ptr<QelOpaqueRuns> QelOpaqueRuns::Build(const QelPicBlock& picture, bool onlyWhereFaster)
{
    const long width = picture.GetWidth(), height = picture.GetHeight();
    if (picture.GetType() != QelPicBlock::Color16 || !picture.GetDataPtr() || !picture.GetMask() || width < 1 ||
        height < 1 || width > 0xFFFF || size_t(width) * size_t(height) > 0xFFFFFFFFu)
        return nullptr;
    const uint16_t key = PixelAt(picture.GetMask());
    if (onlyWhereFaster && hasAvx512Masks) {
        // Most pictures are mostly opaque: one counting pass, which the compiler vectorises,
        // settles them before any run is made.
        size_t opaque = 0;
        const unsigned char* pixels = picture.GetDataPtr();
        const size_t count = size_t(width) * size_t(height);
        for (size_t i = 0; i < count; ++i)
            opaque += PixelAt(pixels + i * 2) != key;
        if (opaque * 100 > count * kMostOpaquePercentWithAvx512)
            return nullptr;
    }
    auto form = std::make_unique<QelOpaqueRuns>();
    form->rowStart.reserve(size_t(height) + 1);
    size_t opaque = 0;
    for (long y = 0; y < height; ++y) {
        form->rowStart.push_back(uint32_t(form->runs.size()));
        const unsigned char* row = picture.GetPixel(0, y);
        for (long x = 0; x < width;) {
            while (x < width && PixelAt(row + x * 2) == key)
                ++x;
            const long start = x;
            while (x < width && PixelAt(row + x * 2) != key)
                ++x;
            if (x > start) {
                form->runs.push_back(Run{uint16_t(start), uint16_t(x - start)});
                opaque += size_t(x - start);
            }
        }
    }
    form->rowStart.push_back(uint32_t(form->runs.size()));
    form->FindOpaqueBox();
    if (!onlyWhereFaster)
        return form;
    if (opaque < form->runs.size() * kShortestAverageRun)
        return nullptr;
    if (hasAvx512Masks && opaque * 100 > size_t(width) * size_t(height) * kMostOpaquePercentWithAvx512)
        return nullptr;
    form->runs.shrink_to_fit();
    return form;
}

void QelOpaqueRuns::FindOpaqueBox()
{
    // Each row's longest run; then, for each first row, the rows below it while the runs still
    // overlap, keeping the largest rectangle their overlap makes.
    const long rows = RowCount();
    std::vector<Run> longest(size_t(rows), Run{0, 0});
    for (long r = 0; r < rows; ++r)
        for (const Run* run = RowBegin(r); run != RowEnd(r); ++run)
            if (run->length > longest[size_t(r)].length)
                longest[size_t(r)] = *run;
    long widest = 0;
    for (const Run& run : longest)
        widest = std::max(widest, long(run.length));
    long long best = 0;
    for (long top = 0; top < rows && (long long)widest * (rows - top) > best; ++top) {
        // A row whose run is the one above it starts only rectangles the row above starts too.
        if (top > 0 && longest[size_t(top)].length > 0 && longest[size_t(top)].start == longest[size_t(top - 1)].start &&
            longest[size_t(top)].length == longest[size_t(top - 1)].length)
            continue;
        long left = longest[size_t(top)].start, right = left + longest[size_t(top)].length - 1;
        for (long bottom = top; bottom < rows && left <= right; ++bottom) {
            const Run& run = longest[size_t(bottom)];
            left = std::max(left, long(run.start));
            right = std::min(right, long(run.start) + long(run.length) - 1);
            if (left > right)
                break;
            const long long area = (long long)(right - left + 1) * (bottom - top + 1);
            if (area > best) {
                best = area;
                opaqueBox = {left, top, right, bottom};
            }
            // No taller rectangle from this top can beat the best any more.
            if ((long long)(right - left + 1) * (rows - top) <= best)
                break;
        }
    }
}

void QelOpaqueRuns::Paste(QelPicBlock& dst, const QelPicBlock& source, long x, long y, long sx1, long sy1, long sx2,
                          long sy2, bool hReverse, bool vReverse) const
{
#if defined(__x86_64__) && defined(__GNUC__)
    if (hasAvx512Masks)
        return PasteRunsAvx512(*this, dst, source, x, y, sx1, sy1, sx2, sy2, hReverse, vReverse);
    if (hasAvx2)
        return PasteRunsAvx2(*this, dst, source, x, y, sx1, sy1, sx2, sy2, hReverse, vReverse);
#endif
    PasteRunsPlain(*this, dst, source, x, y, sx1, sy1, sx2, sy2, hReverse, vReverse);
}

void QelOpaqueRuns::PasteOver(QelPicBlock& dst, const QelPicBlock& source, long x, long y, long sx1, long sy1,
                              long sx2, long sy2, uint16_t fill) const
{
#if defined(__x86_64__) && defined(__GNUC__)
    if (hasAvx512Masks)
        return PasteRunsOverAvx512(*this, dst, source, x, y, sx1, sy1, sx2, sy2, fill);
    if (hasAvx2)
        return PasteRunsOverAvx2(*this, dst, source, x, y, sx1, sy1, sx2, sy2, fill);
#endif
    PasteRunsOverPlain(*this, dst, source, x, y, sx1, sy1, sx2, sy2, fill);
}
