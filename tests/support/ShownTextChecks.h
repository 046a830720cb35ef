#pragma once
// Checks on the text sprites a frame shows, for the tests that look at a screen in a spaced
// language: no Chinese character left in it, and every text inside the box it was placed in.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qel/compositor/QelOffScreenBuffer.h"

namespace test_support {

// True when the UTF-8 text holds a CJK character or a full-width mark (U+2E80 ... U+FFEF).
inline bool HasCjk(std::string_view utf8) {
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        uint32_t code = length == 1 ? lead : lead & (0xFF >> (length + 1));
        for (size_t k = 1; k < length && i + k < utf8.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        if (code >= 0x2E80 && code <= 0xFFEF) return true;
        i += length;
    }
    return false;
}

// The shown texts of the frame that hold a Chinese character or overflow their box, one line
// each ("" when there is none), for a failure message.
inline std::string UnfitTexts(const QelOffScreenBuffer& buffer) {
    std::string unfit;
    for (const QelOffScreenBuffer::ShownText& t : buffer.ShownTexts())
        if (HasCjk(t.utf8) || t.Overflows())
            unfit += t.utf8 + " (" + std::to_string(t.width) + "x" + std::to_string(t.height) + " in " +
                     std::to_string(t.boxWidth) + "x" + std::to_string(t.boxHeight) + ")\n";
    return unfit;
}

}  // namespace test_support
