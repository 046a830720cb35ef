#pragma once
// What the guardian says when he leaves, and the lines under the pictures of the daughter's
// future, keyed by page and row as the ending view shows them, and the endings' titles; shown
// through lang::Shown.
#include <array>
#include <cstdint>
#include <span>

#include "game/content/Text.h"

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
    Text text;
};

// The endings' titles by ending index, as the gallery names them; the ending's pictures are keyed
// by the reference form (the picture prefix), which stays as it is.
inline constexpr Text kEndingTitles[kEndingCount] = {
    TEXT("ending title", "大唐皇帝"), TEXT("ending title", "正宮太后"), TEXT("ending title", "後宮寵妃"),
    TEXT("ending title", "天界仙女"), TEXT("ending title", "魔界妖女"), TEXT("ending title", "出家為尼"),
    TEXT("ending title", "打入冷宮"), TEXT("ending title", "青樓艷妓"),
};

// The cue on the last page that a click goes on.
inline constexpr Text kEndingClickCue = TEXT("ending: click cue", "▼ 按滑鼠繼續");

// The fourteen farewell lines on rows 0..4 of pages 0..2, the same for every ending.
std::span<const EndingPageLine> FarewellLines();

// The lines that belong to an ending (0..7): the verdict pair of its group and the closing line
// on page 2, the line common to all endings on page 4 and its own line on page 6. The view asks
// only for 0..7; another index gets the lines of ending 7.
std::array<EndingPageLine, 5> EndingPageLines(int32_t ending);

// Endings 0..3 are the fortunate ones; their verdict pair differs from that of 4..7.
inline constexpr bool IsFortunateEnding(int32_t ending) { return ending >= 0 && ending < 4; }

}  // namespace content
