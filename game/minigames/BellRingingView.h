#pragma once
// View: the bell ringing of the yearly promotion. Nine bells in three rows of three; for 600 ticks
// a note sign appears over one bell after a pause that depends on the daughter's luck, and the
// player strikes that bell by clicking the sign. Three quarters of the signs struck pass the test
// and raise the court rank by one.
#include <array>
#include <cstdint>

#include "game/minigames/BoardCursor.h"
#include "game/minigames/MiniGameView.h"
#include "qel/core/QelGuider.h"

class DaughterRecord;

class BellRingingView : public MiniGameView {
    QAF_DECLARE_MESSAGE_MAP()

public:
    static constexpr int32_t kBellColumns = 3;
    static constexpr int32_t kBellRows = 3;
    static constexpr int32_t kGameTicks = 600;
    static constexpr uint8_t kWaiting = 1;
    static constexpr uint8_t kPlaying = 0;
    // Time is up and the result written: nothing more happens until the view is enabled again.
    static constexpr uint8_t kFinished = 255;

    // Ticks before the next sign for luck level 0..4 (0 best) and a draw r of 0..99.
    static int32_t SignPause(int32_t luckLevel, int32_t r);
    // The bell whose hit zone holds (x, y): column and row 0..3 (3 lies past the last bell and
    // never holds a sign); false outside every zone.
    static bool BellAt(int32_t x, int32_t y, int32_t& column, int32_t& row);
    // Where the note sign stands over the bell at (column, row).
    static int32_t NoteX(int32_t column) { return 170 + 125 * column; }
    static int32_t NoteY(int32_t row) { return 75 + 120 * row; }
    // At least three quarters of the signs shown were struck; no sign shown never passes.
    static bool Passes(int32_t signsShown, int32_t signsStruck);
    // Writes the outcome into the record: miniGameResult 1 and the rank raised by one (at most 5)
    // on a pass, miniGameResult 0 otherwise. Returns whether she passed.
    static bool ApplyResult(DaughterRecord& record, int32_t signsShown, int32_t signsStruck);

    unsigned char Initialize() override;
    unsigned char Enable() override;
    unsigned char Disable() override;
    unsigned char Exit() override;
    unsigned char OnTimer(uint32_t timerId) override;
    unsigned char OnLButtonDown(uint32_t flags, int32_t x, int32_t y);
    // Enter starts; the arrows move the cursor over the bells and Enter strikes the bell under
    // it, as a click on it would; the number keys 1..9 strike the bells in reading order.
    unsigned char OnKeyDown(uint32_t key, int32_t repeat, int32_t flags);

    uint8_t GetState() const { return state; }
    int32_t GetSignsShown() const { return signsShown; }
    int32_t GetSignsStruck() const { return signsStruck; }
    int32_t GetTicksUsed() const { return ticksUsed; }
    int32_t GetNoteColumn() const { return noteColumn; }
    int32_t GetNoteRow() const { return noteRow; }
    bool IsStruck() const { return struck != 0; }
    bool IsNoteVisible() const;
    const BoardCursor& GetCursor() const { return cursor; }
    // The bell a number key strikes: '1' the top left, '9' the bottom right; false for other keys.
    static bool BellOfKey(uint32_t key, int32_t& column, int32_t& row);

private:
    // A click (or key) that fell on the hit zone of bell (column, row), the places past the last
    // bell included.
    void Strike(int32_t column, int32_t row);
    void PlaceSign();
    void ShowCountdown();

    QelGuider backgroundPic, backgroundSprite;
    QelGuider notePic, noteSprite;
    std::array<QelGuider, kBellColumns * kBellRows> bells{};
    int32_t noteColumn = 0;
    int32_t noteRow = 0;
    int32_t signsShown = 0;
    uint8_t struck = 0;
    int32_t signsStruck = 0;
    int32_t ticksUsed = 0;
    int32_t countdown = 0;
    uint8_t state = kWaiting;
    // Around each bell's hit zone.
    BoardCursor cursor{kBellColumns, kBellRows, [](int32_t column, int32_t row) {
                           return BoardCursor::Box{151 + 125 * column, 51 + 120 * row, 70, 75};
                       }};
};
