/*
 * Checks the Big5 conversions between half and full width characters and between digits and
 * Chinese numerals, with and without unit characters. Table rows run through Converted, which
 * calls one conversion and returns the raw bytes of its result. Expected texts are built from
 * character codes, so they do not depend on how this source is encoded. Further tests feed a
 * result back through its inverse, convert a string into itself, and go past the longest number
 * that gets units.
 */
#include <string>

#include <gtest/gtest.h>

#include "Big5Text.h"
#include "qel/core/QelString.h"

namespace {

using Convert = void (*)(QelString&, const char*);

// The target starts with old content, so a conversion that appends, or leaves the target alone on
// empty input, fails. The length is passed explicitly so that the reported length is checked along
// with the bytes.
std::string Converted(Convert convert, const std::string& source) {
    QelString target("stale");
    convert(target, source.c_str());
    return std::string(target.c_str(), target.GetLength());
}

// Big5 codes used below.
constexpr uint16_t kFullA = 0xA2CF, kFullb = 0xA2EA, kFull1 = 0xA2B0, kFullDot = 0xA14F,
                   kEmDash = 0xA158, kFullMinus = 0xA1D0, kFullw = 0xA340, kFullz = 0xA343;
constexpr uint16_t kLow0 = 0xA1B3, kLow1 = 0xA440, kLow2 = 0xA447, kLow4 = 0xA57C, kLow5 = 0xA4AD,
                   kLow7 = 0xA443, kLow9 = 0xA445;
constexpr uint16_t kUp1 = 0xB3FC, kUp5 = 0xA5EE;
constexpr uint16_t kTen = 0xA451, kHundred = 0xA6CA, kThousand = 0xA464, kUpTen = 0xAC42;
constexpr uint16_t kWan = 0xB855, kYi = 0xBBF5;
constexpr uint16_t kSun = 0xA4E9;  // 日, an ordinary character

}  // namespace

TEST(ChineseTextTest, IsUnicodeMarksLeadBytes) {
    EXPECT_FALSE(IsUnicode('A'));
    EXPECT_FALSE(IsUnicode(static_cast<unsigned char>(0x9F)));
    EXPECT_TRUE(IsUnicode(static_cast<unsigned char>(0xA0)));
    // Where char is signed, 0xFE arrives as a negative number, so the comparison must be made on
    // the unsigned value.
    EXPECT_TRUE(IsUnicode(static_cast<char>(0xFE)));
}

// H and V differ here in the minus sign, kEmDash against kFullMinus, and the V inverse leaves
// kEmDash unchanged. Characters with no counterpart are copied through, and two-byte characters
// are stepped over whole so that their second byte is not taken for a digit or letter.
TEST(ChineseTextTest, WidthAndNumeralConversions) {
    struct Case {
        const char* name;
        Convert convert;
        std::string source;
        std::string expected;
    };
    const Case cases[] = {
        {"H", HalfToFull_H, "Ab-1.", Big5({kFullA, kFullb, kEmDash, kFull1, kFullDot})},
        {"V", HalfToFull_V, "Ab-1.", Big5({kFullA, kFullb, kFullMinus, kFull1, kFullDot})},
        {"H letters w-z", HalfToFull_H, "wz", Big5({kFullw, kFullz})},
        {"H keeps", HalfToFull_H, Big5({kSun, ' ', '!'}), Big5({kSun, ' ', '!'})},
        {"H empty", HalfToFull_H, "", ""},
        {"back H", FullToHalf_H, Big5({kFullA, kFullb, kEmDash, kFull1, kFullDot, kSun}), "Ab-1." + Big5({kSun})},
        {"back V", FullToHalf_V, Big5({kFullMinus, kEmDash}), "-" + Big5({kEmDash})},
        {"L", IntegerToChineseL, "2024", Big5({kLow2, kLow0, kLow2, kLow4})},
        {"U", IntegerToChineseU, "15", Big5({kUp1, kUp5})},
        {"L mixed", IntegerToChineseL, Big5({kSun, '7', 'x'}), Big5({kSun, kLow7, 'x'})},
        {"L back", ChineseLToInteger, Big5({kLow2, kLow0, kLow2, kLow4}), "2024"},
        {"U back", ChineseUToInteger, Big5({kUp1, kUp5, kSun, 'a'}), "15" + Big5({kSun, 'a'})},
        {"U back ignores lower", ChineseUToInteger, Big5({kLow1}), Big5({kLow1})},
        // A lead byte at the end has no partner and passes as one byte.
        {"dangling lead", IntegerToChineseL, "1\xA4", Big5({kLow1}) + "\xA4"},
    };
    for (const Case& c : cases) EXPECT_EQ(Converted(c.convert, c.source), c.expected) << c.name;
}

