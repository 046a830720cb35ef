#pragma once
// View: the tile-matching game of the spring festival. Twenty-four face-down tiles hold twelve
// faces, two of each; the player turns two at a time, a matching pair is removed and pays money,
// a miss turns both back. The game ends when every pair is found or 450 ticks have passed; the
// click on the result pays the money won and returns to the screen that started the game.
#include <array>
#include <cstdint>

#include "game/minigames/BoardCursor.h"
#include "game/minigames/MiniGameView.h"
#include "qel/core/QelGuider.h"

class TileMatchView : public MiniGameView {
    QAF_DECLARE_MESSAGE_MAP()

public:
    static constexpr int32_t kKindCount = 12;
    static constexpr int32_t kCopyCount = 2;
    static constexpr int32_t kColumns = 6;
    static constexpr int32_t kRows = 4;
    static constexpr int32_t kCellCount = kColumns * kRows;
    static constexpr int32_t kTickLimit = 450;
    static constexpr long kTileWidth = 80, kTileHeight = 100;
    // A layout entry not dealt yet.
    static constexpr int32_t kEmpty = 9999;

    enum State : uint8_t { Playing = 0, WaitingForStart = 1, Finished = 255 };

    // The tile lying in a cell: its face kind and which of the kind's two copies it is.
    struct Tile {
        int32_t kind = kEmpty;
        int32_t copy = kEmpty;
    };

    struct CellOrigin {
        long x, y;
    };

    // The cell a click at (x, y) hits, or -1 for the gaps between tiles and the border.
    static int32_t CellAt(int32_t x, int32_t y);
    // Where a cell's tile is drawn.
    static CellOrigin OriginOf(int32_t cell);
    // Money paid for finding the pair of a kind (0 for a kind that does not exist).
    static int32_t RewardOf(int32_t kind);

    unsigned char Initialize() override;
    unsigned char Exit() override;
    unsigned char Enable() override;
    unsigned char Disable() override;
    unsigned char OnTimer(uint32_t timerId) override;
    unsigned char OnLButtonDown(uint32_t flags, int32_t x, int32_t y);
    // The arrows move the cursor over the board; Enter or Space acts as a click on the cursor's
    // tile (and on the start prompt and the result).
    unsigned char OnKeyDown(uint32_t key, int32_t repeat, int32_t flags);

    State GetState() const { return state; }
    const Tile& GetTile(int32_t cell) const { return layout[cell]; }
    bool IsTurned(int32_t cell) const { return turned[cell] != 0; }
    bool IsFirstPickPending() const { return firstPickPending != 0; }
    int32_t GetPairsFound() const { return pairsFound; }
    int32_t GetTicksUsed() const { return ticksUsed; }
    int32_t GetMoneyWon() const { return moneyWon; }
    const QelGuider& GetFaceUpAnim(int32_t kind, int32_t copy) const { return faceUpAnims[kind][copy]; }
    const QelGuider& GetFaceDownAnim(int32_t kind, int32_t copy) const { return faceDownAnims[kind][copy]; }
    const BoardCursor& GetCursor() const { return cursor; }

private:
    // A click, or Enter, with `cell` the tile it falls on (-1 for none).
    void Choose(int32_t cell);
    void Deal();
    void TurnUp(int32_t cell);
    // Both tiles of the current pair: removed when they match, turned back over when not.
    void ComparePair();
    // Shows the dialog with the money won.
    void ShowResult();
    void ShowCountdown();
    QelGuider& FaceUpAnimAt(int32_t cell);
    QelGuider& FaceDownAnimAt(int32_t cell);

    QelGuider boardPic, boardSprite;
    QelGuider faceUpAnims[kKindCount][kCopyCount] = {};
    QelGuider faceDownAnims[kKindCount][kCopyCount] = {};
    std::array<Tile, kCellCount> layout{};
    unsigned char firstPickPending = 1;
    int32_t firstPick = 0;
    int32_t secondPick = 0;
    std::array<unsigned char, kCellCount> turned{};
    int32_t pairsFound = 0;
    int32_t ticksUsed = 0;
    int32_t moneyWon = 0;
    State state = WaitingForStart;
    BoardCursor cursor{kColumns, kRows, [](int32_t column, int32_t row) {
                           const CellOrigin at = OriginOf(row * kColumns + column);
                           return BoardCursor::Box{at.x, at.y, kTileWidth, kTileHeight};
                       }};
};
