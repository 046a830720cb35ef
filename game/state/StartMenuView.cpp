/*
 * Draws the start menu with sprites and turns mouse and keys into choices. Enable picks the first
 * highlight and then calls BuildScreen, which makes the sprites, pictures and fonts that
 * RemoveScreen takes away again; a language switch runs that pair once more. Input moves one of
 * two highlights, the menu item or, while loadMode is on, the load list's slot, and
 * ChooseHighlighted acts on it for click and key alike. The list and the resume item both load
 * through LoadSlot. slotWords, captionSprites and timeSprites share the index slot - 1, with the
 * autosave's row as a further entry.
 */
#include "game/state/StartMenuView.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "game/content/HelpLines.h"
#include "game/content/HintLines.h"
#include "game/content/StartMenuLines.h"
#include "game/shell/GameIntegration.h"
#include "game/shell/Language.h"
#include "game/shell/MusicTracks.h"
#include "game/shell/Settings.h"
#include "game/shell/SettingsView.h"
#include "game/shell/ShownText.h"
#include "game/shell/ViewIds.h"
#include "game/sim/MainGameView.h"
#include "game/state/SlotSummary.h"
#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/platform/Host.h"
#include "qel/platform/TextCodec.h"
#include "qel/platform/Trace.h"

namespace {

constexpr uint32_t kMainMenuGroup = 11;
constexpr unsigned char kMenuTrack = music_tracks::kStartMenu;

// The smaller value lies in front: the load panel at 50000 covers the items and their frame, and
// the slot frame at 40000 and captions at 30000 lie over the panel.
constexpr long kBackgroundZ = 90000;
constexpr long kResumeZ = 86000;
constexpr long kFrameZ = 80000;
constexpr long kJokeZ = 85000;
constexpr long kLoadPanelZ = 50000;
constexpr long kSlotFrameZ = 40000;
constexpr long kCaptionZ = 30000;

constexpr long kJokeX = 170, kJokeY = 20;
constexpr long kScreenWidth = 640;
constexpr long kLanguageZ = 85000;
constexpr long kLoadPanelX = 120, kLoadPanelY = 120;
constexpr long kCaptionDx = 20, kCaptionDy = 10;
// Captions in the small face (ShownText.h's SmallCellHeight) so that both lines and the empty
// caption stay inside a slot; a spaced language's rows sit in the middle of the slot's height.
constexpr long kCaptionWidth = 6, kCaptionSecondDy = 22;
// Two, because a slot has two text sprites, one for the caption and one for the time.
constexpr size_t kCaptionRows = 2;


struct Box {
    int32_t left, top, right, bottom;
};
// Indexed by item number, so the order follows the item constants and not the screen: entry 5, at
// y 218, stands above entry 0, at y 255.
constexpr Box kItemBoxes[StartMenuView::kItemCount] = {
    {21, 255, 127, 290}, {21, 292, 127, 327}, {21, 329, 127, 364}, {308, 444, 414, 479}, {21, 366, 127, 401},
    {21, 218, 127, 253}, {21, 403, 127, 438}, {21, 440, 127, 475}};
// The items the arrow keys visit, top to bottom (the joke stays a secret of the mouse).
constexpr int32_t kArrowOrder[] = {StartMenuView::ResumeItem, StartMenuView::NewGameItem, StartMenuView::LoadItem,
                                   StartMenuView::QuitItem,   StartMenuView::GalleryItem, StartMenuView::LanguageItem,
                                   StartMenuView::SettingsItem};
// The columns carry only left and right, the rows only top and bottom; SlotRect joins one of each,
// and the zeros are not read.
constexpr Box kSlotColumns[2] = {{162, 0, 318, 0}, {318, 0, 474, 0}};
constexpr Box kSlotRows[6] = {{0, 138, 0, 172}, {0, 173, 0, 207}, {0, 208, 0, 242},
                              {0, 243, 0, 277}, {0, 278, 0, 312}, {0, 313, 0, 347}};
constexpr int32_t kSlotRowsPerColumn = 6;
// The autosave's row under the slots, across both columns; its caption is one line.
constexpr Box kAutosaveBox = {162, 353, 476, 383};
constexpr long kAutosaveCaptionDx = 8;

// Colour16 words (5-5-5) as the compositor wants them: the picture's own pixel bytes.
constexpr uint16_t kCaptionColour = 0x1084;  // dark ink on the paper panel
constexpr uint16_t kJokeColour = 0x7C00;
constexpr uint16_t kLanguageColour = 0x4000;  // the plaques' dark red, on the clouds under them

// The pointer is to the argument itself, so the word must outlive its use; the constants above do,
// a temporary would not.
const unsigned char* ColourBytes(const uint16_t& word) { return reinterpret_cast<const unsigned char*>(&word); }

}  // namespace

