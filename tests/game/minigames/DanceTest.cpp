// The promotion dance: its scoring as tables (signs, answers, stumbling, pauses, the pass mark and
// the rank), and the view run headless on the default game data ($QEL_TEST_GAME_DIR, set by
// ./test.sh), on its own and reached from the main screen's promotion question.
#include <gtest/gtest.h>

#include "support/GameHarness.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "game/minigames/DanceView.h"
#include "game/shell/GameApp.h"
#include "game/shell/GameIntegration.h"
#include "game/shell/ViewIds.h"
#include "game/sim/GameFlowControl.h"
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
using Round = DanceView::Round;

TEST(DanceRulesTest, SignPauseComparesTheDrawWithEachThresholdOfTheLuckLevel) {
    struct Case {
        int32_t luck, r, pause;
    };
    constexpr Case kCases[] = {
        {0, 0, 10}, {0, 29, 10}, {0, 30, 15}, {0, 39, 15}, {0, 40, 20}, {0, 99, 20},
        {1, 9, 5},  {1, 10, 10}, {1, 29, 10}, {1, 30, 20}, {2, 24, 5},  {2, 25, 20},
        {3, 29, 5}, {3, 30, 20}, {4, 29, 5},  {4, 30, 10}, {4, 39, 10}, {4, 40, 20},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(DanceView::SignPause(c.luck, c.r), c.pause) << "luck " << c.luck << " r " << c.r;
}

// Plays `events` on a fresh round: 'T' a tick (drawing the next sign from `draws` when one is
// due), 'L' / 'R' the left / right button. The log holds per sign 'a' (answerable) or 's' (shown
// still), preceded by '!' when the sign before went unanswered; per answer '+' right, '-' wrong,
// '.' ignored; 'X' when time is up.
std::string Play(Round& round, int32_t luck, const std::vector<std::pair<int32_t, int32_t>>& draws,
                 const std::string& events) {
    std::string log;
    size_t nextDraw = 0;
    for (char e : events) {
        if (e == 'L' || e == 'R') {
            const Round::AnswerOutcome outcome = round.Answer(e == 'L' ? DanceView::kLeft : DanceView::kRight);
            log += outcome == Round::AnswerOutcome::Right ? '+' : outcome == Round::AnswerOutcome::Wrong ? '-' : '.';
            continue;
        }
        const Round::TickOutcome outcome = round.Tick();
        if (outcome == Round::TickOutcome::TimeUp) {
            log += 'X';
            break;
        }
        if (outcome != Round::TickOutcome::SignDue) continue;
        const auto [pauseDraw, signDraw] = nextDraw < draws.size() ? draws[nextDraw] : std::pair{99, 0};
        ++nextDraw;
        const Round::SignChange change = round.NextSign(luck, pauseDraw, signDraw);
        if (change.stumbleStarted) log += '!';
        log += change.answerable ? 'a' : 's';
    }
    return log;
}

std::string Ticks(int n) { return std::string(static_cast<size_t>(n), 'T'); }

TEST(DanceRulesTest, AnswersStumblesAndMissedSignsFollowTheSignsAsTheyCome) {
    struct Case {
        const char* name;
        int32_t luck;
        std::vector<std::pair<int32_t, int32_t>> draws;
        std::string events, log;
        int32_t shown, right, stumbleTime, countdown, sign;
        uint8_t answered;
    };
    // Luck 2: a draw below 25 pauses 5 ticks, any other 20.
    const Case kCases[] = {
        {"a button before the first sign is ignored", 2, {}, "LR", "..", 0, 0, 0, 0, DanceView::kNoSign, 1},
        {"the first sign comes on the first tick", 2, {{0, 1}}, "T", "a", 1, 0, -1, 5, 1, 0},
        {"a right answer counts once", 2, {{99, 1}}, "TRRL", "a+..", 1, 1, -1, 20, 1, 1},
        {"the wrong button ends the sign: the next comes at once and is shown still", 2, {{99, 1}, {99, 0}},
         "TLTLR", "a-s..", 2, 0, 19, 20, 0, 1},
        {"a sign left unanswered makes the next one start a stumble, itself unanswerable", 2, {{0, 0}, {0, 1}},
         "T" + Ticks(5) + "R", "a!s.", 2, 0, 20, 5, 1, 1},
        {"a still sign counts as missed without stumbling again", 2, {{0, 0}, {0, 1}, {0, 0}},
         "T" + Ticks(5) + Ticks(5), "a!ss", 3, 0, 15, 5, 0, 1},
        {"the sign 20 ticks after a stumble began can be answered", 2, {{0, 0}, {99, 1}, {0, 0}},
         "T" + Ticks(5) + Ticks(20) + "L", "a!sa+", 3, 1, 0, 5, 0, 1},
        // Luck 4: a draw below 30 pauses 5 ticks, below 40 10 ticks, any other 20.
        {"after a wrong answer signs stay still for 20 ticks, then can be answered", 4,
         {{99, 0}, {0, 1}, {35, 0}, {0, 1}, {0, 0}}, "TR" + Ticks(1) + Ticks(5) + Ticks(10) + Ticks(5) + "L",
         "a-sssa+", 5, 1, -1, 5, 0, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Round round;
        EXPECT_EQ(Play(round, c.luck, c.draws, c.events), c.log);
        EXPECT_EQ(round.signsShown, c.shown);
        EXPECT_EQ(round.rightAnswers, c.right);
        EXPECT_EQ(round.stumbleTime, c.stumbleTime);
        EXPECT_EQ(round.countdown, c.countdown);
        EXPECT_EQ(round.currentSign, c.sign);
        EXPECT_EQ(round.answered, c.answered);
    }
}

TEST(DanceRulesTest, TimeIsUpOnTheSixHundredthTickAndNoSignIsDrawnThen) {
    // Twenty-tick pauses: signs on ticks 1, 21, ... 581.
    Round round;
    const std::string log = Play(round, 2, {}, Ticks(DanceView::kGameTicks + 5));
    // Nothing is answered: a missed sign makes the next one still, and the one twenty ticks after
    // that, drawn as the stumbling ends, can be answered again.
    std::string expected;
    for (int i = 0; i < 15; ++i) expected += "a!s";
    EXPECT_EQ(log, expected + "X");
    EXPECT_EQ(round.ticksUsed, DanceView::kGameTicks);
    EXPECT_EQ(round.signsShown, 30);
}

TEST(DanceRulesTest, ThreeQuartersAnsweredRightlyPassesAndRaisesTheRankByOneUpToFive) {
    struct Case {
        int32_t shown, right, rankBefore;
        bool passed;
        int32_t rankAfter;
    };
    constexpr Case kCases[] = {
        {4, 3, 1, true, 2},    {3, 2, 1, false, 1},  {0, 0, 1, false, 1}, {60, 45, 2, true, 3},
        {60, 44, 2, false, 2}, {40, 40, 4, true, 5}, {12, 9, 5, true, 5}, {1, 0, 3, false, 3},
    };
    for (const Case& c : kCases) {
        DaughterRecord record;
        record.court.rank = c.rankBefore;
        record.miniGameResult = c.passed ? 0 : 1;  // the opposite, so a result left unwritten shows
        const DaughterRecord before = record;
        EXPECT_EQ(DanceView::ApplyResult(record, c.shown, c.right), c.passed) << c.right << "/" << c.shown;
        EXPECT_EQ(record.miniGameResult, c.passed ? 1 : 0) << c.right << "/" << c.shown;
        EXPECT_EQ(record.court.rank, c.rankAfter) << c.right << "/" << c.shown;
        for (int32_t i = 0; i <= 7; ++i)
            EXPECT_EQ(record.attributes.Get(i), before.attributes.Get(i)) << "attribute " << i;
    }
}

class DanceViewTest : public test_support::MainScreenTest {
protected:
    void Stop() {
        test_support::StopObjects(game);
        host.reset();
        EnableTrace(false);
    }

    // The game objects on a headless host with a new game for `guardian`, drawn from the random
    // generator seeded with `seed`, and the main screen current; `prepare` may change the record first.
    void Start(const std::string& scriptText, int32_t guardian = 0,
               const std::function<void(DaughterRecord&)>& prepare = {}, unsigned seed = 1) {
        StartMainScreen(scriptText, prepare, seed, guardian);
        dance = static_cast<DanceView*>(game->integration.FindView(kDanceViewId));
        ASSERT_NE(dance, nullptr);
    }

    // Runs tick by tick until `done` holds; false when it does not within `limit` ticks.
    bool RunUntil(const std::function<bool()>& done, uint32_t limit = 60) {
        const uint32_t end = host->CurrentTick() + limit;
        while (!done()) {
            if (host->CurrentTick() >= end || !RunToTick(host->CurrentTick() + 1)) return false;
        }
        return true;
    }

    DanceView* dance = nullptr;
};

using test_support::Traced;

TEST_F(DanceViewTest, EveryGuardianGetsItsSignsAndTheBoardWaitsForAButton) {
    REQUIRE_GAME_DIR();
    for (int32_t guardian = 0; guardian < 3; ++guardian) {
        SCOPED_TRACE("guardian " + std::to_string(guardian));
        const std::string out = Traced([&] {
            const std::string name = std::to_string(guardian) + ".png\n";
            Start("5 shot " + ShotDir() + "/dance_board_" + name + "9 lclick 320 240\n11 shot " + ShotDir() +
                      "/dance_sign_" + name,
                  guardian);
            ASSERT_TRUE(game->integration.PushStatus(kDanceViewId));
            ASSERT_TRUE(RunToTick(8));
        });
        EXPECT_EQ(out.find("missing"), std::string::npos) << out;
        EXPECT_NE(out.find("cd play 13"), std::string::npos) << out;
        EXPECT_EQ(dance->GetGuardian(), guardian);
        // Waiting: no time runs, no sign shows, she stands still and the others are not dancing yet.
        EXPECT_EQ(dance->GetState(), DanceView::kWaiting);
        EXPECT_EQ(dance->GetRound().ticksUsed, 0);
        EXPECT_EQ(dance->GetRound().signsShown, 0);
        EXPECT_FALSE(dance->IsSignVisible(DanceView::kLeft));
        EXPECT_FALSE(dance->IsSignVisible(DanceView::kRight));
        EXPECT_FALSE(dance->IsGoodDanceRunning());
        for (int32_t d = 0; d < DanceView::kDancerCount; ++d) EXPECT_FALSE(dance->IsDancerRunning(d)) << d;
        // The first sign, in the guardian's own picture, once a button has started the dance.
        ASSERT_TRUE(RunToTick(12));
        EXPECT_EQ(dance->GetState(), DanceView::kPlaying);
        EXPECT_TRUE(dance->IsSignVisible(dance->GetRound().currentSign));
        Stop();
    }
}

TEST_F(DanceViewTest, KeysAreSwallowedAndTheButtonsStartThenAnswerTheSigns) {
    REQUIRE_GAME_DIR();
    const std::string dir = ShotDir();
    std::string out = Traced([&] {
        Start("7 shot " + dir + "/dance_stumble.png\n");
        ASSERT_TRUE(game->integration.PushStatus(kDanceViewId));
        ASSERT_TRUE(RunToTick(4));
    });
    // A key that is not one of the two buttons or the start is consumed by the view and changes
    // nothing, before and during the dance.
    stQafMsg key;
    key.message = WM_KEYDOWN;
    int32_t result = -1;
    for (const uint32_t code : {uint32_t{'A'}, VK_UP, VK_DOWN, VK_ESCAPE}) {
        key.param1 = code;
        result = -1;
        EXPECT_EQ(dance->OnQafMsg(key, &result), 0) << code;
        EXPECT_EQ(result, 0) << code;
        EXPECT_EQ(dance->GetState(), DanceView::kWaiting) << code;
    }

    // Either button starts: the right one here. Nothing is answered by it.
    out = Traced([&] { dance->OnRButtonDown(0, 320, 240); });
    EXPECT_NE(out.find("dance start"), std::string::npos) << out;
    EXPECT_EQ(dance->GetState(), DanceView::kPlaying);
    for (int32_t d = 0; d < DanceView::kDancerCount; ++d) EXPECT_TRUE(dance->IsDancerRunning(d)) << d;
    dance->OnLButtonDown(0, 320, 240);
    EXPECT_EQ(dance->GetRound().rightAnswers, 0);

    // The first sign comes on the first tick; the wrong button makes her stumble and the next
    // sign comes on the tick after, shown still.
    ASSERT_TRUE(RunToTick(5));
    ASSERT_EQ(dance->GetRound().signsShown, 1);
    const int32_t first = dance->GetRound().currentSign;
    EXPECT_TRUE(dance->IsSignVisible(first));
    EXPECT_TRUE(dance->IsSignRunning(first));
    EXPECT_FALSE(dance->IsSignVisible(1 - first));
    key.param1 = VK_RETURN;  // Enter only starts: it answers nothing
    EXPECT_EQ(dance->OnQafMsg(key, &result), 0);
    EXPECT_EQ(dance->GetRound().rightAnswers, 0);
    EXPECT_FALSE(dance->GetRound().answered);
    if (first == DanceView::kLeft)
        dance->OnRButtonDown(0, 100, 100);
    else
        dance->OnLButtonDown(0, 100, 100);
    EXPECT_TRUE(dance->IsStumbleRunning());
    EXPECT_FALSE(dance->IsGoodDanceRunning());
    EXPECT_EQ(dance->GetRound().stumbleTime, DanceView::kStumbleTicks);
    out = Traced([&] { ASSERT_TRUE(RunToTick(6)); });
    EXPECT_EQ(dance->GetRound().signsShown, 2);
    const int32_t still = dance->GetRound().currentSign;
    EXPECT_TRUE(dance->IsSignVisible(still));
    EXPECT_FALSE(dance->IsSignRunning(still));
    if (still != first) {
        EXPECT_FALSE(dance->IsSignVisible(first));
    }
    EXPECT_TRUE(dance->GetRound().answered);
    EXPECT_NE(out.find("dance sign 2 " + std::string(still == 0 ? "left" : "right") + " still"), std::string::npos)
        << out;

    // Once the stumbling is over a sign can be answered again; the right button brings the good dance back.
    ASSERT_TRUE(RunUntil([&] { return !dance->GetRound().answered; }, 80));
    const int32_t sign = dance->GetRound().currentSign;
    const int32_t rightBefore = dance->GetRound().rightAnswers;
    out = Traced([&] {
        if (sign == DanceView::kLeft)
            dance->OnLButtonDown(0, 100, 100);
        else
            dance->OnRButtonDown(0, 100, 100);
    });
    EXPECT_EQ(dance->GetRound().rightAnswers, rightBefore + 1);
    EXPECT_TRUE(dance->IsGoodDanceRunning());
    EXPECT_FALSE(dance->IsStumbleRunning());
    EXPECT_NE(out.find("dance right 1 of "), std::string::npos) << out;
    EXPECT_EQ(Status(), static_cast<uint32_t>(kDanceViewId));
}

// Sign lines of a trace: the tick each sign came on and its side (0 left, 1 right).
std::vector<std::pair<uint32_t, int32_t>> SignsTraced(const std::string& out) {
    static const std::regex line(R"(T(\d+) dance sign \d+ (left|right))");
    std::vector<std::pair<uint32_t, int32_t>> signs;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it)
        signs.emplace_back(static_cast<uint32_t>(std::stoul((*it)[1])), (*it)[2] == "left" ? 0 : 1);
    return signs;
}

// The promotion road: the main screen ends the half month before month 7 of age 16, asks the
// question, and the yes pushes the dance (for a seed whose draw picks it over the bells). A first
// run leaves every sign unanswered and fails; a second run of the same seed answers each sign on
// the tick after it came, as the first run traced them, and passes. Time up pops back to the main
// screen, which shows the emperor's verdict until a click and then starts the next half month.
TEST_F(DanceViewTest, ThePromotionQuestionLeadsToTheDanceAndBackToTheVerdict) {
    REQUIRE_GAME_DIR();
    constexpr uint32_t kAnswerTick = 40, kStartTick = 50;
    // Time runs on the start tick and is up 599 ticks later; the verdict waits from the next tick.
    constexpr uint32_t kEndTick = kStartTick + DanceView::kGameTicks - 1;
    constexpr uint32_t kVerdictTick = kEndTick + 10, kCloseTick = kEndTick + 20;
    struct Case {
        const char* name;
        int32_t rankBefore;
        bool answer;
        int32_t rankAfter;
        uint8_t result;
        const char* traced;
    };
    const Case kCases[] = {
        {"failed", 1, false, 1, 0, "dance result failed right 0 of "},
        {"passed", 1, true, 2, 1, "dance result passed"},
        {"passed_top", 4, true, 5, 1, "dance result passed"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The script of the road; `during` are the events (tick, verb and arguments) of the dance.
        const auto road = [&](std::vector<std::pair<uint32_t, std::string>> during) {
            std::vector<std::pair<uint32_t, std::string>> events = {{2, "lclick 50 440"}};  // an empty plan
            for (uint32_t t = 10; t < 30; t += 2) events.emplace_back(t, "lclick 200 100");
            events.emplace_back(kAnswerTick, "lclick 70 330");  // yes
            events.emplace_back(kStartTick, "rclick 320 240");
            events.insert(events.end(), during.begin(), during.end());
            events.emplace_back(kCloseTick, "lclick 200 100");
            for (uint32_t t = kCloseTick + 10; t < kCloseTick + 40; t += 2) events.emplace_back(t, "lclick 200 100");
            std::stable_sort(events.begin(), events.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            std::string script;
            for (const auto& [tick, line] : events) script += std::to_string(tick) + " " + line + "\n";
            return script;
        };
        struct Run {
            bool reached = false, verdictShown = false;
            int32_t rankDuringVerdict = -1;
            std::string out;
        };
        const auto play = [&](unsigned seed, const std::string& script) {
            Run run;
            run.out = Traced([&] {
                Start(
                    script, 0,
                    [&](DaughterRecord& d) {
                        d.calendar.SetYear(13);
                        d.calendar.SetMonth(6);
                        d.calendar.SetDay(16);
                        d.court.rank = c.rankBefore;
                    },
                    seed);
                ASSERT_TRUE(RunToTick(kAnswerTick + 5));
                ASSERT_NE(Status(), static_cast<uint32_t>(kMainGameViewId)) << "no promotion question was answered";
                if (Status() != kDanceViewId) return;  // the bells were drawn
                run.reached = true;
                EXPECT_EQ(dance->GetState(), DanceView::kWaiting);
                host->probeTick = kEndTick + 5;
                host->probe = [&] {
                    run.verdictShown = Status() == kMainGameViewId && game->integration.IsWaiting();
                    run.rankDuringVerdict = Record().court.rank;
                };
                ASSERT_TRUE(RunToTick(kCloseTick + 45));
            });
            return run;
        };

        Run run;
        unsigned seed = 1;
        for (; seed <= 20; ++seed) {
            run = play(seed, road({{kVerdictTick, "shot " + ShotDir() + "/dance_verdict_" + c.name + ".png"}}));
            if (run.reached) break;
            Stop();
        }
        ASSERT_TRUE(run.reached) << "no seed of 1..20 drew the dance";
        if (c.answer) {
            const auto signs = SignsTraced(run.out);
            ASSERT_GT(signs.size(), 20u) << run.out;
            std::vector<std::pair<uint32_t, std::string>> during;
            for (const auto& [tick, side] : signs) during.emplace_back(tick + 1, side == 0 ? "lclick 320 300" : "rclick 320 300");
            // Keys during the dance change nothing.
            during.emplace_back(kStartTick + 100, "key 32");
            during.emplace_back(kStartTick + 101, "key 37");
            during.emplace_back(signs[3].first + 2, "shot " + ShotDir() + "/dance_play_" + c.name + ".png");
            during.emplace_back(kVerdictTick, "shot " + ShotDir() + "/dance_verdict_" + c.name + ".png");
            Stop();
            run = play(seed, road(during));
            ASSERT_TRUE(run.reached);
            EXPECT_EQ(SignsTraced(run.out), signs) << "answering rightly moved the signs";
            EXPECT_EQ(run.out.find("dance wrong"), std::string::npos) << run.out;
            EXPECT_EQ(run.out.find("still"), std::string::npos) << run.out;
            EXPECT_NE(run.out.find("dance result passed right " + std::to_string(signs.size()) + " of " +
                                   std::to_string(signs.size())),
                      std::string::npos)
                << run.out;
        } else {
            // Every answerable sign left alone is missed when the next comes, and that one is shown still.
            static const std::regex answerable(R"(dance sign (\d+) (left|right)\n)");
            std::vector<int> open;
            for (auto it = std::sregex_iterator(run.out.begin(), run.out.end(), answerable); it != std::sregex_iterator(); ++it)
                open.push_back(std::stoi((*it)[1]));
            ASSERT_GT(open.size(), 2u) << run.out;
            open.pop_back();  // the last may still be showing when time is up
            for (int n : open) {
                const std::regex missedThenStill("dance missed " + std::to_string(n) + "\nT\\d+ dance sign " +
                                                 std::to_string(n + 1) + " (left|right) still\n");
                EXPECT_TRUE(std::regex_search(run.out, missedThenStill)) << "sign " << n;
            }
        }
        EXPECT_EQ(run.out.find("missing"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find(c.traced), std::string::npos) << run.out;
        const size_t pushed = run.out.find(" view 10011\n"), back = run.out.find(" view 10006\n", pushed);
        EXPECT_NE(pushed, std::string::npos) << run.out;
        EXPECT_NE(back, std::string::npos) << run.out;
        EXPECT_TRUE(run.verdictShown) << "the main screen should wait on the emperor's verdict";
        EXPECT_EQ(run.rankDuringVerdict, c.rankAfter);
        EXPECT_EQ(Status(), static_cast<uint32_t>(kMainGameViewId));
        EXPECT_EQ(Record().court.rank, c.rankAfter);
        EXPECT_EQ(Record().miniGameResult, c.result);
        EXPECT_EQ(mainView->promotionPending, 0);
        EXPECT_TRUE(mainView->IsInputEnabled());
        EXPECT_EQ(Record().calendar.month, 7);
        EXPECT_EQ(Record().calendar.age, 16);
        Stop();
    }
}

// Time up writes the result once: where the pop back fails (here the dance replaced the only
// entry of the status stack), the view stays finished instead of promoting on every tick.
TEST_F(DanceViewTest, TimeUpWritesTheResultOnceEvenWithoutAViewToReturnTo) {
    REQUIRE_GAME_DIR();
    const std::string out = Traced([&] {
        Start("3 lclick 320 240\n", 0, [](DaughterRecord& d) { d.court.rank = 1; });
        ASSERT_TRUE(game->integration.SetStatus(kDanceViewId, false));
        // Every sign answered with its own button on the tick it comes.
        while (dance->GetState() != DanceView::kFinished && host->CurrentTick() < 700) {
            ASSERT_TRUE(RunToTick(host->CurrentTick() + 1));
            if (dance->GetState() == DanceView::kPlaying && !dance->GetRound().answered) {
                if (dance->GetRound().currentSign == DanceView::kLeft)
                    dance->OnLButtonDown(0, 320, 240);
                else
                    dance->OnRButtonDown(0, 320, 240);
            }
        }
        ASSERT_TRUE(RunToTick(host->CurrentTick() + 30));
    });
    EXPECT_EQ(Status(), static_cast<uint32_t>(kDanceViewId));
    EXPECT_EQ(dance->GetState(), DanceView::kFinished);
    EXPECT_EQ(dance->GetRound().ticksUsed, DanceView::kGameTicks);
    EXPECT_EQ(dance->GetRound().rightAnswers, dance->GetRound().signsShown);
    EXPECT_EQ(Record().miniGameResult, 1);
    EXPECT_EQ(Record().court.rank, 2);
    EXPECT_NE(out.find("dance result passed"), std::string::npos) << out;
    EXPECT_EQ(out.find("dance result"), out.rfind("dance result")) << out;
}

}  // namespace
