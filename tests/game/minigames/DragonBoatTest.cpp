// The dragon-boat race: its rules as tables (the rival's pace, where a boat crosses, the reward),
// the race driven tick by tick over the main screen, and the festival reached from the main
// screen's request and rowed by script clicks.
#include <gtest/gtest.h>

#include "support/GameHarness.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/minigames/DragonBoatView.h"
#include "game/shell/GameApp.h"
#include "game/shell/GameIntegration.h"
#include "game/shell/ViewIds.h"
#include "game/sim/MainGameView.h"
#include "qel/app/QafMessages.h"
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

constexpr double kStroke = 490.0 / 90;

TEST(DragonBoatRules, TheRivalNeedsOneStepMoreThanItsPaceToCross) {
    struct Case {
        int32_t luck, pace;
    };
    constexpr Case kCases[] = {
        {0, 116}, {1, 108}, {2, 100}, {3, 96}, {4, 92},
        // A level outside 0..4 takes the nearest one.
        {-1, 116}, {9, 92},
    };
    for (const Case& c : kCases) {
        ASSERT_EQ(DragonBoatView::RivalPace(c.luck), c.pace) << "luck " << c.luck;
        const double step = 490.0 / c.pace;
        EXPECT_FALSE(DragonBoatView::Crossed(c.pace, step)) << "luck " << c.luck;
        EXPECT_TRUE(DragonBoatView::Crossed(c.pace + 1, step)) << "luck " << c.luck;
        EXPECT_LE(DragonBoatView::Covered(c.pace, step), 490) << "luck " << c.luck;
    }
}

TEST(DragonBoatRules, NinetyStrokesCoverTheCourseAndTheNinetyFirstCrosses) {
    struct Case {
        int32_t strokes;
        bool crossed;
        long lowestX, highestX;  // where the boat stands, allowing 490.0 to fall just short
    };
    constexpr Case kCases[] = {
        {0, false, 490, 490}, {1, false, 485, 485}, {2, false, 480, 480}, {45, false, 245, 245},
        {89, false, 6, 6},    {90, false, 0, 1},    {91, true, -5, -5},   {120, true, -163, -163},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(DragonBoatView::Crossed(c.strokes, kStroke), c.crossed) << c.strokes;
        const long x = DragonBoatView::BoatX(c.strokes, kStroke);
        EXPECT_GE(x, c.lowestX) << c.strokes;
        EXPECT_LE(x, c.highestX) << c.strokes;
    }
}

TEST(DragonBoatRules, AWinRaisesTheSixAttributesByFiveAndPaysThreeHundredALossTakesOne) {
    struct Case {
        const char* name;
        bool won;
        int32_t before[6], money;
        int32_t after[6], moneyAfter;
    };
    const Case kCases[] = {
        {"win", true, {20, 30, 10, 20, 30, 10}, 300, {25, 35, 15, 25, 35, 15}, 600},
        {"win at the top", true, {999, 996, 994, 0, 1, 500}, 999800, {999, 999, 999, 5, 6, 505}, 999999},
        {"loss", false, {20, 30, 10, 20, 30, 10}, 300, {19, 29, 9, 19, 29, 9}, 300},
        {"loss at the bottom", false, {0, 1, 0, 999, 2, 0}, 0, {0, 0, 0, 998, 1, 0}, 0},
    };
    for (const Case& c : kCases) {
        DaughterRecord record;
        for (int i = 0; i < 6; ++i) record.attributes.base[i] = c.before[i];
        record.attributes.money = c.money;
        record.attributes.stamina = 70;
        DragonBoatView::ApplyResult(record, c.won);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(record.attributes.base[i], c.after[i]) << c.name << " attribute " << i;
        EXPECT_EQ(record.attributes.money, c.moneyAfter) << c.name;
        EXPECT_EQ(record.attributes.stamina, 70) << c.name;
    }
}

std::string Traced(const std::function<void()>& body) {
    EnableTrace(true);
    testing::internal::CaptureStdout();
    body();
    std::string out = testing::internal::GetCapturedStdout();
    EnableTrace(false);
    // Failures inside the body were printed into the capture: show them with their trace.
    if (::testing::Test::HasFailure()) std::cerr << out;
    return out;
}

// Fails unless every line occurs in `out`, each after the one before.
void ExpectInOrder(const std::string& out, const std::vector<std::string>& lines) {
    size_t from = 0;
    for (const std::string& line : lines) {
        const size_t at = out.find(line, from);
        ASSERT_NE(at, std::string::npos) << "'" << line << "' after position " << from << "\n" << out;
        from = at + line.size();
    }
}

