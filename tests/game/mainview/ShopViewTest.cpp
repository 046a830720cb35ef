// The shops, the jewel reward and a received visit on the main screen, run headless on the default
// game data ($QEL_TEST_GAME_DIR) and driven by clicks: buying in each shop with its keeper shown,
// the full and poor answers, giving a jewel, and a visit with its exchange or its advice.
#include <gtest/gtest.h>

#include "support/GameHarness.h"

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "game/content/SpeakerNames.h"
#include "game/shell/GameIntegration.h"
#include "game/shell/Language.h"
#include "game/shell/ViewIds.h"
#include "game/sim/MainGameView.h"
#include "qel/platform/Trace.h"

using namespace main_menu;
namespace fs = std::filesystem;

namespace {

using Game = test_support::GameObjects;
using test_support::ReadFile;
using test_support::ShotDir;
using test_support::Traced;

// Click points (inside the pictures) of the buttons and list slots the tests use.
constexpr const char* kSpecial = "490 360";
constexpr const char* kBelongings = "560 360";
constexpr const char* kBuyButton = "560 283";
constexpr const char* kRewardButton = "490 320";
constexpr const char* kClothShopButton = "490 283";
constexpr const char* kJewellerButton = "560 283";
constexpr const char* kSoupShopButton = "490 320";
constexpr const char* kReturn = "560 438";
constexpr const char* kConfirm = "94 336";  // 確定 under the dialog
constexpr const char* kCancel = "234 336";  // 取消
constexpr const char* kRun = "50 440";
constexpr const char* kNextPage = "608 370";
// The six slots of a list page: two columns, three rows.
constexpr const char* kSlot[6] = {"504 234", "564 234", "504 294", "564 294", "504 354", "564 354"};

class ShopViewTest : public test_support::MainScreenTest {
protected:
    // A new game for the crane; `prepare` may change the record before the main screen is current.
    void Start(const std::string& scriptText, const std::function<void(DaughterRecord&)>& prepare = {}) {
        StartMainScreen(scriptText, prepare, std::nullopt, 0, 3000);
        view = mainView;
    }

    MainGameView* view = nullptr;

