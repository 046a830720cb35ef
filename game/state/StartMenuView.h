#pragma once
// View: the start menu: new game, load, quit, a joke item, the resume item when a game can be
// resumed (then highlighted first, so Enter goes on with it), the settings page, and the language control, which shows the language in use by its own name and
// switches to the next one offered. Its load list shows the twelve save slots and the autosave, each with whose game it
// is, how far it has come and when it was written.
#include <array>
#include <cstdint>
#include <string>

#include "game/shell/GameView.h"
#include "game/state/SaveFile.h"
#include "qel/core/QelGuider.h"
#include "qel/core/QelRect.h"
#include "qel/platform/Font.h"

class StartMenuView : public GameView {
    QAF_DECLARE_MESSAGE_MAP()

public:
    enum Item : int32_t { NewGameItem = 0, LoadItem = 1, QuitItem = 2, JokeItem = 3, GalleryItem = 4, ResumeItem = 5,
                         LanguageItem = 6, SettingsItem = 7 };
    static constexpr int32_t kItemCount = 8;
    static constexpr int32_t kSlotCount = save_file::kSlotCount;
    // The load list's entry of the autosave, after the twelve slots.
    static constexpr int32_t kAutosaveEntry = kSlotCount + 1;

    unsigned char Enable() override;
    unsigned char Disable() override;
    // Builds the menu again in the language in use, the highlight staying where it was.
    void RebuildInLanguage() override;

    unsigned char OnLButtonDown(uint32_t flags, int32_t x, int32_t y);
    unsigned char OnRButtonDown(uint32_t flags, int32_t x, int32_t y);
    unsigned char OnMouseMove(uint32_t flags, int32_t x, int32_t y);
    // Arrows move the highlight over the items or the load list, Enter and Space choose the
    // highlighted one, Escape leaves the load list.
    unsigned char OnKeyDown(uint32_t key, int32_t repeat, int32_t flags);

    bool IsLoadMode() const { return loadMode; }
    int32_t GetHighlightedItem() const { return highlightedItem; }
    // 1..12, or kAutosaveEntry.
    int32_t GetHighlightedSlot() const { return highlightedSlot; }
    // The saved game the resume item loads (0 the autosave, 1..12 a slot), or -1 when none.
    int32_t GetResumeSlot() const { return resumeSlot; }

    // The language the control switches to from `code`: the next offered one, round the list; an
    // unknown code counts as the reference.
    static const char* NextLanguage(const char* code);

    // The item (0..7) or slot (1..12, kAutosaveEntry) under a point; -1 / 0 when none.
    static int32_t ItemAt(int32_t x, int32_t y);
    static int32_t SlotAt(int32_t x, int32_t y);
    static QelRect ItemRect(int32_t item);
    static QelRect SlotRect(int32_t slot);

private:
    // The menu's sprites, built in the language in use, and their removal.
    void BuildScreen();
    void RemoveScreen();
    void ShowLanguageName();
    // Makes the next offered language the one in use, with its catalogue and its pictures, keeps
    // the choice in the settings and rebuilds the menu in it.
    void SwitchLanguage();
    void HighlightItem(int32_t item);
    // Reads the item's words aloud (the language item says the language in use).
    void SayItem(int32_t item);
    void HighlightSlot(int32_t slot);
    void ShowLoadList(bool show);
    // Loads slot 1..12 or the autosave (0 or kAutosaveEntry) and starts the game.
    void LoadSlot(int32_t slot);
    void ChooseHighlighted();
    void MoveItemHighlight(int32_t step);
    void MoveSlotHighlight(uint32_t key);
    void SetCaption(int32_t slot, const std::string& first, const std::string& second);
    void Quit();
    void ShowJoke();
    void RemoveSprite(QelGuider& sprite, QelGuider& picture);

    bool loadMode = false;
    int32_t highlightedItem = NewGameItem;
    int32_t highlightedSlot = 1;

    QelGuider backgroundPic, backgroundSprite;
    QelGuider framePic, frameSprite;
    QelGuider jokeSprite;
    QelGuider languageSprite;
    QelGuider loadPanelPic, loadPanelSprite;
    QelGuider slotFramePic, slotFrameSprite;
    // Per entry (twelve slots, then the autosave): the caption's first and second line.
    std::array<QelGuider, kSlotCount + 1> captionSprites;
    // Each entry's caption, read aloud when the entry is highlighted.
    std::array<std::array<std::string, 2>, kSlotCount + 1> slotWords;
    std::array<QelGuider, kSlotCount + 1> timeSprites;
    QelGuider autosaveFramePic;
    QelGuider resumePic, resumeSprite;
    QelGuider settingsPic, settingsSprite;
    int32_t resumeSlot = -1;
    qel::platform::Font slotFont;
    qel::platform::Font jokeFont;
};
