// The main screen explains itself: the pointer on any command, list entry or plan cell shows its
// hint and a hover frame, a refused plan, purchase or gift says why in the hint line, the help
// page opens by F1 or its corner button and closes on any input, and a line that waits for a
// click shows the cue. None of it changes the record.
#include <gtest/gtest.h>

#include "support/GameHarness.h"

#include <functional>
#include <string>

#include "game/content/HintLines.h"
#include "game/shell/GameIntegration.h"
#include "game/sim/Hints.h"
#include "game/sim/MainGameView.h"
#include "qel/app/QafMessages.h"
#include "qel/platform/HeadlessHost.h"
#include "qel/platform/PngFile.h"
#include "qel/platform/TextCodec.h"

using namespace qel::platform;
using namespace main_menu;

namespace {

using test_support::ShotDir;

// The virtual key code of F1, sent as the key value of a WM_KEYDOWN message.
constexpr uint32_t kF1 = 0x70;

// Inputs go straight to the game's message dispatch, so a test reads the view's answer on its next
// line without running a tick. Only the click cue test needs a script, because it has to look at a
// state between two ticks.
class GuideTest : public test_support::MainScreenTest {
public:  // the inputs, for the tables of cases
    // The empty script leaves all input to the test. Table tests call this once per case, so no
    // panel, hint or record change carries over from the case before.
    void Start(const std::function<void(DaughterRecord&)>& prepare = {}) { StartMainScreen("", prepare); }

    void Send(uint32_t message, int32_t x, int32_t y) {
        game->integration.DispatchHostMessage(HostMessage{message, message == WM_MOUSEMOVE ? 0u : MK_LBUTTON, x, y});
    }
    void Move(int32_t x, int32_t y) { Send(WM_MOUSEMOVE, x, y); }
    void Click(int32_t x, int32_t y) { Send(WM_LBUTTONDOWN, x, y); }
    void RightClick(int32_t x, int32_t y) { Send(WM_RBUTTONDOWN, x, y); }
    void Key(uint32_t key) { game->integration.DispatchHostMessage(HostMessage{WM_KEYDOWN, key, 0, 0}); }

protected:

    // The pixels are 16-bit, which makes a row width * 2 bytes long. A failed ASSERT_NE leaves
    // only this helper: the calling test is marked as failed but runs on.
    void Shot(const std::string& name) {
        int width = 0, height = 0;
        const uint16_t* frame = host->LastFrame(width, height);
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(WritePng(ShotDir() + "/" + name + ".png", Rgba555(frame, width, height, width * 2)));
    }

