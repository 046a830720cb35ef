#pragma once
// Colours of the game's 16-bit frame (5-5-5) as the compositor takes them.
#include <array>
#include <cstdint>

// The 5-5-5 word of an 8-bit-per-channel colour.
constexpr uint16_t Rgb(int r, int g, int b) { return static_cast<uint16_t>((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3)); }

// The word as the two pixel bytes the compositor's colour arguments point to.
constexpr std::array<unsigned char, 2> PixelBytes(uint16_t colour) {
    return {static_cast<unsigned char>(colour & 0xFF), static_cast<unsigned char>(colour >> 8)};
}
