#include "tools/pseudolocale/Pseudo.h"

#include <cstdint>
#include <vector>

namespace pseudo {
namespace {

// Accented lower-case letters, 48 of them: a CJK character picks two by its code point.
constexpr const char* kLetters[] = {"à", "á", "â", "ä", "å", "ā", "ç", "ć", "č", "ď", "è", "é", "ê", "ë", "ē", "ĝ",
                                    "ğ", "ĥ", "ì", "í", "î", "ï", "ĵ", "ķ", "ĺ", "ľ", "ñ", "ń", "ň", "ò", "ó", "ô",
                                    "ö", "ø", "ŕ", "ř", "ś", "š", "ŧ", "ù", "ú", "û", "ü", "ů", "ŵ", "ý", "ÿ", "ž"};
constexpr size_t kLetterCount = std::size(kLetters);

// The accented form of each ASCII letter (a..z, then A..Z).
constexpr const char* kAccentedAscii[] = {
    "à", "ƀ", "ç", "ð", "é", "ƒ", "ğ", "ĥ", "ï", "ĵ", "ķ", "ĺ", "ɱ", "ñ", "ö", "þ", "ǫ", "ŕ", "š", "ŧ", "ü", "ṽ", "ŵ", "ẋ", "ý", "ž",
    "Å", "Ɓ", "Ç", "Đ", "É", "Ƒ", "Ĝ", "Ĥ", "Î", "Ĵ", "Ķ", "Ļ", "Ṁ", "Ñ", "Ö", "Þ", "Ǫ", "Ŕ", "Š", "Ŧ", "Û", "Ṽ", "Ŵ", "Ẋ", "Ý", "Ž"};

// Chinese punctuation and the Latin form it takes.
struct Punctuation {
    uint32_t code;
    const char* latin;
};
constexpr Punctuation kPunctuation[] = {
    {0x3000, " "},  {0xFF0C, ","}, {0x3001, ","}, {0x3002, "."}, {0xFF0E, "."}, {0xFF01, "!"}, {0xFF1F, "?"},
    {0xFF1A, ":"},  {0xFF1B, ";"}, {0x300C, "\""}, {0x300D, "\""}, {0x300E, "'"}, {0x300F, "'"}, {0xFF08, "("},
    {0xFF09, ")"},  {0x2026, "..."}, {0x2014, "-"}, {0xFF5E, "~"}, {0x00B7, "-"}, {0xFF0F, "/"}};

constexpr const char* kFiller = "ƥàđđîñĝ";  // what the 40 % are made of, repeated

struct Code {
    uint32_t value;
    size_t bytes;
};

// One UTF-8 character at `at`; a malformed byte stands for itself.
Code Decode(const std::string& s, size_t at) {
    const unsigned char c = static_cast<unsigned char>(s[at]);
    const size_t extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (extra && at + extra >= s.size()) return {c, 1};
    uint32_t value = extra == 0 ? c : c & (0x3F >> extra);
    for (size_t k = 1; k <= extra; ++k) value = (value << 6) | (static_cast<unsigned char>(s[at + k]) & 0x3F);
    return {value, extra + 1};
}

size_t Letters(const std::string& s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && s[i] != ' ' && s[i] != '\n') ++n;
    return n;
}

}  // namespace

std::string Pseudo(const std::string& utf8) {
    std::string out;
    bool hasLetter = false;
    int inWord = 0;  // CJK characters in the word being written
    for (size_t at = 0; at < utf8.size();) {
        // {0}..{9} stay whole
        if (utf8[at] == '{' && at + 2 < utf8.size() && utf8[at + 1] >= '0' && utf8[at + 1] <= '9' && utf8[at + 2] == '}') {
            if (inWord) out += ' ';
            out.append(utf8, at, 3);
            at += 3;
            inWord = 0;
            continue;
        }
        const Code code = Decode(utf8, at);
        at += code.bytes;
        if (code.value < 0x80) {
            const char c = static_cast<char>(code.value);
            if (c >= 'a' && c <= 'z') out += kAccentedAscii[c - 'a'];
            else if (c >= 'A' && c <= 'Z') out += kAccentedAscii[26 + (c - 'A')];
            else out += c;
            hasLetter = hasLetter || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            if (c == ' ' || c == '\n') inWord = 0;
            continue;
        }
        const Punctuation* mark = nullptr;
        for (const Punctuation& p : kPunctuation)
            if (p.code == code.value) mark = &p;
        if (mark) {
            out += mark->latin;
            if (mark->latin[0] != ' ') out += ' ';
            inWord = 0;
            continue;
        }
        if (inWord == 2) {
            out += ' ';
            inWord = 0;
        }
        // Symbols (arrows, triangles, box drawing, …) stand for themselves; a CJK character is a word.
        if (code.value < 0x2E80) {
            out.append(utf8, at - code.bytes, code.bytes);
            inWord = 0;
            continue;
        }
        out += kLetters[code.value % kLetterCount];
        out += kLetters[(code.value / kLetterCount) % kLetterCount];
        hasLetter = true;
        ++inWord;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    // A text without a letter (a lone mark, a number pattern) has no words to lengthen: it keeps its
    // Latin punctuation, unbracketed, so a mark on a small button stays the size of a mark.
    if (!hasLetter) return out;
    // 40 % longer, counted in letters, with a word of filler
    const size_t letters = Letters(out);
    const size_t extra = (letters * 4 + 9) / 10;
    if (extra > 0) {
        std::vector<std::string> filler;
        for (size_t i = 0; kFiller[i];) {
            const size_t n = Decode(kFiller, i).bytes;
            filler.emplace_back(kFiller + i, n);
            i += n;
        }
        // in words of the filler's length, so the padding breaks like the rest
        for (size_t k = 0; k < extra; ++k) {
            if (k % filler.size() == 0) out += ' ';
            out += filler[k % filler.size()];
        }
    }
    return "[" + out + "]";
}

}  // namespace pseudo
