// The five mini-games played by keys and by the pad: the same seeded round played with clicks and
// with each of the keyboard's and pad's ways ends with the same trace of the game, the same score
// and the same stored record. The zither's pad face buttons are fed as the pad's own key codes.
// The mini-games' help page lists the keys, every row inside the page in Chinese and English.
#include <gtest/gtest.h>

#include "support/GameHarness.h"

#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/content/HelpLines.h"
#include "game/minigames/BellRingingView.h"
#include "game/minigames/BoardCursor.h"
#include "game/minigames/DanceView.h"
#include "game/minigames/DragonBoatView.h"
#include "game/minigames/TileMatchView.h"
#include "game/minigames/ZitherView.h"
#include "game/shell/GameIntegration.h"
#include "game/shell/HelpPage.h"
#include "game/shell/Language.h"
#include "game/shell/ViewIds.h"
#include "game/state/SaveFile.h"
#include "qel/app/QafMessages.h"
#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/platform/HeadlessHost.h"
#include "qel/platform/PngFile.h"

using namespace qel::platform;

namespace {

// How a round is played: the mouse, or a keyboard or pad way that stands for it.
enum class Way { Clicks, NumberKeys, Arrows, PadButtons };

const char* NameOf(Way way) {
    switch (way) {
        case Way::Clicks: return "clicks";
        case Way::NumberKeys: return "number keys";
        case Way::Arrows: return "arrow keys";
        case Way::PadButtons: return "pad buttons";
    }
    return "?";
}

struct Outcome {
    std::string gameTrace;  // the game's own trace lines, with their ticks
    std::string record;     // the stored form of the record afterwards
    int32_t score = 0;
    int32_t tries = 0;  // signs, notes or tiles shown
};

class MiniGameKeysTest : public test_support::MainScreenTest {
protected:
    void Click(int32_t x, int32_t y) { game->integration.DispatchHostMessage(HostMessage{WM_LBUTTONDOWN, MK_LBUTTON, x, y}); }
    void RightClick() { game->integration.DispatchHostMessage(HostMessage{WM_RBUTTONDOWN, MK_RBUTTON, 320, 240}); }
    void Key(uint32_t code) {
        game->integration.DispatchHostMessage(HostMessage{WM_KEYDOWN, code, 1, 0});
        game->integration.DispatchHostMessage(HostMessage{WM_KEYUP, code, 1, static_cast<int32_t>(0xC0000000u)});
    }
    // The arrows that bring `cursor` onto (column, row); the first arrow only shows it.
    void MoveCursor(const BoardCursor& cursor, int32_t column, int32_t row) {
        if (!cursor.IsShown()) Key(VK_DOWN);
        for (int k = 0; k < 16 && cursor.GetColumn() != column; ++k) Key(cursor.GetColumn() < column ? VK_RIGHT : VK_LEFT);
        for (int k = 0; k < 16 && cursor.GetRow() != row; ++k) Key(cursor.GetRow() < row ? VK_DOWN : VK_UP);
        ASSERT_EQ(cursor.GetColumn(), column);
        ASSERT_EQ(cursor.GetRow(), row);
    }

