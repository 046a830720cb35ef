#include "game/state/StartMenuView.h"

#include <string>

#include "game/shell/GameIntegration.h"
#include "game/shell/ViewIds.h"
#include "game/sim/MainGameView.h"
#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/platform/Host.h"
#include "qel/platform/TextCodec.h"
#include "qel/platform/Trace.h"

namespace {

constexpr uint32_t kMainMenuGroup = 11;
constexpr unsigned char kMenuTrack = 14;

constexpr long kBackgroundZ = 90000;
constexpr long kFrameZ = 80000;
constexpr long kJokeZ = 85000;
constexpr long kLoadPanelZ = 50000;
constexpr long kSlotFrameZ = 40000;
constexpr long kCaptionZ = 30000;

constexpr long kJokeX = 170, kJokeY = 20;
constexpr long kLoadPanelX = 120, kLoadPanelY = 120;
constexpr long kCaptionDx = 20, kCaptionDy = 10;

struct Box {
    int32_t left, top, right, bottom;
};
constexpr Box kItemBoxes[StartMenuView::kItemCount] = {
    {21, 255, 127, 290}, {21, 292, 127, 327}, {21, 329, 127, 364}, {308, 444, 414, 479}, {21, 366, 127, 401}};
constexpr Box kSlotColumns[2] = {{162, 0, 318, 0}, {318, 0, 474, 0}};
constexpr Box kSlotRows[6] = {{0, 138, 0, 172}, {0, 173, 0, 207}, {0, 208, 0, 242},
                              {0, 243, 0, 277}, {0, 278, 0, 312}, {0, 313, 0, 347}};
constexpr int32_t kSlotRowsPerColumn = 6;

// Colour16 words (5-5-5) as the compositor wants them: the picture's own pixel bytes.
constexpr uint16_t kCaptionColour = 0x1084;  // dark ink on the paper panel
constexpr uint16_t kJokeColour = 0x7C00;

const unsigned char* ColourBytes(const uint16_t& word) { return reinterpret_cast<const unsigned char*>(&word); }

}  // namespace

QAF_BEGIN_MESSAGE_MAP(StartMenuView, QelWnd)
    QafOnMouse<&StartMenuView::OnLButtonDown>(WM_LBUTTONDOWN),
    QafOnMouse<&StartMenuView::OnRButtonDown>(WM_RBUTTONDOWN),
    QafOnMouse<&StartMenuView::OnMouseMove>(WM_MOUSEMOVE),
    QafOnTimer<&GameView::OnTimer>(),
QAF_END_MESSAGE_MAP()

QelRect StartMenuView::ItemRect(int32_t item) {
    if (item < 0 || item >= kItemCount) return QelRect();
    const Box& b = kItemBoxes[item];
    return QelRect(b.left, b.top, b.right, b.bottom);
}

QelRect StartMenuView::SlotRect(int32_t slot) {
    if (slot < 1 || slot > kSlotCount) return QelRect();
    const Box& column = kSlotColumns[(slot - 1) / kSlotRowsPerColumn];
    const Box& row = kSlotRows[(slot - 1) % kSlotRowsPerColumn];
    return QelRect(column.left, row.top, column.right, row.bottom);
}

int32_t StartMenuView::ItemAt(int32_t x, int32_t y) {
    for (int32_t item = 0; item < kItemCount; ++item)
        if (ItemRect(item).PtInRect(static_cast<long>(x), static_cast<long>(y))) return item;
    return -1;
}

int32_t StartMenuView::SlotAt(int32_t x, int32_t y) {
    for (int32_t slot = 1; slot <= kSlotCount; ++slot)
        if (SlotRect(slot).PtInRect(static_cast<long>(x), static_cast<long>(y))) return slot;
    return 0;
}

unsigned char StartMenuView::Enable() {
    integration->cdPlayer.PlayTrack(kMenuTrack);
    loadMode = false;
    highlightedItem = NewGameItem;
    highlightedSlot = 1;

    const QelRect first = ItemRect(NewGameItem);
    backgroundSprite = CreateGameSprite(kMainMenuGroup, qel::platform::Big5("主畫面"), 0, 0, kBackgroundZ, &backgroundPic);
    frameSprite = CreateGameSprite(kMainMenuGroup, qel::platform::Big5("字框"), first.left, first.top, kFrameZ, &framePic);
    jokeSprite = pQOSB->CreateSprite(QelGuider(), kJokeZ);
    pQOSB->SetText(jokeSprite, "");
    pQOSB->MoveSprite(jokeSprite, kJokeX, kJokeY);
    pQOSB->SetMask(jokeSprite, true);

    const QelRect firstSlot = SlotRect(1);
    loadPanelSprite = CreateGameSprite(kMainMenuGroup, qel::platform::Big5("Load_底圖"), kLoadPanelX, kLoadPanelY,
                                       kLoadPanelZ, &loadPanelPic);
    slotFrameSprite = CreateGameSprite(kMainMenuGroup, qel::platform::Big5("字框2"), firstSlot.left, firstSlot.top,
                                       kSlotFrameZ, &slotFramePic);
    for (int32_t slot = 1; slot <= kSlotCount; ++slot) {
        QelGuider& caption = captionSprites[slot - 1];
        const QelRect r = SlotRect(slot);
        caption = pQOSB->CreateSprite(QelGuider(), kCaptionZ);
        pQOSB->MoveSprite(caption, r.left + kCaptionDx, r.top + kCaptionDy);
        pQOSB->SetMask(caption, true);
    }
    for (QelGuider* s : {&loadPanelSprite, &slotFrameSprite}) pQOSB->SetSpriteVisible(*s, false);
    for (QelGuider& caption : captionSprites) pQOSB->SetSpriteVisible(caption, false);
    pQOSB->Redraw(true, true);
    return 1;
}

