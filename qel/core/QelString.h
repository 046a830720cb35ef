#pragma once
// Byte string in the Big5 code page, always followed by one zero byte. Lengths and positions
// count bytes; a byte of 0xA0 or more starts a two-byte character. Stored in files as a 4-byte
// length and the bytes, without terminator.
#include <concepts>

#include "qel/core/QelExport.h"
#include "qel/core/Array.h"
#include "qel/core/QelObj.h"
#include "qel/core/UCharArray.h"

class QelFile;

// A Big5 byte string, always followed by a zero byte.
class QEL_API QelString : public QelObj {
public:
    QelString();
    QelString(const QelString& other);
    QelString(const char* text);
    QelString(const unsigned char* text);
    // Exactly the first n bytes, zero bytes included.
    QelString(const char* text, int n);
    QelString(const unsigned char* text, int n);
    QelString(char c);
    QelString(unsigned char c);
    // Decimal; width -1 plain, width w right-justified, -w left-justified.
    explicit QelString(int value, short width = -1);
    explicit QelString(short value, short width = -1);
    explicit QelString(long value, short width = -1);
    // Fixed point with width intDigits + precision + 1; both -1 gives the %g form.
    explicit QelString(float value, short intDigits = -1, short precision = -1);
    explicit QelString(double value, short intDigits = -1, short precision = -1);

    QelString& operator=(const QelString& other);
    QelString& operator=(const char* text);
    QelString& operator=(const unsigned char* text);

    QelString& operator+=(const QelString& other);
    QelString& operator+=(const char* text);
    QelString& operator+=(const unsigned char* text);
    QelString& operator+=(char c);
    QelString& operator+=(unsigned char c);

    bool operator==(const QelString& other) const;
    bool operator==(const char* text) const;
    bool operator==(const unsigned char* text) const;
    bool operator!=(const QelString& other) const;
    bool operator!=(char* text) const { return !(*this == static_cast<const char*>(text)); }
    bool operator!=(const char* text) const { return !(*this == text); }
    bool operator!=(const unsigned char* text) const { return !(*this == text); }

    operator const char*() const { return c_str(); }
    operator char*() { return const_cast<char*>(c_str()); }
    operator const unsigned char*() const { return reinterpret_cast<const unsigned char*>(c_str()); }
    operator unsigned char*() { return reinterpret_cast<unsigned char*>(const_cast<char*>(c_str())); }
    // The zero-terminated bytes; never null.
    const char* c_str() const;

    // No bounds check; the caller keeps the index <= GetLength().
    template <std::integral I>
    char& operator[](I i) { return reinterpret_cast<char*>(text.GetData())[i]; }
    template <std::integral I>
    char operator[](I i) const { return c_str()[i]; }

    unsigned long GetLength() const { return text.GetSize() ? text.GetSize() - 1 : 0; }
    bool IsEmpty() const { return GetLength() == 0; }
    void Empty();
    void FreeExtra() { text.FreeExtra(); }

    // Byte-wise substrings. Out-of-range counts are clipped and set this string's code to 4.
    QelString Left(unsigned long n);
    QelString Right(unsigned long n);
    QelString Mid(unsigned long start, unsigned long n);

    // Makes the text exactly n bytes: `fill` (or the own text when null) padded with spaces.
    // False when the source was shorter than n.
    bool AlterLength(unsigned long n, const char* fill = nullptr);

    unsigned long GetSaveBytes() const { return 4 + GetLength(); }
    // Returns 4 + the length.
    unsigned long Save(QelFile& file) const;
    // Returns the bytes read (4 + text bytes when complete). A length that cannot be read
    // leaves the string unchanged; a text cut short by the end of the file keeps what was read.
    unsigned long Load(QelFile& file);
    // Loads only when the stored length equals `expected`; otherwise steps back and returns false
    // with the string and the file position unchanged.
    bool Load(QelFile& file, int expected);

protected:
    void Initialize(long value, short width);
    void Initialize(double value, short intDigits, short precision);
    void Assign(const char* bytes, unsigned long n);
    void AppendBytes(const char* bytes, unsigned long n);

    UCharArray text;
};

// Concatenation of strings and zero-terminated byte strings.
QEL_API QelString operator+(const QelString& a, const QelString& b);
QEL_API QelString operator+(const QelString& a, const char* b);
QEL_API QelString operator+(const QelString& a, const unsigned char* b);
QEL_API QelString operator+(const char* a, const QelString& b);
QEL_API QelString operator+(const unsigned char* a, const QelString& b);

// Lead byte of a two-byte Big5 character.
bool IsUnicode(char c);
bool IsUnicode(unsigned char c);

// Conversions: the target is replaced by the converted source (which may be the target's own text).
// Half-width ASCII digits, letters, '.' and '-' to full-width Big5 (horizontal / vertical forms).
void HalfToFull_H(QelString& target, const char* source);
void HalfToFull_V(QelString& target, const char* source);
// Full-width back to half-width (inverse of the two above).
void FullToHalf_H(QelString& target, const char* source);
void FullToHalf_V(QelString& target, const char* source);
// Each ASCII digit to a Chinese numeral: lower 〇一二…, upper 零壹貳….
void IntegerToChineseL(QelString& target, const char* source);
void IntegerToChineseU(QelString& target, const char* source);
// Each run of digits to a Chinese number with units (15 -> 十五 / 壹拾伍).
QEL_API void IntegerToChineseLF(QelString& target, const char* source);
void IntegerToChineseUF(QelString& target, const char* source);
// Chinese numerals back to ASCII digits, numeral by numeral.
void ChineseLToInteger(QelString& target, const char* source);
void ChineseUToInteger(QelString& target, const char* source);
// Chinese numbers with units back to ASCII numbers (inverse of the LF / UF forms).
void ChineseLFToInteger(QelString& target, const char* source);
void ChineseUFToInteger(QelString& target, const char* source);

// Breaks `text` into display lines of at most `width` bytes, keeping two-byte characters and
// numbers whole. False for a negative width or when a line cannot take a single character;
// the lines made until then stay in `lines`. `flag` is unused.
QEL_API bool CutString(const QelString& text, Array<QelString>& lines, long width, char flag = 0);
