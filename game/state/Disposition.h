#pragma once
// The daughter's luck, mood and affection (scales 1..20) and the points of their current levels.
// The guardian's level tables map a scale value to a level 0..4 (0 best).
#include <cstdint>

#include "game/state/RecordLink.h"

class Disposition {
public:
    enum Scale : int32_t { Luck = 0, Mood = 1, Affection = 2 };
    static constexpr int32_t kScaleMin = 1;
    static constexpr int32_t kScaleMax = 20;
    static constexpr int32_t kStartAffection = 10;

    // Level of each scale value 1..20 (index 0 is value 1), per guardian and scale.
    using LevelRow = int8_t[20];
    static constexpr LevelRow kLevelTables[3][3] = {
        // Crane
        {{4, 4, 4, 4, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 0, 0},
         {4, 4, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 0, 0, 0},
         {4, 4, 4, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 0, 0}},
        // Turtle
        {{4, 4, 4, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 0, 0, 0},
         {4, 4, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 0, 0, 0},
         {4, 4, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 0, 0}},
        // Rabbit
        {{4, 4, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 0, 0, 0, 0},
         {4, 4, 4, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 0, 0},
         {4, 4, 3, 3, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 1, 1, 1, 0, 0, 0}},
    };
    // Points of levels 0..4.
    static constexpr int32_t kLevelPoints[5] = {3, 2, 1, -1, -2};

    // Level of a scale value for a guardian. Values a loaded file may hold outside the tables are
    // looked up at the nearest end (a guardian outside 0..2 as the crane), never past the table.
    static int32_t LevelOf(int32_t guardian, Scale scale, int32_t value);
    static int32_t PointsOf(int32_t level);

    Disposition() = default;
    virtual ~Disposition() = default;

    // Each clamps the scale to 1..20 and recomputes the record's levels.
    void AddLuck(int32_t amount);
    void AddMood(int32_t amount);
    void AddAffection(int32_t amount);
    void SubAffection(int32_t amount);
    // Store the value unchecked (loading), then recompute the levels.
    void SetLuck(int32_t value);
    void SetMood(int32_t value);
    void SetAffection(int32_t value);
    // Scale = rand() % 20 + 1, then recompute the levels.
    void RedrawLuck();
    void RedrawMood();

    int32_t luck = 0;
    int32_t mood = 0;
    int32_t affection = kStartAffection;
    int32_t luckPoints = 0;
    int32_t moodPoints = 0;
    int32_t affectionPoints = 0;
    RecordLink owner;

private:
    void Recompute();
};
