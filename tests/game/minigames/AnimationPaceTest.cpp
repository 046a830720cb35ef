// The pace of the mini-games' animations: every running animation shows exactly one new frame a
// tick, as the integration steps it, from the start prompt through the game to the result shown
// while the view waits before it leaves. A view that stepped its sets itself as well would play
// them at twice the speed.
#include <gtest/gtest.h>

#include "support/GameHarness.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/minigames/BellRingingView.h"
#include "game/minigames/DanceView.h"
#include "game/minigames/TileMatchView.h"
#include "game/shell/GameIntegration.h"
#include "game/shell/ViewIds.h"
#include "qel/anim/QelAnimSet.h"

using namespace qel::platform;

namespace {

using AnimRun = QelAnimSet::QelAnimUnitRun;

struct RunFrame {
    uint32_t set;
    const AnimRun* run;
    const QelAnimSet::QelAnimUnit* unit;
    unsigned long frame;
};

struct Click {
    int32_t x, y;
    bool right = false;
};

class AnimationPaceTest : public test_support::MainScreenTest {
protected:
    // Every playing run of two frames or more, and the frame it will show next.
    std::vector<RunFrame> PlayingRuns() {
        std::vector<RunFrame> found;
        GameIntegration& inte = game->integration;
        for (uint32_t set = 0; set < inte.GetAnimSetCount(); ++set) {
            const QelAnimSet& anims = inte.AnimSet(set);
            for (unsigned long k = 0; k < anims.GetRunNum(); ++k) {
                const AnimRun* run = anims.GetRun(k);
                if (!run || !run->IsPlaying() || !run->GetUnit() || run->GetFrameNum() < 2) continue;
                // A played-once run on its last frame stops this tick: it says nothing of the pace.
                const bool looping = run->GetUnit()->GetPlayMode() == QelAnimSet::PlayLoop;
                if (!looping && run->GetFrame() >= run->GetFrameNum()) continue;
                found.push_back({set, run, run->GetUnit(), run->GetFrame()});
            }
        }
        return found;
    }

    // Compares the runs of one tick ago with now, counting the runs compared.
    void CheckOneFrame(const std::vector<RunFrame>& before, uint32_t tick) {
        for (const RunFrame& r : before) {
            const QelAnimSet& anims = game->integration.AnimSet(r.set);
            const AnimRun* run = nullptr;
            for (unsigned long k = 0; k < anims.GetRunNum() && !run; ++k)
                if (anims.GetRun(k) == r.run && r.run->GetUnit() == r.unit) run = r.run;
            if (!run || !run->IsPlaying()) continue;  // removed or stopped by the game during the tick
            const unsigned long next = r.frame % run->GetFrameNum() + 1;
            // Started again during the tick: the start shows the first frame and the tick the second.
            const unsigned long restarted = 2;
            EXPECT_TRUE(run->GetFrame() == next || run->GetFrame() == restarted)
                << "tick " << tick << ": set " << r.set << " unit " << Utf8(run->GetUnit()->GetName()) << " went from "
                << r.frame << " to " << run->GetFrame() << " of " << run->GetFrameNum();
            ++compared;
        }
    }

    static std::string Utf8(const char* big5) { return Big5ToUtf8(big5); }

    int compared = 0;
};

TEST_F(AnimationPaceTest, EveryMiniGameShowsOneFrameOfEachAnimationATick) {
    REQUIRE_GAME_DIR();
    using Clicker = std::function<std::optional<Click>(QelView*, uint32_t tick)>;
    struct Case {
        const char* name;
        uint32_t view;
        Clicker clicks;  // the clicks after the start click
    };
    const Case kCases[] = {
        {"boat race", kDragonBoatViewId, {}},
        {"zither", kZitherViewId, {}},
        {"bell ringing", kBellRingingViewId,
         [](QelView* view, uint32_t) -> std::optional<Click> {
             // Strikes each sign as it comes, so the bells ring.
             const auto* bell = static_cast<BellRingingView*>(view);
             if (bell->GetState() != BellRingingView::kPlaying || !bell->IsNoteVisible() || bell->IsStruck())
                 return std::nullopt;
             return Click{150 + 125 * bell->GetNoteColumn() + 30, 50 + 120 * bell->GetNoteRow() + 30};
         }},
        {"dance", kDanceViewId,
         [](QelView* view, uint32_t tick) -> std::optional<Click> {
             // Answers now and then, right or wrong, so the good dance and the stumble play.
             const auto* dance = static_cast<DanceView*>(view);
             if (dance->GetState() != DanceView::kPlaying || tick % 7 != 0) return std::nullopt;
             return Click{320, 240, tick % 2 == 0};
         }},
        {"tile matching", kTileMatchViewId,
         [](QelView*, uint32_t tick) -> std::optional<Click> {
             // Turns a tile every ten ticks, along the top row and back.
             if (tick % 10 != 0) return std::nullopt;
             const int32_t cell = static_cast<int32_t>(tick / 10) % TileMatchView::kColumns;
             return Click{55 + 90 * cell + 40, 8 + 50};
         }},
    };
    constexpr uint32_t kStartTick = 3, kLastTick = 700;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        StartMainScreen("", {}, 11u);
        QelView* view = game->integration.FindView(c.view);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(game->integration.PushStatus(c.view));
        compared = 0;
        std::vector<RunFrame> before;
        bool inputLastTick = true;
        // Called at the start of every tick, inside the view's own waits too.
        host->SetInputSource([&](uint32_t tick, std::vector<ScriptEvent>& events) {
            if (!inputLastTick) CheckOneFrame(before, tick);
            std::optional<Click> click;
            if (tick == kStartTick) click = Click{320, 240};
            else if (c.clicks && game->integration.GetCurrentStatus() == c.view) click = c.clicks(view, tick);
            if (click) {
                ScriptEvent ev;
                ev.verb = click->right ? ScriptEvent::Verb::RClick : ScriptEvent::Verb::LClick;
                ev.x = click->x;
                ev.y = click->y;
                events.push_back(ev);
            }
            // A click may start an animation again: the tick it falls in is not compared.
            inputLastTick = click.has_value();
            before = PlayingRuns();
            return true;
        });
        ASSERT_TRUE(RunToTick(kLastTick));
        EXPECT_NE(game->integration.GetCurrentStatus(), c.view) << "the game did not end within the run";
        EXPECT_GT(compared, 0) << "no running animation was seen to measure the pace";
    }
}

}  // namespace
