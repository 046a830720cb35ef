// The font layer's two paths: Big5 in cells, exactly as the game's texts have always been drawn,
// and UTF-8 with the faces' own advances, a fallback face for what the Kai face lacks and a box
// for what no face has.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "qel/platform/Font.h"
#include "qel/platform/PngFile.h"
#include "qel/platform/TextCodec.h"

namespace {

using qel::platform::Big5;
using qel::platform::Font;
using qel::platform::MonoBitmap;

long LitPixels(const MonoBitmap& bitmap) {
    long lit = 0;
    for (uint8_t v : bitmap.bits) lit += v != 0;
    return lit;
}

long LitColumns(const MonoBitmap& bitmap) {
    long columns = 0;
    for (int x = 0; x < bitmap.width; ++x) {
        bool any = false;
        for (int y = 0; y < bitmap.height && !any; ++y) any = bitmap.Lit(x, y);
        columns += any;
    }
    return columns;
}

uint64_t Fingerprint(const MonoBitmap& bitmap) {
    uint64_t hash = 1469598103934665603ull;  // FNV-1a over the pixels
    for (uint8_t v : bitmap.bits) hash = (hash ^ v) * 1099511628211ull;
    return hash;
}

class FontUtf8Test : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(kai.Create(Big5("標楷體"), 16, 8, 400)); }
    Font kai;
};

// Fingerprints of Big5 lines drawn by the font layer before it had a UTF-8 path (with the
// fonts-arphic-ukai of the build machine): the cell rendering must not move a pixel.
TEST_F(FontUtf8Test, Big5LinesDrawAsBefore) {
    struct Case {
        const char* text;
        int height, width, weight;
        bool italic, underline;
        int pixelsWide;
        long lit;
        uint64_t fingerprint;
    };
    const Case kCases[] = {
        {"天使養成：十歲的女孩", 16, 8, 400, false, false, 160, 380, 0xb319beb929776c75ull},
        {"金錢+300兩 (HP) abc", 16, 8, 400, false, false, 152, 323, 0x351c5aee2a43b274ull},
        {"「大色狼！」……", 24, 12, 700, false, false, 192, 575, 0x54e0c381eb78ba42ull},
        {"體力 Wiggle", 12, 6, 400, true, true, 66, 202, 0x7da6d81ddfbf219bull},
        {"父親", 30, 15, 400, false, false, 60, 233, 0x9ef2e5e682ecbb0aull},
    };
    for (const Case& c : kCases) {
        Font font;
        ASSERT_TRUE(font.Create(Big5("標楷體"), c.height, c.width, c.weight, c.italic, c.underline));
        const char* big5 = Big5(c.text);
        MonoBitmap line;
        font.RenderLine(big5, std::strlen(big5), line);
        EXPECT_EQ(line.width, c.pixelsWide) << c.text;
        EXPECT_EQ(line.height, c.height) << c.text;
        EXPECT_EQ(LitPixels(line), c.lit) << c.text;
        EXPECT_EQ(Fingerprint(line), c.fingerprint) << c.text;
    }
}

TEST_F(FontUtf8Test, AdvancesAreTheFacesOwn) {
    // A proportional face: "i" is narrower than "W", and kerned pairs close up.
    Font sans;
    ASSERT_TRUE(sans.Create("DejaVu Sans", 16, 8, 400));
    ASSERT_EQ(sans.GetFamily(), "DejaVu Sans");
    EXPECT_GT(sans.Utf8Width("i"), 0);
    EXPECT_GT(sans.Utf8Width("W"), sans.Utf8Width("i"));
    EXPECT_LT(sans.Utf8Width("AV"), sans.Utf8Width("A") + sans.Utf8Width("V"));
    EXPECT_NE(sans.Utf8Width("iiii"), sans.Utf8Width("WWWW"));

    // The Kai face's own Latin letters are all one advance, narrower than the Big5 cell; its
    // Chinese characters one em each, narrower than their two cells.
    const int letter = kai.Utf8Width("i");
    EXPECT_GT(letter, 0);
    EXPECT_EQ(kai.Utf8Width("W"), letter);
    EXPECT_EQ(kai.Utf8Width("iiii"), 4 * letter);  // no kerning in the Kai face
    EXPECT_LE(kai.Utf8Width("iiii"), kai.LineWidth(4));
    EXPECT_GT(kai.Utf8Width("天使"), 2 * letter);
    EXPECT_LE(kai.Utf8Width("天使"), kai.LineWidth(4));
    EXPECT_EQ(kai.Utf8Width(""), 0);

    MonoBitmap line;
    kai.RenderUtf8("The guardian watches over her", line);
    EXPECT_EQ(line.width, kai.Utf8Width("The guardian watches over her"));
    EXPECT_EQ(line.height, kai.GetTextMetrics().height);
    EXPECT_GT(LitPixels(line), 200);
}

