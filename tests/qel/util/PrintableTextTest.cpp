/*
 * Checks that PrintableText turns control characters, DEL and bytes that are not valid UTF-8 into
 * visible \xNN text, doubles backslashes and leaves other text as it is, from a table of input and
 * expected output.
 */
#include "qel/util/PrintableText.h"

#include <gtest/gtest.h>

namespace {

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct PrintableCase {
    const char* name;
    std::string in;
    std::string out;
};

class PrintableTextTest : public ::testing::TestWithParam<PrintableCase> {};

TEST_P(PrintableTextTest, EscapesWhatATerminalWouldObey) {
    EXPECT_EQ(qel::util::PrintableText(GetParam().in), GetParam().out);
}

// Doubling the backslash keeps a typed \x41 apart from an escaped byte. The NUL case gives its
// length, 3, since a plain literal would end at the a.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintableTextTest,
    ::testing::Values(
        PrintableCase{"Plain", "start_menu 12", "start_menu 12"},
        PrintableCase{"Chinese", "\xE9\x96\x8B\xE9\xA0\xAD", "\xE9\x96\x8B\xE9\xA0\xAD"},
        PrintableCase{"EscapeSequence", "a\x1B[2Jb", "a\\x1B[2Jb"},
        PrintableCase{"NewlineAndTab", "x\ny\tz", "x\\x0Ay\\x09z"},
        PrintableCase{"NulInside", std::string("a\0b", 3), "a\\x00b"},
        PrintableCase{"Delete", "a\x7F", "a\\x7F"},
        PrintableCase{"Backslash", "a\\x41", "a\\\\x41"},
        PrintableCase{"C1Control", "a\xC2\x9B" "b", "a\\xC2\\x9Bb"},
        PrintableCase{"NoBreakSpaceIsPrintable", "a\xC2\xA0" "b", "a\xC2\xA0" "b"},
        PrintableCase{"LoneBig5Byte", "\xB6\x7D", "\\xB6}"},
        PrintableCase{"CutSequence", "a\xE9\x96", "a\\xE9\\x96"},
        PrintableCase{"Overlong", "\xC0\xAF", "\\xC0\\xAF"},
        PrintableCase{"Surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
        PrintableCase{"Emoji", "\xF0\x9F\x8C\xB8", "\xF0\x9F\x8C\xB8"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
