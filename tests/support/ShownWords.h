#pragma once
// Checks of what a frame's text sprites show in the pseudo-language: every word from a catalogue
// (no CJK character left, which only a text that bypassed the catalogue can hold) and every text
// within the box its placer gave it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qel/compositor/QelOffScreenBuffer.h"

namespace test_support {

// The first CJK character or full-width form of a UTF-8 text (ideographs, radicals, CJK marks and
// punctuation, compatibility ideographs, full-width forms), or 0 when it has none.
inline uint32_t FirstCjk(std::string_view utf8) {
    for (size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        const size_t length = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        uint32_t code = length == 1 ? byte : byte & (0x7F >> length);
        for (size_t k = 1; k < length && i + k < utf8.size(); ++k)
            code = code << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += length;
        if ((code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF) ||
            (code >= 0xFF00 && code <= 0xFFEF) || (code >= 0x3000 && code <= 0x303F))
            return code;
    }
    return 0;
}

// Every text free of CJK and inside its box; `where` names the screen in the failures. Returns
// the number of texts looked at.
inline size_t ExpectCatalogueWordsThatFit(const std::vector<QelOffScreenBuffer::ShownText>& texts,
                                          const std::string& where) {
    for (const QelOffScreenBuffer::ShownText& t : texts) {
        EXPECT_EQ(FirstCjk(t.utf8), 0u) << where << ": \"" << t.utf8 << "\" at " << t.x << "," << t.y
                                        << " did not come from the catalogue";
        EXPECT_GT(t.boxWidth, 0) << where << ": \"" << t.utf8 << "\" has no box";
        EXPECT_FALSE(t.Overflows()) << where << ": \"" << t.utf8 << "\" is " << t.width << " x " << t.height
                                    << " in a box of " << t.boxWidth << " x " << t.boxHeight;
    }
    return texts.size();
}

}  // namespace test_support
