#pragma once
// View: the zither game of the mid-autumn festival. For 600 ticks a note sign appears on one of ten
// places of the strings after a pause that depends on the daughter's luck, and the player catches
// it by clicking it. Catching more than half of the notes shown is a success (attributes + 5, money
// + 10 a note), anything less a failure (attributes - 1, money + 2 a note); the result animation
// plays for four seconds before the view returns to the screen that started it.
#include <cstdint>

#include "game/minigames/BoardCursor.h"
#include "game/minigames/MiniGameView.h"
#include "qel/core/QelGuider.h"

class DaughterRecord;

class ZitherView : public MiniGameView {
    QAF_DECLARE_MESSAGE_MAP()

public:
    static constexpr int32_t kSides = 2;
    static constexpr int32_t kRows = 5;
    static constexpr int32_t kGameTicks = 600;
    static constexpr unsigned long kResultMs = 4000;
    static constexpr uint8_t kPlaying = 0;
    static constexpr uint8_t kWaiting = 1;
    // Time is up: the result animation plays and no click counts any more.
    static constexpr uint8_t kFinished = 255;

    // Ticks before the next note for luck level 0..4 (0 best) and a draw r of 0..99.
    static int32_t NotePause(int32_t luckLevel, int32_t r);
    // The note place whose 32 x 32 square holds (x, y): side 0..2 and row 0..5 (the places past
    // side 1 and row 4 never hold a note); false outside every square.
    static bool NoteAt(int32_t x, int32_t y, int32_t& side, int32_t& row);
    // Where the note sign stands: the strings run diagonally, each row 52 pixels further right.
    static int32_t NoteX(int32_t side, int32_t row) { return 55 + 52 * row + 266 * side; }
    static int32_t NoteY(int32_t row) { return 120 + 46 * row; }
    // More than half of the notes shown (rounded down) were caught.
    static bool Succeeds(int32_t notesShown, int32_t notesCaught);
    // Pays the outcome into the record: a success adds 5 to each attribute 0..5 and 10 a caught note
    // to the money, a failure takes 1 from each attribute and adds 2 a caught note. Returns success.
    static bool ApplyResult(DaughterRecord& record, int32_t notesShown, int32_t notesCaught);

    unsigned char Initialize() override;
    unsigned char Enable() override;
    unsigned char Disable() override;
    unsigned char Exit() override;
    unsigned char OnTimer(uint32_t timerId) override;
    unsigned char OnLButtonDown(uint32_t flags, int32_t x, int32_t y);
    // Enter starts. The number keys 1..5 play the five strings' left places, 6..9 and 0 their right
    // ones; the arrows move the cursor over the ten places and Enter plays the one under it. The
    // pad's face buttons come as they are: A and Y play the cursor's place, X and B the left and
    // right place of the cursor's string.
    unsigned char OnKeyDown(uint32_t key, int32_t repeat, int32_t flags);
    bool TakesPadKey(uint32_t code) const override;

    uint8_t GetState() const { return state; }
    int32_t GetNotesShown() const { return notesShown; }
    int32_t GetNotesCaught() const { return notesCaught; }
    int32_t GetTicksUsed() const { return ticksUsed; }
    int32_t GetNoteSide() const { return noteSide; }
    int32_t GetNoteRow() const { return noteRow; }
    int32_t GetCountdown() const { return countdown; }
    bool IsCaught() const { return caught != 0; }
    bool IsNoteVisible() const;
    const BoardCursor& GetCursor() const { return cursor; }
    // The note place a number key plays; false for other keys.
    static bool PlaceOfKey(uint32_t key, int32_t& side, int32_t& row);
    const QelGuider& GetNoteSprite() const { return noteSprite; }
    const QelGuider& GetBackgroundSprite() const { return backgroundSprite; }
    const QelGuider& GetSuccessAnim() const { return successAnim; }
    const QelGuider& GetFailureAnim() const { return failureAnim; }

private:
    // A click (or key) that fell on the square of place (side, row), the places where no note
    // ever stands included.
    void Play(int32_t side, int32_t row);
    void PlaceNote();
    void ShowCountdown();
    void Finish();

    QelGuider backgroundPic, backgroundSprite;
    QelGuider notePic, noteSprite;
    QelGuider successAnim, failureAnim;
    int32_t noteSide = 0;
    int32_t noteRow = 0;
    int32_t notesShown = 0;
    uint8_t caught = 0;
    int32_t notesCaught = 0;
    int32_t ticksUsed = 0;
    int32_t countdown = 0;
    uint8_t state = kWaiting;
    // Around each place's catching square; the cursor's column is the side, its row the string.
    BoardCursor cursor{kSides, kRows, [](int32_t side, int32_t row) {
                           return BoardCursor::Box{NoteX(side, row) + 1, NoteY(row) + 1, 32, 32};
                       }};
};