QAF_BEGIN_MESSAGE_MAP(StartMenuView, QelWnd)
    QafOnMouse<&StartMenuView::OnLButtonDown>(WM_LBUTTONDOWN),
    QafOnKey<&StartMenuView::OnKeyDown>(WM_KEYDOWN),
    QafOnMouse<&StartMenuView::OnRButtonDown>(WM_RBUTTONDOWN),
    QafOnMouse<&StartMenuView::OnMouseMove>(WM_MOUSEMOVE),
    QafOnTimer<&GameView::OnTimer>(),
QAF_END_MESSAGE_MAP()

QelRect StartMenuView::ItemRect(int32_t item) {
    if (item < 0 || item >= kItemCount) return QelRect();
    const Box& b = kItemBoxes[item];
    return QelRect(b.left, b.top, b.right, b.bottom);
}

// Slot 8 gives column (8 - 1) / 6 = 1 and row (8 - 1) % 6 = 1, hence the box 318, 173, 474, 207.
QelRect StartMenuView::SlotRect(int32_t slot) {
    if (slot == kAutosaveEntry) return QelRect(kAutosaveBox.left, kAutosaveBox.top, kAutosaveBox.right, kAutosaveBox.bottom);
    if (slot < 1 || slot > kSlotCount) return QelRect();
    const Box& column = kSlotColumns[(slot - 1) / kSlotRowsPerColumn];
    const Box& row = kSlotRows[(slot - 1) % kSlotRowsPerColumn];
    return QelRect(column.left, row.top, column.right, row.bottom);
}

// The -1 for a point on no item makes HighlightItem keep the present highlight.
int32_t StartMenuView::ItemAt(int32_t x, int32_t y) {
    for (int32_t item = 0; item < kItemCount; ++item)
        if (ItemRect(item).PtInRect(static_cast<long>(x), static_cast<long>(y))) return item;
    return -1;
}

// 0 stands for no slot here, and HighlightSlot ignores it; LoadSlot, in contrast, takes 0 as the
// autosave.
int32_t StartMenuView::SlotAt(int32_t x, int32_t y) {
    for (int32_t slot = 1; slot <= kAutosaveEntry; ++slot)
        if (SlotRect(slot).PtInRect(static_cast<long>(x), static_cast<long>(y))) return slot;
    return 0;
}

const char* StartMenuView::NextLanguage(const char* code) {
    const std::vector<lang::LanguageInfo>& languages = lang::Languages();
    // A code that is not in the list counts as the first entry. The list must not be empty, since
    // front() is the last resort below.
    size_t at = 0;
    while (at < languages.size() && std::string_view(languages[at].code) != code) ++at;
    if (at == languages.size()) at = 0;
    // The last step, equal to the list's size, comes back to the starting language, so it is
    // returned when no other is offered. With three languages and the last in use, step 1 gives (2
    // + 1) % 3 = 0, the first.
    for (size_t step = 1; step <= languages.size(); ++step) {
        const lang::LanguageInfo& next = languages[(at + step) % languages.size()];
        if (next.offered) return next.code;
    }
    return languages.front().code;
}

