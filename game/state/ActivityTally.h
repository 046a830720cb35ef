#pragma once
// Which jobs are open, and how often each job and lesson was run: ever, and since the last relief.
#include <cstdint>

#include "game/state/StateRules.h"

class ActivityTally {
public:
    static constexpr int32_t kJobCount = 8;
    static constexpr int32_t kCountedKinds = 18;  // jobs 0..7 and lessons 8..17
    static constexpr int32_t kCountMax = 99999;
    static constexpr uint8_t kStartJobOpen[kJobCount] = {1, 0, 1, 1, 0, 0, 0, 0};

    ActivityTally() = default;
    virtual ~ActivityTally() = default;

    // Index-checked: 9999 for a job outside 0..7; setting one changes nothing.
    int32_t IsJobOpen(int32_t job) const { return state_rules::CheckedGet(jobOpen, job); }
    bool SetJobOpen(int32_t job, uint8_t open) { return state_rules::CheckedSet(jobOpen, job, open); }

    uint8_t jobOpen[kJobCount] = {1, 0, 1, 1, 0, 0, 0, 0};
    int32_t lifetime[kCountedKinds] = {};
    int32_t sinceRest[kCountedKinds] = {};
    int32_t fastingStreak = 0;
    int32_t tonicStreak = 0;
};