    // A new game on `seed` with `viewId` pushed over the main screen: `start` at tick 4, then
    // `act` after every tick while the game is current, up to `lastTick`. `prefix` picks the
    // game's trace lines.
    Outcome Play(uint32_t viewId, unsigned seed, const std::string& prefix, const std::function<void()>& start,
                 const std::function<void()>& act, uint32_t lastTick) {
        std::string out = test_support::Traced([&] {
            StartMainScreen("", [](DaughterRecord& d) { d.luckLevel = 2; }, seed);
            EXPECT_TRUE(game->integration.PushStatus(viewId));
            EXPECT_TRUE(RunToTick(4));
            start();
            for (uint32_t tick = 5; tick <= lastTick && Status() == viewId; ++tick) {
                EXPECT_TRUE(RunToTick(tick));
                if (Status() == viewId) act();
            }
        });
        EXPECT_EQ(Status(), static_cast<uint32_t>(kMainGameViewId)) << "the game ended and handed back";
        Outcome outcome;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);)
            if (line.find(" " + prefix + " ") != std::string::npos) outcome.gameTrace += line + "\n";
        outcome.record = save_file::RecordBytes(Record());
        return outcome;
    }
    void StartBy(Way way) {
        if (way == Way::Clicks)
            Click(320, 240);
        else
            Key(way == Way::PadButtons && Status() == kZitherViewId ? VK_GAMEPAD_A : VK_RETURN);
    }

    Outcome PlayZither(Way way) {
        ZitherView* zither = nullptr;
        auto act = [&] {
            zither = static_cast<ZitherView*>(game->integration.FindView(kZitherViewId));
            if (!zither->IsNoteVisible() || zither->IsCaught()) return;
            const int32_t n = zither->GetNotesShown(), side = zither->GetNoteSide(), row = zither->GetNoteRow();
            if (n % 4 == 0) return;  // left alone
            // Now and then the other side's place first: a miss that costs nothing.
            if (n % 3 == 0) PlayPlace(way, *zither, 1 - side, row, n);
            PlayPlace(way, *zither, side, row, n);
        };
        Outcome o = Play(kZitherViewId, 7, "zither", [&] { StartBy(way); }, act, 4 + ZitherView::kGameTicks + 60);
        zither = static_cast<ZitherView*>(game->integration.FindView(kZitherViewId));
        o.score = zither->GetNotesCaught();
        o.tries = zither->GetNotesShown();
        return o;
    }
    void PlayPlace(Way way, const ZitherView& zither, int32_t side, int32_t row, int32_t n) {
        static constexpr char kKeys[] = "1234567890";
        switch (way) {
            case Way::Clicks: Click(ZitherView::NoteX(side, row) + 16, ZitherView::NoteY(row) + 16); return;
            case Way::NumberKeys: Key(static_cast<uint32_t>(kKeys[side * ZitherView::kRows + row])); return;
            case Way::Arrows:
                MoveCursor(zither.GetCursor(), side, row);
                Key(n % 2 ? VK_RETURN : VK_SPACE);
                return;
            case Way::PadButtons:
                // The d-pad reaches the view as the arrows; the face buttons as themselves.
                if (n % 2) {
                    MoveCursor(zither.GetCursor(), zither.GetCursor().IsShown() ? zither.GetCursor().GetColumn() : 0, row);
                    Key(side == 0 ? VK_GAMEPAD_X : VK_GAMEPAD_B);
                } else {
                    MoveCursor(zither.GetCursor(), side, row);
                    Key(n % 3 == 1 ? VK_GAMEPAD_Y : VK_GAMEPAD_A);
                }
                return;
        }
    }

    Outcome PlayBells(Way way) {
        BellRingingView* bells = nullptr;
        auto strike = [&](int32_t column, int32_t row, int32_t n) {
            switch (way) {
                case Way::Clicks: Click(BellRingingView::NoteX(column) + 16, BellRingingView::NoteY(row) + 16); return;
                case Way::NumberKeys: Key(static_cast<uint32_t>('1' + BellRingingView::kBellColumns * row + column)); return;
                default:
                    MoveCursor(bells->GetCursor(), column, row);
                    Key(n % 2 ? VK_RETURN : VK_SPACE);
                    return;
            }
        };
        auto act = [&] {
            bells = static_cast<BellRingingView*>(game->integration.FindView(kBellRingingViewId));
            if (!bells->IsNoteVisible() || bells->IsStruck()) return;
            const int32_t n = bells->GetSignsShown(), column = bells->GetNoteColumn(), row = bells->GetNoteRow();
            if (n % 5 == 0) return;
            if (n % 3 == 0) strike((column + 1) % 3, row, n);
            strike(column, row, n);
        };
        Outcome o = Play(kBellRingingViewId, 11, "bell", [&] { StartBy(way); }, act, 4 + BellRingingView::kGameTicks + 5);
        bells = static_cast<BellRingingView*>(game->integration.FindView(kBellRingingViewId));
        o.score = bells->GetSignsStruck();
        o.tries = bells->GetSignsShown();
        return o;
    }

    // The left or right button: a click, or its arrow key (the pad's shoulders arrive as these).
    void Button(Way way, int32_t side) {
        if (way == Way::Clicks)
            side == 0 ? Click(320, 240) : RightClick();
        else
            Key(side == 0 ? VK_LEFT : VK_RIGHT);
    }

    Outcome PlayBoat(Way way) {
        auto act = [&] {
            auto* boat = static_cast<DragonBoatView*>(game->integration.FindView(kDragonBoatViewId));
            if (boat->GetState() != DragonBoatView::Racing || boat->IsStrokeTaken()) return;
            const int32_t sign = boat->GetCurrentSign(), n = boat->GetRivalStepsTaken();
            if (sign == DragonBoatView::kNoSign || n % 11 == 0) return;
            if (n % 4 == 0) Button(way, 1 - sign);  // the wrong one costs nothing
            Button(way, sign);
        };
        Outcome o = Play(kDragonBoatViewId, 5, "boat", [&] { StartBy(way); }, act, 1000);
        auto* boat = static_cast<DragonBoatView*>(game->integration.FindView(kDragonBoatViewId));
        o.score = boat->GetStrokesTaken();
        o.tries = boat->GetRivalStepsTaken();
        return o;
    }

    Outcome PlayDance(Way way) {
        auto act = [&] {
            auto* dance = static_cast<DanceView*>(game->integration.FindView(kDanceViewId));
            const DanceView::Round& round = dance->GetRound();
            if (round.answered || round.currentSign == DanceView::kNoSign) return;
            // Every fifth sign answered wrongly: she stumbles and misses the next ones.
            Button(way, round.signsShown % 5 == 0 ? 1 - round.currentSign : round.currentSign);
        };
        Outcome o = Play(kDanceViewId, 9, "dance", [&] { StartBy(way); }, act, 4 + DanceView::kGameTicks + 5);
        auto* dance = static_cast<DanceView*>(game->integration.FindView(kDanceViewId));
        o.score = dance->GetRound().rightAnswers;
        o.tries = dance->GetRound().signsShown;
        return o;
    }

    // A miss first, then the pairs of kinds 0..7 one tile every third tick; the time runs out on
    // the four pairs left, and the result is paid by a click or Enter.
    Outcome PlayTiles(Way way) {
        std::vector<int32_t> picks;
        size_t next = 0;
        TileMatchView* tiles = nullptr;
        auto cellOf = [&](int32_t kind, int32_t copy) {
            for (int32_t cell = 0; cell < TileMatchView::kCellCount; ++cell)
                if (tiles->GetTile(cell).kind == kind && tiles->GetTile(cell).copy == copy) return cell;
            return -1;
        };
        auto choose = [&](int32_t cell) {
            if (way == Way::Clicks) {
                const TileMatchView::CellOrigin at = TileMatchView::OriginOf(cell);
                Click(static_cast<int32_t>(at.x) + 40, static_cast<int32_t>(at.y) + 50);
                return;
            }
            MoveCursor(tiles->GetCursor(), cell % TileMatchView::kColumns, cell / TileMatchView::kColumns);
            Key(next % 2 ? VK_SPACE : VK_RETURN);
        };
        auto start = [&] {
            tiles = static_cast<TileMatchView*>(game->integration.FindView(kTileMatchViewId));
            picks = {cellOf(0, 0), cellOf(1, 0)};
            for (int32_t kind = 0; kind < 8; ++kind) {
                picks.push_back(cellOf(kind, 0));
                picks.push_back(cellOf(kind, 1));
            }
            StartBy(way);
        };
        auto act = [&] {
            if (tiles->GetState() == TileMatchView::Finished) {
                StartBy(way);  // pays the result
                return;
            }
            if (next < picks.size() && host->CurrentTick() % 3 == 0) choose(picks[next++]);
        };
        Outcome o = Play(kTileMatchViewId, 3, "tiles", start, act, 4 + TileMatchView::kTickLimit + 10);
        o.score = tiles->GetMoneyWon();
        o.tries = tiles->GetPairsFound();
        return o;
    }

    void WriteShot(const std::string& name) {
        int width = 0, height = 0;
        const uint16_t* frame = host->LastFrame(width, height);
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(WritePng(test_support::ShotDir() + "/" + name, Rgba555(frame, width, height, width * 2)));
    }

    Outcome PlayGame(uint32_t viewId, Way way) {
        switch (viewId) {
            case kTileMatchViewId: return PlayTiles(way);
            case kDragonBoatViewId: return PlayBoat(way);
            case kZitherViewId: return PlayZither(way);
            case kBellRingingViewId: return PlayBells(way);
            default: return PlayDance(way);
        }
    }
};

