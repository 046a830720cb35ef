#pragma once
// What the daughter has: soup recipes and stocks, keepsakes and the sages' gifts, jewels, clothes.
#include <cstdint>

#include "game/state/RecordLink.h"

class Belongings {
public:
    static constexpr int32_t kSoupKinds = 6;
    static constexpr int32_t kSageCount = 6;  // keepsake i is the present for sage i, who returns gift i
    static constexpr int32_t kJewelKinds = 12;
    static constexpr int32_t kClothesKinds = 10;
    static constexpr int32_t kStockMax = 9;  // soups and jewels
    static constexpr int32_t kCommonerClothes = 8;
    static constexpr int32_t kCourtClothes = 9;

    Belongings() = default;
    virtual ~Belongings() = default;

    uint8_t recipe[kSoupKinds] = {};
    int32_t soups[kSoupKinds] = {};
    uint8_t keepsakeEver[kSageCount] = {};
    uint8_t keepsakeOwned[kSageCount] = {};
    uint8_t giftEver[kSageCount] = {};
    uint8_t giftOwned[kSageCount] = {};
    int32_t jewels[kJewelKinds] = {};
    int32_t clothesWorn = kCommonerClothes;
    uint8_t clothesEver[kClothesKinds] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
    uint8_t clothesOwned[kClothesKinds] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
    RecordLink owner;
};
