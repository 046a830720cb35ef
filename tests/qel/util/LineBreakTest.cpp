// Line breaking of Chinese text: lines keep within their width, characters and ASCII words stay
// whole, and punctuation keeps to its side of a break.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qel/platform/TextCodec.h"
#include "qel/util/LineBreak.h"

namespace {

using qel::platform::Big5ToUtf8;
using qel::platform::Utf8ToBig5;

// BreakLines counts bytes of Big5, so the text goes in as Big5; the lines come back as UTF-8 to
// compare with the literals.
std::vector<std::string> Broken(const char* utf8, long width) {
    std::vector<std::string> out;
    for (const std::string& line : qel::util::BreakLines(Utf8ToBig5(utf8), width)) out.push_back(Big5ToUtf8(line));
    return out;
}

TEST(LineBreak, FollowsTheRulesForChineseText) {
    struct Case {
        const char* name;
        const char* text;
        long width;  // bytes: two for each Chinese character
        std::vector<std::string> lines;
    };
    // A mark that may not begin a line pulls the character before it down. 好痛啊……真的 at 8 bytes
    // would fill the first line with 好痛啊…, but neither half of the ellipsis may lead, so 啊 goes
    // down with both and 好痛 stands alone. In 金錢+300兩 at 7 bytes, +30 would still fit after 金錢, but
    // the number is not split. When a whole line is closing marks, the rule gives way so that a
    // break can be made.
    const Case kCases[] = {
        {"fits on one line", "好香的蟠桃", 10, {"好香的蟠桃"}},
        {"plain break where the line fills", "一二三四五六七", 8, {"一二三四", "五六七"}},
        {"a question mark never begins a line", "嚐一口也無妨吧？好", 14, {"嚐一口也無妨", "吧？好"}},
        {"a comma never begins a line", "一二三四，五六", 8, {"一二三", "四，五六"}},
        {"a closing quote never begins a line", "他說一二」三四", 8, {"他說一", "二」三四"}},
        {"an ellipsis never begins a line", "好痛啊……真的", 8, {"好痛", "啊……真", "的"}},
        {"two closing marks in a row go down together", "一二三四。」五", 8, {"一二三", "四。」五"}},
        {"an opening quote never ends a line", "一二三「四五」", 8, {"一二三", "「四五」"}},
        {"an opening bracket never ends a line", "一二三（四）", 8, {"一二三", "（四）"}},
        {"a signed number stays whole", "金錢+300兩", 7, {"金錢", "+300兩"}},
        {"a newline always breaks", "一二\n三四", 20, {"一二", "三四"}},
        {"spaces at a break are dropped", "ab cd ef", 5, {"ab cd", "ef"}},
        {"a line of nothing but closing marks still breaks", "。。。。", 4, {"。。", "。。"}},
        {"an empty text is one empty line", "", 10, {""}},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(Broken(c.text, c.width), c.lines) << c.name;
        // The text is broken afresh because the width is in Big5 bytes, and the UTF-8 lines from
        // Broken take three bytes for a Chinese character instead of two.
        for (const std::string& line : qel::util::BreakLines(Utf8ToBig5(c.text), c.width))
            EXPECT_LE(static_cast<long>(line.size()), c.width) << c.name << ": " << Big5ToUtf8(line);
    }
}

}  // namespace

