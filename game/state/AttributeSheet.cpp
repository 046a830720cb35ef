/*
 * Keeps the daughter's values in range by routing an index to an attribute's base, stamina or
 * money and clamping the result. Bonuses are stored apart from the base values and meet them only
 * in Effective, so neither overwrites the other. StartFor sets up a new game by writing the fields
 * directly, then takes the baseline.
 */
#include "game/state/AttributeSheet.h"

#include <algorithm>
#include <iterator>

#include "game/state/StateRules.h"

using state_rules::ClampedSum;

void AttributeSheet::Add(int32_t index, int32_t delta) {
    if (index >= Virtue && index <= Charm) {
        base[index] = ClampedSum(base[index], delta, 0, kAttributeMax);
    } else if (index == Stamina) {
        stamina = ClampedSum(stamina, delta, 0, kAttributeMax);
    } else if (index == Money) {
        money = ClampedSum(money, delta, 0, kMoneyMax);
    }
}

void AttributeSheet::Subtract(int32_t index, int32_t amount) {
    // Negated wide so that subtracting INT32_MIN cannot overflow.
    if (index >= Virtue && index <= Charm) {
        base[index] = ClampedSum(base[index], -int64_t{amount}, 0, kAttributeMax);
    } else if (index == Stamina) {
        stamina = ClampedSum(stamina, -int64_t{amount}, 0, kAttributeMax);
    } else if (index == Money) {
        money = ClampedSum(money, -int64_t{amount}, 0, kMoneyMax);
    }
}

void AttributeSheet::AddBonus(int32_t index, int32_t delta) {
    if (index >= Virtue && index <= Charm) bonus[index] = ClampedSum(bonus[index], delta, 0, kAttributeMax);
}

// The cap applies to the sum alone: base 950 with bonus 100 reads as 999, while both stored parts
// stay as they are.
int32_t AttributeSheet::Effective(int32_t index) const {
    if (index >= Virtue && index <= Charm) {
        return static_cast<int32_t>(std::min<int64_t>(int64_t{base[index]} + bonus[index], kAttributeMax));
    }
    return Get(index);
}

int32_t AttributeSheet::Get(int32_t index) const {
    if (index >= Virtue && index <= Charm) return base[index];
    if (index == Stamina) return stamina;
    if (index == Money) return money;
    // This marker lies above the attribute limit but is also a possible amount of money, so it
    // signals a bad index only when the index is not Money.
    return state_rules::kNone;
}

void AttributeSheet::TakeBaseline() { std::copy(std::begin(base), std::end(base), baseline); }

bool AttributeSheet::StartFor(int32_t newGuardian) {
    if (newGuardian < Crane || newGuardian > Rabbit) return false;
    const GuardianStart& start = kGuardianStart[newGuardian];
    guardian = newGuardian;
    std::copy(std::begin(start.base), std::end(start.base), base);
    stamina = start.stamina;
    money = kStartMoney;
    std::fill(std::begin(bonus), std::end(bonus), 0);
    // Must follow the copy into base, or the baseline would keep the previous values.
    TakeBaseline();
    return true;
}
