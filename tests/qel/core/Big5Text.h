#pragma once
// Builds Big5 test texts from character codes: a code below 0x100 is one byte, others two.
#include <cstdint>
#include <initializer_list>
#include <string>

inline std::string Big5(std::initializer_list<uint16_t> codes) {
    std::string out;
    for (uint16_t code : codes) {
        if (code >= 0x100) out.push_back(static_cast<char>(code >> 8));
        out.push_back(static_cast<char>(code & 0xFF));
    }
    return out;
}