unsigned char StartMenuView::Enable() {
    integration->cdPlayer.PlayTrack(kMenuTrack);
    loadMode = false;
    // With a game to go on with, Enter goes on with it rather than starting over.
    highlightedItem = save_file::LatestSavedGame() >= 0 ? ResumeItem : NewGameItem;
    // BuildScreen puts the slot frame on slot 1 and the item frame on highlightedItem, so both
    // highlights are set before it runs.
    highlightedSlot = 1;
    BuildScreen();
    pQOSB->Redraw(true, true);
    SayItem(highlightedItem);
    return 1;
}

void StartMenuView::BuildScreen() {
    const QelRect first = ItemRect(highlightedItem);
    backgroundSprite = CreateGameSprite(kMainMenuGroup, qel::platform::Big5("主畫面"), 0, 0, kBackgroundZ, &backgroundPic);
    frameSprite = CreateGameSprite(kMainMenuGroup, qel::platform::Big5("字框"), first.left, first.top, kFrameZ, &framePic);
    // The sprite has no picture and empty text until ShowJoke gives it words.
    jokeSprite = pQOSB->CreateSprite(QelGuider(), kJokeZ);
    pQOSB->SetText(jokeSprite, "");
    pQOSB->MoveSprite(jokeSprite, kJokeX, kJokeY);
    pQOSB->SetMask(jokeSprite, true);
    jokeFont.Create(qel::platform::Big5("標楷體"), 30, 15, 700);
    languageSprite = pQOSB->CreateSprite(QelGuider(), kLanguageZ);
    pQOSB->SetMask(languageSprite, true);
    ShowLanguageName();

    // The resume item shows only when there is a game to resume: the latest of the autosave and
    // the slots.
    resumeSlot = save_file::LatestSavedGame();
    resumeSprite = CreateGameSprite(kMainMenuGroup, qel::platform::Big5("繼續遊戲"), ItemRect(ResumeItem).left,
                                    ItemRect(ResumeItem).top, kResumeZ, &resumePic);
    // The sprite is made either way and only hidden, so its box still answers to the mouse;
    // HighlightItem and MoveItemHighlight therefore test resumeSlot themselves.
    pQOSB->SetSpriteVisible(resumeSprite, resumeSlot >= 0);
    settingsSprite = CreateGameSprite(kMainMenuGroup, qel::platform::Big5("設定"), ItemRect(SettingsItem).left,
                                      ItemRect(SettingsItem).top, kResumeZ, &settingsPic);
    // The cell height depends on the script of the language in use, so the font is made with the
    // screen and must be made again after a switch.
    slotFont.Create(qel::platform::Big5("標楷體"), static_cast<int>(SmallCellHeight(lang::Current().script)),
                    kCaptionWidth, 400);

    const QelRect firstSlot = SlotRect(1);
    loadPanelSprite = CreateGameSprite(kMainMenuGroup, qel::platform::Big5("Load_底圖"), kLoadPanelX, kLoadPanelY,
                                       kLoadPanelZ, &loadPanelPic);
    slotFrameSprite = CreateGameSprite(kMainMenuGroup, qel::platform::Big5("字框2"), firstSlot.left, firstSlot.top,
                                       kSlotFrameZ, &slotFramePic);
    // The autosave row's highlight: the slot frame stretched over the row.
    const QelRect autoRow = SlotRect(kAutosaveEntry);
    // Box edges are inclusive, hence the + 1: the row is 476 - 162 + 1 = 315 wide and 383 - 353 +
    // 1 = 31 high. The source picture must already be loaded; without it HighlightSlot keeps the
    // one frame for both kinds of row.
    if (slotFramePic.IsValid())
        autosaveFramePic = pQOSB->CreatePicZoom(slotFramePic, autoRow.right - autoRow.left + 1,
                                                autoRow.bottom - autoRow.top + 1);
    // The text sprites are only placed here; ShowLoadList fills them through SetCaption each time
    // the list opens.
    for (int32_t slot = 1; slot <= kAutosaveEntry; ++slot) {
        const QelRect r = SlotRect(slot);
        const long dx = slot == kAutosaveEntry ? kAutosaveCaptionDx : kCaptionDx;
        QelGuider& caption = captionSprites[slot - 1];
        caption = pQOSB->CreateSprite(QelGuider(), kCaptionZ);
        pQOSB->MoveSprite(caption, r.left + dx, r.top + kCaptionDy);
        pQOSB->SetMask(caption, true);
        QelGuider& time = timeSprites[slot - 1];
        time = pQOSB->CreateSprite(QelGuider(), kCaptionZ);
        pQOSB->MoveSprite(time, r.left + dx, r.top + kCaptionSecondDy);
        pQOSB->SetMask(time, true);
    }
    // The whole load list starts hidden, in step with loadMode being off.
    for (QelGuider* s : {&loadPanelSprite, &slotFrameSprite}) pQOSB->SetSpriteVisible(*s, false);
    for (QelGuider& caption : captionSprites) pQOSB->SetSpriteVisible(caption, false);
    for (QelGuider& time : timeSprites) pQOSB->SetSpriteVisible(time, false);
}

