/*
 * Changes the three scales and has the owning record derive levels and points after each change.
 * The Add, Sub and Redraw methods keep a scale within 1..20, while the Set methods store raw
 * values that LevelOf clamps on lookup. Without a seated owner the scale changes but the levels
 * stay.
 */
#include "game/state/Disposition.h"

#include <algorithm>
#include <cstdlib>

#include "game/state/DaughterRecord.h"
#include "game/state/StateRules.h"

using state_rules::ClampedSum;

int32_t Disposition::LevelOf(int32_t guardian, Scale scale, int32_t value) {
    const int32_t g = guardian >= 0 && guardian < 3 ? guardian : 0;
    const int32_t v = std::clamp(value, kScaleMin, kScaleMax);
    // Value 1 sits at index 0. The scale is not range-checked, so it must be one of the three enum
    // values.
    return kLevelTables[g][scale][v - 1];
}

int32_t Disposition::PointsOf(int32_t level) { return kLevelPoints[std::clamp(level, 0, 4)]; }

void Disposition::Recompute() {
    if (owner) owner->RecomputeLevels();
}

void Disposition::AddLuck(int32_t amount) {
    luck = ClampedSum(luck, amount, kScaleMin, kScaleMax);
    Recompute();
}

void Disposition::AddMood(int32_t amount) {
    mood = ClampedSum(mood, amount, kScaleMin, kScaleMax);
    Recompute();
}

void Disposition::AddAffection(int32_t amount) {
    affection = ClampedSum(affection, amount, kScaleMin, kScaleMax);
    Recompute();
}

void Disposition::SubAffection(int32_t amount) {
    // Widened before negating, because the lowest int32_t has no positive counterpart.
    affection = ClampedSum(affection, -int64_t{amount}, kScaleMin, kScaleMax);
    Recompute();
}

void Disposition::SetLuck(int32_t value) {
    luck = value;
    Recompute();
}

void Disposition::SetMood(int32_t value) {
    mood = value;
    Recompute();
}

void Disposition::SetAffection(int32_t value) {
    affection = value;
    Recompute();
}

void Disposition::RedrawLuck() {
    luck = std::rand() % 20 + 1;
    Recompute();
}

void Disposition::RedrawMood() {
    mood = std::rand() % 20 + 1;
    Recompute();
}
