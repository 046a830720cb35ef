// The shops' rules on the record: prices with and without the fortune-teller's gift, the answers
// to a chosen good (full, too poor, not on sale, the offer), what a purchase changes, the jewel
// reward with the jewellery wish, the wardrobe, and the shopkeepers' lines.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "SimFixture.h"
#include "game/content/ShopLines.h"
#include "game/sim/Shops.h"
#include "qel/core/Array.h"
#include "qel/core/QelString.h"
#include "qel/platform/TextCodec.h"

namespace {

using shops::Answer;
using shops::Goods;

// A new crane game starts with 300 money, which the cases below rely on wherever they set no money
// of their own. Changes made to money or soups after this call are not in the plan's copies until
// Reset runs again.
DaughterRecord NewCrane() {
    DaughterRecord record;
    record.NewGame(AttributeSheet::Crane);
    record.schedule.Reset();
    return record;
}

// How many dialog lines (26 bytes each) a UTF-8 text takes in Big5; -1 when Big5 cannot hold it.
int DialogLines(const std::string& utf8) {
    // Both a failed conversion and an empty text give -1, so a check for 1 to 3 lines also catches
    // a missing or unencodable text.
    bool ok = true;
    const std::string big5 = qel::platform::Utf8ToBig5(utf8, &ok);
    if (!ok || big5.empty()) return -1;
    Array<QelString> lines;
    // A Chinese character takes two bytes in Big5, so a line of 26 bytes holds 13 of them.
    CutString(QelString(big5.c_str()), lines, 26);
    return static_cast<int>(lines.GetSize());
}

// The price is the base price times the record's factor, for example 650 * 0.6 = 390 for clothes
// 0. An index outside the kind's range gives -1 at either factor instead of a scaled number.
TEST(ShopRulesTest, PricesFollowTheFactor) {
    struct Case {
        Goods goods;
        int32_t index;
        int32_t atFull;
        int32_t afterGift;  // factor 0.6
    };
    // The last three rows probe the bounds: jewel 12 and clothes 10 lie one past the last valid
    // index, and soup -1 lies below the first.
    constexpr Case kCases[] = {
        {Goods::Clothes, 0, 650, 390},  {Goods::Clothes, 7, 1000, 600}, {Goods::Clothes, 5, 850, 510},
        {Goods::Clothes, 6, 700, 420},  {Goods::Jewel, 0, 100, 60},     {Goods::Jewel, 4, 300, 180},
        {Goods::Jewel, 11, 500, 300},   {Goods::Soup, 0, 80, 48},       {Goods::Soup, 3, 120, 72},
        {Goods::Soup, 4, 100, 60},      {Goods::Soup, 5, 200, 120},     {Goods::Jewel, 12, -1, -1},
        {Goods::Soup, -1, -1, -1},      {Goods::Clothes, 10, -1, -1},
    };
    DaughterRecord record = NewCrane();
    for (const Case& c : kCases) {
        // One record serves all rows, so the factor has to be set back here; the row before left
        // it at 0.6.
        record.shop.priceFactor = 1.0;
        EXPECT_EQ(shops::PriceOf(record, c.goods, c.index), c.atFull) << static_cast<int>(c.goods) << " " << c.index;
        record.shop.priceFactor = 0.6;
        EXPECT_EQ(shops::PriceOf(record, c.goods, c.index), c.afterGift) << static_cast<int>(c.goods) << " " << c.index;
    }
    // A damaged factor from a save file is not trusted: the base price stands.
    record.shop.priceFactor = std::nan("");
    // Comparisons with NaN are false, so a plain test for a factor below zero would let it through
    // to the price.
    EXPECT_EQ(shops::PriceOf(record, Goods::Clothes, 0), 650);
    record.shop.priceFactor = -2.0;
    // Multiplied out, -2.0 would give -1000, a price that adds money to the buyer.
    EXPECT_EQ(shops::PriceOf(record, Goods::Jewel, 11), 500);
}

// Consider and Buy must give the same answer for the same record, and only an Offer lets Buy
// change it. Each row prepares a new crane, asks both in turn and then checks the money. Soup 1 at
// 80 with exactly 80 in hand marks the edge: the price may use up everything and leave 0.
TEST(ShopRulesTest, AnswersAndWhatAPurchaseTakes) {
    struct Case {
        const char* name;
        std::function<void(DaughterRecord&)> prepare;
        Goods goods;
        int32_t index;
        Answer answer;
        // Rows that set no money start from 300, so a refusal leaves 300 and a jewel of 100 leaves
        // 200.
        int32_t moneyAfter;
    };
    // The limit is nine of a soup or jewel kind and one of each clothes: with 8 in stock the ninth
    // is still offered, with 9 the answer is Full. Being rich does not help with a good that is
    // not on sale, as the row with 99999 shows.
    const Case kCases[] = {
        {"胡服 with 640 at full price", [](DaughterRecord& d) { d.attributes.money = 640; }, Goods::Clothes, 0,
         Answer::Poor, 640},
        {"胡服 with 640 after the mirror",
         [](DaughterRecord& d) {
             d.attributes.money = 640;
             // At 0.6 the clothes cost 390, so 640 is now enough and 250 is left; at the full 650
             // the same purse is 10 short.
             d.shop.priceFactor = 0.6;
         },
         Goods::Clothes, 0, Answer::Offer, 250},
        {"the tenth 強身湯",
         [](DaughterRecord& d) {
             d.belongings.soups[0] = 9;
             // Reset takes the changed stock into the schedule, so that the plan and the
             // belongings agree before the purchase is tried.
             d.schedule.Reset();
         },
         Goods::Soup, 0, Answer::Full, 300},
        {"nine in stock, one of them planned as a tonic",
         [](DaughterRecord& d) {
             d.belongings.soups[0] = 9;
             d.schedule.Reset();
             // Activity 24 plans soup 0 as a tonic. The limit is judged by the nine in the
             // belongings, so planning one makes no room for another. A failed ASSERT leaves just
             // this lambda, not the test that calls it.
             ASSERT_TRUE(d.schedule.Add(24));
         },
         Goods::Soup, 0, Answer::Full, 300},
        {"a ninth jewel of a kind", [](DaughterRecord& d) { d.belongings.jewels[3] = 8; }, Goods::Jewel, 3,
         Answer::Offer, 200},
        {"a tenth jewel of a kind", [](DaughterRecord& d) { d.belongings.jewels[3] = 9; }, Goods::Jewel, 3,
         Answer::Full, 300},
        {"clothes she owns",
         [](DaughterRecord& d) {
             // With 5000 she could pay the 700, so the answer can come only from the clothes being
             // owned already.
             d.attributes.money = 5000;
             d.belongings.clothesOwned[6] = 1;
         },
         Goods::Clothes, 6, Answer::Full, 5000},
        {"the last coin", [](DaughterRecord& d) { d.attributes.money = 80; }, Goods::Soup, 1, Answer::Offer, 0},
        {"clothes she makes herself", [](DaughterRecord& d) { d.attributes.money = 99999; }, Goods::Clothes, 1,
         Answer::NotOnSale, 99999},
        {"a second-tier jewel in childhood", [](DaughterRecord&) {}, Goods::Jewel, 1, Answer::NotOnSale, 300},
        {"an unknown soup", [](DaughterRecord&) {}, Goods::Soup, 6, Answer::Unknown, 300},
    };
    for (const Case& c : kCases) {
        DaughterRecord record = NewCrane();
        c.prepare(record);
        // Buy works on the record in place, so the state to compare with has to be copied first.
        const DaughterRecord before = record;
        // Consider runs on the same record just before Buy; if it took money or stock itself, the
        // amounts checked below would be off by one purchase.
        EXPECT_EQ(shops::Consider(record, c.goods, c.index), c.answer) << c.name;
        EXPECT_EQ(shops::Buy(record, c.goods, c.index), c.answer) << c.name;
        EXPECT_EQ(record.attributes.money, c.moneyAfter) << c.name;
        // An Offer row really buys, so its plan money and stock are expected to move. The refused
        // rows must leave these alone, including the very slots that the rows for clothes 0, soup
        // 0 and jewel 3 aim at.
        if (c.answer != Answer::Offer) {
            EXPECT_EQ(record.schedule.planMoney, before.schedule.planMoney) << c.name;
            EXPECT_EQ(record.belongings.jewels[3], before.belongings.jewels[3]) << c.name;
            EXPECT_EQ(record.belongings.soups[0], before.belongings.soups[0]) << c.name;
            EXPECT_EQ(record.belongings.clothesOwned[0], before.belongings.clothesOwned[0]) << c.name;
        }
    }
}

// The schedule keeps its own start and plan copies of money and soups. A purchase in the middle of
// planning has to change them along with the record, or the plan would count with money already
// spent.
TEST(ShopRulesTest, APurchaseReachesThePlanCopies) {
    DaughterRecord record = NewCrane();
    record.attributes.money = 500;
    record.belongings.soups[5] = 2;
    // Without this second Reset the plan would still start from the 300 of the new game and not
    // from 500.
    record.schedule.Reset();
    ASSERT_TRUE(record.schedule.Add(10));  // a lesson of 30: plan money 470
    ASSERT_EQ(record.schedule.planMoney, 470);

    ASSERT_EQ(shops::Buy(record, Goods::Soup, 5), Answer::Offer);
    EXPECT_EQ(record.attributes.money, 300);
    EXPECT_EQ(record.schedule.startMoney, 300);
    // The price comes off the projection as well: 470 - 200 = 270, which is the 300 left less the
    // lesson of 30.
    EXPECT_EQ(record.schedule.planMoney, 270);
    EXPECT_EQ(record.belongings.soups[5], 3);
    EXPECT_EQ(record.schedule.startSoups[5], 3);
    EXPECT_EQ(record.schedule.planSoups[5], 3);
    // The bought soup can be planned as a tonic at once.
    EXPECT_TRUE(record.schedule.Add(29));

    // The projection floors at 0 when the plan already spends more than is left after a purchase.
    record.attributes.money = 1000;
    // Set by hand to stand for a plan that has spent nearly everything. Clothes 6 cost 700, and
    // 100 - 700 would be -600.
    record.schedule.planMoney = 100;
    ASSERT_EQ(shops::Buy(record, Goods::Clothes, 6), Answer::Offer);
    EXPECT_EQ(record.attributes.money, 300);
    EXPECT_EQ(record.schedule.planMoney, 0);
    // A purchase sets two marks, one for having had the clothes at some time and one for owning
    // them now.
    EXPECT_EQ(record.belongings.clothesEver[6], 1);
    EXPECT_EQ(record.belongings.clothesOwned[6], 1);
    EXPECT_EQ(record.belongings.clothesWorn, Belongings::kCommonerClothes) << "buying does not dress her";
}

TEST(ShopRulesTest, TheOfferFollowsTheAgeBand) {
    // Every half-month start sets the offer; one record grows through the bands in order, since the
    // last band keeps what the middle one set.
    struct Case {
        int32_t year;  // age = year + 3
        // One flag for each tier; a jewel's index is 3 * kind + tier, so jewel 7 is kind 2, tier
        // 1.
        bool jewels[3];
        bool clothes[8];  // clothes 0..7
    };
    // At 14 the childhood goods leave the shops and the others come in, so the two sets do not
    // overlap. Clothes 1 and 3 are not offered at any of these ages.
    constexpr Case kCases[] = {
        {10, {true, false, false}, {true, false, false, false, false, false, true, false}},  // age 13
        {11, {false, true, true}, {false, false, true, false, true, true, false, true}},      // age 14
        {20, {false, true, true}, {false, false, true, false, true, true, false, true}},      // age 23
    };
    DaughterRecord record = NewCrane();
    for (const Case& c : kCases) {
        // The year has to be set before the half month starts, because the start picks the offer
        // by the age that follows from it.
        record.calendar.SetYear(c.year);
        record.StartHalfMonth();
        // Ample money keeps Poor out of the answers, so anything but an Offer means the good is
        // not on sale.
        record.attributes.money = 5000;
        for (int32_t j = 0; j < 3; ++j) {
            // Each of the four kinds follows the same tiers.
            for (int32_t kind = 0; kind < 4; ++kind) {
                const Answer answer = shops::Consider(record, Goods::Jewel, 3 * kind + j);
                EXPECT_EQ(answer == Answer::Offer, c.jewels[j]) << "year " << c.year << " jewel " << 3 * kind + j;
            }
        }
        for (int32_t k = 0; k < 8; ++k) {
            EXPECT_EQ(shops::Consider(record, Goods::Clothes, k) == Answer::Offer, c.clothes[k])
                << "year " << c.year << " clothes " << k;
        }
        for (int32_t s = 0; s < Belongings::kSoupKinds; ++s)
            EXPECT_EQ(shops::Consider(record, Goods::Soup, s), Answer::Offer) << s;
    }
}

// A given jewel leaves the stock and raises base charm by its tier. The rows fit index % 3 + 1:
// jewel 11 gives 3, jewel 4 gives 2, jewel 9 gives 1. Affection rises by 2 only when wish kind 1
// is open, with its done flag at 0, and giving the jewel then closes it.
TEST(ShopRulesTest, GivingAJewel) {
    struct Case {
        int32_t jewel;
        int32_t held;
        int32_t wishKind;
        uint8_t wishDone;
        bool given;
        int32_t charmGain;
        int32_t affectionGain;
        uint8_t wishDoneAfter;
    };
    // The done flag has a third state besides 0 and 1; a gift made in that state must leave it as
    // it is.
    constexpr uint8_t kNotAccepted = TalkState::kWishNotAccepted;
    constexpr Case kCases[] = {
        {11, 1, 9999, kNotAccepted, true, 3, 0, kNotAccepted},  // 血玉花鈿
        {0, 2, 9999, kNotAccepted, true, 1, 0, kNotAccepted},
        {4, 1, 9999, kNotAccepted, true, 2, 0, kNotAccepted},
        {7, 0, 1, 0, false, 0, 0, 0},                            // none to give
        {9, 1, 1, 0, true, 1, 2, 1},                             // the jewellery wish fulfilled
        {9, 1, 1, 1, true, 1, 0, 1},                             // already fulfilled: no second reward
        {9, 1, 2, 0, true, 1, 0, 0},                             // another wish is not fulfilled by it
        {12, 1, 1, 0, false, 0, 0, 0},                           // no such jewel
    };
    for (const Case& c : kCases) {
        DaughterRecord record = NewCrane();
        // Jewel 12 lies past the end of the array, so the row that tests it must not write a
        // stock.
        if (c.jewel >= 0 && c.jewel < Belongings::kJewelKinds) record.belongings.jewels[c.jewel] = c.held;
        record.talk.wishKind = c.wishKind;
        record.talk.wishDone = c.wishDone;
        const int32_t charm = record.attributes.base[AttributeSheet::Charm];
        const int32_t affection = record.disposition.affection;
        EXPECT_EQ(shops::GiveJewel(record, c.jewel), c.given) << c.jewel;
        EXPECT_EQ(record.attributes.base[AttributeSheet::Charm] - charm, c.charmGain) << c.jewel;
        EXPECT_EQ(record.disposition.affection - affection, c.affectionGain) << c.jewel;
        EXPECT_EQ(record.talk.wishDone, c.wishDoneAfter) << c.jewel;
        if (c.jewel >= 0 && c.jewel < Belongings::kJewelKinds) {
            // A refused gift takes nothing, so a stock of 0 stays 0 and does not drop to -1.
            EXPECT_EQ(record.belongings.jewels[c.jewel], c.held - (c.given ? 1 : 0)) << c.jewel;
        }
    }
}

TEST(ShopRulesTest, OnlyOwnedClothesArePutOn) {
    DaughterRecord record = NewCrane();
    record.belongings.clothesOwned[0] = 1;
    EXPECT_TRUE(shops::Wear(record, 0));
    EXPECT_EQ(record.belongings.clothesWorn, 0);
    // Clothes 6 and 9 exist but are not hers, while -1 and 10 are no clothes at all. All four are
    // refused and she keeps on what she wore.
    for (int32_t clothes : {6, 9, -1, 10}) {
        EXPECT_FALSE(shops::Wear(record, clothes)) << clothes;
        EXPECT_EQ(record.belongings.clothesWorn, 0) << clothes;
    }
}

TEST(ShopRulesTest, TheOfferQuestionAndTheKeepersLinesFitTheDialog) {
    DaughterRecord record = NewCrane();
    EXPECT_EQ(shops::OfferQuestion(record, Goods::Clothes, 0), "胡服要賣650兩，您要買嗎？");
    record.shop.priceFactor = 0.6;
    EXPECT_EQ(shops::OfferQuestion(record, Goods::Soup, 4), "十全大補湯要賣60兩，您要買嗎？");
    // A good without a price has no question either; the text is empty and carries no -1.
    EXPECT_EQ(shops::OfferQuestion(record, Goods::Jewel, 12), "");

    // Full prices have the most digits, so they give the longest questions to measure.
    record.shop.priceFactor = 1.0;
    for (int32_t j = 0; j < Belongings::kJewelKinds; ++j) {
        const int lines = DialogLines(shops::OfferQuestion(record, Goods::Jewel, j));
        EXPECT_TRUE(lines >= 1 && lines <= 3) << j;
    }
    // Clothes 1 and 3 are left out because the shop does not put them on sale.
    for (int32_t k : {0, 2, 4, 5, 6, 7}) {
        const int lines = DialogLines(shops::OfferQuestion(record, Goods::Clothes, k));
        EXPECT_TRUE(lines >= 1 && lines <= 3) << k;
    }
    for (int32_t s = 0; s < Belongings::kSoupKinds; ++s) {
        const int lines = DialogLines(shops::OfferQuestion(record, Goods::Soup, s));
        EXPECT_TRUE(lines >= 1 && lines <= 3) << s;
    }
    for (const char* line : {content::kFullLine.source, content::kPoorLine.source}) EXPECT_EQ(DialogLines(line), 1) << line;
    for (const content::Text& greeting : content::kShopkeeperGreetings) {
        const char* line = greeting.source;
        // This must come before the measuring, since building a std::string from a null pointer is
        // undefined.
        ASSERT_NE(line, nullptr);
        const int lines = DialogLines(line);
        EXPECT_TRUE(lines >= 1 && lines <= 3) << line;
    }
}

}  // namespace
