#pragma once
// The six attributes' changes grouped by size, as the hint line and a mini-game's result list
// them: the largest rise first, the attributes that changed alike together, no group for 0.
#include <cstdint>
#include <vector>

struct AttributeChangeGroup {
    int32_t delta;
    std::vector<int32_t> attributes;  // in the record's order
};

std::vector<AttributeChangeGroup> GroupAttributeChanges(const int32_t (&changes)[6]);