    // A point inside button k of a button panel, or entry slot k of a list panel.
    static std::pair<int32_t, int32_t> ButtonPoint(int32_t panel, size_t k) {
        // The panel must be a button panel and k one of its indices, since neither is checked
        // here. The offsets step inward from the button's top left corner.
        const Button& b = FindButtonPanel(panel)->buttons[k];
        return {b.x + 20, b.y + 12};
    }
    static std::pair<int32_t, int32_t> SlotPoint(int32_t panel, int32_t k) {
        const ListPanel* list = FindListPanel(panel);
        // Save and load lists have a single column with a y of their own for each row, so the grid
        // below does not fit them.
        if (panel == kSave || panel == kLoad) return {kSaveSlotX + 20, kSaveSlotY[k] + 10};
        if (list->perPage == 1) return {kSlotX[0] + 40, kSlotY[0] + 40};
        // Two columns, filled row by row: k = 3 gives column 3 % 2 = 1 and row 3 / 2 = 1, the
        // lower right of the first four slots.
        return {kSlotX[k % 2] + 20, kSlotY[k / 2] + 20};
    }
};

TEST_F(GuideTest, EveryCommandEntryAndPlanCellShowsItsHintAndAHoverFrame) {
    REQUIRE_GAME_DIR();
    // One known recipe gives the soup list both a known entry and unknown ones to hint at.
    Start([](DaughterRecord& d) { d.belongings.recipe[1] = 1; });
    for (int32_t id = kTop; id < kRunning; ++id) {
        const ButtonPanel* buttons = FindButtonPanel(id);
        const ListPanel* list = FindListPanel(id);
        // Ids in this range that have neither kind of panel are passed over.
        if (!buttons && !list) continue;
        mainView->SwitchPanel(id);
        // A list is tried on its first page only, so a short list stops at its last entry and a
        // long one at perPage.
        const size_t count = buttons ? buttons->buttons.size() : static_cast<size_t>(std::min<int32_t>(
                                                                    list->perPage, static_cast<int32_t>(list->entries.size())));
        for (size_t k = 0; k < count; ++k) {
            const auto [x, y] = buttons ? ButtonPoint(id, k) : SlotPoint(id, static_cast<int32_t>(k));
            Move(x, y);
            // The expected text comes from the same hint functions for the item under the pointer,
            // so this checks that the view picked the right item. The check for an empty hint is
            // still needed, as two empty strings would compare equal.
            const std::string expected = buttons ? hints::ButtonHint(id, static_cast<int32_t>(k), Record())
                                                 : hints::EntryHint(id, list->entries[k], Record());
            EXPECT_EQ(mainView->GetHintText(), expected) << "panel " << id << " item " << k;
            EXPECT_FALSE(mainView->GetHintText().empty()) << "panel " << id << " item " << k;
            EXPECT_TRUE(mainView->IsHoverFrameShown()) << "panel " << id << " item " << k;
            if (k == 0) Shot("main_hint_" + std::to_string(id));
        }
        // Off every command the hint goes.
        Move(300, 100);
        EXPECT_EQ(mainView->GetHintText(), "") << "panel " << id;
        EXPECT_FALSE(mainView->IsHoverFrameShown()) << "panel " << id;
    }
    mainView->SwitchPanel(kTop);
    ASSERT_TRUE(Record().schedule.Add(10));
    // The entry went into the record directly, not through a command of the view, so the view has
    // to be told to show it.
    mainView->RefreshPlan();
    Move(kPlanCellX + 5, kPlanCellY + 5);
    EXPECT_EQ(mainView->GetHintText(), hints::PlanCellHint(0, Record()));
    // A fixed word from the activity's name, which does not depend on PlanCellHint being right.
    EXPECT_NE(mainView->GetHintText().find("文學"), std::string::npos) << mainView->GetHintText();
    Shot("main_hint_plan_cell");
    // Fifth column, third row: a cell the single entry does not reach, so it counts as an empty
    // day.
    Move(kPlanCellX + kPlanCellW * 4 + 5, kPlanCellY + kPlanCellH * 2 + 5);
    EXPECT_NE(mainView->GetHintText().find(content::kEmptyDay.source), std::string::npos) << mainView->GetHintText();
}

TEST_F(GuideTest, ARefusalSaysWhyInTheHintLineAndChangesNothing) {
    REQUIRE_GAME_DIR();
    struct Case {
        const char* name;
        std::function<void(DaughterRecord&)> prepare;
        int32_t panel;
        int32_t item;  // button, or list slot
        bool list;
        std::string reason;
    };
    // Each prepare sets up one cause of refusal, and is empty where a new game already refuses.
    // The full plan adds activity 36 fifteen times because an empty plan has fifteen free days.
    const Case kCases[] = {
        {"no stamina for farming", [](DaughterRecord& d) { d.schedule.planStamina = 10; }, kLabour, 0, false,
         content::kNoStamina.source},
        {"no money for a lesson", [](DaughterRecord& d) { d.schedule.planMoney = 5; }, kLearning, 2, false,
         content::kNoMoney.source},
        {"a closed job", [](DaughterRecord&) {}, kLabour, 4, false, "魅力超過50"},
        {"a full plan", [](DaughterRecord& d) { for (int i = 0; i < 15; ++i) d.schedule.Add(36); }, kSpecial, 0,
         false, content::kNoFreeDay.source},
        {"a tonic without soup", [](DaughterRecord&) {}, kTonic, 0, true, content::kNoSoup.source},
        {"a jewel she does not hold", [](DaughterRecord&) {}, kReward, 0, true, content::kNotHeld.source},
        {"clothes not on sale", [](DaughterRecord& d) { d.shop.clothesOnSale[0] = 0; }, kClothShop, 0, true,
         content::kNotOnSale.source},
    };
    for (const Case& c : kCases) {
        Start(c.prepare);
        mainView->SwitchPanel(c.panel);
        // A copy, taken after the preparation and the panel switch, so that any difference below
        // comes from the click.
        const DaughterRecord before = Record();
        const auto [x, y] = c.list ? SlotPoint(c.panel, c.item) : ButtonPoint(c.panel, static_cast<size_t>(c.item));
        // The pointer arrives first, as it would in play, so the refusal has to replace the item's
        // ordinary hint.
        Move(x, y);
        Click(x, y);
        EXPECT_EQ(mainView->GetHintText(), c.reason) << c.name;
        EXPECT_TRUE(mainView->IsHintARefusal()) << c.name;
        // These three values stand for the plan, the purse and one attribute; the rest of the
        // record is not compared.
        EXPECT_EQ(Record().schedule.entryCount, before.schedule.entryCount) << c.name;
        EXPECT_EQ(Record().attributes.money, before.attributes.money) << c.name;
        EXPECT_EQ(Record().attributes.base[5], before.attributes.base[5]) << c.name;
        if (c.panel == kLabour && c.item == 0) Shot("main_refused_plan");
        // The next command the pointer reaches gets its own hint again.
        Move(ButtonPoint(kTop, 0).first, 100);
        EXPECT_FALSE(mainView->IsHintARefusal()) << c.name;
    }
}

TEST_F(GuideTest, HelpOpensByF1OrTheCornerButtonAndAnyInputClosesIt) {
    REQUIRE_GAME_DIR();
    struct Case {
        const char* name;
        // The case's own fixture is passed in as a GuideTest&. The test body's class derives from
        // GuideTest and could not call protected members through that reference, which is why the
        // inputs are public.
        std::function<void(GuideTest&)> open;
        std::function<void(GuideTest&)> close;
        const char* shot;  // a shot of the open page, or null
    };
    const int32_t bx = MainGameView::kHelpButtonX + 8, by = MainGameView::kHelpButtonY + 8;
    // The closing clicks land where they would otherwise act: (560, 320) is the labour button of
    // the top panel, and a right click at (100, 400) takes back the last plan entry.
    const Case kCases[] = {
        {"F1, then a click", [](GuideTest& t) { t.Key(kF1); }, [](GuideTest& t) { t.Click(560, 320); }, "main_help"},
        {"the button, then a key", [bx, by](GuideTest& t) { t.Click(bx, by); }, [](GuideTest& t) { t.Key('A'); },
         nullptr},
        {"F1, then a right click", [](GuideTest& t) { t.Key(kF1); }, [](GuideTest& t) { t.RightClick(100, 400); },
         nullptr},
    };
    for (const Case& c : kCases) {
        // One planned entry gives the right click something to remove if it got past the help
        // page.
        Start([](DaughterRecord& d) { d.schedule.Add(10); });
        const int32_t entries = Record().schedule.entryCount;
        Move(bx, by);
        EXPECT_EQ(mainView->GetHintText(), hints::CommandHint("說明")) << c.name;
        c.open(*this);
        ASSERT_TRUE(mainView->IsHelpShown()) << c.name;
        if (c.shot) Shot(c.shot);
        c.close(*this);
        EXPECT_FALSE(mainView->IsHelpShown()) << c.name;
        // The input that closed the page did nothing else: no panel opened, no entry removed.
        EXPECT_EQ(mainView->GetCurrentPanel(), kTop) << c.name;
        EXPECT_EQ(Record().schedule.entryCount, entries) << c.name;
    }
}

// The failed load's notice waits for a click (or its time) and shows the cue meanwhile.
TEST_F(GuideTest, ALineThatWaitsForAClickShowsTheCue) {
    REQUIRE_GAME_DIR();
    // Tick 4 clicks the load slot with index 3, which holds no save, and tick 12 clicks the notice
    // away.
    StartMainScreen("4 lclick " + std::to_string(SlotPoint(kLoad, 3).first) + " " +
                    std::to_string(SlotPoint(kLoad, 3).second) + "\n12 lclick 200 100\n");
    // Done before any tick runs, so the load list is already open when the click of tick 4
    // arrives.
    mainView->SwitchPanel(kLoad);
    bool cueWhileWaiting = false;
    // Tick 9 lies between the two clicks, while the notice is still waiting.
    host->probeTick = 9;
    host->probe = [&] {
        cueWhileWaiting = mainView->IsClickCueShown();
        Shot("main_click_cue");
    };
    ASSERT_TRUE(RunToTick(20));
    EXPECT_TRUE(cueWhileWaiting);
    // By tick 20 the click of tick 12 has been handled, so the cue must be gone with the notice.
    EXPECT_FALSE(mainView->IsClickCueShown());
}

}  // namespace
