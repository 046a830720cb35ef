/*
 * Holds the conversions between UTF-8, Big5 and code points to fixed examples, good text and
 * damaged text alike. Text is turned to Big5 and back, or taken apart into code points, and
 * compared with known values. What cannot be converted leaves a mark in its place: a question mark
 * in Big5, U+FFFD in UTF-8 and code points.
 */
#include <gtest/gtest.h>

#include "qel/platform/TextCodec.h"

using namespace qel::platform;

TEST(TextCodec, RoundTripsChineseAndAscii) {
    bool ok = false;
    std::string big5 = Utf8ToBig5("標楷體 abc", &ok);
    EXPECT_TRUE(ok);
    // 標 is BC D0 in Big5: two bytes, lead byte >= 0xA0.
    ASSERT_GE(big5.size(), 2u);
    EXPECT_EQ(static_cast<unsigned char>(big5[0]), 0xBC);
    EXPECT_EQ(big5.size(), 3 * 2 + 4u);
    EXPECT_EQ(Big5ToUtf8(big5), "標楷體 abc");
}

TEST(TextCodec, ReportsCharactersBig5CannotHold) {
    // ok starts true so that only the call can make it false; the emoji, four bytes of UTF-8,
    // gives a single question mark.
    bool ok = true;
    std::string big5 = Utf8ToBig5("a😀b", &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(big5, "a?b");
}

TEST(TextCodec, CodePointsAndCachedLiterals) {
    std::string big5 = Utf8ToBig5("仙鶴A");
    auto cps = Big5ToCodePoints(big5.data(), big5.size());
    ASSERT_EQ(cps.size(), 3u);
    EXPECT_EQ(cps[0], 0x4ED9u);
    EXPECT_EQ(cps[1], 0x9DB4u);
    EXPECT_EQ(cps[2], static_cast<uint32_t>('A'));
    const char* a = Big5("靈龜");
    // EXPECT_EQ on two char pointers compares addresses, so the second call must give back the
    // same storage.
    EXPECT_EQ(a, Big5("靈龜"));
    EXPECT_EQ(std::string(a), Utf8ToBig5("靈龜"));
}

TEST(TextCodec, DamagedBig5BecomesReplacementCharacters) {
    std::string bad = "\xA4";  // a lead byte with nothing after it
    EXPECT_EQ(Big5ToUtf8(bad), "\xEF\xBF\xBD");
}

TEST(TextCodec, DecodesUtf8AndReplacesWhatIsInvalid) {
    struct Case {
        const char* name;
        std::string utf8;
        std::vector<uint32_t> codes;
    };
    const Case kCases[] = {
        {"ASCII", "Wi", {0x57, 0x69}},
        {"two, three and four bytes", "ğ天😀", {0x11F, 0x5929, 0x1F600}},
        {"a stray continuation byte", "a\x80z", {0x61, 0xFFFD, 0x7A}},
        {"an overlong slash", "\xC0\xAF", {0xFFFD, 0xFFFD}},
        {"a surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
        {"a sequence cut off at the end", "x\xE5\xA4", {0x78, 0xFFFD, 0xFFFD}},
        {"a lead byte followed by ASCII", "\xE5" "ab", {0xFFFD, 0x61, 0x62}},
    };
    for (const Case& c : kCases) EXPECT_EQ(Utf8ToCodePoints(c.utf8), c.codes) << c.name;
}

TEST(TextCodec, ValidUtf8KeepsGoodTextAndMarksBadBytes) {
    EXPECT_EQ(ValidUtf8("Ŧĥë ğüàŕðïàñ 天"), "Ŧĥë ğüàŕðïàñ 天");
    // The literal is split because a hex escape would otherwise take in the b that follows.
    EXPECT_EQ(ValidUtf8("a\xFF" "b\xE5\xA4"), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(ValidUtf8(""), "");
}
