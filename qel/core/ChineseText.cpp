// Half-width / full-width and Arabic / Chinese numeral conversions of Big5 text.
#include <cstdint>
#include <string>

#include "qel/core/QelString.h"

namespace {

// One two-byte character, held as bytes so it can be compared with the tables and written out in
// order.
struct Big5Char {
    unsigned char lead;
    unsigned char trail;
    constexpr bool operator==(const Big5Char&) const = default;
};

// Splits a code with the high byte first: 0xA440 becomes lead 0xA4 and trail 0x40.
constexpr Big5Char Code(uint16_t code) {
    return {static_cast<unsigned char>(code >> 8), static_cast<unsigned char>(code & 0xFF)};
}

constexpr uint16_t fullDigit0 = 0xA2AF;      // ０ ... ９
constexpr uint16_t fullUpperA = 0xA2CF;      // Ａ ... Ｚ
// The lower-case letters need two ranges: v falls on 0xA2FE, the last trail byte of its row, and w
// starts the next row at 0xA340.
constexpr uint16_t fullLowerA = 0xA2E9;      // ａ ... ｖ
constexpr uint16_t fullLowerW = 0xA340;      // ｗ ... ｚ
constexpr uint16_t fullDot = 0xA14F;         // ﹒
constexpr uint16_t fullDashH = 0xA158;       // — (horizontal text)
constexpr uint16_t fullDashV = 0xA1D0;       // － (vertical text)

// Both numeral tables are indexed by digit value, so the position in the table is the number.
constexpr Big5Char lowerNumerals[10] = {Code(0xA1B3), Code(0xA440), Code(0xA447), Code(0xA454),
                                        Code(0xA57C), Code(0xA4AD), Code(0xA4BB), Code(0xA443),
                                        Code(0xA44B), Code(0xA445)};
constexpr Big5Char upperNumerals[10] = {Code(0xB973), Code(0xB3FC), Code(0xB64C), Code(0xB0D1),
                                        Code(0xB876), Code(0xA5EE), Code(0xB3B0), Code(0xAC6D),
                                        Code(0xAEC3), Code(0xA868)};
// Units inside a group of four digits, index 1 = tens, 2 = hundreds, 3 = thousands.
constexpr Big5Char lowerSmallUnits[4] = {{0, 0}, Code(0xA451), Code(0xA6CA), Code(0xA464)};
constexpr Big5Char upperSmallUnits[4] = {{0, 0}, Code(0xAC42), Code(0xA8D5), Code(0xA561)};
// Units of further groups: 10^4, 10^8, 10^12.
constexpr Big5Char largeUnits[3] = {Code(0xB855), Code(0xBBF5), Code(0xA5FC)};

// Pairs the numerals with the units that belong to them, so one routine serves both forms. The
// units above a thousand are shared and are not part of it.
struct NumeralStyle {
    const Big5Char* numerals;
    const Big5Char* smallUnits;
    bool dropLeadingOne;  // 15 reads 十五 in the everyday form
};
constexpr NumeralStyle lowerStyle{lowerNumerals, lowerSmallUnits, true};
constexpr NumeralStyle upperStyle{upperNumerals, upperSmallUnits, false};

void Put(std::string& out, Big5Char c) {
    out.push_back(static_cast<char>(c.lead));
    out.push_back(static_cast<char>(c.trail));
}

// Walks a zero-terminated Big5 text: `single` gets each single byte, `pair` each two-byte
// character. A lead byte with nothing after it is passed on as a single byte.
template <class Single, class Pair>
void Walk(const char* source, Single single, Pair pair) {
    // A null source makes no calls, so the converters end up with an empty target.
    if (!source) return;
    const auto* s = reinterpret_cast<const unsigned char*>(source);
    for (size_t i = 0; s[i] != 0;) {
        // The second test stops a cut-off character from carrying the loop past the terminator.
        // Taking both bytes together matters because a trail byte can equal an ASCII letter, as
        // 0x41 does in 0xA441.
        if (IsUnicode(s[i]) && s[i + 1] != 0) {
            pair(Big5Char{s[i], s[i + 1]});
            i += 2;
        } else {
            single(s[i]);
            ++i;
        }
    }
}

// Each character is moved by its offset within its range: '7' becomes 0xA2AF + 7 = 0xA2B6. Bytes
// outside the listed ranges, such as spaces, pass through unchanged.
void HalfToFull(QelString& target, const char* source, uint16_t dash) {
    std::string out;
    Walk(
        source,
        [&](unsigned char c) {
            if (c >= '0' && c <= '9') Put(out, Code(static_cast<uint16_t>(fullDigit0 + (c - '0'))));
            else if (c >= 'A' && c <= 'Z') Put(out, Code(static_cast<uint16_t>(fullUpperA + (c - 'A'))));
            else if (c >= 'a' && c <= 'v') Put(out, Code(static_cast<uint16_t>(fullLowerA + (c - 'a'))));
            else if (c >= 'w' && c <= 'z') Put(out, Code(static_cast<uint16_t>(fullLowerW + (c - 'w'))));
            else if (c == '.') Put(out, Code(fullDot));
            else if (c == '-') Put(out, Code(dash));
            else out.push_back(static_cast<char>(c));
        },
        [&](Big5Char c) { Put(out, c); });
    // The target is written only after the whole source has been read, so the source may be the
    // target's own text. The other converters keep this order too.
    target = QelString(out.data(), static_cast<int>(out.size()));
}

// Undoes HalfToFull when given the same dash. The dash of the other text direction matches no
// range and is copied as it is.
void FullToHalf(QelString& target, const char* source, uint16_t dash) {
    std::string out;
    Walk(
        source, [&](unsigned char c) { out.push_back(static_cast<char>(c)); },
        [&](Big5Char c) {
            const uint16_t code = static_cast<uint16_t>(c.lead << 8 | c.trail);
            // The range lengths 10, 26, 22 and 4 mirror the tests in HalfToFull, so a change to
            // one needs the same change in the other.
            if (code >= fullDigit0 && code < fullDigit0 + 10) out.push_back(static_cast<char>('0' + code - fullDigit0));
            else if (code >= fullUpperA && code < fullUpperA + 26) out.push_back(static_cast<char>('A' + code - fullUpperA));
            else if (code >= fullLowerA && code < fullLowerA + 22) out.push_back(static_cast<char>('a' + code - fullLowerA));
            else if (code >= fullLowerW && code < fullLowerW + 4) out.push_back(static_cast<char>('w' + code - fullLowerW));
            else if (code == fullDot) out.push_back('.');
            else if (code == dash) out.push_back('-');
            else Put(out, c);
        });
    target = QelString(out.data(), static_cast<int>(out.size()));
}

// Replaces digit by digit with no units, so 105 gives the numerals for 1, 0 and 5, and leading
// zeros are kept.
void DigitsToNumerals(QelString& target, const char* source, const Big5Char* numerals) {
    std::string out;
    Walk(
        source,
        [&](unsigned char c) {
            if (c >= '0' && c <= '9') Put(out, numerals[c - '0']);
            else out.push_back(static_cast<char>(c));
        },
        [&](Big5Char c) { Put(out, c); });
    target = QelString(out.data(), static_cast<int>(out.size()));
}

// Returns -1 for a character that is no numeral of this table. A numeral of the other form is
// therefore copied unchanged by NumeralsToDigits and ends a run in NumbersToDigitRuns.
int NumeralValue(Big5Char c, const Big5Char* numerals) {
    for (int d = 0; d < 10; ++d)
        if (numerals[d] == c) return d;
    return -1;
}

void NumeralsToDigits(QelString& target, const char* source, const Big5Char* numerals) {
    std::string out;
    Walk(
        source, [&](unsigned char c) { out.push_back(static_cast<char>(c)); },
        [&](Big5Char c) {
            const int d = NumeralValue(c, numerals);
            if (d >= 0) out.push_back(static_cast<char>('0' + d));
            else Put(out, c);
        });
    target = QelString(out.data(), static_cast<int>(out.size()));
}

// One run of ASCII digits as a Chinese number with units.
void PutNumber(std::string& out, const std::string& run, const NumeralStyle& style) {
    // Leading zeros carry no value: 007 is treated as 7. An empty run also finds nothing here,
    // which lets the caller flush without checking.
    const size_t first = run.find_first_not_of('0');
    if (first == std::string::npos) return;  // all zeros: nothing
    const std::string digits = run.substr(first);
    const size_t k = digits.size();
    // With 16 digits the highest p is 15, which gives index 2, the last entry of largeUnits. One
    // more digit would read past the table.
    if (k > 16) {  // beyond the largest unit: read it out digit by digit
        for (char d : digits) Put(out, style.numerals[d - '0']);
        return;
    }
    // Marks where this number begins, as `out` already holds the text before it.
    const size_t start = out.size();
    int zeros = 0;
    for (size_t i = 0; i < k; ++i) {
        const int d = digits[i] - '0';
        // p is the power of ten and q the place within its group of four: in 23005 the 2 has p 4
        // and q 0, the 3 has p 3 and q 3.
        const size_t p = k - 1 - i;
        const size_t q = p % 4;
        // Only the first zero of a row is written: 1005 becomes 1, thousand, 0, 5.
        if (d != 0 || zeros == 0) Put(out, style.numerals[d]);
        if (d != 0 && q != 0) Put(out, style.smallUnits[q]);
        zeros = d == 0 ? zeros + 1 : 0;
        if (q == 0) {
            // A group's closing zeros are not read. In 1050 the last 0 is written and then taken
            // back; the resize by 2 removes one whole character.
            if (d == 0 && out.size() > start) out.resize(out.size() - 2);  // the 零 of a run ending the group
            // Four zeros mean an empty group, which gets no unit: 100000000 is 1 with the unit for
            // 10^8 and nothing for 10^4.
            if (p >= 4 && zeros < 4) Put(out, largeUnits[p / 4 - 1]);
            // The count starts again for each group, so 100005 still gets a zero between the unit
            // for 10^4 and the 5.
            zeros = 0;
        }
    }
    // Applies to 10 up to 19 only; 115 keeps both of its ones. The erase starts at this number's
    // first character and removes its two bytes.
    if (style.dropLeadingOne && k == 2 && digits[0] == '1') out.erase(start, 2);
}

void DigitRunsToNumbers(QelString& target, const char* source, const NumeralStyle& style) {
    std::string out;
    std::string run;
    // Writes the collected digits before the character that ended them, which keeps the order of
    // the text.
    auto flush = [&] {
        PutNumber(out, run, style);
        run.clear();
    };
    Walk(
        source,
        [&](unsigned char c) {
            if (c >= '0' && c <= '9') {
                run.push_back(static_cast<char>(c));
                return;
            }
            flush();
            out.push_back(static_cast<char>(c));
        },
        [&](Big5Char c) {
            flush();
            Put(out, c);
        });
    // A text ending in digits has no following character to trigger the flush.
    flush();
    target = QelString(out.data(), static_cast<int>(out.size()));
}

// `from` lets the small units start at 1, because their entry 0 is a filler and not a character.
int UnitIndex(Big5Char c, const Big5Char* units, int count, int from) {
    for (int i = from; i < count; ++i)
        if (units[i] == c) return i;
    return -1;
}

// Chinese numbers with units back to decimal: a run starts with a numeral or a small unit and
// goes on through numerals and units.
void NumbersToDigitRuns(QelString& target, const char* source, const NumeralStyle& style) {
    std::string out;
    bool inRun = false;
    // `total` holds the groups closed by a large unit, `section` the current group, and `digit`
    // the numerals still waiting for a unit. For 2, 10^4, 3, thousand, 0, 5 they end as 20000,
    // 3000 and 5, which gives 23005.
    uint64_t total = 0, section = 0, digit = 0;
    bool digitSeen = false;
    auto flush = [&] {
        if (!inRun) return;
        out += std::to_string(total + section + digit);
        inRun = false;
        total = section = digit = 0;
        digitSeen = false;
    };
    Walk(
        source,
        [&](unsigned char c) {
            flush();
            out.push_back(static_cast<char>(c));
        },
        [&](Big5Char c) {
            const int d = NumeralValue(c, style.numerals);
            const int small = UnitIndex(c, style.smallUnits, 4, 1);
            // A large unit counts only after a run has begun; elsewhere it is copied as an
            // ordinary character.
            const int large = inRun ? UnitIndex(c, largeUnits, 3, 0) : -1;
            if (d >= 0) {
                inRun = true;
                // Numerals without units build a plain decimal, so 1, 2, 3 gives 123.
                digit = digit * 10 + static_cast<uint64_t>(d);
                digitSeen = true;
            } else if (small >= 0) {
                inRun = true;
                static constexpr uint64_t smallScale[4] = {1, 10, 100, 1000};
                // A unit with no numeral before it counts once, so ten followed by 5 gives 15.
                // `digitSeen` tells that case from a written zero, which gives 0.
                section += (digitSeen ? digit : 1) * smallScale[small];
                digit = 0;
                digitSeen = false;
            } else if (large >= 0) {
                static constexpr uint64_t largeScale[3] = {10000ULL, 100000000ULL, 1000000000000ULL};
                // The unit multiplies the whole open group: ten, 2, 10^4 is (10 + 2) x 10000 =
                // 120000. Earlier groups are already in `total` and stay untouched.
                total += (section + digit) * largeScale[large];
                section = digit = 0;
                digitSeen = false;
            } else {
                // The number must go out before the character that ended it.
                flush();
                Put(out, c);
            }
        });
    flush();
    target = QelString(out.data(), static_cast<int>(out.size()));
}

}  // namespace