// Breaking text of languages written with spaces, measured by a stand-in for a font: each
// character two wide, "i" one and "W" three, so the tests read in characters.
namespace words {

// A space counts two like most characters, and so does each invalid byte, which decodes to U+FFFD:
// WW WW is 3+3+2+3+3 = 14, iiii iiii is 4+2+4 = 10.
long FakeWidth(std::string_view utf8) {
    long width = 0;
    for (const uint32_t c : qel::platform::Utf8ToCodePoints(utf8)) {
        if (c >= 0x300 && c <= 0x36F) continue;  // a combining mark takes no room
        width += c == 'W' ? 3 : c == 'i' ? 1 : 2;
    }
    return width;
}

// Within words this hides the Broken above, and its widths are those of FakeWidth, not bytes.
std::vector<std::string> Broken(const char* utf8, long width) { return qel::util::BreakWords(utf8, width, FakeWidth); }

TEST(LineBreakWords, BreaksAtSpacesByMeasuredWidth) {
    struct Case {
        const char* name;
        const char* text;
        long width;  // two for most characters; "i" one, "W" three
        std::vector<std::string> lines;
    };
    // Some widths sit right at the edge: verylongword is 12 times 2 = 24 and just fits a line of
    // 24, so it moves down whole. In the combining mark case a, b and e fill 6 and the mark adds
    // 0, so it stays with the e. An indent of two spaces takes 4 and abcd 8, which makes 12, over
    // the width of 8, so the indent goes.
    const Case kCases[] = {
        {"fits on one line", "the guardian", 24, {"the guardian"}},
        {"breaks at the last space that fits", "the guardian watches", 24, {"the guardian", "watches"}},
        {"the space at a break is dropped", "ab cd", 4, {"ab", "cd"}},
        {"several spaces at a break are dropped", "ab   cd", 6, {"ab", "cd"}},
        {"spaces inside a line stay", "ab  cd", 12, {"ab  cd"}},
        {"narrow letters fit more", "iiii iiii", 10, {"iiii iiii"}},
        {"wide letters fit fewer", "WW WW", 9, {"WW", "WW"}},
        {"a word never splits when it fits a line of its own", "a verylongword", 24, {"a", "verylongword"}},
        {"a word wider than the line splits between characters", "abcdefgh", 6, {"abc", "def", "gh"}},
        {"the rest of a split word takes the next words", "abcdefg hi", 8, {"abcd", "efg", "hi"}},
        {"a character wider than the line stands alone", "WW", 2, {"W", "W"}},
        {"accented letters are characters, not bytes", "ŧĥëğ", 4, {"ŧĥ", "ëğ"}},
        {"a combining mark stays with its letter", "abe\u0301cd", 6, {"abe\u0301", "cd"}},
        {"a newline always breaks", "ab\ncd", 20, {"ab", "cd"}},
        {"an empty paragraph is an empty line", "ab\n\ncd", 20, {"ab", "", "cd"}},
        {"an empty text is one empty line", "", 10, {""}},
        {"spaces that end a paragraph go", "ab  \ncd", 20, {"ab", "cd"}},
        {"an indent stays on the first line", "  ab cd", 20, {"  ab cd"}},
        {"an indent that leaves no room goes", "  abcd", 8, {"abcd"}},
        {"a text of spaces is one empty line", "   ", 10, {""}},
        {"a width of zero still makes progress", "ab", 0, {"a", "b"}},
        {"invalid bytes are characters of their own", "a\xFF\xFE" "b", 4, {"a\xFF", "\xFE" "b"}},
    };
    for (const Case& c : kCases) {
        const std::vector<std::string> lines = Broken(c.text, c.width);
        EXPECT_EQ(lines, c.lines) << c.name;
        for (const std::string& line : lines) {
            // A line of one character may be wider than the limit, as W at width 2 or a at width
            // 0, since each line has to take at least one for breaking to end.
            if (qel::platform::Utf8ToCodePoints(line).size() > 1)
                EXPECT_LE(FakeWidth(line), c.width) << c.name << ": " << line;
        }
    }
}

TEST(LineBreakWords, KeepsEveryWordOfTheText) {
    // However the lines fall, joining them with spaces gives the words back (the widths hold
    // the longest word, "guardian", 16).
    const std::string text = "The guardian watches over her as she grows, half month by half month";
    // The text measures 135 in all, so even the widest line tried, 86, breaks it.
    for (long width = 16; width <= 90; width += 5) {
        std::string joined;
        // The words have one space between them, so the space dropped at each break is the one put
        // back here.
        for (const std::string& line : Broken(text.c_str(), width)) joined += (joined.empty() ? "" : " ") + line;
        EXPECT_EQ(joined, text) << "width " << width;
    }
}

}  // namespace words
