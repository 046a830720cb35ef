/*
 * Checks the picture block apart from pasting and file formats: how it allocates, attaches,
 * resets, fills and copies its pixels. Most tests build a small picture with known values, apply
 * one operation, and compare all pixel bytes, so that changes outside the intended area show up as
 * well. Rectangle corners are inclusive throughout, and rectangles are cut to the picture before
 * they are used.
 */
#include <gtest/gtest.h>

#include "ImageTestSupport.h"

TEST(PicBlock, DefaultIsEmptyColor8WithOneZeroMaskByte)
{
    QelPicBlock pic;
    EXPECT_EQ(pic.GetType(), QelPicBlock::Color8);
    EXPECT_EQ(pic.GetWidth(), 0);
    EXPECT_EQ(pic.GetHeight(), 0);
    EXPECT_EQ(pic.GetSize(), 0u);
    EXPECT_EQ(pic.GetDataPtr(), nullptr);
    // Even a picture without pixels has a mask to point at, so callers may read it without
    // checking for an empty block.
    ASSERT_NE(pic.GetMask(), nullptr);
    EXPECT_EQ(pic.GetMask()[0], 0);
    EXPECT_EQ(pic.GetBytesPerPixel(), 1);
}

TEST(PicBlock, TypesGiveBitsBytesAndSize)
{
    struct Case {
        QelPicBlock::ColorType type;
        unsigned short bits;
        unsigned short bytes;
    };
    constexpr Case cases[] = {{QelPicBlock::Color8, 8, 1},
                              {QelPicBlock::Color16, 16, 2},
                              {QelPicBlock::Color24, 24, 3},
                              {QelPicBlock::Color32, 32, 4}};
    for (const Case& c : cases) {
        QelPicBlock pic(c.type, 5, 3);
        EXPECT_EQ(pic.GetBitsPerPixel(), c.bits);
        EXPECT_EQ(pic.GetBytesPerPixel(), c.bytes);
        EXPECT_EQ(pic.GetSize(), size_t(15 * c.bytes));
        // Rows follow each other without padding. Pixel (2, 1) of a 5-wide picture is number 7,
        // which is byte 21 at 24 bits.
        EXPECT_EQ(pic.GetPixel(2, 1), pic.GetDataPtr() + (1 * 5 + 2) * c.bytes);
    }
}

TEST(PicBlock, ResetKeepsPixelsForSameTypeAndSizeAndClearsMaskOnTypeChange)
{
    QelPicBlock pic = Pic16(2, 1, {0x1234, 0x5678});
    const auto maskColour = Colour16(0x7C00);
    pic.SetMask(maskColour.data());
    unsigned char* before = pic.GetDataPtr();
    // A reset to the same type and size does no work: the same buffer, pixels and mask remain.
    // Code that wants a blank picture must fill it itself.
    pic.Reset(QelPicBlock::Color16, 2, 1);
    EXPECT_EQ(pic.GetDataPtr(), before);
    EXPECT_EQ(Words(pic), (std::vector<uint16_t>{0x1234, 0x5678}));
    EXPECT_EQ(pic.GetMask()[1], 0x7C);

    // Changing the type clears the mask, since a mask colour stored for one depth has no meaning
    // at another.
    pic.Reset(QelPicBlock::Color24, 2, 1);
    EXPECT_EQ(pic.GetSize(), 6u);
    EXPECT_EQ(pic.GetMask()[0], 0);
    EXPECT_EQ(pic.GetMask()[1], 0);
    EXPECT_EQ(pic.GetMask()[2], 0);
}

TEST(PicBlock, NegativeSizesBecomeZero)
{
    // Each side is cut to 0 on its own, so the height of 3 survives although the picture holds no
    // pixels. Attach follows the same rule.
    QelPicBlock pic(QelPicBlock::Color16, -4, 3);
    EXPECT_EQ(pic.GetWidth(), 0);
    EXPECT_EQ(pic.GetHeight(), 3);
    EXPECT_EQ(pic.GetSize(), 0u);
    unsigned char outside[4] = {};
    pic.Attach(3, -1, outside);
    EXPECT_EQ(pic.GetWidth(), 3);
    EXPECT_EQ(pic.GetHeight(), 0);
}

