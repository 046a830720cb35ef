// Text rendered into sprite pictures with the Kai face in monochrome.
#include "CompositorFixture.h"
#include "qel/platform/Font.h"
#include "qel/platform/TextCodec.h"

namespace {

using qel::platform::Big5;
using qel::platform::Font;
using qel::platform::MonoBitmap;

// Creates the buffer and the font that most tests pass to SetText, which renders a string into a
// picture belonging to the sprite. The results are compared with Font::RenderLine or by counting
// coloured pixels. A failed font creation is fatal in SetUp, so the test body does not run on an
// unusable font.
class TextSpriteTest : public CompositorFixture {
protected:
    void SetUp() override {
        MakeMain(64, 32);
        ASSERT_TRUE(font.Create(Big5("標楷體"), 16, 8, 400));
    }

    static long CountColour(const QelPicBlock& pic, uint16_t colour) {
        long n = 0;
        for (long y = 0; y < pic.GetHeight(); ++y)
            for (long x = 0; x < pic.GetWidth(); ++x) n += PixelAt(pic, x, y) == colour;
        return n;
    }

    Font font;
};

TEST_F(TextSpriteTest, GameFontIsTheKaiFace) {
    // The name asked for in SetUp resolves to this installed family. The 16 x 8 cell checked below
    // is what the widths in the other tests are built on: one byte takes 8 pixels.
    EXPECT_EQ(font.GetFamily(), "AR PL UKai TW");
    EXPECT_EQ(font.GetTextMetrics().height, 16);
    EXPECT_EQ(font.GetTextMetrics().maxCharWidth, 8);
}

TEST_F(TextSpriteTest, TextPixelsAreTheKaiGlyphsInTheAskedColour) {
    const char* text = Big5("大色狼！");
    // The sprite starts without a picture, and SetText supplies one.
    QelGuider sprite = osb.CreateSprite(QelGuider(), 1);
    uint16_t colour = 0x001F;
    ASSERT_TRUE(osb.SetText(sprite, text, Colour16(colour), &font));
    const QelPicBlock* pic = osb.GetSpritePtr(sprite)->GetPicPtr();
    ASSERT_NE(pic, nullptr);
    ASSERT_EQ(pic->GetWidth(), 8 * 8);  // 8 bytes of 8 pixels
    ASSERT_EQ(pic->GetHeight(), 16);
    EXPECT_EQ(osb.GetSpritePtr(sprite)->GetType(), QelSprite::OwnsPicture);

    MonoBitmap glyphs;
    font.RenderLine(text, std::strlen(text), glyphs);
    uint16_t mask;
    std::memcpy(&mask, pic->GetMask(), 2);
    // No mask colour was passed, so this is the default. Its top bit is set, which keeps it apart
    // from 15-bit colours such as the one used here.
    EXPECT_EQ(mask, 0xFFFF);
    long lit = 0;
    for (long y = 0; y < 16; ++y) {
        for (long x = 0; x < 64; ++x) {
            // Each pixel is either the text colour or the mask, with no shades between, because a
            // smoothed edge could not be keyed out.
            ASSERT_EQ(PixelAt(*pic, x, y), glyphs.Lit(x, y) ? colour : mask) << x << "," << y;
            lit += glyphs.Lit(x, y);
        }
    }
    // Four brush-drawn characters: a fair number of lit pixels in every 16-pixel cell.
    EXPECT_GT(lit, 80);
    // The loop covers the three ideographs and stops before the fourth cell, whose exclamation
    // mark has far fewer strokes.
    for (int cell = 0; cell < 3; ++cell) {
        long inCell = 0;
        for (long y = 0; y < 16; ++y)
            for (long x = cell * 16; x < cell * 16 + 16; ++x) inCell += glyphs.Lit(x, y);
        EXPECT_GT(inCell, 15) << "cell " << cell;
    }

    // Drawn masked, only the letters reach the buffer.
    osb.Redraw(false, false);
    // The counts can only be equal because the 64 x 16 text at the origin fits in the 64 x 32
    // buffer and nothing is clipped.
    EXPECT_EQ(CountColour(Main(), colour), lit);
}

TEST_F(TextSpriteTest, BoldLargeFontHasHeavierStrokes) {
    const char* text = Big5("色");
    Font regular, bold;
    ASSERT_TRUE(regular.Create(Big5("標楷體"), 30, 15, 400));
    ASSERT_TRUE(bold.Create(Big5("標楷體"), 30, 15, 700));
    MonoBitmap a, b;
    // The length is in bytes: one Big5 character is 2 bytes, hence 2 x 15 = 30 pixels wide.
    regular.RenderLine(text, 2, a);
    bold.RenderLine(text, 2, b);
    ASSERT_EQ(b.width, 30);
    ASSERT_EQ(b.height, 30);
    long litRegular = std::count(a.bits.begin(), a.bits.end(), 1);
    long litBold = std::count(b.bits.begin(), b.bits.end(), 1);
    EXPECT_GT(litRegular, 40);
    // Bold must add more than a fifth: with 100 regular pixels, 121 is the least that passes.
    EXPECT_GT(litBold, litRegular + litRegular / 5);
    // The face-name form makes the same picture as rendering with an equal font.
    QelGuider sprite = osb.CreateSprite(QelGuider(), 1);
    uint16_t colour = 0x03E0;
    osb.SetText(sprite, text, Colour16(colour), Big5("標楷體"), 30, 15, 700, false, false, false);
    const QelPicBlock* pic = osb.GetSpritePtr(sprite)->GetPicPtr();
    ASSERT_EQ(pic->GetWidth(), 30);
    EXPECT_EQ(CountColour(*pic, colour), litBold);
}

TEST_F(TextSpriteTest, ColourEqualToMaskMovesTheMaskByOne) {
    QelGuider sprite = osb.CreateSprite(QelGuider(), 1);
    uint16_t colour = 0x0421;
    ASSERT_TRUE(osb.SetText(sprite, "AB", Colour16(colour), Colour16(colour), &font));
    const QelPicBlock* pic = osb.GetSpritePtr(sprite)->GetPicPtr();
    uint16_t mask;
    std::memcpy(&mask, pic->GetMask(), 2);
    // With text and mask both 0x0421 the letters would vanish when drawn masked, so the mask gives
    // way and the text colour stays as asked.
    EXPECT_EQ(mask, 0x0422);
    EXPECT_GT(CountColour(*pic, colour), 10);
    // Two bytes make 16 columns by 16 rows, and these two colours must account for all 256 pixels.
    EXPECT_EQ(CountColour(*pic, colour) + CountColour(*pic, mask), 16 * 16);
}

TEST_F(TextSpriteTest, RerenderingReusesThePictureAndEmptyTextIsEmpty) {
    QelGuider sprite = osb.CreateSprite(QelGuider(), 1);
    unsigned long pictures = osb.GetPicNum();
    osb.SetText(sprite, "12", nullptr, &font);
    osb.SetText(sprite, "1234", nullptr, &font);
    // Two renderings add one picture, so the longer text did not leave the shorter one's picture
    // behind. The width follows the new text, 4 x 8 = 32.
    EXPECT_EQ(osb.GetPicNum(), pictures + 1);
    EXPECT_EQ(osb.GetSpritePtr(sprite)->GetWidth(), 32);
    osb.SetText(sprite, "");
    EXPECT_EQ(osb.GetSpritePtr(sprite)->GetWidth(), 0);
    EXPECT_EQ(osb.GetSpritePtr(sprite)->GetHeight(), 0);
    QelGuider none;
    EXPECT_FALSE(osb.SetText(none, "12"));
}

TEST_F(TextSpriteTest, TextPictureLeavesWithItsSprite) {
    unsigned long pictures = osb.GetPicNum();
    QelGuider sprite = osb.CreateSprite(QelGuider(), 1);
    osb.SetText(sprite, "A", nullptr, &font);
    QelGuider copy = osb.CreateSprite(QelGuider(), 1);
    // This overload gives the second sprite a picture of its own, as the count shows. That is why
    // its image survives the removal of the sprite it was copied from.
    ASSERT_TRUE(osb.SetText(copy, sprite));
    EXPECT_EQ(osb.GetPicNum(), pictures + 2);
    std::vector<uint16_t> image = Snapshot(*osb.GetSpritePtr(copy)->GetPicPtr());
    EXPECT_TRUE(osb.RemoveSprite(sprite));
    EXPECT_EQ(osb.GetPicNum(), pictures + 1);
    EXPECT_EQ(Snapshot(*osb.GetSpritePtr(copy)->GetPicPtr()), image);

    // Changing a text sprite to a package picture drops the text picture and makes it Normal.
    QelGuider plain = MakePic(2, 2, 1);
    ASSERT_TRUE(osb.ChangePicBlock(copy, plain));
    EXPECT_EQ(osb.GetSpritePtr(copy)->GetType(), QelSprite::Normal);
    // The plain picture added one and the dropped text picture took one away, so the count is the
    // same as before.
    EXPECT_EQ(osb.GetPicNum(), pictures + 1);
}

// A sprite's text, set over a picture or over an earlier text, then redrawn on its own: nothing of
// what it showed before may stay outside what it shows now.
TEST_F(TextSpriteTest, RedrawAfterSetTextClearsWhatTheSpriteShowedBefore) {
    struct Case {
        const char* name;
        bool startsAsPicture;  // else it starts as the text "1234"
        const char* text;
    };
    const Case cases[] = {
        {"picture to text", true, "ab"},
        {"text that shrinks", false, "1"},
        {"text that grows", false, "123456"},
    };
    constexpr uint16_t kBackground = 0x1234, kPicture = 0x7C00, kInk = 0x001F;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uint16_t background = kBackground;
        // Empty area is filled with the buffer's mask colour, so this makes cleared pixels
        // recognisable.
        Main().SetMask(Colour16(background));
        QelGuider sprite = osb.CreateSprite(c.startsAsPicture ? MakePic(60, 20, kPicture) : QelGuider(), 1);
        uint16_t ink = kInk;
        if (!c.startsAsPicture) ASSERT_TRUE(osb.SetText(sprite, "1234", Colour16(ink), &font));
        osb.Redraw(false, false);
        // Guards the rest of the test: unless something was drawn first, a clean area later would
        // prove nothing.
        ASSERT_NE(Snapshot(Main()), std::vector<uint16_t>(64 * 32, kBackground));

        ASSERT_TRUE(osb.SetText(sprite, c.text, Colour16(ink), &font));
        osb.RedrawSprite(sprite, false);
        // The sprite is never moved, so its text starts at (0, 0). For "ab" over the 60 x 20
        // picture the text is 16 x 16, and columns 16 to 59 and rows 16 to 19 must return to
        // background.
        const long textWidth = osb.GetSpritePtr(sprite)->GetWidth();
        const long textHeight = osb.GetSpritePtr(sprite)->GetHeight();
        for (long y = 0; y < 32; ++y) {
            for (long x = 0; x < 64; ++x) {
                const bool insideText = x < textWidth && y < textHeight;
                const uint16_t p = PixelAt(Main(), x, y);
                // Inside the text both colours are allowed, since its mask pixels let the
                // background through, but neither the old picture's colour nor the text's mask
                // colour may appear.
                if (insideText)
                    ASSERT_TRUE(p == kBackground || p == kInk) << x << "," << y << " holds " << p;
                else
                    ASSERT_EQ(p, kBackground) << x << "," << y;
            }
        }
        // A sprite left over would be drawn into the next case.
        osb.RemoveSprite(sprite);
    }
}

}  // namespace