void StartMenuView::ShowLanguageName() {
    const lang::LanguageInfo& shown = lang::Current();
    const QelRect box = ItemRect(LanguageItem);
    const long boxWidth = box.right - box.left + 1, boxHeight = box.bottom - box.top + 1;
    ShowText(*pQOSB, languageSprite, shown.name, ColourBytes(kLanguageColour), nullptr, &integration->textFont,
             shown.script, boxWidth);
    // Centred in the item's box, where the highlight frame goes round it.
    QelRect name;
    // The size is known only after ShowText has set the name. In a box 107 wide starting at x 21,
    // a name 61 wide starts at 21 + (107 - 61) / 2 = 44. If no rectangle can be had, the size
    // counts as 0 and the sprite starts at the box's middle.
    const long width = pQOSB->ReceiveSpriteRect(languageSprite, &name) ? name.right - name.left + 1 : 0;
    const long height = pQOSB->ReceiveSpriteRect(languageSprite, &name) ? name.bottom - name.top + 1 : 0;
    pQOSB->MoveSprite(languageSprite, box.left + (boxWidth - width) / 2, box.top + (boxHeight - height) / 2);
}

void StartMenuView::SwitchLanguage() {
    // A copy, so the code stays usable whatever UseLanguage does to the language list.
    const std::string next = NextLanguage(lang::Current().code);
    lang::UseLanguage("", next);  // the game directory is the current one
    // From here on the code is taken from lang::Current() and not from next, so the data, the
    // trace and the setting agree with the language really in use.
    integration->UseLanguageData(lang::Current().code);
    qel::platform::Trace(std::string("language ") + lang::Current().code);
    Settings& settings = GameSettings();
    settings.SetLanguage(lang::Current().code);
    std::string error;
    // A failed write is only reported: the new language still holds for this run.
    if (!settings.Save(&error)) std::fprintf(stderr, "game: cannot keep the settings: %s\n", error.c_str());
    // Everything the menu shows is built again in the new language, the highlight staying here.
    RebuildInLanguage();
}

// The old screen must go first, because BuildScreen overwrites the handles by which its sprites
// and pictures are removed. Neither step changes highlightedItem.
void StartMenuView::RebuildInLanguage() {
    RemoveScreen();
    BuildScreen();
    pQOSB->Redraw(true, true);
}

// The sprite goes before the picture it shows. Invalid handles are skipped, so a screen that was
// only partly built can be removed too; text sprites pass an empty picture handle.
void StartMenuView::RemoveSprite(QelGuider& sprite, QelGuider& picture) {
    if (sprite.IsValid()) pQOSB->RemoveSprite(sprite);
    if (picture.IsValid()) pQOSB->RemovePic(picture);
}

