/*
 * Copies text character by character, choosing by the first byte: ASCII is settled directly,
 * anything from 0x80 up goes through the UTF-8 decoder, and what must not reach the terminal is
 * escaped byte by byte.
 */
#include "qel/util/PrintableText.h"

#include "qel/platform/TextCodec.h"

namespace qel::util {

namespace {

void AppendEscaped(std::string& out, unsigned char byte) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
}

}  // namespace

std::string PrintableText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text[0]);
        if (byte < 0x80) {
            if (byte < 0x20 || byte == 0x7F) {
                AppendEscaped(out, byte);
            } else if (byte == '\\') {
                // Doubled so that a backslash in the input can't be mistaken for the start of an
                // escape.
                out += "\\\\";
            } else {
                out += static_cast<char>(byte);
            }
            text.remove_prefix(1);
            continue;
        }
        size_t len = 1;
        const uint32_t code = qel::platform::DecodeUtf8(text, &len);
        const bool invalid = code == 0xFFFD && len == 1;  // a real U+FFFD is three bytes long
        const bool c1 = code >= 0x80 && code < 0xA0;      // C1 controls, two bytes
        if (invalid || c1) {
            // Escapes the raw bytes, not the code point: U+0085, stored as C2 85, becomes
            // \xC2\x85.
            for (size_t i = 0; i < len; ++i) AppendEscaped(out, static_cast<unsigned char>(text[i]));
            text.remove_prefix(len);
            continue;
        }
        out.append(text.substr(0, len));
        text.remove_prefix(len);
    }
    return out;
}

}  // namespace qel::util
