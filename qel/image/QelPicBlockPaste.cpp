// Pasting one picture onto another: transparency by the source's mask colour, mirroring,
// clipping and the 16-bit colour-reverse mode. This is the innermost loop of every redraw, so
// each depth gets its own fixed-size row loop and unmasked rows are single block moves.
#include "qel/image/QelPicBlock.h"
#include "qel/image/QelOpaqueRuns.h"

#include <algorithm>
#include <cstring>
#include <utility>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace {

// Fixed-size pixel access; Key() is the part of a pixel the mask test compares.
template <int N> struct PixelOf;

template <> struct PixelOf<1> {
    using T = uint8_t;
    static T Load(const unsigned char* p) { return *p; }
    static void Store(unsigned char* p, T v) { *p = v; }
    static T Key(T v) { return v; }
};

template <> struct PixelOf<2> {
    using T = uint16_t;
    static T Load(const unsigned char* p)
    {
        // memcpy puts no alignment demand on the address, so a pixel may start at any byte.
        T v;
        std::memcpy(&v, p, 2);
        return v;
    }
    static void Store(unsigned char* p, T v) { std::memcpy(p, &v, 2); }
    static T Key(T v) { return v; }
};

template <> struct PixelOf<3> {
    using T = uint32_t;
    // Puts the bytes together one by one instead of loading four, which would read past the last
    // pixel of the picture. The top byte of the result is 0, so values compare directly with the
    // key.
    static T Load(const unsigned char* p) { return T(p[0]) | T(p[1]) << 8 | T(p[2]) << 16; }
    static void Store(unsigned char* p, T v)
    {
        p[0] = uint8_t(v);
        p[1] = uint8_t(v >> 8);
        p[2] = uint8_t(v >> 16);
    }
    static T Key(T v) { return v; }
};

template <> struct PixelOf<4> {
    using T = uint32_t;
    static T Load(const unsigned char* p)
    {
        T v;
        std::memcpy(&v, p, 4);
        return v;
    }
    static void Store(unsigned char* p, T v) { std::memcpy(p, &v, 4); }
    // The fourth byte carries no colour and takes no part in the mask test.
    static T Key(T v) { return v & 0x00FFFFFFu; }
};

// One clipped paste as a walk over raw memory, filled in by MakeJob. The destination is walked
// forwards, and mirroring lives only in the source's start, stride and step. The pointers are
// borrowed, so the job must not outlive a change of either picture's pixels.
struct PasteJob {
    unsigned char* dst;          // first destination pixel (x, y)
    ptrdiff_t dstStride;         // bytes from one destination row to the next
    const unsigned char* src;    // first source pixel to read
    ptrdiff_t srcStride;         // bytes to the next source row (negative when mirrored)
    ptrdiff_t srcStep;           // bytes to the next source pixel (negative when mirrored)
    long w;
    long h;
    const unsigned char* mask;
};

