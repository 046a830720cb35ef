#pragma once
// The three shops, the jewel reward and the wardrobe as rules on the daughter's record: the goods
// with their names and base prices, what a purchase is answered with, and what it changes.
#include <cstdint>
#include <string>

#include "game/content/ShopLines.h"
#include "game/state/DaughterRecord.h"

namespace shops {

enum class Goods : int32_t { Jewel, Clothes, Soup };

struct GoodsRow {
    const content::Text& name;
    int32_t basePrice;
};

inline constexpr GoodsRow kJewels[Belongings::kJewelKinds] = {
    {content::kJewelNames[0], 100}, {content::kJewelNames[1], 300},  {content::kJewelNames[2], 500},
    {content::kJewelNames[3], 100}, {content::kJewelNames[4], 300},  {content::kJewelNames[5], 500},
    {content::kJewelNames[6], 100}, {content::kJewelNames[7], 300},  {content::kJewelNames[8], 500},
    {content::kJewelNames[9], 100}, {content::kJewelNames[10], 300}, {content::kJewelNames[11], 500},
};

inline constexpr GoodsRow kClothes[Belongings::kClothesKinds] = {
    {content::kClothesNames[0], 650}, {content::kClothesNames[1], 9999}, {content::kClothesNames[2], 600},
    {content::kClothesNames[3], 9999}, {content::kClothesNames[4], 600}, {content::kClothesNames[5], 850},
    {content::kClothesNames[6], 700}, {content::kClothesNames[7], 1000}, {content::kClothesNames[8], 0},
    {content::kClothesNames[9], 0},
};
inline constexpr GoodsRow kSoups[Belongings::kSoupKinds] = {
    {content::kSoupNames[0], 80},  {content::kSoupNames[1], 80},  {content::kSoupNames[2], 120},
    {content::kSoupNames[3], 120}, {content::kSoupNames[4], 100}, {content::kSoupNames[5], 200},
};

inline constexpr int32_t kJewelTiers = 3;  // a jewel's tier (index mod 3, plus 1) is what it adds to charm
inline constexpr int32_t kJewelleryWish = 1;

// What a shop answers to a chosen good.
enum class Answer { Offer, Full, Poor, NotOnSale, Unknown };

// The name and base price of a good, or null for an index outside its table.
const GoodsRow* RowOf(Goods goods, int32_t index);
// trunc(base price × priceFactor); -1 for an unknown good. A damaged factor (not a finite number
// of zero or more) counts as 1.0, and the price is held within the money range.
int32_t PriceOf(const DaughterRecord& record, Goods goods, int32_t index);
// The held count against the limit of 9: a jewel's count; for a soup the larger of the stock
// and its planned stock, so a soup is never paid for that the stock cannot take.
bool IsFull(const DaughterRecord& record, Goods goods, int32_t index);
// The answer before the question: not on sale, full (limit reached or clothes owned), too poor,
// or the offer.
Answer Consider(const DaughterRecord& record, Goods goods, int32_t index);
// The keeper's offer in the language in use (UTF-8): the item's name and its price.
std::string OfferQuestion(const DaughterRecord& record, Goods goods, int32_t index);
// A confirmed purchase: the price from the money and from the plan's start and projected money;
// a jewel's count or a soup's stock (and its plan copies) +1, or the clothes owned. Changes
// nothing and returns the refusing answer unless Consider says Offer.
Answer Buy(DaughterRecord& record, Goods goods, int32_t index);

// The charm a jewel adds when it is given: its tier, index mod 3, plus 1.
constexpr int32_t CharmOf(int32_t jewel) { return jewel % kJewelTiers + 1; }
// A jewel she holds is given to her: count −1, charm + its tier, and the jewellery wish is
// fulfilled if it was accepted and still open. False (nothing changed) for a jewel she lacks.
bool GiveJewel(DaughterRecord& record, int32_t index);
// Owned clothes are put on. False (nothing changed) for clothes she does not own.
bool Wear(DaughterRecord& record, int32_t index);

}  // namespace shops
