// The main screen run headless on the default game data ($QEL_TEST_GAME_DIR, set by ./test.sh):
// every season and age band without a missing picture, the command panels, greying, planning with
// the plan area, the growth table, and saving and loading from the system panel.
#include <gtest/gtest.h>

#include "support/GameHarness.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <string>

#include "game/content/MainScreenLines.h"
#include "game/shell/GameApp.h"
#include "game/shell/Language.h"
#include "game/state/SaveFile.h"
#include "game/shell/GameIntegration.h"
#include "game/shell/Settings.h"
#include "game/shell/ViewIds.h"
#include "game/sim/GameFlowControl.h"
#include "game/sim/Hints.h"
#include "game/sim/MainGameView.h"
#include "game/story/EndingView.h"
#include "qel/audio/QelAudio.h"
#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/platform/HeadlessHost.h"
#include "qel/platform/Trace.h"
#include "qel/platform/TrackPlayer.h"

using namespace qel::platform;
using namespace main_menu;
namespace fs = std::filesystem;

namespace {

using Game = test_support::GameObjects;
using test_support::GameDir;
using test_support::ShotDir;

class MainViewTest : public test_support::MainScreenTest {
protected:
    // A new game for the crane; `prepare` may change the record before the main screen is current.
    void Start(const std::string& scriptText, const std::function<void(DaughterRecord&)>& prepare = {}) {
        StartMainScreen(scriptText, prepare);
        view = mainView;
    }

    MainGameView* view = nullptr;
};

using test_support::ReadFile;
using test_support::Traced;

}  // namespace

TEST_F(MainViewTest, EverySeasonAndAgeBandShowsWithoutAMissingPicture) {
    REQUIRE_GAME_DIR();
    struct Case {
        int32_t year, month, clothes;
        bool ailing;
        const char* name;
    };
    constexpr Case kCases[] = {
        {7, 3, 8, false, "spring_band0"},  {7, 6, 1, false, "summer_band0"},   {7, 9, 6, false, "autumn_band0"},
        {7, 1, 2, false, "winter_band0"},  {12, 3, 8, true, "spring_band1"},   {13, 6, 2, false, "summer_band1"},
        {16, 9, 4, false, "autumn_band1"}, {14, 2, 8, false, "spring_band1_commoner"}, {18, 12, 7, false, "winter_band2"}, {20, 4, 9, true, "spring_band2"},
    };
    for (const Case& c : kCases) {
        const std::string shot = ShotDir() + "/main_" + c.name + ".png";
        const std::string out = Traced([&] {
            Start("2 shot " + shot + "\n", [&](DaughterRecord& d) {
                d.calendar.SetYear(c.year);
                d.calendar.SetMonth(c.month);
                d.belongings.clothesWorn = c.clothes;
                d.fortuneInsight = 2;
                d.mannersInsight = 2;
                if (c.ailing) {
                    d.ailments.strainActive = 1;
                    d.ailments.strainType = 1;
                    d.ailments.bodyActive = 1;
                    d.ailments.bodyType = 4;
                }
                d.schedule.Add(0);
                d.schedule.Add(10);
            });
            ASSERT_TRUE(RunToTick(3));
        });
        EXPECT_EQ(out.find("missing"), std::string::npos) << c.name << "\n" << out;
        EXPECT_TRUE(fs::exists(shot)) << shot;
        EXPECT_EQ(view->GetCurrentPanel(), kTop);
        EXPECT_TRUE(view->IsPortraitShown()) << c.name;
        // The youngest have no picture for the gauze summer dress.
        EXPECT_EQ(view->IsCostumeShown(), !(c.year < 11 && c.clothes == 2)) << c.name;
        TearDown();
        SetUp();
    }
}

TEST_F(MainViewTest, PanelsOpenAtTheirButtonsAndReturn) {
    REQUIRE_GAME_DIR();
    const std::string dir = ShotDir();
    // Top → labour (553,314), back with the return button, → learning → cooking → cook soup,
    // right click back to the top, → system → save list, page on, shots of each.
    const std::string out = Traced([&] {
        Start("2 lclick 560 320\n"
              "6 shot " + dir + "/main_panel_labour.png\n"
              "8 lclick 540 430\n"
              "12 lclick 490 320\n"
              "16 shot " + dir + "/main_panel_learning.png\n"
              "18 lclick 560 245\n"
              "22 lclick 560 283\n"
              "26 shot " + dir + "/main_panel_cooksoup.png\n"
              "28 rclick 540 300\n"
              "32 lclick 560 360\n"
              "36 lclick 490 283\n"
              "40 shot " + dir + "/main_panel_save.png\n"
              "42 lclick 608 370\n"
              "46 shot " + dir + "/main_panel_save_page2.png\n",
              [](DaughterRecord& d) { d.belongings.recipe[1] = 1; });
        ASSERT_TRUE(RunToTick(7));
        EXPECT_EQ(view->GetCurrentPanel(), kLabour);
        // A new crane opens farming, servants' work and needlework only.
        const bool greyed[8] = {false, true, false, false, true, true, true, true};
        for (int i = 0; i < 8; ++i) EXPECT_EQ(view->IsButtonGreyed(i), greyed[i]) << i;
        ASSERT_TRUE(RunToTick(11));
        EXPECT_EQ(view->GetCurrentPanel(), kTop);
        ASSERT_TRUE(RunToTick(17));
        EXPECT_EQ(view->GetCurrentPanel(), kLearning);
        ASSERT_TRUE(RunToTick(27));
        EXPECT_EQ(view->GetCurrentPanel(), kCookSoup);
        // Soups 1, 2, 3, 0: only 補血湯's recipe is known.
        EXPECT_FALSE(view->IsSlotGreyed(0));
        EXPECT_TRUE(view->IsSlotGreyed(1));
        EXPECT_TRUE(view->IsSlotGreyed(2));
        EXPECT_TRUE(view->IsSlotGreyed(3));
        ASSERT_TRUE(RunToTick(31));
        EXPECT_EQ(view->GetCurrentPanel(), kTop);
        ASSERT_TRUE(RunToTick(41));
        EXPECT_EQ(view->GetCurrentPanel(), kSave);
        EXPECT_EQ(view->GetPage(), 0);
        ASSERT_TRUE(RunToTick(47));
        EXPECT_EQ(view->GetPage(), 1);
    });
    EXPECT_EQ(out.find("missing"), std::string::npos) << out;
}