class DragonBoatTest : public test_support::MainScreenTest {
protected:
    // The program objects on a headless host, a new game for `guardian` and the main screen
    // current; `prepare` may change the record first. Without game data the pictures are missing,
    // which the rules do not depend on.
    void Start(const std::string& scriptText, unsigned seed, const std::function<void(DaughterRecord&)>& prepare = {},
               int32_t guardian = 0) {
        StartMainScreen(scriptText, prepare, seed, guardian);
        boat = static_cast<DragonBoatView*>(game->integration.FindView(kDragonBoatViewId));
        ASSERT_NE(boat, nullptr);
    }

    // The main screen with the race pushed over it, as an accepted festival request leaves them.
    void StartRace(unsigned seed, int32_t luck, int32_t guardian = 0) {
        Start("", seed, [luck](DaughterRecord& d) { d.luckLevel = luck; }, guardian);
        ASSERT_TRUE(game->integration.PushStatus(kDragonBoatViewId));
    }

    int32_t Send(uint32_t message, uint32_t param1 = 0, int32_t x = 320, int32_t y = 240) {
        return game->integration.DispatchHostMessage(HostMessage{message, param1, x, y});
    }
    void LeftClick() { Send(WM_LBUTTONDOWN, MK_LBUTTON); }
    void RightClick() { Send(WM_RBUTTONDOWN, MK_RBUTTON); }
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) Send(WM_TIMER, 1);
    }
    // Answers the sign that is up with its own button.
    void Answer() {
        if (boat->GetCurrentSign() == DragonBoatView::kLeftSign)
            LeftClick();
        else
            RightClick();
    }

    Point<long> AnimAt(const QelGuider& anim) {
        const QelGuider* sprite = game->integration.GetSprite(anim);
        return sprite ? game->buffer.GetSpriteCoordinate(*sprite) : Point<long>{-999, -999};
    }
    bool AnimVisible(const QelGuider& anim) {
        const QelGuider* sprite = game->integration.GetSprite(anim);
        return sprite && game->buffer.IsSpriteVisible(*sprite) == 1;
    }

    DragonBoatView* boat = nullptr;
};

TEST_F(DragonBoatTest, TheRaceWaitsForAClickAndEachSignTakesOneStrokeOfItsOwnButton) {
    const std::string out = Traced([&] { StartRace(4, 3); });
    EXPECT_EQ(boat->GetState(), DragonBoatView::WaitingForStart);
    EXPECT_EQ(boat->GetLuckLevel(), 3);
    EXPECT_DOUBLE_EQ(boat->GetRivalStep(), 490.0 / 96);
    EXPECT_DOUBLE_EQ(boat->GetStrokeLength(), kStroke);
    EXPECT_EQ(boat->GetCurrentSign(), DragonBoatView::kNoSign);
    EXPECT_TRUE(game->buffer.IsSpriteVisible(boat->GetMessageSprite()));
    EXPECT_TRUE(game->buffer.IsSpriteVisible(boat->GetDialogSprite()));
    EXPECT_NE(out.find("cd play 12"), std::string::npos) << out;

    // No time runs before the start; a right click or a key does not start the race.
    Tick(20);
    RightClick();
    EXPECT_EQ(Send(WM_KEYDOWN, 'A', 1, 0), 0);  // taken by the view, not left unhandled
    EXPECT_EQ(boat->GetState(), DragonBoatView::WaitingForStart);
    EXPECT_EQ(boat->GetRivalStepsTaken(), 0);

    LeftClick();
    EXPECT_EQ(boat->GetState(), DragonBoatView::Racing);
    EXPECT_FALSE(game->buffer.IsSpriteVisible(boat->GetMessageSprite()));
    EXPECT_FALSE(game->buffer.IsSpriteVisible(boat->GetDialogSprite()));
    // Before the first sign neither button rows.
    LeftClick();
    RightClick();
    EXPECT_EQ(boat->GetStrokesTaken(), 0);

    // The first tick of the race brings the rival's first step and the first sign.
    Tick();
    ASSERT_EQ(boat->GetRivalStepsTaken(), 1);
    const int32_t sign = boat->GetCurrentSign();
    ASSERT_TRUE(sign == DragonBoatView::kLeftSign || sign == DragonBoatView::kRightSign) << sign;
    EXPECT_FALSE(boat->IsStrokeTaken());
    // The wrong button and keys cost nothing and row nothing.
    if (sign == DragonBoatView::kLeftSign)
        RightClick();
    else
        LeftClick();
    // The arrows are the buttons (the key of the wrong side here); other keys are only taken.
    EXPECT_EQ(Send(WM_KEYDOWN, sign == DragonBoatView::kLeftSign ? VK_RIGHT : VK_LEFT, 1, 0), 0);
    EXPECT_EQ(Send(WM_KEYDOWN, VK_UP, 1, 0), 0);
    EXPECT_EQ(Send(WM_KEYDOWN, VK_DOWN, 1, 0), 0);
    EXPECT_EQ(Send(WM_KEYDOWN, VK_RETURN, 1, 0), 0);
    EXPECT_EQ(boat->GetStrokesTaken(), 0);
    EXPECT_EQ(boat->GetState(), DragonBoatView::Racing);
    // The right one rows once; a second press on the same sign does not.
    Answer();
    EXPECT_EQ(boat->GetStrokesTaken(), 1);
    EXPECT_TRUE(boat->IsStrokeTaken());
    Answer();
    EXPECT_EQ(boat->GetStrokesTaken(), 1);

    // The rival steps every fifth tick, each step with a new sign to answer.
    Tick(4);
    EXPECT_EQ(boat->GetRivalStepsTaken(), 1);
    Answer();
    EXPECT_EQ(boat->GetStrokesTaken(), 1);
    Tick();
    EXPECT_EQ(boat->GetRivalStepsTaken(), 2);
    EXPECT_FALSE(boat->IsStrokeTaken());
    Answer();
    EXPECT_EQ(boat->GetStrokesTaken(), 2);
    Tick(5 * 10);
    EXPECT_EQ(boat->GetRivalStepsTaken(), 12);
}

