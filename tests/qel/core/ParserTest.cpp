/*
 * Checks QelParser, which reads tokens, delimited pieces and lines from a string or a file while
 * it keeps position, line and column. Table tests record each call as a Step of result and text,
 * and go on past the end of the text where that matters. Big5 characters whose second byte looks
 * like punctuation run through nearly all of them, because such a byte must not be taken for an
 * operator or delimiter unless byte mode is on. The file tests use texts larger than the parser's
 * window, so that refills fall inside words, characters and markers.
 */
#include "qel/core/QelParser.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Big5Text.h"
#include "TempDir.h"
#include "qel/core/QelString.h"

namespace {

// Big5 characters whose second byte is ASCII punctuation.
const std::string kXu = Big5({0xB35C});    // 許, second byte '\'
const std::string kGong = Big5({0xA55C});  // 功, second byte '\'
const std::string kSi = Big5({0xA57C});    // 四, second byte '|'
const std::string kYi = Big5({0xA440});    // 一, second byte '@'
const std::string kCai = Big5({0xA47E});   // 才, second byte '~'
const std::string kJiu = Big5({0xA45B});   // 久, second byte '['
const std::string kYe = Big5({0xA45D});    // 也, second byte ']'
const std::string kWang = Big5({0xA460});  // 亡, second byte '`'

// One result of a reading operation with its output text.
using Step = std::pair<int, std::string>;

// Uses the stored length, so a zero byte inside the text would not cut the comparison short.
std::string Text(const QelString& s) { return {s.c_str(), s.GetLength()}; }

std::string Repeat(const std::string& piece, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += piece;
    return out;
}

// Reads tokens until the end of the text; the final end result is included.
std::vector<Step> AllTokens(QelParser& parser) {
    std::vector<Step> steps;
    QelString token;
    for (;;) {
        const int type = parser.GetNextToken(token);
        steps.emplace_back(type, Text(token));
        // The limit turns a parser that never reports the end into a failed comparison instead of
        // an endless loop.
        if (type == QelParser::tokenEnd || steps.size() > 100000) return steps;
    }
}

}  // namespace

