// The spring-festival tile game: the grid's hit test, the deal, the rules of a pair, the end by
// clearing or by time with its reward, and a whole festival played by clicks from the main screen.
#include <gtest/gtest.h>

#include "support/GameHarness.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/content/MiniGameLines.h"
#include "game/minigames/TileMatchView.h"
#include "game/shell/GameApp.h"
#include "game/shell/GameIntegration.h"
#include "game/shell/Language.h"
#include "game/shell/ViewIds.h"
#include "game/sim/MainGameView.h"
#include "qel/app/QafMessages.h"
#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/platform/HeadlessHost.h"
#include "qel/platform/PngFile.h"
#include "qel/platform/Speech.h"
#include "qel/platform/TextCodec.h"
#include "qel/platform/Trace.h"
#include "qel/platform/TrackPlayer.h"

using namespace qel::platform;
namespace fs = std::filesystem;

namespace {

using Game = test_support::GameObjects;
using test_support::GameDir;
using test_support::ShotDir;

// The rewards as the festival pays them, by face kind.
constexpr int32_t kRewards[TileMatchView::kKindCount] = {100, 100, 100, 30, 30, 30, 30, 30, 30, 30, 30, 30};

struct Pick {
    int32_t kind, copy;  // kind -1: a click between the tiles
};
constexpr Pick kGap{-1, 0};

class TileMatchTest : public test_support::MainScreenTest {
protected:
    // Builds the program objects on a headless host with a new game for the crane and the random
    // generator seeded with `seed`; `prepare` may change the record before the main screen shows.
    // Without game data the pictures are missing, which the rules do not depend on.
    void Start(const std::string& scriptText, unsigned seed,
               const std::function<void(DaughterRecord&)>& prepare = {}) {
        StartMainScreen(scriptText, prepare, seed);
        tiles = static_cast<TileMatchView*>(game->integration.FindView(kTileMatchViewId));
    }

    // The main screen with the tile game pushed over it, as an accepted festival request leaves them.
    void StartTiles(unsigned seed, const std::function<void(DaughterRecord&)>& prepare = {}) {
        Start("", seed, prepare);
        ASSERT_TRUE(game->integration.PushStatus(kTileMatchViewId));
    }

    void Click(int32_t x, int32_t y) {
        game->integration.DispatchHostMessage(HostMessage{WM_LBUTTONDOWN, MK_LBUTTON, x, y});
    }
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) game->integration.DispatchHostMessage(HostMessage{WM_TIMER, 1, 0, 0});
    }
    int32_t CellOf(int32_t kind, int32_t copy) const {
        for (int32_t c = 0; c < TileMatchView::kCellCount; ++c)
            if (tiles->GetTile(c).kind == kind && tiles->GetTile(c).copy == copy) return c;
        ADD_FAILURE() << "tile " << kind << "/" << copy << " was not dealt";
        return 0;
    }
    void Play(const Pick& p) {
        if (p.kind < 0) {
            Click(140, 50);  // between the first two tiles
            return;
        }
        const TileMatchView::CellOrigin at = TileMatchView::OriginOf(CellOf(p.kind, p.copy));
        Click(static_cast<int32_t>(at.x) + 40, static_cast<int32_t>(at.y) + 50);
    }
    void FindPairs(const std::vector<int32_t>& kinds) {
        for (int32_t kind : kinds) {
            Play({kind, 0});
            Play({kind, 1});
        }
    }

    // The presented pixels around the countdown.
    std::vector<uint16_t> CountdownArea() const {
        int width = 0, height = 0;
        const uint16_t* frame = host->LastFrame(width, height);
        std::vector<uint16_t> area;
        if (!frame) return area;
        for (int y = 445; y < 475; ++y)
            for (int x = 300; x < 345; ++x) area.push_back(frame[static_cast<size_t>(y) * width + x]);
        return area;
    }

    bool ShowsText(const QelGuider& sprite, const std::string& utf8) {
        return test_support::SpriteShowsText(*game, sprite, utf8);
    }

    TileMatchView* tiles = nullptr;
};

using test_support::Traced;

}  // namespace

