/*
 * Runs a timed game of finding pairs among face-down tiles, each pair paying money by its face.
 * Enable resets the round, loads the animations, deals and shows the start prompt. Mouse and
 * keyboard both end in Choose, which acts by state: it starts the round, turns tiles while
 * playing, or pays and leaves once finished. The round finishes either in OnTimer, when the ticks
 * run out, or in ComparePair, with the last pair; both set Finished before calling ShowResult. The
 * money gathers in moneyWon and reaches the daughter's record only with the click that closes the
 * result.
 */
#include "game/minigames/TileMatchView.h"

#include <cstdlib>
#include <string>

#include "game/content/MiniGameLines.h"
#include "game/shell/GameIntegration.h"
#include "game/shell/Language.h"
#include "game/shell/MusicTracks.h"
#include "game/state/AttributeSheet.h"
#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/platform/TextCodec.h"
#include "qel/platform/Trace.h"

namespace {

constexpr uint32_t kGamePicGroup = 5;
constexpr uint32_t kTileAnimSet = 1;
constexpr unsigned char kTileMatchTrack = music_tracks::kTileMatch;

// Smaller depths lie in front, so the dialog box at 20000 and its message at 10000 cover the
// board.
constexpr long kBoardDepth = 70000;


// The grid: a tile is 80 x 100 in a pitch of 90 x 108 from (55, 8).
constexpr long kGridX = 55, kGridY = 8;
constexpr long kPitchX = 90, kPitchY = 108;
constexpr long kTileWidth = TileMatchView::kTileWidth, kTileHeight = TileMatchView::kTileHeight;

// A kind's index also picks its animations and is stored in the dealt tile, so key part and reward
// must stay together. A cleared board pays 3 x 100 + 9 x 30 = 570.
struct FaceKind {
    const char* keyPart;  // UTF-8
    int32_t reward;
};

// By kind index: the part of the animation keys naming the face, and the money its pair pays.
constexpr FaceKind kFaceKinds[TileMatchView::kKindCount] = {
    {"白板", 100}, {"紅中", 100}, {"青發", 100}, {"一萬", 30}, {"二萬", 30}, {"三萬", 30},
    {"一筒", 30},  {"二筒", 30},  {"三筒", 30},  {"一鳥", 30}, {"二索", 30}, {"三索", 30},
};

constexpr const char* kAnimKeyPrefix = "小遊戲_翻牌_";
constexpr const char* kFaceUpSuffix = "_正翻";
constexpr const char* kFaceDownSuffix = "_反翻";

}  // namespace

// The timer row names GameView::OnTimer but still reaches this view's own handler, because a call
// through a pointer to a virtual member picks the override.
QAF_BEGIN_MESSAGE_MAP(TileMatchView, QelWnd)
    QafOnMouse<&TileMatchView::OnLButtonDown>(WM_LBUTTONDOWN),
    QafOnMouse<&GameView::OnUnusedButton>(WM_RBUTTONDOWN),
    QafOnKey<&TileMatchView::OnKeyDown>(WM_KEYDOWN),
    QafOnTimer<&GameView::OnTimer>(),
QAF_END_MESSAGE_MAP()

int32_t TileMatchView::CellAt(int32_t x, int32_t y) {
    // A tile's left and top edge pixels belong to the gap before it; its right and bottom ones to it.
    for (int32_t row = 0; row < kRows; ++row) {
        const long top = kGridY + kPitchY * row;
        if (!(top < y && y <= top + kTileHeight)) continue;
        for (int32_t column = 0; column < kColumns; ++column) {
            const long left = kGridX + kPitchX * column;
            if (left < x && x <= left + kTileWidth) return row * kColumns + column;
        }
    }
    return -1;
}

// The reverse of CellAt's numbering, for a valid cell: kColumns + 1 gives (145, 116).
TileMatchView::CellOrigin TileMatchView::OriginOf(int32_t cell) {
    return {kGridX + kPitchX * (cell % kColumns), kGridY + kPitchY * (cell / kColumns)};
}

int32_t TileMatchView::RewardOf(int32_t kind) {
    return kind >= 0 && kind < kKindCount ? kFaceKinds[kind].reward : 0;
}

unsigned char TileMatchView::Initialize() {
    CreateFont();
    state = WaitingForStart;
    firstPickPending = 1;
    firstPick = 0;
    secondPick = 0;
    pairsFound = 0;
    ticksUsed = 0;
    moneyWon = 0;
    layout.fill(Tile{});
    turned.fill(0);
    return 1;
}

unsigned char TileMatchView::Exit() {
    DeleteFont();
    return 1;
}

