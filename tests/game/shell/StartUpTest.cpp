/*
 * Checks how the game comes up: the views it registers, the step from the logo clip to the start
 * menu, the exit when there is no game data, and the way of a window click into a view. The two
 * logo tests run on a headless host that counts ticks and takes its input from a script, so they
 * can demand exact tick numbers. The click test opens a real SDL window instead and needs a
 * display. Each test that builds a host makes it the current one through a scope object declared
 * after it.
 */
#include <gtest/gtest.h>

#include "support/GameHarness.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "game/shell/GameApp.h"
#include "game/shell/GameIntegration.h"
#include "game/shell/ViewIds.h"
#include "game/sim/GameFlowControl.h"
#include "game/sim/MainGameView.h"
#include "qel/audio/QelAudio.h"
#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/platform/HeadlessHost.h"
#include "qel/platform/SdlHost.h"
#include "qel/platform/TrackPlayer.h"

using namespace qel::platform;

namespace {

using Game = test_support::GameObjects;

// A script that does not parse fails the calling test without stopping it: the events collected so
// far are still returned.
std::vector<ScriptEvent> Script(const std::string& text) {
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_TRUE(ParseScript(text, events, &error)) << error;
    return events;
}

// Declare it after the host it is given: locals are destroyed in reverse order, so the current
// host is cleared before the host itself is gone. It goes back to null and not to an earlier host,
// so two scopes must not be nested.
struct HostScope {
    explicit HostScope(Host* h) { SetCurrentHost(h); }
    ~HostScope() { SetCurrentHost(nullptr); }
};

}  // namespace

TEST(StartUp, BuildsEveryViewUnderItsIdWithTheLastOneCurrent) {
    Game g;
    // 10004 is left out of the row on purpose: the lookup further down expects no view under it.
    const uint32_t ids[] = {10001, 10002, 10003, 10006, 10007, 10008, 10009, 10010, 10011, 10012, 10014};
    for (uint32_t id : ids) {
        QelView* v = g.integration.FindView(id);
        ASSERT_NE(v, nullptr) << id;
        EXPECT_EQ(v->GetIntegrationStatus(), id);
        EXPECT_EQ(v->GetIntegrationPtr(), &g.integration);
    }
    EXPECT_EQ(g.integration.FindView(10004), nullptr);
    EXPECT_EQ(g.integration.GetCurrentView(), g.integration.FindView(kStaffMovieViewId));
    EXPECT_EQ(g.integration.GetPicGroupCount(), 20u);
    // Ten for the reference's sets, seven more for a language's own.
    EXPECT_EQ(g.integration.GetAnimSetCount(), 17u);
    EXPECT_STREQ(static_cast<const char*>(g.integration.dataDir), "Data\\");
}

TEST(StartUp, TheLogoClipEndsAtAClickAndTheStartMenuFollows) {
    Game g;
    // The click comes at tick 3 of 10. Left alone, the clip would last until tick 169, so only the
    // click can have ended it here.
    HeadlessHost host(Script("3 lclick 10 10\n"), 10);
    HostScope scope(&host);
    // The silent player has to be in place before OnInitialUpdate, so that a track asked for
    // during the start makes no sound.
    g.integration.cdPlayer.SetDevice(CreateSilentTrackPlayer());
    CStdView view(g.integration, g.flow, g.buffer, g.audio);
    // This returns only once the logo clip is over, so the host's tick right after it is the
    // moment the clip ended.
    view.OnInitialUpdate(host);
    EXPECT_EQ(host.CurrentTick(), 3u);
    EXPECT_EQ(g.integration.GetCurrentStatus(), static_cast<uint32_t>(kStartMenuViewId));
    // The start menu was pushed from inside the logo's own switch: it is the one entry.
    ASSERT_EQ(g.integration.GetStatusDepth(), 1u);
    EXPECT_EQ(g.integration.GetStatusAt(0), static_cast<uint32_t>(kStartMenuViewId));
    EXPECT_EQ(g.flow.GetMainView(), g.integration.FindView(kMainGameViewId));
    EXPECT_EQ(g.integration.GetTimerClick(), 100u);
    // The headless host ends a run by throwing HostQuit when its ticks are used up; here that is
    // the expected way out of the loop.
    EXPECT_THROW(view.RunMessageLoop(host), HostQuit);
    EXPECT_EQ(host.CurrentTick(), 10u);
}

TEST(StartUp, WithoutAClickTheLogoClipEndsAfterSeventeenSeconds) {
    Game g;
    // No input at all, and a limit of 400 ticks far beyond the clip's end, so the wait cannot be
    // cut short by the host running out of ticks.
    HeadlessHost host({}, 400);
    HostScope scope(&host);
    g.integration.cdPlayer.SetDevice(CreateSilentTrackPlayer());
    CStdView view(g.integration, g.flow, g.buffer, g.audio);
    view.OnInitialUpdate(host);
    // 170 ticks of 100 ms: the wait ends with the timer of tick 169.
    EXPECT_EQ(host.CurrentTick(), 169u);
    EXPECT_EQ(g.integration.GetCurrentStatus(), static_cast<uint32_t>(kStartMenuViewId));
}