TEST(TileMatchGrid, AClickHitsATileInsideItsLeftAndTopEdges) {
    struct Case {
        int32_t x, y, cell;
    };
    constexpr Case kCases[] = {
        {56, 9, 0},     {135, 108, 0},  {55, 50, -1},   {100, 8, -1},  {136, 50, -1},  {145, 50, -1},
        {146, 50, 1},   {225, 108, 1},  {100, 109, -1}, {100, 116, -1}, {100, 117, 6}, {505, 400, -1},
        {506, 333, 23}, {585, 432, 23}, {586, 432, -1}, {585, 433, -1}, {585, 332, -1},
        {300, 250, 14}, {320, 250, -1}, {0, 0, -1},    {639, 479, -1}, {-5, 50, -1},
    };
    for (const Case& c : kCases) EXPECT_EQ(TileMatchView::CellAt(c.x, c.y), c.cell) << c.x << "," << c.y;
}

TEST_F(TileMatchTest, EveryDealHoldsEachFaceTwiceAndDiffersFromGameToGame) {
    std::vector<std::vector<int32_t>> deals;
    for (unsigned seed : {1u, 2u, 77u}) {
        StartTiles(seed);
        bool seen[TileMatchView::kKindCount][2] = {};
        std::vector<int32_t> kinds;
        for (int32_t c = 0; c < TileMatchView::kCellCount; ++c) {
            const TileMatchView::Tile& t = tiles->GetTile(c);
            ASSERT_TRUE(t.kind >= 0 && t.kind < TileMatchView::kKindCount && (t.copy == 0 || t.copy == 1))
                << "seed " << seed << " cell " << c << ": " << t.kind << "/" << t.copy;
            EXPECT_FALSE(seen[t.kind][t.copy]) << "seed " << seed << " dealt twice: " << t.kind << "/" << t.copy;
            seen[t.kind][t.copy] = true;
            kinds.push_back(t.kind);
            EXPECT_FALSE(tiles->IsTurned(c));
        }
        deals.push_back(kinds);
        EXPECT_EQ(tiles->GetState(), TileMatchView::WaitingForStart);
        EXPECT_TRUE(tiles->IsFirstPickPending());
        EXPECT_EQ(tiles->GetMoneyWon(), 0);
        EXPECT_TRUE(game->buffer.IsSpriteVisible(tiles->GetMessageSprite()));
        EXPECT_TRUE(ShowsText(tiles->GetMessageSprite(), "請按滑鼠後開始。"));
        EXPECT_TRUE(ShowsText(tiles->GetCountdownSprite(), "450"));
    }
    EXPECT_NE(deals[0], deals[1]);
    EXPECT_NE(deals[1], deals[2]);
}

TEST_F(TileMatchTest, TimeRunsOnlyWhilePlayingAndCountsDownToOne) {
    StartTiles(3);
    Tick(20);
    EXPECT_EQ(tiles->GetTicksUsed(), 0);
    // The start prompt waits for a click and says so with the cue.
    EXPECT_TRUE(game->buffer.IsSpriteVisible(tiles->GetClickCueSprite()));
    // The start click on a tile only starts the game.
    Play({0, 0});
    EXPECT_EQ(tiles->GetState(), TileMatchView::Playing);
    EXPECT_FALSE(tiles->IsTurned(CellOf(0, 0)));
    EXPECT_FALSE(game->buffer.IsSpriteVisible(tiles->GetMessageSprite()));
    EXPECT_FALSE(game->buffer.IsSpriteVisible(tiles->GetClickCueSprite()));
    Tick(449);
    EXPECT_EQ(tiles->GetState(), TileMatchView::Playing);
    EXPECT_TRUE(ShowsText(tiles->GetCountdownSprite(), "1"));
    // The shrinking count leaves no digit of a longer one behind: the screen matches a full redraw.
    const std::vector<uint16_t> shown = CountdownArea();
    game->buffer.Redraw(true, true);
    EXPECT_EQ(shown, CountdownArea());
    Tick();
    EXPECT_EQ(tiles->GetState(), TileMatchView::Finished);
    EXPECT_EQ(tiles->GetTicksUsed(), TileMatchView::kTickLimit);
    // Time is up: the clock shows 0, the rule's count of ticks unchanged.
    EXPECT_TRUE(ShowsText(tiles->GetCountdownSprite(), "0"));
    Tick(5);
    EXPECT_EQ(tiles->GetTicksUsed(), TileMatchView::kTickLimit);
    // The result waits for a click, with the cue.
    EXPECT_EQ(game->integration.GetCurrentStatus(), static_cast<uint32_t>(kTileMatchViewId));
    EXPECT_TRUE(game->buffer.IsSpriteVisible(tiles->GetClickCueSprite()));
}

