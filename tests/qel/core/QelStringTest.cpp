/*
 * Checks QelString as a counted run of bytes that also keeps a terminating zero, so it can hold
 * zero bytes and still serve as a C string. The tests cover construction, number formatting,
 * appending, cutting and padding, then the file form of a 4-byte length followed by the bytes.
 * Left, Right and Mid return a new string but leave their status code in the source. The file
 * tests use QelFile and check its position to show how much a load consumed.
 */
#include "qel/core/QelString.h"

#include <string>

#include "TempDir.h"
#include "qel/core/QelFile.h"

namespace {

// Takes the counted length, so zero bytes inside the string take part in comparisons instead of
// ending them.
std::string Text(const QelString& s) { return std::string(s.c_str(), s.GetLength()); }

}  // namespace

TEST(QelStringTest, ConstructionFromTextAndBytes) {
    EXPECT_EQ(QelString().GetLength(), 0u);
    EXPECT_EQ(QelString("").GetLength(), 0u);
    EXPECT_EQ(QelString(static_cast<const char*>(nullptr)).GetLength(), 0u);
    EXPECT_STREQ(QelString().c_str(), "");

    // The character constructor makes a string of length 1 even for zero, unlike the empty text
    // above.
    const QelString zeroChar('\0');
    EXPECT_EQ(zeroChar.GetLength(), 1u);
    EXPECT_EQ(zeroChar[0], '\0');

    const char bytes[] = {'a', 0, 'b', 'c'};
    const QelString withZero(bytes, 4);
    EXPECT_EQ(withZero.GetLength(), 4u);
    EXPECT_EQ(withZero[3], 'c');
    EXPECT_EQ(withZero.c_str()[4], '\0');  // always terminated
    EXPECT_TRUE(withZero == QelString(bytes, 4));
    EXPECT_FALSE(withZero == "a");  // length counts the bytes after the zero

    // The second hex escape ends at x, which is no hex digit, so the literal holds the four bytes
    // A4 40 'x' 'y'.
    const QelString fromUnsigned(reinterpret_cast<const unsigned char*>("\xA4\x40xy"));
    EXPECT_EQ(fromUnsigned.GetLength(), 4u);
    // Where char is signed, 0xA4 would read as a negative number without the cast.
    EXPECT_EQ(static_cast<unsigned char>(fromUnsigned[0]), 0xA4);
}

TEST(QelStringTest, NumberFormatting) {
    struct Case {
        QelString value;
        const char* expected;
    };
    // For integers the second argument is a minimum width, and a negative one aligns to the left.
    // For floating point the arguments are digits before and after the point: 2 and 3 give a width
    // of 2 + 1 + 3 = 6, so 3.142 gets one leading space. Without them the shortest usual form is
    // used, with an exponent for large values.
    const Case cases[] = {
        {QelString(42, 5), "   42"},
        {QelString(42, -5), "42   "},
        {QelString(42), "42"},
        {QelString(static_cast<short>(-7), 3), " -7"},
        {QelString(-1234567890L, -1), "-1234567890"},
        {QelString(3.14159, 2, 3), " 3.142"},
        {QelString(2.5f, 1, 2), "2.50"},
        {QelString(0.5), "0.5"},
        {QelString(1e20), "1e+20"},
    };
    for (const Case& c : cases) EXPECT_EQ(Text(c.value), c.expected);
}

TEST(QelStringTest, AppendAssignAndConcatenate) {
    QelString s("ab");
    s += "cd";
    s += QelString("ef");
    s += 'g';
    s += static_cast<unsigned char>(0xA4);
    EXPECT_EQ(Text(s), "abcdefg\xA4");
    s = "x";
    // The source is the buffer being extended. If growing releases the old block before the copy,
    // the text to append is gone.
    s += s;  // appending itself
    EXPECT_EQ(Text(s), "xx");
    // The same hazard through a raw pointer into the middle of the string's own buffer.
    s += s.c_str() + 1;
    EXPECT_EQ(Text(s), "xxx");

    EXPECT_EQ(Text(QelString("a") + QelString("b")), "ab");
    EXPECT_EQ(Text(QelString("a") + "b"), "ab");
    EXPECT_EQ(Text("a" + QelString("b")), "ab");
    EXPECT_EQ(Text(QelString("a") + reinterpret_cast<const unsigned char*>("b")), "ab");

    // A string operand is appended as a zero-terminated text.
    const char bytes[] = {'p', 0, 'q'};
    QelString t("o");
    t += QelString(bytes, 3);
    EXPECT_EQ(Text(t), "op");

    EXPECT_TRUE(QelString("abc") != "abd");
    EXPECT_FALSE(QelString("abc") != "abc");
    EXPECT_TRUE(QelString("abc") == reinterpret_cast<const unsigned char*>("abc"));
}

TEST(QelStringTest, GrowsInStepsOfTen) {
    QelString s;
    // Adding single characters passes several growth steps, and the text must survive each move to
    // a larger buffer.
    for (int i = 0; i < 25; ++i) s += 'a';
    EXPECT_EQ(s.GetLength(), 25u);
    // Gives up spare room only; the length stays the same.
    s.FreeExtra();
    EXPECT_EQ(s.GetLength(), 25u);
    s.Empty();
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_STREQ(s.c_str(), "");
}