unsigned char StartMenuView::Disable() {
    helpPage.Hide();
    RemoveScreen();
    loadMode = false;
    return 1;
}

void StartMenuView::RemoveScreen() {
    QelGuider none;
    RemoveSprite(backgroundSprite, backgroundPic);
    RemoveSprite(frameSprite, framePic);
    RemoveSprite(jokeSprite, none);
    RemoveSprite(loadPanelSprite, loadPanelPic);
    RemoveSprite(slotFrameSprite, slotFramePic);
    RemoveSprite(resumeSprite, resumePic);
    RemoveSprite(settingsSprite, settingsPic);
    // This picture has no sprite of its own; slotFrameSprite borrows it while the autosave's row
    // is highlighted, so it is removed after that sprite.
    if (autosaveFramePic.IsValid()) pQOSB->RemovePic(autosaveFramePic);
    for (QelGuider& caption : captionSprites) RemoveSprite(caption, none);
    for (QelGuider& time : timeSprites) RemoveSprite(time, none);
    RemoveSprite(languageSprite, none);
    slotFont.Delete();
    jokeFont.Delete();
}

void StartMenuView::HighlightItem(int32_t item) {
    // The mouse reports many moves within one item; stopping here when nothing changes avoids a
    // redraw and a repeated announcement for each.
    if (item < 0 || item == highlightedItem) return;
    if (item == ResumeItem && resumeSlot < 0) return;
    highlightedItem = item;
    const QelRect r = ItemRect(item);
    pQOSB->MoveSprite(frameSprite, r.left, r.top);
    pQOSB->RedrawSprite(frameSprite, true);
    SayItem(item);
}

void StartMenuView::SayItem(int32_t item) {
    // The language item is read out as the current language's own name, the same word it shows;
    // the others take theirs from the table, and an item not listed there stays silent.
    if (item == LanguageItem) return integration->readAloud.Say(lang::Current().name);
    for (const content::StartMenuItemName& named : content::kStartMenuItemNames)
        if (named.item == item) return integration->readAloud.Say(lang::Shown(named.name));
}

void StartMenuView::HighlightSlot(int32_t slot) {
    if (slot < 1 || slot == highlightedSlot) return;
    // The autosave row is wider than a slot: its own stretch of the frame.
    const bool resized = (slot == kAutosaveEntry) != (highlightedSlot == kAutosaveEntry) && autosaveFramePic.IsValid();
    // The picture changes only on the way between a slot and the autosave's row: 7 to 8 keeps it,
    // 12 to the autosave takes the stretched one, and the way back restores the slot's.
    if (resized) pQOSB->ChangePicBlock(slotFrameSprite, slot == kAutosaveEntry ? autosaveFramePic : slotFramePic);
    highlightedSlot = slot;
    const QelRect r = SlotRect(slot);
    integration->readAloud.SayLines(slotWords[slot - 1]);
    pQOSB->MoveSprite(slotFrameSprite, r.left, r.top);
    if (resized) {
        // A frame of another size redraws the whole screen; a plain move redraws through the
        // sprite alone.
        pQOSB->Redraw(true, true);
        return;
    }
    pQOSB->RedrawSprite(slotFrameSprite, true);
}