// Every command and list panel, switched to in turn and shot: each one puts something of its own
// on the screen and none of them lacks a picture.
TEST_F(MainViewTest, EveryPanelShowsItsOwnPictures) {
    REQUIRE_GAME_DIR();
    using namespace main_menu;
    const struct {
        int32_t id;
        const char* name;
    } kPanels[] = {
        {kTop, "top"},           {kTalk, "talk"},          {kMagic, "magic"},         {kLearning, "learning"},
        {kLabour, "labour"},     {kSpecial, "special"},    {kSystem, "system"},       {kCooking, "cooking"},
        {kCookSoup, "cooksoup"}, {kTonic, "tonic"},        {kVisits, "visits"},       {kBelongings, "belongings"},
        {kView, "view"},         {kBuy, "buy"},            {kClothShop, "clothshop"}, {kJeweller, "jeweller"},
        {kSoupShop, "soupshop"}, {kReward, "reward"},      {kWardrobe, "wardrobe"},   {kSave, "save"},
        {kLoad, "load"},         {kMusic, "music"},        {kQuit, "quit"},           {kGiftList, "giftlist"},
        {kRunning, "running"},   {kGrowth, "growth"},      {kDivination, "divination"},
    };
    const std::string dir = ShotDir();
    std::string script;
    uint32_t tick = 2;
    for (const auto& panel : kPanels) {
        script += std::to_string(tick + 1) + " shot " + dir + "/panel_" + panel.name + ".png\n";
        tick += 2;
    }
    const std::string out = Traced([&] {
        Start(script);
        tick = 2;
        for (const auto& panel : kPanels) {
            ASSERT_TRUE(RunToTick(tick));
            view->SwitchPanel(panel.id);
            game->buffer.Redraw(true, true);
            EXPECT_EQ(view->GetCurrentPanel(), panel.id) << panel.name;
            tick += 2;
        }
        ASSERT_TRUE(RunToTick(tick));
    });
    EXPECT_EQ(out.find(" missing "), std::string::npos) << out;
    const std::string top = ReadFile(dir + "/panel_top.png");
    ASSERT_FALSE(top.empty());
    for (const auto& panel : kPanels) {
        if (panel.id == kTop) continue;
        EXPECT_TRUE(ReadFile(dir + "/panel_" + panel.name + ".png") != top) << panel.name << " looks like the top panel";
    }
}

TEST_F(MainViewTest, AClosedJobPlansNothingAndAnOpenOnePlansIt) {
    REQUIRE_GAME_DIR();
    Start("2 lclick 560 320\n"   // labour
          "6 lclick 560 283\n"   // 料理: closed for a new crane
          "10 lclick 490 283\n"  // 農耕: open
          "14 lclick 490 283\n");
    ASSERT_TRUE(RunToTick(9));
    EXPECT_EQ(Record().schedule.entryCount, 0);
    ASSERT_TRUE(RunToTick(18));
    EXPECT_EQ(Record().schedule.entryCount, 2);
    // Farming takes one day each time.
    EXPECT_EQ(Record().schedule.days[0], 0);
    EXPECT_EQ(Record().schedule.days[1], 0);
    EXPECT_EQ(Record().schedule.freeDays, 13);
}

TEST_F(MainViewTest, RightClicksInThePlanAreaTakeBackTheLastEntry) {
    REQUIRE_GAME_DIR();
    const std::string dir = ShotDir();
    Start("2 rclick 100 400\n"
          "4 shot " + dir + "/main_plan.png\n"
          "6 rclick 100 400\n",
          [](DaughterRecord& d) {
              d.schedule.Add(0);
              d.schedule.Add(8);
          });
    ASSERT_TRUE(RunToTick(3));
    EXPECT_EQ(Record().schedule.entryCount, 1);
    EXPECT_EQ(Record().schedule.days[1], 9999);
    ASSERT_TRUE(RunToTick(8));
    EXPECT_EQ(Record().schedule.entryCount, 0);
    EXPECT_EQ(Record().schedule.freeDays, 15);
}

