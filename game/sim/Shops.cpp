// Buying in the three shops, giving a jewel as a reward, and putting on clothes.
#include "game/sim/Shops.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "game/shell/Language.h"
#include "game/sim/Conversations.h"
#include "game/state/StateRules.h"

namespace shops {

namespace {

using state_rules::ClampedSum;

template <class T, std::size_t N>
bool InTable(const T (&)[N], int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < N;
}

// Exactly 1 counts as on sale; any other value, nonzero ones included, is a no.
bool OnSale(const ShopStock& shop, Goods goods, int32_t index) {
    switch (goods) {
        case Goods::Jewel: return shop.IsJewelOnSale(index) == 1;
        case Goods::Clothes: return shop.IsClothesOnSale(index) == 1;
        case Goods::Soup: return shop.IsSoupOnSale(index) == 1;
    }
    return false;
}

}  // namespace

const GoodsRow* RowOf(Goods goods, int32_t index) {
    switch (goods) {
        case Goods::Jewel: return InTable(kJewels, index) ? &kJewels[index] : nullptr;
        case Goods::Clothes: return InTable(kClothes, index) ? &kClothes[index] : nullptr;
        case Goods::Soup: return InTable(kSoups, index) ? &kSoups[index] : nullptr;
    }
    return nullptr;
}

int32_t PriceOf(const DaughterRecord& record, Goods goods, int32_t index) {
    const GoodsRow* row = RowOf(goods, index);
    if (!row) return -1;
    double factor = record.shop.priceFactor;
    // NaN compares false with everything, so the sign test alone would let it through to the cast
    // below.
    if (!std::isfinite(factor) || factor < 0.0) factor = ShopStock::kStartPriceFactor;
    // Fractions are dropped: 9999 at factor 0.6 is 5999.4 and costs 5999.
    const double price = std::trunc(row->basePrice * factor);
    // The cap comes before the cast, because converting a double beyond the int32_t range is
    // undefined.
    return static_cast<int32_t>(std::min(price, static_cast<double>(AttributeSheet::kMoneyMax)));
}

// False also for an index outside the table, so this does not tell whether a good exists; Consider
// asks RowOf first.
bool IsFull(const DaughterRecord& record, Goods goods, int32_t index) {
    const Belongings& held = record.belongings;
    switch (goods) {
        case Goods::Jewel: return InTable(held.jewels, index) && held.jewels[index] >= Belongings::kStockMax;
        case Goods::Clothes: return InTable(held.clothesOwned, index) && held.clothesOwned[index] != 0;
        case Goods::Soup:
            return InTable(held.soups, index) &&
                   std::max(held.soups[index], record.schedule.planSoups[index]) >= Belongings::kStockMax;
    }
    return false;
}

// The first reason that applies wins, so a reached limit is reported before a lack of money. RowOf
// must come first: PriceOf gives -1 for an unknown good, which the money test would let pass.
Answer Consider(const DaughterRecord& record, Goods goods, int32_t index) {
    if (!RowOf(goods, index)) return Answer::Unknown;
    if (!OnSale(record.shop, goods, index)) return Answer::NotOnSale;
    if (IsFull(record, goods, index)) return Answer::Full;
    if (record.attributes.money < PriceOf(record, goods, index)) return Answer::Poor;
    return Answer::Offer;
}

std::string OfferQuestion(const DaughterRecord& record, Goods goods, int32_t index) {
    const GoodsRow* row = RowOf(goods, index);
    if (!row) return std::string();
    return lang::Format(lang::Shown(content::kOfferQuestion),
                        {lang::Shown(row->name), std::to_string(PriceOf(record, goods, index))});
}

Answer Buy(DaughterRecord& record, Goods goods, int32_t index) {
    // Asked again here, so a caller's earlier answer need not still hold. Offer also proves that
    // the index fits the held arrays, which share their sizes with the goods tables.
    const Answer answer = Consider(record, goods, index);
    if (answer != Answer::Offer) return answer;
    const int32_t price = PriceOf(record, goods, index);
    record.attributes.Subtract(AttributeSheet::Money, price);
    HalfMonthSchedule& plan = record.schedule;
    // Consider checks only the money in hand, so either plan sum may be smaller than the price; it
    // then stops at 0.
    plan.startMoney = ClampedSum(plan.startMoney, -int64_t{price}, 0, AttributeSheet::kMoneyMax);
    plan.planMoney = ClampedSum(plan.planMoney, -int64_t{price}, 0, AttributeSheet::kMoneyMax);
    Belongings& held = record.belongings;
    // IsFull does not look at startSoups, which may already be 9; the cap holds it there.
    const auto addOne = [](int32_t& stock) { stock = std::min(stock + 1, Belongings::kStockMax); };
    switch (goods) {
        case Goods::Jewel: addOne(held.jewels[index]); break;
        case Goods::Soup:
            addOne(held.soups[index]);
            addOne(plan.startSoups[index]);
            addOne(plan.planSoups[index]);
            break;
        // Buying does not put the clothes on; that takes a call to Wear.
        case Goods::Clothes:
            held.clothesEver[index] = 1;
            held.clothesOwned[index] = 1;
            break;
    }
    return Answer::Offer;
}

bool GiveJewel(DaughterRecord& record, int32_t index) {
    int32_t* jewels = record.belongings.jewels;
    // InTable gets the array member itself, since the jewels pointer has lost the length it
    // deduces.
    if (!InTable(record.belongings.jewels, index) || jewels[index] <= 0) return false;
    --jewels[index];
    // Jewel 5 adds 5 mod 3 plus 1, so 3 charm.
    record.attributes.Add(AttributeSheet::Charm, CharmOf(index));
    conversation::FulfilWish(record, kJewelleryWish);
    return true;
}

bool Wear(DaughterRecord& record, int32_t index) {
    Belongings& held = record.belongings;
    if (!InTable(held.clothesOwned, index) || !held.clothesOwned[index]) return false;
    held.clothesWorn = index;
    return true;
}

}  // namespace shops
