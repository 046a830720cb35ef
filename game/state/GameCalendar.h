#pragma once
// The game's calendar: year 7..23, month, the half month (day 1 or 16), and the season, age and
// age band derived from them.
#include <cstdint>

#include "game/state/RecordLink.h"

class GameCalendar {
public:
    enum Season : int32_t { Spring = 0, Summer = 1, Autumn = 2, Winter = 4 };
    static constexpr int32_t kYearMin = 7;
    static constexpr int32_t kYearMax = 23;
    static constexpr int32_t kAgeOffset = 3;  // age = year + 3
    static constexpr int32_t kUpperHalf = 1;
    static constexpr int32_t kLowerHalf = 16;

    // Season of months 1..12.
    static constexpr int32_t kSeasonOfMonth[12] = {Winter, Spring, Spring, Spring, Summer, Summer,
                                                   Summer, Autumn, Autumn, Autumn, Winter, Winter};
    struct AgeBandRange {
        int32_t firstAge;
        int32_t lastAge;
        int32_t band;
    };
    static constexpr AgeBandRange kAgeBands[3] = {{10, 13, 0}, {14, 19, 1}, {20, 26, 2}};

    static int32_t SeasonOf(int32_t month);
    static int32_t AgeBandOf(int32_t age);  // 9999 outside 10..26

    GameCalendar() = default;
    virtual ~GameCalendar() = default;

    void SetYear(int32_t y);   // clamped 7..23; age and age band follow
    void SetMonth(int32_t m);  // clamped 1..12; season follows
    void SetDay(int32_t d);    // kept only when 1 or 16
    // One half month on; a new year also clears the record's metPrinceThisYear.
    void Advance();
    // The start of the game: year 7, month 1, day 1, age 10.
    void Reset();

    int32_t year = kYearMin;
    int32_t month = 1;
    int32_t day = kUpperHalf;
    int32_t season = Winter;
    int32_t age = kYearMin + kAgeOffset;
    int32_t ageBand = 0;
    RecordLink owner;
};
