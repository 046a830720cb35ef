// The main screen's guidance: the hint line under the pointer with the hover frame of the
// command it names, the refusals said in that line, the help page (F1 or the ? in the corner)
// and the cue that the game waits for a click. None of it changes the record, draws a random
// number or waits: the screen only says what the rules do.
#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "game/content/HelpLines.h"
#include "game/content/HintLines.h"
#include "game/content/MainScreenLines.h"
#include "game/shell/OutlinePicture.h"
#include "game/shell/Colour16.h"
#include "game/shell/GameIntegration.h"
#include "game/shell/Language.h"
#include "game/shell/ShownText.h"
#include "game/sim/Hints.h"
#include "game/sim/MainGameView.h"
#include "game/state/DaughterRecord.h"
#include "qel/app/QafMessages.h"
#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/platform/Trace.h"
#include "qel/platform/TextCodec.h"
#include "qel/util/LineBreak.h"

using namespace main_menu;

namespace {

constexpr uint16_t kHintInk = Rgb(72, 40, 24);
constexpr uint16_t kRefusalInk = Rgb(176, 24, 24);
constexpr uint16_t kStripColour = Rgb(246, 234, 206);
constexpr uint16_t kFrameColour = Rgb(232, 176, 40);
constexpr uint16_t kCueColour = Rgb(176, 24, 24);

// The hint line runs along the bottom edge of the frame, under the plan, the daughter and the
// menu: 78 bytes of the 8-pixel font from x = 8.
constexpr long kStripX = 4, kStripY = 462, kStripW = 632, kStripH = 17;
constexpr long kHintX = 8, kHintY = 463;
static_assert(kHintX + hints::kLineBytes * 8 <= kStripX + kStripW);
// The hint's box: from its left edge to the strip's right edge less the same margin.
constexpr long kHintBoxW = kStripX + kStripW - kHintX - (kHintX - kStripX);
// A spaced language's hint too long for the strip's one row takes the small face, in two rows when
// it needs them, the strip then grown upwards over the frame's edge, its bottom staying.
constexpr size_t kHintRows = 2;
constexpr long kStripBottom = kStripY + kStripH, kRowsMargin = kHintY - kStripY;
constexpr long kHelpButtonSize = MainGameView::kHelpButtonSize;
// In front of everything on the screen but the help page; the frame sits over the commands.
constexpr long kStripZ = 16000, kHintZ = 15000, kHoverZ = 440000, kCueZ = 17500;
// The click cue, in the dialog box's lower right corner.
constexpr long kCueX = 280, kCueY = 330;
// The cue's box: what is left of the dialog box's 299 pixels from x = 22.
constexpr long kCueBoxW = 22 + 299 - kCueX;
constexpr long kOutlineWidth = 2;

struct Rect {
    long left, top, right, bottom;  // inclusive
    bool Contains(int32_t x, int32_t y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// The plan has five cells to a row: day 7 is column 2 of row 1. The last pixel is at size - 1
// because Rect is inclusive, so neighbouring cells do not overlap.
Rect PlanCellRect(int32_t day) {
    const long x = kPlanCellX + kPlanCellW * (day % 5), y = kPlanCellY + kPlanCellH * (day / 5);
    return {x, y, x + kPlanCellW - 1, y + kPlanCellH - 1};
}

// The page bar's part above the thumb (a click there turns a page back) or below it (forward),
// empty (right < left) when there is no page that way.
Rect PageBarPart(int32_t pages, int32_t page, bool up) {
    const long thumb = (kPageBarBottom - kPageBarTop + 1) / std::max(pages, 1);
    const long thumbTop = kPageBarTop + thumb * page;
    if (up) return page > 0 ? Rect{kPageBarLeft, kPageBarTop, kPageBarRight, thumbTop - 1} : Rect{0, 0, -1, -1};
    return page < pages - 1 ? Rect{kPageBarLeft, thumbTop + thumb, kPageBarRight, kPageBarBottom} : Rect{0, 0, -1, -1};
}

constexpr Rect kHelpButtonRect = {MainGameView::kHelpButtonX, MainGameView::kHelpButtonY,
                                  MainGameView::kHelpButtonX + kHelpButtonSize - 1,
                                  MainGameView::kHelpButtonY + kHelpButtonSize - 1};

}  // namespace

// ---------------------------------------------------------------- what lies under the pointer

MainGameView::HoverTarget MainGameView::TargetAt(int32_t x, int32_t y) const {
    // The first match wins, so the order of the tests is the order of precedence. The help button
    // is tested by its fixed rectangle and needs no sprite.
    if (kHelpButtonRect.Contains(x, y)) return {HoverKind::Help, 0};
    // A valid backdrop sprite serves as the sign that a shop is open; the run and clear buttons
    // and the plan cells then give no target, as they do not react to clicks either.
    const bool planLocked = shopBackdrop.sprite.IsValid();
    if (!planLocked) {
        if (Hit(runButton, x, y)) return {HoverKind::Run, 0};
        if (Hit(clearButton, x, y)) return {HoverKind::Clear, 0};
        for (int32_t day = 0; day < HalfMonthSchedule::kDays; ++day)
            if (PlanCellRect(day).Contains(x, y)) return {HoverKind::PlanDay, day};
    }
    if (Hit(returnButton, x, y)) return {HoverKind::Return, 0};
    // The index returned is the position among the slots on screen, not the entry of the list;
    // HintFor translates it through the slot's entry.
    for (size_t k = 0; k < slots.size(); ++k)
        if (Hit(slots[k].icon, x, y)) return {HoverKind::Slot, static_cast<int32_t>(k)};
    for (size_t k = 0; k < buttons.size(); ++k)
        if (Hit(buttons[k].shown, x, y)) return {HoverKind::Button, static_cast<int32_t>(k)};
    return {};
}

std::string MainGameView::HintFor(const HoverTarget& target) const {
    const DaughterRecord& d = integration->daughter;
    switch (target.kind) {
        case HoverKind::Button: return hints::ButtonHint(currentPanel, target.index, d);
        case HoverKind::Slot: {
            const ListPanel* list = FindListPanel(currentPanel);
            const int32_t entry = slots[static_cast<size_t>(target.index)].entry;
            if (!list || entry < 0) return std::string();
            return hints::EntryHint(currentPanel, list->entries[static_cast<size_t>(entry)], d);
        }
        case HoverKind::PlanDay: return hints::PlanCellHint(target.index, d);
        case HoverKind::Run: return hints::NamedCommandHint("確定2");
        case HoverKind::Clear: return hints::NamedCommandHint("取消2");
        case HoverKind::Return: return hints::NamedCommandHint("切頁鈕");
        case HoverKind::Help: return hints::CommandHint("說明");
        case HoverKind::Autosave:
        case HoverKind::PageUp:
        case HoverKind::PageDown:
        case HoverKind::None: break;
    }
    return std::string();
}

const MainGameView::Shown* MainGameView::ShownFor(const HoverTarget& target) const {
    switch (target.kind) {
        case HoverKind::Button: return &buttons[static_cast<size_t>(target.index)].shown;
        case HoverKind::Slot: return &slots[static_cast<size_t>(target.index)].icon;
        case HoverKind::Run: return &runButton;
        case HoverKind::Clear: return &clearButton;
        case HoverKind::Return: return &returnButton;
        case HoverKind::Help: return &helpButton;
        case HoverKind::Autosave: return &autosaveEntry;
        case HoverKind::PageUp:
        case HoverKind::PageDown:
        case HoverKind::PlanDay:
        case HoverKind::None: break;
    }
    return nullptr;
}

// ---------------------------------------------------------------- the keyboard's focus

std::vector<FocusRing::Item> MainGameView::FocusItems() const {
    std::vector<FocusRing::Item> items;
    const auto add = [&](HoverKind kind, int32_t index, const Rect& r) {
        if (r.right >= r.left && r.bottom >= r.top) items.push_back({FocusId({kind, index}), r.left, r.top, r.right, r.bottom});
    };
    const auto addShown = [&](HoverKind kind, int32_t index, const Shown& shown) {
        QelRect r;
        if (shown.sprite.IsValid() && pQOSB->ReceiveSpriteRect(shown.sprite, &r)) add(kind, index, {r.left, r.top, r.right, r.bottom});
    };
    for (size_t k = 0; k < buttons.size(); ++k) addShown(HoverKind::Button, static_cast<int32_t>(k), buttons[k].shown);
    for (size_t k = 0; k < slots.size(); ++k)
        if (slots[k].entry >= 0) addShown(HoverKind::Slot, static_cast<int32_t>(k), slots[k].icon);
    if (currentPanel == kLoad) addShown(HoverKind::Autosave, 0, autosaveEntry);
    if (const ListPanel* list = FindListPanel(currentPanel); list && list->pages > 1) {
        add(HoverKind::PageUp, 0, PageBarPart(list->pages, page, true));
        add(HoverKind::PageDown, 0, PageBarPart(list->pages, page, false));
    }
    addShown(HoverKind::Return, 0, returnButton);
    // The shop's backdrop covers the plan: its cells and buttons take no click then; the growth
    // chart hides them.
    if (!shopBackdrop.sprite.IsValid() && currentPanel != kChart) {
        for (int32_t day = 0; day < HalfMonthSchedule::kDays; ++day) add(HoverKind::PlanDay, day, PlanCellRect(day));
        addShown(HoverKind::Run, 0, runButton);
        addShown(HoverKind::Clear, 0, clearButton);
    }
    add(HoverKind::Help, 0, kHelpButtonRect);
    return items;
}

std::string MainGameView::FocusName() const {
    static constexpr const char* kNames[] = {"",       "button", "slot",     "plan",    "run",      "clear",
                                             "return", "help",   "autosave", "page up", "page down"};
    const bool indexed = hovered.kind == HoverKind::Button || hovered.kind == HoverKind::Slot ||
                         hovered.kind == HoverKind::PlanDay;
    const std::string name = kNames[static_cast<int>(hovered.kind)];
    return indexed ? name + " " + std::to_string(hovered.index) : name;
}

void MainGameView::MoveFocus(FocusRing::Direction direction) {
    focus.SetItems(FocusItems());
    focus.FocusId(hovered.kind == HoverKind::None ? std::nullopt : std::optional<int32_t>(FocusId(hovered)));
    focus.Move(direction);
    if (const FocusRing::Item* item = focus.Focused()) {
        SetHover(TargetOfId(item->id));
        qel::platform::Trace("focus " + FocusName());
    }
}

void MainGameView::ChooseFocused() {
    if (hovered.kind == HoverKind::None) {  // nothing focused yet: the first key shows where the focus is
        MoveFocus(FocusRing::Direction::Down);
        return;
    }
    focus.SetItems(FocusItems());
    if (!focus.FocusId(FocusId(hovered))) return;
    const FocusRing::Item item = *focus.Focused();
    const int32_t panel = currentPanel;
    qel::platform::Trace("choose " + FocusName());
    focus.SetByKeys(true);
    OnLButtonDown(MK_LBUTTON, static_cast<int32_t>(item.CentreX()), static_cast<int32_t>(item.CentreY()));
    if (!enabled || !inputEnabled || helpPage.IsShown() || integration->IsWaiting()) return;
    // The click's own hover followed the pointer; the focus goes back to the item chosen.
    KeepFocus(currentPanel == panel ? std::optional<int32_t>(item.id) : std::nullopt);
}

void MainGameView::KeepFocus(std::optional<int32_t> id) {
    focus.SetItems(FocusItems());
    if (!focus.FocusId(id) && !focus.Items().empty()) focus.FocusId(focus.Items().front().id);
    if (const FocusRing::Item* now = focus.Focused()) SetHover(TargetOfId(now->id), true);
}

Point<long> MainGameView::KeyPoint() const {
    if (focus.ByKeys() && hovered.kind != HoverKind::None) {
        for (const FocusRing::Item& item : FocusItems())
            if (item.id == FocusId(hovered)) return Point<long>(item.CentreX(), item.CentreY());
    }
    return integration->GetMousePoint();
}

// ---------------------------------------------------------------- hover and hint line

unsigned char MainGameView::OnMouseMove(uint32_t, int32_t x, int32_t y) {
    // While the game waits (a line, a question, a scene) the commands do not answer: no hints.
    if (!enabled || !inputEnabled || helpPage.IsShown() || integration->IsWaiting()) return 1;
    const HoverTarget target = TargetAt(x, y);
    if (target == hovered) return 1;
    focus.SetByKeys(false);
    SetHover(target);
    return 1;
}

void MainGameView::SetHover(const HoverTarget& target, bool keepRefusal) {
    hovered = target;
    Clear(hoverFrame);
    QelRect rect;
    if (const Shown* shown = ShownFor(target); shown && shown->sprite.IsValid() &&
                                               pQOSB->ReceiveSpriteRect(shown->sprite, &rect)) {
        PlaceOutline(hoverFrame, rect.left - kOutlineWidth, rect.top - kOutlineWidth,
                     rect.right - rect.left + 1 + 2 * kOutlineWidth, rect.bottom - rect.top + 1 + 2 * kOutlineWidth,
                     kFrameColour, kHoverZ);
    } else if (target.kind == HoverKind::PlanDay) {
        const Rect cell = PlanCellRect(target.index);
        PlaceOutline(hoverFrame, cell.left - 1, cell.top - 1, kPlanCellW, kPlanCellH, kFrameColour, kHoverZ);
    } else if (const ListPanel* list = FindListPanel(currentPanel);
               list && (target.kind == HoverKind::PageUp || target.kind == HoverKind::PageDown)) {
        const Rect part = PageBarPart(list->pages, page, target.kind == HoverKind::PageUp);
        PlaceOutline(hoverFrame, part.left - kOutlineWidth, part.top - kOutlineWidth,
                     part.right - part.left + 1 + 2 * kOutlineWidth, part.bottom - part.top + 1 + 2 * kOutlineWidth,
                     kFrameColour, kHoverZ);
    }
    if (!(keepRefusal && hintIsRefusal)) ShowHint(HintFor(target), false);
    Redraw();
}

// Leaves a refusal standing and does not redraw; ShowHelp, which calls it, redraws at its end.
void MainGameView::ClearHover() {
    hovered = {};
    Clear(hoverFrame);
    if (!hintIsRefusal) ShowHint(std::string(), false);
}

void MainGameView::ShowHint(const std::string& utf8, bool refusal) {
    hintIsRefusal = refusal && !utf8.empty();
    if (utf8.empty()) {
        hintText.clear();
        Clear(hintLine);
        Clear(hintSecondRow);
        Clear(hintStrip);
        return;
    }
    // The line already showing, in the same ink, is left as it is.
    if (hintLine.sprite.IsValid() && refusal == hintShownRefusal && utf8 == hintAsked) return;
    hintAsked = utf8;
    hintShownRefusal = refusal;
    integration->readAloud.Say(utf8);
    // One line. Chinese leaves off whatever would run past the strip, as it always has; a spaced
    // language shows the whole hint, in two rows of the small face when one row cannot hold it,
    // and a hint too long for those too runs on in the second row, as an overflow.
    const lang::Script script = lang::Current().script;
    std::string shown = utf8;
    if (script == lang::Script::ChineseCells) {
        const std::vector<std::string> lines =
            BreakShownLines(utf8, script, kHintBoxW, hints::kLineBytes, integration->textFont);
        shown = lines.empty() ? std::string() : lines.front();
    }
    hintText = shown;
    std::vector<std::string> rows;
    if (script == lang::Script::SpacedWords && integration->textFont.Utf8Width(shown) > kHintBoxW) {
        rows = BreakShownLines(shown, script, kHintBoxW, 0, smallFont);
        for (size_t i = kHintRows; i < rows.size(); ++i) rows[kHintRows - 1] += " " + rows[i];
        rows.resize(std::min(rows.size(), kHintRows));
    }
    const long rowStep = SmallCellHeight(script);
    const long rowsH = rowStep * static_cast<long>(rows.size());
    const long stripH = rows.empty() ? kStripH : std::max(kStripH, rowsH + 2 * kRowsMargin);
    if (!hintStrip.sprite.IsValid() || hintStripHeight != stripH)
        PlaceFilled(hintStrip, kStripX, kStripBottom - stripH, kStripW, stripH, kStripColour, kStripZ);
    hintStripHeight = stripH;
    Clear(hintLine);
    Clear(hintSecondRow);
    const uint16_t ink = refusal ? kRefusalInk : kHintInk;
    if (rows.empty()) {
        PlaceText(hintLine, shown, kHintX, kHintY, kHintZ, ink, kHintBoxW);
        return;
    }
    const long top = kStripBottom - stripH + (stripH - rowsH) / 2;
    ShowLine(hintLine, rows[0], kHintX, top, kHintZ, ink, smallFont, kHintBoxW);
    if (rows.size() > 1) ShowLine(hintSecondRow, rows[1], kHintX, top + rowStep, kHintZ, ink, smallFont, kHintBoxW);
}

void MainGameView::ShowRefusal(const std::string& utf8) {
    // Nothing to say leaves the present line as it is, where ShowHint would remove it.
    if (utf8.empty()) return;
    ShowHint(utf8, true);
    Redraw();
}

void MainGameView::PlaceOutline(Shown& shown, long x, long y, long width, long height, uint16_t colour, long z) {
    Clear(shown);
    if (width <= 2 * kOutlineWidth || height <= 2 * kOutlineWidth) return;
    shown.pic = pQOSB->CreatePic(QelGuider());
    PaintOutlinePicture(*pQOSB->GetPicBlockPtr(shown.pic), width, height, colour, kOutlineWidth);
    shown.sprite = pQOSB->CreateSprite(shown.pic, z);
    pQOSB->MoveSprite(shown.sprite, x, y);
}

// ---------------------------------------------------------------- help page

unsigned char MainGameView::OnKeyDown(uint32_t key, int32_t, int32_t) {
    if (!enabled) return 1;
    if (helpPage.IsShown()) {
        ShowHelp(false);
        return 1;
    }
    if (key == kHelpKey && inputEnabled && !integration->IsWaiting()) {
        ShowHelp(true);
        return 1;
    }
    return OnPlayKey(key);
}

void MainGameView::ShowHelp(bool show) {
    if (show) {
        ClearHover();
        helpPage.Show(*pQOSB, integration->textFont, content::kHelpLines);
    } else {
        helpPage.Hide();
    }
    Redraw();
}

// ---------------------------------------------------------------- waiting for a click

void MainGameView::ShowClickCue(bool show) {
    Clear(clickCue);
    if (show) PlaceText(clickCue, lang::Shown(content::kClickCue), kCueX, kCueY, kCueZ, kCueColour, kCueBoxW);
}
