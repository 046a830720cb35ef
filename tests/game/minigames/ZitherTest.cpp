// The zither game of the mid-autumn festival: its rules as tables (note pauses, the catching
// squares, the outcome and its reward), and the view run headless on the default game data
// ($QEL_TEST_GAME_DIR, set by ./test.sh), on its own and reached from the main screen's festival
// request.
#include <gtest/gtest.h>

#include "support/GameHarness.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "game/minigames/ZitherView.h"
#include "game/shell/GameApp.h"
#include "game/shell/GameIntegration.h"
#include "game/shell/ViewIds.h"
#include "game/sim/MainGameView.h"
#include "qel/app/QafMessages.h"
#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/platform/HeadlessHost.h"
#include "qel/platform/PngFile.h"
#include "qel/platform/TextCodec.h"
#include "qel/platform/Trace.h"

using namespace qel::platform;
namespace fs = std::filesystem;

namespace {

using Game = test_support::GameObjects;
using test_support::ShotDir;
using test_support::Traced;

TEST(ZitherRulesTest, NotePauseComparesTheDrawWithEachThresholdOfTheLuckLevel) {
    struct Case {
        int32_t luck, r, pause;
    };
    constexpr Case kCases[] = {
        // Level 0 (0, 30, 40): r < 0 never holds, so never the short pause.
        {0, 0, 10}, {0, 29, 10}, {0, 30, 15}, {0, 39, 15}, {0, 40, 20}, {0, 99, 20},
        // Level 1 (10, 30, 30).
        {1, 0, 5}, {1, 9, 5}, {1, 10, 10}, {1, 29, 10}, {1, 30, 20},
        // Level 2 (25, 25, 25).
        {2, 24, 5}, {2, 25, 20},
        // Level 3 (30, 30, 30).
        {3, 29, 5}, {3, 30, 20},
        // Level 4 (30, 40, 30): the third threshold lies below the second and never decides.
        {4, 29, 5}, {4, 30, 10}, {4, 39, 10}, {4, 40, 20},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(ZitherView::NotePause(c.luck, c.r), c.pause) << "luck " << c.luck << " r " << c.r;

    // Over every draw of 0..99, the share of each pause in percent.
    struct Spread {
        int32_t luck, five, ten, fifteen, twenty;
    };
    constexpr Spread kSpreads[] = {
        {0, 0, 30, 10, 60}, {1, 10, 20, 0, 70}, {2, 25, 0, 0, 75}, {3, 30, 0, 0, 70}, {4, 30, 10, 0, 60},
    };
    for (const Spread& s : kSpreads) {
        int32_t seen[4] = {};
        for (int32_t r = 0; r < 100; ++r) {
            const int32_t pause = ZitherView::NotePause(s.luck, r);
            ASSERT_TRUE(pause == 5 || pause == 10 || pause == 15 || pause == 20) << pause;
            ++seen[pause / 5 - 1];
        }
        EXPECT_EQ(seen[0], s.five) << "luck " << s.luck;
        EXPECT_EQ(seen[1], s.ten) << "luck " << s.luck;
        EXPECT_EQ(seen[2], s.fifteen) << "luck " << s.luck;
        EXPECT_EQ(seen[3], s.twenty) << "luck " << s.luck;
    }
}

TEST(ZitherRulesTest, ANoteIsCaughtInsideItsSquareFromOnePixelPastItsTopLeftTo32RightAndDown) {
    // Around each of the ten places where a note can stand.
    struct Offset {
        int32_t dx, dy;
        bool hit;
    };
    constexpr Offset kOffsets[] = {
        {0, 0, false},  {1, 1, true},   {32, 32, true}, {16, 16, true}, {1, 32, true},   {32, 1, true},
        {0, 16, false}, {16, 0, false}, {33, 16, false}, {16, 33, false}, {33, 33, false}, {-5, 10, false},
    };
    for (int32_t side = 0; side < ZitherView::kSides; ++side) {
        for (int32_t row = 0; row < ZitherView::kRows; ++row) {
            const int32_t x = ZitherView::NoteX(side, row), y = ZitherView::NoteY(row);
            for (const Offset& o : kOffsets) {
                int32_t gotSide = -1, gotRow = -1;
                EXPECT_EQ(ZitherView::NoteAt(x + o.dx, y + o.dy, gotSide, gotRow), o.hit)
                    << "place " << side << "," << row << " offset " << o.dx << "," << o.dy;
                if (o.hit) {
                    EXPECT_EQ(gotSide, side) << "place " << side << "," << row;
                    EXPECT_EQ(gotRow, row) << "place " << side << "," << row;
                }
            }
        }
    }

    // The places themselves: the strings run diagonally, each row 52 pixels further right.
    struct Place {
        int32_t side, row, x, y;
    };
    constexpr Place kPlaces[] = {{0, 0, 55, 120}, {1, 0, 321, 120}, {0, 4, 263, 304}, {1, 4, 529, 304}};
    for (const Place& p : kPlaces) {
        EXPECT_EQ(ZitherView::NoteX(p.side, p.row), p.x);
        EXPECT_EQ(ZitherView::NoteY(p.row), p.y);
    }

    // The zones go on past the ten places (a third side, a sixth row) where no note ever stands.
    struct Point {
        int32_t x, y;
        bool hit;
        int32_t side, row;
    };
    constexpr Point kPoints[] = {
        {588, 121, true, 2, 0}, {316, 351, true, 0, 5}, {582, 351, true, 1, 5},
        {60, 400, false, 0, 0}, {60, 100, false, 0, 0}, {40, 130, false, 0, 0}, {200, 130, false, 0, 0},
        {639, 479, false, 0, 0},
    };
    for (const Point& p : kPoints) {
        int32_t side = -1, row = -1;
        EXPECT_EQ(ZitherView::NoteAt(p.x, p.y, side, row), p.hit) << p.x << "," << p.y;
        if (p.hit) {
            EXPECT_EQ(side, p.side) << p.x << "," << p.y;
            EXPECT_EQ(row, p.row) << p.x << "," << p.y;
        }
    }
}

TEST(ZitherRulesTest, MoreThanHalfCaughtSucceedsAndPaysTenANoteElseEveryAttributeLosesOne) {
    struct Case {
        int32_t shown, caught, attributeBefore, moneyBefore;
        bool success;
        int32_t attributeAfter, moneyAfter;
    };
    constexpr Case kCases[] = {
        {10, 5, 100, 300, false, 99, 310},   // exactly half fails
        {10, 6, 100, 300, true, 105, 360},   // one more succeeds
        {11, 5, 100, 300, false, 99, 310},   // half of eleven is five
        {11, 6, 100, 300, true, 105, 360},
        {1, 1, 100, 300, true, 105, 310},
        {1, 0, 100, 300, false, 99, 300},
        {0, 0, 100, 300, false, 99, 300},    // no note shown
        {60, 60, 997, 999990, true, 999, 999999},
        {20, 3, 0, 0, false, 0, 6},
    };
    for (const Case& c : kCases) {
        DaughterRecord record;
        for (int32_t& value : record.attributes.base) value = c.attributeBefore;
        record.attributes.money = c.moneyBefore;
        record.attributes.stamina = 500;
        EXPECT_EQ(ZitherView::ApplyResult(record, c.shown, c.caught), c.success) << c.caught << "/" << c.shown;
        for (int32_t i = 0; i < 6; ++i)
            EXPECT_EQ(record.attributes.base[i], c.attributeAfter) << c.caught << "/" << c.shown << " attribute " << i;
        EXPECT_EQ(record.attributes.money, c.moneyAfter) << c.caught << "/" << c.shown;
        EXPECT_EQ(record.attributes.stamina, 500);
    }
}

class ZitherViewTest : public test_support::MainScreenTest {
protected:
    // The game objects on a headless host with a new game for the crane, the random generator
    // seeded with `seed` and the main screen current; `prepare` may change the record first.
    void Start(const std::string& scriptText, unsigned seed,
               const std::function<void(DaughterRecord&)>& prepare = {}) {
        StartMainScreen(scriptText, prepare, seed);
        zither = static_cast<ZitherView*>(game->integration.FindView(kZitherViewId));
        ASSERT_NE(zither, nullptr);
    }

    void Click(int32_t x, int32_t y) {
        game->integration.DispatchHostMessage(HostMessage{WM_LBUTTONDOWN, MK_LBUTTON, x, y});
    }

    bool Visible(const QelGuider& sprite) const { return game->buffer.IsSpriteVisible(sprite) == 1; }
    // A played-once animation keeps its last frame on screen after it stops.
    bool AnimShown(const QelGuider& anim) {
        const QelGuider* sprite = game->integration.GetSprite(anim);
        return sprite && Visible(*sprite);
    }

    bool ShowsText(const QelGuider& sprite, const std::string& utf8) {
        return test_support::SpriteShowsText(*game, sprite, utf8);
    }

    void WriteShot(const std::string& name) {
        int width = 0, height = 0;
        const uint16_t* frame = host->LastFrame(width, height);
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(WritePng(ShotDir() + "/" + name, Rgba555(frame, width, height, width * 2)));
    }

    ZitherView* zither = nullptr;
};

// Script lines that click inside the square of each of the ten note places at the given tick.
std::string ClickEveryPlace(uint32_t tick) {
    std::string lines;
    for (int32_t side = 0; side < ZitherView::kSides; ++side)
        for (int32_t row = 0; row < ZitherView::kRows; ++row)
            lines += std::to_string(tick) + " lclick " + std::to_string(ZitherView::NoteX(side, row) + 16) + " " +
                     std::to_string(ZitherView::NoteY(row) + 16) + "\n";
    return lines;
}

TEST_F(ZitherViewTest, TheBoardWaitsForAClickThenNotesComeAndOnlyTheNotesSquareCatchesIt) {
    REQUIRE_GAME_DIR();
    std::string out = Traced([&] {
        Start("5 shot " + ShotDir() + "/zither_board.png\n", 3, [](DaughterRecord& d) { d.luckLevel = 2; });
        ASSERT_TRUE(game->integration.PushStatus(kZitherViewId));
        ASSERT_TRUE(RunToTick(8));
    });
    EXPECT_EQ(out.find("missing"), std::string::npos) << out;
    EXPECT_NE(out.find("cd play 11"), std::string::npos) << out;
    EXPECT_EQ(zither->GetLuckLevel(), 2);
    // Waiting: no time runs and no note comes before the start click.
    EXPECT_EQ(zither->GetState(), ZitherView::kWaiting);
    EXPECT_EQ(zither->GetTicksUsed(), 0);
    EXPECT_EQ(zither->GetNotesShown(), 0);
    EXPECT_FALSE(zither->IsNoteVisible());
    EXPECT_TRUE(Visible(zither->GetDialogSprite()));
    EXPECT_TRUE(Visible(zither->GetClickCueSprite()));
    EXPECT_TRUE(ShowsText(zither->GetMessageSprite(), "請按滑鼠後開始。"));
    EXPECT_TRUE(ShowsText(zither->GetCountdownSprite(), "600"));

    // The start click on a note place only starts the game; before the first note nothing is caught.
    const int32_t x0 = ZitherView::NoteX(0, 0), y0 = ZitherView::NoteY(0);
    Click(x0 + 16, y0 + 16);
    EXPECT_EQ(zither->GetState(), ZitherView::kPlaying);
    EXPECT_FALSE(Visible(zither->GetMessageSprite()));
    EXPECT_FALSE(Visible(zither->GetDialogSprite()));
    EXPECT_FALSE(Visible(zither->GetClickCueSprite()));
    Click(x0 + 16, y0 + 16);
    EXPECT_EQ(zither->GetNotesCaught(), 0);

    // The first note shows on the first tick after the start click.
    out = Traced([&] { ASSERT_TRUE(RunToTick(9)); });
    ASSERT_EQ(zither->GetTicksUsed(), 1);
    ASSERT_EQ(zither->GetNotesShown(), 1);
    ASSERT_TRUE(zither->IsNoteVisible());
    EXPECT_TRUE(ShowsText(zither->GetCountdownSprite(), "599"));
    const int32_t side = zither->GetNoteSide(), row = zither->GetNoteRow();
    const int32_t x = ZitherView::NoteX(side, row), y = ZitherView::NoteY(row);
    const Point<long> at = game->buffer.GetSpriteCoordinate(zither->GetNoteSprite());
    EXPECT_EQ(at.x, x);
    EXPECT_EQ(at.y, y);
    // Luck level 2 gives 5 or 20 ticks; the tick that placed the note counted one of them.
    const int32_t pause = zither->GetCountdown() + 1;
    EXPECT_TRUE(pause == 5 || pause == 20) << pause;
    EXPECT_NE(out.find("zither note 1 at " + std::to_string(side) + " " + std::to_string(row)), std::string::npos)
        << out;
    WriteShot("zither_play.png");

    // The top-left pixel, just past the square and the other side's place: nothing is caught.
    for (const auto& [mx, my] : {std::pair{x, y}, std::pair{x + 33, y + 16}, std::pair{x + 16, y + 33},
                                 std::pair{ZitherView::NoteX(1 - side, row) + 16, y + 16}}) {
        Click(mx, my);
        EXPECT_EQ(zither->GetNotesCaught(), 0) << mx << "," << my;
    }
    EXPECT_FALSE(zither->IsCaught());
    EXPECT_TRUE(zither->IsNoteVisible());
    // 32 pixels right and down of the place catches it once: the note goes.
    out = Traced([&] { Click(x + 32, y + 32); });
    EXPECT_EQ(zither->GetNotesCaught(), 1);
    EXPECT_TRUE(zither->IsCaught());
    EXPECT_FALSE(zither->IsNoteVisible());
    EXPECT_NE(out.find("zither caught 1 of 1"), std::string::npos) << out;
    Click(x + 16, y + 16);
    EXPECT_EQ(zither->GetNotesCaught(), 1);

    // The next note clears the caught mark; one left alone counts as shown and missed.
    ASSERT_TRUE(RunToTick(9 + pause));
    EXPECT_EQ(zither->GetNotesShown(), 2);
    EXPECT_FALSE(zither->IsCaught());
    EXPECT_TRUE(zither->IsNoteVisible());
    const int32_t next = zither->GetCountdown() + 1;
    ASSERT_TRUE(RunToTick(9 + pause + next));
    EXPECT_EQ(zither->GetNotesShown(), 3);
    EXPECT_EQ(zither->GetNotesCaught(), 1);
    EXPECT_EQ(zither->GetTicksUsed(), 1 + pause + next);
    EXPECT_EQ(Status(), static_cast<uint32_t>(kZitherViewId));
}

// The mid-autumn road: the main screen ends the first half of month 8, asks the festival request,
// and yes pushes the zither game. It is played by clicks; time up shows the result animation for
// four seconds, pays and pops back to the main screen, whose next half month then runs.
TEST_F(ZitherViewTest, TheMidAutumnFestivalIsPlayedByClicksAndTheHalfMonthGoesOn) {
    REQUIRE_GAME_DIR();
    enum class Play { EveryPlace, OnePlace, Nothing };
    struct Case {
        const char* name;
        Play play;
        bool success;
        int32_t attributeDelta, moneyPerNote;
    };
    const Case kCases[] = {
        {"success", Play::EveryPlace, true, 5, 10},
        {"failure_one_place", Play::OnePlace, false, -1, 2},
        {"failure_idle", Play::Nothing, false, -1, 2},
    };
    constexpr uint32_t kAnswerTick = 40, kStartTick = 50;
    // Time runs from the start tick's timer on and is up 599 ticks later; the result shows 4 s.
    constexpr uint32_t kEndTick = kStartTick + ZitherView::kGameTicks - 1;
    constexpr uint32_t kLinesTick = kEndTick + 50, kReturnTick = kEndTick + 80, kRunTick = kEndTick + 85;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::string script = "2 lclick 50 440\n";  // an empty plan: the half month ends at once
        for (uint32_t t = 10; t < 30; t += 2) script += std::to_string(t) + " lclick 200 100\n";  // lines, if any
        script += std::to_string(kAnswerTick) + " lclick 70 330\n";  // yes to the festival request
        script += std::to_string(kAnswerTick + 5) + " shot " + ShotDir() + "/zither_start_" + c.name + ".png\n";
        script += std::to_string(kStartTick) + " lclick 320 240\n";
        for (uint32_t t = kStartTick + 2; t + 2 < kEndTick; t += 4) {
            if (c.play == Play::EveryPlace) script += ClickEveryPlace(t);
            if (c.play == Play::OnePlace)
                script += std::to_string(t) + " lclick " + std::to_string(ZitherView::NoteX(0, 2) + 16) + " " +
                          std::to_string(ZitherView::NoteY(2) + 16) + "\n";
        }
        script += std::to_string(kEndTick + 10) + " shot " + ShotDir() + "/zither_result_" + c.name + ".png\n";
        // The daughter's lines of the new half month, if any, then the run of an empty plan.
        for (uint32_t t = kLinesTick; t < kReturnTick - 2; t += 2) script += std::to_string(t) + " lclick 200 100\n";
        script += std::to_string(kRunTick) + " lclick 50 440\n";
        for (uint32_t t = kRunTick + 8; t < kRunTick + 40; t += 2) script += std::to_string(t) + " lclick 200 100\n";

        int32_t attributesBefore[6] = {}, moneyBefore = 0;
        bool resultShown = false;
        std::string changesShown;
        const std::string out = Traced([&] {
            Start(script, 7, [](DaughterRecord& d) {
                d.calendar.SetMonth(8);
                d.calendar.SetDay(GameCalendar::kUpperHalf);
            });
            ASSERT_TRUE(RunToTick(kStartTick - 2));
            ASSERT_EQ(Status(), static_cast<uint32_t>(kZitherViewId));
            EXPECT_EQ(zither->GetState(), ZitherView::kWaiting);
            EXPECT_EQ(Record().calendar.month, 8);
            EXPECT_EQ(Record().calendar.day, GameCalendar::kLowerHalf);
            std::memcpy(attributesBefore, Record().attributes.base, sizeof attributesBefore);
            moneyBefore = Record().attributes.money;

            // Halfway through the four seconds the result animation plays over the emptied board.
            host->probeTick = kEndTick + 20;
            host->probe = [&] {
                const QelGuider& shown = c.success ? zither->GetSuccessAnim() : zither->GetFailureAnim();
                const QelGuider& other = c.success ? zither->GetFailureAnim() : zither->GetSuccessAnim();
                resultShown = Status() == kZitherViewId && zither->GetState() == ZitherView::kFinished &&
                              game->integration.IsWaiting() && AnimShown(shown) && !AnimShown(other) &&
                              !Visible(zither->GetBackgroundSprite()) && !zither->IsNoteVisible();
                if (Visible(zither->GetChangesSprite())) changesShown = zither->GetChangesText();
            };
            // Returns once the finishing tick's handler has returned: the view has popped and the
            // main screen has not had its tick yet.
            ASSERT_TRUE(RunToTick(kEndTick + 1));
        });
        EXPECT_EQ(out.find("missing"), std::string::npos) << out;
        EXPECT_TRUE(resultShown) << "the result animation should play for four seconds before the return";
        EXPECT_EQ(Status(), static_cast<uint32_t>(kMainGameViewId));
        EXPECT_EQ(mainView->festivalPending, 1);
        EXPECT_EQ(zither->GetTicksUsed(), ZitherView::kGameTicks);
        const int32_t shown = zither->GetNotesShown(), caught = zither->GetNotesCaught();
        EXPECT_GE(shown, 30);  // at most 20 ticks between notes
        switch (c.play) {
            case Play::EveryPlace:
                EXPECT_GE(caught, shown - 1);  // all but perhaps one placed after the last round
                break;
            case Play::OnePlace:
                EXPECT_GT(caught, 0);
                EXPECT_LE(caught, shown / 2);
                break;
            case Play::Nothing:
                EXPECT_EQ(caught, 0);
                break;
        }
        for (int32_t i = 0; i < 6; ++i)
            EXPECT_EQ(Record().attributes.base[i], attributesBefore[i] + c.attributeDelta) << "attribute " << i;
        EXPECT_EQ(Record().attributes.money, moneyBefore + c.moneyPerNote * caught);
        // Under the result, what it changed.
        std::string changes = std::string("六項屬性各") + (c.attributeDelta > 0 ? "+" : "") + std::to_string(c.attributeDelta);
        if (caught > 0) changes += " 金錢+" + std::to_string(c.moneyPerNote * caught) + "兩";
        EXPECT_EQ(changesShown, changes);
        const std::string result = std::string(" zither result ") + (c.success ? "success" : "failure") + " caught " +
                                   std::to_string(caught) + " of " + std::to_string(shown) + " money +" +
                                   std::to_string(c.moneyPerNote * caught) + "\n";
        size_t from = 0;
        for (const std::string& line : {std::string(" view 10009\n"), std::string(" cd play 11\n"),
                                        std::string(" zither start luck "), std::string(" zither note 1 at "),
                                        result, std::string(" view 10006\n")}) {
            const size_t found = out.find(line, from);
            ASSERT_NE(found, std::string::npos) << "'" << line << "' after position " << from << "\n" << out;
            from = found + line.size();
        }

        // The main screen finishes the festival's half month and the next one runs by clicks.
        const std::string rest = Traced([&] {
            ASSERT_TRUE(RunToTick(kReturnTick));
            EXPECT_EQ(mainView->festivalPending, 0);
            EXPECT_TRUE(mainView->IsInputEnabled());
            EXPECT_EQ(Record().calendar.month, 8);
            ASSERT_TRUE(RunToTick(kRunTick + 45));
        });
        EXPECT_EQ(rest.find("missing"), std::string::npos) << rest;
        EXPECT_NE(rest.find(" half month run\n"), std::string::npos) << rest;
        EXPECT_EQ(Status(), static_cast<uint32_t>(kMainGameViewId));
        EXPECT_EQ(Record().calendar.month, 9);
        EXPECT_EQ(Record().calendar.day, GameCalendar::kUpperHalf);
        TearDown();
        SetUp();
    }
}

}  // namespace
