/*
 * Sets the shops' on-sale flags for the start and for the later court offer.
 */
#include "game/state/ShopStock.h"

#include <algorithm>
#include <iterator>

void ShopStock::SetStartStock() {
    std::copy(std::begin(kStartJewels), std::end(kStartJewels), jewelOnSale);
    std::copy(std::begin(kStartClothes), std::end(kStartClothes), clothesOnSale);
    std::fill(std::begin(soupOnSale), std::end(soupOnSale), uint8_t{1});
}

void ShopStock::SetCourtStock() {
    std::copy(std::begin(kCourtJewels), std::end(kCourtJewels), jewelOnSale);
    // Clothes 1, 3, 8 and 9 are in neither list and keep their flags.
    for (int32_t clothes : kCourtClothesOff) clothesOnSale[clothes] = 0;
    for (int32_t clothes : kCourtClothesOn) clothesOnSale[clothes] = 1;
}
