// The main screen's input: the click handlers, the actions of the command panels, saving and
// loading, the magic, and the per-tick work (pending events, the run of a half month).
#include <algorithm>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/content/RecordNames.h"
#include "game/content/ActivityLines.h"
#include "game/content/CalendarEventLines.h"
#include "game/content/HintLines.h"
#include "game/content/MainScreenLines.h"
#include "game/content/ShopLines.h"
#include "game/content/SpeakerNames.h"
#include "game/memories/EndingGallery.h"
#include "game/shell/GameIntegration.h"
#include "game/shell/Language.h"
#include "game/shell/SettingsView.h"
#include "game/shell/ViewIds.h"
#include "game/sim/Conversations.h"
#include "game/sim/RaisingRules.h"
#include "game/sim/GameFlowControl.h"
#include "game/sim/Hints.h"
#include "game/sim/MainGameView.h"
#include "game/sim/Shops.h"
#include "game/state/DaughterRecord.h"
#include "game/state/SaveFile.h"
#include "game/state/SlotSummary.h"
#include "game/story/EndingView.h"
#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/platform/TextCodec.h"
#include "qel/platform/Trace.h"

using content::LineKind;
using content::SpeakerOf;
using qel::platform::Big5;
using namespace main_menu;

namespace {

// Press() holds the pushed-down picture for this long, and the button's own action waits until it
// is over.
constexpr unsigned long kPressMs = 300;
// The 系統 panel's 設定, its sixth button.
constexpr int32_t kSettingsButton = 5;
constexpr unsigned long kMagicLineMs = 2500;
constexpr unsigned long kSaveLoadNoticeMs = 2500;  // a left click ends it sooner
constexpr unsigned long kShopNoticeMs = 2500;
constexpr const char* kGoodsTraceNames[3] = {"jewel", "clothes", "soup"};  // by shops::Goods
constexpr uint32_t kMagicAnimSet = 1;
constexpr long kResultZ = kBesideDialogZ;  // in front of the dialog box

// Fixed screen regions (inclusive).
struct Region {
    int32_t left, top, right, bottom;
    // Both edges count as inside: kPlanArea takes x = 30 and x = 240, but not 241.
    bool Contains(int32_t x, int32_t y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};
constexpr Region kMenuArea = {kMenuLeft, kMenuTop, kMenuRight, kMenuBottom};
constexpr Region kPlanArea = {30, 330, 240, 460};
constexpr Region kPageBar = {kPageBarLeft, kPageBarTop, kPageBarRight, kPageBarBottom};
// The edges are inclusive, so the far ones lie at start + size - 1. Without the -1 the button
// would answer one pixel too far to the right and below.
constexpr Region kHelpButton = {MainGameView::kHelpButtonX, MainGameView::kHelpButtonY,
                                MainGameView::kHelpButtonX + MainGameView::kHelpButtonSize - 1,
                                MainGameView::kHelpButtonY + MainGameView::kHelpButtonSize - 1};

// Gives null for a null pointer or a controller of another type, so callers test the result before
// they use it.
GameFlowControl* FlowOf(QelGameFlowControl* flow) { return dynamic_cast<GameFlowControl*>(flow); }


}  // namespace

// A sprite that is not valid can never be hit, so buttons that are not on screen drop out of the
// click tests without a check of their own.
bool MainGameView::Hit(const Shown& shown, int32_t x, int32_t y) const {
    return shown.sprite.IsValid() && pQOSB->CheckCollision(shown.sprite, x, y, false, true) == 1;
}

// Shows the button pushed down for kPressMs and then gives it back its normal picture. The call
// blocks, so the caller's action follows the press. With an invalid sprite or picture it returns
// at once, without sound or delay, and the caller still goes on. The sprite is tested again after
// the wait, before its picture is put back.
void MainGameView::Press(Shown& shown, const QelGuider& downPic) {
    if (!shown.sprite.IsValid() || !downPic.IsValid()) return;
    pQOSB->ChangePicBlock(shown.sprite, downPic);
    PlayEffect(SoundEffect::Click);
    Redraw();
    integration->WaitTime(kPressMs);
    if (shown.sprite.IsValid()) pQOSB->ChangePicBlock(shown.sprite, shown.pic);
    Redraw();
}

// Offers the click to the targets in a fixed order, and the first that matches takes it: an open
// help page, the help button, the plan's two buttons, return, the autosave entry, then the current
// list or button panel. The order matters because the panel branches at the end take whatever is
// left. Clicks are ignored while inputEnabled is off, as it is during a half month's run.
unsigned char MainGameView::OnLButtonDown(uint32_t flags, int32_t x, int32_t y) {
    if (!inputEnabled || !enabled) return 1;
    // Any click closes the help page and does nothing else.
    if (helpPage.IsShown()) {
        ShowHelp(false);
        CleanMessageQueue();
        return 1;
    }
    DaughterRecord& d = integration->daughter;
    // The shop's backdrop covers the plan: its buttons do not react while a shop is open.
    const bool planLocked = shopBackdrop.sprite.IsValid();
    if (kHelpButton.Contains(x, y)) {
        ShowHelp(true);
        CleanMessageQueue();
        return 1;
    }
    if (planLocked && (Hit(runButton, x, y) || Hit(clearButton, x, y))) {
        ShowRefusal(lang::Shown(content::kPlanLocked));
    } else if (!planLocked && Hit(runButton, x, y)) {
        Press(runButton, runDown);
        // Opens the transition before the first step. While it lasts, OnTimer() holds back the
        // autosave notice and the question asked when the window is closed.
        integration->progress.BeginTransition(d);
        inputEnabled = false;
        runningKind = -1;
        SwitchPanel(kRunning);
        qel::platform::Trace("half month run");
        // The first step runs at once; the flow controller's ticks carry the rest.
        if (GameFlowControl* flow = FlowOf(flowControl)) {
            // Must be set before the step: if that step already ends the half month,
            // FinishHalfMonth() sets it back to 0, and setting it afterwards would leave the
            // controller running with nothing to run.
            flow->SetRunning(1);
            RunHalfMonthStep();
        }
    } else if (!planLocked && Hit(clearButton, x, y)) {
        Press(clearButton, clearDown);
        // Answer 0 is the first button, 確定. Any other answer leaves the plan as it was.
        if (ShowChoice(lang::Shown(content::kClearPlanQuestion), Big5("確定"), Big5("取消"), SpeakerOf(LineKind::PlayerQuestion)) == 0) {
            d.schedule.Reset();
            RefreshPlan();
        }
        ShowDialog(false, false, "");
    } else if (Hit(returnButton, x, y)) {
        Press(returnButton, returnDown);
        const ButtonPanel* panel = FindButtonPanel(currentPanel);
        const ListPanel* list = FindListPanel(currentPanel);
        // A button panel's returnTo is taken first, then a list panel's. A panel found in neither
        // table goes back to the top.
        SwitchPanel(panel ? panel->returnTo : list ? list->returnTo : kTop);
    } else if (currentPanel == kLoad && Hit(autosaveEntry, x, y)) {
        Press(autosaveEntry, autosaveDown);
        // LoadFromSlot() reads slot 0 as the autosave. This entry is tested before the list
        // branch, which would otherwise take the click, as the load panel is itself a list.
        LoadFromSlot(0);
    } else if (const ListPanel* list = FindListPanel(currentPanel)) {
        if (kPageBar.Contains(x, y) && list->pages > 1) {
            // The thumb's height is the bar divided by the pages. On a bar 300 high with 3 pages
            // it is 100, and on page 1 it covers offsets 100 to 199: a click at 50 goes to page 0,
            // one at 250 to page 2, and one on the thumb changes nothing. The test for more than
            // one page also keeps a page count of zero out of the division.
            const int32_t thumb = (kPageBarBottom - kPageBarTop + 1) / list->pages;
            const int32_t thumbTop = kPageBarTop + thumb * page;
            if (y < thumbTop && page > 0) --page;
            else if (y >= thumbTop + thumb && page < list->pages - 1) ++page;
            RefreshList();
        } else {
            // The loop stops at the first hit, because the slot's action can refresh the list or
            // switch the panel and so change the slots being walked.
            for (size_t k = 0; k < slots.size(); ++k)
                if (Hit(slots[k].icon, x, y)) {
                    OnListSlot(static_cast<int32_t>(k));
                    break;
                }
        }
    } else {
        for (size_t k = 0; k < buttons.size(); ++k)
            if (Hit(buttons[k].shown, x, y)) {
                OnPanelButton(static_cast<int32_t>(k), x, y);
                break;
            }
    }
    // What lies under the pointer now (the panel may have changed and the pointer moved during
    // the press), keeping a refusal just said.
    if (enabled && inputEnabled && !integration->IsWaiting()) {
        const Point<long>& pointer = integration->GetMousePoint();
        SetHover(TargetAt(static_cast<int32_t>(pointer.x), static_cast<int32_t>(pointer.y)), true);
    }
    Redraw();
    CleanMessageQueue();
    return 1;
}

// In the menu area a right click opens the growth table from the top panel and goes back to the
// top from any other. Over the plan it takes back the last entry, but not while a shop's backdrop
// covers it.
unsigned char MainGameView::OnRButtonDown(uint32_t flags, int32_t x, int32_t y) {
    if (!inputEnabled || !enabled) return 1;
    if (helpPage.IsShown()) {
        ShowHelp(false);
        CleanMessageQueue();
        return 1;
    }
    if (kMenuArea.Contains(x, y)) {
        SwitchPanel(currentPanel == kTop ? kGrowth : kTop);
    } else if (kPlanArea.Contains(x, y) && !shopBackdrop.sprite.IsValid()) {
        integration->daughter.schedule.RemoveLast();
        RefreshPlan();
    }
    Redraw();
    CleanMessageQueue();
    return 1;
}

// Returns 0 for a key that was acted on and 1 for one that was not. The growth table is tested
// before the general choose key, otherwise Enter would go to ChooseFocused() instead of closing
// the table.
unsigned char MainGameView::OnPlayKey(uint32_t key) {
    if (!inputEnabled || !enabled) return 1;
    // The growth table closes at Escape (the pad's B) or Enter wherever the pointer or the focus is.
    if (currentPanel == kGrowth && (key == VK_ESCAPE || FocusRing::IsChooseKey(key))) {
        SwitchPanel(kTop);
        if (focus.ByKeys()) KeepFocus(std::nullopt);
        Redraw();
        return 0;
    }
    if (const std::optional<FocusRing::Direction> direction = FocusRing::DirectionOf(key)) {
        MoveFocus(*direction);
        return 0;
    }
    if (FocusRing::IsChooseKey(key)) {
        ChooseFocused();
        return 0;
    }
    const Point<long> pointer = KeyPoint();
    const bool overPlan = kPlanArea.Contains(static_cast<int32_t>(pointer.x), static_cast<int32_t>(pointer.y));
    // Escape depends on the point KeyPoint() gives. At (100, 400), inside kPlanArea, it falls
    // through to the next branch and takes back a plan entry; with a shop open the same point
    // leads back to the top panel. Backspace skips this branch wherever the pointer is, so it
    // alone can meet the shop test below.
    if (key == VK_ESCAPE && !(overPlan && !shopBackdrop.sprite.IsValid())) {
        // Back to the top panel, as a right click in the menu does; at the top the settings page opens.
        if (currentPanel == kRunning) return 1;
        if (currentPanel == kTop) {
            SettingsView::Open(*integration);
            return 0;
        }
        SwitchPanel(kTop);
        if (focus.ByKeys()) KeepFocus(std::nullopt);
    } else if (key == VK_ESCAPE || key == VK_BACK) {
        // Over the plan, Escape is the right click there: the last plan entry is taken back.
        if (shopBackdrop.sprite.IsValid()) return 1;
        integration->daughter.schedule.RemoveLast();
        RefreshPlan();
    } else {
        return 1;
    }
    Redraw();
    return 0;
}

void MainGameView::RebuildInLanguage() {
    // Made afresh in the new language, on the panel it was left on.
    const int32_t panel = currentPanel;
    Disable();
    Enable();
    // The top panel needs no switch, since Enable() is relied on to leave it showing.
    if (panel != kTop) SwitchPanel(panel);
    Redraw();
}

// The index must be valid for the buttons now shown, as it is not checked here. A target other
// than kAction names the panel to open; kAction passes the button on to RunAction(). The reference
// b is not used after a switch, which may refill the buttons.
void MainGameView::OnPanelButton(int32_t index, int32_t x, int32_t y) {
    PanelButton& b = buttons[static_cast<size_t>(index)];
    if (b.greyed) {  // a closed job neither presses nor plans; the hint line says why
        PlayEffect(SoundEffect::DisabledClick);
        ShowRefusal(hints::ActivityRefusal(PlannedActivity(currentPanel, index), integration->daughter));
        return;
    }
    Press(b.shown, b.downPic);
    if (b.target != kAction) {
        SwitchPanel(b.target);
        return;
    }
    RunAction(index);
}

// Buttons that stand for an activity are settled first: a planned number of 0 or more goes into
// the schedule whatever the panel. Only a negative one reaches the switch, where the index has a
// meaning of its own on each panel.
void MainGameView::RunAction(int32_t index) {
    DaughterRecord& d = integration->daughter;
    const int32_t planned = PlannedActivity(currentPanel, index);
    if (planned >= 0) {
        PlanActivity(planned);
        return;
    }
    switch (currentPanel) {
        case kMagic: CastMagic(index); break;
        case kTalk: Talk(index); break;
        case kMusic: {
            // Silent by the record or by the player's setting: 開啟 turns both on.
            const bool starts = index == 0 && !integration->MusicPlays();
            // Set only after the state was read into starts. The other way round, MusicPlays()
            // could already answer yes and PlayAgeMusic() would be skipped.
            if (index == 0) d.musicOn = 1;
            if (index == 1) {
                d.musicOn = 0;
                integration->cdPlayer.Stop();
            }
            // Comes before PlayAgeMusic(), because the player's setting can silence the music just
            // as the record can.
            if (index == 0 || index == 1) KeepMusicChoice();
            if (starts) PlayAgeMusic();
            break;
        }
        case kSystem:
            if (index == kSettingsButton) SettingsView::Open(*integration);
            break;
        case kQuit:
            if (index != 0) break;
            // The question is asked only when something is unsaved. AskLeave() gives false both
            // for a cancel and for an autosave that failed, and in either case the player stays in
            // the game on the system panel.
            if (integration->progress.HasUnsavedProgress(d) && !AskLeave()) {
                SwitchPanel(kSystem);
                break;
            }
            LeaveForStartMenu();
            break;
        default: break;
    }
}

// Two indexes are at work: k is the place on the visible page, and slot.entry the position in the
// panel's whole entry list, negative where the place is empty. The entry is copied, so it stays
// usable when the action refreshes the list.
void MainGameView::OnListSlot(int32_t k) {
    ListSlot& slot = slots[static_cast<size_t>(k)];
    const ListPanel* list = FindListPanel(currentPanel);
    if (!list || slot.entry < 0) return;
    const ListEntry entry = list->entries[static_cast<size_t>(slot.entry)];
    if (slot.greyed) {
        PlayEffect(SoundEffect::DisabledClick);
        ShowRefusal(hints::EntryRefusal(currentPanel, entry, integration->daughter));
        return;
    }
    Press(slot.icon, slot.downPic);
    DaughterRecord& d = integration->daughter;
    switch (currentPanel) {
        case kCookSoup: PlanActivity(SoupCookingActivity(entry.item)); break;
        case kTonic:
            PlanActivity(TonicActivity(entry.item));
            RefreshList();
            break;
        case kClothShop:
        case kJeweller:
        case kSoupShop: BuyInShop(entry); break;
        case kReward: GiveJewel(entry.item); break;
        case kWardrobe:
            // The costume is redrawn only when Wear() reports that the clothes were put on.
            if (shops::Wear(d, entry.item)) RefreshCostume();
            break;
        case kSave: SaveToSlot(entry.item); break;
        case kLoad: LoadFromSlot(entry.item); break;
        default: break;
    }
}

// Consider() decides which line the keeper says, and only an Offer leads to a question and a
// purchase. Each way out of the switch ends at UpdateShop(), which is needed because the timed
// lines and the question leave the dialog box open.
void MainGameView::BuyInShop(const ListEntry& entry) {
    DaughterRecord& d = integration->daughter;
    // Any type other than a jewel or clothes is treated as soup, so a new kind of goods needs a
    // case here and a name in kGoodsTraceNames.
    const shops::Goods goods = entry.type == kJewel ? shops::Goods::Jewel
                               : entry.type == kClothes ? shops::Goods::Clothes
                                                        : shops::Goods::Soup;
    const std::string trace =
        std::string("buy ") + kGoodsTraceNames[static_cast<int>(goods)] + " " + std::to_string(entry.item) + " ";
    switch (shops::Consider(d, goods, entry.item)) {
        case shops::Answer::Full:
            qel::platform::Trace(trace + "full");
            ShowTimedLine(lang::Shown(content::kFullLine), kShopNoticeMs, false, SpeakerOf(LineKind::ShopFull, ShopIndex()));
            break;
        case shops::Answer::Poor:
            qel::platform::Trace(trace + "poor");
            ShowTimedLine(lang::Shown(content::kPoorLine), kShopNoticeMs, false, SpeakerOf(LineKind::ShopPoor, ShopIndex()));
            break;
        case shops::Answer::Offer: {
            const bool confirmed = ShowChoice(shops::OfferQuestion(d, goods, entry.item), Big5("確定"), Big5("取消"),
                                              SpeakerOf(LineKind::ShopOffer, ShopIndex())) == 0;
            // Buy() gives its own answer, and the purchase counts only if that is Offer too.
            // Otherwise no coins sound, nothing is refreshed, and the trace says cancel, as it
            // does when the player declines.
            if (confirmed && shops::Buy(d, goods, entry.item) == shops::Answer::Offer) {
                qel::platform::Trace(trace + "ok");
                PlayEffect(SoundEffect::Coins);
                RefreshPlan();
                RefreshList();
            } else {
                qel::platform::Trace(trace + "cancel");
            }
            break;
        }
        case shops::Answer::NotOnSale:
        case shops::Answer::Unknown: break;
    }
    // Back to the keeper's greeting.
    UpdateShop();
}

// When the jewel is not given, nothing is redrawn or traced.
void MainGameView::GiveJewel(int32_t jewel) {
    if (!shops::GiveJewel(integration->daughter, jewel)) return;
    qel::platform::Trace("give jewel " + std::to_string(jewel));
    RefreshStatus();
    RefreshPortrait();
    RefreshList();
}

// Shows a line for a given time, which a left click cuts short only if clickEnds is set. The
// dialog box stays open afterwards, so the caller has to close it or put other text in it;
// ShowNotice() closes its own.
void MainGameView::ShowTimedLine(const std::string& utf8, unsigned long ms, bool clickEnds, content::Speaker who) {
    ShowDialog(true, false, utf8, who);
    ShowClickCue(clickEnds);
    PlayEffect(SoundEffect::PageTurn);
    Redraw();
    if (clickEnds)
        integration->Wait(ms, QelIntegration::LeftButton);
    else
        integration->WaitTime(ms);
    ShowClickCue(false);
}

void MainGameView::PlanActivity(int32_t kind) {
    if (kind < 0) return;
    HalfMonthSchedule& plan = integration->daughter.schedule;
    // The reason is asked for before Add(), so it is judged on the same plan that Add() is given.
    // It is used only if Add() refuses.
    const HalfMonthSchedule::Refusal refusal = plan.Check(kind);
    if (!plan.Add(kind)) ShowRefusal(hints::PlanRefusal(refusal));
    RefreshPlan();
}

void MainGameView::SaveToSlot(int32_t slot) {
    if (!ConfirmOverwrite(slot)) {
        qel::platform::Trace("save " + std::to_string(slot) + " cancelled");
        return;
    }
    const std::string path = save_file::SlotPath(slot);
    const bool ok = integration->SaveGame(path);
    qel::platform::Trace("save " + std::to_string(slot) + (ok ? " ok" : " failed"));
    // Only a save that succeeded is noted. Noting a failed one could make the game look saved to
    // HasUnsavedProgress(), and the player could then leave without being asked.
    if (ok) integration->progress.NoteSaved(integration->daughter);
    // The list shows the slot's new caption while the notice waits for its click.
    RefreshList();
    // A failed save has two texts: one for when saving is not allowed at all, the other for a
    // write that went wrong.
    if (ok)
        ShowNotice(lang::Shown(content::kSaved));
    else
        ShowNotice(lang::Shown(save_file::SavingAllowed() ? content::kSaveFailed : content::kSaveFolderInUse));
}

// An empty slot needs no question. Any other state is asked about, not just a slot that reads
// well, so nothing in a slot is replaced without a 確定.
bool MainGameView::ConfirmOverwrite(int32_t slot) {
    const SlotSummary summary = save_file::ReadSlotSummary(save_file::SlotPath(slot));
    if (summary.state == SlotSummary::State::Empty) return true;
    const std::string question = save_file::OverwriteQuestion(slot, summary);
    const bool confirmed = ShowChoice(question, Big5("確定"), Big5("取消"), SpeakerOf(LineKind::PlayerQuestion)) == 0;
    ShowDialog(false, false, "");
    Redraw();
    return confirmed;
}

// True means the caller may leave: either the autosave was written or the player chose 離開. The
// answers are numbered in the order of keys, and whatever is neither 0 nor 1 counts as a cancel.
bool MainGameView::AskLeave() {
    const char* keys[3] = {Big5("儲存"), Big5("離開"), Big5("取消")};
    const int32_t choice = ShowChoices(lang::Shown(content::kLeaveQuestion), keys, SpeakerOf(LineKind::PlayerQuestion));
    ShowDialog(false, false, "");
    Redraw();
    if (choice == 0) {
        std::string error;
        if (integration->WriteAutosave(&error)) {
            qel::platform::Trace("leave saved");
            return true;
        }
        qel::platform::Trace("autosave failed: " + error);
        // Called only to use up the pending notice. The failure is told right here, and OnTimer()
        // would otherwise announce it a second time.
        integration->progress.TakeFailureNotice();
        ShowNotice(lang::Shown(content::kLeaveAutosaveFailed));
        return false;
    }
    if (choice == 1) {
        qel::platform::Trace("leave unsaved");
        return true;
    }
    qel::platform::Trace("leave cancelled");
    return false;
}

void MainGameView::AskLeaveDuringRun() {
    const char* keys[2] = {Big5("離開"), Big5("取消")};
    qel::platform::Trace("leave asked during run");
    const int32_t choice = ShowChoices(lang::Shown(content::kLeaveDuringRunQuestion), keys);
    ShowDialog(false, false, "");
    Redraw();
    // Cleared before the answer is looked at. If it stayed set after a cancel, the question would
    // come back before every further step.
    integration->leaveRequested = false;
    if (choice != 0) {
        qel::platform::Trace("leave cancelled");
        return;
    }
    qel::platform::Trace("leave during run");
    integration->LeaveProgram(true);
}

// Used when nothing is unsaved, so there is no 儲存 button and no write that could fail.
bool MainGameView::AskLeaveAfterAutosave() {
    const char* keys[2] = {Big5("離開"), Big5("取消")};
    qel::platform::Trace("leave asked after autosave");
    const int32_t choice =
        ShowChoices(lang::Shown(content::kLeaveAfterAutosaveQuestion), keys, SpeakerOf(LineKind::PlayerQuestion));
    ShowDialog(false, false, "");
    Redraw();
    qel::platform::Trace(choice == 0 ? "leave after autosave" : "leave cancelled");
    return choice == 0;
}

void MainGameView::LeaveForStartMenu() {
    integration->progress.SetInGame(false);
    integration->PopStatusUntil(kStartMenuViewId);
}

void MainGameView::ShowNotice(const std::string& utf8) {
    ShowDialog(true, false, utf8, SpeakerOf(LineKind::Notice));
    ShowClickCue(true);
    PlayEffect(SoundEffect::PageTurn);
    Redraw();
    integration->Wait(kSaveLoadNoticeMs, QelIntegration::LeftButton);
    ShowClickCue(false);
    ShowDialog(false, false, "");
    Redraw();
}

// Slot 0 means the autosave, any other number a player's slot. After a failed load the notice is
// all that happens and the current panel stays. After a good one the half month is started on the
// loaded record before anything is redrawn, and linesPending leaves the daughter's lines to the
// next free tick of OnTimer().
void MainGameView::LoadFromSlot(int32_t slot) {
    const std::string path = slot == 0 ? save_file::AutosavePath() : save_file::SlotPath(slot);
    DaughterRecord& d = integration->daughter;
    const bool ok = integration->LoadGame(path);
    qel::platform::Trace("load " + (slot == 0 ? std::string("auto") : std::to_string(slot)) + (ok ? " ok" : " failed"));
    ShowNotice(lang::Shown(ok ? content::kLoaded : content::kLoadFailed));
    if (!ok) return;
    d.StartHalfMonth();
    integration->HalfMonthBegins();
    RefreshAll();
    SwitchPanel(kTop);
    linesPending = 1;
    PlayAgeMusic();
}

void MainGameView::CastMagic(int32_t kind) {
    DaughterRecord& d = integration->daughter;
    // Read before UseMagic(), which may itself set the flag. Read afterwards, a first use could
    // not be told from a repeated one.
    const bool alreadyUsed = d.magic.usedThisHalf != 0;
    d.UseMagic(kind);
    // The range 0 to 5 also guards the index into kMagicLines. A repeated or unknown kind gets no
    // animation and no line, but the screen is still refreshed.
    if (!alreadyUsed && kind >= 0 && kind < 6) {
        QelGuider anim = CreateGameAnim(kMagicAnimSet, Big5("魔法效果"));
        PlayEffect(SoundEffect::Magic);
        if (anim.IsValid()) {
            animating = 1;
            integration->ActiveAnim(anim);
            integration->WaitAnim(anim);
            integration->DestroyAnim(anim);
            animating = 0;
        }
        ShowDialog(true, false, lang::Shown(content::kMagicLines[kind]), SpeakerOf(LineKind::MagicEffect));
        Redraw();
        integration->WaitTime(kMagicLineMs);
        ShowDialog(false, false, "");
    }
    RefreshAll();
}

// Runs one activity of the plan. A result of 255 means none is left and hands over to
// FinishHalfMonth(); any other result is shown as a scene, with 1 passed on as a flag.
void MainGameView::RunHalfMonthStep() {
    DaughterRecord& d = integration->daughter;
    GameFlowControl* flow = FlowOf(flowControl);
    // A close of the window is asked before the next step; 取消 runs it at once, as it would have.
    if (integration->leaveRequested) AskLeaveDuringRun();
    // Taken before the activity, so that the scene can be told whether it earned money: going from
    // 500 to 620 passes true, an unchanged or smaller sum passes false.
    const int32_t moneyBefore = d.attributes.money;
    const uint8_t result = d.RunNextActivity();
    if (flow) flow->SetStepKind(result == 255 ? GameFlowControl::kEndStep : GameFlowControl::kActivityStep);
    if (result == 255) {
        FinishHalfMonth();
        return;
    }
    ShowRunningPanel(d.currentActivity);
    PlayActivityScene(d.currentActivity, result == 1, d.attributes.money > moneyBefore);
    RefreshStatus();
    RefreshPortrait();
    Redraw();
}

// Takes up work that was left for later, at most one pending event per tick and only when nothing
// is being waited for. A promotion or festival entered from FinishHalfMonth() comes first, since
// the next half month has not started yet; then the daughter's lines, and last the notices between
// the steps of play.
unsigned char MainGameView::OnTimer(uint32_t timerId) {
    GameView::OnTimer(timerId);
    if (!enabled) return 1;
    // A running half month is carried on by the flow controller's tick.
    GameFlowControl* flow = FlowOf(flowControl);
    if (flow && flow->IsRunning()) return 1;
    if (promotionPending && !integration->IsWaiting()) {
        // Cleared before the work, which waits for clicks, so that no later tick takes the same
        // event twice. StartNextHalfMonth() sets linesPending again for the new half month.
        promotionPending = 0;
        linesPending = 0;
        ShowPromotionResult();
        StartNextHalfMonth();
        return 1;
    }
    if (festivalPending && !integration->IsWaiting()) {
        // Unlike the promotion, no result is shown here; play goes straight on to the next half
        // month.
        festivalPending = 0;
        linesPending = 0;
        StartNextHalfMonth();
        return 1;
    }
    if (linesPending && !integration->IsWaiting()) {
        linesPending = 0;
        ShowDaughterLines();
        const GameCalendar& c = integration->daughter.calendar;
        // The first half of month 1 is the only time in the year when this path chooses the music
        // again; in other half months whatever is playing goes on.
        if (c.month == 1 && c.day == GameCalendar::kUpperHalf) PlayAgeMusic();
        // Planning begins only after the lines have been clicked away, and only if a transition is
        // still open, as after the run button.
        if (integration->progress.InTransition()) integration->PlanningBegins();
    }
    // Between the steps of play: the notice of a failed autosave, once, and the question a close
    // of the window asked for.
    if (!integration->IsWaiting() && !integration->progress.InTransition()) {
        if (integration->progress.TakeFailureNotice())
            ShowNotice(lang::Shown(save_file::SavingAllowed() ? content::kAutosaveFailed : content::kAutosaveFolderInUse));
        if (integration->leaveRequested && !integration->IsWaiting()) {
            // Unsaved progress brings the question with 儲存 in it; otherwise the shorter one is
            // enough.
            const bool leave =
                integration->progress.HasUnsavedProgress(integration->daughter) ? AskLeave() : AskLeaveAfterAutosave();
            // Cleared whatever the answer, so a cancel is not followed by the same question at the
            // next tick.
            integration->leaveRequested = false;
            if (leave) integration->LeaveProgram(false);
        }
    }
    if (animating && !integration->IsWaiting()) Redraw();
    return 1;
}

// Shows the lines one after another, each until a left click, and closes the box after the last.
// The first line is recognised by its address, not its text, so a repeated text does not play
// firstEffect again. An empty list shows nothing and waits for nothing, which FinishHalfMonth()
// relies on when a life stage has no exchange.
void MainGameView::ShowLinesUntilClick(const std::vector<content::SpokenLine>& lines, SoundEffect firstEffect) {
    for (const content::SpokenLine& line : lines) {
        ShowDialog(true, false, line.text, line.speaker);
        ShowClickCue(true);
        PlayEffect(&line == &lines.front() ? firstEffect : SoundEffect::PageTurn);
        Redraw();
        integration->WaitButton(QelIntegration::LeftButton);
    }
    ShowClickCue(false);
    if (!lines.empty()) {
        ShowDialog(false, false, "");
        Redraw();
    }
}

void MainGameView::ShowDaughterLines() { ShowLinesUntilClick(conversation::DaughterLines(integration->daughter)); }

void MainGameView::ShowWishResult() { ShowLinesUntilClick(conversation::WishResultLines(integration->daughter)); }

// Begin() decides whether a talk may take place, and it must come before TopicLine(), which reads
// the talk it began. If the prompt ends with neither answer, the box is closed and Answer() is not
// called.
void MainGameView::Talk(int32_t kind) {
    DaughterRecord& d = integration->daughter;
    if (!d.talk.Begin(kind)) {
        ShowLinesUntilClick({{conversation::RefusalLine(d), SpeakerOf(LineKind::TalkRefusal)}});
        return;
    }
    const std::string topic = conversation::TopicLine(d.talk);
    ShowLinesUntilClick({{topic, SpeakerOf(LineKind::TalkTopic)}});
    const int32_t answer = ShowChoice(conversation::TalkPrompt(kind), conversation::AnswerButton(kind, 0),
                                      conversation::AnswerButton(kind, 1), SpeakerOf(LineKind::TalkPrompt));
    if (answer != 0 && answer != 1) {
        ShowDialog(false, false, "");
        return;
    }
    ShowLinesUntilClick({{d.talk.Answer(answer), SpeakerOf(LineKind::TalkReply)}});
    RefreshPortrait();
    RefreshStatus();
}

void MainGameView::FinishHalfMonth() {
    DaughterRecord& d = integration->daughter;
    // Stopped before the first dialog. The lines below wait for clicks, and a controller still
    // running could start another step in the meantime.
    if (GameFlowControl* flow = FlowOf(flowControl)) flow->SetRunning(0);
    inputEnabled = true;
    SwitchPanel(kGrowth);
    Redraw();
    // Told before EndHalfMonth(), while the record is still as the last activity left it.
    ShowWishResult();
    d.EndHalfMonth();
    RefreshStatus();
    RefreshPlan();
    Redraw();
    // Reaching the ending age overrides everything below: no life stage exchange, promotion or
    // festival follows, and no new half month starts.
    if (d.calendar.age >= raising_rules::kEndingAge) {
        HandOverToEnding();
        return;
    }
    // Stages 2 and 3 have an exchange; any other stage gives an empty one, and play goes on
    // without a dialog.
    const int32_t stage = d.LifeStage();
    const std::span<const content::ExchangeLine> exchange =
        stage == 2 ? std::span<const content::ExchangeLine>(content::kLifeStageTwo)
        : stage == 3 ? std::span<const content::ExchangeLine>(content::kLifeStageThree)
                     : std::span<const content::ExchangeLine>();
    std::vector<content::SpokenLine> lines;
    for (const content::ExchangeLine& line : exchange)
        lines.push_back({lang::Shown(line.text),
                         SpeakerOf(line.byGuardian ? LineKind::LifeStageGuardian : LineKind::LifeStageDaughter)});
    ShowLinesUntilClick(lines);
    if (d.PromotionDue()) {
        // Kept within 1 to 4 because rank - 1 picks the question: rank 3 takes entry 2, and a rank
        // of 0 is raised to 1 and takes entry 0.
        const int32_t rank = std::clamp(d.court.rank, 1, 4);
        if (ShowChoice(lang::Shown(content::kPromotionQuestions[rank - 1]), Big5("答應"), Big5("拒絕"),
                       SpeakerOf(LineKind::PromotionQuestion)) == 0) {
            ShowDialog(false, false, "");
            // The method returns right after the game's view is pushed, so this flag is what
            // brings play back: OnTimer() sees it, shows the result and starts the next half
            // month. Accepting also passes over a festival due at the same time, while refusing
            // goes on to that test.
            promotionPending = 1;
            integration->PushStatus(d.announcements.promotionGame == 0 ? kBellRingingViewId : kDanceViewId);
            return;
        }
        ShowLinesUntilClick({{lang::Shown(content::kPromotionRefused), SpeakerOf(LineKind::PromotionRefused)}});
    }
    if (d.FestivalDue()) {
        const int32_t festival = std::clamp(d.announcements.festival, 0, 2);
        if (ShowChoice(lang::Shown(content::kFestivalRequests[festival]), Big5("答應"), Big5("拒絕"),
                       SpeakerOf(LineKind::FestivalRequest)) == 0) {
            ShowDialog(false, false, "");
            festivalPending = 1;
            // The order must match kFestivalRequests, as one index picks both the request and the
            // game: festival 1 asks with request 1 and opens the dragon boat view. The clamp to 0
            // to 2 keeps both in range.
            constexpr uint32_t kFestivalViews[3] = {kTileMatchViewId, kDragonBoatViewId, kZitherViewId};
            integration->PushStatus(kFestivalViews[festival]);
            return;
        }
        ShowDialog(false, false, "");
    }
    StartNextHalfMonth();
}

// The last growth entry is recorded here because StartNextHalfMonth(), which normally does it, is
// not reached any more. If the ending cannot be recorded, the problem goes to stderr and the
// ending is shown all the same.
void MainGameView::HandOverToEnding() {
    integration->growth.Record(integration->daughter);
    // The game is over: nothing of it is left to lose.
    integration->progress.EndTransition();
    integration->progress.SetInGame(false);
    const int32_t ending = integration->daughter.ChooseEnding();
    qel::platform::Trace("ending " + std::to_string(ending));
    if (const std::string problem = memories::RecordEnding(ending, integration->daughter); !problem.empty())
        std::fprintf(stderr, "game: %s\n", problem.c_str());
    // Handed over before the view is pushed, so that it knows its ending when it opens.
    if (auto* view = dynamic_cast<EndingView*>(integration->FindView(kEndingViewId))) view->endingIndex = ending;
    integration->PushStatus(kEndingViewId);
}

// The common way into a new half month, whether straight from FinishHalfMonth() or after a
// promotion or festival game. Growth is recorded first, while the record still holds the half
// month just finished; after StartHalfMonth() the entry would describe the new one.
void MainGameView::StartNextHalfMonth() {
    integration->growth.Record(integration->daughter);
    integration->daughter.StartHalfMonth();
    integration->HalfMonthBegins();
    RefreshAll();
    inputEnabled = true;
    linesPending = 1;
    Redraw();
    CleanMessageQueue();
}

void MainGameView::ShowPromotionResult() {
    const DaughterRecord& d = integration->daughter;
    Shown emperor, result;
    Place(emperor, kMenuGroup, Big5("蕭元晟"), kBesideDialogX, kBesideDialogY, kResultZ);
    // Only a result of exactly 1 counts as passed; any other value is shown as a failure.
    const bool passed = d.miniGameResult == 1;
    Place(result, kMenuGroup, Big5(passed ? "小遊戲_成功" : "小遊戲_失敗"), 220, 60, kResultZ);
    const std::string line = passed ? lang::Format(lang::Shown(content::kPromotionPassed), {lang::Shown(content::kRankNames[std::clamp(d.court.rank, 0, CourtRank::kRankMax)])})
                                    : lang::Shown(content::kPromotionFailed);
    // The promotion games leave at once; their outcome is heard here, with the emperor's word.
    ShowLinesUntilClick({{line, SpeakerOf(LineKind::PromotionResult)}}, passed ? SoundEffect::Win : SoundEffect::Lose);
    // Both pictures are held only by these local variables, so they are taken down here, before
    // the handles are lost.
    Clear(emperor);
    Clear(result);
    Redraw();
}
