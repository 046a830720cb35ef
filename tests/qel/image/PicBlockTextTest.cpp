/*
 * Checks the two places where a picture meets a device context: SetText, which draws a line of
 * text into the block, and DrawToDC, which copies the block onto a surface. The text tests count
 * pixel values instead of comparing shapes, so they don't depend on the exact glyphs.
 */
#include <gtest/gtest.h>

#include "ImageTestSupport.h"
#include "qel/platform/DeviceContext.h"

TEST(PicBlockText, LineSizedByBytesAndCellWithColourOnLitPixelsOnly)
{
    qel::platform::DeviceContext dc;  // memory context: the default Kai face, 16 x 8
    const qel::platform::TextMetrics metrics = dc.GetTextMetrics();
    // With a width of 0 the size check below would hold for an empty picture and prove nothing.
    ASSERT_GT(metrics.maxCharWidth, 0);

    QelPicBlock pic(QelPicBlock::Color16);
    const auto key = Colour16(0x0421);
    pic.SetMask(key.data());
    const auto red = Colour16(0x7C00);
    // The literal is split because a hex escape runs on through "ab", which are hex digits too.
    // The text is four bytes long, hence four cells: the double-byte character takes two.
    EXPECT_TRUE(pic.SetText(&dc, QelString("\xA4\xA4" "ab"), red.data()));  // 中ab
    EXPECT_EQ(pic.GetType(), QelPicBlock::Color16);
    EXPECT_EQ(pic.GetWidth(), 4 * metrics.maxCharWidth);
    EXPECT_EQ(pic.GetHeight(), metrics.height);
    size_t lit = 0, background = 0;
    for (uint16_t v : Words(pic)) {
        lit += v == 0x7C00;
        background += v == 0x0421;
    }
    EXPECT_GT(lit, 10u);
    EXPECT_GT(background, lit);
    // Every pixel is either the text colour or the mask colour, so there are no blended edges.
    EXPECT_EQ(lit + background, pic.GetSize() / 2);
}

TEST(PicBlockText, MaskEqualToColourIsNudgedAndEmptyTextIsEmpty)
{
    qel::platform::DeviceContext dc;
    QelPicBlock pic(QelPicBlock::Color16);
    const auto white = Colour16(0x7FFF);
    pic.SetMask(white.data());
    // Text in the mask colour would vanish in a masked paste, so SetText moves the mask from
    // 0x7FFF to 0x7F00 and leaves the text colour alone.
    pic.SetText(&dc, QelString("A"), white.data());
    EXPECT_EQ(pic.GetMask()[0], 0x00);  // 0xFF + 1, modulo 256
    EXPECT_EQ(pic.GetMask()[1], 0x7F);
    bool anyText = false;
    for (uint16_t v : Words(pic))
        anyText = anyText || v == 0x7FFF;
    EXPECT_TRUE(anyText);

    pic.SetText(&dc, QelString(""), white.data());
    EXPECT_EQ(pic.GetWidth(), 0);
    EXPECT_EQ(pic.GetSize(), 0u);
}

TEST(PicBlockText, DrawToDCConvertsToTheSurfaceAndClips)
{
    std::vector<uint16_t> surface(3 * 2, 0x1111);
    // The surface has three columns and a pitch of 6 bytes. The fourth source pixel must be
    // dropped and not spill into the second row.
    qel::platform::DeviceContext dc(surface.data(), 3, 2, 3 * 2);
    const QelPicBlock pic16 = Pic16(4, 1, {0x7C00, 0x03E0, 0x001F, 0x7FFF});
    pic16.DrawToDC(&dc);
    EXPECT_EQ(surface, (std::vector<uint16_t>{0x7C00, 0x03E0, 0x001F, 0x1111, 0x1111, 0x1111}));

    stPaletteEntry palette[256];
    palette[3] = {255, 0, 0, 4};
    const QelPicBlock pic8 = Pic8(1, 2, {3, 0});
    // Index 3 becomes red, 0x7C00, and index 0 uses the default black entry. Surface element 3 is
    // the start of the second row.
    pic8.DrawToDC(&dc, palette);
    EXPECT_EQ(surface[0], 0x7C00);
    EXPECT_EQ(surface[3], 0x0000);

    QelPicBlock pic24(QelPicBlock::Color24, 1, 1);
    const unsigned char green[] = {0, 255, 0};
    pic24.Fill(green);
    pic24.DrawToDC(&dc);
    EXPECT_EQ(surface[0], 0x03E0);
}
