#pragma once
// The three shops, the jewel reward and the wardrobe as rules on the daughter's record: the goods
// with their names and base prices, what a purchase is answered with, and what it changes.
#include <cstdint>
#include <string>

#include "game/state/DaughterRecord.h"

namespace shops {

enum class Goods : int32_t { Jewel, Clothes, Soup };

struct GoodsRow {
    const char* name;  // UTF-8; the offer line is the name followed by 要賣
    int32_t basePrice;
};

inline constexpr GoodsRow kJewels[Belongings::kJewelKinds] = {
    {"銀雀髮冠", 100}, {"金鳳髮冠", 300}, {"朱花髮冠", 500}, {"銀髮釵", 100}, {"金髮釵", 300}, {"翠玉髮釵", 500},
    {"金花耳環", 100}, {"翠玉耳環", 300}, {"珍珠耳環", 500}, {"金箔花鈿", 100}, {"翠玉花鈿", 300}, {"血玉花鈿", 500},
};
// Clothes 1 and 3 are made by the daughter and 8, 9 are given to her: never sold.
inline constexpr GoodsRow kClothes[Belongings::kClothesKinds] = {
    {"胡服", 650},     {"窄袖涼裝", 9999}, {"薄紗涼裝", 600}, {"棉紗冬裝", 9999}, {"絲綢冬裝", 600},
    {"毛毬冬裝", 850}, {"朱雀禮服", 700},  {"鳳凰禮服", 1000}, {"百姓開始衣服", 0}, {"宮廷開始衣服", 0},
};
inline constexpr GoodsRow kSoups[Belongings::kSoupKinds] = {
    {"強身湯", 80}, {"補血湯", 80}, {"降火湯", 120}, {"明目湯", 120}, {"十全大補湯", 100}, {"美白潤膚湯", 200},
};

inline constexpr const char* kOfferSuffix = "要賣";
inline constexpr const char* kPriceQuestion = "兩，您要買嗎？";
inline constexpr const char* kFullLine = "本項物品已滿";
inline constexpr const char* kPoorLine = "很抱歉，錢不夠！";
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
// The question of the offer (UTF-8): the offer line, the price and 兩，您要買嗎？ (%s%d%s).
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
