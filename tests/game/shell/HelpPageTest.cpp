// The help page on the screens that wait for the player besides the main screen: F1 opens the
// screen's own page, the click or key that closes it does nothing else, and a mini-game offers
// it only while it waits for a click, never during a round, whose time runs on.
#include <gtest/gtest.h>

#include "support/GameHarness.h"

#include <functional>
#include <string>

#include "game/content/HelpLines.h"
#include "game/minigames/MiniGameView.h"
#include "game/minigames/TileMatchView.h"
#include "game/minigames/ZitherView.h"
#include "game/shell/GameView.h"
#include "game/shell/ViewIds.h"
#include "game/state/StartMenuView.h"
#include "game/story/OpeningView.h"
#include "qel/app/QafMessages.h"
#include "qel/platform/PngFile.h"

using namespace qel::platform;

namespace {

class HelpPageTest : public test_support::MainScreenTest {
public:
    void Click(int32_t x, int32_t y, bool right = false) {
        const uint32_t message = right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
        game->integration.DispatchHostMessage(HostMessage{message, right ? MK_RBUTTON : MK_LBUTTON, x, y});
    }
    void Key(uint32_t key) { game->integration.DispatchHostMessage(HostMessage{WM_KEYDOWN, key, 0, 0}); }

    GameView* View(uint32_t id) { return static_cast<GameView*>(game->integration.FindView(id)); }

    // Opens `id` over the main screen and lets it settle on the prompt it waits at.
    GameView* Open(uint32_t id) {
        StartMainScreen("", {}, 5u);
        EXPECT_TRUE(game->integration.PushStatus(id));
        EXPECT_TRUE(RunToTick(3));
        return View(id);
    }

    void Shot(const std::string& name) {
        int width = 0, height = 0;
        const uint16_t* frame = host->LastFrame(width, height);
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(WritePng(test_support::ShotDir() + "/" + name, Rgba555(frame, width, height, width * 2)));
    }

    // The page shows the title and then the first line it was given.
    bool ShowsFirstLine(const GameView& view, const char* utf8) {
        const auto& texts = view.GetHelpPage().GetTextSprites();
        return texts.size() > 2 &&
               test_support::SpriteShowsText(*game, texts[1], utf8, PixelBytes(HelpPage::kLineInk).data());
    }
};

constexpr uint32_t kF1 = GameView::kHelpKey;

TEST_F(HelpPageTest, F1OpensEachWaitingScreensOwnPageAndWhatClosesItDoesNothingElse) {
    REQUIRE_GAME_DIR();
    struct Case {
        const char* name;
        uint32_t view;
        std::function<void(HelpPageTest&)> reach;  // from the screen's first ticks to its wait
        const char* firstLine;
        bool closeByKey;  // else by a left click in the middle of the screen
        std::function<bool(HelpPageTest&)> stillWaiting;
        const char* shot;
    };
    const Case kCases[] = {
        {"start menu", kStartMenuViewId, {}, content::kStartMenuHelpLines[0].source, false,
         [](HelpPageTest& t) { return !static_cast<StartMenuView*>(t.View(kStartMenuViewId))->IsLoadMode(); },
         "help_start_menu.png"},
        {"gallery", kGalleryViewId, {}, content::kGalleryHelpLines[0].source, true, {}, "help_gallery.png"},
        {"guardian choice", kOpeningViewId, [](HelpPageTest& t) { t.Click(320, 240); },
         content::kGuardianChoiceHelpLines[0].source, false,
         [](HelpPageTest& t) {
             return static_cast<OpeningView*>(t.View(kOpeningViewId))->GetScene() == OpeningView::kChoiceScene;
         },
         "help_guardian_choice.png"},
        {"zither's start prompt", kZitherViewId, {}, content::kMiniGameHelpLines[0].source, false,
         [](HelpPageTest& t) {
             return static_cast<ZitherView*>(t.View(kZitherViewId))->GetState() == ZitherView::kWaiting;
         },
         "help_minigame.png"},
        {"tile game's start prompt", kTileMatchViewId, {}, content::kMiniGameHelpLines[0].source, true,
         [](HelpPageTest& t) {
             return static_cast<TileMatchView*>(t.View(kTileMatchViewId))->GetState() == TileMatchView::WaitingForStart;
         },
         nullptr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        GameView* view = Open(c.view);
        ASSERT_NE(view, nullptr);
        if (c.reach) c.reach(*this);
        ASSERT_FALSE(view->IsHelpPageShown());
        Key(kF1);
        ASSERT_TRUE(view->IsHelpPageShown());
        EXPECT_TRUE(ShowsFirstLine(*view, c.firstLine));
        ASSERT_TRUE(RunToTick(host->CurrentTick() + 1));
        EXPECT_TRUE(view->IsHelpPageShown()) << "the page stays until the player closes it";
        if (c.shot) Shot(c.shot);
        if (c.closeByKey)
            Key(VK_RETURN);
        else
            Click(320, 240);
        EXPECT_FALSE(view->IsHelpPageShown());
        EXPECT_EQ(game->integration.GetCurrentStatus(), c.view) << "the closing input went on to the screen";
        if (c.stillWaiting) EXPECT_TRUE(c.stillWaiting(*this));
        // A right click closes it too.
        Key(kF1);
        ASSERT_TRUE(view->IsHelpPageShown());
        Click(320, 240, true);
        EXPECT_FALSE(view->IsHelpPageShown());
        EXPECT_EQ(game->integration.GetCurrentStatus(), c.view);
    }
}

TEST_F(HelpPageTest, AMiniGameOffersThePageAtItsPromptAndResultButNotDuringARound) {
    REQUIRE_GAME_DIR();
    auto* tiles = static_cast<TileMatchView*>(Open(kTileMatchViewId));
    ASSERT_NE(tiles, nullptr);
    EXPECT_TRUE(tiles->IsWaitingForClick());
    Click(320, 240);  // starts the round
    ASSERT_EQ(tiles->GetState(), TileMatchView::Playing);
    EXPECT_FALSE(tiles->IsWaitingForClick());
    const int32_t ticksBefore = tiles->GetTicksUsed();
    Key(kF1);
    EXPECT_FALSE(tiles->IsHelpPageShown()) << "the round's time runs on: no page over it";
    ASSERT_TRUE(RunToTick(host->CurrentTick() + 10));
    EXPECT_EQ(tiles->GetTicksUsed(), ticksBefore + 10);
    // Time up: the result waits for the click that pays it, and the page may open over it.
    ASSERT_TRUE(RunToTick(host->CurrentTick() + TileMatchView::kTickLimit));
    ASSERT_EQ(tiles->GetState(), TileMatchView::Finished);
    const int32_t money = Record().attributes.money;
    Key(kF1);
    ASSERT_TRUE(tiles->IsHelpPageShown());
    Click(320, 240);
    EXPECT_FALSE(tiles->IsHelpPageShown());
    EXPECT_EQ(Status(), static_cast<uint32_t>(kTileMatchViewId)) << "the click that closed the page paid nothing";
    EXPECT_EQ(Record().attributes.money, money);
    Click(320, 240);
    EXPECT_EQ(Status(), static_cast<uint32_t>(kMainGameViewId));
}

}  // namespace
