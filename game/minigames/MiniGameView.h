#pragma once
// The common base of the festival and promotion games: besides its own board each shows the
// shared dialog box with the start message and a countdown, written in black in the game's Kai
// font. The sprites are made in Enable and removed in Disable by the game itself, through these.
#include <array>
#include <cstdint>
#include <string>

#include "game/shell/GameView.h"
#include "qel/app/QafMessages.h"
#include "qel/core/QelGuider.h"
#include "qel/platform/Font.h"

class AttributeSheet;

class MiniGameView : public GameView {
public:
    // The room of the dialog's message (inside the dialog's margins) and of the changes line; in
    // languages with spaces the dialog's rows and the changes line are broken onto two rows.
    static constexpr long kMessageBoxWidth = 140, kSpacedLineBoxWidth = 172, kChangesBoxWidth = 600;

    const QelGuider& GetDialogSprite() const { return dialogSprite; }
    const QelGuider& GetMessageSprite() const { return messageSprite; }
    const QelGuider& GetCountdownSprite() const { return countdownSprite; }
    // The cue in the dialog's corner while the message waits for a click (start prompt, tile result).
    const QelGuider& GetClickCueSprite() const { return clickCueSprite; }
    // The line under a result that says what the result changed (its first row); empty until a
    // result shows.
    const QelGuider& GetChangesSprite() const { return changesSprite; }
    const std::string& GetChangesText() const { return changesText; }
    // The game waits for a click with nothing running: at its start prompt, or on the tile game's
    // result. Only then does F1 open the help page, so it never stops a round's time.
    bool IsWaitingForClick() const;
    // Bit 30 of a key's flags: the host sends the key again because it is held.
    static constexpr uint32_t kKeyRepeatFlag = 0x40000000u;
    static bool IsHeldRepeat(int32_t flags) { return (static_cast<uint32_t>(flags) & kKeyRepeatFlag) != 0; }
    // Enter or Space (and the pad's A through its twin): a left click on the start prompt.
    static bool IsChooseKey(uint32_t key) { return key == VK_RETURN || key == VK_SPACE; }
    // Map row: F1 opens the help page while the game waits for a click, and any key closes it.
    unsigned char OnHelpKey(uint32_t key, int32_t repeat, int32_t flags);
    int32_t GetGuardian() const { return guardian; }
    int32_t GetLuckLevel() const { return luckLevel; }

protected:
    // The font of the start message and the countdown (Initialize makes it, Exit deletes it).
    void CreateFont();
    void DeleteFont();
    // Copies the guardian and the luck level from the daughter's record (nothing without one).
    void ReadDaughter();
    // The dialog box with a shown text (UTF-8) in it; the start prompt has a line under it that F1
    // opens the help page before the start. A message that waits for a click shows the click cue
    // in the dialog's corner.
    void ShowMessage(const std::string& utf8, bool waitsForClick = false);
    // A text sprite of the frame's texts, masked, at depth `z`, not yet shown.
    QelGuider CreateTextSprite(long z);
    // `utf8` broken for a language with spaces onto two rows of the dialog from `firstRow`, centred.
    void ShowSpacedLines(const std::array<QelGuider*, 2>& sprites, const std::string& utf8, const unsigned char* colour,
                         int32_t firstRow);
    void ShowStartPrompt();
    // The dialog's second line, under the message in a softer ink: the start prompt's help tip,
    // the tile game's pairs found.
    void ShowTipLine(const std::string& utf8);
    void HideMessage();
    // The countdown sprite at its place under the board, shown, reading `value`.
    void CreateCountdown(int32_t value);
    void SetCountdown(int32_t value);
    // Under the result animation, what the result changed in the record (attributes and money,
    // as the rules applied them), in light ink on the result's dark screen.
    void ShowChanges(const AttributeSheet& before, const AttributeSheet& after);
    // Removes the dialog, message, countdown, cue and changes sprites and the dialog picture.
    void RemoveFrame();

    QelGuider dialogPic, dialogSprite;
    QelGuider messageSprite, countdownSprite, changesSprite, clickCueSprite, helpTipSprite;
    // The second rows of the message and the help tip, in languages with spaces only.
    QelGuider messageMoreSprite, helpTipMoreSprite, changesMoreSprite;
    std::string changesText;  // UTF-8, in the language in use
    qel::platform::Font font;
    unsigned char textColour[2] = {0, 0};
    int32_t guardian = 0;
    int32_t luckLevel = 0;
};