void StartMenuView::ShowLoadList(bool show) {
    // Set before anything is drawn; from here on clicks, keys and mouse moves act on the slots
    // instead of the menu items.
    loadMode = show;
    if (show) {
        // Captions are read when the list opens, so a save made since shows its new state.
        for (int32_t slot = 1; slot <= kSlotCount; ++slot) {
            // Each summary loads the whole file into a scratch record, so opening the list reads
            // every slot but leaves the game's own record alone.
            const SlotSummary summary = save_file::ReadSlotSummary(save_file::SlotPath(slot));
            if (summary.state == SlotSummary::State::Damaged)
                qel::platform::Trace("slot " + std::to_string(slot) + " damaged");
            const save_file::SlotCaption caption = save_file::StartMenuSummaryCaption(summary);
            SetCaption(slot, caption.first, caption.second);
        }
        const SlotSummary autosave = save_file::ReadSlotSummary(save_file::AutosavePath());
        if (autosave.state == SlotSummary::State::Damaged) qel::platform::Trace("slot auto damaged");
        // AutosaveCaption already joins game and time in one line, so the second text stays empty.
        SetCaption(kAutosaveEntry, save_file::AutosaveCaption(autosave), std::string());
        // Spoken only after the loops, because SetCaption is what fills slotWords.
        integration->readAloud.SayLines(slotWords[highlightedSlot - 1]);
    }
    pQOSB->SetSpriteVisible(loadPanelSprite, show);
    pQOSB->SetSpriteVisible(slotFrameSprite, show);
    for (QelGuider& caption : captionSprites) pQOSB->SetSpriteVisible(caption, show);
    for (QelGuider& time : timeSprites) pQOSB->SetSpriteVisible(time, show);
    QelRect panel;
    // Everything that changes lies within the panel, so its rectangle is enough to redraw; without
    // one the whole screen is redrawn.
    if (pQOSB->ReceiveSpriteRect(loadPanelSprite, &panel))
        pQOSB->Redraw(panel, true, true);
    else
        pQOSB->Redraw(true, true);
}

void StartMenuView::SetCaption(int32_t slot, const std::string& first, const std::string& second) {
    // Kept unwrapped for reading aloud, so HighlightSlot can speak a slot without reading its file
    // again.
    slotWords[slot - 1] = {first, second};
    const QelGuider& line = captionSprites[slot - 1];
    const QelGuider& time = timeSprites[slot - 1];
    const QelRect r = SlotRect(slot);
    const long dx = slot == kAutosaveEntry ? kAutosaveCaptionDx : kCaptionDx;
    // Room from the caption's left edge to the box's right: 318 - (162 + 20) = 136 for slot 1, 476
    // - (162 + 8) = 306 for the autosave.
    const long boxWidth = r.right - (r.left + dx);
    const lang::Script script = lang::Current().script;
    if (script == lang::Script::SpacedWords) {
        // The words take the rows they need, the autosave's too, both pieces within the two.
        const std::vector<std::string> rows = CaptionRows({first, second}, script, boxWidth, kCaptionRows, slotFont);
        const long rowStep = SmallCellHeight(script);
        // Centres the rows as a block. Slot 1 is 172 - 138 + 1 = 35 high, so with a row step of 14
        // two rows start 3 below its top and a single row 10 below.
        const long top = r.top + (r.bottom - r.top + 1 - rowStep * static_cast<long>(rows.size())) / 2;
        // Shown in place of a missing row, so that words from an earlier opening of the list do
        // not stay in the sprite.
        const std::string none;
        ShowText(*pQOSB, line, rows.empty() ? none : rows[0], ColourBytes(kCaptionColour), nullptr, &slotFont, script,
                 boxWidth);
        pQOSB->MoveSprite(line, r.left + dx, top);
        ShowText(*pQOSB, time, rows.size() < 2 ? none : rows[1], ColourBytes(kCaptionColour), nullptr, &slotFont,
                 script, boxWidth);
        // The second row hangs from the computed top, not from the place BuildScreen gave it,
        // since the top varies with the number of rows.
        pQOSB->MoveSprite(time, r.left + dx, top + rowStep);
        return;
    }
    ShowText(*pQOSB, line, first, ColourBytes(kCaptionColour), nullptr, &slotFont, script, boxWidth);
    // A one-line caption sits in the middle of its slot.
    const long dy = second.empty() && slot != kAutosaveEntry ? (kCaptionDy + kCaptionSecondDy) / 2 : kCaptionDy;
    // Moved at every call because dy can change between openings: an empty slot's single line sits
    // at (10 + 22) / 2 = 16 below the top, and at 10 once the slot holds a game.
    pQOSB->MoveSprite(line, r.left + dx, r.top + dy);
    // The time sprite keeps the place BuildScreen gave it. The spaced layout above does move it,
    // but a language switch builds the sprites anew.
    ShowText(*pQOSB, time, second, ColourBytes(kCaptionColour), nullptr, &slotFont, script, boxWidth);
}

