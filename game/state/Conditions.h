#pragma once
// The daughter's ailments (one strain slot, one body slot) and the guardian's magic of the half month.
#include <cstdint>

#include "game/state/StateRules.h"

class Ailments {
public:
    static constexpr int32_t kStrainTypes = 3;  // types 0..2 in the strain slot
    static constexpr int32_t kBodyTypes = 3;    // types 3..5 in the body slot

    struct Effect {
        int32_t onsetKinds[3];  // brought on when the since-rest counts of these kinds sum above 8
        int32_t moodPerHalf;
        int32_t staminaPerHalf;
        int32_t charmPerDay;
        int32_t gracePerDay;
    };
    static constexpr int32_t kOnsetThreshold = 8;
    static constexpr Effect kEffects[6] = {
        {{17, 10, 4}, -1, -20, -1, -1},
        {{13, 12, 11}, -3, 0, -3, -1},
        {{8, 7, 3}, -2, -10, -2, -1},
        {{16, 5, 0}, -1, 30, -3, -2},
        {{9, 2, 1}, -3, -10, -2, 0},
        {{15, 14, 6}, -2, -20, -1, -1},
    };
    // The row of an ailment type, or null for 9999 and any value a damaged file may hold.
    static const Effect* EffectOf(int32_t type) { return type >= 0 && type < 6 ? &kEffects[type] : nullptr; }

    Ailments() = default;
    virtual ~Ailments() = default;

    uint8_t strainActive = 0;
    uint8_t bodyActive = 0;
    int32_t strainType = state_rules::kNone;
    int32_t bodyType = state_rules::kNone;
};

class MagicUse {
public:
    enum Kind : int32_t { Zeal = 0, Taming = 1, Healing = 2, Joy = 3, Fortune = 4, Alchemy = 5 };

    MagicUse() = default;
    virtual ~MagicUse() = default;

    uint8_t usedThisHalf = 0;
    int32_t magicKind = state_rules::kNone;
};
