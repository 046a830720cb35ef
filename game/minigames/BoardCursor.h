#pragma once
// The keyboard's and pad's cursor over a mini-game's board: a frame around one place of a grid,
// moved by the arrow keys. It shows only once a key has moved or used it, so a mouse player never
// sees it; the game then acts on the cursor's place as a click there would.
#include <cstdint>

#include "qel/core/QelGuider.h"

class QelOffScreenBuffer;

class BoardCursor {
public:
    // The frame of a place, in screen pixels.
    struct Box {
        long x, y, width, height;
    };
    using BoxOf = Box (*)(int32_t column, int32_t row);

    BoardCursor(int32_t columns, int32_t rows, BoxOf boxOf) : columns(columns), rows(rows), boxOf(boxOf) {}

    // Back on the first place, hidden, with no sprites (a game's Enable starts with this).
    void Reset();
    // An arrow key moves the cursor one place, stopping at the board's edge, and shows it; false
    // for any other key.
    bool Step(QelOffScreenBuffer& buffer, uint32_t key);
    // Puts the cursor on a place and shows it.
    void MoveTo(QelOffScreenBuffer& buffer, int32_t column, int32_t row);
    // Shows the cursor where it is.
    void Show(QelOffScreenBuffer& buffer);
    void Hide(QelOffScreenBuffer& buffer);
    // Removes the frame's sprites and pictures.
    void Remove(QelOffScreenBuffer& buffer);

    int32_t GetColumn() const { return column; }
    int32_t GetRow() const { return row; }
    int32_t GetCell() const { return row * columns + column; }
    bool IsShown() const { return shown; }
    // The top bar of the frame (for tests: where it stands and whether it shows).
    const QelGuider& GetTopBar() const { return bars[0]; }

    static constexpr long kThickness = 3;
    static constexpr long kZ = 5000;  // in front of the board and its pieces

private:
    void Place(QelOffScreenBuffer& buffer);

    int32_t columns, rows;
    BoxOf boxOf;
    int32_t column = 0, row = 0;
    bool shown = false;
    // Top, bottom, left, right; each bar has a picture of its own size.
    QelGuider bars[4] = {}, barPics[4] = {};
};