TEST_F(MiniGameKeysTest, EachGamePlayedByKeysOrPadEndsLikeTheSameRoundPlayedByClicks) {
    REQUIRE_GAME_DIR();
    struct Case {
        const char* name;
        uint32_t viewId;
        std::vector<Way> ways;  // besides the clicks
        int32_t expectedScore;  // by clicks, so the round is not one where nothing happens
    };
    const Case kCases[] = {
        {"tiles", kTileMatchViewId, {Way::Arrows}, 3 * 100 + 5 * 30},
        {"boat", kDragonBoatViewId, {Way::Arrows}, -1},
        {"zither", kZitherViewId, {Way::NumberKeys, Way::Arrows, Way::PadButtons}, -1},
        {"bells", kBellRingingViewId, {Way::NumberKeys, Way::Arrows}, -1},
        {"dance", kDanceViewId, {Way::Arrows}, -1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const Outcome byClicks = PlayGame(c.viewId, Way::Clicks);
        if (c.expectedScore >= 0) {
            EXPECT_EQ(byClicks.score, c.expectedScore);
        }
        EXPECT_GT(byClicks.score, 0);
        EXPECT_GT(byClicks.tries, 0);
        EXPECT_FALSE(byClicks.gameTrace.empty());
        for (const Way way : c.ways) {
            SCOPED_TRACE(NameOf(way));
            const Outcome byKeys = PlayGame(c.viewId, way);
            EXPECT_EQ(byKeys.score, byClicks.score);
            EXPECT_EQ(byKeys.tries, byClicks.tries);
            EXPECT_EQ(byKeys.gameTrace, byClicks.gameTrace);
            EXPECT_TRUE(byKeys.record == byClicks.record) << "the stored record differs";
        }
    }
}

// The zither's round takes the pad's four face buttons as they are (no Enter or Esc twin): A and Y
// play the place under the cursor, X and B the left and right place of the cursor's string.
TEST_F(MiniGameKeysTest, TheZithersFaceButtonsPlayTheCursorsPlaceOrItsStringsLeftOrRightPlace) {
    REQUIRE_GAME_DIR();
    StartMainScreen("", {}, 7);
    auto* zither = static_cast<ZitherView*>(game->integration.FindView(kZitherViewId));
    ASSERT_TRUE(game->integration.PushStatus(kZitherViewId));
    struct Taken {
        uint32_t code;
        bool taken;
    };
    constexpr Taken kTaken[] = {
        {VK_GAMEPAD_A, true},           {VK_GAMEPAD_B, true},          {VK_GAMEPAD_X, true},
        {VK_GAMEPAD_Y, true},           {VK_GAMEPAD_LEFT_SHOULDER, false}, {VK_GAMEPAD_RIGHT_SHOULDER, false},
        {VK_GAMEPAD_DPAD_UP, false},    {VK_GAMEPAD_MENU, false},       {VK_GAMEPAD_VIEW, false},
    };
    for (const Taken& t : kTaken) EXPECT_EQ(zither->TakesPadKey(t.code), t.taken) << t.code;

    ASSERT_TRUE(RunToTick(4));
    Key(VK_GAMEPAD_B);  // not a start
    EXPECT_EQ(zither->GetState(), ZitherView::kWaiting);
    Key(VK_GAMEPAD_A);
    ASSERT_EQ(zither->GetState(), ZitherView::kPlaying);

    struct Case {
        int32_t cursorSide, cursorRow;  // where the arrows put the cursor first
        uint32_t button;
        int32_t playedSide;  // the place played is on the cursor's string
    };
    constexpr Case kCases[] = {
        {0, 2, VK_GAMEPAD_A, 0}, {1, 4, VK_GAMEPAD_A, 1}, {1, 0, VK_GAMEPAD_Y, 1}, {0, 3, VK_GAMEPAD_Y, 0},
        {1, 1, VK_GAMEPAD_X, 0}, {0, 1, VK_GAMEPAD_X, 0}, {0, 3, VK_GAMEPAD_B, 1}, {1, 2, VK_GAMEPAD_B, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.button) + " at " + std::to_string(c.cursorSide) + "," + std::to_string(c.cursorRow));
        // The next note, not yet caught.
        for (int k = 0; k < 40 && (!zither->IsNoteVisible() || zither->IsCaught()); ++k)
            ASSERT_TRUE(RunToTick(host->CurrentTick() + 1));
        ASSERT_TRUE(zither->IsNoteVisible());
        MoveCursor(zither->GetCursor(), c.cursorSide, c.cursorRow);
        const bool onNote = zither->GetNoteSide() == c.playedSide && zither->GetNoteRow() == c.cursorRow;
        const int32_t caughtBefore = zither->GetNotesCaught();
        Key(c.button);
        EXPECT_EQ(zither->GetCursor().GetColumn(), c.playedSide);
        EXPECT_EQ(zither->GetCursor().GetRow(), c.cursorRow);
        EXPECT_EQ(zither->GetNotesCaught(), caughtBefore + (onNote ? 1 : 0));
        // The note's own place by the button that plays it: caught.
        if (!onNote) {
            MoveCursor(zither->GetCursor(), zither->GetNoteSide(), zither->GetNoteRow());
            Key(zither->GetNoteSide() == 0 ? VK_GAMEPAD_X : VK_GAMEPAD_B);
            EXPECT_EQ(zither->GetNotesCaught(), caughtBefore + 1);
        }
        EXPECT_TRUE(zither->IsCaught());
        EXPECT_FALSE(zither->IsNoteVisible());
    }
}

