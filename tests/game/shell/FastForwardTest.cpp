/*
 * Drives the fast-forward logic with hand-made key messages and checks the ticks per period it
 * settles on. OnMessage takes in the hold and toggle keys, and Update combines that state with the
 * current view id, returns the pace and passes changes on to a host if one is given. Tests of the
 * pace alone use a null host or read the key state directly; the others use a host that records
 * each request.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/shell/FastForward.h"
#include "game/shell/ViewIds.h"
#include "qel/app/QafMessages.h"
#include "qel/platform/HeadlessHost.h"

namespace {

// A headless host that remembers what it was asked to run per period.
class PacedHost : public qel::platform::HeadlessHost {
public:
    PacedHost() : HeadlessHost({}, 1) {}
    // Records the request instead of applying it, so a repeated or missing call shows up in the
    // list.
    void SetTicksPerPeriod(uint32_t ticks) override { asked.push_back(ticks); }
    std::vector<uint32_t> asked;
};

// Bit 30 of a key message's lParam: the key was already down, which marks a WM_KEYDOWN as
// auto-repeat.
constexpr uint32_t kRepeat = 0x40000000u;

}  // namespace

TEST(FastForward, TabHeldOrFToggledRunsOnlyTheScenesOfTheOpeningAndTheMainScreen) {
    struct Case {
        bool holdTab;
        int fPresses;
        uint32_t view;
        uint32_t ticks;
    };
    // Tab and the toggle do not add up: with both active the opening still runs 4 ticks.
    const Case cases[] = {
        {false, 0, kMainGameViewId, 1},  {true, 0, kMainGameViewId, 4},    {false, 1, kMainGameViewId, 4},
        {false, 2, kMainGameViewId, 1},  {true, 1, kOpeningViewId, 4},     {true, 0, kTileMatchViewId, 1},
        {true, 0, kDragonBoatViewId, 1}, {false, 1, kZitherViewId, 1},     {true, 0, kBellRingingViewId, 1},
        {false, 1, kDanceViewId, 1},     {true, 0, kStartMenuViewId, 1},   {true, 0, kEndingViewId, 1},
    };
    for (const Case& c : cases) {
        // A new object for each case, so no toggle carries over.
        FastForward ff;
        if (c.holdTab) ff.OnMessage(WM_KEYDOWN, FastForward::kHoldKey, 0);
        for (int k = 0; k < c.fPresses; ++k) {
            ff.OnMessage(WM_KEYDOWN, FastForward::kToggleKey, 0);
            ff.OnMessage(WM_KEYUP, FastForward::kToggleKey, 0xC0000000u);
        }
        EXPECT_EQ(ff.Update(c.view, nullptr), c.ticks)
            << "tab " << c.holdTab << ", F pressed " << c.fPresses << " times, view " << c.view;
    }
}

TEST(FastForward, ReleasingTabEndsItAndAnAutoRepeatedFDoesNotToggleBack) {
    FastForward ff;
    ff.OnMessage(WM_KEYDOWN, FastForward::kHoldKey, 0);
    ff.OnMessage(WM_KEYDOWN, FastForward::kHoldKey, kRepeat);
    EXPECT_TRUE(ff.IsHeld());
    ff.OnMessage(WM_KEYUP, FastForward::kHoldKey, 0xC0000000u);
    EXPECT_FALSE(ff.IsHeld());

    ff.OnMessage(WM_KEYDOWN, FastForward::kToggleKey, 0);
    ff.OnMessage(WM_KEYDOWN, FastForward::kToggleKey, kRepeat);
    ff.OnMessage(WM_KEYDOWN, FastForward::kToggleKey, kRepeat);
    EXPECT_TRUE(ff.IsToggled());
    ff.OnMessage(WM_KEYDOWN, 'G', 0);
    // A mouse message's wParam holds button flags, so a value equal to the toggle key's code is no
    // key press here.
    ff.OnMessage(WM_LBUTTONDOWN, FastForward::kToggleKey, 0);
    EXPECT_TRUE(ff.IsToggled()) << "other keys and messages leave it alone";
}

TEST(FastForward, TellsTheHostOnlyWhenThePaceChanges) {
    PacedHost host;
    FastForward ff;
    ff.Update(kMainGameViewId, &host);
    ff.OnMessage(WM_KEYDOWN, FastForward::kToggleKey, 0);
    ff.Update(kMainGameViewId, &host);
    ff.Update(kMainGameViewId, &host);
    ff.Update(kTileMatchViewId, &host);  // a festival game starts
    ff.Update(kTileMatchViewId, &host);
    ff.Update(kMainGameViewId, &host);  // and ends: the toggle still stands
    // The six updates settle on 1, 4, 4, 1, 1, 4. The first 1 is the pace a host starts with, so
    // it is not sent.
    EXPECT_EQ(host.asked, (std::vector<uint32_t>{4, 1, 4}));
}

TEST(FastForward, TheSettingsSpeedIsTheTicksPerFrameAndTakesEffectAtTheNextUpdate) {
    PacedHost host;
    FastForward ff;
    ff.OnMessage(WM_KEYDOWN, FastForward::kToggleKey, 0);
    EXPECT_EQ(ff.Update(kMainGameViewId, &host), FastForward::kTicksPerFrame);
    ff.SetTicksPerFrame(7);
    EXPECT_EQ(ff.Update(kMainGameViewId, &host), 7u);
    EXPECT_EQ(ff.Update(kTileMatchViewId, &host), 1u);
    EXPECT_EQ(ff.Update(kMainGameViewId, &host), 7u);
    EXPECT_EQ(host.asked, (std::vector<uint32_t>{FastForward::kTicksPerFrame, 7, 1, 7}));
    // A speed under two would not hurry anything: two is the least.
    ff.SetTicksPerFrame(0);
    EXPECT_EQ(ff.TicksPerFrame(), 2u);
}
