#pragma once
// What the three shops offer, and the price factor (1.0, or 0.6 once the fortune-teller's gift is owned).
#include <cstdint>

#include "game/state/RecordLink.h"
#include "game/state/StateRules.h"

class ShopStock {
public:
    static constexpr uint8_t kStartJewels[12] = {1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0};
    static constexpr uint8_t kStartClothes[10] = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    // From age band 1 on: the second and third tier of each jewel kind, and other clothes.
    static constexpr uint8_t kCourtJewels[12] = {0, 1, 1, 0, 1, 1, 0, 1, 1, 0, 1, 1};
    static constexpr int32_t kCourtClothesOff[2] = {0, 6};
    static constexpr int32_t kCourtClothesOn[4] = {2, 4, 5, 7};
    static constexpr double kStartPriceFactor = 1.0;

    ShopStock() { SetStartStock(); }
    virtual ~ShopStock() = default;

    // Jewels 0, 3, 6, 9, clothes 0 and 6 and all six soups on sale.
    void SetStartStock();
    // The offer from age band 1 on; soups unchanged.
    void SetCourtStock();

    // Index-checked flags: 9999 outside the table; setting there changes nothing.
    int32_t IsJewelOnSale(int32_t i) const { return state_rules::CheckedGet(jewelOnSale, i); }
    int32_t IsClothesOnSale(int32_t i) const { return state_rules::CheckedGet(clothesOnSale, i); }
    int32_t IsSoupOnSale(int32_t i) const { return state_rules::CheckedGet(soupOnSale, i); }
    bool SetJewelOnSale(int32_t i, uint8_t v) { return state_rules::CheckedSet(jewelOnSale, i, v); }
    bool SetClothesOnSale(int32_t i, uint8_t v) { return state_rules::CheckedSet(clothesOnSale, i, v); }
    bool SetSoupOnSale(int32_t i, uint8_t v) { return state_rules::CheckedSet(soupOnSale, i, v); }

    uint8_t jewelOnSale[12] = {};
    uint8_t clothesOnSale[10] = {};
    uint8_t soupOnSale[6] = {};
    double priceFactor = kStartPriceFactor;
    RecordLink owner;
};