// The cursor shows only once a key moves or uses it; a mouse player's board never has it. Shots:
// the tile cursor over the board, and the zither's cursor on a string just struck by its number key.
TEST_F(MiniGameKeysTest, TheCursorShowsOnlyOnceAKeyIsUsedAndFramesThePlaceAKeyActsOn) {
    REQUIRE_GAME_DIR();
    StartMainScreen("", {}, 3);
    auto* tiles = static_cast<TileMatchView*>(game->integration.FindView(kTileMatchViewId));
    ASSERT_TRUE(game->integration.PushStatus(kTileMatchViewId));
    ASSERT_TRUE(RunToTick(4));
    Key(VK_RIGHT);  // before the start the arrows do nothing
    EXPECT_FALSE(tiles->GetCursor().IsShown());
    Key(VK_RETURN);
    ASSERT_EQ(tiles->GetState(), TileMatchView::Playing);
    EXPECT_FALSE(tiles->GetCursor().IsShown());
    Click(TileMatchView::OriginOf(7).x + 40, TileMatchView::OriginOf(7).y + 50);
    EXPECT_TRUE(tiles->IsTurned(7));
    EXPECT_FALSE(tiles->GetCursor().IsShown()) << "a click shows no cursor";
    // The first arrow shows the cursor where it waits; the next ones move it, stopping at the edge.
    struct Step {
        uint32_t key;
        int32_t column, row;
    };
    constexpr Step kSteps[] = {{VK_DOWN, 0, 0}, {VK_UP, 0, 0}, {VK_LEFT, 0, 0}, {VK_RIGHT, 1, 0},
                               {VK_DOWN, 1, 1}, {VK_DOWN, 1, 2}, {VK_DOWN, 1, 3}, {VK_DOWN, 1, 3},
                               {VK_RIGHT, 2, 3}, {VK_RIGHT, 3, 3}};
    for (const Step& s : kSteps) {
        Key(s.key);
        EXPECT_TRUE(tiles->GetCursor().IsShown());
        EXPECT_EQ(tiles->GetCursor().GetColumn(), s.column) << s.key;
        EXPECT_EQ(tiles->GetCursor().GetRow(), s.row) << s.key;
    }
    // The frame lies just outside the tile.
    const TileMatchView::CellOrigin at = TileMatchView::OriginOf(3 * TileMatchView::kColumns + 3);
    const Point<long> bar = game->buffer.GetSpriteCoordinate(tiles->GetCursor().GetTopBar());
    EXPECT_EQ(bar.x, at.x - BoardCursor::kThickness);
    EXPECT_EQ(bar.y, at.y - BoardCursor::kThickness);
    EXPECT_EQ(game->buffer.IsSpriteVisible(tiles->GetCursor().GetTopBar()), 1);
    // Enter turns the framed tile, as a click on it does: the second of the pair begun on tile 7.
    const int32_t framed = 3 * TileMatchView::kColumns + 3;
    const int32_t kind7 = tiles->GetTile(7).kind, kindFramed = tiles->GetTile(framed).kind;
    const std::string out = test_support::Traced([&] { Key(VK_RETURN); });
    EXPECT_TRUE(tiles->IsFirstPickPending());
    EXPECT_NE(out.find(kind7 == kindFramed ? "tiles pair " + std::to_string(kind7)
                                           : "tiles miss " + std::to_string(kind7) + " " + std::to_string(kindFramed)),
              std::string::npos)
        << out;
    ASSERT_TRUE(RunToTick(host->CurrentTick() + 3));
    WriteShot("tiles_cursor.png");
    // Time up: the cursor goes with the board's round, and Enter pays the result.
    ASSERT_TRUE(RunToTick(host->CurrentTick() + TileMatchView::kTickLimit));
    ASSERT_EQ(tiles->GetState(), TileMatchView::Finished);
    EXPECT_FALSE(tiles->GetCursor().IsShown());
    EXPECT_NE(game->buffer.IsSpriteVisible(tiles->GetCursor().GetTopBar()), 1);
    Key(VK_RETURN);
    EXPECT_EQ(Status(), static_cast<uint32_t>(kMainGameViewId));

    // The zither: the note's number key strikes it and leaves the cursor on its place.
    auto* zither = static_cast<ZitherView*>(game->integration.FindView(kZitherViewId));
    ASSERT_TRUE(game->integration.PushStatus(kZitherViewId));
    ASSERT_TRUE(RunToTick(host->CurrentTick() + 3));
    Key(VK_SPACE);
    ASSERT_EQ(zither->GetState(), ZitherView::kPlaying);
    ASSERT_TRUE(RunToTick(host->CurrentTick() + 1));
    ASSERT_TRUE(zither->IsNoteVisible());
    EXPECT_FALSE(zither->GetCursor().IsShown());
    const int32_t side = zither->GetNoteSide(), row = zither->GetNoteRow();
    int32_t keySide = -1, keyRow = -1;
    const uint32_t key = static_cast<uint32_t>("1234567890"[side * ZitherView::kRows + row]);
    ASSERT_TRUE(ZitherView::PlaceOfKey(key, keySide, keyRow));
    EXPECT_EQ(keySide, side);
    EXPECT_EQ(keyRow, row);
    Key(key);
    EXPECT_EQ(zither->GetNotesCaught(), 1);
    EXPECT_TRUE(zither->GetCursor().IsShown());
    EXPECT_EQ(zither->GetCursor().GetColumn(), side);
    EXPECT_EQ(zither->GetCursor().GetRow(), row);
    ASSERT_TRUE(RunToTick(host->CurrentTick() + 1));
    WriteShot("zither_struck_by_key.png");
}

