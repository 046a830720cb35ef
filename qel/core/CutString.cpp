// Breaking a Big5 text into display lines, keeping two-byte characters and numbers whole.
#include "qel/core/QelString.h"

namespace {

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool CutString(const QelString& text, Array<QelString>& lines, long width, char) {
    if (width < 0) return false;
    lines.Empty();
    const auto* s = reinterpret_cast<const unsigned char*>(text.c_str());
    const unsigned long length = text.GetLength();

    unsigned long i = 0;
    bool inNumber = false;
    bool dotSeen = false;
    QelString number;  // the number being read; carried to the next line when it would be split

    do {
        if (!lines.Append(inNumber ? number : QelString())) return false;
        QelString& line = lines[lines.GetSize() - 1];
        long b = 0;
        bool brokeEarly = false;  // newline or full line before a two-byte character

        if (width > 0) {
            bool first = true;
            while (i < length && (first || b < width)) {
                first = false;
                const unsigned char c = s[i];
                if (IsUnicode(c)) {
                    inNumber = dotSeen = false;
                    if (b + 1 >= width) {
                        if (i + 1 >= length) ++i;  // a lone lead byte at the very end
                        brokeEarly = true;
                        break;
                    }
                    if (i + 1 >= length) {  // a lead byte without its second byte shows nothing
                        ++i;
                        continue;
                    }
                    line += static_cast<char>(s[i]);
                    line += static_cast<char>(s[i + 1]);
                    b += 2;
                    i += 2;
                } else if (c == '\n') {
                    inNumber = dotSeen = false;
                    ++i;
                    brokeEarly = true;
                    break;
                } else {
                    if (!inNumber) {
                        if (IsDigit(c) || c == '-' || c == '.') {
                            inNumber = true;
                            dotSeen = false;
                            number = static_cast<char>(c);
                        }
                    } else if (IsDigit(c)) {
                        number += static_cast<char>(c);
                    } else if (c == '.' && !dotSeen) {
                        number += static_cast<char>(c);
                        dotSeen = true;
                    } else {
                        inNumber = false;
                    }
                    line += static_cast<char>(c);
                    ++b;
                    ++i;
                }
            }
        }

        if (!brokeEarly && i < length) {
            const unsigned char next = s[i];
            if (inNumber && (IsDigit(next) || (next == '.' && !dotSeen))) {
                line = line.Left(line.GetLength() - number.GetLength());
            } else {
                inNumber = false;
            }
        }

        if (lines.GetSize() > i) return false;  // no progress possible
    } while (i < length);
    return true;
}
