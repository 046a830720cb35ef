// The font layer's two paths: Big5 in cells, exactly as the game's texts have always been drawn,
// and UTF-8 with the faces' own advances, a fallback face for what the Kai face lacks and a box
// for what no face has.
#include <gtest/gtest.h>

#include <algorithm>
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
// fonts-arphic-ukai and fonts-wqy-zenhei of the build machine): the cell rendering must not move a pixel, whatever
// Latin face is set.
void ExpectBig5LinesAsBefore() {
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
        // a 12-pixel cell: the small face's bitmaps (fonts-wqy-zenhei), not the Kai face
        {"體力 Wiggle", 12, 6, 400, true, true, 66, 244, 0xcf09ed81f449019ull},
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

TEST_F(FontUtf8Test, Big5LinesDrawAsBefore) { ExpectBig5LinesAsBefore(); }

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

TEST_F(FontUtf8Test, ACharacterNoFaceHasIsABox) {
    // A private-use code point of the last plane: no installed face draws it.
    const std::string text = "\xF4\x8F\xBF\xBD";  // U+10FFFD
    ASSERT_EQ(kai.FamilyFor(0x10FFFD), "");
    MonoBitmap box;
    kai.RenderUtf8(text, box);
    EXPECT_EQ(box.width, kai.GetTextMetrics().maxCharWidth);
    // An outline: lit on its edges, unlit inside.
    long lit = LitPixels(box);
    EXPECT_GT(lit, 2 * 6);
    EXPECT_LT(lit, box.width * box.height / 2);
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

// Fonts made while the game's Latin face is set; the setting is cleared again after each case.
class LatinFaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        qel::platform::SetLatinFace("DejaVu Serif");
        ASSERT_TRUE(font.Create(Big5("標楷體"), 16, 8, 400));
        ASSERT_EQ(font.GetLatinFamily(), "DejaVu Serif") << "fonts-dejavu-core is not installed";
    }
    void TearDown() override { qel::platform::SetLatinFace(""); }
    Font font;
};

uint32_t CodePoint(const char* utf8) {
    size_t length = 0;
    return qel::platform::DecodeUtf8(utf8, &length);
}

TEST_F(LatinFaceTest, EachScriptComesFromItsFace) {
    struct Case {
        const char* character;
        const char* family;
    };
    const Case kCases[] = {
        {"a", "DejaVu Serif"}, {"W", "DejaVu Serif"}, {" ", "DejaVu Serif"}, {"7", "DejaVu Serif"},
        {"é", "DejaVu Serif"},   // Latin-1
        {"Ŧ", "DejaVu Serif"},   // Latin Extended-A
        {"ƈ", "DejaVu Serif"},   // Latin Extended-B
        {"ẞ", "DejaVu Serif"},   // Latin Extended Additional
        {"ʒ", "DejaVu Serif"},   // IPA
        {"α", "DejaVu Serif"}, {"Ω", "DejaVu Serif"},  // Greek
        {"Д", "DejaVu Serif"}, {"ж", "DejaVu Serif"},  // Cyrillic
        {"—", "DejaVu Serif"}, {"…", "DejaVu Serif"}, {"“", "DejaVu Serif"},  // general punctuation
        {"天", "AR PL UKai TW"}, {"體", "AR PL UKai TW"},  // Chinese keeps the Kai face
        {"「", "AR PL UKai TW"}, {"，", "AR PL UKai TW"}, {"Ａ", "AR PL UKai TW"},  // and its punctuation
    };
    for (const Case& c : kCases) EXPECT_EQ(font.FamilyFor(CodePoint(c.character)), c.family) << c.character;
    // Outside the Latin face's ranges and the Kai face: a fallback face, as without a Latin face.
    EXPECT_FALSE(font.FamilyFor(CodePoint("א")).empty());
    EXPECT_NE(font.FamilyFor(CodePoint("א")), "AR PL UKai TW");
}