// One row, pixel by pixel; Mirror reads the source right to left. Indexed loops with a fixed
// step and a branch-free mask select let the compiler vectorise them.
template <int N, bool Mirror, bool Masked>
void PasteRow(unsigned char* __restrict d, const unsigned char* __restrict s, long w,
              typename PixelOf<N>::T key)
{
    using P = PixelOf<N>;
    for (long i = 0; i < w; ++i) {
        // With Mirror, s is the rightmost pixel of the source row and the offset runs 0, -N, -2N
        // and so on.
        const typename P::T v = P::Load(s + (Mirror ? -i : i) * N);
        // A pixel equal to the key stores the destination's own value back, so there is a store in
        // either case and no branch in the loop.
        if constexpr (Masked)
            P::Store(d + i * N, P::Key(v) == key ? P::Load(d + i * N) : v);
        else
            P::Store(d + i * N, v);
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
// The masked 16-bit rows are the inner loop of every sprite redraw. Where the processor has
// AVX-512 byte and word masks, the opaque pixels are stored under a mask sixteen at a time: the
// destination is not read at all, and the row's end is one masked block.
__attribute__((target("avx512bw,avx512vl"))) void MaskedRows16Avx512(const PasteJob& j)
{
    const __m256i k = _mm256_set1_epi16(static_cast<short>(PixelOf<2>::Load(j.mask)));
    // One bit for each pixel left over after the full blocks: a width of 37 makes two blocks and
    // leaves 5, so the mask is 0x1F. A width divisible by 16 gives 0 and skips the last step.
    const __mmask16 tail = static_cast<__mmask16>((1u << (j.w % 16)) - 1);
    unsigned char* d = j.dst;
    const unsigned char* s = j.src;
    for (long row = 0; row < j.h; ++row, d += j.dstStride, s += j.srcStride) {
        long i = 0;
        for (; i + 16 <= j.w; i += 16) {
            const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i * 2));
            // Only the lanes that differ from the key are written; the others leave the
            // destination's memory alone.
            _mm256_mask_storeu_epi16(d + i * 2, _mm256_cmpneq_epi16_mask(v, k), v);
        }
        if (tail) {
            // The masked load does not touch memory beyond the row and gives zeros there. The
            // compare takes the tail mask as well, because with a key other than 0 those zero
            // lanes would count as opaque and be stored past the row's end.
            const __m256i v = _mm256_maskz_loadu_epi16(tail, s + i * 2);
            _mm256_mask_storeu_epi16(d + i * 2, _mm256_mask_cmpneq_epi16_mask(tail, v, k), v);
        }
    }
}

// Set once during static initialisation, which is why the processor data is initialised first.
// Both features are needed, since MaskedRows16Avx512 is compiled for both. A paste that ran before
// this is set would see false and take the plain loop.
const bool hasAvx512Masks = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl");
}();
#endif

template <int N, bool Mirror, bool Masked> void PasteRows(const PasteJob& j)
{
    using P = PixelOf<N>;
    // The mask colour is read in the unmasked variants too, so it must not be null, which MakeJob
    // ensures. Key() drops the fourth byte of a 32-bit mask colour just as it does for the pixels
    // compared with it.
    const typename P::T key = P::Key(P::Load(j.mask));
    unsigned char* d = j.dst;
    const unsigned char* s = j.src;
    for (long row = 0; row < j.h; ++row, d += j.dstStride, s += j.srcStride) {
        // memmove rather than memcpy, because a picture may be pasted onto itself and a row can
        // then overlap its source.
        if constexpr (!Mirror && !Masked)
            std::memmove(d, s, size_t(j.w) * N);
        else
            PasteRow<N, Mirror, Masked>(d, s, j.w, key);
    }
}

// The sign of srcStep picks the mirrored loop once for the whole job instead of per pixel.
// Top-to-bottom mirroring needs no variant, as the negative srcStride does it.
template <int N> void CopyRows(const PasteJob& j)
{
    if (j.srcStep < 0)
        PasteRows<N, true, false>(j);
    else
        PasteRows<N, false, false>(j);
}

template <int N> void CopyRowsMasked(const PasteJob& j)
{
#if defined(__x86_64__) && defined(__GNUC__)
    if constexpr (N == 2) {
        // The block version reads its source left to right, so mirrored rows stay with the plain
        // loop.
        if (j.srcStep > 0 && hasAvx512Masks) {
            MaskedRows16Avx512(j);
            return;
        }
    }
#endif
    if (j.srcStep < 0)
        PasteRows<N, true, true>(j);
    else
        PasteRows<N, false, true>(j);
}

// 16-bit colour reverse: destination AND NOT source, with bit 15 always cleared.
template <bool Masked> void ReverseRows16(const PasteJob& j)
{
    using P = PixelOf<2>;
    const uint16_t key = P::Load(j.mask);
    const size_t rowBytes = size_t(j.w) * 2;
    unsigned char* d = j.dst;
    const unsigned char* s = j.src;
    for (long row = 0; row < j.h; ++row, d += j.dstStride, s += j.srcStride) {
        const unsigned char* sp = s;
        // The end is tested with !=, which works because MakeJob lets through only widths of at
        // least 1 and dp moves in whole pixels. The source pointer moves by srcStep and so runs
        // backwards when mirrored.
        for (unsigned char* dp = d; dp != d + rowBytes; dp += 2, sp += j.srcStep) {
            const uint16_t v = P::Load(sp);
            if (Masked && v == key)
                continue;
            // A destination of 0x7FFF under a source of 0x001F becomes 0x7FE0, while a source of 0
            // changes nothing but bit 15.
            P::Store(dp, uint16_t(P::Load(dp) & ~v & 0x7FFF));
        }
    }
}

} // namespace

