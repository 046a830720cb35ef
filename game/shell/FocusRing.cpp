/*
 * Keeps the focus as an index into the item list, with -1 for none, and draws a frame around that
 * item. Key moves score the other items by distance and direction, while FocusId and SetItems find
 * an item by its id, so the focus can survive a rebuilt list. Moving the focus does not touch the
 * buffer: the frame follows at the next UpdateFrame, which shows it only while the keys are in
 * charge.
 */
#include "game/shell/FocusRing.h"

#include <algorithm>
#include <utility>

#include "game/shell/OutlinePicture.h"
#include "qel/app/QafMessages.h"
#include "qel/compositor/QelOffScreenBuffer.h"

namespace {

constexpr long kFrameWidth = 2;

}  // namespace

std::optional<FocusRing::Direction> FocusRing::DirectionOf(uint32_t key) {
    switch (key) {
        case VK_LEFT: return Direction::Left;
        case VK_RIGHT: return Direction::Right;
        case VK_UP: return Direction::Up;
        case VK_DOWN: return Direction::Down;
        default: return std::nullopt;
    }
}

bool FocusRing::IsChooseKey(uint32_t key) { return key == VK_RETURN || key == VK_SPACE; }

bool FocusRing::IsBackKey(uint32_t key) { return key == VK_ESCAPE || key == VK_BACK; }

void FocusRing::SetItems(std::vector<Item> newItems) {
    // The id is copied before the list is replaced, because the old index may point at another
    // item, or past the end, in the new one.
    const std::optional<int32_t> keep = focused >= 0 ? std::optional<int32_t>(items[focused].id) : std::nullopt;
    items = std::move(newItems);
    focused = -1;
    if (keep) FocusId(keep);
}

const FocusRing::Item* FocusRing::Focused() const { return focused >= 0 ? &items[focused] : nullptr; }

bool FocusRing::Move(Direction direction) {
    // Set before any early return, so an arrow with nowhere to go still brings up the frame on the
    // focused item.
    byKeys = true;
    if (items.empty()) return false;
    const int32_t next = focused < 0 ? 0 : Nearest(items, focused, direction);
    if (next < 0 || next == focused) return false;
    focused = next;
    return true;
}

bool FocusRing::FocusId(std::optional<int32_t> id) {
    // Cleared first, so an id that is not found drops the old focus too.
    focused = -1;
    if (!id) return false;
    for (size_t k = 0; k < items.size(); ++k)
        if (items[k].id == *id) {
            focused = static_cast<int32_t>(k);
            return true;
        }
    return false;
}

const FocusRing::Item* FocusRing::ItemAt(long x, long y) const {
    for (const Item& item : items)
        if (x >= item.left && x <= item.right && y >= item.top && y <= item.bottom) return &item;
    return nullptr;
}

int32_t FocusRing::Nearest(const std::vector<Item>& items, int32_t from, Direction direction) {
    if (from < 0 || from >= static_cast<int32_t>(items.size())) return -1;
    const Item& origin = items[from];
    int32_t best = -1;
    long bestScore = 0;
    for (size_t k = 0; k < items.size(); ++k) {
        if (static_cast<int32_t>(k) == from) continue;
        const Item& item = items[k];
        const long dx = item.CentreX() - origin.CentreX(), dy = item.CentreY() - origin.CentreY();
        // Across the direction, the gap between the two items' spans: none when they overlap.
        const long gapX = std::max({0L, item.left - origin.right, origin.left - item.right});
        const long gapY = std::max({0L, item.top - origin.bottom, origin.top - item.bottom});
        const bool horizontal = direction == Direction::Left || direction == Direction::Right;
        const long along = direction == Direction::Left ? -dx : direction == Direction::Right ? dx
                           : direction == Direction::Up ? -dy : dy;
        // Distance along runs between centres but the gap across runs between edges, so a wide
        // item that overlaps the origin's span counts as straight ahead.
        const long across = horizontal ? gapY : gapX;
        // Only what lies within 45 degrees of the direction: a far corner is reached by its own arrow.
        if (along <= 0 || across > along) continue;
        // Sideways gaps cost double: an item 100 along with no gap scores 100 and beats one 60
        // along with a gap of 30, which scores 120.
        const long score = along + 2 * across;
        if (best < 0 || score < bestScore) best = static_cast<int32_t>(k), bestScore = score;
    }
    return best;
}

void FocusRing::UpdateFrame(QelOffScreenBuffer& buffer, long z, uint16_t colour) {
    const Item* item = byKeys ? Focused() : nullptr;
    if (!item) {
        RemoveFrame(buffer);
        return;
    }
    // Only the rectangle is compared, so repeated calls for an unmoved item keep the existing
    // picture and sprite.
    if (frameSprite.IsValid() && item->left == frameFor.left && item->top == frameFor.top &&
        item->right == frameFor.right && item->bottom == frameFor.bottom)
        return;
    RemoveFrame(buffer);
    // Edges are inclusive, hence the 1: an item from 10 to 19 is 10 wide, its frame 14, placed at
    // 8 to surround it.
    const long width = item->right - item->left + 1 + 2 * kFrameWidth;
    const long height = item->bottom - item->top + 1 + 2 * kFrameWidth;
    framePic = buffer.CreatePic(QelGuider());
    PaintOutlinePicture(*buffer.GetPicBlockPtr(framePic), width, height, colour, kFrameWidth);
    frameSprite = buffer.CreateSprite(framePic, z);
    buffer.MoveSprite(frameSprite, item->left - kFrameWidth, item->top - kFrameWidth);
    frameFor = *item;
}

void FocusRing::RemoveFrame(QelOffScreenBuffer& buffer) {
    // The sprite goes before the picture it was made from; resetting both handles then lets this
    // be called again with no frame up.
    if (frameSprite.IsValid()) buffer.RemoveSprite(frameSprite);
    if (framePic.IsValid()) buffer.RemovePic(framePic);
    frameSprite = QelGuider();
    framePic = QelGuider();
}
