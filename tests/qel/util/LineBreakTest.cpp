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

// Breaking is done in Big5, where a Chinese character takes two bytes, so a width of 8 holds four
// of them. The lines come back as UTF-8 to match the literals in the cases.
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
    // When a closing mark would begin a line, the character ahead of it goes down too: at width 8,
    // 一二三四 fills the line, so 四 moves down with the comma and the lines hold 6 and 8 bytes. A
    // signed number moves as a unit: 金錢 and +300 need 8 bytes where 7 are allowed.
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
        // The width is checked on the Big5 lines, since Broken's UTF-8 takes three bytes for each
        // of these Chinese characters.
        for (const std::string& line : qel::util::BreakLines(Utf8ToBig5(c.text), c.width))
            EXPECT_LE(static_cast<long>(line.size()), c.width) << c.name << ": " << Big5ToUtf8(line);
    }
}

}  // namespace
