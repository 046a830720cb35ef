/*
 * Builds, compares, cuts and stores text held as a byte array closed by a zero byte. The text and
 * number constructors, AlterLength and both Load methods end in Assign, which replaces the whole
 * text, while the += operators end in AppendBytes, which takes the terminator off, adds bytes and
 * puts it back. Reading goes through c_str and GetLength. When the array cannot take the bytes,
 * errNoMemory stays behind in the object, so callers have to look there.
 */
#include "qel/core/QelString.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "qel/core/QelFile.h"

namespace {

constexpr char emptyText[1] = {0};

// A null pointer counts as empty text, which the constructors, assignment and comparison below
// build on.
unsigned long TextLength(const char* text) { return text ? std::strlen(text) : 0; }

}  // namespace

QelString::QelString() { Empty(); }

// The base is default-constructed on purpose here: the copy takes the text but starts without the
// other string's error code.
QelString::QelString(const QelString& other) : QelObj() { Assign(other.c_str(), other.GetLength()); }

QelString::QelString(const char* text) { Assign(text, TextLength(text)); }

QelString::QelString(const unsigned char* text)
    : QelString(reinterpret_cast<const char*>(text)) {}

// A null pointer or a count of zero or less gives an empty string.
QelString::QelString(const char* text, int n) {
    Assign(text, text && n > 0 ? static_cast<unsigned long>(n) : 0);
}

QelString::QelString(const unsigned char* text, int n)
    : QelString(reinterpret_cast<const char*>(text), n) {}

QelString::QelString(char c) { Assign(&c, 1); }

QelString::QelString(unsigned char c) : QelString(static_cast<char>(c)) {}

QelString::QelString(int value, short width) { Initialize(static_cast<long>(value), width); }
QelString::QelString(short value, short width) { Initialize(static_cast<long>(value), width); }
QelString::QelString(long value, short width) { Initialize(value, width); }
QelString::QelString(float value, short intDigits, short precision) {
    Initialize(static_cast<double>(value), intDigits, precision);
}
QelString::QelString(double value, short intDigits, short precision) {
    Initialize(value, intDigits, precision);
}

// A width of -1 means no padding. Any other width is written into the format: 42 with width 5
// becomes three spaces and 42, and with width -5 the spaces follow the number.
void QelString::Initialize(long value, short width) {
    char format[16];
    if (width == -1) {
        std::snprintf(format, sizeof format, "%%ld");
    } else {
        char widthText[8];
        std::snprintf(widthText, sizeof widthText, "%d", static_cast<int>(width));
        std::snprintf(format, sizeof format, "%%%sld", widthText);
    }
    char out[64];
    const int n = std::snprintf(out, sizeof out, format, value);
    // snprintf returns the full length even when the output was cut, so a result of 64 or more
    // calls for a second pass into a buffer of the right size.
    if (n < static_cast<int>(sizeof out)) {
        Assign(out, n > 0 ? static_cast<unsigned long>(n) : 0);
        return;
    }
    std::string big(static_cast<size_t>(n) + 1, '\0');  // a very wide field
    std::snprintf(big.data(), big.size(), format, value);
    Assign(big.data(), static_cast<unsigned long>(n));
}

void QelString::Initialize(double value, short intDigits, short precision) {
    char format[32];
    if (precision < 0) {
        std::snprintf(format, sizeof format, "%%g");
    } else if (intDigits < 0) {
        std::snprintf(format, sizeof format, "%%.%df", static_cast<int>(precision));
    } else {
        std::snprintf(format, sizeof format, "%%%d.%df", intDigits + precision + 1,
                      static_cast<int>(precision));
    }
    // The first call only measures; a negative result, meaning a formatting error, is turned into
    // an empty text.
    const int n = std::snprintf(nullptr, 0, format, value);
    std::string out(static_cast<size_t>(std::max(n, 0)) + 1, '\0');
    std::snprintf(out.data(), out.size(), format, value);
    Assign(out.data(), static_cast<unsigned long>(std::max(n, 0)));
}

