/*
 * Checks QelPicBlock::Paste pixel by pixel at all four colour depths. The first tests use tiny
 * pictures with the whole expected destination written out, covering masking, mirroring, clipping
 * and colour reversal. The last one pastes wide rows and compares them with a slow per-pixel model
 * under every combination of four flags. A destination is always given known contents before the
 * paste, so that pixels which should stay untouched can be checked too.
 */
#include <gtest/gtest.h>

#include "ImageTestSupport.h"

namespace {

constexpr uint16_t K = 0x0421;  // the source's mask colour in these tests
constexpr uint16_t Z = 0x0000;  // untouched destination

// Fills the new picture explicitly, so the expected arrays do not depend on what a fresh block
// happens to contain.
QelPicBlock Blank16(long w, long h)
{
    QelPicBlock pic(QelPicBlock::Color16, w, h);
    const auto zero = Colour16(Z);
    pic.Fill(zero.data());
    return pic;
}

// 4 x 2 source: a b c d / e f g h, with its mask colour in the middle of the top row.
QelPicBlock Source()
{
    // K is both a pixel and the mask colour: an unmasked paste must copy it like any other value,
    // a masked one must skip it.
    QelPicBlock pic = Pic16(4, 2, {0x0A, K, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11});
    const auto key = Colour16(K);
    pic.SetMask(key.data());
    return pic;
}

// x and y are the destination point. The source rectangle is given by its two corners, both
// included, so 0, 0, 3, 1 covers the whole 4 x 2 source.
struct PasteCase {
    const char* what;
    long x, y, sx1, sy1, sx2, sy2;
    bool mask, hReverse, vReverse, clip;
    std::vector<uint16_t> expected;  // the 5 x 3 destination afterwards
};

} // namespace

TEST(Paste, EveryPixelForMaskMirrorAndClip)
{
    // Under a mirror flag the rectangle counts columns of the mirrored picture: columns 0 to 1 of
    // a b c d come from source columns 3 and 2 and show d c. Pasting that mirrored row at x = -1
    // loses its first pixel d, leaving c b a. A rectangle from -2 to 9 is cut to the source
    // without moving the picture, so a still lands at column 0.
    const std::vector<PasteCase> cases = {
        {"plain whole source", 0, 0, 0, 0, 3, 1, false, false, false, false,
         {0x0A, K, 0x0C, 0x0D, Z, 0x0E, 0x0F, 0x10, 0x11, Z, Z, Z, Z, Z, Z}},
        {"masked: the mask colour keeps the destination", 1, 1, 0, 0, 3, 1, true, false, false, false,
         {Z, Z, Z, Z, Z, Z, 0x0A, Z, 0x0C, 0x0D, Z, 0x0E, 0x0F, 0x10, 0x11}},
        {"horizontal reverse: d c b a", 0, 0, 0, 0, 3, 1, false, true, false, false,
         {0x0D, 0x0C, K, 0x0A, Z, 0x11, 0x10, 0x0F, 0x0E, Z, Z, Z, Z, Z, Z}},
        {"vertical reverse: rows swapped", 0, 0, 0, 0, 3, 1, false, false, true, false,
         {0x0E, 0x0F, 0x10, 0x11, Z, 0x0A, K, 0x0C, 0x0D, Z, Z, Z, Z, Z, Z}},
        {"both: turned by 180 degrees, masked", 0, 0, 0, 0, 3, 1, true, true, true, false,
         {0x11, 0x10, 0x0F, 0x0E, Z, 0x0D, 0x0C, Z, 0x0A, Z, Z, Z, Z, Z, Z}},
        {"clipped at x = -3 shows column 3 at column 0", -3, 0, 0, 0, 3, 1, false, false, false, true,
         {0x0D, Z, Z, Z, Z, 0x11, Z, Z, Z, Z, Z, Z, Z, Z, Z}},
        {"overhanging the right edge drops the last columns", 3, 0, 0, 0, 3, 1, false, false, false, true,
         {Z, Z, Z, 0x0A, K, Z, Z, Z, 0x0E, 0x0F, Z, Z, Z, Z, Z}},
        {"overhanging top and bottom", 0, -1, 0, 0, 3, 1, false, false, false, true,
         {0x0E, 0x0F, 0x10, 0x11, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z}},
        {"overhanging the bottom edge", 1, 2, 0, 0, 3, 1, false, false, false, true,
         {Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, 0x0A, K, 0x0C, 0x0D}},
        {"source rectangle larger than the source is reduced", 0, 0, -2, -2, 9, 9, false, false, false, true,
         {0x0A, K, 0x0C, 0x0D, Z, 0x0E, 0x0F, 0x10, 0x11, Z, Z, Z, Z, Z, Z}},
        {"mirrored clipped columns 0-1 of a b c d show d c", 0, 0, 0, 0, 1, 0, false, true, false, true,
         {0x0D, 0x0C, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z}},
        {"mirrored and clipped on the left", -1, 0, 0, 0, 3, 0, false, true, false, true,
         {0x0C, K, 0x0A, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z}},
        {"destination point outside: nothing", 5, 0, 0, 0, 3, 1, false, false, false, true,
         std::vector<uint16_t>(15, Z)},
        {"reversed rectangle without clip: nothing", 0, 0, 3, 0, 0, 1, false, false, false, false,
         std::vector<uint16_t>(15, Z)},
    };
    const QelPicBlock source = Source();
    for (const PasteCase& c : cases) {
        QelPicBlock dst = Blank16(5, 3);
        // The result is true for each case, including those that draw nothing; a rectangle that is
        // empty or off the picture does not count as a failure.
        EXPECT_TRUE(dst.Paste(source, c.x, c.y, c.sx1, c.sy1, c.sx2, c.sy2, c.mask, c.hReverse,
                              c.vReverse, c.clip, false))
            << c.what;
        EXPECT_EQ(Words(dst), c.expected) << c.what;
    }
}