TEST_F(MainViewTest, RightClickInTheMenuOpensTheGrowthTableAndReturns) {
    REQUIRE_GAME_DIR();
    const std::string dir = ShotDir();
    Start("2 rclick 540 300\n"
          "4 shot " + dir + "/main_growth.png\n"
          "6 rclick 540 300\n",
          [](DaughterRecord& d) { d.attributes.Add(1, 7); });
    ASSERT_TRUE(RunToTick(3));
    EXPECT_EQ(view->GetCurrentPanel(), kGrowth);
    ASSERT_TRUE(RunToTick(8));
    EXPECT_EQ(view->GetCurrentPanel(), kTop);
}

// Each change in the growth table keeps a space between the attribute's name and its signed
// number, whatever its digits, in both languages ("才藝+10" ran together).
TEST_F(MainViewTest, TheGrowthTableKeepsEachChangeClearOfItsName) {
    REQUIRE_GAME_DIR();
    constexpr int32_t kChanges[6] = {10, 3, 100, 0, 25, 9};
    for (const char* language : {"zh_TW", "en"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(lang::UseLanguage(test_support::GameDir().string(), language));
        Start("2 rclick 540 300\n4 shot " + ShotDir() + "/growth_table_" + language + ".png\n", [&](DaughterRecord& d) {
            for (int i = 0; i < 6; ++i) d.attributes.Add(i, kChanges[i]);
        });
        ASSERT_TRUE(RunToTick(5));
        ASSERT_EQ(view->GetCurrentPanel(), kGrowth);
        const auto texts = game->buffer.ShownTexts();
        for (int i = 0; i < 6; ++i) {
            const std::string name = lang::Shown(content::kValueNames[i]);
            const std::string number = (kChanges[i] < 0 ? "" : "+") + std::to_string(kChanges[i]);
            bool found = false;
            for (const QelOffScreenBuffer::ShownText& t : texts) {
                if (t.utf8.rfind(name, 0) != 0 || t.utf8.size() < name.size() + number.size()) continue;
                if (t.utf8.compare(t.utf8.size() - number.size(), number.size(), number) != 0) continue;
                found = true;
                EXPECT_EQ(t.utf8[name.size()], ' ') << t.utf8;
            }
            EXPECT_TRUE(found) << name << " " << number;
        }
    }
    lang::UseLanguage(test_support::GameDir().string(), "zh_TW");
}

// A visit without a keepsake: while the sage asks his question the running panel still names the
// visit under 正在進行, and the question's plate names the sage.
TEST_F(MainViewTest, AVisitsQuestionKeepsTheRunningLineAndNamesTheSage) {
    REQUIRE_GAME_DIR();
    // Run at tick 2; the keepsake list's return button once the scene has played; the question waits.
    Start("2 lclick 70 446\n45 lclick 570 439\n140 quit\n", [](DaughterRecord& d) { d.schedule.Add(30); });
    std::string speaker;
    bool runningLine = false, visitNamed = false;
    host->probeTick = 110;
    host->probe = [&] {
        speaker = view->GetSpeakerName();
        for (const QelOffScreenBuffer::ShownText& t : game->buffer.ShownTexts()) {
            runningLine = runningLine || t.utf8 == lang::Shown(content::kRunningNow);
            visitNamed = visitNamed || (t.utf8 == hints::ActivityName(30) && t.x > 460);
        }
    };
    RunToTick(200);
    EXPECT_EQ(Record().currentActivity, 30);
    EXPECT_EQ(speaker, lang::Shown(content::kSageNames[0]));
    EXPECT_TRUE(runningLine);
    EXPECT_TRUE(visitNamed);
}

// The growth table shows after every half month: each way of closing it, with the pointer over
// the plan (where Escape otherwise takes the last plan entry back), leaves the plan as it was.
TEST_F(MainViewTest, TheGrowthTableClosesAtItsButtonEscapeEnterAndThePadsB) {
    REQUIRE_GAME_DIR();
    struct Case {
        const char* name;
        const char* close;  // a script line's verb and arguments at tick 6
    };
    constexpr Case kCases[] = {
        {"right click in the menu", "rclick 540 300"}, {"its return button", "lclick 560 438"},
        {"Escape", "key 0x1B"},  {"Enter", "key 0x0D"}, {"the pad's B", "pad b"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Start(std::string("2 rclick 540 300\n4 move 100 400\n6 ") + c.close + "\n",
              [](DaughterRecord& d) { d.schedule.Add(0); });
        ASSERT_TRUE(RunToTick(5));
        ASSERT_EQ(view->GetCurrentPanel(), kGrowth);
        EXPECT_EQ(view->FocusName().substr(0, 5), "plan ");  // the pointer rests on the plan
        ASSERT_TRUE(RunToTick(12));
        EXPECT_EQ(view->GetCurrentPanel(), kTop);
        EXPECT_EQ(Record().schedule.entryCount, 1);
    }
}

TEST_F(MainViewTest, SavingAndLoadingFromTheSystemPanel) {
    REQUIRE_GAME_DIR();
    // System (553,352) → save (480,276) → slot 3 (475,265), its notice clicked away; back, load
    // (553,276) → slot 3; the notice and the daughter's lines after loading are clicked away on the
    // status panel. Then a new game loads the empty slot 4.
    const std::string dir = ShotDir();
    const std::string out = Traced([&] {
        Start("2 lclick 560 360\n"
              "6 lclick 490 283\n"
              "10 lclick 500 270\n"
              "15 shot " + dir + "/main_saved.png\n"
              "17 lclick 200 100\n"
              "20 lclick 540 430\n"
              "24 lclick 560 283\n"
              "28 lclick 500 270\n"
              "32 lclick 200 100\n34 lclick 200 100\n36 lclick 200 100\n38 lclick 200 100\n"
              "40 lclick 200 100\n42 lclick 200 100\n44 lclick 200 100\n46 lclick 200 100\n48 lclick 200 100\n",
              [](DaughterRecord& d) { d.attributes.Add(0, 55); });
        ASSERT_TRUE(RunToTick(16));
        EXPECT_TRUE(fs::exists(work->Path() / "rui03.sav"));
        EXPECT_EQ(view->GetCurrentPanel(), kSave);
        Record().attributes.Add(0, -40);  // changed after saving: loading brings the saved value back
        ASSERT_TRUE(RunToTick(50));
        EXPECT_EQ(Record().attributes.base[0], 75);
        EXPECT_EQ(view->GetCurrentPanel(), kTop);
        // Slot 4 has no file: the load fails and says so.
        Start("2 lclick 560 360\n6 lclick 560 283\n10 lclick 500 296\n14 shot " + dir + "/main_load_failed.png\n");
        ASSERT_TRUE(RunToTick(16));
    });
    EXPECT_NE(out.find("save 3 ok"), std::string::npos) << out;
    EXPECT_NE(out.find("load 3 ok"), std::string::npos) << out;
    EXPECT_NE(out.find("load 4 failed"), std::string::npos) << out;
}

TEST_F(MainViewTest, TheEndOfTheYearAsksForTheSpringFestival) {
    REQUIRE_GAME_DIR();
    struct Case {
        const char* answerClick;  // the left (yes) or right (no) answer button
        uint32_t viewAfter;
        uint8_t festivalPending;
    };
    const Case kCases[] = {{"70 330", kTileMatchViewId, 1}, {"210 330", kMainGameViewId, 0}};
    for (const Case& c : kCases) {
        std::string script = "2 lclick 50 440\n";  // run an empty plan: the half month ends at once
        for (int t = 10; t < 30; t += 2) script += std::to_string(t) + " lclick 200 100\n";  // lines, if any
        script += "40 lclick " + std::string(c.answerClick) + "\n";
        for (int t = 50; t < 70; t += 2) script += std::to_string(t) + " lclick 200 100\n";
        Start(script, [](DaughterRecord& d) {
            d.calendar.SetMonth(12);
            d.calendar.SetDay(16);
        });
        ASSERT_TRUE(RunToTick(45));
        EXPECT_EQ(game->integration.GetCurrentStatus(), c.viewAfter) << c.answerClick;
        EXPECT_EQ(view->festivalPending, c.festivalPending) << c.answerClick;
        EXPECT_EQ(Record().calendar.year, 8);
        EXPECT_EQ(Record().calendar.month, 1);
        EXPECT_EQ(Record().calendar.day, 1);
        if (c.festivalPending) {
            // Back from the festival the next half month starts on the main screen.
            ASSERT_TRUE(game->integration.PopStatus(1));
            ASSERT_TRUE(RunToTick(75));
            EXPECT_EQ(game->integration.GetCurrentStatus(), static_cast<uint32_t>(kMainGameViewId));
            EXPECT_EQ(view->festivalPending, 0);
        }
        EXPECT_TRUE(view->IsInputEnabled());
        TearDown();
        SetUp();
    }
}

// The half month that reaches age 27 hands the game to the ending: no spring festival is asked,
// the chosen ending is stored in the ending view and that view is pushed.
TEST_F(MainViewTest, TheLastHalfMonthHandsOverToTheEnding) {
    REQUIRE_GAME_DIR();
    std::string script = "2 lclick 50 440\n";
    for (int t = 10; t < 40; t += 2) script += std::to_string(t) + " lclick 200 100\n";
    const std::string out = Traced([&] {
        Start(script, [](DaughterRecord& d) {
            d.calendar.SetYear(23);
            d.calendar.SetMonth(12);
            d.calendar.SetDay(16);
            d.belongings.giftOwned[3] = 1;
            d.attributes.base[0] = 820;
            for (int32_t i = 1; i < 6; ++i) d.attributes.base[i] = 510;
        });
        // The ending plays on and then waits for a click until the host's last tick.
        EXPECT_FALSE(RunToTick(45));
    });
    EXPECT_EQ(game->integration.GetCurrentStatus(), static_cast<uint32_t>(kEndingViewId));
    EXPECT_EQ(Record().calendar.age, 27);
    EXPECT_EQ(view->festivalPending, 0);
    const auto* ending = dynamic_cast<EndingView*>(game->integration.FindView(kEndingViewId));
    ASSERT_NE(ending, nullptr);
    EXPECT_EQ(ending->endingIndex, 3);
    EXPECT_NE(out.find(" ending 3\n"), std::string::npos) << out;
}

// A chat from the talk panel: the topic line waits for a click, the prompt shows the two answer
// buttons, the left one gives the reply and counts as the half month's talk.
TEST_F(MainViewTest, AChatShowsItsTopicThenAsksForAnAnswer) {
    REQUIRE_GAME_DIR();
    const std::string dir = ShotDir();
    Start("2 lclick 490 283\n6 lclick 560 283\n"
          "10 shot " + dir + "/main_talk_topic.png\n12 lclick 200 100\n"
          "16 shot " + dir + "/main_talk_choice.png\n18 lclick 70 330\n"
          "22 shot " + dir + "/main_talk_reply.png\n24 lclick 200 100\n"
          "28 shot " + dir + "/main_talk_done.png\n");
    ASSERT_TRUE(RunToTick(30));
    EXPECT_EQ(Record().talk.talkKind, 1);
    EXPECT_EQ(Record().talk.talksThisHalf, 1);
    EXPECT_TRUE(view->IsInputEnabled());
    const std::string shots[] = {"topic", "choice", "reply", "done"};
    for (size_t i = 1; i < std::size(shots); ++i) {
        EXPECT_NE(ReadFile(dir + "/main_talk_" + shots[i - 1] + ".png"), ReadFile(dir + "/main_talk_" + shots[i] + ".png"))
            << shots[i - 1] << " and " << shots[i] << " look the same";
    }
}

TEST_F(MainViewTest, MagicWardrobeAndMusicActions) {
    REQUIRE_GAME_DIR();
    const std::string dir = ShotDir();
    const std::string out = Traced([&] {
        Start("2 lclick 560 283\n"   // 魔法
              "6 lclick 560 360\n"   // 煉金
              "10 shot " + dir + "/main_magic.png\n"
              "50 rclick 540 300\n"  // back to the top
              "54 lclick 490 360\n"  // 特殊
              "58 lclick 560 360\n"  // 物品
              "62 lclick 560 320\n"  // 更衣: the commoner's clothes on page 1
              "66 lclick 608 370\n"  // page bar below the thumb: 胡服
              "70 lclick 530 280\n"
              "74 shot " + dir + "/main_wardrobe.png\n"
              "76 lclick 608 370\n"  // 朱雀禮服, not owned
              "80 lclick 530 280\n"
              "84 shot " + dir + "/main_wardrobe_greyed.png\n"
              "86 rclick 540 300\n"
              "90 lclick 560 360\n"  // 系統
              "94 lclick 490 320\n"  // 音樂
              "98 lclick 560 283\n", // 關閉
              [](DaughterRecord& d) {
                  d.belongings.clothesOwned[0] = 1;
                  d.belongings.clothesEver[0] = 1;
              });
        ASSERT_TRUE(RunToTick(48));
        EXPECT_TRUE(Record().magic.usedThisHalf);
        EXPECT_EQ(Record().magic.magicKind, 5);
        EXPECT_GT(Record().attributes.money, 300);
        ASSERT_TRUE(RunToTick(76));
        EXPECT_EQ(view->GetCurrentPanel(), kWardrobe);
        EXPECT_EQ(Record().belongings.clothesWorn, 0);
        ASSERT_TRUE(RunToTick(85));
        EXPECT_EQ(view->GetPage(), 2);
        EXPECT_TRUE(view->IsSlotGreyed(0));
        EXPECT_EQ(Record().belongings.clothesWorn, 0);  // a greyed garment cannot be put on
        ASSERT_TRUE(RunToTick(102));
        EXPECT_EQ(Record().musicOn, 0);
    });
    EXPECT_NE(out.find("cd stop"), std::string::npos) << out;
    EXPECT_EQ(out.find("missing"), std::string::npos) << out;
}

// The music switch is kept in the player's settings too: the panel shows which choice is on and
// writes the settings file. A save made with the music on keeps its switch when loaded, and the
// setting, off, keeps it silent.
TEST_F(MainViewTest, TheMusicChoiceIsKeptInTheSettingsAndSilencesALoadedSaveWithoutChangingIt) {
    REQUIRE_GAME_DIR();
    const fs::path settingsFile = work->Path() / "config" / "settings.ini";
    GameSettings().Load(settingsFile.string());
    const std::string dir = ShotDir();
    std::string out;
    out = Traced([&] {
        Start("2 lclick 560 360\n"    // 系統
              "6 lclick 490 283\n"    // 儲存
              "10 lclick 500 270\n"   // slot 3, saved with the music on
              "15 lclick 200 100\n"   // the notice
              "17 lclick 540 430\n"   // back to 系統
              "20 lclick 490 320\n"   // 音樂
              "24 shot " + dir + "/main_music_on.png\n"
              "26 lclick 560 283\n"   // 關閉
              "30 shot " + dir + "/main_music_off.png\n"
              "32 lclick 540 430\n"   // back to 系統
              "36 lclick 560 283\n"   // 載入
              "40 lclick 500 270\n"   // slot 3
              "44 lclick 200 100\n46 lclick 200 100\n48 lclick 200 100\n50 lclick 200 100\n"
              "52 lclick 200 100\n54 lclick 200 100\n56 lclick 200 100\n58 lclick 200 100\n"
              "60 lclick 200 100\n62 lclick 200 100\n64 lclick 200 100\n66 lclick 200 100\n");
        ASSERT_TRUE(RunToTick(16));
        ASSERT_TRUE(fs::exists(work->Path() / "rui03.sav"));
        EXPECT_FALSE(fs::exists(settingsFile)) << "nothing changed yet, nothing written";
        ASSERT_TRUE(RunToTick(25));
        EXPECT_EQ(view->GetCurrentPanel(), kMusic);
        ASSERT_TRUE(RunToTick(31));
        EXPECT_EQ(Record().musicOn, 0);
        EXPECT_FALSE(GameSettings().Music());
        ASSERT_TRUE(RunToTick(70));
    });
    EXPECT_NE(out.find("load 3 ok"), std::string::npos) << out;
    EXPECT_EQ(out.find("Failure"), std::string::npos) << out;
    EXPECT_EQ(Record().musicOn, 1) << "the loaded record keeps the switch its save holds";
    EXPECT_EQ(out.find("cd play", out.find("load 3 ok")), std::string::npos) << "no music after the load: " << out;

    Settings back;
    back.Load(settingsFile.string());
    EXPECT_TRUE(back.Warnings().empty());
    EXPECT_FALSE(back.Music());
    // The held-down button tells the two states apart.
    EXPECT_NE(ReadFile(dir + "/main_music_on.png"), ReadFile(dir + "/main_music_off.png"));

    // The next start keeps the music silent by the settings, and the save's switch as it was.
    GameSettings().Load(settingsFile.string());
    out = Traced([&] {
        std::string script = "2 lclick 560 360\n6 lclick 560 283\n10 lclick 500 270\n";
        for (int t = 14; t < 40; t += 2) script += std::to_string(t) + " lclick 200 100\n";
        Start(script);
        ASSERT_TRUE(RunToTick(42));
    });
    EXPECT_NE(out.find("load 3 ok"), std::string::npos) << out;
    EXPECT_EQ(out.find("Failure"), std::string::npos) << out;
    EXPECT_EQ(Record().musicOn, 1);
    EXPECT_EQ(out.find("cd play", out.find("load 3 ok")), std::string::npos) << "no music after the load: " << out;
}

// A save made with the music off loads with the music off and the main screen stays silent,
// though the player's setting lets music play; turning it on again plays the age's track.
TEST_F(MainViewTest, ASaveWithTheMusicOffLoadsSilentAndTheMusicPanelTurnsItOn) {
    REQUIRE_GAME_DIR();
    std::string out = Traced([&] {
        std::string script = "2 lclick 560 360\n"  // 系統
                             "6 lclick 490 283\n"  // 儲存
                             "10 lclick 500 270\n"  // slot 3, saved with the music off
                             "15 lclick 200 100\n"  // the notice
                             "17 lclick 540 430\n"  // back to 系統
                             "20 lclick 560 283\n"  // 載入
                             "24 lclick 500 270\n";  // slot 3
        for (int t = 28; t < 60; t += 2) script += std::to_string(t) + " lclick 200 100\n";
        script += "70 lclick 560 360\n74 lclick 490 320\n78 lclick 490 283\n";  // 系統, 音樂, 開啟
        Start(script, [](DaughterRecord& d) { d.musicOn = 0; });
        ASSERT_TRUE(RunToTick(16));
        Record().musicOn = 1;  // changed after saving: the load brings the saved switch back
        ASSERT_TRUE(RunToTick(66));
        EXPECT_EQ(Record().musicOn, 0);
        EXPECT_TRUE(GameSettings().Music());
        ASSERT_TRUE(RunToTick(82));
        EXPECT_EQ(Record().musicOn, 1);
    });
    const size_t loaded = out.find("load 3 ok");
    ASSERT_NE(loaded, std::string::npos) << out;
    EXPECT_EQ(out.find("Failure"), std::string::npos) << out;
    const size_t played = out.find("cd play", loaded);
    ASSERT_NE(played, std::string::npos) << "開啟 plays the age's track: " << out;
    // Trace lines read "T<tick> what"; nothing played between the load and the click on 開啟.
    const size_t lineStart = out.rfind('\n', played) + 1;
    ASSERT_EQ(out[lineStart], 'T') << out;
    EXPECT_GE(std::stoi(out.substr(lineStart + 1)), 78) << out;
}

TEST_F(MainViewTest, ATempleVisitThrowsTheBlocksAndAHolidayAsksForPocketMoney) {
    REQUIRE_GAME_DIR();
    // Clicks alternate between 離開 of the divination panel and the left answer button (答應);
    // either one also takes a line away.
    std::string script = "2 lclick 50 440\n";
    for (int t = 20; t < 200; ++t) {
        if (t == 32) script += "32 shot " + ShotDir() + "/main_divination.png\n";
        script += std::to_string(t) + (t % 2 ? " lclick 560 286\n" : " lclick 70 330\n");
    }
    int32_t pocket = -1;
    const std::string out = Traced([&] {
        Start(script, [](DaughterRecord& d) {
            d.schedule.Add(22);
            d.schedule.Add(36);
        });
        ASSERT_TRUE(RunToTick(205));
        pocket = Record().pocketMoney;
    });
    EXPECT_NE(out.find("activity 22 success"), std::string::npos) << out;
    EXPECT_NE(out.find("activity 36 success"), std::string::npos) << out;
    EXPECT_EQ(out.find("missing"), std::string::npos) << out;
    // One throw of the blocks (50), then the pocket money when what is left covers it.
    const int32_t afterThrow = 300 - 50;
    EXPECT_EQ(Record().attributes.money, afterThrow - (pocket <= afterThrow ? pocket : 0)) << out;
    EXPECT_EQ(Record().calendar.day, 16);
    EXPECT_EQ(game->integration.GetCurrentStatus(), static_cast<uint32_t>(kMainGameViewId));
    EXPECT_TRUE(view->IsInputEnabled());
}

// Soup cooking whose cost can no longer be paid fails with the kitchen's failure scene and its line,
// instead of a planned day passing with nothing on the screen.
TEST_F(MainViewTest, SoupCookingThatCannotBePaidPlaysTheKitchenFailure) {
    REQUIRE_GAME_DIR();
    const std::string dir = ShotDir();
    std::string script = "1 shot " + dir + "/main_soup_before.png\n2 lclick 50 440\n"
                         "12 shot " + dir + "/main_soup_failure.png\n";
    for (int t = 50; t < 70; t += 2) script += std::to_string(t) + " lclick 200 100\n";
    const std::string out = Traced([&] {
        Start(script, [](DaughterRecord& d) {
            d.schedule.Add(19);
            d.attributes.money = 0;  // spent after planning
        });
        ASSERT_TRUE(RunToTick(70));
    });
    EXPECT_NE(out.find("activity 19 failure"), std::string::npos) << out;
    EXPECT_EQ(out.find(" missing "), std::string::npos) << out;
    EXPECT_EQ(Record().belongings.soups[1], 0);
    EXPECT_TRUE(ReadFile(dir + "/main_soup_before.png") != ReadFile(dir + "/main_soup_failure.png"))
        << "nothing was shown for the failed soup cooking";
}

TEST_F(MainViewTest, ALessonsSuccessBringsOutItsPendingAnnouncements) {
    REQUIRE_GAME_DIR();
    std::string script = "2 lclick 50 440\n";
    for (int t = 20; t < 80; t += 2) script += std::to_string(t) + " lclick 200 100\n";
    const std::string out = Traced([&] {
        Start(script, [](DaughterRecord& d) {
            d.schedule.Add(8);  // needlework
            d.announcements.Raise(2);
            d.announcements.Raise(6);  // letters: not this lesson's
            // Every scale at its best level: the lesson cannot fail.
            d.disposition.SetLuck(20);
            d.disposition.SetMood(20);
            d.disposition.SetAffection(20);
        });
        ASSERT_TRUE(RunToTick(85));
    });
    EXPECT_NE(out.find("activity 8 success"), std::string::npos) << out;
    EXPECT_FALSE(Record().announcements.IsPending(2));
    EXPECT_TRUE(Record().announcements.IsPending(6));
    // The shown announcement hands out its reward; the other one's stays to come.
    EXPECT_EQ(Record().belongings.clothesEver[1], 1);
    EXPECT_EQ(Record().belongings.clothesOwned[1], 1);
    EXPECT_EQ(Record().belongings.keepsakeEver[3], 0);
}

TEST_F(MainViewTest, TheTonicListGreysASoupOnceThePlanHasUsedItsStock) {
    REQUIRE_GAME_DIR();
    const std::string dir = ShotDir();
    Start("2 lclick 490 360\n"   // 特殊
          "6 lclick 490 320\n"   // 進補
          "8 shot " + dir + "/main_tonic.png\n"
          "10 lclick 500 230\n"  // 補血湯, the one soup in stock
          "14 lclick 500 230\n", // now greyed: nothing more is planned
          [](DaughterRecord& d) {
              d.belongings.soups[1] = 1;
              d.schedule.Reset();
          });
    ASSERT_TRUE(RunToTick(9));
    EXPECT_EQ(view->GetCurrentPanel(), kTonic);
    EXPECT_FALSE(view->IsSlotGreyed(0));
    for (int k = 1; k < 6; ++k) EXPECT_TRUE(view->IsSlotGreyed(k)) << k;
    ASSERT_TRUE(RunToTick(18));
    EXPECT_TRUE(view->IsSlotGreyed(0));
    EXPECT_EQ(Record().schedule.entryCount, 1);
    EXPECT_EQ(Record().schedule.entries[0], 25);
    EXPECT_EQ(Record().schedule.planSoups[1], 0);
}

// The window closed while a half month runs: the question comes before the run's next step and
// says the half month will be planned again. 取消 lets the run go on to the same record as a run
// never closed; 離開 ends the program.
// The window closed while the ended half month's lines show: once they are clicked away and the
// autosave keeps the new half month, the game asks before it leaves (it left without a word).
TEST_F(MainViewTest, ClosingDuringTheClosingLinesAsksOnceTheAutosaveKeepsTheGame) {
    REQUIRE_GAME_DIR();
    struct Case {
        const char* name;
        int answer;  // 0 離開, 1 取消
        unsigned quits;
    };
    constexpr Case kCases[] = {{"離開", 0, 1}, {"取消", 1, 0}};
    constexpr int32_t kAnswerLeft[2] = {60, 200};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Start("2 lclick 50 440\n", [](DaughterRecord& d) { d.schedule.Add(0); });
        bool closed = false, asked = false;
        std::string recordWhenAsked;
        host->SetInputSource([&](uint32_t tick, std::vector<ScriptEvent>& events) {
            using Verb = ScriptEvent::Verb;
            if (!closed && view->GetCurrentPanel() == kGrowth && !game->integration.HalfMonthRuns()) {
                closed = true;
                events.push_back({0, Verb::Close, 0, 0, {}});
            } else if (!asked && view->AreAnswersShown() &&
                       view->GetShownDialogText() == lang::Shown(content::kLeaveAfterAutosaveQuestion)) {
                asked = true;
                recordWhenAsked = save_file::RecordBytes(Record());
                events.push_back({0, Verb::LClick, kAnswerLeft[c.answer] + 30, 335, {}});
            } else if (closed && !asked && tick % 4 == 0) {
                events.push_back({0, Verb::LClick, 300, 100, {}});  // the closing lines clicked away
            }
            return true;
        });
        const std::string trace = Traced([&] { RunToTick(400); });
        EXPECT_TRUE(closed);
        EXPECT_TRUE(asked) << trace;
        EXPECT_NE(trace.find("close asked"), std::string::npos) << trace;
        EXPECT_NE(trace.find("autosave ok"), std::string::npos) << trace;
        EXPECT_EQ(host->RefusedQuits(), c.quits);
        // What the autosave holds is the half month the question was asked in.
        EXPECT_EQ(ReadFile(save_file::AutosavePath()), recordWhenAsked);
    }
}

TEST_F(MainViewTest, ClosingWhileAHalfMonthRunsAsksAndCancelKeepsTheRun) {
    REQUIRE_GAME_DIR();
    struct Case {
        const char* name;
        bool close;
        int answer;  // 0 離開, 1 取消
    };
    constexpr Case kCases[] = {{"never closed", false, 1}, {"closed, 取消", true, 1}, {"closed, 離開", true, 0}};
    constexpr int32_t kAnswerLeft[2] = {60, 200};
    std::string unclosedRecord;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Start("2 lclick 50 440\n", [](DaughterRecord& d) {
            d.schedule.Add(0);
            d.schedule.Add(0);
        });
        bool asked = false;
        std::string recordAtTheEnd;
        host->SetInputSource([&](uint32_t tick, std::vector<ScriptEvent>& events) {
            using Verb = ScriptEvent::Verb;
            if (c.close && tick == 6) events.push_back({0, Verb::Close, 0, 0, {}});
            if (!asked && view->AreAnswersShown() &&
                view->GetShownDialogText() == lang::Shown(content::kLeaveDuringRunQuestion)) {
                asked = true;
                EXPECT_TRUE(game->integration.HalfMonthRuns());
                events.push_back({0, Verb::LClick, kAnswerLeft[c.answer] + 30, 335, {}});
            }
            // The end of the run, whenever it comes: the growth table over the wish results' lines.
            if (recordAtTheEnd.empty() && view->GetCurrentPanel() == kGrowth)
                recordAtTheEnd = save_file::RecordBytes(Record());
            return true;
        });
        const std::string trace = Traced([&] { RunToTick(400); });
        EXPECT_EQ(asked, c.close);
        if (!c.close) {
            unclosedRecord = recordAtTheEnd;
            EXPECT_FALSE(unclosedRecord.empty());
            EXPECT_EQ(host->RefusedQuits(), 0u);
            continue;
        }
        EXPECT_NE(trace.find("close asked"), std::string::npos) << trace;
        if (c.answer == 1) {
            EXPECT_NE(trace.find("leave cancelled"), std::string::npos) << trace;
            EXPECT_EQ(host->RefusedQuits(), 0u);
            EXPECT_EQ(recordAtTheEnd, unclosedRecord);
        } else {
            EXPECT_NE(trace.find("leave during run"), std::string::npos) << trace;
            EXPECT_EQ(host->RefusedQuits(), 1u);
        }
    }
}