TEST_F(TileMatchTest, PicksRemoveMatchingPairsAndTurnMissesBack) {
    struct Case {
        const char* name;
        std::vector<Pick> picks;
        int32_t pairs, money;
        std::vector<Pick> turned;  // every other tile lies face down
        bool firstPickPending;
    };
    const Case kCases[] = {
        {"a hundred pair", {{0, 0}, {0, 1}}, 1, 100, {{0, 0}, {0, 1}}, true},
        {"a thirty pair in either order", {{7, 1}, {7, 0}}, 1, 30, {{7, 0}, {7, 1}}, true},
        {"a miss turns both back", {{0, 0}, {3, 1}}, 0, 0, {}, true},
        {"the same tile twice", {{2, 0}, {2, 0}}, 0, 0, {{2, 0}}, false},
        {"a removed pair's cell", {{1, 0}, {1, 1}, {1, 0}}, 1, 100, {{1, 0}, {1, 1}}, true},
        {"clicks between tiles", {kGap, {4, 0}, kGap, {4, 1}}, 1, 30, {{4, 0}, {4, 1}}, true},
        {"a missed tile matched later", {{0, 0}, {5, 0}, {0, 1}, {0, 0}}, 1, 100, {{0, 0}, {0, 1}}, true},
        {"first pick after a pair", {{9, 0}, {9, 1}, {10, 0}}, 1, 30, {{9, 0}, {9, 1}, {10, 0}}, false},
    };
    for (const Case& c : kCases) {
        StartTiles(5);
        Click(320, 240);
        for (const Pick& p : c.picks) Play(p);
        EXPECT_EQ(tiles->GetPairsFound(), c.pairs) << c.name;
        EXPECT_EQ(tiles->GetMoneyWon(), c.money) << c.name;
        EXPECT_EQ(tiles->IsFirstPickPending(), c.firstPickPending) << c.name;
        EXPECT_EQ(tiles->GetState(), TileMatchView::Playing) << c.name;
        std::vector<bool> expectTurned(TileMatchView::kCellCount, false);
        for (const Pick& p : c.turned) expectTurned[CellOf(p.kind, p.copy)] = true;
        for (int32_t cell = 0; cell < TileMatchView::kCellCount; ++cell)
            EXPECT_EQ(tiles->IsTurned(cell), expectTurned[cell]) << c.name << " cell " << cell;
    }
}

TEST_F(TileMatchTest, TheGameEndsByClearingOrByTimeAndTheNextClickPays) {
    struct Case {
        const char* name;
        std::vector<int32_t> kinds;  // pairs found, in order
        int ticks;                   // then run this many ticks
        int32_t moneyBefore, won, moneyAfter;
        const char* changes;  // the line under the result: what the click will pay
    };
    const std::vector<int32_t> all = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    const Case kCases[] = {
        {"every pair", all, 0, 500, 570, 1070, "金錢+570兩"},
        {"every pair in another order", {11, 3, 0, 9, 5, 1, 7, 2, 10, 4, 8, 6}, 0, 0, 570, 570, "金錢+570兩"},
        {"every pair near the purse's limit", all, 0, 999800, 570, 999999, "金錢+199兩"},
        {"two pairs when time is up", {0, 5}, 450, 200, 130, 330, "金錢+130兩"},
        {"no pair when time is up", {}, 450, 200, 0, 200, "屬性與金錢都沒有變化"},
    };
    for (const Case& c : kCases) {
        StartTiles(9, [&](DaughterRecord& d) { d.attributes.money = c.moneyBefore; });
        Click(320, 240);
        FindPairs(c.kinds);
        Tick(c.ticks);
        ASSERT_EQ(tiles->GetState(), TileMatchView::Finished) << c.name;
        int32_t expectedWon = 0;
        for (int32_t kind : c.kinds) expectedWon += kRewards[kind];
        EXPECT_EQ(expectedWon, c.won) << c.name;
        EXPECT_EQ(tiles->GetMoneyWon(), c.won) << c.name;
        EXPECT_TRUE(game->buffer.IsSpriteVisible(tiles->GetMessageSprite())) << c.name;
        EXPECT_TRUE(ShowsText(tiles->GetMessageSprite(), "你得到了" + std::to_string(c.won) + "兩。")) << c.name;
        EXPECT_EQ(tiles->GetChangesText(), c.changes) << c.name;
        EXPECT_TRUE(game->buffer.IsSpriteVisible(tiles->GetChangesSprite())) << c.name;
        // Nothing is paid before the click on the result.
        EXPECT_EQ(game->integration.daughter.attributes.money, c.moneyBefore) << c.name;
        Click(30, 460);
        EXPECT_EQ(game->integration.daughter.attributes.money, c.moneyAfter) << c.name;
        EXPECT_EQ(game->integration.GetCurrentStatus(), static_cast<uint32_t>(kMainGameViewId)) << c.name;
        EXPECT_FALSE(tiles->IsEnabled()) << c.name;
    }
}

