// The main screen by keys: the arrows move a focus over the commands, entries, plan cells and
// buttons by their position, Enter or Space chooses the focused one as a click on it would,
// Escape and Backspace do what the right button does there, and the pointer takes the focus
// with it. Keys change the record only through the clicks they stand for.
#include <gtest/gtest.h>

#include "support/GameHarness.h"

#include <functional>
#include <string>
#include <vector>

#include "game/shell/FocusRing.h"
#include "game/shell/GameIntegration.h"
#include "game/sim/MainGameView.h"
#include "qel/app/QafMessages.h"
#include "qel/platform/HeadlessHost.h"
#include "qel/platform/PngFile.h"

using namespace qel::platform;
using namespace main_menu;

namespace {

using test_support::Traced;

TEST(FocusRingTest, TheNearestItemInADirectionGoesByPosition) {
    using D = FocusRing::Direction;
    // A grid of two columns and three rows, and one item far below on the left.
    const std::vector<FocusRing::Item> items = {
        {0, 0, 0, 9, 9},     {1, 20, 0, 29, 9},   {2, 0, 20, 9, 29},
        {3, 20, 20, 29, 29}, {4, 0, 40, 9, 49},   {5, 20, 40, 29, 49}, {6, -100, 200, -90, 209},
    };
    struct Case {
        int32_t from;
        D direction;
        int32_t expected;
    };
    constexpr Case kCases[] = {
        {0, D::Right, 1}, {1, D::Left, 0}, {0, D::Down, 2}, {2, D::Up, 0},  {1, D::Down, 3},
        {3, D::Left, 2},  {5, D::Up, 3},   {4, D::Down, 6}, {6, D::Up, 4},
        // Beyond 45 degrees of the direction nothing is reached.
        {6, D::Right, -1}, {0, D::Right, 1},
        // Nothing that way: the focus stays.
        {0, D::Up, -1},   {1, D::Right, -1}, {6, D::Left, -1}, {6, D::Down, -1},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(FocusRing::Nearest(items, c.from, c.direction), c.expected)
            << "from " << c.from << " direction " << static_cast<int>(c.direction);
}

TEST(FocusRingTest, TheFocusKeepsItsItemAcrossARebuildAndTheFirstKeyFocusesTheFirstItem) {
    FocusRing ring;
    ring.SetItems({{7, 0, 0, 9, 9}, {8, 20, 0, 29, 9}});
    EXPECT_EQ(ring.Focused(), nullptr);
    EXPECT_FALSE(ring.ByKeys());
    EXPECT_TRUE(ring.Move(FocusRing::Direction::Left));
    ASSERT_NE(ring.Focused(), nullptr);
    EXPECT_EQ(ring.Focused()->id, 7);
    EXPECT_TRUE(ring.ByKeys());
    EXPECT_TRUE(ring.Move(FocusRing::Direction::Right));
    EXPECT_EQ(ring.Focused()->id, 8);
    ring.SetItems({{8, 100, 100, 109, 109}, {9, 0, 0, 5, 5}});
    ASSERT_NE(ring.Focused(), nullptr);
    EXPECT_EQ(ring.Focused()->id, 8);
    ring.SetItems({{9, 0, 0, 5, 5}});
    EXPECT_EQ(ring.Focused(), nullptr);
    ASSERT_NE(ring.ItemAt(3, 3), nullptr);
    EXPECT_EQ(ring.ItemAt(3, 3)->id, 9);
    EXPECT_EQ(ring.ItemAt(6, 3), nullptr);
}

class FocusTest : public test_support::MainScreenTest {
public:
    void Key(uint32_t key) { game->integration.DispatchHostMessage(HostMessage{WM_KEYDOWN, key, 0, 0}); }
    void Move(int32_t x, int32_t y) { game->integration.DispatchHostMessage(HostMessage{WM_MOUSEMOVE, 0, x, y}); }
};

TEST_F(FocusTest, KeySequencesOnTheMainScreenMoveTheFocusAndChooseAsAClickWould) {
    REQUIRE_GAME_DIR();
    struct Case {
        const char* name;
        int32_t planned;  // entries on the plan before the keys
        std::vector<uint32_t> keys;
        int32_t panel;
        std::string focus;
        int32_t entries;        // on the plan after the keys
        std::string traceLine;  // a line the keys must trace
        std::string script = "";  // what answers a question the keys ask
    };
    const Case kCases[] = {
        {"the first arrow focuses the first command", 0, {VK_DOWN}, kTop, "button 0", 0, "focus button 0"},
        {"the arrows go by position", 0, {VK_DOWN, VK_RIGHT, VK_DOWN}, kTop, "button 3", 0, "focus button 3"},
        {"an arrow with nothing that way keeps the focus", 0, {VK_DOWN, VK_RIGHT, VK_RIGHT}, kTop, "button 1", 0,
         "focus button 1"},
        {"Enter opens the panel and focuses its first command", 0, {VK_DOWN, VK_DOWN, VK_RETURN}, kLearning,
         "button 0", 0, "choose button 2"},
        {"Enter plans the lesson and keeps the focus on it", 0, {VK_DOWN, VK_DOWN, VK_RETURN, VK_RETURN}, kLearning,
         "button 0", 1, "choose button 0"},
        {"Space chooses too, the first Space only shows the focus", 0, {VK_SPACE, VK_SPACE}, kTalk, "button 0", 0,
         "choose button 0"},
        {"Escape goes back to the top panel, focused", 0, {VK_DOWN, VK_DOWN, VK_RETURN, VK_ESCAPE}, kTop,
         "button 0", 0, "focus button 0"},
        {"Escape at the top does nothing", 2, {VK_DOWN, VK_ESCAPE}, kTop, "button 0", 2, "focus button 0"},
        {"left of the menu lies the plan", 0, {VK_DOWN, VK_DOWN, VK_DOWN, VK_LEFT}, kTop, "plan 4", 0, "focus plan 4"},
        {"Escape on the plan takes the last entry back", 2, {VK_DOWN, VK_DOWN, VK_DOWN, VK_LEFT, VK_ESCAPE}, kTop,
         "plan 4", 1, "focus plan 4"},
        {"Backspace takes it back wherever the focus is", 2, {VK_DOWN, VK_BACK}, kTop, "button 0", 1,
         "focus button 0"},
        {"down the plan's last column to the clear button", 0,
         {VK_DOWN, VK_DOWN, VK_DOWN, VK_LEFT, VK_DOWN, VK_DOWN, VK_DOWN}, kTop, "clear", 0, "focus plan 14"},
        {"nothing is above the plan's first row", 0, {VK_DOWN, VK_DOWN, VK_DOWN, VK_LEFT, VK_LEFT, VK_UP}, kTop,
         "plan 3", 0, "focus plan 3"},
        {"Enter on the clear button asks, Escape declines", 2,
         {VK_DOWN, VK_DOWN, VK_DOWN, VK_LEFT, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, kTop, "clear", 2,
         "choose clear", "40 key 0x1B\n"},
        {"Enter on the clear button asks, Enter agrees", 2,
         {VK_DOWN, VK_DOWN, VK_DOWN, VK_LEFT, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, kTop, "clear", 0,
         "choose clear", "40 key 0x0D\n"},
        {"the chart's close goes back to the system panel", 0,
         {VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN, VK_DOWN, VK_DOWN, VK_RETURN, VK_DOWN, VK_RETURN}, kSystem,
         "button 0", 0, "choose return"},
    };
    for (const Case& c : kCases) {
        const std::string out = Traced([&] {
            StartMainScreen(c.script, [&](DaughterRecord& d) {
                for (int32_t k = 0; k < c.planned; ++k) d.schedule.Add(0);
            });
            ASSERT_TRUE(RunToTick(2));
            for (uint32_t key : c.keys) Key(key);
        });
        EXPECT_EQ(mainView->GetCurrentPanel(), c.panel) << c.name << "\n" << out;
        EXPECT_EQ(mainView->FocusName(), c.focus) << c.name << "\n" << out;
        EXPECT_TRUE(mainView->IsFocusByKeys()) << c.name;
        EXPECT_TRUE(mainView->IsHoverFrameShown()) << c.name;
        EXPECT_EQ(Record().schedule.entryCount, c.entries) << c.name;
        EXPECT_NE(out.find(c.traceLine), std::string::npos) << c.name << "\n" << out;
        TearDown();
        SetUp();
    }
}

TEST_F(FocusTest, ThePointerTakesTheFocusAndTheHintSpeaksOfTheFocusedItem) {
    REQUIRE_GAME_DIR();
    StartMainScreen("");
    ASSERT_TRUE(RunToTick(2));
    Key(VK_DOWN);
    const std::string keyHint = mainView->GetHintText();
    EXPECT_FALSE(keyHint.empty());
    // Over the system button (the third row's right) the mouse's focus is that button.
    const Button& system = FindButtonPanel(kTop)->buttons[5];
    Move(system.x + 20, system.y + 12);
    EXPECT_EQ(mainView->FocusName(), "button 5");
    EXPECT_FALSE(mainView->IsFocusByKeys());
    EXPECT_NE(mainView->GetHintText(), keyHint);
    // The arrows go on from where the pointer left it; Enter chooses it.
    Key(VK_UP);
    EXPECT_EQ(mainView->FocusName(), "button 3");
    Key(VK_RETURN);
    EXPECT_EQ(mainView->GetCurrentPanel(), kLabour);
}

}  // namespace

namespace {

// On every panel with a list, a shop, the save and load lists and the growth chart the arrows
// reach its entries, its page bar and its close, and Enter on them does what a click does.
TEST_F(FocusTest, ListsShopsSaveSlotsAndTheChartsCloseTakeTheFocus) {
    REQUIRE_GAME_DIR();
    struct Case {
        const char* name;
        int32_t panel;
        std::vector<uint32_t> keys;
        std::string focus;
        int32_t panelAfter;  // after the keys
        int32_t page;
        const char* shot;  // a shot of the frame, or nullptr
    };
    const Case kCases[] = {
        {"the top panel", kTop, {VK_DOWN, VK_RIGHT}, "button 1", kTop, 0, "focus_main_top"},
        {"a shop's first entry", kClothShop, {VK_DOWN}, "slot 0", kClothShop, 0, "focus_main_shop"},
        {"a shop's entries by position", kJeweller, {VK_DOWN, VK_RIGHT, VK_DOWN}, "slot 3", kJeweller, 0, nullptr},
        {"the wardrobe's next page", kWardrobe, {VK_DOWN, VK_RIGHT, VK_RETURN}, "page down", kWardrobe, 1, nullptr},
        {"the save list's third slot", kSave, {VK_DOWN, VK_DOWN, VK_DOWN}, "slot 2", kSave, 0, "focus_main_save"},
        // Down the slots: the page bar's lower part lies between the fifth and the sixth.
        {"the load list's autosave under the slots", kLoad,
         {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN}, "autosave", kLoad, 0, nullptr},
        {"the belongings' page bar turns the page", kView, {VK_DOWN, VK_RIGHT, VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN},
         "page down", kView, 1, nullptr},
        // The page back, from the first row; on the first page the focus goes to the first entry.
        {"and back", kView,
         {VK_DOWN, VK_RIGHT, VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN, VK_UP, VK_UP, VK_RIGHT, VK_RETURN}, "slot 0",
         kView, 0, nullptr},
        {"the chart's close", kChart, {VK_DOWN}, "return", kChart, 0, "focus_main_chart"},
        {"the chart hides the plan: left of its close is nothing", kChart, {VK_DOWN, VK_LEFT}, "return", kChart, 0,
         nullptr},
        {"Enter on the chart's close", kChart, {VK_DOWN, VK_RETURN}, "button 0", kSystem, 0, nullptr},
        {"Escape in a shop goes back to the top panel", kJeweller, {VK_DOWN, VK_ESCAPE}, "button 0", kTop, 0, nullptr},
    };
    for (const Case& c : kCases) {
        const std::string out = Traced([&] {
            StartMainScreen("");
            ASSERT_TRUE(RunToTick(2));
            mainView->SwitchPanel(c.panel);
            for (uint32_t key : c.keys) Key(key);
        });
        EXPECT_EQ(mainView->FocusName(), c.focus) << c.name << "\n" << out;
        EXPECT_EQ(mainView->GetCurrentPanel(), c.panelAfter) << c.name;
        EXPECT_EQ(mainView->GetPage(), c.page) << c.name;
        EXPECT_TRUE(mainView->IsHoverFrameShown()) << c.name;
        if (c.shot) {
            ASSERT_TRUE(RunToTick(host->CurrentTick() + 1));
            int width = 0, height = 0;
            const uint16_t* frame = host->LastFrame(width, height);
            ASSERT_NE(frame, nullptr);
            EXPECT_TRUE(WritePng(test_support::ShotDir() + "/" + c.shot + ".png", Rgba555(frame, width, height, width * 2)));
        }
        TearDown();
        SetUp();
    }
}

}  // namespace
