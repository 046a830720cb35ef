// The bell ringing of the promotion: its rules as tables (sign pauses, hit zones, pass mark and
// rank), and the view run headless on the default game data ($QEL_TEST_GAME_DIR, set by ./test.sh),
// both on its own and reached from the main screen's promotion question.
#include <gtest/gtest.h>

#include "support/GameHarness.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/minigames/BellRingingView.h"
#include "game/shell/GameApp.h"
#include "game/shell/GameIntegration.h"
#include "game/shell/ViewIds.h"
#include "game/sim/GameFlowControl.h"
#include "game/sim/MainGameView.h"
#include "qel/anim/QelAnimSet.h"
#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/platform/HeadlessHost.h"
#include "qel/platform/Trace.h"
#include "qel/platform/TrackPlayer.h"

using namespace qel::platform;
namespace fs = std::filesystem;

namespace {

using Game = test_support::GameObjects;
using test_support::GameDir;
using test_support::ShotDir;

TEST(BellRulesTest, SignPauseComparesTheDrawWithEachThresholdOfTheLuckLevel) {
    struct Case {
        int32_t luck, r, pause;
    };
    constexpr Case kCases[] = {
        // Level 0 (0, 30, 40): never the short pause.
        {0, 0, 10}, {0, 29, 10}, {0, 30, 15}, {0, 39, 15}, {0, 40, 20}, {0, 99, 20},
        // Level 1 (10, 30, 30): the third threshold equals the second, so no 15.
        {1, 9, 5}, {1, 10, 10}, {1, 29, 10}, {1, 30, 20},
        // Level 2 (25, 25, 25).
        {2, 24, 5}, {2, 25, 20},
        // Level 3 (30, 30, 30).
        {3, 29, 5}, {3, 30, 20},
        // Level 4 (30, 40, 30): the third threshold is below the second and never decides.
        {4, 29, 5}, {4, 30, 10}, {4, 39, 10}, {4, 40, 20},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(BellRingingView::SignPause(c.luck, c.r), c.pause) << "luck " << c.luck << " r " << c.r;
}

TEST(BellRulesTest, HitZoneRunsFromNineteenLeftToFiftyRightAndTwentyFourAboveToFiftyBelowTheSign) {
    struct Case {
        int32_t x, y;
        bool hit;
        int32_t column, row;
    };
    // Signs stand at (170 + 125c, 75 + 120r).
    constexpr Case kCases[] = {
        {170, 75, true, 0, 0},   {151, 51, true, 0, 0},   {220, 125, true, 0, 0},  {150, 75, false, 0, 0},
        {221, 75, false, 0, 0},  {170, 50, false, 0, 0},  {170, 126, false, 0, 0}, {295, 195, true, 1, 1},
        {276, 171, true, 1, 1},  {345, 245, true, 1, 1},  {275, 195, false, 0, 0}, {346, 195, false, 0, 0},
        {470, 365, true, 2, 2},  {401, 291, true, 2, 2},  {471, 365, false, 0, 0}, {420, 366, false, 0, 0},
        {420, 100, true, 2, 0},  {200, 340, true, 0, 2},
        // The zones go on past the last bell: a fourth column and row that never hold a sign.
        {560, 100, true, 3, 0},  {200, 420, true, 0, 3},
        {596, 100, false, 0, 0}, {700, 100, false, 0, 0}, {100, 100, false, 0, 0}, {200, 20, false, 0, 0},
    };
    for (const Case& c : kCases) {
        int32_t column = -1, row = -1;
        EXPECT_EQ(BellRingingView::BellAt(c.x, c.y, column, row), c.hit) << c.x << "," << c.y;
        if (c.hit) {
            EXPECT_EQ(column, c.column) << c.x << "," << c.y;
            EXPECT_EQ(row, c.row) << c.x << "," << c.y;
        }
    }
}

TEST(BellRulesTest, ThreeQuartersStruckPassesAndRaisesTheRankByOneUpToFive) {
    struct Case {
        int32_t shown, struck, rankBefore;
        bool passed;
        int32_t rankAfter;
    };
    constexpr Case kCases[] = {
        {4, 3, 1, true, 2},   {3, 2, 1, false, 1},  {0, 0, 1, false, 1}, {60, 45, 2, true, 3},
        {60, 44, 2, false, 2}, {40, 40, 4, true, 5}, {12, 9, 5, true, 5}, {12, 12, 0, true, 1},
        {1, 0, 3, false, 3},
    };
    for (const Case& c : kCases) {
        DaughterRecord record;
        record.court.rank = c.rankBefore;
        record.miniGameResult = c.passed ? 0 : 1;  // the opposite, so a result left unwritten shows
        const int32_t money = record.attributes.money;
        EXPECT_EQ(BellRingingView::ApplyResult(record, c.shown, c.struck), c.passed) << c.struck << "/" << c.shown;
        EXPECT_EQ(record.miniGameResult, c.passed ? 1 : 0) << c.struck << "/" << c.shown;
        EXPECT_EQ(record.court.rank, c.rankAfter) << c.struck << "/" << c.shown;
        EXPECT_EQ(record.attributes.money, money);
    }
}

class BellViewTest : public test_support::MainScreenTest {
protected:
    // The game objects on a headless host with a new game for the crane and the main screen
    // current; `prepare` may change the record first. With a `seed`, the new game itself is
    // drawn from it, so the whole run repeats.
    void Start(const std::string& scriptText, const std::function<void(DaughterRecord&)>& prepare = {},
               std::optional<unsigned> seed = std::nullopt) {
        StartMainScreen(scriptText, prepare, seed);
        bell = static_cast<BellRingingView*>(game->integration.FindView(kBellRingingViewId));
        ASSERT_NE(bell, nullptr);
    }

    BellRingingView* bell = nullptr;
};

using test_support::Traced;

// Script lines that click the middle of every bell's zone at the given tick.
std::string ClickEveryBell(uint32_t tick) {
    std::string lines;
    for (int32_t r = 0; r < BellRingingView::kBellRows; ++r)
        for (int32_t c = 0; c < BellRingingView::kBellColumns; ++c)
            lines += std::to_string(tick) + " lclick " + std::to_string(BellRingingView::NoteX(c) + 10) + " " +
                     std::to_string(BellRingingView::NoteY(r) + 10) + "\n";
    return lines;
}

TEST_F(BellViewTest, TheBoardWaitsForAClickThenSignsComeAndOnlyTheSignedBellStrikes) {
    REQUIRE_GAME_DIR();
    const std::string dir = ShotDir();
    std::string out = Traced([&] {
        Start("5 shot " + dir + "/bell_board.png\n11 shot " + dir + "/bell_struck.png\n40 shot " + dir +
              "/bell_round.png\n");
        ASSERT_TRUE(game->integration.PushStatus(kBellRingingViewId));
        ASSERT_TRUE(RunToTick(8));
    });
    EXPECT_EQ(out.find("missing"), std::string::npos) << out;
    EXPECT_NE(out.find("cd play 13"), std::string::npos) << out;
    // Waiting: no time runs and no sign comes before the start click.
    EXPECT_EQ(bell->GetState(), BellRingingView::kWaiting);
    EXPECT_EQ(bell->GetTicksUsed(), 0);
    EXPECT_EQ(bell->GetSignsShown(), 0);
    EXPECT_FALSE(bell->IsNoteVisible());
    // A click before the game has begun only starts it, even on a bell.
    bell->OnLButtonDown(0, BellRingingView::NoteX(0), BellRingingView::NoteY(0));
    EXPECT_EQ(bell->GetState(), BellRingingView::kPlaying);
    bell->OnLButtonDown(0, BellRingingView::NoteX(0), BellRingingView::NoteY(0));
    EXPECT_EQ(bell->GetSignsStruck(), 0);

    ASSERT_TRUE(RunToTick(9));
    const int32_t ticksAtFirstSign = bell->GetTicksUsed();
    EXPECT_GE(ticksAtFirstSign, 1);
    ASSERT_EQ(bell->GetSignsShown(), 1);
    ASSERT_TRUE(bell->IsNoteVisible());
    const int32_t c = bell->GetNoteColumn(), r = bell->GetNoteRow();
    const int32_t x = BellRingingView::NoteX(c), y = BellRingingView::NoteY(r);
    // Just outside the zone and on another bell: nothing is struck.
    for (const auto& [mx, my] : {std::pair{x - 20, y}, std::pair{x + 51, y}, std::pair{x, y - 25},
                                 std::pair{x, y + 51},
                                 std::pair{BellRingingView::NoteX((c + 1) % 3), BellRingingView::NoteY((r + 1) % 3)}}) {
        bell->OnLButtonDown(0, mx, my);
        EXPECT_EQ(bell->GetSignsStruck(), 0) << mx << "," << my;
    }
    EXPECT_FALSE(bell->IsStruck());
    EXPECT_TRUE(bell->IsNoteVisible());
    // On the zone's far corner it strikes once: the note goes and the bell swings.
    const int32_t swinging = game->integration.AnimSet(2).GetActAnimNum();
    bell->OnLButtonDown(0, x + 50, y + 50);
    EXPECT_EQ(bell->GetSignsStruck(), 1);
    EXPECT_TRUE(bell->IsStruck());
    EXPECT_FALSE(bell->IsNoteVisible());
    EXPECT_EQ(game->integration.AnimSet(2).GetActAnimNum(), swinging + 1);
    bell->OnLButtonDown(0, x, y);
    EXPECT_EQ(bell->GetSignsStruck(), 1);

    // Time runs one tick a tick and further signs come, each clearing the struck mark.
    out = Traced([&] { ASSERT_TRUE(RunToTick(45)); });
    EXPECT_EQ(bell->GetTicksUsed(), ticksAtFirstSign + 36);
    EXPECT_GT(bell->GetSignsShown(), 1);
    EXPECT_FALSE(bell->IsStruck());
    EXPECT_NE(out.find("bell sign 2 at "), std::string::npos) << out;
    EXPECT_EQ(Status(), static_cast<uint32_t>(kBellRingingViewId));
}

// The promotion road: the main screen ends the half month before month 7 of age 16, asks the
// question, and the yes pushes the bell ringing (for a seed whose draw picks it over the dance).
// The bells are played by clicks; time up pops back to the main screen, which shows the emperor's
// verdict with the new rank until a click and then starts the next half month.
TEST_F(BellViewTest, ThePromotionQuestionLeadsToTheBellsAndBackToTheVerdict) {
    REQUIRE_GAME_DIR();
    struct Case {
        const char* name;
        bool everyBell;  // click all nine bells, else only the bottom-right one
        int32_t rankBefore, rankAfter;
        uint8_t result;
        const char* traced;
    };
    const Case kCases[] = {
        {"passed", true, 1, 2, 1, "bell result passed"},
        {"passed_top", true, 4, 5, 1, "bell result passed"},
        {"failed", false, 2, 2, 0, "bell result failed"},
    };
    constexpr uint32_t kAnswerTick = 40, kStartTick = 50;
    // Time runs on the start tick and is up 599 ticks later; the verdict waits from the next tick.
    constexpr uint32_t kEndTick = kStartTick + BellRingingView::kGameTicks - 1;
    constexpr uint32_t kVerdictTick = kEndTick + 10, kCloseTick = kEndTick + 20;
    for (const Case& c : kCases) {
        bool reached = false;
        for (unsigned seed = 1; seed <= 20 && !reached; ++seed) {
            std::string script = "2 lclick 50 440\n";  // an empty plan: the half month ends at once
            for (uint32_t t = 10; t < 30; t += 2) script += std::to_string(t) + " lclick 200 100\n";
            script += std::to_string(kAnswerTick) + " lclick 70 330\n";  // yes
            script += std::to_string(kStartTick) + " lclick 320 240\n";
            for (uint32_t t = kStartTick + 2; t + 4 < kEndTick; t += 4) {
                if (c.everyBell)
                    script += ClickEveryBell(t);
                else
                    script += std::to_string(t) + " lclick 430 325\n";
            }
            script += std::to_string(kVerdictTick) + " shot " + ShotDir() + "/bell_verdict_" + c.name + ".png\n";
            script += std::to_string(kCloseTick) + " lclick 200 100\n";
            for (uint32_t t = kCloseTick + 10; t < kCloseTick + 40; t += 2) script += std::to_string(t) + " lclick 200 100\n";

            bool verdictShown = false;
            int32_t rankDuringVerdict = -1;
            const std::string out = Traced([&] {
                Start(script, [&](DaughterRecord& d) {
                    d.calendar.SetYear(13);
                    d.calendar.SetMonth(6);
                    d.calendar.SetDay(16);
                    d.court.rank = c.rankBefore;
                }, seed);
                ASSERT_TRUE(RunToTick(kAnswerTick + 5));
                ASSERT_NE(Status(), static_cast<uint32_t>(kMainGameViewId)) << "no promotion question was answered";
                if (Status() != kBellRingingViewId) return;  // the dance was drawn: try the next seed
                reached = true;
                EXPECT_EQ(bell->GetState(), BellRingingView::kWaiting);
                host->probeTick = kEndTick + 5;
                host->probe = [&] {
                    verdictShown = Status() == kMainGameViewId && game->integration.IsWaiting();
                    rankDuringVerdict = Record().court.rank;
                };
                ASSERT_TRUE(RunToTick(kCloseTick + 45));
            });
            if (!reached) {
                TearDown();
                SetUp();
                continue;
            }
            SCOPED_TRACE(c.name);
            EXPECT_EQ(out.find("missing"), std::string::npos) << out;
            EXPECT_NE(out.find(c.traced), std::string::npos) << out;
            const size_t pushed = out.find(" view 10010\n"), back = out.find(" view 10006\n", pushed);
            EXPECT_NE(pushed, std::string::npos) << out;
            EXPECT_NE(back, std::string::npos) << out;
            EXPECT_TRUE(verdictShown) << "the main screen should wait on the emperor's verdict";
            EXPECT_EQ(rankDuringVerdict, c.rankAfter);
            EXPECT_EQ(Status(), static_cast<uint32_t>(kMainGameViewId));
            EXPECT_EQ(Record().court.rank, c.rankAfter);
            EXPECT_EQ(Record().miniGameResult, c.result);
            EXPECT_EQ(mainView->promotionPending, 0);
            EXPECT_TRUE(mainView->IsInputEnabled());
            EXPECT_EQ(Record().calendar.month, 7);
            EXPECT_EQ(Record().calendar.age, 16);
            // Clicking every bell every four ticks strikes each sign but one placed after the last round.
            if (c.everyBell)
                EXPECT_GE(bell->GetSignsStruck(), bell->GetSignsShown() - 1);
            else
                EXPECT_GT(bell->GetSignsStruck(), 0);
            TearDown();
            SetUp();
        }
        EXPECT_TRUE(reached) << c.name << ": no seed of 1..20 drew the bell ringing";
    }
}

// Time up writes the result once: where the pop back fails (here the bell ringing replaced the
// only entry of the status stack), the view stays finished instead of promoting on every tick.
TEST_F(BellViewTest, TimeUpWritesTheResultOnceEvenWithoutAViewToReturnTo) {
    REQUIRE_GAME_DIR();
    std::string script = "3 lclick 320 240\n";
    for (uint32_t t = 5; t < 600; t += 4) script += ClickEveryBell(t);
    script += "620 lclick 320 240\n";
    const std::string out = Traced([&] {
        Start(script, [](DaughterRecord& d) { d.court.rank = 1; });
        ASSERT_TRUE(game->integration.SetStatus(kBellRingingViewId, false));
        ASSERT_TRUE(RunToTick(640));
    });
    EXPECT_EQ(Status(), static_cast<uint32_t>(kBellRingingViewId));
    EXPECT_EQ(bell->GetState(), BellRingingView::kFinished);
    EXPECT_EQ(bell->GetTicksUsed(), BellRingingView::kGameTicks);
    EXPECT_EQ(Record().miniGameResult, 1);
    EXPECT_EQ(Record().court.rank, 2);
    EXPECT_EQ(out.find("bell result"), out.rfind("bell result")) << out;
}

}  // namespace