TEST(QelStringTest, LeftRightMidClipAndMarkTheSource) {
    struct Case {
        const char* source;
        char which;  // 'L', 'R' or 'M'
        unsigned long start, count;
        const char* expected;
        int code;
    };
    // Code 4 marks a request that could not be met in full. In Mid, a start equal to the length
    // gives empty text, while a start beyond it falls back to the last character, so Mid(5, 2) of
    // abcd is d. The count ~0ul guards against overflow: 1 + ~0ul wraps to 0, so the count has to
    // be compared with what remains, not added to the start.
    constexpr Case cases[] = {
        {"abcdef", 'L', 0, 2, "ab", 0},
        {"abc", 'L', 0, 10, "abc", 4},
        {"abcdef", 'R', 0, 2, "ef", 0},
        {"abc", 'R', 0, 3, "abc", 0},
        {"abc", 'R', 0, 4, "abc", 4},
        {"abcdef", 'M', 1, 3, "bcd", 0},
        {"abcd", 'M', 2, 2, "cd", 0},
        {"abcd", 'M', 2, 5, "cd", 4},
        {"abcd", 'M', 4, 1, "", 4},
        {"abcd", 'M', 5, 2, "d", 4},
        {"abcd", 'M', 1, ~0ul, "bcd", 4},
        {"", 'M', 3, 1, "", 4},
        {"", 'L', 0, 0, "", 0},
    };
    for (const Case& c : cases) {
        // A fresh source for every case keeps a code left by an earlier call out of the check.
        QelString source(c.source);
        const QelString result = c.which == 'L'   ? source.Left(c.count)
                                 : c.which == 'R' ? source.Right(c.count)
                                                  : source.Mid(c.start, c.count);
        EXPECT_EQ(Text(result), c.expected) << c.source << " " << c.which << c.start << "," << c.count;
        EXPECT_EQ(source.GetException(), c.code) << c.source << " " << c.which;
    }
}

TEST(QelStringTest, AlterLengthPadsOrCuts) {
    QelString s("abc");
    // Returns false when the text had to be padded with spaces and true in the cases here that cut
    // it.
    EXPECT_FALSE(s.AlterLength(5));
    EXPECT_EQ(Text(s), "abc  ");
    EXPECT_TRUE(s.AlterLength(2));
    EXPECT_EQ(Text(s), "ab");
    // The new text replaces the old one before the length is applied. Going from xyz! to 3
    // characters is a cut, although the string itself grows from 2 to 3.
    EXPECT_TRUE(s.AlterLength(3, "xyz!"));
    EXPECT_EQ(Text(s), "xyz");
    EXPECT_FALSE(s.AlterLength(4, ""));
    EXPECT_EQ(Text(s), "    ");
    EXPECT_TRUE(s.AlterLength(0));
    EXPECT_TRUE(s.IsEmpty());
}

// Separate from the tests above, which need no directory.
class QelStringFileTest : public TempDirTest {};

TEST_F(QelStringFileTest, SaveAndLoadTheFileForm) {
    QelFile file;
    ASSERT_TRUE(file.Open(PathOf("s.bin").c_str(), QelFile::modeWrite));
    EXPECT_EQ(QelString("abc").Save(file), 7u);
    EXPECT_EQ(QelString("").Save(file), 4u);
    // The length in front keeps the zero byte as data; the file form has no terminator.
    const char withZero[] = {'x', 0};
    QelString(withZero, 2).Save(file);
    file.Close();
    EXPECT_EQ(ReadBytes("s.bin"), (std::vector<unsigned char>{3, 0, 0, 0, 'a', 'b', 'c', 0, 0, 0, 0, 2, 0,
                                                              0, 0, 'x', 0}));

    ASSERT_TRUE(file.Open(PathOf("s.bin").c_str(), QelFile::modeRead));
    QelString a, b, c;
    EXPECT_EQ(a.Load(file), 7u);
    EXPECT_EQ(b.Load(file), 4u);
    EXPECT_EQ(c.Load(file), 6u);
    EXPECT_EQ(Text(a), "abc");
    EXPECT_TRUE(b.IsEmpty());
    EXPECT_EQ(c.GetLength(), 2u);
}

TEST_F(QelStringFileTest, LoadWithExpectedLength) {
    WriteBytes("e.bin", {3, 0, 0, 0, 'a', 'b', 'c', 9, 0, 0, 0, 'x'});
    QelFile file;
    ASSERT_TRUE(file.Open(PathOf("e.bin").c_str(), QelFile::modeRead));
    QelString s("keep");
    // The stored length is 3, not 4. The load is refused and the position goes back in front of
    // the length, which lets the next call read the same string.
    EXPECT_FALSE(s.Load(file, 4));
    EXPECT_EQ(file.GetPosition(), 0u);
    EXPECT_EQ(Text(s), "keep");
    EXPECT_TRUE(s.Load(file, 3));
    EXPECT_EQ(Text(s), "abc");
    EXPECT_EQ(file.GetPosition(), 7u);
    // The stored length matches but the text is cut short: nothing changes.
    EXPECT_FALSE(s.Load(file, 9));
    EXPECT_EQ(Text(s), "abc");
    // The length and the lone x had to be looked at to find this out, but the position ends up
    // before them again.
    EXPECT_EQ(file.GetPosition(), 7u);
    file.Close();
    EXPECT_FALSE(s.Load(file, 3));
}
