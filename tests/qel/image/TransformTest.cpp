/*
 * Runs QelPicBlock's transforms on pictures built pixel by pixel and compares the resulting bytes
 * with values worked out by hand or by a second route. A random paste takes two steps:
 * GenerateRandomPasteArray allocates and shuffles an array of offset pairs, then RandomPaste
 * copies along it; the caller frees the array with delete[]. The shuffle draws from std::rand, so
 * the tests that compare orders seed it first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "ImageTestSupport.h"

TEST(Transform, RandomPasteArrayCoversEveryPixelAndReproducesAPaste)
{
    // At (1, 2) the 4 x 3 source covers columns 1 to 4 and rows 2 to 4 of the 6 x 5 targets, so
    // nothing is clipped and all 12 pixels must come out.
    const QelPicBlock source = Pic8(4, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    QelPicBlock viaPairs(QelPicBlock::Color8, 6, 5);
    QelPicBlock viaPaste(QelPicBlock::Color8, 6, 5);
    const unsigned char zero = 0;
    viaPairs.Fill(&zero);
    viaPaste.Fill(&zero);

    std::srand(7);
    Point<long>* pairs = nullptr;
    const unsigned long count = viaPairs.GenerateRandomPasteArray(&pairs, source, 1, 2, 0);
    ASSERT_EQ(count, 12u);
    std::set<long> destinations;
    for (unsigned long i = 0; i < count; ++i)
        destinations.insert(pairs[i].x);
    EXPECT_EQ(destinations.size(), 12u);
    viaPairs.RandomPaste(source, pairs, long(count));
    viaPaste.Paste(source, 1, 2, false, false, false, true, false);
    EXPECT_EQ(PixelBytes(viaPairs), PixelBytes(viaPaste));

    // Without a new seed the second shuffle carries on from where the first left std::rand, so its
    // order must differ.
    Point<long>* again = nullptr;
    ASSERT_EQ(viaPairs.GenerateRandomPasteArray(&again, source, 1, 2, 0), 12u);
    bool sameOrder = true;
    for (unsigned long i = 0; i < count; ++i)
        sameOrder = sameOrder && again[i].x == pairs[i].x;
    EXPECT_FALSE(sameOrder);
    delete[] pairs;
    delete[] again;
}

TEST(Transform, RandomPasteArrayMaskModesAndDepths)
{
    QelPicBlock source = Pic8(2, 2, {0, 0, 0, 0});
    QelPicBlock dst(QelPicBlock::Color8, 2, 2);
    // A non-null start value, not to be dereferenced: the null check below then shows that the
    // call itself cleared the pointer when it had no pairs to give.
    Point<long>* pairs = reinterpret_cast<Point<long>*>(&dst);
    // Mode 1 leaves out source pixels of the mask colour; here every pixel is 0, the mask colour
    // too, so none remain.
    EXPECT_EQ(dst.GenerateRandomPasteArray(&pairs, source, 0, 0, 1), 0u);
    EXPECT_EQ(pairs, nullptr);
    EXPECT_EQ(dst.GenerateRandomPasteArray(&pairs, source, 0, 0, 2), 0u);

    const QelPicBlock wide = Pic16(1, 1, {5});
    EXPECT_EQ(dst.GenerateRandomPasteArray(&pairs, wide, 0, 0, 0), 0u);
    EXPECT_EQ(pairs, nullptr);

    // clipped against the destination: only the overlapping pixel is recorded
    EXPECT_EQ(dst.GenerateRandomPasteArray(&pairs, source, 1, 1, 0), 1u);
    // Source pixel (0, 0) lands on (1, 1), which is byte 1 * 2 + 1 = 3 of the target: x is the
    // offset in the target, y the one in the source.
    EXPECT_EQ(pairs[0].x, 3);
    EXPECT_EQ(pairs[0].y, 0);
    delete[] pairs;
}

TEST(Transform, MosaicShowsTopLeftOfEachCell)
{
    const QelPicBlock source = Pic8(4, 4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    QelPicBlock dst(QelPicBlock::Color8, 4, 4);
    dst.SetMosiac(source, 2, 2);
    EXPECT_EQ(PixelBytes(dst), (Bytes{1, 1, 3, 3, 1, 1, 3, 3, 9, 9, 11, 11, 9, 9, 11, 11}));

    QelPicBlock keep = Pic8(4, 4, {});
    std::fill_n(keep.GetDataPtr(), 16, 0);
    keep.SetMosiac(source, 0, 2);
    EXPECT_EQ(PixelBytes(keep), Bytes(16, 0));
    // The rectangle includes its right and bottom edges, so one 3 x 3 cell fills columns and rows
    // 1 to 3. Its colour comes from the source's own (0, 0), which is 1, not from (1, 1), which is
    // 6.
    keep.SetMosiac(source, 3, 3, QelRect(1, 1, 3, 3));
    EXPECT_EQ(PixelBytes(keep), (Bytes{0, 0, 0, 0, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1}));
}

TEST(Transform, ZoomIsNearestNeighbour)
{
    const QelPicBlock small = Pic8(2, 2, {1, 2, 3, 4});
    QelPicBlock big;
    // Whole numbers give the new size in pixels; the fractions further down give a scale, 4 * 0.5
    // = 2 pixels a side, with target pixel 1 reading source pixel 2.
    big.CreateZoom(small, 4L, 4L);
    EXPECT_EQ(PixelBytes(big), (Bytes{1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 4, 4}));

    QelPicBlock back;
    const QelPicBlock four = Pic8(4, 4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    back.CreateZoom(four, 0.5, 0.5);
    EXPECT_EQ(PixelBytes(back), (Bytes{1, 3, 9, 11}));

    QelPicBlock none = Pic8(1, 1, {1});
    none.CreateZoom(four, 0L, 3L);
    EXPECT_EQ(none.GetSize(), 0u);
}

TEST(Transform, RotateByZeroAndNinety)
{
    QelPicBlock source = Pic8(3, 2, {1, 2, 3, 4, 5, 6});
    const unsigned char key = 9;
    source.SetMask(&key);
    QelPicBlock same;
    same.CreateRotate(source, 0.0);
    EXPECT_EQ(same.GetWidth(), 3);
    EXPECT_EQ(PixelBytes(same), PixelBytes(source));
    EXPECT_EQ(same.GetMask()[0], 9);

    QelPicBlock turned;
    // The turn is clockwise: the left column read upwards, 4 then 1, becomes the top row.
    turned.CreateRotate(source, 90.0);
    EXPECT_EQ(turned.GetWidth(), 2);
    EXPECT_EQ(turned.GetHeight(), 3);
    EXPECT_EQ(PixelBytes(turned), (Bytes{4, 1, 5, 2, 6, 3}));
}

TEST(Transform, TransparentDitherLevels)
{
    QelPicBlock source(QelPicBlock::Color8, 10, 6);
    const unsigned char solid = 1;
    source.Fill(&solid);  // mask colour stays 0
    struct Case {
        double ratio;
        // The pattern works in tenths of a row here, so 0.05 keeps 1 pixel in 10 (6 in all) and
        // 0.95 keeps 9 in 10 (54). Dropped pixels take the mask colour. Two rows of ten are
        // compared because the pattern shifts from one row to the next.
        int kept;  // of 60 pixels
        Bytes firstRows;
    };
    const std::vector<Case> cases = {
        {0.5, 30, {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0}},
        {0.05, 6, {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {0.95, 54, {1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1}},
        {0.3, 18, {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        QelPicBlock pic;
        pic.CreateTransparent(source, c.ratio);
        const Bytes all = PixelBytes(pic);
        EXPECT_EQ(std::count(all.begin(), all.end(), 1), c.kept) << c.ratio;
        EXPECT_EQ(Bytes(all.begin(), all.begin() + 20), c.firstRows) << c.ratio;
    }
}

TEST(Transform, FloodFillStaysInsideFourConnectedRegion)
{
    // two regions of 5 touching only at a corner
    QelPicBlock pic = Pic8(3, 3, {5, 5, 0, 5, 5, 0, 0, 0, 5});
    Cycle<long> filled;
    const unsigned char seven = 7;
    pic.FloodFill(0, 0, &seven, &filled);
    EXPECT_EQ(PixelBytes(pic), (Bytes{7, 7, 0, 7, 7, 0, 0, 0, 5}));
    EXPECT_EQ(filled.GetSize(), 4u);

    pic.FloodFill(1, 1, &seven, &filled);  // already that colour: list left as it was
    EXPECT_EQ(filled.GetSize(), 4u);
    pic.FloodFill(3, 0, &seven, &filled);
    pic.FloodFill(-1, 0, &seven, nullptr);
    EXPECT_EQ(PixelBytes(pic), (Bytes{7, 7, 0, 7, 7, 0, 0, 0, 5}));
}

TEST(Transform, FloodFillWithPatternTilesFromTheTopLeft)
{
    QelPicBlock pic = Pic8(4, 2, {255, 255, 255, 3, 255, 3, 255, 255});
    const QelPicBlock pattern = Pic8(2, 1, {10, 20});
    pic.FloodFill(0, 0, pattern);
    // The 3s stop the fill, which reaches the second row's end through column 2. Each pixel takes
    // the pattern by its column: column 3 gets 20, since 3 % 2 = 1.
    EXPECT_EQ(PixelBytes(pic), (Bytes{10, 20, 10, 3, 10, 3, 10, 20}));
}

// The shuffle draws four numbers per swap and swaps 3 x count times: the pairs must come out in
// exactly the order of that shuffle written plainly, for dissolves to match from run to run and
// build to build.
TEST(Transform, RandomPasteArrayKeepsTheOrderOfThePlainShuffle)
{
    struct Case {
        long sourceWidth, sourceHeight, x, y, maskMode;
    };
    const Case cases[] = {
        {4, 3, 1, 2, 0},     // 12 pixels
        {31, 17, 0, 0, 1},   // masked: every third pixel is the mask colour
        {640, 480, 0, 0, 0}, // a whole screen
        {521, 191, 3, 5, 0}, // 99,511 pixels, clipped by the target
    };
    for (const Case& c : cases) {
        QelPicBlock source(QelPicBlock::Color16, c.sourceWidth, c.sourceHeight);
        const uint16_t key = 0x7C1F;
        source.SetMask(reinterpret_cast<const unsigned char*>(&key));
        for (long py = 0; py < c.sourceHeight; ++py)
            for (long px = 0; px < c.sourceWidth; ++px) {
                // An unmasked value is at most 639 * 7 + 479 = 4952, below the key 0x7C1F, so only
                // the chosen diagonals are masked.
                const uint16_t v = (px + py) % 3 == 0 ? key : uint16_t(px * 7 + py);
                std::memcpy(source.GetPixel(px, py), &v, 2);
            }
        QelPicBlock target(QelPicBlock::Color16, 640, 480);

        // The plain shuffle: the pixels taken in scan order, then the swaps.
        const long w = std::min(c.sourceWidth, 640 - c.x), h = std::min(c.sourceHeight, 480 - c.y);
        std::vector<std::pair<long, long>> expected;
        for (long j = 0; j < h; ++j)
            for (long i = 0; i < w; ++i) {
                if (c.maskMode == 1 && std::memcmp(source.GetPixel(i, j), &key, 2) == 0)
                    continue;
                // Offsets are in bytes, two to a pixel: in the first case source pixel (0, 0) goes
                // to (2 * 640 + 1) * 2 = 2562.
                expected.emplace_back(((c.y + j) * 640 + c.x + i) * 2, (j * c.sourceWidth + i) * 2);
            }
        std::srand(11);
        const unsigned long n = expected.size();
        for (unsigned long k = 0; k < 3 * n; ++k) {
            // The four draws are named one by one to fix their order, which would be unspecified
            // inside a single expression. Going through unsigned long keeps the products from
            // overflowing a 32-bit int before the remainder is taken.
            const unsigned long r1 = unsigned(std::rand()), r2 = unsigned(std::rand());
            const unsigned long r3 = unsigned(std::rand()), r4 = unsigned(std::rand());
            std::swap(expected[(r1 * r2) % n], expected[(r3 * r4) % n]);
        }
        // The draw that follows the shuffle; getting the same one after the real call shows that
        // it used exactly as many numbers, 12 per pair.
        const int nextDraw = std::rand();

        std::srand(11);
        Point<long>* pairs = nullptr;
        ASSERT_EQ(target.GenerateRandomPasteArray(&pairs, source, c.x, c.y, c.maskMode), n) << c.sourceWidth;
        // Differences are counted rather than expected one by one, or a wrong order could print up
        // to 307,200 failures for the screen-sized case.
        size_t differing = 0;
        for (unsigned long k = 0; k < n; ++k)
            differing += pairs[k].x != expected[k].first || pairs[k].y != expected[k].second;
        EXPECT_EQ(differing, 0u) << c.sourceWidth << " x " << c.sourceHeight;
        EXPECT_EQ(std::rand(), nextDraw) << "the shuffle drew another number of values";
        delete[] pairs;
    }
}
