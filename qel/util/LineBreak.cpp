#include "qel/util/LineBreak.h"

#include <algorithm>
#include <cctype>

#include "qel/platform/TextCodec.h"

namespace qel::util {

namespace {

// UTF-8 here, compared in Big5 (converted once).
constexpr const char* kClosing = "，。、；：？！」』）…〞”’》〉】．,.;:?!)";
constexpr const char* kOpening = "「『（《〈【〝“‘(";

bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// Splits Big5 punctuation lists into their characters.
std::vector<std::string> Characters(const std::string& big5) {
    std::vector<std::string> out;
    for (size_t i = 0; i < big5.size();) {
        // A lone lead byte at the end counts as one character.
        const size_t n = IsLeadByte(static_cast<unsigned char>(big5[i])) && i + 1 < big5.size() ? 2 : 1;
        out.push_back(big5.substr(i, n));
        i += n;
    }
    return out;
}

bool IsOneOf(const std::string& token, const char* utf8List) {
    static const std::vector<std::string> closing = Characters(platform::Utf8ToBig5(kClosing));
    static const std::vector<std::string> opening = Characters(platform::Utf8ToBig5(kOpening));
    // The list is chosen by pointer, not by content, so kClosing or kOpening itself must be
    // passed.
    const std::vector<std::string>& list = utf8List == kClosing ? closing : opening;
    return std::find(list.begin(), list.end(), token) != list.end();
}

bool IsClosing(const std::string& token) { return IsOneOf(token, kClosing); }
bool IsOpening(const std::string& token) { return IsOneOf(token, kOpening); }

// Letters, digits and what belongs to a number (+300, -5, 1.5, 10%).
bool IsWordByte(unsigned char c) { return c < 0x80 && (std::isalnum(c) || c == '+' || c == '-' || c == '.' || c == '%'); }

// Characters, spaces, single ASCII punctuation and whole ASCII words (split when wider than a line).
std::vector<std::string> Tokens(std::string_view text, size_t width) {
    std::vector<std::string> tokens;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Other bytes stand alone. A word is cut at the width: with width 4, "abcdef" becomes
        // "abcd" and "ef".
        size_t n = 1;
        if (IsLeadByte(c)) {
            n = i + 1 < text.size() ? 2 : 1;
        } else if (IsWordByte(c)) {
            while (i + n < text.size() && n < width && IsWordByte(static_cast<unsigned char>(text[i + n]))) ++n;
        }
        tokens.emplace_back(text.substr(i, n));
        i += n;
    }
    return tokens;
}

void BreakParagraph(std::string_view text, size_t width, std::vector<std::string>& lines) {
    const std::vector<std::string> tokens = Tokens(text, width);
    size_t i = 0;
    // An empty paragraph still yields a line, which keeps blank lines in the result.
    if (tokens.empty()) lines.emplace_back();
    while (i < tokens.size()) {
        size_t end = i, bytes = 0;
        while (end < tokens.size() && (end == i || bytes + tokens[end].size() <= width)) bytes += tokens[end++].size();
        if (end < tokens.size()) {
            // Move the break back while the next line would begin with closing punctuation or
            // this one end with opening punctuation; never so far that the line is empty.
            const auto badAt = [&](size_t at) { return IsClosing(tokens[at]) || IsOpening(tokens[at - 1]); };
            // With width 6, 我們好， fills up after 好 and would start the next line with ，; stepping
            // back one token gives 我們 and 好，.
            size_t at = end;
            while (at > i + 1 && badAt(at)) --at;
            // The search can stop at its limit with the break still bad; then the full line is
            // kept.
            if (!badAt(at)) end = at;
        }
        std::string line;
        for (size_t k = i; k < end; ++k) line += tokens[k];
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(line);
        // Spaces are skipped only after a break, so those that open a paragraph stay.
        i = end;
        while (i < tokens.size() && tokens[i] == " ") ++i;
    }
}

// ---------------------------------------------------------------- languages with spaces

bool IsCombiningMark(uint32_t c) {
    return (c >= 0x300 && c <= 0x36F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

// The byte length of the first character of `text`, with the combining marks that follow it.
size_t CharacterLength(std::string_view text) {
    size_t n = 1;
    platform::DecodeUtf8(text, &n);
    while (n < text.size()) {
        size_t more = 1;
        if (!IsCombiningMark(platform::DecodeUtf8(text.substr(n), &more))) break;
        n += more;
    }
    return n;
}

// The longest start of `word` (at least one character) that fits `width`.
size_t FittingStart(std::string_view word, long width, const MeasureText& measure) {
    size_t fits = CharacterLength(word);
    while (fits < word.size()) {
        const size_t next = fits + CharacterLength(word.substr(fits));
        if (measure(word.substr(0, next)) > width) break;
        fits = next;
    }
    return fits;
}

void BreakWordParagraph(std::string_view text, long width, const MeasureText& measure,
                        std::vector<std::string>& lines) {
    std::string line;
    size_t i = 0;
    // Spaces that begin the paragraph stay: they indent its first line.
    while (i < text.size() && text[i] == ' ') ++i;
    line.assign(text.substr(0, i));
    while (i < text.size()) {
        size_t spaces = i;
        while (spaces < text.size() && text[spaces] == ' ') ++spaces;
        if (spaces == text.size()) break;  // spaces that end the paragraph go
        size_t end = spaces;
        while (end < text.size() && text[end] != ' ') ++end;
        std::string_view gap = text.substr(i, spaces - i), word = text.substr(spaces, end - spaces);
        i = end;
        const bool lineHasWord = line.find_first_not_of(' ') != std::string::npos;
        if (lineHasWord) {
            std::string candidate = line;
            candidate.append(gap).append(word);
            if (measure(candidate) <= width) {
                line = std::move(candidate);
                continue;
            }
            lines.push_back(std::move(line));
            line.clear();
        }
        // The word begins a line (after the indent, if any); cut it while it alone is wider
        // than the line.
        while (measure(line + std::string(word)) > width) {
            if (!line.empty()) {  // the indent leaves no room: it goes
                line.clear();
                continue;
            }
            const size_t cut = FittingStart(word, width, measure);
            if (cut == word.size()) break;  // one character wider than the line: it stands alone
            lines.emplace_back(word.substr(0, cut));
            word.remove_prefix(cut);
        }
        line.append(word);
    }
    if (line.find_first_not_of(' ') == std::string::npos) line.clear();
    lines.push_back(std::move(line));
}

}  // namespace

std::vector<std::string> BreakWords(std::string_view utf8, long widthPx, const MeasureText& measure) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t newline = utf8.find('\n', start);
        BreakWordParagraph(utf8.substr(start, newline == std::string_view::npos ? std::string_view::npos : newline - start),
                           widthPx, measure, lines);
        if (newline == std::string_view::npos) break;
        start = newline + 1;
    }
    return lines;
}

std::vector<std::string> BreakLines(std::string_view big5, long width) {
    // The floor fits one two-byte character and keeps a negative width from turning into a huge
    // size_t.
    const size_t w = static_cast<size_t>(std::max(width, 2L));
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        // A byte search is enough, since 0x0A is never the second byte of a Big5 character. Text
        // ending in a newline yields a last empty line.
        const size_t newline = big5.find('\n', start);
        BreakParagraph(big5.substr(start, newline == std::string_view::npos ? std::string_view::npos : newline - start),
                       w, lines);
        if (newline == std::string_view::npos) break;
        start = newline + 1;
    }
    return lines;
}

}  // namespace qel::util
