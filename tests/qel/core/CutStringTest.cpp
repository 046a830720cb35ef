/*
 * Checks how CutString breaks Big5 text into lines no wider than a given number of bytes. A table
 * pairs each text and width with the expected result and lines, and a second test covers a number
 * that is longer than a line. Lines turns the result into plain strings, so that a mismatch is
 * easy to read.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Big5Text.h"
#include "qel/core/QelString.h"

namespace {

std::vector<std::string> Lines(const Array<QelString>& lines) {
    std::vector<std::string> out;
    for (const QelString& line : lines) out.emplace_back(line.c_str(), line.GetLength());
    return out;
}

std::string Repeat(const std::string& piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
}

const std::string kSun = Big5({0xA4E9});  // 日

}  // namespace

TEST(CutStringTest, BreaksIntoLines) {
    struct Case {
        const char* name;
        std::string text;
        long width;
        bool ok;
        std::vector<std::string> lines;
    };
    // Widths count bytes and a Big5 character takes two: 60 characters at width 50 give lines of
    // 25, 25 and 10. At width 5 two characters fill four bytes and the fifth stays free. A cut
    // after ten bytes of "abcdefgh12345" would split the number, so all of "12345" moves to the
    // next line.
    const Case cases[] = {
        {"60 chars by 50", Repeat(kSun, 60), 50, true, {Repeat(kSun, 25), Repeat(kSun, 25), Repeat(kSun, 10)}},
        {"60 chars by 26", Repeat(kSun, 60), 26, true,
         {Repeat(kSun, 13), Repeat(kSun, 13), Repeat(kSun, 13), Repeat(kSun, 13), Repeat(kSun, 8)}},
        {"odd width leaves a byte free", Repeat(kSun, 3), 5, true, {Repeat(kSun, 2), kSun}},
        {"number carried whole", "abcdefgh12345", 10, true, {"abcdefgh", "12345"}},
        {"number with dot carried", "abcdefg3.14x", 9, true, {"abcdefg", "3.14x"}},
        {"number ends at the edge", "abcdefgh12 x", 10, true, {"abcdefgh12", " x"}},
        {"second dot ends the number", "1.2.3", 3, true, {"1.2", ".3"}},
        {"newline", "a\nb", 10, true, {"a", "b"}},
        {"two newlines", "\n\n", 10, true, {"", ""}},
        {"fits", "hello", 10, true, {"hello"}},
        {"mixed", "ab" + kSun + "cd", 4, true, {"ab" + kSun, "cd"}},
        {"width 1 before a wide char", kSun + "a", 1, false, {""}},
        {"negative width", "abc", -1, false, {}},
        {"zero width", "abc", 0, false, {""}},
        {"empty text", "", 10, false, {""}},
        {"dangling lead byte", "ab\xA4", 10, true, {"ab"}},
    };
    for (const Case& c : cases) {
        Array<QelString> lines;
        // The old entry shows whether the output is cleared. A negative width returns false and
        // leaves it in place, while every other case replaces it, even those that fail.
        lines.Append(QelString("old"));
        const bool ok = CutString(QelString(c.text.data(), static_cast<int>(c.text.size())), lines, c.width);
        EXPECT_EQ(ok, c.ok) << c.name;
        EXPECT_EQ(Lines(lines), c.width < 0 ? std::vector<std::string>{"old"} : c.lines) << c.name;
    }
}

TEST(CutStringTest, NumberLongerThanALineStillEnds) {
    Array<QelString> lines;
    EXPECT_TRUE(CutString(QelString("12345678901234"), lines, 5));
    // Without this check an empty result would make GetSize() - 1 wrap round to a huge index. The
    // 14 digits do not fit in 5 bytes, but the last line still holds them whole.
    ASSERT_GT(lines.GetSize(), 0u);
    EXPECT_STREQ(lines[lines.GetSize() - 1].c_str(), "12345678901234");
}