TEST(QelParserTest, SplitsWordsAndOperators) {
    struct Case {
        const char* name;
        std::string text;
        bool big5;
        std::vector<Step> tokens;  // without the final end result
    };
    // Results are 1 for a word, 3 for an operator and 0 for the end. Digits count as words. In
    // Big5 mode the bytes B3 5C form one character, so the 5C is not seen as a backslash. In byte
    // mode the same text followed by "a" gives the word B3, the operator and the word "a". A lead
    // byte with nothing after it stays in its word.
    const Case cases[] = {
        {"expression", "a=b+1;", true, {{1, "a"}, {3, "="}, {1, "b"}, {3, "+"}, {1, "1"}, {3, ";"}}},
        {"separators skipped", " \t hello\r\n  world \n", true, {{1, "hello"}, {1, "world"}}},
        {"empty text", "", true, {}},
        {"only separators", " \r\n\t ", true, {}},
        {"every default operator",
         "()[]{}<>`~!@#$%^&*-=+\\|;:'\",./?", true,
         {{3, "("}, {3, ")"}, {3, "["}, {3, "]"}, {3, "{"}, {3, "}"}, {3, "<"}, {3, ">"}, {3, "`"},
          {3, "~"}, {3, "!"}, {3, "@"}, {3, "#"}, {3, "$"}, {3, "%"}, {3, "^"}, {3, "&"}, {3, "*"},
          {3, "-"}, {3, "="}, {3, "+"}, {3, "\\"}, {3, "|"}, {3, ";"}, {3, ":"}, {3, "'"}, {3, "\""},
          {3, ","}, {3, "."}, {3, "/"}, {3, "?"}}},
        {"zero bytes separate", std::string("ab\0cd", 5), true, {{1, "ab"}, {1, "cd"}}},
        {"big5 second bytes stay inside the word",
         kXu + kGong + kSi + " " + kYi + kCai + kJiu + kYe + kWang + "=x", true,
         {{1, kXu + kGong + kSi}, {1, kYi + kCai + kJiu + kYe + kWang}, {3, "="}, {1, "x"}}},
        {"big5 word ends at an operator", "(" + kXu + ")", true, {{3, "("}, {1, kXu}, {3, ")"}}},
        {"byte mode splits at the second byte", kXu + "a", false, {{1, "\xB3"}, {3, "\\"}, {1, "a"}}},
        {"byte mode splits every punctuation second byte", kSi + kYi, false,
         {{1, "\xA5"}, {3, "|"}, {1, "\xA4"}, {3, "@"}}},
        {"lead byte as the last byte", "ab\xA4", true, {{1, "ab\xA4"}}},
        {"lone lead byte", "\xA4", true, {{1, "\xA4"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case is const, so a local copy supplies a writable buffer. It is declared before the
        // parser and therefore outlives it.
        std::string text = c.text;
        QelParser parser;
        // Despite its name, this call switches between pairing Big5 bytes (1) and reading byte by
        // byte (0). Pairing is on by default, which the tests that leave the call out depend on.
        parser.EnableUnicode(c.big5 ? 1 : 0);
        parser.SetTargetString(text.data(), text.size());
        std::vector<Step> expected = c.tokens;
        expected.emplace_back(QelParser::tokenEnd, "");
        EXPECT_EQ(AllTokens(parser), expected);
        // Asking again after the end must give the end again and clear the output, so the old text
        // cannot be mistaken for a token.
        QelString token("left over");
        EXPECT_EQ(parser.GetNextToken(token), QelParser::tokenEnd);
        EXPECT_TRUE(token.IsEmpty());
    }
}

TEST(QelParserTest, OwnSetsReplaceTheDefaults) {
    struct Case {
        const char* name;
        const char* ignore;  // null keeps the default
        // The byte count may include the terminating zero, as in "," with 2. Reading stops at the
        // first zero byte within the count.
        unsigned long ignoreBytes;
        const char* operators;
        unsigned long operatorBytes;
        std::string text;
        std::vector<Step> tokens;
    };
    // A given set replaces the default one: with only a comma to separate and a plus as operator,
    // "c d=e" stays one word. In "+\0-" the minus comes after the zero byte and is not taken, so
    // "b-c" stays whole. Zero bytes in the text separate words even when both sets are empty.
    const Case cases[] = {
        {"comma separates, plus is the only operator", ",", 2, "+", 2, "a,b+c d=e",
         {{1, "a"}, {1, "b"}, {3, "+"}, {1, "c d=e"}}},
        {"null pointers change nothing", nullptr, 0, nullptr, 0, "a b=c", {{1, "a"}, {1, "b"}, {3, "="}, {1, "c"}}},
        {"set read up to its zero byte", ",\0;", 3, "+\0-", 3, "a;b-c,d+e",
         {{1, "a;b-c"}, {1, "d"}, {3, "+"}, {1, "e"}}},
        {"empty sets keep only the zero byte", "", 0, "", 0, std::string("a b\0c", 5), {{1, "a b"}, {1, "c"}}},
        {"a lead byte is tested only at a character start", "", 0, "\\", 2, kXu + "\\" + kGong,
         {{1, kXu}, {3, "\\"}, {1, kGong}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = c.text;
        QelParser parser;
        parser.SetIgnore(c.ignore, c.ignoreBytes);
        parser.SetOperator(c.operators, c.operatorBytes);
        parser.SetTargetString(text.data(), text.size());
        std::vector<Step> expected = c.tokens;
        expected.emplace_back(QelParser::tokenEnd, "");
        EXPECT_EQ(AllTokens(parser), expected);
    }
}

TEST(QelParserTest, ReadsUpToDelimiters) {
    struct Case {
        const char* name;
        std::string text;
        std::string delimiters;  // one byte uses the single-byte form
        bool big5;
        std::vector<Step> pieces;  // result 1 found, 0 text ended
    };
    // The delimiter is consumed but not returned, so two in a row give an empty piece. When the
    // text ends first, the result is 0 but the output still holds the rest: "key=value=rest" ends
    // with 0 and "rest", then 0 and nothing. A delimiter equal to a lead byte matches at the start
    // of a character, before the byte is paired with the next one.
    const Case cases[] = {
        {"pieces and the unterminated rest", "key=value=rest", "=", true,
         {{1, "key"}, {1, "value"}, {0, "rest"}, {0, ""}}},
        {"empty pieces", "|a||", "|", true, {{1, ""}, {1, "a"}, {1, ""}, {0, ""}}},
        {"empty text", "", ";", true, {{0, ""}}},
        {"any byte of a set", "a,b;c", ",;", true, {{1, "a"}, {1, "b"}, {0, "c"}}},
        {"zero byte as a delimiter", std::string("ab\0c", 4), std::string("\0", 1), true, {{1, "ab"}, {0, "c"}}},
        {"big5 second byte is no delimiter", kXu + kGong + "\\x", "\\", true, {{1, kXu + kGong}, {0, "x"}}},
        {"big5 second bytes in a set", kSi + kYi + kCai + "|z", "|@~", true, {{1, kSi + kYi + kCai}, {0, "z"}}},
        {"byte mode stops inside the character", kXu + "\\x", "\\", false, {{1, "\xB3"}, {1, ""}, {0, "x"}}},
        {"lead byte as the delimiter", "ab\xA4" "cd", "\xA4", true, {{1, "ab"}, {0, "cd"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = c.text;
        QelParser parser;
        parser.EnableUnicode(c.big5 ? 1 : 0);
        parser.SetTargetString(text.data(), text.size());
        std::vector<Step> got;
        // The expected list sets the number of calls, so a case checks reading past the end by
        // listing one more piece.
        for (size_t i = 0; i < c.pieces.size(); ++i) {
            QelString out("left over");
            // The size picks the overload, so the case with a zero byte as its delimiter goes
            // through the single-byte form.
            const bool found = c.delimiters.size() == 1 ? parser.GetNextUntil(out, c.delimiters[0])
                                                        : parser.GetNextUntil(out, c.delimiters.data(), c.delimiters.size());
            got.emplace_back(found ? 1 : 0, Text(out));
        }
        EXPECT_EQ(got, c.pieces);
    }
}

TEST(QelParserTest, ReadsUpToAText) {
    struct Case {
        const char* name;
        std::string text;
        std::string until;
        bool big5;
        std::vector<Step> pieces;
    };
    // After a failed partial match the search must resume one character after its start, not after
    // the bytes already compared. In "aab" the first "a" matches but the second byte does not, and
    // "ab" is then found at offset 1, leaving "a" as the piece. An empty search text matches at
    // once and consumes nothing, so the second call gives the same result.
    const Case cases[] = {
        {"pieces and the end", "abc-->def-->", "-->", true, {{1, "abc"}, {1, "def"}, {0, ""}}},
        {"unterminated rest", "abc--x", "-->", true, {{0, "abc--x"}}},
        {"match at the start", "--x", "--", true, {{1, ""}, {0, "x"}}},
        {"restart inside a partial match", "aab", "ab", true, {{1, "a"}, {0, ""}}},
        {"overlapping prefix", "ababc!", "abc", true, {{1, "ab"}, {0, "!"}}},
        {"empty text", "", "x", true, {{0, ""}}},
        {"empty search text matches at once", "ab", "", true, {{1, ""}, {1, ""}}},
        {"big5 second byte starts no match", kXu + "n\\n", "\\n", true, {{1, kXu + "n"}, {0, ""}}},
        {"big5 text searched", "a" + kGong + kSi + "b", kGong + kSi, true, {{1, "a"}, {0, "b"}}},
        {"byte mode matches inside the character", kXu + "n\\n", "\\n", false, {{1, "\xB3"}, {1, ""}, {0, ""}}},
    };
    // Both forms of the operation must agree.
    for (const bool pointerForm : {false, true}) {
        // A fresh text, parser and step list for each case keep the position reached in one form
        // from affecting the other.
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (pointerForm ? " (pointer)" : " (string)"));
            std::string text = c.text;
            QelString until(c.until.data(), static_cast<int>(c.until.size()));
            QelParser parser;
            parser.EnableUnicode(c.big5 ? 1 : 0);
            parser.SetTargetString(text.data(), text.size());
            std::vector<Step> got;
            for (size_t i = 0; i < c.pieces.size(); ++i) {
                // The output starts with old text, so a call that finds an empty piece must clear
                // it to pass.
                QelString out("left over");
                const bool found = pointerForm ? parser.GetNextUntilString(out, c.until.data(), c.until.size())
                                               : parser.GetNextUntilString(out, until);
                got.emplace_back(found ? 1 : 0, Text(out));
            }
            EXPECT_EQ(got, c.pieces);
        }
    }
}

TEST(QelParserTest, ReadsLines) {
    // This value is only a mark inside the table. It selects the overload without a maximum and is
    // never passed to the parser.
    constexpr unsigned long noLimit = 0;
    struct Case {
        const char* name;
        std::string text;
        unsigned long max;  // noLimit uses the form without a maximum
        bool big5;
        std::vector<Step> lines;
    };
    // Results are 1 for a line with text, 0 for an empty line and 255 when the text ends, where
    // the output may still hold an unterminated last line. CR LF is one line end and a lone CR is
    // one too, so "\r\r\n" holds two empty lines. With a maximum of 3, "abc\nd" gives "abc" and
    // then "d": the line end right after the cut is consumed and adds no empty line. A Big5
    // character with only one byte of room left moves to the next piece.
    const Case cases[] = {
        {"last line without a line end", "one\ntwo", noLimit, true, {{1, "one"}, {255, "two"}, {255, ""}}},
        {"every line end", "a\r\nb\rc\n\nd\n", noLimit, true,
         {{1, "a"}, {1, "b"}, {1, "c"}, {0, ""}, {1, "d"}, {255, ""}}},
        {"lone carriage return then line feed", "\r\r\n", noLimit, true, {{0, ""}, {0, ""}, {255, ""}}},
        {"empty text", "", noLimit, true, {{255, ""}}},
        {"one empty line", "\n", noLimit, true, {{0, ""}, {255, ""}}},
        {"big5 line", kXu + kSi + "\n" + kGong, noLimit, true, {{1, kXu + kSi}, {255, kGong}}},
        {"long line cut at max", "abcdefg\nh", 3, true, {{1, "abc"}, {1, "def"}, {1, "g"}, {255, "h"}}},
        {"line end right after max bytes", "abc\nd", 3, true, {{1, "abc"}, {255, "d"}}},
        {"big5 character that does not fit waits", "ab" + kXu + "c\n", 3, true, {{1, "ab"}, {1, kXu + "c"}, {255, ""}}},
        {"byte mode splits at max", "ab" + kXu + "c\n", 3, false, {{1, "ab\xB3"}, {1, "\\c"}, {255, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = c.text;
        QelParser parser;
        parser.EnableUnicode(c.big5 ? 1 : 0);
        parser.SetTargetString(text.data(), text.size());
        std::vector<Step> got;
        for (size_t i = 0; i < c.lines.size(); ++i) {
            QelString out("left over");
            // The result has three values, so it is kept as a number. As a bool, 1 and 255 would
            // look alike.
            const unsigned char result = c.max == noLimit ? parser.GetNextLine(out) : parser.GetNextLine(out, c.max);
            got.emplace_back(result, Text(out));
        }
        EXPECT_EQ(got, c.lines);
    }
}

TEST(QelParserTest, TracksLineAndColumn) {
    // Position, line and column after each token.
    struct After {
        std::string token;
        unsigned long position, line, column;
    };
    std::string text = "ab cd\n" + kXu + "x\r\n\n  z";
    const After expected[] = {
        {"ab", 2, 1, 3},
        {"cd", 5, 1, 6},
        {kXu + "x", 9, 2, 4},  // the double-byte character counts two columns
        {"z", 15, 4, 4},       // a carriage return moves the column, the line feeds move the line
    };
    QelParser parser;
    EXPECT_EQ(parser.GetLine(), 1u);
    EXPECT_EQ(parser.GetColumn(), 1u);
    parser.SetTargetString(text.data(), text.size());
    for (const After& a : expected) {
        SCOPED_TRACE(a.token);
        QelString token;
        EXPECT_EQ(parser.GetNextToken(token), QelParser::tokenWord);
        EXPECT_EQ(Text(token), a.token);
        EXPECT_EQ(parser.GetPosition(), a.position);
        EXPECT_EQ(parser.GetLine(), a.line);
        EXPECT_EQ(parser.GetColumn(), a.column);
    }

    // Reading the first line of a two-line text leaves the start of the second.
    struct LineCase {
        std::string text;
        unsigned long position;
    };
    // The line end is consumed with the line: 5 letters plus one byte give 6, and with CR LF 7.
    // Leaving the LF behind would make the next call report an empty line.
    const LineCase lineCases[] = {{"first\nsecond", 6}, {"first\r\nsecond", 7}};
    for (const LineCase& c : lineCases) {
        std::string lines = c.text;
        parser.SetTargetString(lines.data(), lines.size());
        QelString out;
        EXPECT_EQ(parser.GetNextLine(out), QelParser::lineText);
        EXPECT_EQ(parser.GetLine(), 2u);
        EXPECT_EQ(parser.GetColumn(), 1u);
        EXPECT_EQ(parser.GetPosition(), c.position);
    }
}

TEST(QelParserTest, NewTargetStartsOver) {
    std::string first = "one two\nthree";
    std::string second = "x";
    QelParser parser;
    parser.SetTargetString(first.data(), first.size());
    QelString token;
    parser.GetNextToken(token);
    parser.GetNextToken(token);
    parser.GetNextToken(token);
    // Makes sure the first text has moved the line count, as the reset below would otherwise prove
    // nothing.
    ASSERT_EQ(parser.GetLine(), 2u);

    QelString target(second.c_str());
    parser.SetTargetString(target);
    EXPECT_EQ(parser.GetPosition(), 0u);
    EXPECT_EQ(parser.GetLine(), 1u);
    EXPECT_EQ(parser.GetColumn(), 1u);
    EXPECT_EQ(parser.GetLength(), 1u);
    EXPECT_EQ(AllTokens(parser), (std::vector<Step>{{1, "x"}, {0, ""}}));

    // A null pointer counts as an empty text whatever length is given with it, so nothing is read
    // through it.
    parser.SetTargetString(nullptr, 5);
    EXPECT_EQ(parser.GetLength(), 0u);
    EXPECT_EQ(parser.GetNextToken(token), QelParser::tokenEnd);
}

// Adds a text helper to the temporary directory fixture. The file name is relative to that
// directory, and the full path is returned, so that a test can create a file and open it in one
// expression.
class QelParserFileTest : public TempDirTest {
protected:
    std::string WriteText(const std::string& name, const std::string& text) const {
        WriteBytes(name, std::vector<unsigned char>(text.begin(), text.end()));
        return PathOf(name);
    }
};

TEST_F(QelParserFileTest, MissingOrUnreadableFileLeavesNoTarget) {
    std::string text = "still here";
    QelParser parser;
    // Two ways to fail: a path that does not exist, and a directory, which exists but cannot be
    // read as a text.
    const std::string paths[] = {PathOf("missing.txt"), dir.string()};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        // A valid target is set again before each attempt, so the empty state checked afterwards
        // can only come from the failed open. A parser that kept the old text would return "still"
        // as its next token.
        parser.SetTargetString(text.data(), text.size());
        EXPECT_FALSE(parser.SetTargetFile(path.c_str()));
        EXPECT_EQ(parser.GetLength(), 0u);
        QelString out;
        EXPECT_EQ(parser.GetNextToken(out), QelParser::tokenEnd);
        EXPECT_EQ(parser.GetNextLine(out), QelParser::lineAtEnd);
    }
    EXPECT_FALSE(parser.SetTargetFile(nullptr));
}

TEST_F(QelParserFileTest, SmallAndEmptyFiles) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<Step> tokens;
    };
    const Case cases[] = {
        {"empty file", "", {{0, ""}}},
        {"short file", "a=" + kXu + "\n", {{1, "a"}, {3, "="}, {1, kXu}, {0, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QelParser parser;
        // An empty file opens successfully with length 0, which sets it apart from a missing one,
        // where the call returns false.
        ASSERT_TRUE(parser.SetTargetFile(WriteText("small.txt", c.text).c_str()));
        EXPECT_EQ(parser.GetLength(), c.text.size());
        EXPECT_EQ(AllTokens(parser), c.tokens);
        // Close drops the target, so the length is 0 again afterwards.
        parser.Close();
        EXPECT_EQ(parser.GetLength(), 0u);
    }
}

// Words of varying length, many with double-byte characters whose second byte is an operator,
// separated by spaces and line ends, so that words, characters and CR LF pairs fall across every
// refill of the file window at some shift.
TEST_F(QelParserFileTest, TokensAcrossWindowsComeOutWhole) {
    const std::string pieces[] = {"w", kXu, kGong, kSi, kYi, "7", kCai, kJiu};
    const std::string separators[] = {" ", "\r\n", "  ", "\n"};
    std::vector<std::string> words;
    std::string body;
    unsigned long lineFeeds = 0;
    // A fixed start value makes the generated text the same on every run, so a failure can be
    // repeated. The arithmetic is unsigned, so overflow simply wraps.
    unsigned seed = 12345;
    // At least three windows of text force the parser to refill several times.
    while (body.size() < 3 * QelParser::windowBytes) {
        seed = seed * 1103515245u + 12345u;
        std::string word;
        // Builds a word of 1 to 9 pieces. Each piece is picked by three bits of the seed, taken at
        // a shift that goes down with n, from at most 19 to 11. Each piece is a letter, a digit or
        // a whole character, so the word must come back as one token.
        for (unsigned n = 1 + (seed >> 8) % 9; n > 0; --n) word += pieces[(seed >> (n + 10)) % 8];
        const std::string& separator = separators[(seed >> 20) % 4];
        // Adds 1 when the separator ends in a line feed, which holds for two of the four. CR LF
        // counts once, just as the parser counts lines.
        lineFeeds += separator.back() == '\n';
        words.push_back(word);
        body += word + separator;
    }

    // Leading spaces move all the later text by 0 to 3 bytes, so a character that lies wholly
    // inside a window in one pass can straddle the boundary in another. Spaces are skipped, so the
    // expected words stay the same.
    for (const size_t shift : {0, 1, 2, 3}) {
        SCOPED_TRACE(shift);
        const std::string text = std::string(shift, ' ') + body;
        QelParser parser;
        ASSERT_TRUE(parser.SetTargetFile(WriteText("big.txt", text).c_str()));
        EXPECT_EQ(parser.GetLength(), text.size());
        std::vector<std::string> got;
        QelString token;
        while (parser.GetNextToken(token) == QelParser::tokenWord) got.push_back(Text(token));
        EXPECT_EQ(got, words);
        // The last call, which reported the end, has also consumed the separators after the final
        // word, so the position equals the full size.
        EXPECT_EQ(parser.GetPosition(), text.size());
        EXPECT_EQ(parser.GetLine(), 1 + lineFeeds);
    }
}

TEST_F(QelParserFileTest, LinesAndPiecesAcrossWindows) {
    // A line longer than the window, Big5 lines with CR LF ends, then a marker that may straddle a refill.
    const std::string longLine = Repeat("x" + kXu, QelParser::windowBytes / 2);
    std::vector<std::string> lines = {longLine};
    // Each line begins and ends with a character whose second byte is punctuation, and the growing
    // number varies the line length, so line ends meet the window boundary at different offsets.
    for (int i = 0; i < 30000; ++i) lines.push_back(kSi + std::to_string(i) + kGong);
    std::string body;
    for (const std::string& line : lines) body += line + "\r\n";

    // The lines keep their place and only the marker moves, by 0 to 5 bytes. The inserted letters
    // also become the piece that the search must return.
    for (const size_t shift : {0, 1, 2, 3, 4, 5}) {
        SCOPED_TRACE(shift);
        const std::string text = body + std::string(shift, 'y') + "<<END>>tail";
        QelParser parser;
        ASSERT_TRUE(parser.SetTargetFile(WriteText("lines.txt", text).c_str()));
        QelString out;
        for (size_t i = 0; i < lines.size(); ++i) {
            // Assertions rather than expectations: after one wrong line the rest would be out of
            // step and thousands of failures would follow.
            ASSERT_EQ(parser.GetNextLine(out), QelParser::lineText) << "line " << i;
            ASSERT_EQ(Text(out), lines[i]) << "line " << i;
        }
        EXPECT_EQ(parser.GetLine(), 1 + lines.size());
        // 7 is the length of "<<END>>". The search starts where the last line ended, so all it
        // returns is the inserted letters.
        EXPECT_TRUE(parser.GetNextUntilString(out, "<<END>>", 7));
        EXPECT_EQ(Text(out), std::string(shift, 'y'));
        // No line feed follows the marker, so the call returns false, yet it hands over "tail" and
        // leaves the parser at the end.
        EXPECT_FALSE(parser.GetNextUntil(out, '\n'));
        EXPECT_EQ(Text(out), "tail");
        EXPECT_TRUE(parser.IsEnd());
    }

    // The same search over a text long enough to need refills while the candidate is read.
    const std::string text = Repeat(kXu, 60000) + "--" + kGong + "--" + Repeat("z", 5);
    QelParser parser;
    ASSERT_TRUE(parser.SetTargetFile(WriteText("search.txt", text).c_str()));
    QelString out;
    const std::string marker = "--" + kGong + "--";
    EXPECT_TRUE(parser.GetNextUntilString(out, marker.c_str(), marker.size()));
    EXPECT_EQ(Text(out), Repeat(kXu, 60000));
    // 60000 characters of two columns make 120000, the marker adds 2 + 2 + 2 = 6, and columns
    // start at 1, which gives 120007. The count must not restart at a refill.
    EXPECT_EQ(parser.GetColumn(), 120007u);
}

TEST_F(QelParserFileTest, StringTargetClosesTheFile) {
    QelParser parser;
    ASSERT_TRUE(parser.SetTargetFile(WriteText("f.txt", "from file").c_str()));
    std::string text = "from string";
    // Setting a string while a file is open must replace the file completely. Any text left in the
    // window would show up as the token "file".
    parser.SetTargetString(text.data(), text.size());
    EXPECT_EQ(AllTokens(parser), (std::vector<Step>{{1, "from"}, {1, "string"}, {0, ""}}));
    // Close leaves a string target alone.
    parser.SetTargetString(text.data(), text.size());
    // No file is open at this point, so Close must not touch the target. The target was set again
    // just above because the first pass had read it to the end.
    parser.Close();
    EXPECT_EQ(AllTokens(parser), (std::vector<Step>{{1, "from"}, {1, "string"}, {0, ""}}));
}
