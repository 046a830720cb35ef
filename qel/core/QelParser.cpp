/*
 * Cuts text into tokens, delimited pieces and lines by looking at the byte under the read position
 * and moving on one character at a time. The reading methods advance through Take, which counts
 * lines and columns and then calls Refill, so the same loops serve a string in memory and a file
 * seen through a sliding window. Positions are absolute in the text, and Peek subtracts
 * windowStart to find the byte. A target must be set first: a new parser has length 0 and is at
 * its end at once.
 */
#include "qel/core/QelParser.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

#include "qel/core/QelString.h"

namespace {

// Separators: space, tab, line feed, carriage return and the zero byte.
constexpr char defaultIgnore[] = {' ', '\t', '\n', '\r', 0};
// Single-character operators, ending with the zero byte.
constexpr char defaultOperator[] = {'(', ')', '[', ']', '{', '}', '<', '>', '`', '~', '!',
                                    '@', '#', '$', '%', '^', '&', '*', '-', '=', '+', '\\',
                                    '|', ';', ':', '\'', '"', ',', '.', '/', '?', 0};
// 31 operator characters and the closing zero.
static_assert(sizeof defaultOperator == 32);

constexpr unsigned char lineFeed = '\n';
constexpr unsigned char carriageReturn = '\r';

// Bytes that must lie ahead of the read position before a file window is refilled: enough for
// the current character and the one after it.
constexpr uint32_t refillMargin = 12;

uint32_t ClampLength(unsigned long n) {
    return static_cast<uint32_t>(std::min<unsigned long>(n, std::numeric_limits<uint32_t>::max()));
}

}  // namespace

QelParser::QelParser() {
    AssignSet(ignoreBytes, ignoreSet, defaultIgnore, sizeof defaultIgnore);
    AssignSet(operatorBytes, operatorSet, defaultOperator, sizeof defaultOperator);
}

QelParser::~QelParser() { Close(); }

// Builds the table that the reading loops index by byte value. The loop stops ahead of the first
// zero byte, so the zero is entered separately afterwards.
void QelParser::AssignSet(std::string& bytes, ByteSet& members, const char* set, unsigned long n) {
    bytes.assign(set, n);
    members.fill(false);
    for (char c : bytes) {
        if (c == 0) break;
        members[static_cast<unsigned char>(c)] = true;
    }
    members[0] = true;
}

void QelParser::SetIgnore(const char* set, unsigned long n) {
    if (set) AssignSet(ignoreBytes, ignoreSet, set, n);
}

void QelParser::SetOperator(const char* set, unsigned long n) {
    if (set) AssignSet(operatorBytes, operatorSet, set, n);
}

void QelParser::ResetTarget() {
    file.Close();
    window.reset();
    windowCapacity = 0;
    buffer = nullptr;
    length = windowStart = windowEnd = position = 0;
    line = column = 1;
}

void QelParser::SetTargetString(char* text, unsigned long n) {
    ResetTarget();
    buffer = reinterpret_cast<const unsigned char*>(text);
    length = windowEnd = text ? ClampLength(n) : 0;
}

void QelParser::SetTargetString(QelString& text) { SetTargetString(text, text.GetLength()); }

bool QelParser::SetTargetFile(const char* path) {
    ResetTarget();
    if (!path || !file.Open(path, QelFile::modeRead)) return false;
    const unsigned long fileLength = file.GetFileLength();
    // Positions are 32-bit, so a file of 4 GiB or more is refused rather than parsed in part.
    if (fileLength > std::numeric_limits<uint32_t>::max()) {
        file.Close();
        return false;
    }
    // A file smaller than the window is held whole and never refilled. An empty file gets no
    // window and is still a valid target, at its end from the start.
    const auto capacity = static_cast<uint32_t>(std::min<unsigned long>(fileLength, windowBytes));
    if (capacity > 0) {
        window.reset(new (std::nothrow) unsigned char[capacity]);
        if (!window) {
            SetException(errNoMemory);
            ResetTarget();
            return false;
        }
    }
    const auto got = static_cast<uint32_t>(file.Read(window.get(), capacity));
    // A length the descriptor reports but cannot deliver (a directory, say) is no text.
    if (capacity > 0 && got == 0) {
        ResetTarget();
        return false;
    }
    windowCapacity = capacity;
    buffer = window.get();
    windowEnd = got;
    // A file that shrank since its length was taken ends where its bytes end.
    length = got < capacity ? got : static_cast<uint32_t>(fileLength);
    return true;
}

void QelParser::Close() {
    // A string target has neither an open file nor a window, which is how it escapes the reset.
    if (file.IsOpen() || window) ResetTarget();
}

// Gives 0 beyond the bytes held, so callers use IsEnd to tell the end from a zero byte in the
// text.
unsigned char QelParser::Peek(uint32_t ahead) const {
    const uint32_t at = position + ahead;
    return at < windowEnd ? buffer[at - windowStart] : 0;
}

// A high byte that is the last of the text counts as 1, which keeps Take from moving past the end.
uint32_t QelParser::CharBytes() const {
    return big5 && IsUnicode(Peek()) && position + 1 < length ? 2 : 1;
}

// The bytes are copied before the position moves, because Refill may shift the window under them.
// Only a line feed starts a new line; a two-byte character adds 2 to the column.
void QelParser::Take(uint32_t count, std::string* out) {
    if (out)
        for (uint32_t i = 0; i < count; ++i) out->push_back(static_cast<char>(Peek(i)));
    if (count == 1 && Peek() == lineFeed) {
        ++line;
        column = 1;
    } else {
        column += count;
    }
    position += count;
    Refill();
}

