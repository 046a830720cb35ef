#pragma once
// Small helpers shared by the parts of the daughter's record.
#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace state_rules {

// The value that stands for "none" in every activity, item, ailment and wish field.
inline constexpr int32_t kNone = 9999;

// old + delta held inside [low, high]; computed wide so that no delta can overflow.
constexpr int32_t ClampedSum(int32_t value, int64_t delta, int32_t low, int32_t high) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{value} + delta, low, high));
}

// Index-checked read of a fixed table of the record: kNone when the index is outside it.
template <class T, std::size_t N>
constexpr int32_t CheckedGet(const T (&values)[N], int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < N ? static_cast<int32_t>(values[index]) : kNone;
}

// Index-checked write; an index outside the table changes nothing.
template <class T, std::size_t N, class V>
constexpr bool CheckedSet(T (&values)[N], int32_t index, V value) {
    if (index < 0 || static_cast<std::size_t>(index) >= N) return false;
    values[index] = static_cast<T>(value);
    return true;
}

}  // namespace state_rules
