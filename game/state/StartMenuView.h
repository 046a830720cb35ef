#pragma once
// View: the start menu: new game, load, quit, and a joke item. Its load list shows the twelve
// save slots with the time each was last written.
#include <array>
#include <cstdint>

#include "game/shell/GameView.h"
#include "game/state/SaveFile.h"
#include "qel/core/QelGuider.h"
#include "qel/core/QelRect.h"

class StartMenuView : public GameView {
    QAF_DECLARE_MESSAGE_MAP()

public:
    enum Item : int32_t { NewGameItem = 0, LoadItem = 1, QuitItem = 2, JokeItem = 3, GalleryItem = 4 };
    static constexpr int32_t kItemCount = 5;
    static constexpr int32_t kSlotCount = save_file::kSlotCount;

    unsigned char Enable() override;
    unsigned char Disable() override;

    unsigned char OnLButtonDown(uint32_t flags, int32_t x, int32_t y);
    unsigned char OnRButtonDown(uint32_t flags, int32_t x, int32_t y);
    unsigned char OnMouseMove(uint32_t flags, int32_t x, int32_t y);

    bool IsLoadMode() const { return loadMode; }
    int32_t GetHighlightedItem() const { return highlightedItem; }
    // 1..12.
    int32_t GetHighlightedSlot() const { return highlightedSlot; }

    // The item (0..3) or slot (1..12) under a point; -1 / 0 when none.
    static int32_t ItemAt(int32_t x, int32_t y);
    static int32_t SlotAt(int32_t x, int32_t y);
    static QelRect ItemRect(int32_t item);
    static QelRect SlotRect(int32_t slot);

private:
    void HighlightItem(int32_t item);
    void HighlightSlot(int32_t slot);
    void ShowLoadList(bool show);
    void LoadSlot(int32_t slot);
    void Quit();
    void ShowJoke();
    void RemoveSprite(QelGuider& sprite, QelGuider& picture);

    bool loadMode = false;
    int32_t highlightedItem = NewGameItem;
    int32_t highlightedSlot = 1;

    QelGuider backgroundPic, backgroundSprite;
    QelGuider framePic, frameSprite;
    QelGuider jokeSprite;
    QelGuider loadPanelPic, loadPanelSprite;
    QelGuider slotFramePic, slotFrameSprite;
    std::array<QelGuider, kSlotCount> captionSprites;
};
