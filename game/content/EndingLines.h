#pragma once
// What the guardian says when he leaves, and the lines under the pictures of the daughter's
// future, keyed by page and row as the ending view shows them. UTF-8; convert to Big5 for display.
#include <array>
#include <cstdint>
#include <span>

namespace content {

// The ending view's text rows: ten a page, from (20, 270), one every 20 pixels.
inline constexpr int32_t kEndingRowsPerPage = 10;
inline constexpr long kEndingRowX = 20;
inline constexpr long kEndingRowY = 270;
inline constexpr long kEndingRowStep = 20;
// Bytes of Big5 that fit between a row's start and the right edge in 8-pixel cells.
inline constexpr long kEndingRowBytes = (640 - kEndingRowX) / 8;

inline constexpr int32_t kEndingCount = 8;

struct EndingPageLine {
    int32_t page;
    int32_t row;
    const char* text;
};

// The fourteen farewell lines on rows 0..4 of pages 0..2, the same for every ending.
std::span<const EndingPageLine> FarewellLines();

// The lines that belong to an ending (0..7): the verdict pair of its group and the closing line
// on page 2, the line common to all endings on page 4 and its own line on page 6. The view asks
// only for 0..7; another index gets the lines of ending 7.
std::array<EndingPageLine, 5> EndingPageLines(int32_t ending);

// Endings 0..3 are the fortunate ones; their verdict pair differs from that of 4..7.
inline constexpr bool IsFortunateEnding(int32_t ending) { return ending >= 0 && ending < 4; }

}  // namespace content