// Each showing is a fresh round, so Initialize runs first: the countdown and the prompt below need
// its font, and Deal needs its cleared layout.
unsigned char TileMatchView::Enable() {
    Initialize();
    cursor.Reset();
    if (integration->MusicPlays()) integration->cdPlayer.PlayTrack(kTileMatchTrack);

    boardSprite = CreateGameSprite(kGamePicGroup, qel::platform::Big5("小遊戲_翻牌_底圖"), 0, 0, kBoardDepth, &boardPic);
    pQOSB->SetMask(boardSprite, false);
    pQOSB->SetSpriteVisible(boardSprite, true);

    for (int32_t kind = 0; kind < kKindCount; ++kind) {
        const std::string key = std::string(kAnimKeyPrefix) + kFaceKinds[kind].keyPart;
        const std::string up = qel::platform::Utf8ToBig5(key + kFaceUpSuffix);
        const std::string down = qel::platform::Utf8ToBig5(key + kFaceDownSuffix);
        // Each copy has its own pair of animations, since tiles of one kind lie in different cells
        // and turn on their own.
        for (int32_t copy = 0; copy < kCopyCount; ++copy) {
            faceUpAnims[kind][copy] = CreateGameAnim(kTileAnimSet, up.c_str());
            faceDownAnims[kind][copy] = CreateGameAnim(kTileAnimSet, down.c_str());
        }
    }

    Deal();

    CreateCountdown(kTickLimit - ticksUsed);
    ShowStartPrompt();

    pQOSB->Redraw(true, true);
    return 1;
}

unsigned char TileMatchView::Disable() {
    for (int32_t kind = 0; kind < kKindCount; ++kind) {
        for (int32_t copy = 0; copy < kCopyCount; ++copy) {
            integration->DestroyAnim(faceUpAnims[kind][copy]);
            integration->DestroyAnim(faceDownAnims[kind][copy]);
        }
    }
    pQOSB->RemoveSprite(boardSprite);
    cursor.Remove(*pQOSB);
    RemoveFrame();
    pQOSB->RemovePic(boardPic);
    return 1;
}

// Puts each tile in a random free cell, drawing again while the cell is taken. The loop ends only
// if the layout was cleared beforehand and has at least as many cells as there are tiles. A dealt
// tile shows its face-up animation without starting it; TurnUp starts it when the tile is picked.
void TileMatchView::Deal() {
    for (int32_t kind = 0; kind < kKindCount; ++kind) {
        for (int32_t copy = 0; copy < kCopyCount; ++copy) {
            int32_t cell = 0;
            do {
                cell = std::rand() % kCellCount;
            } while (layout[cell].kind != kEmpty);
            layout[cell] = Tile{kind, copy};
            const CellOrigin at = OriginOf(cell);
            integration->MoveAnim(faceUpAnims[kind][copy], at.x, at.y, 0);
            integration->ShowAnim(faceUpAnims[kind][copy], 1);
        }
    }
}

unsigned char TileMatchView::OnTimer(uint32_t timerId) {
    GameView::OnTimer(timerId);
    // Time counts only while playing, so the start prompt and the result cost none. The state
    // changes on the tick that reaches kTickLimit, which keeps the result from being shown again
    // on the next one.
    if (state == Playing) {
        ++ticksUsed;
        if (ticksUsed < kTickLimit) {
            ShowCountdown();
            pQOSB->RedrawSprite(countdownSprite, false);
        } else {
            state = Finished;
            // The clock reads 0 once the time is up.
            ShowCountdown();
            cursor.Hide(*pQOSB);
            ShowResult();
            pQOSB->Redraw(true, false);
        }
    }
    // The integration advances every running animation once a tick after this handler and
    // presents the frame; advancing set 1 here as well would play the tiles at twice the speed
    // and turn a missed pair back before the player could see it.
    pQOSB->DrawToScreen(0, 0);
    return 1;
}

unsigned char TileMatchView::OnLButtonDown(uint32_t, int32_t x, int32_t y) {
    if (CloseHelpPage()) return 1;  // the click only closes the help page
    // The cell matters only while playing; in the other states a click anywhere starts the round
    // or closes the result.
    Choose(CellAt(x, y));
    return 1;
}

// Returns 0 for a key that was used and 1 for one left over. The help page comes first, so the key
// that closes it neither moves the cursor nor turns a tile. Held keys are dropped only after the
// cursor has had its turn, so the repeat check covers just Enter and Space.
unsigned char TileMatchView::OnKeyDown(uint32_t key, int32_t repeat, int32_t flags) {
    if (!OnHelpKey(key, repeat, flags)) return 0;
    if (state == Playing && cursor.Step(*pQOSB, key)) return 0;
    if (!IsChooseKey(key)) return 1;
    // A held key chooses once, as a held button does.
    if (IsHeldRepeat(flags)) return 0;
    if (state == Playing) cursor.Show(*pQOSB);
    Choose(state == Playing ? cursor.GetCell() : -1);
    return 0;
}

