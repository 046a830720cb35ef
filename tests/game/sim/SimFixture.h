#pragma once
// A daughter in the middle of a game with round numbers, and the means to make the next outcome draw
// come out as a test wants it.
#include <cstdint>
#include <cstdlib>

#include "game/state/DaughterRecord.h"

namespace sim_test {

// Scale values that give the crane a known success score (level points +3/+1/-2 on each scale).
struct Scales {
    int32_t luck;
    int32_t mood;
    int32_t affection;
};
inline constexpr Scales kBestScales = {19, 18, 19};   // score 9
inline constexpr Scales kMiddleScales = {9, 5, 7};    // score 3
inline constexpr Scales kWorstScales = {1, 1, 1};     // score -6

inline DaughterRecord MakeDaughter(Scales scales = kMiddleScales) {
    DaughterRecord record;
    record.NewGame(AttributeSheet::Crane);
    for (int32_t i = 0; i < 6; ++i) record.attributes.base[i] = 100;
    record.attributes.stamina = 500;
    record.attributes.money = 1000;
    record.disposition.luck = scales.luck;
    record.disposition.mood = scales.mood;
    record.disposition.affection = scales.affection;
    record.RecomputeLevels();
    record.schedule.Reset();
    record.halfMonthStarting = 1;
    return record;
}

// Seeds the C generator so that its next rand() % 10 is r.
inline void SeedNextDraw(int32_t r) {
    for (unsigned seed = 1; seed < 100000; ++seed) {
        std::srand(seed);
        if (std::rand() % 10 == r) {
            std::srand(seed);
            return;
        }
    }
}

}  // namespace sim_test
