// Showing a text and breaking it into lines for each script: Chinese exactly as the game has
// always set it (Big5 cells, Chinese breaking), languages with spaces through the UTF-8 path,
// broken between words within the box's pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game/shell/ShownText.h"
#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/platform/Font.h"
#include "qel/platform/TextCodec.h"

namespace {

using lang::Script;
using qel::platform::Big5;

// Gives each test its own 16-bit screen buffer of 640 by 480 and a font 16 pixels high with cells
// 8 pixels wide, so a Big5 byte takes 8 pixels and a Chinese character 16.
class ShownTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        osb.Initialize(QelPicBlock::Color16, QelOffScreenBuffer::ShowSectionScreen, 640, 480);
        ASSERT_TRUE(font.Create(Big5("標楷體"), 16, 8, 400));
    }

    // Copies a sprite's whole picture out, two bytes a pixel, so that two sprites can be compared
    // as plain vectors. An empty picture gives an empty vector and its data is not touched.
    std::vector<uint16_t> Pixels(const QelGuider& sprite) {
        const QelPicBlock* pic = osb.GetSpritePtr(sprite)->GetPicPtr();
        std::vector<uint16_t> out(static_cast<size_t>(pic->GetWidth() * pic->GetHeight()));
        if (!out.empty()) std::memcpy(out.data(), pic->GetDataPtr(), out.size() * 2);
        return out;
    }

    QelOffScreenBuffer osb;
    qel::platform::Font font;
    // Colours are handed over as pointers to their bytes, so they are members and not temporaries:
    // the pointers from Ink() and Mask() stay valid for the whole test.
    uint16_t ink = 0x03E0, mask = 0x7C1F;
    const unsigned char* Ink() { return reinterpret_cast<const unsigned char*>(&ink); }
    const unsigned char* Mask() { return reinterpret_cast<const unsigned char*>(&mask); }
};

TEST_F(ShownTextTest, ChineseIsTheBig5TextSpriteItHasAlwaysBeen) {
    const char* text = "女兒的體力：100";
    // Two sprites with the same text, one through ShowText and one set directly as Big5, must
    // match pixel for pixel.
    QelGuider shown = osb.CreateSprite(QelGuider(), 1), before = osb.CreateSprite(QelGuider(), 1);
    ASSERT_TRUE(ShowText(osb, shown, text, Ink(), Mask(), &font, Script::ChineseCells, 200));
    osb.SetText(before, Big5(text), Ink(), Mask(), &font);
    // Six full-width characters of two bytes and three digits make 15 bytes, so the sprite is 120
    // pixels wide; the box of 200 does not widen it.
    EXPECT_EQ(osb.GetSpritePtr(shown)->GetWidth(), 8 * static_cast<long>(std::strlen(Big5(text))));
    EXPECT_EQ(Pixels(shown), Pixels(before));
    EXPECT_EQ(osb.GetTextUtf8(shown), text);
}

TEST_F(ShownTextTest, SpacedWordsGoThroughTheUtf8Path) {
    // Accented Latin and an Armenian letter, which Big5 cannot hold: getting the same text back
    // shows that it did not pass through that encoding.
    const char* text = "[Ŧĥë ğüàŕðïàñ ŵàţçĥëš] Ա";
    QelGuider shown = osb.CreateSprite(QelGuider(), 1);
    ASSERT_TRUE(ShowText(osb, shown, text, Ink(), Mask(), &font, Script::SpacedWords, 0));
    EXPECT_EQ(osb.GetSpritePtr(shown)->GetWidth(), font.Utf8Width(text));
    EXPECT_EQ(osb.GetTextUtf8(shown), text);
    const std::vector<uint16_t> pixels = Pixels(shown);
    // A sprite can have the right width and still be blank, so a fair number of pixels must carry
    // the ink colour.
    EXPECT_GT(std::count(pixels.begin(), pixels.end(), ink), 100);
}

TEST_F(ShownTextTest, TheBoxDecidesTheOverflowInBothScripts) {
    struct Case {
        const char* name;
        const char* text;
        Script script;
        long box;
        bool overflow;
    };
    // Measured with the font in use and not written as a number, because the width depends on the
    // Latin face. The Chinese boxes can be fixed: three characters are six bytes of 8 pixels, so
    // 48 fits and 47 does not.
    const long english = font.Utf8Width("The guardian watches over her");
    const Case kCases[] = {
        {"Chinese in a box of its cells", "守護者", Script::ChineseCells, 48, false},
        {"Chinese one cell too wide", "守護者", Script::ChineseCells, 47, true},
        {"English just fitting", "The guardian watches over her", Script::SpacedWords, english, false},
        {"English one pixel too wide", "The guardian watches over her", Script::SpacedWords, english - 1, true},
        {"no box", "The guardian watches over her", Script::SpacedWords, 0, false},
    };
    for (const Case& c : kCases) {
        QelGuider sprite = osb.CreateSprite(QelGuider(), 1);
        // A text wider than its box is still shown and the call succeeds; the overflow is only
        // recorded. A box of 0 sets no limit.
        ASSERT_TRUE(ShowText(osb, sprite, c.text, Ink(), Mask(), &font, c.script, c.box)) << c.name;
        const auto texts = osb.ShownTexts();
        ASSERT_EQ(texts.size(), 1u) << c.name;
        EXPECT_EQ(texts[0].boxWidth, c.box) << c.name;
        EXPECT_EQ(texts[0].Overflows(), c.overflow) << c.name;
        // Without this the next case would find two shown texts and fail the count of one.
        osb.RemoveSprite(sprite);
    }
    // A guider that names no sprite gives false.
    EXPECT_FALSE(ShowText(osb, QelGuider(), "x", Ink(), Mask(), &font, Script::SpacedWords, 10));
}