void StartMenuView::LoadSlot(int32_t slot) {
    // Both numbers mean the autosave: 0 comes from LatestSavedGame through the resume item,
    // kAutosaveEntry from the load list's row.
    const bool autosave = slot == 0 || slot == kAutosaveEntry;
    const std::string file = autosave ? save_file::AutosavePath() : save_file::SlotPath(slot);
    const std::string name = autosave ? std::string("auto") : std::to_string(slot);
    // Load reads and checks the whole file before it changes the record; a refused file leaves
    // the record and this menu as they were.
    if (!integration->LoadGame(file)) {
        qel::platform::Trace("load " + name + " failed");
        PlayEffect(SoundEffect::DisabledClick);
        return;
    }
    qel::platform::Trace("load " + name + " ok");
    PlayEffect(SoundEffect::Click);
    // The loaded record starts its half month before the main view is pushed, so that view comes
    // up on a record already prepared.
    integration->daughter.StartHalfMonth();
    integration->HalfMonthBegins();
    if (auto* mainView = static_cast<MainGameView*>(integration->FindView(kMainGameViewId)))
        mainView->linesPending = 1;
    integration->PushStatus(kMainGameViewId);
}

void StartMenuView::Quit() {
    // The menu is reached with nothing left to lose (the main screen's 結束 asks before it
    // leaves, an ending finishes the game); were anything unsaved, it goes to the autosave.
    // The host restores the display and unwinds to the main loop, which ends with status 0.
    integration->LeaveProgram(true);
}

void StartMenuView::ShowJoke() {
    // The text may run from x 170 to the screen's right edge, 640 - 170 = 470. It stays until the
    // screen is removed.
    ShowText(*pQOSB, jokeSprite, lang::Shown(content::kStartMenuJoke), ColourBytes(kJokeColour), nullptr, &jokeFont,
             lang::Current().script, kScreenWidth - kJokeX);
    pQOSB->RedrawSprite(jokeSprite, true);
}

unsigned char StartMenuView::OnLButtonDown(uint32_t flags, int32_t x, int32_t y) {
    if (CloseHelpPage()) return 0;  // the click only closes the help page
    // The click's position is not used: it chooses what is highlighted, which OnMouseMove keeps in
    // step with the pointer. A click beside the items thus chooses the last one highlighted.
    ChooseHighlighted();
    return 0;
}

void StartMenuView::ChooseHighlighted() {
    // The list takes every choice while it is open, and LoadSlot plays its own sound, for success
    // or refusal.
    if (loadMode) {
        LoadSlot(highlightedSlot);
        return;
    }
    // The range test relies on the item numbers from NewGameItem to JokeItem being consecutive.
    if ((highlightedItem >= NewGameItem && highlightedItem <= JokeItem) || highlightedItem == LanguageItem ||
        highlightedItem == SettingsItem)
        PlayEffect(SoundEffect::Click);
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
        case LanguageItem: SwitchLanguage(); break;
        case SettingsItem: SettingsView::Open(*integration); break;
        case ResumeItem:
            if (resumeSlot < 0) break;
            qel::platform::Trace("resume " + (resumeSlot == 0 ? std::string("auto") : std::to_string(resumeSlot)));
            // resumeSlot dates from the building of the screen; LoadSlot checks the file again and
            // stays in the menu if it is refused.
            LoadSlot(resumeSlot);
            break;
        default: break;
    }
}

