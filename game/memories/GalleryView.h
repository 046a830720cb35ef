#pragma once
// View: the ending gallery, from the start menu. The eight endings in two rows of four: a reached
// one shows a picture of its sequence, its title and when and with whom it was first reached, and
// a left click replays its pages; one not yet reached shows a lock and no title. A right click
// returns to the start menu.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/memories/EndingGallery.h"
#include "game/shell/FocusRing.h"
#include "game/shell/GameView.h"
#include "qel/core/QelGuider.h"
#include "qel/core/QelRect.h"

class GalleryView : public GameView {
    QAF_DECLARE_MESSAGE_MAP()

public:
    unsigned char Enable() override;
    unsigned char Disable() override;
    unsigned char OnLButtonDown(uint32_t flags, int32_t x, int32_t y);
    unsigned char OnRButtonDown(uint32_t flags, int32_t x, int32_t y);
    // F1 opens the help page, any key closes it; the arrows move a framed focus over the eight
    // tiles, Enter or Space clicks the focused one, Escape or Backspace is the right click.
    unsigned char OnKeyDown(uint32_t key, int32_t repeat, int32_t flags);
    // The focus follows the pointer; the keys' frame goes.
    unsigned char OnMouseMove(uint32_t flags, int32_t x, int32_t y);
    // The ending whose tile has the focus, or -1; whether its frame is shown.
    int32_t GetFocusedEnding() const { return focus.Focused() ? focus.Focused()->id : -1; }
    bool IsFocusFrameShown() const { return focus.IsFrameShown(); }

    // The tile of an ending (0..7) and the ending under a point (-1 when none).
    static QelRect TileRect(int32_t ending);
    static int32_t EndingAt(int32_t x, int32_t y);
    // The eight tiles as focus items, in reading order, each named by its ending.
    static std::vector<FocusRing::Item> TileItems();

    const EndingGallery& GetGallery() const { return gallery; }
    // What the last reading of the gallery file said about a damaged file ("" when none).
    const std::string& GetNotice() const { return notice; }
    bool IsLockShown(int32_t ending) const { return locks[static_cast<size_t>(ending)].IsValid(); }
    bool IsPictureShown(int32_t ending) const { return thumbs[static_cast<size_t>(ending)].IsValid(); }

private:
    struct Shown {
        QelGuider sprite, pic;
    };
    Shown& Add();
    void Filled(long x, long y, long w, long h, uint16_t colour, long z);
    // A text shown in the language in use, in a box `boxWidth` pixels wide.
    void Label(const std::string& utf8, long x, long y, long boxWidth, uint16_t colour, long z);
    // A tile's line in a language with spaces, broken into rows of the tile's width from `y`;
    // returns the y of the row after it.
    long LabelRows(const std::string& utf8, long x, long y, uint16_t colour);

    EndingGallery gallery;
    std::string notice;
    std::vector<Shown> shown;
    std::array<QelGuider, EndingGallery::kEndings> thumbs{}, locks{};
    FocusRing focus;
};