// The loops move raw pixels without converting them, so both pictures must have the same one of
// the four types.
bool QelPicBlock::IsValidPaste(const QelPicBlock& source) const
{
    return type >= Color8 && type <= Color32 && type == source.type;
}

// Puts crossed edges in order, cuts them to the picture and returns true if anything changed. A
// rectangle wholly outside comes out crossed: in a picture 100 wide, 120 to 130 becomes 120 to 99.
// Callers must therefore still check for an empty result.
bool QelPicBlock::AutoFitInRegion(long& left, long& top, long& right, long& bottom) const
{
    const long l = left, t = top, r = right, b = bottom;
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    left = std::max(left, 0L);
    top = std::max(top, 0L);
    right = std::min(right, width - 1);
    bottom = std::min(bottom, height - 1);
    return l != left || t != top || r != right || b != bottom;
}

// Trims the source rectangle to what the destination can show. With a destination 100 wide and
// source columns 0 to 49, x = -10 gives columns 10 to 49 at x = 0, and x = 80 gives columns 0 to
// 19. If nothing is left, the edges come out crossed, which MakeJob refuses. The result is false
// in every case and says nothing; the answer is in the references.
bool QelPicBlock::ClipPaste(const QelPicBlock& source, long& x, long& y, long& sx1, long& sy1,
                            long& sx2, long& sy2) const
{
    source.AutoFitInRegion(sx1, sy1, sx2, sy2);
    if (x < 0) {
        sx1 -= x;
        x = 0;
    }
    const long w = sx2 - sx1 + 1;
    if (x + w > width)
        sx2 -= x + w - width;
    if (y < 0) {
        sy1 -= y;
        y = 0;
    }
    // Taken after the top has been cut, so that only the remaining rows are measured against the
    // bottom edge.
    const long h = sy2 - sy1 + 1;
    if (y + h > height)
        sy2 -= y + h - height;
    return false;
}

// Clips and then mirrors the coordinates in the same order as Paste, handing them back through the
// references. The return value is false in every case.
bool QelPicBlock::AutoAlterCoordinate(const QelPicBlock& source, long& x, long& y, long& sx1,
                                      long& sy1, long& sx2, long& sy2, bool hReverse,
                                      bool vReverse) const
{
    ClipPaste(source, x, y, sx1, sy1, sx2, sy2);
    if (hReverse) {
        const long a = source.width - 1 - sx2, b = source.width - 1 - sx1;
        sx1 = a;
        sx2 = b;
    }
    if (vReverse) {
        const long a = source.height - 1 - sy2, b = source.height - 1 - sy1;
        sy1 = a;
        sy2 = b;
    }
    return false;
}

// The rectangle must be in order, which Paste checks first; with crossed edges the differences
// turn negative and the upper limits prove nothing.
bool QelPicBlock::FitsPaste(const QelPicBlock& source, long x, long y, long sx1, long sy1,
                            long sx2, long sy2) const
{
    return sx1 >= 0 && sy1 >= 0 && sx2 < source.width && sy2 < source.height && x >= 0 &&
           y >= 0 && x + (sx2 - sx1) < width && y + (sy2 - sy1) < height;
}

