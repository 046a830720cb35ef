#pragma once
// The keyboard's focus on a screen: the items that take a click, as rectangles in the screen's
// own order, one of them focused. The arrow keys move it to the nearest item in their direction,
// the mouse puts it on the item under the pointer, and a frame sprite shows it once a key moved it.
#include <cstdint>
#include <optional>
#include <vector>

#include "game/shell/Colour16.h"
#include "qel/core/QelGuider.h"

class QelOffScreenBuffer;

// The frame's colour on every screen: the main screen's hover frame's.
inline constexpr uint16_t kFocusFrameColour = Rgb(232, 176, 40);

class FocusRing {
public:
    enum class Direction { Left, Right, Up, Down };
    struct Item {
        int32_t id = 0;  // the screen's name for it, kept across a rebuild of the items
        long left = 0, top = 0, right = 0, bottom = 0;  // inclusive
        long CentreX() const { return (left + right) / 2; }
        long CentreY() const { return (top + bottom) / 2; }
    };

    // The arrow (or the pad's d-pad twin) a key stands for, if any.
    static std::optional<Direction> DirectionOf(uint32_t key);
    // Enter or Space: choose the focused item, as a left click on its centre.
    static bool IsChooseKey(uint32_t key);
    // Escape or Backspace: what the right button does there.
    static bool IsBackKey(uint32_t key);

    // The items now on the screen; the focus stays on the item of the same id, else it is lost.
    void SetItems(std::vector<Item> items);
    const std::vector<Item>& Items() const { return items; }
    // The focused item, or none.
    const Item* Focused() const;
    // Moves the focus to the nearest item in that direction (the first item when none is
    // focused); true when the focus changed. A move by key makes the frame visible.
    bool Move(Direction direction);
    // Focuses the item of that id (false when there is none); nullopt forgets the focus.
    bool FocusId(std::optional<int32_t> id);
    // The item under a point, or none: the mouse's focus.
    const Item* ItemAt(long x, long y) const;
    // Whether a key moved the focus since the mouse last did.
    bool ByKeys() const { return byKeys; }
    void SetByKeys(bool keys) { byKeys = keys; }

    // The index of the nearest item from `from` in `direction`, or -1: among the items ahead
    // (by centre) whose gap across the direction is no more than their distance along it, the
    // least distance along plus twice the gap across; ties go to the earlier item.
    static int32_t Nearest(const std::vector<Item>& items, int32_t from, Direction direction);

    // The frame around the focused item on layer z of the buffer, shown while ByKeys(); removed otherwise.
    void UpdateFrame(QelOffScreenBuffer& buffer, long z, uint16_t colour = kFocusFrameColour);
    void RemoveFrame(QelOffScreenBuffer& buffer);
    bool IsFrameShown() const { return frameSprite.IsValid(); }

private:
    std::vector<Item> items;
    int32_t focused = -1;
    bool byKeys = false;
    QelGuider frameSprite, framePic;
    Item frameFor{-1, 0, 0, -1, -1};
};
