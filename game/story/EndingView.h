#pragma once
// View: the farewell and the ending pages. Three pages of the guardian's farewell and five
// pictures of the daughter's future fade in one after another, their lines appearing one by one;
// after the last page a left click hands over to the staff clip.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/content/Text.h"
#include "game/shell/GameView.h"
#include "qel/core/QelGuider.h"

class EndingView : public GameView {
    QAF_DECLARE_MESSAGE_MAP()

public:
    static constexpr size_t kPageCount = 8;
    static constexpr size_t kRowsPerPage = 10;
    // Pages 0..2 are the farewell; 3..7 show the ending's five pictures.
    static constexpr size_t kFarewellPages = 3;

    unsigned char Initialize() override {
        endingIndex = 0;
        return 1;
    }
    unsigned char Enable() override;
    unsigned char Disable() override;
    unsigned char OnTimer(uint32_t timerId) override;

    // Plays the eight pages, waits for a left click and pushes the staff clip (or, replaying,
    // returns to the view below).
    void PlaySequence();

    const QelGuider& GetPageSprite(size_t page) const { return pictureSprites[page]; }
    const QelGuider& GetPagePicture(size_t page) const { return pictures[page]; }
    const QelGuider& GetTextLine(size_t page, size_t row) const { return textLines[page][row]; }
    int32_t GetLineCount(size_t page) const { return lineCounts[page]; }
    bool IsStartPending() const { return startPending != 0; }
    // The cue that the last page waits for a click.
    const QelGuider& GetClickCue() const { return clickCue; }

    // The ending to show (0..7), written by the half-month driver before the view is pushed.
    int32_t endingIndex = 0;
    // Set by the gallery for a replay: a click cuts each pause short, and the last click returns
    // to the view below instead of the staff clip. Cleared when the replay ends.
    bool replay = false;

    // The prefix of an ending's five pictures (UTF-8), also its title; null outside 0..7.
    static const char* PicturePrefix(int32_t ending);
    // The CD track ending 0..7 plays; 0 outside them.
    static unsigned char Track(int32_t ending);

private:
    // Shows a line in its row, in the language in use; a page reveals its rows through the one after its last
    // line, so page 2 keeps its farewell lines even when there is no ending to add to them.
    void SetRowText(size_t page, size_t row, const content::Text& text);
    void ShowPage(size_t page);
    // Puts the page's rows one under the other, a row's continuation (if any) right under it.
    void PlaceRows(size_t page);
    // A timed pause of the sequence; a replay's pause also ends at a left click.
    void Pause(unsigned long ms);

    unsigned char startPending = 0;
    std::array<int32_t, kPageCount> lineCounts{};
    std::array<QelGuider, kPageCount> pictures{};
    std::array<QelGuider, kPageCount> pictureSprites{};
    QelGuider clickCue;
    std::array<std::array<QelGuider, kRowsPerPage>, kPageCount> textLines{};
    // A spaced language's row too long for the screen goes on in a second sprite under it.
    std::array<std::array<QelGuider, kRowsPerPage>, kPageCount> continuations{};
    std::array<std::array<bool, kRowsPerPage>, kPageCount> hasContinuation{};
    // Each row's whole line, said aloud with its page.
    std::array<std::array<std::string, kRowsPerPage>, kPageCount> rowTexts{};
    unsigned char textColour[4] = {0xFF, 0xFF, 0xFF, 0xFF};
};