// The animations of a pair on the default data: the deal shows every tile's face-up animation,
// idle, on its cell; a miss turns both tiles back with their face-down animations; a match hides both.
TEST_F(TileMatchTest, TilesTurnWithTheirAnimationsOnTheirCells) {
    REQUIRE_GAME_DIR();
    std::string trace = Traced([&] { StartTiles(11); });
    EXPECT_EQ(trace.find("missing"), std::string::npos) << trace;
    GameIntegration& inte = game->integration;
    QelOffScreenBuffer& buffer = game->buffer;
    auto at = [&](const QelGuider& anim) {
        const QelGuider* sprite = inte.GetSprite(anim);
        return sprite ? buffer.GetSpriteCoordinate(*sprite) : Point<long>{-1, -1};
    };
    auto visible = [&](const QelGuider& anim) {
        const QelGuider* sprite = inte.GetSprite(anim);
        return sprite && buffer.IsSpriteVisible(*sprite) == 1;
    };
    for (int32_t cell = 0; cell < TileMatchView::kCellCount; ++cell) {
        const TileMatchView::Tile& t = tiles->GetTile(cell);
        const QelGuider& up = tiles->GetFaceUpAnim(t.kind, t.copy);
        const TileMatchView::CellOrigin o = TileMatchView::OriginOf(cell);
        EXPECT_EQ(at(up).x, o.x) << cell;
        EXPECT_EQ(at(up).y, o.y) << cell;
        EXPECT_TRUE(visible(up)) << cell;
        EXPECT_FALSE(inte.IsAnimActive(up)) << cell;
        EXPECT_FALSE(visible(tiles->GetFaceDownAnim(t.kind, t.copy))) << cell;
    }

    Click(320, 240);
    Play({6, 0});
    EXPECT_TRUE(inte.IsAnimActive(tiles->GetFaceUpAnim(6, 0)));
    Play({8, 1});
    // The frame presented by the second pick shows both faces before they turn back.
    int width = 0, height = 0;
    const uint16_t* frame = host->LastFrame(width, height);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(WritePng(ShotDir() + "/tiles_pair_shown.png", Rgba555(frame, width, height, width * 2)));
    for (const Pick& p : {Pick{6, 0}, Pick{8, 1}}) {
        const QelGuider& down = tiles->GetFaceDownAnim(p.kind, p.copy);
        const TileMatchView::CellOrigin o = TileMatchView::OriginOf(CellOf(p.kind, p.copy));
        EXPECT_FALSE(visible(tiles->GetFaceUpAnim(p.kind, p.copy))) << p.kind;
        EXPECT_TRUE(visible(down)) << p.kind;
        EXPECT_TRUE(inte.IsAnimActive(down)) << p.kind;
        EXPECT_EQ(at(down).x, o.x) << p.kind;
        EXPECT_EQ(at(down).y, o.y) << p.kind;
    }
    // Turned up again, the face-down animation gives way to the face-up one.
    Tick(5);
    Play({6, 0});
    EXPECT_FALSE(visible(tiles->GetFaceDownAnim(6, 0)));
    EXPECT_TRUE(visible(tiles->GetFaceUpAnim(6, 0)));
    Play({6, 1});
    EXPECT_FALSE(visible(tiles->GetFaceUpAnim(6, 0)));
    EXPECT_FALSE(visible(tiles->GetFaceUpAnim(6, 1)));
    EXPECT_FALSE(visible(tiles->GetFaceDownAnim(6, 1)));
}