void StartMenuView::RemoveSprite(QelGuider& sprite, QelGuider& picture) {
    if (sprite.IsValid()) pQOSB->RemoveSprite(sprite);
    if (picture.IsValid()) pQOSB->RemovePic(picture);
}

unsigned char StartMenuView::Disable() {
    QelGuider none;
    RemoveSprite(backgroundSprite, backgroundPic);
    RemoveSprite(frameSprite, framePic);
    RemoveSprite(jokeSprite, none);
    RemoveSprite(loadPanelSprite, loadPanelPic);
    RemoveSprite(slotFrameSprite, slotFramePic);
    for (QelGuider& caption : captionSprites) RemoveSprite(caption, none);
    loadMode = false;
    return 1;
}

void StartMenuView::HighlightItem(int32_t item) {
    if (item < 0 || item == highlightedItem) return;
    highlightedItem = item;
    const QelRect r = ItemRect(item);
    pQOSB->MoveSprite(frameSprite, r.left, r.top);
    pQOSB->RedrawSprite(frameSprite, true);
}

void StartMenuView::HighlightSlot(int32_t slot) {
    if (slot < 1 || slot == highlightedSlot) return;
    highlightedSlot = slot;
    const QelRect r = SlotRect(slot);
    pQOSB->MoveSprite(slotFrameSprite, r.left, r.top);
    pQOSB->RedrawSprite(slotFrameSprite, true);
}

void StartMenuView::ShowLoadList(bool show) {
    loadMode = show;
    if (show) {
        // Captions are read when the list opens, so a save made since shows its new time.
        for (int32_t slot = 1; slot <= kSlotCount; ++slot) {
            const QelString caption = save_file::StartMenuSlotCaption(save_file::SlotPath(slot).c_str());
            pQOSB->SetText(captionSprites[slot - 1], caption, ColourBytes(kCaptionColour), &integration->textFont);
        }
    }
    pQOSB->SetSpriteVisible(loadPanelSprite, show);
    pQOSB->SetSpriteVisible(slotFrameSprite, show);
    for (QelGuider& caption : captionSprites) pQOSB->SetSpriteVisible(caption, show);
    QelRect panel;
    if (pQOSB->ReceiveSpriteRect(loadPanelSprite, &panel))
        pQOSB->Redraw(panel, true, true);
    else
        pQOSB->Redraw(true, true);
}

void StartMenuView::LoadSlot(int32_t slot) {
    const std::string file = save_file::SlotPath(slot);
    // Load reads and checks the whole file before it changes the record; a refused file leaves
    // the record and this menu as they were.
    if (!integration->LoadGame(file)) {
        qel::platform::Trace("load " + std::to_string(slot) + " failed");
        PlayEffect(SoundEffect::DisabledClick);
        return;
    }
    qel::platform::Trace("load " + std::to_string(slot) + " ok");
    integration->FollowMusicSetting();
    PlayEffect(SoundEffect::Click);
    integration->daughter.StartHalfMonth();
    if (auto* mainView = static_cast<MainGameView*>(integration->FindView(kMainGameViewId)))
        mainView->linesPending = 1;
    integration->PushStatus(kMainGameViewId);
}

void StartMenuView::Quit() {
    integration->cdPlayer.Close();
    // The host restores the display and unwinds to the main loop, which ends with status 0.
    if (qel::platform::Host* host = qel::platform::CurrentHost()) host->RequestQuit(0);
}

void StartMenuView::ShowJoke() {
    pQOSB->SetText(jokeSprite, qel::platform::Big5("大色狼！"), ColourBytes(kJokeColour), qel::platform::Big5("標楷體"),
                   30, 15, 700, false, false, false);
    pQOSB->RedrawSprite(jokeSprite, true);
}

unsigned char StartMenuView::OnLButtonDown(uint32_t flags, int32_t x, int32_t y) {
    if (loadMode) {
        LoadSlot(highlightedSlot);
        return 0;
    }
    if (highlightedItem >= NewGameItem && highlightedItem <= JokeItem) PlayEffect(SoundEffect::Click);
    switch (highlightedItem) {
        case NewGameItem:
            if (auto* mainView = static_cast<MainGameView*>(integration->FindView(kMainGameViewId)))
                mainView->linesPending = 1;
            integration->PushStatus(kOpeningViewId);
            break;
        case LoadItem: ShowLoadList(true); break;
        case QuitItem: Quit(); break;
        case JokeItem: ShowJoke(); break;
        case GalleryItem: integration->PushStatus(kGalleryViewId); break;
        default: break;
    }
    return 0;
}

unsigned char StartMenuView::OnRButtonDown(uint32_t flags, int32_t x, int32_t y) {
    if (loadMode) ShowLoadList(false);
    return 0;
}

unsigned char StartMenuView::OnMouseMove(uint32_t flags, int32_t x, int32_t y) {
    if (loadMode)
        HighlightSlot(SlotAt(x, y));
    else
        HighlightItem(ItemAt(x, y));
    return 0;
}