TEST(Paste, OutOfRangeWithoutClipFlagIsClippedInsteadOfWritingPastThePixels)
{
    const QelPicBlock source = Source();
    QelPicBlock dst = Blank16(5, 3);
    // At (3, 2) in a 5 x 3 destination just two columns of one row fit, so a and b land in the
    // last two pixels although the clip flag is false.
    EXPECT_TRUE(dst.Paste(source, 3, 2, false, false, false, false, false));
    EXPECT_EQ(Words(dst), (std::vector<uint16_t>{Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, 0x0A, K}));
    QelPicBlock again = Blank16(5, 3);
    // Calling the 16-bit routine directly skips that rescue: it still returns true but writes
    // nothing at all, so callers must bring a rectangle that fits.
    EXPECT_TRUE(again.Paste1616(source, 3, 2, 0, 0, 3, 1, false, false, false, false, false));
    EXPECT_EQ(Words(again), std::vector<uint16_t>(15, Z));  // per-depth routine refuses it
}

TEST(Paste, ColourTypesMustMatch)
{
    QelPicBlock dst8 = Pic8(2, 2, {1, 2, 3, 4});
    const QelPicBlock src16 = Pic16(2, 2, {5, 6, 7, 8});
    // Paste does not convert between depths. A mismatch is the one case in these tests where it
    // returns false, and the destination keeps its bytes.
    EXPECT_FALSE(dst8.IsValidPaste(src16));
    EXPECT_FALSE(dst8.Paste(src16, 0, 0, false, false, false, true, false));
    EXPECT_EQ(PixelBytes(dst8), (Bytes{1, 2, 3, 4}));
}

TEST(Paste, PictureOfOnlyMaskColourLeavesDestination)
{
    QelPicBlock source(QelPicBlock::Color16, 3, 2);
    const auto key = Colour16(K);
    source.Fill(key.data());
    source.SetMask(key.data());
    QelPicBlock dst = Pic16(3, 2, {1, 2, 3, 4, 5, 6});
    // Mirroring is switched on as well, so the mirrored row path also has to recognise the mask
    // colour.
    EXPECT_TRUE(dst.Paste(source, 0, 0, true, true, false, true, false));
    EXPECT_EQ(Words(dst), (std::vector<uint16_t>{1, 2, 3, 4, 5, 6}));
}