// With the default data: the boats stand where the strokes and steps put them, only the sign
// that is up shows, and every guardian has its own signs.
TEST_F(DragonBoatTest, TheBoatsMoveByTheirCountsAndTheSignOfTheGuardianShows) {
    REQUIRE_GAME_DIR();
    for (int32_t guardian = 0; guardian < 3; ++guardian) {
        SCOPED_TRACE("guardian " + std::to_string(guardian));
        const std::string out = Traced([&] { StartRace(7, 1, guardian); });
        EXPECT_EQ(out.find("missing"), std::string::npos) << out;
        EXPECT_EQ(boat->GetGuardian(), guardian);
        EXPECT_EQ(AnimAt(boat->GetOwnBoat()).x, 490);
        EXPECT_EQ(AnimAt(boat->GetOwnBoat()).y, 160);
        EXPECT_EQ(AnimAt(boat->GetRivalBoat()).y, 240);
        EXPECT_FALSE(AnimVisible(boat->GetSign(0)));
        EXPECT_FALSE(AnimVisible(boat->GetSign(1)));
        EXPECT_TRUE(game->integration.IsAnimActive(boat->GetOwnBoat()));
        LeftClick();
        for (int32_t step = 1; step <= 30; ++step) {
            Tick();
            const int32_t up = boat->GetCurrentSign();
            ASSERT_NE(up, DragonBoatView::kNoSign);
            EXPECT_TRUE(AnimVisible(boat->GetSign(up))) << step;
            EXPECT_FALSE(AnimVisible(boat->GetSign(1 - up))) << step;
            EXPECT_EQ(AnimAt(boat->GetRivalBoat()).x, DragonBoatView::BoatX(step, 490.0 / 108)) << step;
            if (step % 3 != 0) Answer();  // every third sign is let go
            EXPECT_EQ(AnimAt(boat->GetOwnBoat()).x, DragonBoatView::BoatX(boat->GetStrokesTaken(), kStroke)) << step;
            Tick(4);
        }
        EXPECT_EQ(boat->GetStrokesTaken(), 20);
        EXPECT_EQ(AnimAt(boat->GetOwnBoat()).x, 490 - 108);
    }
}

