#pragma once
// The common base of every screen of the game: keeps the game integration and the flow
// controller, and runs the music check on every tick before a view's own timer work.
#include <cstdint>
#include <span>

#include "game/shell/HelpPage.h"
#include "game/shell/SoundEffects.h"
#include "qel/app/QelView.h"
#include "qel/core/QelGuider.h"

class GameIntegration;

class GameView : public QelView {
public:
    QelIntegration* GetIntegrationPtr() override;
    void SetIntegrationPtr(QelIntegration* integrationPtr) override;
    void SetGameFlowControlPtr(QelGameFlowControl* flowControlPtr) override;

    // The timer operation of every game view: keeps the CD music looping. Views that override it
    // call this first; the movie views replace it with one that does nothing.
    virtual unsigned char OnTimer(uint32_t timerId);
    // The language changed while the view stayed enabled under another (the settings page): its
    // texts and pictures are built again in the new one. The base makes the view afresh.
    virtual void RebuildInLanguage();
    // Becoming current: fast-forward follows the view at once, before its first tick.
    unsigned char Active() override;

    // Loads the picture `key` (Big5) of picture package `group` into the compositor. A package
    // without it gives an empty handle and a "missing pic" trace line.
    QelGuider CreateGamePic(uint32_t group, const char* key);
    // The same picture shown as a sprite of the main buffer at (x, y) on layer z; the picture's
    // handle goes to *picture when given. Empty when the picture is missing.
    QelGuider CreateGameSprite(uint32_t group, const char* key, long x, long y, long z, QelGuider* picture = nullptr);
    // Creates the animation `key` (Big5) of animation set `set`; the integration traces a missing one.
    QelGuider CreateGameAnim(uint32_t set, const char* key);

    // Starts a sound effect; it plays on while the view goes on (nothing waits for it).
    void PlayEffect(SoundEffect effect);

    // Mouse handler for map rows that take a message and do nothing with it.
    unsigned char OnIgnoredMouse(uint32_t flags, int32_t x, int32_t y) { return 1; }

    // The key that opens the help page on every screen that waits for the player.
    static constexpr uint32_t kHelpKey = 0x70;  // F1
    // Whether the view takes a pad key (VK_GAMEPAD_*) as it is; otherwise the integration turns it
    // into its keyboard twin first (A Enter, B Escape, the D-pad the arrows, ...).
    virtual bool TakesPadKey(uint32_t code) const { return false; }
    bool IsHelpPageShown() const { return helpPage.IsShown(); }
    // Mouse handler for a button the screen does not use: it only closes the help page.
    unsigned char OnUnusedButton(uint32_t flags, int32_t x, int32_t y) {
        CloseHelpPage();
        return 1;
    }
    const HelpPage& GetHelpPage() const { return helpPage; }

protected:
    // Shows the help page with the screen's `lines` (UTF-8) and presents it.
    void ShowHelpPage(std::span<const content::Text> lines);
    // Closes the help page when it is shown and presents the screen again; true when it was shown,
    // so the click or key that closed it does nothing else.
    bool CloseHelpPage();

    GameIntegration* integration = nullptr;
    QelGameFlowControl* flowControl = nullptr;
    HelpPage helpPage;
};