// Replaces the text by exactly n bytes (which may lie in our own storage) and the terminator.
void QelString::Assign(const char* bytes, unsigned long n) {
    // The private copy keeps the bytes readable while Reset replaces the storage they may come
    // from.
    std::string copy(bytes ? bytes : "", bytes ? n : 0);
    copy.push_back('\0');
    if (!text.Reset(reinterpret_cast<const unsigned char*>(copy.data()), copy.size()))
        exception = errNoMemory;
}

void QelString::AppendBytes(const char* bytes, unsigned long n) {
    // An array without even a terminator gets one first, so that Remove has a byte to take off.
    if (text.GetSize() == 0) text.Append(static_cast<unsigned char>(0));
    text.Remove();
    if (!text.Append(reinterpret_cast<const unsigned char*>(bytes), n)) exception = errNoMemory;
    if (!text.Append(static_cast<unsigned char>(0))) exception = errNoMemory;
}

// Falls back to a static empty text, so callers get a valid pointer even when the array holds
// nothing.
const char* QelString::c_str() const {
    const unsigned char* data = text.GetData();
    return data && text.GetSize() ? reinterpret_cast<const char*>(data) : emptyText;
}

QelString& QelString::operator=(const QelString& other) {
    if (this != &other) Assign(other.c_str(), other.GetLength());
    return *this;
}

QelString& QelString::operator=(const char* t) {
    Assign(t, TextLength(t));
    return *this;
}

QelString& QelString::operator=(const unsigned char* t) {
    return *this = reinterpret_cast<const char*>(t);
}

QelString& QelString::operator+=(const QelString& other) {
    if (this == &other) {
        const QelString copy(other);
        return *this += copy.c_str();
    }
    return *this += other.c_str();
}

QelString& QelString::operator+=(const char* t) {
    // AppendBytes changes the storage that t points into, so the tail is copied first. For "abc",
    // appending from its second character gives "abcbc". The upper bound is inclusive because t
    // may point at the terminator.
    if (t && c_str() <= t && t <= c_str() + GetLength()) {  // appending part of ourselves
        const std::string copy(t);
        AppendBytes(copy.data(), copy.size());
    } else {
        AppendBytes(t, TextLength(t));
    }
    return *this;
}

QelString& QelString::operator+=(const unsigned char* t) {
    return *this += reinterpret_cast<const char*>(t);
}

QelString& QelString::operator+=(char c) {
    AppendBytes(&c, 1);
    return *this;
}

QelString& QelString::operator+=(unsigned char c) { return *this += static_cast<char>(c); }

// Compares lengths and then raw bytes, so a zero byte inside the text does not end the comparison.
bool QelString::operator==(const QelString& other) const {
    return GetLength() == other.GetLength() &&
           std::memcmp(c_str(), other.c_str(), GetLength()) == 0;
}

bool QelString::operator==(const char* t) const {
    const unsigned long n = TextLength(t);
    // The n == 0 test keeps a null t away from memcmp; null therefore equals an empty string.
    return GetLength() == n && (n == 0 || std::memcmp(c_str(), t, n) == 0);
}

bool QelString::operator==(const unsigned char* t) const {
    return *this == reinterpret_cast<const char*>(t);
}

bool QelString::operator!=(const QelString& other) const { return !(*this == other.c_str()); }

void QelString::Empty() {
    text.ReSize(0);
    if (!text.Append(static_cast<unsigned char>(0))) exception = errNoMemory;
}

// Asking for too much gives the whole text and leaves errClipped in this string, not in the
// returned piece.
QelString QelString::Left(unsigned long n) {
    if (n > GetLength()) {
        n = GetLength();
        exception = errClipped;
    }
    return QelString(c_str(), static_cast<int>(n));
}

QelString QelString::Right(unsigned long n) {
    if (n > GetLength()) {
        n = GetLength();
        exception = errClipped;
    }
    return QelString(c_str() + GetLength() - n, static_cast<int>(n));
}

// Comparing n with length - start avoids the overflow that start + n could have. On "hello",
// Mid(3, 9) is clipped to "lo", and a start beyond the end, as in Mid(9, 2), gives the last
// character "o". Both set errClipped.
QelString QelString::Mid(unsigned long start, unsigned long n) {
    const unsigned long length = GetLength();
    if (start <= length && n <= length - start) return QelString(c_str() + start, static_cast<int>(n));
    exception = errClipped;
    if (start <= length) return QelString(c_str() + start, static_cast<int>(length - start));
    if (length == 0) return QelString();
    return QelString(c_str() + length - 1, 1);
}

