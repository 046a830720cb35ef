#pragma once
// Rules the mini-games share: the luck-paced pause before the next sign or note (bell ringing,
// dance, zither), and the promotion games' pass mark and result.
#include <algorithm>
#include <cstdint>
#include <iterator>

#include "game/state/DaughterRecord.h"

namespace minigame_rules {

// Thresholds a draw of 0..99 is compared with, each on its own, per luck level 0..4. The fourth
// value belongs to the stored table and is not read.
struct PauseRow {
    int32_t t0, t1, t2, unused;
};
inline constexpr PauseRow kPauseTable[] = {
    {0, 30, 40, 30}, {10, 30, 30, 30}, {25, 25, 25, 25}, {30, 30, 30, 10}, {30, 40, 30, 20},
};
inline constexpr int32_t kShortPause = 5, kMediumPause = 10, kLongPause = 15, kLongestPause = 20;

// Ticks until the next sign for a luck level (clamped to 0..4) and a draw of 0..99.
inline int32_t LuckPause(int32_t luckLevel, int32_t draw) {
    const PauseRow& row = kPauseTable[std::clamp(luckLevel, 0, static_cast<int32_t>(std::size(kPauseTable)) - 1)];
    if (draw < row.t0) return kShortPause;
    if (draw < row.t1) return kMediumPause;
    if (draw < row.t2) return kLongPause;
    return kLongestPause;
}

// A promotion game is passed with at least three quarters of the signs answered (kept in whole
// numbers); with nothing shown the ratio has no value and the game is not passed.
inline bool PassesPromotion(int32_t shown, int32_t answered) {
    return shown > 0 && 4 * static_cast<int64_t>(answered) >= 3 * static_cast<int64_t>(shown);
}

// What a promotion game hands back: miniGameResult 1 and one rank up (at most the highest) when
// passed, 0 otherwise. True when passed.
inline bool ApplyPromotionResult(DaughterRecord& record, int32_t shown, int32_t answered) {
    const bool passed = PassesPromotion(shown, answered);
    record.miniGameResult = passed ? 1 : 0;
    if (passed) record.court.Promote();
    return passed;
}

}  // namespace minigame_rules
