/*
 * Groups six changes by sorting a copy, dropping repeats, then scanning the original once for each
 * distinct nonzero value.
 */
#include "game/state/AttributeChanges.h"

#include <algorithm>
#include <functional>
#include <iterator>

std::vector<AttributeChangeGroup> GroupAttributeChanges(const int32_t (&changes)[6]) {
    int32_t deltas[6];
    std::copy(std::begin(changes), std::end(changes), deltas);
    std::sort(std::begin(deltas), std::end(deltas), std::greater<>());
    const int32_t* last = std::unique(std::begin(deltas), std::end(deltas));
    std::vector<AttributeChangeGroup> groups;
    for (const int32_t* delta = deltas; delta != last; ++delta) {
        if (*delta == 0) continue;
        AttributeChangeGroup group{*delta, {}};
        // Scanning upwards keeps the record's order: {5, 0, -2, 5, 0, 0} gives 5 with {0, 3}, then
        // -2 with {2}.
        for (int32_t i = 0; i < 6; ++i)
            if (changes[i] == *delta) group.attributes.push_back(i);
        groups.push_back(std::move(group));
    }
    return groups;
}