void TileMatchView::Choose(int32_t cell) {
    switch (state) {
        case Finished:
            HideMessage();
            pQOSB->Redraw(true, true);
            // The only place the record is paid; it comes before PopStatus, which ends the view.
            integration->daughter.attributes.Add(AttributeSheet::Money, moneyWon);
            qel::platform::Trace("tiles paid " + std::to_string(moneyWon));
            integration->PopStatus(1);
            return;
        case WaitingForStart:
            HideMessage();
            state = Playing;
            qel::platform::Trace("tiles start");
            pQOSB->Redraw(true, true);
            return;
        case Playing:
            break;
    }

    // A turned cell is refused, so the first pick cannot be matched with itself and the cells of
    // found pairs, which stay marked, are dead.
    if (cell < 0 || turned[cell]) return;
    TurnUp(cell);
    if (firstPickPending) {
        PlayEffect(SoundEffect::CardFlip);
        firstPick = cell;
        firstPickPending = 0;
        return;
    }
    // ComparePair reads both picks, so the flag is set back for a new first pick only after it.
    secondPick = cell;
    ComparePair();
    pQOSB->Redraw(true, true);
    firstPickPending = 1;
}

// Hides the face-down animation that an earlier miss may have left in the cell, then starts the
// face-up one at the same place.
void TileMatchView::TurnUp(int32_t cell) {
    turned[cell] = 1;
    integration->ShowAnim(FaceDownAnimAt(cell), 0);
    const CellOrigin at = OriginOf(cell);
    QelGuider& up = FaceUpAnimAt(cell);
    integration->MoveAnim(up, at.x, at.y, 0);
    integration->ActiveAnim(up);
}

// On a match both tiles are hidden and their turned marks stay set; on a miss both marks are
// cleared, so the tiles can be picked again. Two tiles of kind 0 add 100 to moneyWon, two of kind
// 3 add 30.
void TileMatchView::ComparePair() {
    const int32_t kind = layout[firstPick].kind;
    if (kind == layout[secondPick].kind) {
        integration->ShowAnim(FaceUpAnimAt(firstPick), 0);
        integration->ShowAnim(FaceUpAnimAt(secondPick), 0);
        moneyWon += RewardOf(kind);
        ++pairsFound;
        qel::platform::Trace("tiles pair " + std::to_string(kind) + " money " + std::to_string(moneyWon));
        PlayEffect(SoundEffect::Right);
        if (pairsFound == kKindCount) {
            // Leaving Playing here also stops the clock, so OnTimer cannot finish the same round a
            // second time.
            state = Finished;
            cursor.Hide(*pQOSB);
            ShowResult();
        }
        return;
    }
    for (const int32_t cell : {firstPick, secondPick}) {
        integration->ShowAnim(FaceUpAnimAt(cell), 0);
        const CellOrigin at = OriginOf(cell);
        QelGuider& down = FaceDownAnimAt(cell);
        integration->MoveAnim(down, at.x, at.y, 0);
        integration->ActiveAnim(down);
        turned[cell] = 0;
    }
    qel::platform::Trace("tiles miss " + std::to_string(kind) + " " + std::to_string(layout[secondPick].kind));
    PlayEffect(SoundEffect::Wrong);
}

void TileMatchView::ShowResult() {
    // The result stays until a click pays it.
    ShowMessage(lang::Format(lang::Shown(content::kTileMatchResult), {std::to_string(moneyWon)}), true);
    ShowTipLine(lang::Format(lang::Shown(content::kTileMatchPairs),
                             {std::to_string(pairsFound), std::to_string(static_cast<int>(kKindCount))}));
    // What the click will pay, as the other games' results say what they changed.
    const AttributeSheet& before = integration->daughter.attributes;
    // The payment is tried on a copy, with the same Add that Choose later uses on the record, so
    // the line shows what the click will do while the record stays as it is. Pairs of 100, 30 and
    // 30 show as money +160.
    AttributeSheet after = before;
    after.Add(AttributeSheet::Money, moneyWon);
    ShowChanges(before, after);
    qel::platform::Trace("tiles result pairs " + std::to_string(pairsFound) + " money " + std::to_string(moneyWon) +
                         " ticks " + std::to_string(ticksUsed));
    // Every pair found wins; a board left half done still pays what it found.
    PlayEffect(pairsFound == kKindCount ? SoundEffect::Win : moneyWon > 0 ? SoundEffect::Coins : SoundEffect::Lose);
}

void TileMatchView::ShowCountdown() {
    SetCountdown(kTickLimit - ticksUsed);
}

// The cell must hold a dealt tile, as its kind and copy are used as indexes unchecked; the same
// goes for FaceDownAnimAt.
QelGuider& TileMatchView::FaceUpAnimAt(int32_t cell) {
    const Tile& tile = layout[cell];
    return faceUpAnims[tile.kind][tile.copy];
}

QelGuider& TileMatchView::FaceDownAnimAt(int32_t cell) {
    const Tile& tile = layout[cell];
    return faceDownAnims[tile.kind][tile.copy];
}