// The race played out sign by sign, letting the first signs go: the luck level sets how many may
// be missed. At the most misses her 91st stroke and the rival's crossing step come on the same
// tick, and her boat, checked first, wins.
TEST_F(DragonBoatTest, TheLuckLevelSetsHowManySignsMayBeMissed) {
    struct Case {
        int32_t luck, missed;
        bool won;
    };
    constexpr Case kCases[] = {
        {0, 26, true}, {0, 27, false}, {2, 10, true}, {2, 11, false}, {4, 2, true}, {4, 3, false}, {4, 0, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE("luck " + std::to_string(c.luck) + " missed " + std::to_string(c.missed));
        StartRace(13, c.luck);
        int32_t base[6];
        for (int i = 0; i < 6; ++i) base[i] = Record().attributes.base[i] = 100 + i;
        const int32_t money = Record().attributes.money = 1000;
        const int32_t pace = DragonBoatView::RivalPace(c.luck);

        LeftClick();
        const std::string out = Traced([&] {
            for (int t = 0; t < 5 * (pace + 3) && Status() == kDragonBoatViewId; ++t) {
                const int32_t before = boat->GetRivalStepsTaken();
                Tick();  // the tick that ends the race also waits out the result and leaves
                if (Status() == kDragonBoatViewId && boat->GetRivalStepsTaken() != before && before >= c.missed)
                    Answer();
            }
        });
        ASSERT_EQ(Status(), static_cast<uint32_t>(kMainGameViewId)) << "the race did not end";
        EXPECT_FALSE(boat->IsEnabled());
        EXPECT_EQ(boat->GetState(), DragonBoatView::Finished);
        const int32_t strokes = boat->GetStrokesTaken(), steps = boat->GetRivalStepsTaken();
        if (c.won) {
            EXPECT_EQ(strokes, 91);
            EXPECT_EQ(steps, c.missed + 91);
            // Both across at the most misses the luck allows: the win was checked first.
            EXPECT_EQ(DragonBoatView::Crossed(steps, 490.0 / pace), c.missed == pace + 1 - 91);
        } else {
            EXPECT_EQ(steps, pace + 1);
            EXPECT_EQ(strokes, pace + 1 - c.missed);
        }
        for (int i = 0; i < 6; ++i) EXPECT_EQ(Record().attributes.base[i], base[i] + (c.won ? 5 : -1)) << i;
        EXPECT_EQ(Record().attributes.money, money + (c.won ? 300 : 0));
        const std::string result = std::string(" boat result ") + (c.won ? "won" : "lost") + " strokes " +
                                   std::to_string(strokes) + " rival " + std::to_string(steps) + "\n";
        ExpectInOrder(out, {result, " boat reward attributes ", " view 10006\n"});
        EXPECT_EQ(out.find(" boat result "), out.rfind(" boat result ")) << out;
    }
}

// The festival from the main screen: the half month before month 5 ends, the daughter asks to go
// to the dragon-boat festival, yes pushes the race. It is rowed by clicks of both buttons after
// every sign (the wrong one costs nothing) or left alone with other keys than the arrows pressed; the result plays four
// seconds, the main screen comes back and starts the first half of month 5. A first run reaches
// the race to learn the rival's pace for the seed; the second plays it.
TEST_F(DragonBoatTest, TheFestivalIsRowedByScriptClicksAndTheHalfMonthGoesOn) {
    REQUIRE_GAME_DIR();
    struct Case {
        const char* name;
        bool row;
        const char* changes;  // what the result screen says it changed
    };
    const Case kCases[] = {{"won", true, "六項屬性各+5 金錢+300兩"}, {"lost", false, "六項屬性各-1"}};
    constexpr uint32_t kAnswerTick = 40, kStartTick = 46;
    const auto monthFourEnds = [](DaughterRecord& d) {
        d.calendar.SetMonth(4);
        d.calendar.SetDay(16);
    };
    std::string reach = "2 lclick 50 440\n";  // an empty plan: the half month ends at once
    for (uint32_t t = 10; t < 30; t += 2) reach += std::to_string(t) + " lclick 200 100\n";  // lines, if any
    reach += std::to_string(kAnswerTick) + " lclick 70 330\n";  // yes to the festival request

    Start(reach, 31, monthFourEnds);
    ASSERT_TRUE(RunToTick(kStartTick - 1));
    ASSERT_EQ(Status(), static_cast<uint32_t>(kDragonBoatViewId));
    const int32_t pace = DragonBoatView::RivalPace(boat->GetLuckLevel());

    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string dir = ShotDir();
        // Script lines by tick; lines of one tick keep the order they were added in.
        std::multimap<uint32_t, std::string> lines;
        const auto add = [&](uint32_t t, const std::string& what) { lines.emplace(t, what); };
        add(44, "shot " + dir + "/boat_board_" + c.name + ".png");
        add(kStartTick, "lclick 320 240");
        // The rival steps and a sign comes on the start tick and every fifth tick after; the
        // race is decided on the step tick after the 91st stroke or the rival's crossing step.
        const int32_t stepsTaken = c.row ? 91 : pace + 1;
        const uint32_t decided = kStartTick + 5 * static_cast<uint32_t>(stepsTaken);
        for (uint32_t sign = 0; sign < static_cast<uint32_t>(stepsTaken); ++sign) {
            const uint32_t t = kStartTick + 5 * sign + 1;
            if (c.row) {
                add(t, "lclick 320 240");
                add(t, "rclick 320 240");
            } else if (sign % 10 == 0) {
                add(t, "key 38");  // keys that are not the two buttons row nothing
                add(t, "key 40");
            }
        }
        add(200, "shot " + dir + "/boat_race_" + c.name + ".png");
        add(decided + 15, "shot " + dir + "/boat_result_" + c.name + ".png");
        const uint32_t back = decided + 41;
        for (uint32_t t = back + 10; t < back + 50; t += 2) add(t, "lclick 200 100");
        std::string script = reach;
        for (const auto& [t, what] : lines) script += std::to_string(t) + " " + what + "\n";

        int32_t base[6] = {}, money = 0;
        bool probed = false;
        const std::string out = Traced([&] {
            Start(script, 31, monthFourEnds);
            if (HasFatalFailure()) return;
            ASSERT_TRUE(RunToTick(kStartTick - 1));
            ASSERT_EQ(Status(), static_cast<uint32_t>(kDragonBoatViewId));
            ASSERT_EQ(boat->GetState(), DragonBoatView::WaitingForStart);
            ASSERT_EQ(DragonBoatView::RivalPace(boat->GetLuckLevel()), pace);
            EXPECT_EQ(boat->GetLuckLevel(), Record().luckLevel);
            for (int i = 0; i < 6; ++i) base[i] = Record().attributes.base[i];
            money = Record().attributes.money;
            ASSERT_TRUE(RunToTick(decided - 1));
            EXPECT_EQ(boat->GetState(), DragonBoatView::Racing);
            // Halfway through the result's four seconds the race is still on screen, finished.
            host->probeTick = decided + 20;
            host->probe = [&] {
                EXPECT_EQ(Status(), static_cast<uint32_t>(kDragonBoatViewId)) << "left before the result was shown";
                EXPECT_EQ(boat->GetState(), DragonBoatView::Finished);
                EXPECT_TRUE(AnimVisible(c.row ? boat->GetSuccessAnim() : boat->GetFailureAnim()));
                EXPECT_FALSE(AnimVisible(c.row ? boat->GetFailureAnim() : boat->GetSuccessAnim()));
                EXPECT_FALSE(AnimVisible(boat->GetOwnBoat()));
                EXPECT_FALSE(AnimVisible(boat->GetRivalBoat()));
                EXPECT_TRUE(game->buffer.IsSpriteVisible(boat->GetChangesSprite()));
                EXPECT_EQ(boat->GetChangesText(), c.changes);
                probed = true;
            };
            ASSERT_TRUE(RunToTick(back + 60));
        });
        EXPECT_TRUE(probed);
        EXPECT_EQ(out.find("missing"), std::string::npos) << out;
        EXPECT_NE(out.find("cd play 12"), std::string::npos) << out;
        const int32_t strokes = c.row ? 91 : 0;
        ExpectInOrder(out, {" view 10008\n", " boat start luck ", " boat sign 1 ",
                            c.row ? " boat stroke 1 on sign 1\n" : " boat sign 2 ",
                            std::string(" boat result ") + c.name + " strokes " + std::to_string(strokes) +
                                " rival " + std::to_string(stepsTaken) + "\n",
                            " boat reward attributes ", " view 10006\n"});
        EXPECT_EQ(Status(), static_cast<uint32_t>(kMainGameViewId));
        EXPECT_EQ(mainView->festivalPending, 0);
        EXPECT_TRUE(mainView->IsInputEnabled());
        EXPECT_EQ(Record().calendar.month, 5);
        EXPECT_EQ(Record().calendar.day, GameCalendar::kUpperHalf);
        EXPECT_EQ(boat->GetStrokesTaken(), strokes);
        EXPECT_EQ(boat->GetRivalStepsTaken(), stepsTaken);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(Record().attributes.base[i], std::clamp(base[i] + (c.row ? 5 : -1), 0, 999)) << i;
        EXPECT_EQ(Record().attributes.money, money + (c.row ? 300 : 0));
        for (const char* shot : {"boat_board_", "boat_race_", "boat_result_"})
            EXPECT_TRUE(fs::exists(dir + "/" + shot + c.name + ".png")) << shot;
    }
}

}  // namespace