    // From now on, the name on the dialog box's plate is read at each of `ticks` (ascending),
    // inside the waits of a scene too, into `names`.
    void ReadPlateAt(std::vector<uint32_t> ticks, std::vector<std::string>& names) {
        if (ticks.empty()) return;
        host->probeTick = ticks.front();
        host->probe = [this, rest = std::vector<uint32_t>(ticks.begin() + 1, ticks.end()), &names] {
            names.push_back(view->GetSpeakerName());
            ReadPlateAt(rest, names);
        };
    }
};

// One stop of a name plate test: the tick it is read at and the name it must show ("" for none).
struct PlateCase {
    uint32_t tick;
    const char* what;
    std::string name;
};

void ExpectPlates(const std::vector<PlateCase>& cases, const std::vector<std::string>& names) {
    ASSERT_EQ(names.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(names[i], cases[i].name) << cases[i].what << " at " << cases[i].tick;
}

// "T lclick X Y" lines, one per (tick, point).
std::string Clicks(std::initializer_list<std::pair<int, const char*>> clicks) {
    std::string script;
    for (const auto& [tick, point] : clicks) script += std::to_string(tick) + " lclick " + point + "\n";
    return script;
}

TEST_F(ShopViewTest, BuyingInEachShopWhileThePlanIsCoveredByTheShop) {
    REQUIRE_GAME_DIR();
    const std::string dir = ShotDir();
    const std::string script =
        Clicks({{2, kSpecial}, {6, kBelongings}, {10, kBuyButton}, {14, kClothShopButton}}) +
        "18 shot " + dir + "/shop_cloth.png\n" +
        // The plan's buttons and the plan area do not react inside the shop.
        Clicks({{20, kRun}}) + "24 rclick 100 400\n" +
        Clicks({{28, "535 285"}}) + "32 shot " + dir + "/shop_question.png\n" +
        Clicks({{34, kConfirm}, {40, kReturn}}) + "44 shot " + dir + "/shop_left.png\n" +
        Clicks({{46, kJewellerButton}, {50, kSlot[3]}, {56, kConfirm}}) + "62 shot " + dir + "/shop_jeweller.png\n" +
        Clicks({{64, kReturn}, {68, kSoupShopButton}, {72, kSlot[3]}, {78, kCancel}, {84, kSlot[3]}, {90, kConfirm}}) +
        "96 shot " + dir + "/shop_soup.png\n";
    bool shopShownInside = false, shopShownAfterLeaving = true;
    const std::string out = Traced([&] {
        Start(script, [](DaughterRecord& d) {
            d.attributes.money = 2000;
            d.schedule.Reset();
            ASSERT_TRUE(d.schedule.Add(10));  // a lesson of 30 already planned
        });
        ASSERT_TRUE(RunToTick(27));
        EXPECT_EQ(view->GetCurrentPanel(), kClothShop);
        shopShownInside = view->IsShopShown();
        EXPECT_EQ(Record().schedule.entryCount, 1) << "the plan area is covered by the shop";
        ASSERT_TRUE(RunToTick(45));
        EXPECT_EQ(view->GetCurrentPanel(), kBuy);
        shopShownAfterLeaving = view->IsShopShown();
        ASSERT_TRUE(RunToTick(100));
    });
    EXPECT_TRUE(shopShownInside);
    EXPECT_FALSE(shopShownAfterLeaving);
    EXPECT_EQ(out.find("half month run"), std::string::npos) << out;
    EXPECT_EQ(out.find(" missing "), std::string::npos) << out;
    EXPECT_NE(out.find("buy clothes 0 ok"), std::string::npos) << out;
    EXPECT_NE(out.find("buy jewel 3 ok"), std::string::npos) << out;
    EXPECT_NE(out.find("buy soup 0 cancel"), std::string::npos) << out;
    EXPECT_NE(out.find("buy soup 0 ok"), std::string::npos) << out;
    const DaughterRecord& d = Record();
    EXPECT_EQ(d.belongings.clothesOwned[0], 1);
    EXPECT_EQ(d.belongings.jewels[3], 1);
    EXPECT_EQ(d.belongings.soups[0], 1);
    EXPECT_EQ(d.schedule.planSoups[0], 1);
    EXPECT_EQ(d.attributes.money, 2000 - 650 - 100 - 80);
    EXPECT_EQ(d.schedule.planMoney, 2000 - 30 - 650 - 100 - 80);
    const std::string inside = ReadFile(dir + "/shop_cloth.png");
    ASSERT_FALSE(inside.empty());
    EXPECT_TRUE(inside != ReadFile(dir + "/shop_left.png"));
}

TEST_F(ShopViewTest, TheFullAndThePoorAnswers) {
    REQUIRE_GAME_DIR();
    const std::string dir = ShotDir();
    // The soup shop with nine 強身湯, then the cloth shop with too little for 胡服. Each answer
    // stays 2500 ms.
    const std::string script =
        Clicks({{2, kSpecial}, {6, kBelongings}, {10, kBuyButton}, {14, kSoupShopButton}, {18, kSlot[3]}}) +
        "26 shot " + dir + "/shop_full.png\n" +
        Clicks({{50, kReturn}, {54, kClothShopButton}, {58, "535 285"}}) + "66 shot " + dir + "/shop_poor.png\n";
    const std::string out = Traced([&] {
        Start(script, [](DaughterRecord& d) {
            d.attributes.money = 640;
            d.belongings.soups[0] = 9;
            d.schedule.Reset();
        });
        ASSERT_TRUE(RunToTick(95));
    });
    EXPECT_NE(out.find("buy soup 0 full"), std::string::npos) << out;
    EXPECT_NE(out.find("buy clothes 0 poor"), std::string::npos) << out;
    EXPECT_EQ(out.find(" ok"), std::string::npos) << out;
    EXPECT_EQ(Record().attributes.money, 640);
    EXPECT_EQ(Record().belongings.soups[0], 9);
    EXPECT_EQ(Record().belongings.clothesOwned[0], 0);
    const std::string full = ReadFile(dir + "/shop_full.png");
    ASSERT_FALSE(full.empty());
    EXPECT_TRUE(full != ReadFile(dir + "/shop_poor.png"));
}

TEST_F(ShopViewTest, GivingAJewelFromTheRewardList) {
    REQUIRE_GAME_DIR();
    const std::string dir = ShotDir();
    const std::string script =
        Clicks({{2, kSpecial}, {6, kBelongings}, {10, kRewardButton}, {14, kNextPage}, {18, kSlot[5]}}) +
        "24 shot " + dir + "/shop_reward.png\n" + Clicks({{26, kSlot[5]}});
    int32_t charm = 0;
    const std::string out = Traced([&] {
        Start(script, [&](DaughterRecord& d) {
            d.belongings.jewels[11] = 1;  // 血玉花鈿
            d.talk.wishKind = 1;          // the jewellery wish, accepted and open
            d.talk.wishDone = 0;
            charm = d.attributes.base[AttributeSheet::Charm];
        });
        ASSERT_TRUE(RunToTick(32));
    });
    EXPECT_NE(out.find("give jewel 11"), std::string::npos) << out;
    EXPECT_EQ(out.find("give jewel 11\n", out.find("give jewel 11") + 1), std::string::npos)
        << "the last one was given; the greyed entry gives nothing";
    EXPECT_EQ(view->GetCurrentPanel(), kReward);
    EXPECT_TRUE(view->IsSlotGreyed(5));
    EXPECT_EQ(Record().belongings.jewels[11], 0);
    EXPECT_EQ(Record().attributes.base[AttributeSheet::Charm], charm + 3);
    EXPECT_EQ(Record().talk.wishDone, 1);
    EXPECT_EQ(Record().disposition.affection, 12);
}

TEST_F(ShopViewTest, AReceivedVisitWithTheTreasuredKeepsake) {
    REQUIRE_GAME_DIR();
    const std::string dir = ShotDir();
    // The monk in April: the gift list comes after the scene's first second; 佛經譯本 is slot 3.
    std::string script = Clicks({{2, kRun}, {20, kSlot[0]}, {24, kSlot[3]}}) + "30 shot " + dir +
                         "/visit_exchange.png\n";
    for (int t = 34; t < 120; t += 2) script += std::to_string(t) + " lclick 200 100\n";
    const std::string out = Traced([&] {
        Start(script, [](DaughterRecord& d) {
            d.calendar.SetMonth(4);
            d.belongings.keepsakeEver[3] = d.belongings.keepsakeOwned[3] = 1;
            d.schedule.Reset();
            ASSERT_TRUE(d.schedule.Add(33));
        });
        ASSERT_TRUE(RunToTick(125));
    });
    EXPECT_NE(out.find("activity 33 success"), std::string::npos) << out;
    EXPECT_NE(out.find("visit 3 gift 3 exchanged"), std::string::npos) << out;
    EXPECT_EQ(out.find("visit 3 advice"), std::string::npos) << "no advice after an exchange\n" << out;
    EXPECT_EQ(out.find(" missing "), std::string::npos) << out;
    EXPECT_EQ(Record().belongings.keepsakeOwned[3], 0);
    EXPECT_EQ(Record().belongings.giftOwned[3], 1);
    EXPECT_EQ(Record().attributes.bonus[AttributeSheet::Virtue], 100);
    EXPECT_TRUE(view->IsInputEnabled());
}

TEST_F(ShopViewTest, AVisitWithoutTheKeepsakeAsksForAdvice) {
    REQUIRE_GAME_DIR();
    const std::string dir = ShotDir();
    // The fortune-teller in June; she holds 小白狐 only, which he does not treasure. A click on a
    // keepsake she lacks is not taken; 小白狐 is offered, then 取消 asks about 易理.
    std::string script = Clicks({{2, kRun}, {20, kSlot[5]}}) + "22 shot " + dir + "/visit_giftlist.png\n" +
                         Clicks({{24, kSlot[4]}, {36, "200 100"}}) + "40 shot " + dir + "/visit_question.png\n" +
                         Clicks({{44, kCancel}, {56, "200 100"}});
    for (int t = 60; t < 140; t += 2) script += std::to_string(t) + " lclick 200 100\n";
    int32_t graceBefore = 0, graceAfterAdvice = 0;
    bool keptFox = false;
    const std::string out = Traced([&] {
        Start(script, [&](DaughterRecord& d) {
            d.calendar.SetMonth(6);
            d.belongings.keepsakeEver[4] = d.belongings.keepsakeOwned[4] = 1;
            d.schedule.Reset();
            ASSERT_TRUE(d.schedule.Add(35));
            graceBefore = d.attributes.base[AttributeSheet::Grace];
        });
        host->probeTick = 54;
        host->probe = [&] {
            graceAfterAdvice = Record().attributes.base[AttributeSheet::Grace];
            keptFox = Record().belongings.keepsakeOwned[4] == 1;
        };
        ASSERT_TRUE(RunToTick(145));
    });
    EXPECT_NE(out.find("visit 5 gift 4 kept"), std::string::npos) << out;
    EXPECT_NE(out.find("visit 5 advice 11 given"), std::string::npos) << out;
    EXPECT_EQ(out.find(" missing "), std::string::npos) << out;
    EXPECT_EQ(graceAfterAdvice, graceBefore + 10);
    EXPECT_TRUE(keptFox);
    EXPECT_EQ(Record().belongings.giftOwned[5], 0);
}

// The plate names the keeper while he greets and offers, and nobody once the shop is left.
TEST_F(ShopViewTest, TheNamePlateNamesTheKeeperOfEachShop) {
    REQUIRE_GAME_DIR();
    using content::kShopkeeperNames;
    const std::string script = Clicks({{2, kSpecial}, {6, kBelongings}, {10, kBuyButton}, {14, kClothShopButton},
                                       {20, "535 285"}, {30, kCancel}, {34, kReturn}, {38, kJewellerButton},
                                       {44, kReturn}, {48, kSoupShopButton}});
    const std::vector<PlateCase> cases = {
        {18, "the draper greets", lang::Shown(kShopkeeperNames[0])},
        {26, "the draper's offer", lang::Shown(kShopkeeperNames[0])},
        {36, "the shops' panel, no line", ""},
        {42, "the jeweller greets", lang::Shown(kShopkeeperNames[1])},
        {52, "the soup cook greets", lang::Shown(kShopkeeperNames[2])},
    };
    std::vector<std::string> names;
    Traced([&] {
        Start(script, [](DaughterRecord& d) { d.attributes.money = 2000; });
        std::vector<uint32_t> ticks;
        for (const PlateCase& c : cases) ticks.push_back(c.tick);
        ReadPlateAt(ticks, names);
        ASSERT_TRUE(RunToTick(56));
    });
    ExpectPlates(cases, names);
}

// A visit: her name over her question of the keepsake, the sage's over his lines and his question.
TEST_F(ShopViewTest, TheNamePlateNamesHerAndTheSageOverAVisitsLines) {
    REQUIRE_GAME_DIR();
    const std::string dir = ShotDir();
    // As the advice visit above: 小白狐 offered at 24, his greeting clicked away at 36, 取消 at 44.
    const std::string script = Clicks({{2, kRun}, {24, kSlot[4]}}) + "30 shot " + dir + "/visit_greeting.png\n" +
                               Clicks({{36, "200 100"}, {44, kCancel}}) + "50 shot " + dir + "/visit_advice.png\n";
    const std::string sage = lang::Shown(content::kSageNames[5]);
    const std::vector<PlateCase> cases = {
        {22, "which keepsake to bring", lang::Shown(content::kDaughterName)},
        {30, "his greeting", sage},
        {40, "the advice question", sage},
        {50, "his advice", sage},
    };
    std::vector<std::string> names;
    Traced([&] {
        Start(script, [](DaughterRecord& d) {
            d.calendar.SetMonth(6);
            d.belongings.keepsakeEver[4] = d.belongings.keepsakeOwned[4] = 1;
            d.schedule.Reset();
            ASSERT_TRUE(d.schedule.Add(35));
        });
        std::vector<uint32_t> ticks;
        for (const PlateCase& c : cases) ticks.push_back(c.tick);
        ReadPlateAt(ticks, names);
        ASSERT_TRUE(RunToTick(60));
    });
    ExpectPlates(cases, names);
}

}  // namespace
