#pragma once
// The one-shot announcements waiting to be shown, and the event of the current half month
// (which promotion game, which festival).
#include <cstdint>

#include "game/state/RecordLink.h"
#include "game/state/StateRules.h"

class Announcements {
public:
    static constexpr int32_t kCount = 19;
    static constexpr int32_t kCold = 0;
    static constexpr int32_t kHeatFaint = 1;
    static constexpr int32_t kNoHoliday = 18;

    Announcements() = default;
    virtual ~Announcements() = default;

    void Raise(int32_t index) { state_rules::CheckedSet(pending, index, 1); }
    bool IsPending(int32_t index) const { return state_rules::CheckedGet(pending, index) == 1; }
    // True when it was pending; it is cleared (its line is being shown).
    bool Take(int32_t index) {
        if (!IsPending(index)) return false;
        pending[index] = 0;
        return true;
    }

    uint8_t pending[kCount] = {};
    int32_t promotionGame = 0;  // 0 bell ringing, 1 dance
    int32_t festival = 0;       // 0 spring, 1 dragon boat, 2 mid-autumn
    RecordLink owner;
};
