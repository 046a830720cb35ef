// Planning a half month: activities are appended to the plan while stamina, money, free days and
// the planned soup stock allow, and the last one can be taken back exactly.
#include <algorithm>

#include "game/sim/RaisingRules.h"
#include "game/state/AttributeSheet.h"
#include "game/state/Belongings.h"
#include "game/state/HalfMonthSchedule.h"

namespace {

using raising_rules::Category;
using raising_rules::CategoryOf;
using state_rules::ClampedSum;

// The soup a tonic uses, or -1 for any other kind.
int32_t TonicSoup(int32_t kind) {
    return CategoryOf(kind) == Category::Tonic ? kind - raising_rules::kFirstTonic : -1;
}

}  // namespace

HalfMonthSchedule::Refusal HalfMonthSchedule::Check(int32_t kind) const {
    const raising_rules::ActivityRow* row = raising_rules::RowOf(kind);
    if (row == nullptr) return Refusal::UnknownKind;
    if (entryCount < 0 || entryCount >= kDays || freeDays <= 0 || freeDays > kDays) return Refusal::NoFreeDay;
    if (int64_t{planStamina} + row->stamina < 0) return Refusal::NoStamina;
    if (int64_t{planMoney} + row->money < 0) return Refusal::NoMoney;
    const int32_t soup = TonicSoup(kind);
    if (soup >= 0 && planSoups[soup] <= 0) return Refusal::NoSoup;
    return Refusal::Fits;
}

bool HalfMonthSchedule::Add(int32_t kind) {
    if (Check(kind) != Refusal::Fits) return false;
    const raising_rules::ActivityRow* row = raising_rules::RowOf(kind);
    const int32_t soup = TonicSoup(kind);

    entries[entryCount++] = kind;
    lastKind = kind;
    planStamina = ClampedSum(planStamina, row->stamina, 0, AttributeSheet::kAttributeMax);
    // Wages are not projected: only what the plan costs.
    if (row->money < 0) planMoney = ClampedSum(planMoney, row->money, 0, AttributeSheet::kMoneyMax);
    for (int32_t d = 0; d < row->days; ++d) {
        if (freeDays > 0) days[kDays - freeDays] = kind;
        --freeDays;
    }
    if (freeDays < 0) {
        overflowKind = kind;
        overflowDays = -freeDays;
        freeDays = 0;
    }
    if (soup >= 0) --planSoups[soup];
    return true;
}

void HalfMonthSchedule::RemoveLast() {
    if (entryCount <= 0 || entryCount > kDays) return;
    const int32_t kind = entries[entryCount - 1];
    const raising_rules::ActivityRow* row = raising_rules::RowOf(kind);
    entries[--entryCount] = state_rules::kNone;
    lastKind = entryCount > 0 ? entries[entryCount - 1] : state_rules::kNone;
    if (row == nullptr) return;

    planStamina = ClampedSum(planStamina, -int64_t{row->stamina}, 0, AttributeSheet::kAttributeMax);
    if (row->money < 0) planMoney = ClampedSum(planMoney, -int64_t{row->money}, 0, AttributeSheet::kMoneyMax);
    const int32_t carried = overflowKind != state_rules::kNone ? overflowDays : 0;
    const int32_t filled = std::clamp(row->days - carried, 0, kDays);
    // The cells it filled are the last `filled` ones before the first free cell.
    const int32_t firstFree = std::clamp(kDays - freeDays, 0, kDays);
    const int32_t firstFilled = std::max(firstFree - filled, 0);
    std::fill(days + firstFilled, days + firstFree, state_rules::kNone);
    freeDays += firstFree - firstFilled;
    overflowKind = state_rules::kNone;
    overflowDays = 0;
    const int32_t soup = TonicSoup(kind);
    if (soup >= 0) planSoups[soup] = std::min(planSoups[soup] + 1, Belongings::kStockMax);
}
