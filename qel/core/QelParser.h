#pragma once
// Text tokenizer over a string in memory or a file. Hands out words, operator characters,
// delimited pieces and lines front to back and keeps the line and column of the read position.
// In Big5 mode a byte of 0xA0 or more and its follower are taken as one character, so a second
// byte is never mistaken for an operator, a separator or a delimiter. Files are read through a
// fixed window, so texts of any length parse in constant memory.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "qel/core/QelExport.h"
#include "qel/core/QelFile.h"
#include "qel/core/QelObj.h"

class QelString;

// A tokenizer over a text in memory or a file, keeping the line and column it reads at.
class QEL_API QelParser : public QelObj {
public:
    // GetNextToken results.
    static constexpr int tokenEnd = 0;
    static constexpr int tokenWord = 1;
    static constexpr int tokenOperator = 3;

    // GetNextLine results.
    static constexpr unsigned char lineEmpty = 0;
    static constexpr unsigned char lineText = 1;
    static constexpr unsigned char lineAtEnd = 255;

    // Size of the window a file is read through. The fuzz build makes it small, so that inputs of
    // a few hundred bytes already cross its refills.
#ifdef QEL_PARSER_WINDOW_BYTES
    static constexpr uint32_t windowBytes = QEL_PARSER_WINDOW_BYTES;
#else
    static constexpr uint32_t windowBytes = 100010;
#endif

    QelParser();
    ~QelParser();
    QelParser(const QelParser&) = delete;
    QelParser& operator=(const QelParser&) = delete;

    // Replace the separator or operator set with n bytes. Sets are matched up to their first zero
    // byte, and the zero byte always belongs to both. A null pointer changes nothing.
    void SetIgnore(const char* set, unsigned long n);
    void SetOperator(const char* set, unsigned long n);
    // 1: Big5 characters are taken whole; 0: byte by byte.
    void EnableUnicode(char on) { big5 = on != 0; }

    // Parse n bytes in memory, not copied: the text must outlive the parsing. Closes an open file.
    void SetTargetString(char* text, unsigned long n);
    void SetTargetString(QelString& text);
    // Parse a file; false (and no target) when it cannot be opened and read.
    bool SetTargetFile(const char* path);
    // Closes an open target file and releases its window, leaving no target; a string target stays.
    void Close();

    // Skips separators, then returns one operator byte (tokenOperator), one word (tokenWord), or
    // tokenEnd with an empty token at the end of the text.
    int GetNextToken(QelString& token);
    // Reads up to the delimiter, which is consumed but not stored. False at the end of the text,
    // with what was read in `out`.
    bool GetNextUntil(QelString& out, char c);
    bool GetNextUntil(QelString& out, const char* set, unsigned long n);
    // Reads up to the first occurrence of the text s (starting on a character in Big5 mode),
    // which is consumed but not stored. False at the end of the text, with what was read in `out`.
    bool GetNextUntilString(QelString& out, QelString& s);
    bool GetNextUntilString(QelString& out, const char* s, unsigned long n);
    // Reads one line; LF, CR and CR LF end a line and are consumed, not stored. lineText for a
    // line with text, lineEmpty for an empty one, lineAtEnd when the text ended before a line end
    // (the last line's text is in `out`).
    unsigned char GetNextLine(QelString& out);
    // The same, stopping with lineText once `out` holds max bytes; a line end right after them
    // still belongs to the line. A Big5 character that would not fit is left for the next call.
    unsigned char GetNextLine(QelString& out, unsigned long max);

    unsigned long GetLength() const { return length; }
    unsigned long GetPosition() const { return position; }
    unsigned long GetLine() const { return line; }
    unsigned long GetColumn() const { return column; }
    bool IsUnicodeEnabled() const { return big5; }
    bool IsEnd() const { return position >= length; }

private:
    using ByteSet = std::array<bool, 256>;

    static void AssignSet(std::string& bytes, ByteSet& members, const char* set, unsigned long n);
    void ResetTarget();

    unsigned char Peek(uint32_t ahead = 0) const;
    // Bytes of the character at the read position: 2 for a Big5 character in Big5 mode, else 1.
    uint32_t CharBytes() const;
    // Moves over `count` bytes (one character), storing them into `out` when given.
    void Take(uint32_t count, std::string* out);
    void Refill();
    static void Store(QelString& out, const std::string& bytes);

    std::string ignoreBytes;
    std::string operatorBytes;
    ByteSet ignoreSet{};
    ByteSet operatorSet{};

    uint32_t length = 0;
    uint32_t windowStart = 0;
    uint32_t position = 0;
    uint32_t line = 1;
    uint32_t column = 1;
    bool big5 = true;

    QelFile file;
    const unsigned char* buffer = nullptr;  // the borrowed string or window.get()
    std::unique_ptr<unsigned char[]> window;
    uint32_t windowCapacity = 0;
    uint32_t windowEnd = 0;  // absolute position just past the last byte held

    std::string scratch;  // output of the running operation, kept to reuse its storage
};
