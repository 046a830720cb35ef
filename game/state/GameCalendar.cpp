/*
 * Moves the game date and derives season, age and age band from it, so callers change the date
 * through these methods and not the fields. An age outside the bands gets kNone.
 */
#include "game/state/GameCalendar.h"

#include <algorithm>

#include "game/state/DaughterRecord.h"
#include "game/state/StateRules.h"

int32_t GameCalendar::SeasonOf(int32_t month) { return kSeasonOfMonth[std::clamp(month, 1, 12) - 1]; }

int32_t GameCalendar::AgeBandOf(int32_t age) {
    for (const AgeBandRange& range : kAgeBands) {
        if (age >= range.firstAge && age <= range.lastAge) return range.band;
    }
    return state_rules::kNone;
}

void GameCalendar::SetYear(int32_t y) {
    year = std::clamp(y, kYearMin, kYearMax);
    age = year + kAgeOffset;
    ageBand = AgeBandOf(age);
}

void GameCalendar::SetMonth(int32_t m) {
    month = std::clamp(m, 1, 12);
    season = SeasonOf(month);
}

void GameCalendar::SetDay(int32_t d) {
    if (d == kUpperHalf || d == kLowerHalf) day = d;
}

void GameCalendar::Advance() {
    if (day == kUpperHalf) {
        day = kLowerHalf;
    } else if (day == kLowerHalf) {
        day = kUpperHalf;
        // From month 12, day 16, the date becomes month 1, day 1; year and age rise together,
        // which keeps age = year + 3.
        if (++month > 12) {
            month = 1;
            ++year;
            ++age;
            if (owner) owner->metPrinceThisYear = 0;
        }
    }
    season = SeasonOf(month);
    ageBand = AgeBandOf(age);
}

void GameCalendar::Reset() {
    SetYear(kYearMin);
    SetMonth(1);
    day = kUpperHalf;
}