// Slides the window once fewer than 12 bytes lie ahead. With a 100010-byte window on a 250000-byte
// file, position 99999 leaves 11: the 12 bytes from 99998 move to the front, 99998 more are read
// and windowEnd becomes 200008. The file is read strictly forward, so its own position matches
// windowEnd and no seek is needed.
void QelParser::Refill() {
    if (!window || windowEnd >= length || windowEnd - position >= refillMargin) return;
    // Keep the byte before the read position and everything ahead of it, then read behind them.
    const uint32_t keepFrom = position > windowStart ? position - 1 : position;
    const uint32_t kept = windowEnd - keepFrom;
    std::memmove(window.get(), window.get() + (keepFrom - windowStart), kept);
    windowStart = keepFrom;
    const uint32_t wanted = std::min(windowCapacity - kept, length - windowEnd);
    const auto got = static_cast<uint32_t>(file.Read(window.get() + kept, wanted));
    windowEnd += got;
    // A short read ends the text here; otherwise Peek would hand out zeros up to the old length.
    if (got < wanted) length = windowEnd;
}

void QelParser::Store(QelString& out, const std::string& bytes) {
    out = QelString(bytes.data(), static_cast<int>(std::min<size_t>(bytes.size(), std::numeric_limits<int>::max())));
}

// The separator set is tested first, so a byte in both sets is skipped. With the default sets
// "3.14" comes out as the word 3, the operator . and the word 14.
int QelParser::GetNextToken(QelString& token) {
    token.Empty();
    while (!IsEnd() && ignoreSet[Peek()]) Take(1, nullptr);
    if (IsEnd()) return tokenEnd;
    scratch.clear();
    if (operatorSet[Peek()]) {
        Take(1, &scratch);
        Store(token, scratch);
        return tokenOperator;
    }
    // The first byte is already known to be neither separator nor operator, so it is taken
    // untested.
    do {
        Take(CharBytes(), &scratch);
    } while (!IsEnd() && !ignoreSet[Peek()] && !operatorSet[Peek()]);
    Store(token, scratch);
    return tokenWord;
}

bool QelParser::GetNextUntil(QelString& out, char c) { return GetNextUntil(out, &c, 1); }

bool QelParser::GetNextUntil(QelString& out, const char* set, unsigned long n) {
    out.Empty();
    // Here all n bytes count, and a zero byte is a delimiter only if listed. A null or empty set
    // reads to the end and returns false.
    ByteSet delimiters{};
    if (set)
        for (unsigned long i = 0; i < n; ++i) delimiters[static_cast<unsigned char>(set[i])] = true;
    scratch.clear();
    bool found = false;
    while (!IsEnd()) {
        if (delimiters[Peek()]) {
            Take(1, nullptr);
            found = true;
            break;
        }
        Take(CharBytes(), &scratch);
    }
    Store(out, scratch);
    return found;
}

bool QelParser::GetNextUntilString(QelString& out, QelString& s) {
    return GetNextUntilString(out, s.c_str(), s.GetLength());
}

bool QelParser::GetNextUntilString(QelString& out, const char* s, unsigned long n) {
    out.Empty();
    if (!s) n = 0;
    // An empty search text matches at once and consumes nothing.
    if (n == 0) return true;
    scratch.clear();
    // Whether each of the last n bytes read starts a character: a match must begin on one.
    std::vector<char> startsChar(n, 0);
    const unsigned char last = static_cast<unsigned char>(s[n - 1]);
    bool found = false;
    while (!IsEnd()) {
        const uint32_t count = CharBytes();
        const size_t at = scratch.size();
        // Slots are reused in a ring by offset modulo n. With n = 3 and 7 bytes read, a match
        // would start at offset 4, which is slot 1.
        for (uint32_t i = 0; i < count; ++i) startsChar[(at + i) % n] = i == 0;
        Take(count, &scratch);
        const size_t size = scratch.size();
        // The size test must come first, as size - n would wrap below zero. Comparing the last
        // byte next spares most positions the memcmp.
        if (size >= n && static_cast<unsigned char>(scratch.back()) == last && startsChar[(size - n) % n] &&
            std::memcmp(scratch.data() + size - n, s, n) == 0) {
            scratch.resize(size - n);
            found = true;
            break;
        }
    }
    Store(out, scratch);
    return found;
}

unsigned char QelParser::GetNextLine(QelString& out) {
    return GetNextLine(out, std::numeric_limits<unsigned long>::max());
}

// The line end is tested before the limit: with max 3, "abc" and its line feed take one call,
// while "abcd" gives "abc" and then "d". In Big5 mode max must be at least 2, or a two-byte
// character is never consumed.
unsigned char QelParser::GetNextLine(QelString& out, unsigned long max) {
    out.Empty();
    if (IsEnd()) return lineAtEnd;
    scratch.clear();
    unsigned char result = lineAtEnd;
    while (!IsEnd()) {
        const unsigned char c = Peek();
        if (c == lineFeed || c == carriageReturn) {
            Take(1, nullptr);
            if (c == carriageReturn && !IsEnd() && Peek() == lineFeed) Take(1, nullptr);
            result = scratch.empty() ? lineEmpty : lineText;
            break;
        }
        const uint32_t count = CharBytes();
        if (scratch.size() + count > max) {
            result = lineText;
            break;
        }
        Take(count, &scratch);
    }
    Store(out, scratch);
    return result;
}