// Started on a directory without game data, the game says in a few lines where it looked, as a
// whole path, and the command that writes the data there, and ends with status 1; the list of
// every missing file is left to `gamedata --check`.
TEST(StartUp, WithoutGameDataItNamesTheDirectoryAndTheCommandInAFewLinesAndEndsWithOne) {
    test_support::WorkDir work("nodata");
    std::filesystem::create_directories(work.Path() / "empty");
    // canonical needs an existing path, so the folder is made first. It also resolves symbolic
    // links, and every spelling below must be reported in this one form.
    const std::string whole = std::filesystem::canonical(work.Path() / "empty").string();
    struct Case {
        const char* name;
        std::string dataDir;  // as given on the command line, from the work directory
    };
    const Case kCases[] = {{"relative", "empty"}, {"relative, slash", "./empty/"}, {"whole path", whole}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, because the two relative spellings lead to the empty folder
        // only from here.
        std::filesystem::current_path(work.Path());
        Game g;
        RunOptions options;
        options.headless = true;
        options.ticks = 10;
        options.dataDir = c.dataDir;
        testing::internal::CaptureStderr();
        const int status = CGameApp().Run(options, g.integration, g.flow, g.buffer, g.audio);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 1);
        EXPECT_LE(std::count(err.begin(), err.end(), '\n'), 3) << err;
        // A find result of 0 means the output starts with this text. The newline directly after
        // the path also rules out a leftover slash, as "./empty/" could bring in.
        EXPECT_EQ(err.find("game: no game data (no Data directory) in " + whole + "\n"), 0u) << err;
        EXPECT_NE(err.find("gamedata " + whole + "\n"), std::string::npos) << err;
        EXPECT_NE(err.find("./play.sh"), std::string::npos) << err;
        EXPECT_EQ(err.find("missing"), std::string::npos) << err;
        EXPECT_EQ(err.find("DIR"), std::string::npos) << err;
    }
}

namespace {

// A view that notes where the clicks it is given land.
class ClickRecorder : public QelView {
    QAF_DECLARE_MESSAGE_MAP()
public:
    QelIntegration* GetIntegrationPtr() override { return inte; }
    void SetIntegrationPtr(QelIntegration* i) override { inte = i; }
    void SetGameFlowControlPtr(QelGameFlowControl*) override {}
    // Called through the message map below. The point is stored as it arrives, so a wrong scaling
    // anywhere before the view shows up in the list.
    unsigned char OnLButtonDown(uint32_t flags, int32_t x, int32_t y) {
        clicks.emplace_back(x, y);
        return 0;
    }
    QelIntegration* inte = nullptr;
    std::vector<std::pair<int, int>> clicks;
};

QAF_BEGIN_MESSAGE_MAP(ClickRecorder, QelWnd)
    QafOnMouse<&ClickRecorder::OnLButtonDown>(WM_LBUTTONDOWN),
QAF_END_MESSAGE_MAP()

}  // namespace

TEST(StartUp, ARealWindowClickReachesTheIntegrationInFrameCoordinates) {
    // Without a display the test is skipped, unless QEL_REQUIRE_DISPLAY is set: then the absence
    // counts as a failure and cannot go unnoticed.
    if (!std::getenv("DISPLAY")) {
        if (std::getenv("QEL_REQUIRE_DISPLAY")) FAIL() << "no DISPLAY for the real-window test";
        GTEST_SKIP() << "no display";
    }
    for (int scale : {1, 2}) {
        QelIntegration integration;
        auto* view = new ClickRecorder;  // owned by the integration
        view->SetIntegrationStatus(1);
        view->SetIntegrationPtr(&integration);
        integration.AddView(view);
        ASSERT_TRUE(integration.PushStatus(1));
        SdlHostOptions options;
        options.scale = scale;
        SdlHost host(options);
        std::string error;
        ASSERT_TRUE(host.Open(&error)) << error;
        HostScope scope(&host);
        SDL_Event ev{};
        ev.type = SDL_MOUSEBUTTONDOWN;
        ev.button.button = SDL_BUTTON_LEFT;
        ev.button.state = SDL_PRESSED;
        ev.button.clicks = 1;
        // At scale 2 the event lies at (601, 400), and 601 / 2 has to be cut down to 300, where
        // rounding would give 301. At scale 1 it is plainly (300, 200).
        ev.button.x = 300 * scale + scale - 1;  // the last window pixel of frame pixel (300, 200)
        ev.button.y = 200 * scale;
        SDL_PushEvent(&ev);
        // A new window can bring events of its own ahead of the click, so up to 100 messages are
        // passed on until the view has noted one.
        for (int i = 0; i < 100 && view->clicks.empty(); ++i) {
            integration.DispatchHostMessage(host.WaitMessage());
        }
        ASSERT_EQ(view->clicks.size(), 1u) << "scale " << scale;
        EXPECT_EQ(view->clicks[0], std::make_pair(300, 200)) << "scale " << scale;
        EXPECT_EQ(integration.GetMousePoint().x, 300);
        EXPECT_EQ(integration.GetMousePoint().y, 200);
    }
}