TEST(Paste, ColourReverse16)
{
    // white clears, black keeps, bit 15 always ends cleared; with mask the mask colour is skipped
    QelPicBlock source = Pic16(4, 1, {0x7FFF, 0x0000, 0x001F, K});
    const auto key = Colour16(K);
    source.SetMask(key.data());
    // Each result is destination AND NOT source, with bit 15 cleared. The third pixel gives 0x83FF
    // & ~0x001F = 0x83E0, which becomes 0x03E0.
    QelPicBlock dst = Pic16(4, 1, {0x7FFF, 0xFFFF, 0x83FF, 0xFFFF});
    EXPECT_TRUE(dst.Paste(source, 0, 0, false, false, false, false, true));
    EXPECT_EQ(Words(dst), (std::vector<uint16_t>{0x0000, 0x7FFF, 0x03E0, 0x7FFF & ~K}));

    QelPicBlock masked = Pic16(4, 1, {0x7FFF, 0xFFFF, 0x83FF, 0xFFFF});
    EXPECT_TRUE(masked.Paste(source, 0, 0, true, false, false, false, true));
    // The skipped last pixel keeps even its bit 15 and stays 0xFFFF, because masked pixels are not
    // written at all.
    EXPECT_EQ(Words(masked), (std::vector<uint16_t>{0x0000, 0x7FFF, 0x03E0, 0xFFFF}));
}

TEST(Paste, ColourReverseFlagIsAPlainPasteAtOtherDepths)
{
    QelPicBlock source = Pic8(2, 1, {0xFF, 0x00});
    QelPicBlock dst = Pic8(2, 1, {0x0F, 0xF0});
    // Reversal would have given 0x00 and 0xF0 here; at 8 bits the pixels are palette indices and
    // the flag is ignored, so the source bytes arrive unchanged.
    EXPECT_TRUE(dst.Paste(source, 0, 0, false, false, false, false, true));
    EXPECT_EQ(PixelBytes(dst), (Bytes{0xFF, 0x00}));
}

TEST(Paste, Masked24And32CompareColourBytesOnly)
{
    QelPicBlock src32(QelPicBlock::Color32, 2, 1);
    // The first pixel equals the key in its three colour bytes and differs only in the fourth, 99
    // against 0. It must still count as masked.
    const unsigned char pixels32[] = {1, 2, 3, 99, 1, 2, 4, 0};
    std::copy(std::begin(pixels32), std::end(pixels32), src32.GetDataPtr());
    const unsigned char key32[] = {1, 2, 3, 0};
    src32.SetMask(key32);
    QelPicBlock dst32(QelPicBlock::Color32, 2, 1);
    const unsigned char grey32[] = {7, 7, 7, 7};
    dst32.Fill(grey32);
    EXPECT_TRUE(dst32.Paste(src32, 0, 0, true, false, false, false, false));
    EXPECT_EQ(PixelBytes(dst32), (Bytes{7, 7, 7, 7, 1, 2, 4, 0}));

    QelPicBlock src24(QelPicBlock::Color24, 3, 1);
    const unsigned char pixels24[] = {1, 2, 3, 1, 2, 4, 9, 9, 9};
    std::copy(std::begin(pixels24), std::end(pixels24), src24.GetDataPtr());
    src24.SetMask(key32);
    QelPicBlock dst24(QelPicBlock::Color24, 3, 1);
    dst24.Fill(grey32);
    // Reversed, the row reads 9 9 9, then 1 2 4, then the masked pixel, which leaves the 7s in the
    // last place. The pixel 1 2 4 differs from the key in one byte and must be copied.
    EXPECT_TRUE(dst24.Paste(src24, 0, 0, true, true, false, false, false));
    EXPECT_EQ(PixelBytes(dst24), (Bytes{9, 9, 9, 1, 2, 4, 7, 7, 7}));
}

TEST(Paste, Masked8WithPointsForm)
{
    QelPicBlock source = Pic8(3, 1, {4, 0, 6});
    QelPicBlock dst = Pic8(3, 2, {1, 1, 1, 1, 1, 1});
    Point<long> at, from, to;
    at.x = 0;
    at.y = 1;
    from.x = 0;
    from.y = 0;
    to.x = 2;
    to.y = 0;
    // The mask colour was never set, so the default index 0 applies, and the middle pixel keeps
    // the destination's 1. The corners "from" and "to" are both included, giving three columns in
    // row 1.
    EXPECT_TRUE(dst.Paste(source, at, from, to, true, false, false, true, false));
    EXPECT_EQ(PixelBytes(dst), (Bytes{1, 1, 1, 4, 1, 6}));
}