// What the player sees of a missed pair, measured in presented frames: after the click on the
// second tile both faces stay up, unchanged, for at least six ticks (600 ms at the game's 100 ms
// tick); then the tiles turn and look again as they did before they were picked.
TEST_F(TileMatchTest, AMissedPairStaysFaceUpForAtLeastSixTicks) {
    REQUIRE_GAME_DIR();
    StartTiles(13);
    Click(320, 240);
    auto cellPixels = [&](int32_t cell) {
        int width = 0, height = 0;
        const uint16_t* frame = host->LastFrame(width, height);
        std::vector<uint16_t> area;
        if (!frame) return area;
        const TileMatchView::CellOrigin o = TileMatchView::OriginOf(cell);
        for (long y = o.y; y < o.y + 100; ++y)
            for (long x = o.x; x < o.x + 80; ++x) area.push_back(frame[static_cast<size_t>(y) * width + x]);
        return area;
    };
    const int32_t first = CellOf(2, 0), second = CellOf(9, 1);
    Tick();
    const std::vector<uint16_t> firstBack = cellPixels(first), secondBack = cellPixels(second);
    ASSERT_FALSE(firstBack.empty());

    Play({2, 0});
    Tick(8);  // the first tile has turned up and rests on its face
    Play({9, 1});
    const std::vector<uint16_t> firstFace = cellPixels(first), secondFace = cellPixels(second);
    ASSERT_NE(firstFace, firstBack);
    ASSERT_NE(secondFace, secondBack);
    int facesShownFor = 0;
    while (facesShownFor < 30 && cellPixels(first) == firstFace && cellPixels(second) == secondFace) {
        Tick();
        ++facesShownFor;
    }
    EXPECT_GE(facesShownFor, 6) << "a missed pair must stay readable for 600 ms";
    int turningFor = 0;
    while (turningFor < 30 && (cellPixels(first) != firstBack || cellPixels(second) != secondBack)) {
        Tick();
        ++turningFor;
    }
    EXPECT_LT(turningFor, 30) << "the missed pair never turned back";
    // Turned back, the two tiles can be picked again.
    EXPECT_FALSE(tiles->IsTurned(first));
    EXPECT_FALSE(tiles->IsTurned(second));
}