TEST(PicBlock, SizeBeyondMemoryGivesAnEmptyPicture)
{
    // The request is 2^82 bytes, too much for a 64-bit size, where the plain product would wrap
    // round to 0. The block must end up empty, and the Fill and Paste that follow must cope with
    // its null pixel pointer.
    QelPicBlock pic(QelPicBlock::Color32, 1L << 40, 1L << 40);
    EXPECT_EQ(pic.GetSize(), 0u);
    EXPECT_EQ(pic.GetDataPtr(), nullptr);
    const unsigned char white[4] = {255, 255, 255, 255};
    pic.Fill(white);
    QelPicBlock frame(QelPicBlock::Color32, 2, 2, white);
    EXPECT_TRUE(frame.Paste(pic, 0, 0, false, false, false, true, false));
}

TEST(PicBlock, AttachedMemoryIsNeitherReallocatedNorFreed)
{
    unsigned char memory[2 * 2 * 2] = {1, 2, 3, 4, 5, 6, 7, 8};
    {
        QelPicBlock pic(QelPicBlock::Color16);
        pic.Attach(2, 2, memory);
        EXPECT_TRUE(pic.IsAttached());
        // While memory is attached, Reset changes neither size nor type, because the block does
        // not own the buffer and cannot enlarge it.
        pic.Reset(10, 10);
        EXPECT_EQ(pic.GetWidth(), 2);
        EXPECT_EQ(pic.GetDataPtr(), memory);
        pic.Reset(QelPicBlock::Color32, 2, 2);
        EXPECT_EQ(pic.GetType(), QelPicBlock::Color16);
        const auto white = Colour16(0x7FFF);
        pic.Fill(0, 0, 0, 0, white.data());
    }
    EXPECT_EQ(memory[0], 0xFF);
    EXPECT_EQ(memory[1], 0x7F);
    EXPECT_EQ(memory[2], 3);  // the rest untouched, the memory still readable after destruction
}

TEST(PicBlock, FillWholeAndRectangles)
{
    QelPicBlock pic = Pic16(3, 3, {0, 0, 0, 0, 0, 0, 0, 0, 0});
    const auto red = Colour16(0x7C00);
    const auto blue = Colour16(0x001F);
    pic.Fill(red.data());
    EXPECT_EQ(Words(pic), std::vector<uint16_t>(9, 0x7C00));
    // reversed corners are normalised, and the rectangle is clipped to the picture
    pic.Fill(5, 1, 1, -4, blue.data());
    EXPECT_EQ(Words(pic), (std::vector<uint16_t>{0x7C00, 0x001F, 0x001F, 0x7C00, 0x001F, 0x001F,
                                                 0x7C00, 0x7C00, 0x7C00}));
    const std::vector<uint16_t> before = Words(pic);
    pic.Fill(3, 0, 9, 2, red.data());     // entirely right of the picture
    pic.Fill(-5, 0, -1, 2, red.data());   // right < 0
    pic.Fill(QelRect(0, 3, 2, 8), red.data());
    EXPECT_EQ(Words(pic), before);
}

TEST(PicBlock, FillWithEqualBytesMatchesPixelByPixel)
{
    QelPicBlock a(QelPicBlock::Color16, 4, 2);
    QelPicBlock b(QelPicBlock::Color16, 4, 2);
    // Both bytes of this colour are 0x21, a value that can be filled bytewise; the result must not
    // differ from setting one pixel at a time.
    const auto even = Colour16(0x2121);
    a.Fill(even.data());
    for (long y = 0; y < 2; ++y)
        for (long x = 0; x < 4; ++x)
            std::copy(even.begin(), even.end(), b.GetPixel(x, y));
    EXPECT_EQ(PixelBytes(a), PixelBytes(b));
}