// The mini-games' help page names the keys and pad buttons that play them, and every row of it
// stays inside the page, in Chinese and in English.
TEST_F(MiniGameKeysTest, TheHelpPageListsTheKeysAndButtonsInRowsInsideThePage) {
    REQUIRE_GAME_DIR();
    const std::vector<std::string> keyLines = [] {
        std::vector<std::string> lines;
        bool inKeys = false;
        for (const content::Text& line : content::kMiniGameHelpLines) {
            inKeys = inKeys || std::string(line.source) == "【按鍵】";
            if (inKeys) lines.push_back(line.source);
        }
        return lines;
    }();
    ASSERT_GE(keyLines.size(), 6u);
    struct Case {
        const char* language;
        std::vector<const char*> mentions;  // words the rows must hold, in the language shown
    };
    const Case kCases[] = {
        {"zh_TW", {"Enter", "手把 A", "方向鍵", "十字鍵", "1～9", "LB", "RB", "1～5", "6～0", "X 左段", "B 右段", "Y"}},
        {"en", {"Enter", "pad A", "Arrow keys", "d-pad", "1 to 9", "LB", "RB", "1 to 5", "6 to 0", "X left", "B right", "Y"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.language);
        testing::internal::CaptureStderr();
        const bool used = lang::UseLanguage(test_support::GameDir().string(), c.language);
        testing::internal::GetCapturedStderr();
        ASSERT_TRUE(used);
        StartMainScreen("", {}, 1);
        auto* bells = static_cast<BellRingingView*>(game->integration.FindView(kBellRingingViewId));
        ASSERT_TRUE(game->integration.PushStatus(kBellRingingViewId));
        ASSERT_TRUE(RunToTick(4));
        Key(GameView::kHelpKey);
        ASSERT_TRUE(bells->IsHelpPageShown());
        std::set<std::string> pageRows;
        for (const QelGuider& sprite : bells->GetHelpPage().GetTextSprites()) pageRows.insert(game->buffer.GetTextUtf8(sprite));
        std::string page;
        for (const QelOffScreenBuffer::ShownText& t : game->buffer.ShownTexts()) {
            if (!pageRows.count(t.utf8)) continue;  // the screen under the page
            EXPECT_FALSE(t.Overflows()) << "\"" << t.utf8 << "\" is " << t.width << " x " << t.height << " in a box of "
                                        << t.boxWidth << " x " << t.boxHeight;
            page += t.utf8 + " ";
        }
        for (const std::string& line : keyLines) {
            // A broken row loses nothing: each line's words come in order on the page.
            std::istringstream words(lang::Shown(content::Text{"help page", line.c_str()}));
            size_t from = 0;
            for (std::string w; words >> w;) {
                const size_t at = page.find(w, from);
                EXPECT_NE(at, std::string::npos) << "\"" << w << "\" of \"" << line << "\"";
                if (at != std::string::npos) from = at + w.size();
            }
        }
        for (const char* mention : c.mentions) EXPECT_NE(page.find(mention), std::string::npos) << mention;
        if (std::string(c.language) == "en") WriteShot("help_minigame_keys_en.png");
        else WriteShot("help_minigame_keys.png");
        Key(VK_ESCAPE);
        EXPECT_FALSE(bells->IsHelpPageShown());
    }
    testing::internal::CaptureStderr();
    lang::UseLanguage("", "zh_TW");
    testing::internal::GetCapturedStderr();
}

}  // namespace
