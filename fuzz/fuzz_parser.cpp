// Text parser: the same bytes are parsed from memory and from a file with the same run of
// operations; both must agree on every result, output and position, so a fault of the file
// window shows as a difference and any bad read as a sanitizer report.
// Input: flags byte (bit 0 Big5 mode, bit 1 put the text across the first refill of the file
// window), four operation bytes, then the text.
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzInput.h"
#include "qel/core/QelParser.h"
#include "qel/core/QelString.h"

namespace {

struct Outcome {
    int result = 0;
    std::string text;
};

Outcome Run(QelParser& parser, uint8_t op) {
    static const char delimiters[] = {',', ';', '\n', '\\', '|', '\xA4', 0, '='};
    QelString out;
    Outcome o;
    switch (op % 6) {
        case 0: o.result = parser.GetNextToken(out); break;
        case 1: o.result = parser.GetNextUntil(out, delimiters[(op >> 3) % 8]); break;
        case 2: o.result = parser.GetNextUntil(out, delimiters + (op >> 3) % 6, 3); break;
        case 3: {
            static const char* const texts[] = {"\r\n", "\\n", "-->", "\xB3\x5C", "a", ""};
            const char* s = texts[(op >> 3) % 6];
            o.result = parser.GetNextUntilString(out, s, std::strlen(s));
            break;
        }
        case 4: o.result = parser.GetNextLine(out); break;
        default: o.result = parser.GetNextLine(out, (op >> 3) % 8); break;
    }
    o.text.assign(out.c_str(), out.GetLength());
    return o;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5) return 0;
    const bool big5 = data[0] & 1;
    const uint8_t* ops = data + 1;
    std::string text(reinterpret_cast<const char*>(data + 5), size - 5);
    // A long first line that one read skips, then the text repeated over the refill point.
    const bool acrossWindow = (data[0] & 2) && !text.empty();
    if (acrossWindow) {
        const std::string piece = text;
        text = std::string(QelParser::windowBytes - QelParser::windowBytes / 4, 'x') + "\n";
        while (text.size() < QelParser::windowBytes + 256) text += piece;
    }

    const std::string path = WriteFuzzFile(reinterpret_cast<const uint8_t*>(text.data()), text.size(), ".txt");
    QelParser inMemory;
    QelParser fromFile;
    inMemory.EnableUnicode(big5);
    fromFile.EnableUnicode(big5);
    inMemory.SetTargetString(text.data(), text.size());
    if (!fromFile.SetTargetFile(path.c_str())) __builtin_trap();
    if (fromFile.GetLength() != text.size()) __builtin_trap();

    if (acrossWindow) {
        QelString a, b;
        if (inMemory.GetNextLine(a) != fromFile.GetNextLine(b) || !(a == b)) __builtin_trap();
    }

    unsigned stalled = 0;
    for (size_t i = 0; !inMemory.IsEnd() && stalled < 4; ++i) {
        const unsigned long before = inMemory.GetPosition();
        const Outcome a = Run(inMemory, ops[i % 4]);
        const Outcome b = Run(fromFile, ops[i % 4]);
        if (a.result != b.result || a.text != b.text || inMemory.GetPosition() != fromFile.GetPosition() ||
            inMemory.GetLine() != fromFile.GetLine() || inMemory.GetColumn() != fromFile.GetColumn())
            __builtin_trap();
        const unsigned long after = inMemory.GetPosition();
        if (after < before || after > text.size() || a.text.size() > after - before) __builtin_trap();
        stalled = after == before ? stalled + 1 : 0;
    }
    return 0;
}
