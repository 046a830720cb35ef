/*
 * Prepares an empty plan for the half month, with days carried over from the previous one already
 * taken. Start and plan copies begin equal, so planning can change its copies while the record
 * keeps the real amounts.
 */
#include "game/state/HalfMonthSchedule.h"

#include <algorithm>
#include <iterator>

#include "game/state/DaughterRecord.h"

HalfMonthSchedule::HalfMonthSchedule() {
    std::fill(std::begin(entries), std::end(entries), state_rules::kNone);
    std::fill(std::begin(days), std::end(days), state_rules::kNone);
}

void HalfMonthSchedule::Reset() {
    std::fill(std::begin(entries), std::end(entries), state_rules::kNone);
    std::fill(std::begin(days), std::end(days), state_rules::kNone);
    // A carry-over read from a damaged file never fills more cells than the plan has.
    const int32_t carried = std::clamp(carryDays, 0, kDays);
    // With carryDays 4, cells 0..3 hold carryKind and 11 days stay free.
    std::fill_n(days, carried, carryKind);
    freeDays = kDays - carried;
    entryCount = 0;
    overflowKind = state_rules::kNone;
    overflowDays = 0;
    if (!owner) return;
    const DaughterRecord& record = *owner;
    startStamina = planStamina = record.attributes.stamina;
    startMoney = planMoney = record.attributes.money;
    std::copy(std::begin(record.belongings.soups), std::end(record.belongings.soups), startSoups);
    std::copy(std::begin(record.belongings.soups), std::end(record.belongings.soups), planSoups);
}