TEST_F(ShownTextTest, ChineseLinesBreakAsTheyAlwaysHave) {
    struct Case {
        const char* text;
        long bytes;
        std::vector<std::string> lines;
    };
    // The limit counts Big5 bytes. In the first case 14 bytes end after 吧, but ？ may not start a
    // line, so 吧 moves down with it. In the second, 8 bytes end on 「, which may not end a line. In
    // the third, 7 bytes would cut +300 after +30, so the whole number moves down.
    const Case kCases[] = {
        {"嚐一口也無妨吧？好", 14, {"嚐一口也無妨", "吧？好"}},
        {"一二三「四五」", 8, {"一二三", "「四五」"}},
        {"金錢+300兩", 7, {"金錢", "+300兩"}},
        {"一二\n三四", 20, {"一二", "三四"}},
    };
    for (const Case& c : kCases) {
        // The pixel width is no part of the Chinese rule.
        EXPECT_EQ(BreakShownLines(c.text, Script::ChineseCells, 1, c.bytes, font), c.lines) << c.text;
        EXPECT_EQ(BreakShownLines(c.text, Script::ChineseCells, 1000, c.bytes, font), c.lines) << c.text;
    }
}

TEST_F(ShownTextTest, SpacedLinesBreakBetweenWordsWithinTheBox) {
    // A line break in the text always ends a line, so even the widest box gives at least two
    // lines.
    const std::string text = "[Ŧĥë ğüàŕðïàñ ŵàţçĥëš ōvēŕ ĥēŕ, ĥàŀf mōñţĥ ƀý ĥàŀf mōñţĥ]\nThe guardian watches over her";
    for (const long box : {90L, 140L, 230L, 400L}) {
        const std::vector<std::string> lines = BreakShownLines(text, Script::SpacedWords, box, 4, font);
        ASSERT_GE(lines.size(), 2u);
        std::string joined;
        for (const std::string& line : lines) {
            EXPECT_LE(font.Utf8Width(line), box) << line;
            EXPECT_NE(line.front(), ' ') << line;
            EXPECT_NE(line.back(), ' ') << line;
            // Puts the text together again: a break between words took one space, which is added
            // back. The line starting with "The" follows the text's own line break, so nothing
            // goes before it, and that line break is removed from the expected text as well.
            joined += (joined.empty() || line.rfind("The", 0) == 0 ? "" : " ") + line;
        }
        std::string expected = text;
        expected.erase(expected.find('\n'), 1);
        EXPECT_EQ(joined, expected) << "box " << box;
    }
    // The Chinese byte width plays no part.
    EXPECT_EQ(BreakShownLines("ab cd", Script::SpacedWords, 1000, 2, font), std::vector<std::string>{"ab cd"});
}

TEST_F(ShownTextTest, ASpacedCaptionBreaksItsPiecesIntoTheRowsItHas) {
    const std::string game = "Crane aged ten in the first half", time = "12/31 23:59";
    // The box is exactly as wide as the first four words, so the break must fall after "in"; the
    // check below makes sure the whole piece does not fit.
    const long box = font.Utf8Width("Crane aged ten in");
    ASSERT_GT(font.Utf8Width(game), box);
    // Each piece starts its own row; the wide one takes two.
    EXPECT_EQ(CaptionRows({game, time}, Script::SpacedWords, box, 3, font),
              (std::vector<std::string>{"Crane aged ten in", "the first half", "12/31 23:59"}));
    // Too many rows: each piece keeps one, whole, so that the wide one overflows where it shows.
    EXPECT_EQ(CaptionRows({game, time}, Script::SpacedWords, box, 2, font), (std::vector<std::string>{game, time}));
    // An empty piece takes no row.
    EXPECT_EQ(CaptionRows({time, ""}, Script::SpacedWords, box, 2, font), (std::vector<std::string>{time}));
}

// The box of 8 pixels is far narrower than either piece, yet each stays whole in one row: the
// width is no part of the Chinese rule here either.
TEST_F(ShownTextTest, AChineseCaptionKeepsOneRowAPieceAndTheTwelvePixelCell) {
    const std::string game = "靈龜 12歲 7年1月上半", time = "2026/12/31 23:59";
    EXPECT_EQ(CaptionRows({game, time}, Script::ChineseCells, 8, 5, font), (std::vector<std::string>{game, time}));
    EXPECT_EQ(CaptionRows({game, ""}, Script::ChineseCells, 8, 5, font), (std::vector<std::string>{game}));
    EXPECT_EQ(SmallCellHeight(Script::ChineseCells), 12);
}

TEST_F(ShownTextTest, TheSpacedSmallCellDrawsLatinAsLargeAsTheTextFace) {
    // The Latin face is set for the whole platform layer and not for one font, so it is set before
    // the fonts are made and cleared again once both sizes are known.
    qel::platform::SetLatinFace(kLatinFace);
    qel::platform::Font small, text;
    ASSERT_TRUE(small.Create(Big5("標楷體"), static_cast<int>(SmallCellHeight(Script::SpacedWords)), 6, 400));
    ASSERT_TRUE(text.Create(Big5("標楷體"), 16, 8, 400));
    const int smallSize = small.GetLatinPixelSize(), textSize = text.GetLatinPixelSize();
    // Cleared before the skip and the checks, so that later tests do not draw with this face.
    qel::platform::SetLatinFace("");
    // A size of 0 means that the face could not be used, and then there is nothing to compare.
    if (textSize == 0) GTEST_SKIP() << kLatinFace << " is not installed";
    EXPECT_EQ(smallSize, textSize);
    // The Latin letters are as large as in the 16-pixel font, but the small font as a whole must
    // still fit a row of 13 pixels.
    EXPECT_LE(small.GetTextMetrics().height, 13);
}


}  // namespace