TEST(ChineseTextTest, NumbersWithUnits) {
    struct Case {
        Convert convert;
        std::string source;
        std::string expected;
    };
    // Digits are grouped by fours: 120000 is 12 and 0000, giving ten, two, kWan. A zero is written
    // once between nonzero digits, as in 101, and trailing zeros are dropped. LF shortens 15 to
    // ten, five while UF keeps the leading one. Leading zeros vanish, so "0" gives an empty text.
    const Case cases[] = {
        {IntegerToChineseLF, "15", Big5({kTen, kLow5})},
        {IntegerToChineseUF, "15", Big5({kUp1, kUpTen, kUp5})},
        {IntegerToChineseLF, " 9", Big5({' ', kLow9})},
        {IntegerToChineseLF, "0", ""},
        {IntegerToChineseLF, "007", Big5({kLow7})},
        {IntegerToChineseLF, "20", Big5({kLow2, kTen})},
        {IntegerToChineseLF, "21", Big5({kLow2, kTen, kLow1})},
        {IntegerToChineseLF, "100", Big5({kLow1, kHundred})},
        {IntegerToChineseLF, "101", Big5({kLow1, kHundred, kLow0, kLow1})},
        {IntegerToChineseLF, "1010", Big5({kLow1, kThousand, kLow0, kLow1, kTen})},
        {IntegerToChineseLF, "10000", Big5({kLow1, kWan})},
        {IntegerToChineseLF, "10001", Big5({kLow1, kWan, kLow0, kLow1})},
        {IntegerToChineseLF, "100000000", Big5({kLow1, kYi})},
        {IntegerToChineseLF, "120000", Big5({kLow1, kTen, kLow2, kWan})},  // only 10-19 drop the 一
        {IntegerToChineseLF, "a15b" + Big5({kSun}) + "2", "a" + Big5({kTen, kLow5}) + "b" + Big5({kSun, kLow2})},
    };
    for (const Case& c : cases) EXPECT_EQ(Converted(c.convert, c.source), c.expected) << c.source;
}

TEST(ChineseTextTest, NumbersWithUnitsRoundTrip) {
    // No entry has leading zeros or is "0", because those do not come back. The last one has 16
    // digits, the longest length here that still gets units.
    constexpr const char* numbers[] = {"7",     "15",       "20",        "101",          "1010",
                                       "10001", "99999999", "120000",    "100000000",    "305070",
                                       "3000000000000", "1234567890123456"};
    for (const char* n : numbers) {
        EXPECT_EQ(Converted(ChineseLFToInteger, Converted(IntegerToChineseLF, n)), n);
        EXPECT_EQ(Converted(ChineseUFToInteger, Converted(IntegerToChineseUF, n)), n);
    }
}

TEST(ChineseTextTest, ConversionMayTargetItsOwnSource) {
    QelString s("12");
    // The source points into the target's own text and each digit grows from one byte to two.
    // Written in place, the first numeral would overwrite the "2" before it was read.
    IntegerToChineseL(s, s.c_str());
    EXPECT_EQ(std::string(s.c_str()), Big5({kLow1, kLow2}));
}

TEST(ChineseTextTest, RunsLongerThanTheUnitsAreReadDigitByDigit) {
    // One digit more than the 16 that round-trip above, which is where units give way to plain
    // numerals.
    const std::string run(17, '1');
    std::string expected;
    for (int i = 0; i < 17; ++i) expected += Big5({kLow1});
    EXPECT_EQ(Converted(IntegerToChineseLF, run), expected);
}