unsigned char StartMenuView::OnKeyDown(uint32_t key, int32_t repeat, int32_t flags) {
    if (CloseHelpPage()) return 0;  // any key closes the help page and does nothing else
    switch (key) {
        case kHelpKey:
            ShowHelpPage(content::kStartMenuHelpLines);
            return 0;
        case VK_RETURN:
        case VK_SPACE:
            // Repeats of a held key are dropped; otherwise the press that opens the load list
            // would go on to load the highlighted slot.
            if (static_cast<uint32_t>(flags) & kKeyRepeatFlag) return 0;
            ChooseHighlighted();
            return 0;
        case VK_ESCAPE:
            // Escape closes the list and otherwise does nothing; it does not quit the game.
            if (loadMode) ShowLoadList(false);
            return 0;
        case VK_UP:
        case VK_DOWN:
        case VK_LEFT:
        case VK_RIGHT:
            if (loadMode)
                MoveSlotHighlight(key);
            else if (key == VK_UP || key == VK_DOWN)
                MoveItemHighlight(key == VK_UP ? -1 : 1);
            return 0;
        default: return 1;
    }
}

void StartMenuView::MoveItemHighlight(int32_t step) {
    const int32_t count = static_cast<int32_t>(std::size(kArrowOrder));
    // The joke item is not in the arrow order, so from it the keys start at position 0: down leads
    // to the new game item, up to the settings item.
    int32_t at = 0;
    for (int32_t i = 0; i < count; ++i)
        if (kArrowOrder[i] == highlightedItem) at = i;
    // Round the items, passing over the resume item when there is nothing to resume.
    for (int32_t tries = 0; tries < count; ++tries) {
        // Adding count keeps the sum from going negative: up from position 0 gives (0 - 1 + 7) % 7
        // = 6, the last item.
        at = (at + step + count) % count;
        if (kArrowOrder[at] != ResumeItem || resumeSlot >= 0) break;
    }
    HighlightItem(kArrowOrder[at]);
}

void StartMenuView::MoveSlotHighlight(uint32_t key) {
    // Slots 1..6 down the left column, 7..12 down the right, the autosave's row under both.
    const int32_t slot = highlightedSlot;
    int32_t next = slot;
    if (slot == kAutosaveEntry) {
        // The column the highlight came from is not remembered: up always leads to slot 6 and down
        // to slot 1. Left and right leave next unchanged, which HighlightSlot ignores.
        if (key == VK_UP) next = kSlotRowsPerColumn;
        if (key == VK_DOWN) next = 1;
    } else {
        const int32_t column = (slot - 1) / kSlotRowsPerColumn, row = (slot - 1) % kSlotRowsPerColumn;
        // Crosses to the same row of the other column, so left and right do the same: slot 8 gives
        // (1 - 1) * 6 + 1 + 1 = 2, and slot 2 gives 6 + 1 + 1 = 8.
        if (key == VK_LEFT || key == VK_RIGHT) next = (1 - column) * kSlotRowsPerColumn + row + 1;
        // Both ends of a column lead to the autosave's row: up from 1 or 7, down from 6 or 12.
        if (key == VK_UP) next = row == 0 ? kAutosaveEntry : slot - 1;
        if (key == VK_DOWN) next = row == kSlotRowsPerColumn - 1 ? kAutosaveEntry : slot + 1;
    }
    HighlightSlot(next);
}

unsigned char StartMenuView::OnRButtonDown(uint32_t flags, int32_t x, int32_t y) {
    if (CloseHelpPage()) return 0;
    // The right button steps back as Escape does, out of the list but not out of the menu.
    if (loadMode) ShowLoadList(false);
    return 0;
}

unsigned char StartMenuView::OnMouseMove(uint32_t flags, int32_t x, int32_t y) {
    // The highlight stays put under the help page, so closing the page finds the same choice as
    // before.
    if (IsHelpPageShown()) return 0;
    if (loadMode)
        HighlightSlot(SlotAt(x, y));
    else
        HighlightItem(ItemAt(x, y));
    return 0;
}