bool QelPicBlock::Paste(const QelPicBlock& source, long x, long y, long sx1, long sy1, long sx2,
                        long sy2, bool mask, bool hReverse, bool vReverse, bool clip,
                        bool colorReverse)
{
    // Comes first because the destination is about to change and may be sharing its pixels with a
    // kept copy. It happens even when the types then turn out not to match.
    DropOpaqueRuns();
    if (!IsValidPaste(source))
        return false;
    // A rectangle that reaches outside either picture is clipped even without the flag: the
    // alternative is writing outside the pixel memory.
    if (clip || (sx1 <= sx2 && sy1 <= sy2 && !FitsPaste(source, x, y, sx1, sy1, sx2, sy2)))
        ClipPaste(source, x, y, sx1, sy1, sx2, sy2);
    // The caller's rectangle counts columns of the picture as it appears mirrored, so it is
    // clipped first and then turned into stored columns. In a source 100 wide, 10 to 29 becomes 70
    // to 89, and MakeJob starts reading at 89, the stored place of mirrored column 10.
    if (hReverse) {
        const long a = source.width - 1 - sx2, b = source.width - 1 - sx1;
        sx1 = a;
        sx2 = b;
    }
    if (vReverse) {
        const long a = source.height - 1 - sy2, b = source.height - 1 - sy1;
        sy1 = a;
        sy2 = b;
    }
    // A true result means only that the pictures are of a matching depth. A rectangle with crossed
    // edges and no clip flag passes through to here, copies nothing and still gives true.
    switch (bitsPerPixel) {
    case 8: return Paste0808(source, x, y, sx1, sy1, sx2, sy2, mask, hReverse, vReverse, clip, colorReverse);
    case 16: return Paste1616(source, x, y, sx1, sy1, sx2, sy2, mask, hReverse, vReverse, clip, colorReverse);
    case 24: return Paste2424(source, x, y, sx1, sy1, sx2, sy2, mask, hReverse, vReverse, clip, colorReverse);
    case 32: return Paste3232(source, x, y, sx1, sy1, sx2, sy2, mask, hReverse, vReverse, clip, colorReverse);
    }
    return false;
}

bool QelPicBlock::Paste(const QelPicBlock& source, Point<long> destination,
                        Point<long> sourceTopLeft, Point<long> sourceBottomRight, bool mask,
                        bool hReverse, bool vReverse, bool clip, bool colorReverse)
{
    return Paste(source, destination.x, destination.y, sourceTopLeft.x, sourceTopLeft.y,
                 sourceBottomRight.x, sourceBottomRight.y, mask, hReverse, vReverse, clip,
                 colorReverse);
}

// An empty source gives a right or bottom edge of -1, hence a width or height of 0, and nothing is
// copied.
bool QelPicBlock::Paste(const QelPicBlock& source, long x, long y, bool mask, bool hReverse,
                        bool vReverse, bool clip, bool colorReverse)
{
    return Paste(source, x, y, 0, 0, source.width - 1, source.height - 1, mask, hReverse,
                 vReverse, clip, colorReverse);
}

bool QelPicBlock::Paste(const QelPicBlock& source, Point<long> destination, bool mask,
                        bool hReverse, bool vReverse, bool clip, bool colorReverse)
{
    return Paste(source, destination.x, destination.y, mask, hReverse, vReverse, clip,
                 colorReverse);
}