// Makes the text exactly n bytes long, taken from fill if given, else from the present text, and
// padded with spaces. "abc" becomes "ab" for 2 and returns true; for 5 it gains two spaces and
// returns false.
bool QelString::AlterLength(unsigned long n, const char* fill) {
    std::string result(n, ' ');
    const std::string source = fill ? std::string(fill) : std::string(c_str(), GetLength());
    const bool complete = source.size() >= n;
    std::copy_n(source.begin(), std::min<size_t>(source.size(), n), result.begin());
    Assign(result.data(), n);
    return complete;
}

// Writes the length and then the bytes; the terminator is not stored, as Assign adds it again on
// loading.
unsigned long QelString::Save(QelFile& file) const {
    const unsigned long length = GetLength();
    file << static_cast<unsigned int>(length);
    file.Write(c_str(), length);
    return 4 + length;
}

unsigned long QelString::Load(QelFile& file) {
    unsigned char raw[4];
    const unsigned long got = file.Read(raw, 4);
    // Without a complete length the present text is left as it was.
    if (got < 4) return got;
    // The lowest byte comes first: 5, 1, 0, 0 means 5 + 256 = 261. The top byte is cast so that
    // its shift by 24 stays unsigned.
    const uint32_t length = raw[0] | raw[1] << 8 | raw[2] << 16 | static_cast<uint32_t>(raw[3]) << 24;
    // Read in pieces so a damaged length cannot ask for more memory than the file holds.
    std::string bytes;
    char chunk[4096];
    // A length of 5000 is read as 4096 and then 904 bytes. A short read ends the loop, and the
    // string keeps what arrived.
    while (bytes.size() < length) {
        const unsigned long want = std::min<unsigned long>(sizeof chunk, length - bytes.size());
        const unsigned long read = file.Read(chunk, want);
        bytes.append(chunk, read);
        if (read < want) break;
    }
    Assign(bytes.data(), bytes.size());
    return 4 + bytes.size();
}

// All or nothing: the text is replaced only if the stored length equals expected and every byte
// arrives. Otherwise the string is unchanged and the file is stepped back to where the call began.
bool QelString::Load(QelFile& file, int expected) {
    unsigned char raw[4];
    const unsigned long got = file.Read(raw, 4);
    const uint32_t length = raw[0] | raw[1] << 8 | raw[2] << 16 | static_cast<uint32_t>(raw[3]) << 24;
    if (got < 4 || expected < 0 || length != static_cast<uint32_t>(expected)) {
        if (got) file.Seek(static_cast<long>(got), QelFile::seekCurrent, -1);
        return false;
    }
    // The length already equals the caller's own figure, so one buffer of that size replaces the
    // piecewise reading of the other Load.
    std::string bytes(length, '\0');
    const unsigned long read = file.Read(bytes.data(), length);
    if (read < length) {  // cut short: give nothing, step back over everything read
        file.Seek(static_cast<long>(4 + read), QelFile::seekCurrent, -1);
        return false;
    }
    Assign(bytes.data(), length);
    return true;
}

// Like the overloads below, appends to a copy of the left operand, so neither operand changes.
QelString operator+(const QelString& a, const QelString& b) {
    QelString r(a);
    r += b;
    return r;
}
QelString operator+(const QelString& a, const char* b) {
    QelString r(a);
    r += b;
    return r;
}
QelString operator+(const QelString& a, const unsigned char* b) {
    QelString r(a);
    r += b;
    return r;
}
QelString operator+(const char* a, const QelString& b) {
    QelString r(a);
    r += b;
    return r;
}
QelString operator+(const unsigned char* a, const QelString& b) {
    QelString r(a);
    r += b;
    return r;
}

// The cast matters where plain char is signed: byte 0xA4 would be -92 there and never reach 0xA0.
bool IsUnicode(char c) { return static_cast<unsigned char>(c) >= 0xA0; }
bool IsUnicode(unsigned char c) { return c >= 0xA0; }
