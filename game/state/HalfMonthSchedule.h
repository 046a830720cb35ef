#pragma once
// The plan of the current half month: fifteen day cells, the planned activities, the carry-over
// from the previous half month and the projections shown while planning.
#include <cstdint>

#include "game/state/RecordLink.h"
#include "game/state/StateRules.h"

class HalfMonthSchedule {
public:
    static constexpr int32_t kDays = 15;

    HalfMonthSchedule();
    virtual ~HalfMonthSchedule() = default;

    // Empties the plan, fills the first carryDays cells with carryKind, and takes the start and plan
    // copies of stamina, money and the soup stocks from the record.
    void Reset();
    // Why an activity cannot be planned now; Fits when Add would take it.
    enum class Refusal { Fits, UnknownKind, NoFreeDay, NoStamina, NoMoney, NoSoup };

    // Planning with the activity table (defined with the schedule rules in game/sim): Add refuses
    // silently when the activity does not fit (Check tells why), RemoveLast undoes the last Add exactly.
    Refusal Check(int32_t kind) const;
    bool Add(int32_t kind);
    void RemoveLast();

    int32_t freeDays = kDays;
    int32_t carryKind = state_rules::kNone;
    int32_t carryDays = 0;
    int32_t overflowKind = state_rules::kNone;
    int32_t overflowDays = 0;
    int32_t startStamina = 0;
    int32_t startMoney = 0;
    int32_t startSoups[6] = {};
    int32_t planStamina = 0;
    int32_t planMoney = 0;
    int32_t planSoups[6] = {};
    int32_t entryCount = 0;
    int32_t entries[kDays];
    int32_t days[kDays];
    int32_t lastKind = state_rules::kNone;
    RecordLink owner;
};