TEST(PicBlock, TiledFillAnchorsAtClippedTopLeft)
{
    QelPicBlock pic = Pic8(7, 3, {});
    std::fill_n(pic.GetDataPtr(), pic.GetSize(), 0);
    const QelPicBlock tile = Pic8(3, 2, {1, 2, 3, 4, 5, 6});
    // Anchored at the unclipped x = -2, the first visible column would show tile column 2, the
    // value 3, instead of 1.
    pic.Fill(-2, 0, 6, 2, tile);  // clipped to (0, 0)-(6, 2): the tiling starts at column 0
    EXPECT_EQ(PixelBytes(pic), (Bytes{1, 2, 3, 1, 2, 3, 1,  //
                                      4, 5, 6, 4, 5, 6, 4,  //
                                      1, 2, 3, 1, 2, 3, 1}));
    QelPicBlock part = Pic8(4, 2, {0, 0, 0, 0, 0, 0, 0, 0});
    part.Fill(1, 1, 3, 1, tile);
    EXPECT_EQ(PixelBytes(part), (Bytes{0, 0, 0, 0, 0, 1, 2, 3}));
}

TEST(PicBlock, TiledFillWithAnotherTypeChangesNothing)
{
    QelPicBlock pic = Pic8(2, 2, {9, 9, 9, 9});
    const QelPicBlock tile = Pic16(1, 1, {0x1111});
    // The tile is not converted to the picture's depth; a mismatch is ignored without any error
    // result.
    pic.Fill(tile);
    EXPECT_EQ(PixelBytes(pic), (Bytes{9, 9, 9, 9}));
}

TEST(PicBlock, CopySharesPaletteAndCopiesMaskAndRectangle)
{
    stPaletteEntry palette[256];
    QelPicBlock source = Pic8(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    const unsigned char maskIndex = 5;
    source.SetMask(&maskIndex);
    // The block stores only this pointer. Copies point to the same palette, so the array must
    // outlive them all.
    source.SetPaletteEntryPtr(palette);

    const QelPicBlock whole(source);
    EXPECT_EQ(PixelBytes(whole), PixelBytes(source));
    EXPECT_EQ(whole.GetPaletteEntryPtr(), palette);
    EXPECT_EQ(whole.GetMask()[0], 5);
    // Pixels, unlike the palette, are duplicated into a buffer of the copy's own.
    EXPECT_NE(whole.GetDataPtr(), source.GetDataPtr());

    const QelPicBlock corner(source, 1, 1, 2, 2);
    EXPECT_EQ(corner.GetWidth(), 2);
    EXPECT_EQ(PixelBytes(corner), (Bytes{5, 6, 8, 9}));

    QelPicBlock assigned = Pic16(1, 1, {7});
    // Assignment also replaces the type: the 1 x 1 Color16 block becomes a 3 x 3 Color8 one.
    assigned = source;
    EXPECT_EQ(assigned.GetType(), QelPicBlock::Color8);
    EXPECT_EQ(PixelBytes(assigned), PixelBytes(source));
}

TEST(PicBlock, CopyOfRectanglePastTheSourceIsClippedToIt)
{
    const QelPicBlock source = Pic8(2, 2, {1, 2, 3, 4});
    // The rectangle (1, 0) to (10, 10) shrinks to column 1 of both rows, so the copy holds 2 and
    // 4.
    const QelPicBlock copy(source, 1, 0, 10, 10);
    EXPECT_EQ(copy.GetWidth(), 1);
    EXPECT_EQ(copy.GetHeight(), 2);
    EXPECT_EQ(PixelBytes(copy), (Bytes{2, 4}));
}

TEST(PicBlock, DefaultPaletteEntryAndGrey)
{
    const stPaletteEntry entry;
    EXPECT_EQ(entry.flags, 4);
    EXPECT_EQ(entry.red + entry.green + entry.blue, 0);
    // These values agree with weights of 30, 59 and 11 percent with the fraction dropped: 76.5,
    // 150.45 and 28.05.
    EXPECT_EQ(QelPicBlock::ColorToGray(255, 0, 0), 76);
    EXPECT_EQ(QelPicBlock::ColorToGray(0, 255, 0), 150);
    EXPECT_EQ(QelPicBlock::ColorToGray(0, 0, 255), 28);
    QelPicBlock pic;
    // This conversion reports false and must leave the type as it was.
    EXPECT_FALSE(pic.Transfer(QelPicBlock::Color16));
    EXPECT_EQ(pic.GetType(), QelPicBlock::Color8);
}