namespace {

// Shared front of the per-depth routines: checks the depth and the rectangle, then builds the
// row walk. Returns false in *compatible when the pictures cannot be pasted at all.
template <int N>
bool MakeJob(QelPicBlock& dst, const QelPicBlock& src, long x, long y, long sx1, long sy1,
             long sx2, long sy2, bool hReverse, bool vReverse, PasteJob& job, bool& compatible)
{
    // Kept apart from the return value so that callers can tell unlike pictures from a rectangle
    // that merely has nothing to copy.
    compatible = dst.GetType() == src.GetType() && dst.GetBitsPerPixel() == N * 8;
    if (!compatible)
        return false;
    const long w = sx2 - sx1 + 1, h = sy2 - sy1 + 1;
    if (w < 1 || h < 1 || !dst.GetDataPtr() || !src.GetDataPtr() || !src.GetMask())
        return false;
    // The last check before raw pointers are formed. The per-depth routines are public and do not
    // clip, so they rely on it when called without Paste.
    if (sx1 < 0 || sy1 < 0 || sx2 >= src.GetWidth() || sy2 >= src.GetHeight() || x < 0 ||
        y < 0 || x + w > dst.GetWidth() || y + h > dst.GetHeight())
        return false;
    job.dst = dst.GetPixel(x, y);
    job.dstStride = ptrdiff_t(dst.GetWidth()) * N;
    // Mirroring starts at the far edge and walks back. For a 16-bit source 100 wide, vReverse
    // starts at row sy2 with a stride of -200, and hReverse starts at column sx2 with a step of
    // -2.
    job.src = src.GetPixel(hReverse ? sx2 : sx1, vReverse ? sy2 : sy1);
    job.srcStride = ptrdiff_t(src.GetWidth()) * N * (vReverse ? -1 : 1);
    job.srcStep = hReverse ? -N : N;
    job.w = w;
    job.h = h;
    job.mask = src.GetMask();
    return true;
}

template <int N>
bool PasteDepth(QelPicBlock& dst, const QelPicBlock& src, long x, long y, long sx1, long sy1,
                long sx2, long sy2, bool mask, bool hReverse, bool vReverse)
{
    PasteJob job;
    bool compatible = false;
    if (MakeJob<N>(dst, src, x, y, sx1, sy1, sx2, sy2, hReverse, vReverse, job, compatible)) {
        // The source is asked for its run form only for a masked 16-bit paste, so other pastes
        // have no part in deciding when the form is built. A picture pasted onto itself is left
        // out, since its own pixels change during the paste.
        const QelOpaqueRuns* runs = N == 2 && mask && &src != &dst ? src.OpaqueRunsForPaste() : nullptr;
        if (runs)
            runs->Paste(dst, src, x, y, sx1, sy1, sx2, sy2, hReverse, vReverse);
        else if (mask)
            CopyRowsMasked<N>(job);
        else
            CopyRows<N>(job);
    }
    // True even when MakeJob found nothing to copy, as long as the depths match.
    return compatible;
}

} // namespace

bool QelPicBlock::Paste0808(const QelPicBlock& source, long x, long y, long sx1, long sy1,
                            long sx2, long sy2, bool mask, bool hReverse, bool vReverse, bool,
                            bool)
{
    // Repeated in each per-depth routine because they can be called directly, without Paste having
    // done it.
    DropOpaqueRuns();
    return PasteDepth<1>(*this, source, x, y, sx1, sy1, sx2, sy2, mask, hReverse, vReverse);
}

bool QelPicBlock::Paste1616(const QelPicBlock& source, long x, long y, long sx1, long sy1,
                            long sx2, long sy2, bool mask, bool hReverse, bool vReverse, bool,
                            bool colorReverse)
{
    DropOpaqueRuns();
    // Only this depth has a colour-reverse mode; the other three ignore the flag. The reversed
    // paste combines each source pixel with the destination, so it walks the pixels itself and
    // leaves the run form aside.
    if (!colorReverse)
        return PasteDepth<2>(*this, source, x, y, sx1, sy1, sx2, sy2, mask, hReverse, vReverse);
    PasteJob job;
    bool compatible = false;
    if (MakeJob<2>(*this, source, x, y, sx1, sy1, sx2, sy2, hReverse, vReverse, job, compatible)) {
        if (mask)
            ReverseRows16<true>(job);
        else
            ReverseRows16<false>(job);
    }
    return compatible;
}

bool QelPicBlock::Paste2424(const QelPicBlock& source, long x, long y, long sx1, long sy1,
                            long sx2, long sy2, bool mask, bool hReverse, bool vReverse, bool,
                            bool)
{
    DropOpaqueRuns();
    return PasteDepth<3>(*this, source, x, y, sx1, sy1, sx2, sy2, mask, hReverse, vReverse);
}

bool QelPicBlock::Paste3232(const QelPicBlock& source, long x, long y, long sx1, long sy1,
                            long sx2, long sy2, bool mask, bool hReverse, bool vReverse, bool,
                            bool)
{
    DropOpaqueRuns();
    // The fourth byte is ignored when a pixel is compared with the mask colour, but it is copied
    // along with the pixels that are pasted.
    return PasteDepth<4>(*this, source, x, y, sx1, sy1, sx2, sy2, mask, hReverse, vReverse);
}