TEST(Paste, WideRowsMatchPixelByPixelDefinition)
{
    // 72 x 4 source whose rows mix runs of only mask pixels, runs without any and scattered ones,
    // so that block-wise row loops meet every kind of block and a tail.
    constexpr long W = 72, H = 4;
    QelPicBlock source(QelPicBlock::Color16, W, H);
    const auto key = Colour16(K);
    source.SetMask(key.data());
    uint32_t seed = 12345;
    for (long y = 0; y < H; ++y) {
        for (long x = 0; x < W; ++x) {
            seed = seed * 1103515245u + 12345u;
            uint16_t v = uint16_t((seed >> 8) & 0x7FFF);
            // Columns 0 to 17 hold no mask pixel, 18 to 50 hold nothing else, and from 51 on about
            // 6 in 16 are masked. The fixed seed makes every run produce the same picture.
            if ((x >= 18 && x < 51) || (x >= 51 && (seed >> 28) < 6))
                v = K;
            // The generator could hit the mask colour by chance, which would break the mask-free
            // run, so such a value is replaced by 1.
            if (x < 18 && v == K)
                v = 1;
            unsigned char* p = source.GetPixel(x, y);
            p[0] = uint8_t(v);
            p[1] = uint8_t(v >> 8);
        }
    }
    auto at = [](const QelPicBlock& pic, long x, long y) {
        const unsigned char* p = pic.GetPixel(x, y);
        return uint16_t(p[0] | p[1] << 8);
    };
    for (int flags = 0; flags < 16; ++flags) {
        const bool mask = flags & 1, hRev = flags & 2, vRev = flags & 4, reverse = flags & 8;
        QelPicBlock dst(QelPicBlock::Color16, W + 5, H + 2);
        // The high byte always has bit 15 set, while source values never do. Any pixel written by
        // either a plain or a reversed paste thus differs from its old value, and a missed or
        // stray write cannot go unnoticed.
        for (long i = 0; i < dst.GetWidth() * dst.GetHeight(); ++i) {
            dst.GetDataPtr()[2 * i] = uint8_t(0x5A + i);
            dst.GetDataPtr()[2 * i + 1] = uint8_t(0x80 | i);
        }
        // Keeps the old contents, because reversal combines them with the source and the border
        // pixels must still equal them.
        const QelPicBlock before(dst);
        // The rectangle leaves out the first and last source column and is 70 wide, so it fills
        // destination columns 3 to 72 of 77 and rows 1 to 4 of 6. Unwritten pixels remain on all
        // four sides.
        const long x = 3, y = 1, sx1 = 1, sy1 = 0, sx2 = W - 2, sy2 = H - 1;
        ASSERT_TRUE(dst.Paste(source, x, y, sx1, sy1, sx2, sy2, mask, hRev, vRev, false, reverse));
        for (long dy = 0; dy < dst.GetHeight(); ++dy) {
            for (long dx = 0; dx < dst.GetWidth(); ++dx) {
                const long i = dx - x, j = dy - y;
                uint16_t expected = at(before, dx, dy);
                if (i >= 0 && i <= sx2 - sx1 && j >= 0 && j <= sy2 - sy1) {
                    // With W = 72 and sx1 = 1 the mirrored column is 70 - i: i = 0 reads source
                    // column 70 and i = 69 reads column 1.
                    const long sx = hRev ? (W - 1 - sx1) - i : sx1 + i;
                    const long sy = vRev ? (H - 1 - sy1) - j : sy1 + j;
                    const uint16_t v = at(source, sx, sy);
                    if (!(mask && v == K))
                        expected = reverse ? uint16_t(expected & ~v & 0x7FFF) : v;
                }
                ASSERT_EQ(at(dst, dx, dy), expected)
                    << "flags " << flags << " at (" << dx << ", " << dy << ")";
            }
        }
    }
}