TEST_F(LatinFaceTest, LatinLettersTakeTheirOwnAdvancesAndKerning) {
    EXPECT_LT(font.Utf8Width("i"), font.Utf8Width("W"));
    EXPECT_LT(font.Utf8Width("iiii"), font.Utf8Width("mmmm"));
    for (const char* pair : {"AV", "To", "Wa"}) {
        const std::string text(pair);
        EXPECT_LT(font.Utf8Width(text), font.Utf8Width(text.substr(0, 1)) + font.Utf8Width(text.substr(1)))
            << pair << " is not kerned";
    }
    // No kerning across faces: a Chinese word then a Latin one take their two widths.
    EXPECT_EQ(font.Utf8Width("天使 Angel"), font.Utf8Width("天使") + font.Utf8Width(" Angel"));
    // The Chinese characters are the Kai face's, as drawn by a font with no Latin face.
    qel::platform::SetLatinFace("");
    Font kaiOnly;
    ASSERT_TRUE(kaiOnly.Create(Big5("標楷體"), 16, 8, 400));
    MonoBitmap withLatin, without;
    font.RenderUtf8("天使養成", withLatin);
    kaiOnly.RenderUtf8("天使養成", without);
    EXPECT_EQ(withLatin.width, without.width);
    EXPECT_EQ(withLatin.bits, without.bits);
    EXPECT_NE(font.Utf8Width("The guardian"), kaiOnly.Utf8Width("The guardian"));
}

TEST_F(LatinFaceTest, LatinLettersFitTheCellOnItsBaseline) {
    struct Case {
        int height, width, weight;
    };
    const Case kCases[] = {{16, 8, 400}, {16, 8, 700}, {13, 6, 400}, {12, 6, 400}, {24, 12, 400}, {30, 15, 400}};
    for (const Case& c : kCases) {
        qel::platform::SetLatinFace("");
        Font kaiOnly;
        ASSERT_TRUE(kaiOnly.Create(Big5("標楷體"), c.height, c.width, c.weight));
        qel::platform::SetLatinFace("DejaVu Serif");
        Font withLatin;
        ASSERT_TRUE(withLatin.Create(Big5("標楷體"), c.height, c.width, c.weight));
        ASSERT_GT(withLatin.GetLatinPixelSize(), 0) << c.height;
        const auto metrics = withLatin.GetTextMetrics();
        EXPECT_EQ(metrics.height, kaiOnly.GetTextMetrics().height) << c.height;
        EXPECT_EQ(metrics.ascent, kaiOnly.GetTextMetrics().ascent) << c.height;

        // Drawn with room above and below the cell: nothing may fall outside it.
        const std::string sample = "HÉÅÇ gjpqy Qß";
        const int margin = 8;
        MonoBitmap room;
        room.width = withLatin.Utf8Width(sample);
        room.height = metrics.height + 2 * margin;
        room.bits.assign(static_cast<size_t>(room.width) * room.height, 0);
        withLatin.DrawUtf8(sample, 0, margin, room);
        long outside = 0, bottomOfH = -1;
        for (int y = 0; y < room.height; ++y)
            for (int x = 0; x < room.width; ++x) {
                if (!room.Lit(x, y)) continue;
                if (y < margin || y >= margin + metrics.height) ++outside;
                if (x < withLatin.Utf8Width("H")) bottomOfH = y - margin;
            }
        EXPECT_EQ(outside, 0) << c.height << " px: the Latin face is too large for the cell";
        EXPECT_EQ(bottomOfH, metrics.ascent - 1) << c.height << " px: H does not stand on the baseline";
    }
}

TEST_F(LatinFaceTest, BoldIsHeavier) {
    Font bold;
    ASSERT_TRUE(bold.Create(Big5("標楷體"), 16, 8, 700));
    MonoBitmap regularLine, boldLine;
    font.RenderUtf8("The guardian watches", regularLine);
    bold.RenderUtf8("The guardian watches", boldLine);
    EXPECT_GT(LitPixels(boldLine), LitPixels(regularLine) * 11 / 10);
}

TEST_F(LatinFaceTest, TheBig5PathIgnoresIt) { ExpectBig5LinesAsBefore(); }

TEST_F(LatinFaceTest, AFamilyNotInstalledLeavesTheFontsOwnFace) {
    qel::platform::SetLatinFace("No Such Family Anywhere");
    Font plain;
    ASSERT_TRUE(plain.Create(Big5("標楷體"), 16, 8, 400));
    EXPECT_EQ(plain.GetLatinFamily(), "");
    EXPECT_EQ(plain.GetLatinPixelSize(), 0);
    EXPECT_EQ(plain.FamilyFor('W'), "AR PL UKai TW");
    EXPECT_EQ(plain.Utf8Width("iW"), 2 * plain.Utf8Width("i"));
}

