// The main screen's guidance: the hint line under the pointer with the hover frame of the
// command it names, the refusals said in that line, the help page (F1 or the ? in the corner)
// and the cue that the game waits for a click. None of it changes the record, draws a random
// number or waits: the screen only says what the rules do.
#include <algorithm>
#include <iterator>
#include <string>

#include "game/content/HelpLines.h"
#include "game/content/HintLines.h"
#include "game/content/MainScreenLines.h"
#include "game/shell/Colour16.h"
#include "game/shell/GameIntegration.h"
#include "game/shell/Language.h"
#include "game/shell/ShownText.h"
#include "game/sim/Hints.h"
#include "game/sim/MainGameView.h"
#include "game/state/DaughterRecord.h"
#include "qel/compositor/QelOffScreenBuffer.h"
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
// The smaller face's line sits this much lower, in the middle of the strip.
constexpr long kSmallHintDrop = 2;
static_assert(kHintX + hints::kLineBytes * 8 <= kStripX + kStripW);
// The hint's box: from its left edge to the strip's right edge less the same margin.
constexpr long kHintBoxW = kStripX + kStripW - kHintX - (kHintX - kStripX);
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

Rect PlanCellRect(int32_t day) {
    const long x = kPlanCellX + kPlanCellW * (day % 5), y = kPlanCellY + kPlanCellH * (day / 5);
    return {x, y, x + kPlanCellW - 1, y + kPlanCellH - 1};
}

constexpr Rect kHelpButtonRect = {MainGameView::kHelpButtonX, MainGameView::kHelpButtonY,
                                  MainGameView::kHelpButtonX + kHelpButtonSize - 1,
                                  MainGameView::kHelpButtonY + kHelpButtonSize - 1};

}  // namespace

// ---------------------------------------------------------------- what lies under the pointer

MainGameView::HoverTarget MainGameView::TargetAt(int32_t x, int32_t y) const {
    if (kHelpButtonRect.Contains(x, y)) return {HoverKind::Help, 0};
    const bool planLocked = shopBackdrop.sprite.IsValid();
    if (!planLocked) {
        if (Hit(runButton, x, y)) return {HoverKind::Run, 0};
        if (Hit(clearButton, x, y)) return {HoverKind::Clear, 0};
        for (int32_t day = 0; day < HalfMonthSchedule::kDays; ++day)
            if (PlanCellRect(day).Contains(x, y)) return {HoverKind::PlanDay, day};
    }
    if (Hit(returnButton, x, y)) return {HoverKind::Return, 0};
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
        case HoverKind::PlanDay:
        case HoverKind::None: break;
    }
    return nullptr;
}

// ---------------------------------------------------------------- hover and hint line

unsigned char MainGameView::OnMouseMove(uint32_t, int32_t x, int32_t y) {
    // While the game waits (a line, a question, a scene) the commands do not answer: no hints.
    if (!enabled || !inputEnabled || helpPage.IsShown() || integration->IsWaiting()) return 1;
    const HoverTarget target = TargetAt(x, y);
    if (target == hovered) return 1;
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
    }
    if (!(keepRefusal && hintIsRefusal)) ShowHint(HintFor(target), false);
    Redraw();
}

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
        Clear(hintStrip);
        return;
    }
    // The line already showing, in the same ink, is left as it is.
    if (hintLine.sprite.IsValid() && refusal == hintShownRefusal && utf8 == hintAsked) return;
    hintAsked = utf8;
    hintShownRefusal = refusal;
    integration->readAloud.Say(utf8);
    // One line. Chinese leaves off whatever would run past the strip, as it always has; a spaced
    // language shows the whole hint in the strip's box, so a hint too long for it is an overflow.
    const lang::Script script = lang::Current().script;
    std::string shown = utf8;
    if (script == lang::Script::ChineseCells) {
        const std::vector<std::string> lines =
            BreakShownLines(utf8, script, kHintBoxW, hints::kLineBytes, integration->textFont);
        shown = lines.empty() ? std::string() : lines.front();
    }
    hintText = shown;
    if (!hintStrip.sprite.IsValid()) PlaceFilled(hintStrip, kStripX, kStripY, kStripW, kStripH, kStripColour, kStripZ);
    Clear(hintLine);
    // A spaced language's hint wider than the strip in the text face (a job's numbers with the
    // reason it is closed) takes the save list's smaller face, a little lower in the strip.
    const bool small = script != lang::Script::ChineseCells && integration->textFont.Utf8Width(shown) > kHintBoxW;
    ShowLine(hintLine, shown, kHintX, small ? kHintY + kSmallHintDrop : kHintY, kHintZ,
             refusal ? kRefusalInk : kHintInk, small ? slotFont : integration->textFont, kHintBoxW);
}

void MainGameView::ShowRefusal(const std::string& utf8) {
    if (utf8.empty()) return;
    ShowHint(utf8, true);
    Redraw();
}

void MainGameView::PlaceOutline(Shown& shown, long x, long y, long width, long height, uint16_t colour, long z) {
    Clear(shown);
    if (width <= 2 * kOutlineWidth || height <= 2 * kOutlineWidth) return;
    shown.pic = pQOSB->CreatePic(QelGuider());
    QelPicBlock* block = pQOSB->GetPicBlockPtr(shown.pic);
    const uint16_t maskColour = static_cast<uint16_t>(~colour & 0x7FFF);
    const unsigned char mask[2] = {static_cast<unsigned char>(maskColour & 0xFF),
                                   static_cast<unsigned char>(maskColour >> 8)};
    block->Reset(QelPicBlock::Color16, width, height, mask);
    block->SetMask(mask);
    auto* pixels = reinterpret_cast<unsigned char*>(block->GetDataPtr());
    for (long row = 0; row < height; ++row)
        for (long column = 0; column < width; ++column) {
            const bool edge = row < kOutlineWidth || row >= height - kOutlineWidth || column < kOutlineWidth ||
                              column >= width - kOutlineWidth;
            if (!edge) continue;
            unsigned char* p = pixels + 2 * (row * width + column);
            p[0] = static_cast<unsigned char>(colour & 0xFF);
            p[1] = static_cast<unsigned char>(colour >> 8);
        }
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
