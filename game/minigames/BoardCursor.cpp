/*
 * Draws a movable frame around one cell of a grid, built from four thin sprites, one for each
 * side. Arrow keys and direct placement both clamp the cell to the grid and end in Place, which
 * creates the bars when they are first needed and afterwards only moves them. Hiding keeps the
 * bars for the next showing, while Remove hands them back to the buffer and forgets their guiders.
 */
#include "game/minigames/BoardCursor.h"

#include <algorithm>
#include <array>

#include "game/shell/Colour16.h"
#include "qel/app/QafMessages.h"
#include "qel/compositor/QelOffScreenBuffer.h"

namespace {

// A vermilion that stands out on the games' boards without the boards' own reds.
constexpr uint16_t kCursorInk = Rgb(248, 40, 40);

struct Move {
    uint32_t key;
    int32_t dx, dy;
};
constexpr Move kMoves[] = {{VK_LEFT, -1, 0}, {VK_RIGHT, 1, 0}, {VK_UP, 0, -1}, {VK_DOWN, 0, 1}};

}  // namespace

// Only forgets the guiders and gives nothing back to the buffer, so bars that still exist there
// have to go through Remove instead.
void BoardCursor::Reset() {
    column = row = 0;
    shown = false;
    for (QelGuider& bar : bars) bar = QelGuider();
    for (QelGuider& pic : barPics) pic = QelGuider();
}

bool BoardCursor::Step(QelOffScreenBuffer& buffer, uint32_t key) {
    const Move* move = std::find_if(std::begin(kMoves), std::end(kMoves), [key](const Move& m) { return m.key == key; });
    if (move == std::end(kMoves)) return false;
    // The first key only shows the cursor where it waits, so the player sees it before it moves.
    if (shown) {
        // At the edge the cell stays put, but the key still counts as taken: with 5 columns, a
        // step right from column 4 gives 5, clamped back to 4.
        column = std::clamp(column + move->dx, 0, columns - 1);
        row = std::clamp(row + move->dy, 0, rows - 1);
    }
    Show(buffer);
    return true;
}

void BoardCursor::MoveTo(QelOffScreenBuffer& buffer, int32_t toColumn, int32_t toRow) {
    column = std::clamp(toColumn, 0, columns - 1);
    row = std::clamp(toRow, 0, rows - 1);
    Show(buffer);
}

void BoardCursor::Show(QelOffScreenBuffer& buffer) {
    shown = true;
    Place(buffer);
}

void BoardCursor::Hide(QelOffScreenBuffer& buffer) {
    if (!shown) return;
    shown = false;
    for (QelGuider& bar : bars)
        if (bar.IsValid()) buffer.SetSpriteVisible(bar, false);
    buffer.Redraw(true, false);
}

void BoardCursor::Remove(QelOffScreenBuffer& buffer) {
    for (QelGuider& bar : bars)
        if (bar.IsValid()) buffer.RemoveSprite(bar);
    for (QelGuider& pic : barPics)
        if (pic.IsValid()) buffer.RemovePic(pic);
    Reset();
}

void BoardCursor::Place(QelOffScreenBuffer& buffer) {
    const Box box = boxOf(column, row);
    // For a box at 100, 50 of 40 by 30 the top bar is 46 by 3 at 97, 47 and the left bar 3 by 30
    // at 97, 50: the corners belong to the top and bottom bars, so no two bars overlap.
    const long t = kThickness;
    // The frame lies just outside the place, so it hides nothing of it.
    const Box sides[4] = {{box.x - t, box.y - t, box.width + 2 * t, t},
                          {box.x - t, box.y + box.height, box.width + 2 * t, t},
                          {box.x - t, box.y, t, box.height},
                          {box.x + box.width, box.y, t, box.height}};
    for (int k = 0; k < 4; ++k) {
        // A bar keeps the size it was created with and is only moved later, so boxOf has to give
        // the same width and height for each place.
        if (!bars[k].IsValid()) {
            barPics[k] = buffer.CreatePic(QelGuider());
            const std::array<unsigned char, 2> fill = PixelBytes(kCursorInk);
            buffer.GetPicBlockPtr(barPics[k])->Reset(QelPicBlock::Color16, sides[k].width, sides[k].height, fill.data());
            bars[k] = buffer.CreateSprite(barPics[k], kZ);
            buffer.SetMask(bars[k], false);
        }
        buffer.MoveSprite(bars[k], sides[k].x, sides[k].y);
        buffer.SetSpriteVisible(bars[k], true);
    }
    buffer.Redraw(true, false);
}