TEST_F(LatinFaceTest, TheDefaultFontFollowsTheSetting) {
    EXPECT_EQ(qel::platform::DefaultFont().GetLatinFamily(), "DejaVu Serif");
    qel::platform::SetLatinFace("");
    EXPECT_EQ(qel::platform::DefaultFont().GetLatinFamily(), "");
}

// Small cells are drawn by the face with hand-tuned bitmaps (fonts-wqy-zenhei), larger ones and
// other faces as asked; bold and italic follow the cell height alike.
TEST(SmallFaceTest, TheCellHeightChoosesTheFace) {
    struct Case {
        const char* face;
        int height, width, weight;
        const char* family;
    };
    const Case kCases[] = {
        {"標楷體", 11, 6, 400, "AR PL UKai TW"},           {"標楷體", 12, 6, 400, "WenQuanYi Zen Hei Sharp"},
        {"標楷體", 13, 6, 400, "WenQuanYi Zen Hei Sharp"}, {"標楷體", 14, 7, 700, "WenQuanYi Zen Hei Sharp"},
        {"AR PL UKai TW", 12, 0, 400, "WenQuanYi Zen Hei Sharp"}, {"標楷體", 15, 8, 400, "AR PL UKai TW"},
        {"標楷體", 16, 8, 400, "AR PL UKai TW"},           {"DejaVu Sans", 12, 6, 400, "DejaVu Sans"},
    };
    for (const Case& c : kCases) {
        Font font;
        ASSERT_TRUE(font.Create(Big5(c.face), c.height, c.width, c.weight)) << c.face << " " << c.height;
        EXPECT_EQ(font.GetFamily(), c.family) << c.face << " " << c.height << " (fonts-wqy-zenhei installed?)";
        EXPECT_EQ(font.GetTextMetrics().height, c.height);
    }
}

// In each small cell the small texts' characters keep inside the cell (nothing cut at its top or
// bottom), take their cells' width and stay apart: a wrong baseline or size would cut or merge them.
TEST(SmallFaceTest, SmallTextsKeepToTheirCells) {
    const char* kTexts[] = {"----無存檔----", "自動存檔：尚無", "鶴 10歲 7年1月上", "01/03 07:22", "讀取第4格"};
    for (int height : {12, 13, 14}) {
        Font font;
        const int width = height / 2;
        ASSERT_TRUE(font.Create(Big5("標楷體"), height, width, 400));
        for (const char* text : kTexts) {
            const char* big5 = Big5(text);
            const size_t len = std::strlen(big5);
            MonoBitmap tall;  // the cell drawn 4 pixels down a bitmap 8 pixels higher than it
            tall.width = font.LineWidth(len) + 8;
            tall.height = height + 8;
            tall.bits.assign(static_cast<size_t>(tall.width) * tall.height, 0);
            font.DrawLine(big5, len, 4, 4, tall);
            long outside = 0, inside = 0;
            for (int y = 0; y < tall.height; ++y)
                for (int x = 0; x < tall.width; ++x) (y < 4 || y >= 4 + height || x < 4 ? outside : inside) += tall.Lit(x, y);
            EXPECT_EQ(outside, 0) << text << " at " << height;
            EXPECT_GT(inside, static_cast<long>(len) * 6) << text << " at " << height;
        }
        // 無 drawn alone: its strokes fill most of its cell's width, and do not touch the next cell.
        MonoBitmap one;
        font.RenderLine(Big5("無無"), 4, one);
        const int cell = 2 * width;
        int firstLit = cell, lastLit = -1;
        for (int y = 0; y < one.height; ++y)
            for (int x = 0; x < cell; ++x)
                if (one.Lit(x, y)) firstLit = std::min(firstLit, x), lastLit = std::max(lastLit, x);
        EXPECT_GE(lastLit - firstLit + 1, cell - 3) << height;
        for (int y = 0; y < one.height; ++y) EXPECT_FALSE(one.Lit(cell - 1, y) && one.Lit(cell, y)) << height;
    }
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