TEST_F(FontUtf8Test, CharactersTheKaiFaceLacksComeFromAFallbackFace) {
    // The Kai face covers Latin, Greek and Cyrillic; Armenian, Georgian, Hebrew and these Latin
    // letters it does not.
    const char* kMissing[] = {"Ա", "ა", "א", "ƈ", "ẞ", "ʒ"};
    for (const char* text : kMissing) {
        size_t length = 0;
        const uint32_t codePoint = qel::platform::DecodeUtf8(text, &length);
        const std::string family = kai.FamilyFor(codePoint);
        EXPECT_FALSE(family.empty()) << text << ": no installed face has it";
        EXPECT_NE(family, kai.GetFamily()) << text;
        MonoBitmap line;
        kai.RenderUtf8(text, line);
        EXPECT_GT(line.width, 0) << text;
        EXPECT_GT(LitPixels(line), 8) << text;
    }
    for (const char* covered : {"Ŧ", "ğ", "ŕ", "Д", "α"}) {
        size_t length = 0;
        EXPECT_EQ(kai.FamilyFor(qel::platform::DecodeUtf8(covered, &length)), kai.GetFamily()) << covered;
    }
}

TEST_F(FontUtf8Test, InvalidBytesShowTheReplacementCharacter) {
    MonoBitmap bad, replacement;
    kai.RenderUtf8("a\xFF" "b", bad);
    kai.RenderUtf8("a\xEF\xBF\xBD" "b", replacement);
    EXPECT_EQ(bad.width, replacement.width);
    EXPECT_EQ(bad.bits, replacement.bits);
    EXPECT_GT(kai.Utf8Width("\xFF"), 0);
    EXPECT_GT(LitPixels(bad), LitPixels([&] {
                  MonoBitmap ab;
                  kai.RenderUtf8("ab", ab);
                  return ab;
              }()));
}

TEST_F(FontUtf8Test, ControlCharactersTakeNoRoom) {
    EXPECT_EQ(kai.Utf8Width("ab\n\t\x01"), kai.Utf8Width("ab"));
}

TEST_F(FontUtf8Test, AFallbackFaceKeepsToTheCell) {
    // Glyphs from another face sit on the same baseline in a cell of the same height.
    MonoBitmap line;
    kai.RenderUtf8("xԱx", line);
    ASSERT_EQ(line.height, 16);
    EXPECT_GT(LitColumns(line), 8);
    const int ascent = kai.GetTextMetrics().ascent;
    long belowBaseline = 0;
    for (int y = ascent + 1; y < line.height; ++y)
        for (int x = 0; x < line.width; ++x) belowBaseline += line.Lit(x, y);
    EXPECT_LE(belowBaseline, 2);  // x and Ա rest on the baseline
}

// Draws a sample of each path into build/tests/text-samples.png to be looked at.
TEST_F(FontUtf8Test, WritesASampleOfBothPaths) {
    const std::string kLines[] = {"天使養成：十歲的女孩，由父親撫養。", "[Ŧĥë ğüàŕðïàñ ŵàţçĥëš]",
                                  "The guardian watches over her", "Ա ა א ƈ ẞ ʒ \xFF AV Wi"};
    Font large, sans;
    ASSERT_TRUE(large.Create(Big5("標楷體"), 24, 12, 400));
    ASSERT_TRUE(sans.Create("DejaVu Sans", 16, 8, 400));
    const int scale = 2, rowHeight = 28;
    const int width = 420, height = rowHeight * 11;
    std::vector<uint16_t> frame(static_cast<size_t>(width) * height, 0x7FFF);
    auto put = [&](const MonoBitmap& line, int top, uint16_t ink) {
        for (int y = 0; y < line.height; ++y)
            for (int x = 0; x < line.width && x + 4 < width; ++x)
                if (line.Lit(x, y)) frame[static_cast<size_t>(top + y) * width + x + 4] = ink;
    };
    int row = 0;
    for (const Font* font : {&kai, &large, &sans}) {
        MonoBitmap line;
        if (font != &sans) {  // the Latin face has no Chinese, and the Big5 path no fallback
            const std::string big5 = qel::platform::Utf8ToBig5(kLines[0]);
            font->RenderLine(big5.data(), big5.size(), line);
            put(line, 2 + rowHeight * row++, 0x001F);  // Big5 path in blue
        }
        for (int i = 1; i < 4; ++i) {
            font->RenderUtf8(kLines[i], line);
            put(line, 2 + rowHeight * row++, 0);
        }
    }
    std::vector<uint16_t> big(frame.size() * scale * scale);
    for (int y = 0; y < height * scale; ++y)
        for (int x = 0; x < width * scale; ++x)
            big[static_cast<size_t>(y) * width * scale + x] = frame[static_cast<size_t>(y / scale) * width + x / scale];
    std::string error;
    EXPECT_TRUE(qel::platform::WritePng("text-samples.png",
                                        qel::platform::Rgba555(big.data(), width * scale, height * scale, width * scale * 2),
                                        &error))
        << error;
}

}  // namespace
