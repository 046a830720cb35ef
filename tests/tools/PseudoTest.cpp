/*
 * Feeds reference texts to pseudo::Pseudo and checks the shape of the result rather than its exact
 * letters, except for texts without letters, which are compared whole. CodePoints decodes the
 * UTF-8 so that the checks count characters and not bytes, and Letters measures length with it.
 * The tests share no state, so their order does not matter.
 */
#include "tools/pseudolocale/Pseudo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// The lead byte gives the length and its payload mask, and each further byte adds six bits: E5 9B
// 9E starts as 5 and ends as U+56DE. Nothing is validated; a sequence cut off at the end yields
// what was read so far.
std::vector<uint32_t> CodePoints(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        uint32_t v = n == 1 ? c : c & (0x7F >> n);
        for (size_t k = 1; k < n && i + k < s.size(); ++k) v = (v << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(v);
        i += n;
    }
    return out;
}

// Characters other than spaces, line breaks and the brackets.
size_t Letters(const std::string& s) {
    size_t n = 0;
    for (uint32_t c : CodePoints(s)) n += c != ' ' && c != '\n' && c != '[' && c != ']';
    return n;
}

// Letters counts placeholders and digits on both sides of the length check. Four characters such
// as the first case need at least six letters back, since 5 * 10 is below 4 * 14 = 56 and 6 * 10
// is not.
TEST(Pseudo, EveryTextBecomesBracketedAccentedLatinWordsFortyPercentLonger) {
    struct Case {
        const char* reference;
        std::vector<const char*> kept;  // pieces that must stay as they are
    };
    const Case cases[] = {
        {"回憶畫廊", {}},
        {"點選看過的結局可再看一次，按右鍵回主選單", {", "}},
        {"{0} 個結局", {"{0}"}},
        {"第{1}年{0}月", {"{1}", "{0}"}},
        {"第一行\n第二行", {"\n"}},
        {"F1 說明", {"1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        const std::string shown = pseudo::Pseudo(c.reference);
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown.front(), '[');
        EXPECT_EQ(shown.back(), ']');
        EXPECT_EQ(shown, pseudo::Pseudo(c.reference)) << "the same every time";
        for (uint32_t code : CodePoints(shown)) {
            EXPECT_FALSE(code >= 0x2E80 && code <= 0xFFEF) << "a CJK character or full-width mark U+" << std::hex << code;
            EXPECT_TRUE(code < 0x80 || (code >= 0xC0 && code <= 0x24F) || (code >= 0x1E00 && code <= 0x1EFF))
                << "not a Latin letter U+" << std::hex << code;
        }
        for (const char* piece : c.kept) EXPECT_NE(shown.find(piece), std::string::npos) << piece << " in " << shown;
        // each reference character gives at least one letter, and the whole is 40 % longer than that
        EXPECT_GE(Letters(shown) * 10, Letters(c.reference) * 14) << shown;
        EXPECT_NE(shown.find(' '), std::string::npos) << "no place to break: " << shown;
    }
}

TEST(Pseudo, LongChineseTextsAreCutIntoShortWords) {
    const std::string shown = pseudo::Pseudo("畫廊檔案已損壞已另存備份並重新開始");
    size_t word = 0, longest = 0;
    for (uint32_t code : CodePoints(shown)) {
        // A bracket counts towards the word it touches, so the limit below includes it.
        word = code == ' ' ? 0 : word + 1;
        longest = std::max(longest, word);
    }
    EXPECT_LE(longest, 8u) << shown;
    EXPECT_NE(pseudo::Pseudo("回憶"), pseudo::Pseudo("畫廊")) << "different characters, different letters";
}

// A text without letters has no words to lengthen: a mark on a small button stays a mark.
TEST(Pseudo, ATextWithoutLettersKeepsItsMarksUnbracketed) {
    // Placeholders and digits do not count as letters here, and the full-width question mark is
    // still expected to become the ASCII one.
    const struct {
        const char* reference;
        const char* shown;
    } cases[] = {
        {"？", "?"},
        {"▼", "▼"},
        {"{0} / {1}", "{0} / {1}"},
        {"{0}/{1}/{2}", "{0}/{1}/{2}"},
        {"{0} / 8", "{0} / 8"},
    };
    for (const auto& c : cases) EXPECT_EQ(pseudo::Pseudo(c.reference), c.shown) << c.reference;
}

}  // namespace