// The _H and _V forms differ only in the code used for the dash.
void HalfToFull_H(QelString& target, const char* source) { HalfToFull(target, source, fullDashH); }
void HalfToFull_V(QelString& target, const char* source) { HalfToFull(target, source, fullDashV); }
void FullToHalf_H(QelString& target, const char* source) { FullToHalf(target, source, fullDashH); }
void FullToHalf_V(QelString& target, const char* source) { FullToHalf(target, source, fullDashV); }

void IntegerToChineseL(QelString& target, const char* source) { DigitsToNumerals(target, source, lowerNumerals); }
void IntegerToChineseU(QelString& target, const char* source) { DigitsToNumerals(target, source, upperNumerals); }
void ChineseLToInteger(QelString& target, const char* source) { NumeralsToDigits(target, source, lowerNumerals); }
void ChineseUToInteger(QelString& target, const char* source) { NumeralsToDigits(target, source, upperNumerals); }

// These four work on whole numbers with units, unlike the digit-by-digit four above: 105 becomes
// 1, hundred, 0, 5.
void IntegerToChineseLF(QelString& target, const char* source) { DigitRunsToNumbers(target, source, lowerStyle); }
void IntegerToChineseUF(QelString& target, const char* source) { DigitRunsToNumbers(target, source, upperStyle); }
void ChineseLFToInteger(QelString& target, const char* source) { NumbersToDigitRuns(target, source, lowerStyle); }
void ChineseUFToInteger(QelString& target, const char* source) { NumbersToDigitRuns(target, source, upperStyle); }
