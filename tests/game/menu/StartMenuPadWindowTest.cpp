// The start menu driven by a game controller in the real window: a virtual joystick, mapped as a
// game controller through SDL_GAMECONTROLLERCONFIG, takes SDL's own event path into the game.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "game/shell/GameIntegration.h"
#include "game/shell/Settings.h"
#include "game/shell/ViewIds.h"
#include "game/state/StartMenuView.h"
#include "qel/app/QafMessages.h"
#include "qel/platform/PadInput.h"
#include "qel/platform/SdlHost.h"
#include "qel/platform/Trace.h"
#include "support/GameHarness.h"
#include "support/VirtualPad.h"

namespace {

using Pad = test_support::VirtualPad;

class StartMenuPadWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) {
            if (std::getenv("QEL_REQUIRE_DISPLAY")) FAIL() << "no DISPLAY for the real-window test";
            GTEST_SKIP() << "no display";
        }
        REQUIRE_GAME_DIR();
        work = std::make_unique<test_support::WorkDir>("padwindow");
        GameSettings() = Settings();
        ASSERT_TRUE(pad.ConfigureMapping()) << Pad::Error();
        host = std::make_unique<qel::platform::SdlHost>(qel::platform::SdlHostOptions{});
        std::string error;
        ASSERT_TRUE(host->Open(&error)) << error;
        game = std::make_unique<test_support::GameObjects>();
        qel::platform::EnableTrace(true);
        testing::internal::CaptureStdout();
        capturing = true;
        test_support::StartObjects(*game, *host);
    }
    void TearDown() override {
        qel::platform::EnableTrace(false);
        if (capturing) trace += testing::internal::GetCapturedStdout();
        // The capture took the failures' own messages too: shown with the trace they came in.
        if (HasFailure()) std::fprintf(stderr, "%s", trace.c_str());
        test_support::StopObjects(game);
        host.reset();
        work.reset();
        GameSettings() = Settings();
    }

    StartMenuView& Menu() {
        return *static_cast<StartMenuView*>(game->integration.FindView(kStartMenuViewId));
    }
    // The pointer and the keyboard of the shared test display belong to the other window tests
    // too: only the pad's keys (and the clock, the window's own events) reach the game here.
    static bool FromThePad(const qel::platform::HostMessage& m) {
        if (m.message >= WM_MOUSEMOVE && m.message <= WM_RBUTTONDBLCLK) return false;
        if (m.message == WM_KEYDOWN || m.message == WM_KEYUP) return qel::platform::IsPadKey(m.param1);
        return true;
    }
    // Runs the game's loop until `done` holds, for at most `ms` milliseconds; false when it never did.
    bool RunUntil(const std::function<bool()>& done, int ms = 3000) {
        const uint64_t end = SDL_GetTicks64() + static_cast<uint64_t>(ms);
        while (!done()) {
            if (SDL_GetTicks64() >= end) return false;
            const qel::platform::HostMessage m = host->WaitMessage();
            if (!FromThePad(m)) continue;
            game->integration.DispatchHostMessage(m);
        }
        return true;
    }
    // Presses and releases a button, then runs the loop until `done` holds.
    bool Press(int button, const std::function<bool()>& done) {
        if (!pad.Set(button, true)) return false;
        const bool reached = RunUntil(done);
        pad.Set(button, false);
        RunUntil([] { return false; }, 150);  // the release goes through too
        return reached;
    }
    std::string TraceSoFar() {
        trace += testing::internal::GetCapturedStdout();
        testing::internal::CaptureStdout();
        return trace;
    }

    Pad pad;
    std::unique_ptr<test_support::WorkDir> work;
    std::unique_ptr<qel::platform::SdlHost> host;
    std::unique_ptr<test_support::GameObjects> game;
    bool capturing = false;
    std::string trace;
};

}  // namespace

TEST_F(StartMenuPadWindow, AVirtualPadMovesTheHighlightAndChoosesTheItem) {
    ASSERT_TRUE(game->integration.PushStatus(kStartMenuViewId));
    ASSERT_TRUE(pad.Plug()) << Pad::Error();
    ASSERT_TRUE(RunUntil([&] { return !host->PadName().empty(); })) << "the pad was never opened";
    EXPECT_NE(TraceSoFar().find(" pad Virtual Test Pad\n"), std::string::npos) << trace;
    ASSERT_EQ(Menu().GetHighlightedItem(), StartMenuView::NewGameItem);

    // The D-pad moves the highlight as the arrow keys do; the stick does too.
    EXPECT_TRUE(Press(Pad::Down, [&] { return Menu().GetHighlightedItem() == StartMenuView::LoadItem; }));
    EXPECT_TRUE(Press(Pad::Down, [&] { return Menu().GetHighlightedItem() == StartMenuView::QuitItem; }));
    EXPECT_TRUE(Press(Pad::Up, [&] { return Menu().GetHighlightedItem() == StartMenuView::LoadItem; }));
    ASSERT_TRUE(pad.SetAxis(1, -30000));
    EXPECT_TRUE(RunUntil([&] { return Menu().GetHighlightedItem() == StartMenuView::NewGameItem; }));
    ASSERT_TRUE(pad.SetAxis(1, 0));
    EXPECT_TRUE(Press(Pad::Down, [&] { return Menu().GetHighlightedItem() == StartMenuView::LoadItem; }));

    // A (the mapping's button 1) chooses the highlighted item: the load list opens; B closes it.
    EXPECT_TRUE(Press(Pad::Button1, [&] { return Menu().IsLoadMode(); })) << "A did not open the load list";
    EXPECT_TRUE(Press(Pad::Button0, [&] { return !Menu().IsLoadMode(); })) << "B did not close the load list";
    // Up to the new game item, and Start chooses it: the story begins.
    EXPECT_TRUE(Press(Pad::Up, [&] { return Menu().GetHighlightedItem() == StartMenuView::NewGameItem; }));
    EXPECT_TRUE(Press(Pad::Start, [&] { return game->integration.GetCurrentStatus() == kOpeningViewId; }));
    EXPECT_NE(TraceSoFar().find(" view 10002\n"), std::string::npos) << trace;
}