// A whole festival by clicks from the main screen: the end of the year asks for the spring
// festival, yes pushes the tile game; one miss, then every pair; the click on the result pays and
// returns to the main screen, whose next half month then runs. The first run learns the deal of
// the seed; the second plays it.
TEST_F(TileMatchTest, TheSpringFestivalIsPlayedByClicksAndTheHalfMonthGoesOn) {
    REQUIRE_GAME_DIR();
    const auto yearEnd = [](DaughterRecord& d) {
        d.calendar.SetMonth(12);
        d.calendar.SetDay(16);
    };
    std::string reachTiles = "2 lclick 50 440\n";  // run an empty plan: the half month ends at once
    for (int t = 10; t < 30; t += 2) reachTiles += std::to_string(t) + " lclick 200 100\n";  // lines, if any
    reachTiles += "40 lclick 70 330\n";  // yes to the festival request

    Start(reachTiles, 21, yearEnd);
    ASSERT_TRUE(RunToTick(43));
    ASSERT_EQ(game->integration.GetCurrentStatus(), static_cast<uint32_t>(kTileMatchViewId));
    std::vector<TileMatchView::Tile> deal;
    for (int32_t c = 0; c < TileMatchView::kCellCount; ++c) deal.push_back(tiles->GetTile(c));
    const int32_t moneyAtStart = game->integration.daughter.attributes.money;

    auto clickOn = [&](int t, int32_t kind, int32_t copy) {
        for (int32_t c = 0; c < TileMatchView::kCellCount; ++c) {
            if (deal[c].kind != kind || deal[c].copy != copy) continue;
            const TileMatchView::CellOrigin o = TileMatchView::OriginOf(c);
            return std::to_string(t) + " lclick " + std::to_string(o.x + 40) + " " + std::to_string(o.y + 50) + "\n";
        }
        return std::string();
    };
    const std::string dir = ShotDir();
    std::string script = reachTiles;
    script += "44 shot " + dir + "/tiles_board.png\n";
    script += "46 lclick 320 240\n";
    script += clickOn(48, 0, 0);
    script += "52 shot " + dir + "/tiles_one_up.png\n";
    script += clickOn(52, 5, 0);
    script += "53 shot " + dir + "/tiles_pair_turning_back.png\n";
    int t = 56;
    for (int32_t kind = 0; kind < TileMatchView::kKindCount; ++kind) {
        script += clickOn(t, kind, 0) + clickOn(t + 2, kind, 1);
        t += 4;
        if (kind == 5) script += std::to_string(t) + " shot " + dir + "/tiles_half_cleared.png\n";
    }
    const int resultTick = t + 2;
    script += std::to_string(resultTick) + " shot " + dir + "/tiles_result.png\n";
    script += std::to_string(resultTick + 2) + " lclick 320 240\n";
    for (int l = resultTick + 6; l < resultTick + 30; l += 2) script += std::to_string(l) + " lclick 200 100\n";
    const int runTick = resultTick + 34;
    script += std::to_string(runTick) + " lclick 50 440\n";
    for (int l = runTick + 8; l < runTick + 40; l += 2) script += std::to_string(l) + " lclick 200 100\n";

    const std::string out = Traced([&] {
        Start(script, 21, yearEnd);
        ASSERT_TRUE(RunToTick(43));
        for (int32_t c = 0; c < TileMatchView::kCellCount; ++c) {
            ASSERT_EQ(tiles->GetTile(c).kind, deal[c].kind) << c;
            ASSERT_EQ(tiles->GetTile(c).copy, deal[c].copy) << c;
        }
        ASSERT_TRUE(RunToTick(resultTick + 1));
        EXPECT_EQ(tiles->GetState(), TileMatchView::Finished);
        EXPECT_EQ(game->integration.daughter.attributes.money, moneyAtStart);
        ASSERT_TRUE(RunToTick(resultTick + 4));
        EXPECT_EQ(game->integration.GetCurrentStatus(), static_cast<uint32_t>(kMainGameViewId));
        EXPECT_EQ(game->integration.daughter.attributes.money, moneyAtStart + 570);
        EXPECT_EQ(mainView->festivalPending, 0);
        ASSERT_TRUE(RunToTick(runTick + 45));
    });
    EXPECT_EQ(out.find("missing"), std::string::npos) << out;
    const std::vector<std::string> inOrder = {
        " view 10007\n", " tiles start\n", " tiles miss 0 5\n", " tiles pair 0 money 100\n",
        " tiles pair 11 money 570\n", " tiles result pairs 12 money 570", " tiles paid 570\n", " view 10006\n",
        " half month run\n", " halfmonth 8/1/1\n",
    };
    size_t from = 0;
    for (const std::string& line : inOrder) {
        const size_t at = out.find(line, from);
        ASSERT_NE(at, std::string::npos) << "'" << line << "' after position " << from << "\n" << out;
        from = at + line.size();
    }
    const DaughterRecord& d = game->integration.daughter;
    EXPECT_EQ(d.calendar.month, 1);
    EXPECT_EQ(d.calendar.day, GameCalendar::kLowerHalf);
    EXPECT_EQ(game->integration.GetCurrentStatus(), static_cast<uint32_t>(kMainGameViewId));
    for (const char* shot : {"tiles_board", "tiles_one_up", "tiles_pair_turning_back", "tiles_half_cleared", "tiles_result"})
        EXPECT_TRUE(fs::exists(dir + "/" + shot + ".png")) << shot;
}

// Read aloud, the start prompt is said when the game opens and the result when it ends, each
// once; with the mode off nothing is, and the same picks win the same money.
TEST_F(TileMatchTest, ReadAloudSaysTheStartPromptAndTheResult) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        qel::platform::CountingSpeech speech;
        StartTiles(9, [&](DaughterRecord& d) {
            d.attributes.money = 200;
            game->integration.readAloud.SetOutput(&speech);
            game->integration.readAloud.SetOn(on);
        });
        Click(320, 240);
        FindPairs({0, 5});
        Tick(450);
        ASSERT_EQ(tiles->GetState(), TileMatchView::Finished);
        EXPECT_EQ(tiles->GetMoneyWon(), 130);
        std::vector<std::string> said;
        for (const auto& u : speech.Said()) said.push_back(u.text);
        // The result, then what it changes, as the other games' results say it.
        const std::vector<std::string> expected = {lang::Shown(content::kMiniGameStartPrompt), "你得到了130兩。",
                                                   "金錢+130兩"};
        EXPECT_EQ(said, on ? expected : std::vector<std::string>{});
        game->integration.readAloud.SetOn(false);
        game->integration.readAloud.SetOutput(static_cast<qel::platform::SpeechOutput*>(nullptr));
    }
}
