/*
 * Draws the raising screen as compositor sprites and swaps what its menu area holds. A Shown owns
 * one sprite and its picture: the Place methods and ShowLine fill it, and Clear releases it. The
 * Refresh methods copy integration->daughter to the screen, while SwitchPanel tears down the old
 * panel and builds the next from the menu tables. ShowDialog only shows a line, but ShowChoices
 * waits for the answer. These methods change sprites, and a Redraw must follow before the player
 * sees the result. Enable has to prepare the small font, the plan icons and the plan cells before
 * the first refresh.
 */
#include "game/sim/MainGameView.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "game/content/HintLines.h"
#include "game/content/MainScreenLines.h"
#include "game/content/RecordNames.h"
#include "game/content/ShopLines.h"
#include "game/content/SlotLines.h"
#include "game/memories/GrowthChart.h"
#include "game/shell/Colour16.h"
#include "game/shell/GameIntegration.h"
#include "game/shell/Language.h"
#include "game/shell/ShownText.h"
#include "game/shell/Settings.h"
#include "game/sim/Hints.h"
#include "game/state/DaughterRecord.h"
#include "game/state/SaveFile.h"
#include "game/state/SlotSummary.h"
#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/core/Array.h"
#include "qel/core/QelString.h"
#include "qel/platform/TextCodec.h"
#include "qel/util/LineBreak.h"
#include "qel/platform/Trace.h"

using qel::platform::Big5;
using namespace main_menu;

QAF_BEGIN_MESSAGE_MAP(MainGameView, QelWnd)
    QafOnMouse<&MainGameView::OnLButtonDown>(WM_LBUTTONDOWN),
    QafOnMouse<&MainGameView::OnRButtonDown>(WM_RBUTTONDOWN),
    QafOnMouse<&MainGameView::OnMouseMove>(WM_MOUSEMOVE),
    QafOnKey<&MainGameView::OnKeyDown>(WM_KEYDOWN),
    QafOnTimer<&MainGameView::OnTimer>(),
QAF_END_MESSAGE_MAP()

namespace {

constexpr uint32_t kPortraitGroup = 2;  // PicHead1..3 for age bands 0..2
// Picture group of the list entries' icons and the save slots; the panels, buttons and labels come
// from kMenuGroup.
constexpr uint32_t kItemGroup = 9;

// Depths: smaller is nearer. Activity scenes play at 40000 and 35000, so the dialog sits in front.
constexpr long kBackgroundZ = 900000, kFrameZ = 800000, kFigureZ = 700000, kPlanCellZ = 650000,
               kPanelZ = 600000, kButtonZ = 500000, kCountZ = 450000, kTextZ = 400000, kDialogZ = 20000,
               kDialogTextZ = 19000, kAnswerZ = 18000;

// Indexed by the calendar's season, 0 to 4. Index 3 has no picture here or in the two frame
// tables, so the one null test in RefreshBackground covers all three.
constexpr const char* kSeasonPictures[5] = {"主畫面_春", "主畫面_夏", "主畫面_秋", nullptr, "主畫面_冬"};
constexpr const char* kFramesYoung[5] = {"視窗背景_春_10～14歲", "視窗背景_夏_10～14歲", "視窗背景_秋_10～14歲",
                                         nullptr, "視窗背景_冬_10～14歲"};
constexpr const char* kFramesOlder[5] = {"視窗背景_春_14～20&20～26歲", "視窗背景_夏_14～20&20～26歲",
                                         "視窗背景_秋_14～20&20～26歲", nullptr, "視窗背景_冬_14～20&20～26歲"};
// The digit runs against the index: affection level 0 takes the picture with 4, level 4 the one
// with 0.
constexpr const char* kAffectionPortraits[5] = {"肖像4000000", "肖像3000000", "肖像2000000", "肖像1000000",
                                                "肖像0000000"};
constexpr const char* kStrainDigits[3] = {"100", "010", "001"};  // strain types 0..2
constexpr const char* kBodyDigits[3] = {"100", "010", "001"};    // body types 3..5
// A costume's key is one of these prefixes followed directly by a suffix from the tables below, so
// both must match the picture names to the letter.
constexpr const char* kBandPrefixes[3] = {"10～14", "14～20", "20～26"};
constexpr const char* kBodySuffixes[3] = {"健壯", "肥胖", "消瘦"};
// Indexed by clothesWorn 0 to 7. Numbers 8 and 9 have no suffix here and use kFirstClothesSuffix.
constexpr const char* kClothesSuffixes[8] = {"胡服", "夏服1", "夏服2", "冬裝1", "冬裝2", "冬裝3", "禮服1", "禮服2"};
constexpr const char* kFirstClothesSuffix = "開始服裝";
// Which of the ten clothes have a picture in age band 0. Number 2, for instance, has none, and
// RefreshCostume then leaves the figure's place empty.
constexpr bool kBandZeroClothes[10] = {true, true, false, true, false, false, true, false, true, true};
// Runs from best to worst with the ordinary level at index 2, as the moods below do. RefreshStatus
// relies on that middle when it measures how far a level is from the ordinary.
constexpr const char* kLuckLabels[5] = {"大吉", "吉", "普通", "凶", "大凶"};
constexpr const char* kMoodLabels[5] = {"娛悅", "開朗", "平常", "憂鬱", "頹喪"};

// The shops: their panels and keepers (in the order of their greetings), the backdrop by guardian.
struct ShopPanel {
    int32_t panel;
    const char* keeper;
};
// ShopIndex returns a position in this table, and that position also picks the greeting and the
// speaker. Reordering the rows alone would give a shop another keeper's words.
constexpr ShopPanel kShopPanels[content::kShopCount] = {
    {kClothShop, "布莊老闆"}, {kJeweller, "金舖老闆"}, {kSoupShop, "膳房老闆"}};
constexpr const char* kShopBackdrops[3] = {"商店_鶴", "商店_龜", "商店_兔"};
// In front of the plan and the costume it covers, behind the dialog box.
constexpr long kShopX = 20, kShopY = 200, kShopZ = 300000;
// The growth chart covers the status, plan and costume areas while its panel is open.
constexpr long kChartX = 20, kChartY = 20, kChartZ = 250000;

// Status panel layout.
constexpr long kBarX = 62, kBarTop = 29, kRowStep = 26, kBarHeight = 11, kValueX = 272, kLabelX = 380;
constexpr long kLuckLabelY = 30, kMoodLabelY = 60;
constexpr long kInfoX = 360, kDateY = 96, kStaminaY = 122, kMoneyY = 148;
// The date ends where the money line ends, so the longest date (十八年十二月) stays inside the panel.
constexpr long kInfoRight = 448, kGlyphByteWidth = 8;
// The date, stamina and money lines may reach left to the attribute numbers' column.
constexpr long kInfoBoxLeft = 320, kInfoBoxW = kInfoRight - kInfoBoxLeft;
// A spaced language writes them in the small face, lowered to sit in the middle of their rows.
constexpr long kSmallInfoDy = 2;
// Plan panel layout: three rows of five day cells under the header, the two buttons below.
constexpr long kPlanX = 30, kPlanY = 330, kCellX = kPlanCellX, kCellY = kPlanCellY, kCellW = kPlanCellW,
               kCellH = kPlanCellH, kCellIconW = 38,
               kCellIconH = 24, kRunX = 40, kClearX = 170, kPlanButtonY = 434;
// Dialog box.
constexpr long kDialogX = 22, kDialogY = 202, kDialogTextX = 42, kDialogTextY = 222, kDialogLineStep = 24;
// 26 bytes are 13 Chinese characters of 16 pixels, 208 in all, which stays inside the box's inner
// width of 299 - 40 = 259.
constexpr long kDialogLineBytes = 26;
// The box picture is 299 pixels wide; the text keeps the same margin on the right as on the left.
constexpr long kDialogBoxW = 299, kDialogInnerW = kDialogBoxW - 2 * (kDialogTextX - kDialogX);
// The speaker's name plate straddles the box's top edge at its left, clear of the first row; its
// width follows the name, up to half the box.
constexpr long kNamePlateX = kDialogX + 28, kNamePlateY = kDialogY - 11, kNamePlateH = 22, kNamePadding = 8,
               kNamePlateMaxW = kDialogBoxW / 2, kNameTextDy = 3, kNamePlateZ = kDialogZ - 600,
               kNameTextZ = kDialogTextZ;
constexpr long kAnswerX[2] = {60, 200}, kAnswerY = 320;
// Three answers share the width of the two.
constexpr long kThreeAnswerX[3] = {40, 130, 220};
constexpr long kAnswerHighlightBorder = 3;
// The save list: both caption rows in the small face (ShownText.h's SmallCellHeight, one row
// under the other) so that they stay inside the slot; the autosave's entry sits under the six
// slots, a little apart from them, and above the panel's title.
constexpr long kSlotTextWidth = 6, kSlotTextX = 12;
constexpr size_t kSlotCaptionRows = 2;
// Both small faces leave their cell's last rows blank; 11 pixels fit two rows inside the border.
constexpr long kSlotCaptionRowStep = 11;
constexpr long kAutosaveEntryY = 371;
// A caption runs from its margin in the slot to the page bar.
constexpr long kSlotCaptionBoxW = kPageBarLeft - (kSaveSlotX + kSlotTextX);
// A count sits on its icon, which is narrower than the step between the two columns.
constexpr long kCountX = 4, kCountBoxW = kSlotX[1] - kSlotX[0] - 2 * kCountX;
// The growth table's rows and the music panel's line, inside the menu area.
constexpr long kTableX = kMenuLeft + 22, kTableBoxW = kMenuRight - kMenuLeft - 2 * 22;
constexpr long kMusicStateX = kMenuLeft + 40, kMusicStateBoxW = kMenuRight - kMusicStateX;
// The running panel: its title plaque's inside (the panel picture's plaque from x 25, y 5), the
// lines under it inside the parchment.
constexpr long kRunningPlateX = kMenuLeft + 28, kRunningPlateY = kMenuTop + 8, kRunningPlateW = 96, kRunningPlateH = 21;
constexpr long kRunningTextX = kMenuLeft + 16, kRunningBoxW = kMenuRight - 6 - kRunningTextX;

// 16-bit 5-5-5 colours.
constexpr uint16_t kInk = Rgb(72, 40, 24);
constexpr uint16_t kBarColour = Rgb(200, 56, 56);
// The status panel's paper, laid under each attribute's digits so that a bar near 999, which
// runs under the number, never crosses its ink.
constexpr uint16_t kPanelPaper = Rgb(246, 236, 205);
// The attribute numbers are printed with "%5d", so they take five cells of 8 pixels, 40 in all.
// The margin lets the paper reach a little to the left of the first digit.
constexpr long kValueBytes = 5, kDigitMargin = 2;
constexpr uint16_t kPageBarColour = Rgb(222, 196, 150);
constexpr uint16_t kPageThumbColour = Rgb(150, 40, 40);
constexpr uint16_t kCountColour = Rgb(255, 255, 255);
constexpr uint16_t kHelpButtonColour = Rgb(246, 234, 206);
constexpr uint16_t kAnswerHighlightColour = Rgb(255, 215, 80);
// The plate in the dialog box's own lacquer and gold.
constexpr uint16_t kNamePlateColour = Rgb(110, 35, 30), kNamePlateEdgeColour = Rgb(214, 170, 80),
                   kNameInk = Rgb(255, 240, 200);
// The panel pictures' title plaque and its letters.
constexpr uint16_t kPlaqueColour = Rgb(90, 25, 25), kPlaqueInk = Rgb(255, 235, 160);

// Gives the Big5 key as a std::string, so that "_UP" or "_DOWN" can be added; those endings are
// plain ASCII and read the same in Big5.
std::string Key(const char* utf8) { return Big5(utf8); }
// For keys put together in UTF-8 at run time, such as an age prefix and a costume suffix: the
// parts are joined first and then converted as a whole.
std::string Utf8Key(const std::string& utf8) { return qel::platform::Utf8ToBig5(utf8); }

// Unlike lang::Format, this is printf's formatting: the format must take exactly one int. Output
// longer than 31 characters is cut off.
std::string Format(const char* format, int value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}


bool InChinese() { return lang::Current().script == lang::Script::ChineseCells; }

// A number as the status and the growth table show it: Chinese keeps its printf form (widths,
// signs), other languages plain digits.
std::string Number(const char* chineseFormat, const char* plainFormat, int value) {
    // With "%5d" and "%d", 42 becomes "   42" in Chinese, keeping its column of cells, and "42"
    // elsewhere.
    return Format(InChinese() ? chineseFormat : plainFormat, value);
}

// The date in the language in use; Chinese writes the year and month in Chinese numerals.
std::string DateLine(const GameCalendar& calendar) {
    std::string year = std::to_string(calendar.year), month = std::to_string(calendar.month);
    if (InChinese()) {
        QelString big5Year, big5Month;
        // The numeral routine reads digits padded to two places, so month 3 goes in as " 3", and
        // its result is Big5. It is turned back into UTF-8 because the date template is UTF-8.
        IntegerToChineseLF(big5Year, Format("%2d", calendar.year).c_str());
        IntegerToChineseLF(big5Month, Format("%2d", calendar.month).c_str());
        year = qel::platform::Big5ToUtf8(static_cast<const char*>(big5Year));
        month = qel::platform::Big5ToUtf8(static_cast<const char*>(big5Month));
    }
    return lang::Format(lang::Shown(content::kDate), {year, month});
}

}  // namespace

// ---------------------------------------------------------------- sprites

void MainGameView::Place(Shown& shown, uint32_t group, const char* big5Key, long x, long y, long z) {
    // What the Shown held before is released first, so the same one can be placed again and again
    // without leaving old sprites or pictures behind.
    Clear(shown);
    shown.sprite = CreateGameSprite(group, big5Key, x, y, z, &shown.pic);
}

void MainGameView::PlaceText(Shown& shown, const std::string& utf8, long x, long y, long z, long boxWidthPx) {
    PlaceText(shown, utf8, x, y, z, kInk, boxWidthPx);
}

void MainGameView::PlaceText(Shown& shown, const std::string& utf8, long x, long y, long z, uint16_t ink,
                             long boxWidthPx) {
    ShowLine(shown, utf8, x, y, z, ink, integration->textFont, boxWidthPx);
}

void MainGameView::ShowLine(Shown& shown, const std::string& utf8, long x, long y, long z, uint16_t ink,
                            qel::platform::Font& font, long boxWidthPx) {
    // Position and depth are set only when the sprite is created. A later call with the same Shown
    // just replaces its text, so a line that has to move, such as the right-aligned ones in
    // RefreshPlan, must be moved by the caller.
    if (!shown.sprite.IsValid()) {
        shown.sprite = pQOSB->CreateSprite(QelGuider(), z);
        pQOSB->MoveSprite(shown.sprite, x, y);
    } else if (shown.font == &font && shown.ink == ink && shown.text == utf8) {
        return;
    }
    // The colour is handed over as two bytes, low byte first, the same order in which MakeGreyed
    // reads a pixel.
    const unsigned char colour[2] = {static_cast<unsigned char>(ink & 0xFF), static_cast<unsigned char>(ink >> 8)};
    ShowText(*pQOSB, shown.sprite, utf8, colour, nullptr, &font, lang::Current().script, boxWidthPx);
    // These three are what the next call compares; with text, ink and font unchanged it returns
    // early and the line is not drawn again.
    shown.text = utf8;
    shown.ink = ink;
    shown.font = &font;
}

// Chinese is measured by its Big5 bytes at 8 pixels each: the date 十八年十二月 has 6 characters, so 12
// bytes and 96 pixels. Other scripts have letters of varying width and must ask the font.
long MainGameView::LineWidth(const std::string& utf8, const qel::platform::Font& font) const {
    if (InChinese()) return static_cast<long>(qel::platform::Utf8ToBig5(utf8).size()) * kGlyphByteWidth;
    return font.Utf8Width(utf8);
}

void MainGameView::PlaceFilled(Shown& shown, long x, long y, long width, long height, uint16_t colour, long z) {
    Clear(shown);
    // An empty area leaves the Shown cleared and is no error. It happens in ordinary play: an
    // attribute below 4 has a bar 0 pixels wide.
    if (width <= 0 || height <= 0) return;
    shown.pic = pQOSB->CreatePic(QelGuider());
    QelPicBlock* block = pQOSB->GetPicBlockPtr(shown.pic);
    const unsigned char fill[2] = {static_cast<unsigned char>(colour & 0xFF), static_cast<unsigned char>(colour >> 8)};
    // The mask colour must differ from the fill, or the whole block would count as masked.
    // Inverting the low byte guarantees that for any colour: fill bytes 34 12 (hex) give mask
    // bytes CB 12.
    const unsigned char mask[2] = {static_cast<unsigned char>(~fill[0]), fill[1]};
    block->Reset(QelPicBlock::Color16, width, height, fill);
    block->SetMask(mask);
    shown.sprite = pQOSB->CreateSprite(shown.pic, z);
    pQOSB->MoveSprite(shown.sprite, x, y);
}

void MainGameView::Clear(Shown& shown) {
    // The sprite goes before the picture it shows. Resetting the Shown afterwards makes a second
    // Clear harmless and drops the remembered text, so that ShowLine does not take a new line for
    // an unchanged one.
    if (shown.sprite.IsValid()) pQOSB->RemoveSprite(shown.sprite);
    if (shown.pic.IsValid()) pQOSB->RemovePic(shown.pic);
    shown = Shown{};
}

// Works on a copy. The original stays with the caller, who removes it if it is no longer needed,
// and the returned picture belongs to the caller too.
QelGuider MainGameView::MakeGreyed(const QelGuider& picture) {
    QelGuider grey = pQOSB->CreatePic(picture);
    QelPicBlock* block = pQOSB->GetPicBlockPtr(grey);
    // A picture that is not 16-bit, or has no mask colour, comes back as a plain copy, so the
    // caller still gets something to show.
    if (!block || block->GetType() != QelPicBlock::Color16 || !block->GetMask()) return grey;
    const uint16_t mask = static_cast<uint16_t>(block->GetMask()[0] | block->GetMask()[1] << 8);
    auto* pixels = reinterpret_cast<unsigned char*>(block->GetDataPtr());
    const size_t count = static_cast<size_t>(block->GetWidth()) * static_cast<size_t>(block->GetHeight());
    for (size_t i = 0; i < count; ++i) {
        unsigned char* p = pixels + 2 * i;
        const uint16_t c = static_cast<uint16_t>(p[0] | p[1] << 8);
        if (c == mask) continue;
        // A washed-out grey: the pixel's brightness lifted halfway to white.
        const int level = (((c >> 10) & 31) * 30 + ((c >> 5) & 31) * 59 + (c & 31) * 11) / 100;
        // The brightness lies in 0..31 and ends up in 15..31: black becomes 15, white stays 31,
        // and pure red, with level 930 / 100 = 9, becomes 20.
        int lifted = (level + 31) / 2;
        // The same five bits go into red, green and blue, which makes the pixel grey: 20 gives
        // 0x5294.
        uint16_t g = static_cast<uint16_t>(lifted << 10 | lifted << 5 | lifted);
        // A grey that happens to equal the mask colour would turn into a hole in the picture.
        // Changing the lowest blue bit avoids that with no visible difference.
        if (g == mask) g ^= 1;
        p[0] = static_cast<unsigned char>(g & 0xFF);
        p[1] = static_cast<unsigned char>(g >> 8);
    }
    return grey;
}

// The panel and Refresh methods leave this call to whoever used them, so that several changes can
// reach the screen in one go.
void MainGameView::Redraw() {
    // Every change of this screen goes through the compositor, which knows what it touched.
    if (pQOSB) pQOSB->RedrawChanged(true);
}

// ---------------------------------------------------------------- lifecycle

unsigned char MainGameView::Enable() {
    enabled = true;
    // The plan's status lines, the save captions and long panel titles use this font, so it has to
    // exist before RefreshAll runs below.
    smallFont.Create(Big5("標楷體"), static_cast<int>(SmallCellHeight(lang::Current().script)), kSlotTextWidth, 400);
    for (const char* key : ActivityMenuKeys()) {
        QelGuider full = CreateGamePic(kMenuGroup, Big5(key));
        QelGuider cell = full.IsValid() ? pQOSB->CreatePicZoom(full, kCellIconW, kCellIconH) : QelGuider();
        if (full.IsValid()) pQOSB->RemovePic(full);
        // A cell without a picture is pushed as well. planIcons must stay parallel to
        // ActivityMenuKeys(), because RefreshPlan finds an icon by the position of its key in that
        // list.
        planIcons.push_back(cell);
    }
    for (int i = 0; i < HalfMonthSchedule::kDays; ++i) {
        planCells[i].sprite = pQOSB->CreateSprite(QelGuider(), kPlanCellZ);
        // Five cells to a row: day 7 lands in column 2 of row 1, both counted from 0. The sprites
        // start without a picture, and RefreshPlan later changes only what they show.
        pQOSB->MoveSprite(planCells[i].sprite, kCellX + kCellW * (i % 5), kCellY + kCellH * (i / 5));
    }
    Place(runButton, kMenuGroup, Big5("確定2_UP"), kRunX, kPlanButtonY, kButtonZ);
    runDown = CreateGamePic(kMenuGroup, Big5("確定2_DOWN"));
    Place(clearButton, kMenuGroup, Big5("取消2_UP"), kClearX, kPlanButtonY, kButtonZ);
    clearDown = CreateGamePic(kMenuGroup, Big5("取消2_DOWN"));
    // The help page's button in the corner: a ? on the hint line's paper.
    hovered = {};
    PlaceFilled(helpButton, kHelpButtonX, kHelpButtonY, kHelpButtonSize, kHelpButtonSize, kHelpButtonColour, kButtonZ);
    PlaceText(helpMark, lang::Shown(content::kHelpMark), kHelpButtonX, kHelpButtonY, kCountZ, kHelpButtonSize);
    // The record is drawn before the dialog is emptied and the top panel opened; the single Redraw
    // below then shows everything together.
    RefreshAll();
    inputEnabled = true;
    ShowDialog(false, false, "");
    SwitchPanel(kTop);
    Redraw();
    PlayAgeMusic();
    return 1;
}

// The sprites are cleared before the font is deleted, because a Shown that was written in the
// small font keeps a pointer to it.
unsigned char MainGameView::Disable() {
    ClearAll();
    smallFont.Delete();
    enabled = false;
    return 1;
}

// Releases everything Enable and later calls have put on the screen. A new member of type Shown
// must be added to this list, or to ClearPanel if it belongs to a panel, or it outlives the view.
void MainGameView::ClearAll() {
    ClearPanel();
    for (Shown* s : {&background, &frame, &portrait, &costume, &luckLabel, &moodLabel, &planHeader, &planDate,
                     &planStamina, &planMoney, &runButton, &clearButton, &dialogBox, &namePlateEdge, &namePlate, &nameText, &answers[0], &answers[1],
                     &answers[2], &answerHighlight, &shopBackdrop, &shopKeeper, &hintStrip, &hintLine, &hintSecondRow, &hoverFrame,
                     &helpButton, &helpMark, &clickCue})
        Clear(*s);
    helpPage.Hide();
    hintText.clear();
    hintStripHeight = 0;
    hintIsRefusal = false;
    hovered = {};
    for (Shown& s : bars) Clear(s);
    for (Shown& s : values) Clear(s);
    for (Shown& s : valuePlates) Clear(s);
    for (Shown& s : planCells) Clear(s);
    for (Shown& s : dialogLines) Clear(s);
    // The pressed-button pictures have no sprite of their own and so are not part of a Shown; they
    // have to be removed separately, as do the plan icons.
    for (QelGuider* g : {&runDown, &clearDown, &answerDown[0], &answerDown[1], &answerDown[2]})
        if (g->IsValid()) pQOSB->RemovePic(*g);
    for (QelGuider& g : planIcons)
        if (g.IsValid()) pQOSB->RemovePic(g);
    planIcons.clear();
}

// Redraws what depends on the record. The panel in the menu area and the dialog box are not
// touched.
void MainGameView::RefreshAll() {
    RefreshBackground();
    RefreshPortrait();
    RefreshCostume();
    RefreshStatus();
    RefreshPlan();
}

// ---------------------------------------------------------------- what the screen shows

void MainGameView::RefreshBackground() {
    const GameCalendar& calendar = integration->daughter.calendar;
    const int32_t season = calendar.season;
    // For a season out of range or without a picture, the previous background and frame both stay,
    // so the two cannot disagree.
    if (season < 0 || season > 4 || !kSeasonPictures[season]) return;
    Place(background, kMenuGroup, Big5(kSeasonPictures[season]), 0, 0, kBackgroundZ);
    // Only age band 0 has frames of its own; the later bands share the second set.
    const char* frameKey = calendar.ageBand == 0 ? kFramesYoung[season] : kFramesOlder[season];
    Place(frame, kMenuGroup, Big5(frameKey), 0, 0, kFrameZ);
}

void MainGameView::RefreshPortrait() {
    const DaughterRecord& d = integration->daughter;
    const int32_t band = d.calendar.ageBand;
    if (band < 0 || band > 2) {
        Clear(portrait);
        return;
    }
    std::string key;
    if (d.ailments.strainActive || d.ailments.bodyActive) {
        const int32_t strain = d.ailments.strainActive ? d.ailments.strainType : -1;
        const int32_t body = d.ailments.bodyActive ? d.ailments.bodyType - 3 : -1;
        // The key is a 2, three digits for the strain and three for the body, with 000 for
        // whichever is not active. Strain type 1 with body type 3 gives 肖像2 followed by 010 and
        // 100.
        key = Key("肖像2") + (strain >= 0 && strain < 3 ? kStrainDigits[strain] : "000") +
              (body >= 0 && body < 3 ? kBodyDigits[body] : "000");
    } else {
        // Affection decides the portrait only when neither ailment is active. The clamp keeps a
        // level outside 0..4 within the five pictures.
        const int32_t level = std::clamp(d.affectionLevel, 0, 4);
        key = Key(kAffectionPortraits[level]);
    }
    Place(portrait, kPortraitGroup + static_cast<uint32_t>(band), key.c_str(), 470, 20, kFigureZ);
}

void MainGameView::RefreshCostume() {
    const DaughterRecord& d = integration->daughter;
    const int32_t band = d.calendar.ageBand;
    // Cleared up front, so every early return below leaves the place empty and not with the
    // previous costume.
    Clear(costume);
    if (band < 0 || band > 2) return;
    std::string suffix;
    // A body ailment takes precedence over whatever she wears: type 4 in age band 1 shows 14～20肥胖.
    if (d.ailments.bodyActive && d.ailments.bodyType >= 3 && d.ailments.bodyType <= 5) {
        suffix = kBodySuffixes[d.ailments.bodyType - 3];
    } else {
        const int32_t worn = d.belongings.clothesWorn;
        if (worn < 0 || worn > 9) return;
        if (band == 0 && !kBandZeroClothes[worn]) return;  // no picture for it at that age
        if (worn >= 8) {
            // Entering the palace leaves the commoner's clothes on until she changes: both first
            // clothes show the age's own first costume.
            suffix = kFirstClothesSuffix;
        } else {
            suffix = kClothesSuffixes[worn];
        }
    }
    Place(costume, kMenuGroup, Utf8Key(std::string(kBandPrefixes[band]) + suffix).c_str(), 245, 200, kFigureZ);
}

void MainGameView::RefreshStatus() {
    const DaughterRecord& d = integration->daughter;
    for (int i = 0; i < 6; ++i) {
        const int32_t value = d.attributes.Effective(i);
        const long y = kBarTop + kRowStep * i;
        // Four points make one pixel. A value of 999 gives a bar of 249, which ends at x 311 and
        // so runs beneath the number that starts at 272.
        PlaceFilled(bars[i], kBarX, y, value / 4, kBarHeight, kBarColour, kTextZ);
        const std::string digits = Format("%d", value);
        // Finds where the first digit stands in the right-aligned five cells. For 999 that is 272
        // + 2 * 8 = 288, so the paper runs from 286 to 312 and covers the end of the longest bar.
        // Its depth lies between the bar and the digits.
        const long digitsX = kValueX + (kValueBytes - static_cast<long>(digits.size())) * kGlyphByteWidth;
        PlaceFilled(valuePlates[i], digitsX - kDigitMargin, y - 1, kValueX + kValueBytes * kGlyphByteWidth - digitsX + kDigitMargin,
                    kBarHeight + 2, kPanelPaper, kTextZ - 1);
        PlaceText(values[i], Format("%5d", value), kValueX, y - 3, kTextZ - 2, kValueBytes * kGlyphByteWidth);
    }
    const int32_t luck = std::clamp(d.luckLevel, 0, 4), mood = std::clamp(d.moodLevel, 0, 4);
    // The further the level is from the ordinary 2, the more insight it takes to see it: level 2
    // shows with insight 0, levels 1 and 3 need 1, and the extremes 0 and 4 need 2. The mood below
    // follows the same rule.
    if (d.fortuneInsight >= std::abs(luck - 2))
        Place(luckLabel, kMenuGroup, Big5(kLuckLabels[luck]), kLabelX, kLuckLabelY, kTextZ);
    else
        Clear(luckLabel);
    if (d.mannersInsight >= std::abs(mood - 2))
        Place(moodLabel, kMenuGroup, Big5(kMoodLabels[mood]), kLabelX, kMoodLabelY, kTextZ);
    else
        Clear(moodLabel);
}

// Hands out the sprites of the six attribute numbers, then the date, stamina and money. ShowLine
// reuses an existing sprite, so these handles outlast a refresh, until the lines are cleared.
std::vector<QelGuider> MainGameView::GetStatusTextSprites() const {
    std::vector<QelGuider> sprites;
    for (const Shown& value : values) sprites.push_back(value.sprite);
    for (const Shown* line : {&planDate, &planStamina, &planMoney}) sprites.push_back(line->sprite);
    return sprites;
}

void MainGameView::RefreshPlan() {
    const DaughterRecord& d = integration->daughter;
    const HalfMonthSchedule& plan = d.schedule;
    const bool upper = d.calendar.day == GameCalendar::kUpperHalf;
    Place(planHeader, kMenuGroup, Big5(upper ? "行程表上半月" : "行程表下半月"), kPlanX, kPlanY, kPlanCellZ);
    const auto keys = ActivityMenuKeys();
    for (int i = 0; i < HalfMonthSchedule::kDays; ++i) {
        QelGuider icon;
        if (const char* key = ActivityMenuKey(plan.days[i])) {
            // Compares the pointers, not the letters. ActivityMenuKey must therefore return one of
            // the very pointers that ActivityMenuKeys() lists.
            const auto at = std::find_if(keys.begin(), keys.end(), [key](const char* k) { return k == key; });
            if (at != keys.end()) icon = planIcons[static_cast<size_t>(at - keys.begin())];
        }
        // A day without an activity, or one whose key is not found, passes an empty handle, which
        // takes the former icon out of the cell.
        pQOSB->ChangePicBlock(planCells[i].sprite, icon);
    }
    // Chinese in the text face; a spaced language's longer words in the small one, so that a
    // purse of six figures stays clear of the attribute numbers.
    qel::platform::Font& infoFont = InChinese() ? integration->textFont : smallFont;
    const long dy = InChinese() ? 0 : kSmallInfoDy;
    const auto info = [&](Shown& shown, const std::string& line, long y) {
        ShowLine(shown, line, kInfoX, y + dy, kTextZ, kInk, infoFont, kInfoBoxW);
        pQOSB->MoveSprite(shown.sprite, kInfoRight - LineWidth(line, infoFont), y + dy);
    };
    info(planDate, DateLine(d.calendar), kDateY);
    // Stamina and money end where the date ends: a purse of six figures stays inside the panel.
    info(planStamina,
         lang::Format(lang::Shown(content::kStatusValue), {lang::Shown(content::kValueNames[AttributeSheet::Stamina]),
                                                            Number("%5d", "%d", plan.planStamina)}),
         kStaminaY);
    // Money, like the stamina above, is the plan's projected amount: it falls as soon as a paid
    // activity is planned, before anything has been carried out.
    info(planMoney,
         lang::Format(lang::Shown(content::kMoneyAmount), {lang::Shown(content::kValueNames[AttributeSheet::Money]),
                                                           Number("%5d", "%d", plan.planMoney)}),
         kMoneyY);
}

// Lays out the box and then has the text read aloud. ShowChoices calls LayOutDialog directly,
// because it has a question with its own answers to read and the text would otherwise be spoken
// twice.
void MainGameView::ShowDialog(bool show, bool withButtons, std::string_view utf8, content::Speaker who) {
    LayOutDialog(show, withButtons, utf8, who);
    if (!show) return;
    const char* const confirmKeys[2] = {Big5("確定"), Big5("取消")};
    if (withButtons)
        integration->readAloud.SayQuestion(utf8, confirmKeys);
    else
        integration->readAloud.Say(utf8);
}

void MainGameView::LayOutDialog(bool show, bool withButtons, std::string_view utf8, content::Speaker who) {
    // Lines and answers are rebuilt from nothing on each call, also when the box is being closed.
    // The box picture is kept if it is already there.
    for (Shown& line : dialogLines) Clear(line);
    for (int i = 0; i < kMaxAnswers; ++i) {
        Clear(answers[i]);
        if (answerDown[i].IsValid()) pQOSB->RemovePic(answerDown[i]);
    }
    // The text is kept in two encodings, UTF-8 for the line breaking below and Big5 in dialogText.
    // Hiding the box empties both.
    dialogShown = show ? std::string(utf8) : std::string();
    dialogText = QelString(qel::platform::Utf8ToBig5(dialogShown).c_str());
    Clear(answerHighlight);
    ShowSpeaker(show ? who : content::Speaker{});
    if (!show) {
        Clear(dialogBox);
        return;
    }
    if (!dialogBox.sprite.IsValid()) Place(dialogBox, kMenuGroup, Big5("對話框"), kDialogX, kDialogY, kDialogZ);
    // Chinese is cut at its byte count (no line begins with closing punctuation), a spaced
    // language between words at the box's width. A spaced text longer than the box's rows puts
    // the rest on its last row, where the box's width shows the overflow; Chinese leaves it off.
    const lang::Script script = lang::Current().script;
    std::vector<std::string> lines =
        BreakShownLines(dialogShown, script, kDialogInnerW, kDialogLineBytes, integration->textFont);
    const size_t rows = std::size(dialogLines);
    if (script == lang::Script::SpacedWords && lines.size() > rows) {
        for (size_t i = rows; i < lines.size(); ++i) lines[rows - 1] += " " + lines[i];
        lines.resize(rows);
    }
    // In Chinese, lines beyond the rows are dropped here; a spaced text has already been cut down
    // to the number of rows above.
    for (size_t i = 0; i < std::min(lines.size(), rows); ++i)
        PlaceText(dialogLines[i], lines[i], kDialogTextX, kDialogTextY + kDialogLineStep * static_cast<long>(i),
                  kDialogTextZ, kDialogInnerW);
    if (withButtons) {
        const char* keys[2] = {"確定", "取消"};
        for (int i = 0; i < 2; ++i) {
            // Only draws the two buttons and prepares their pressed pictures; nothing here waits
            // for a click.
            Place(answers[i], kMenuGroup, (Key(keys[i]) + "_UP").c_str(), kAnswerX[i], kAnswerY, kAnswerZ);
            answerDown[i] = CreateGamePic(kMenuGroup, (Key(keys[i]) + "_DOWN").c_str());
        }
    }
}

void MainGameView::ShowSpeaker(content::Speaker who) {
    // A speaker without a name, which includes the empty one passed when the box closes, takes the
    // plate away. The guardian is passed along because a name may depend on who was chosen.
    const content::Text* name = content::SpeakerName(who, integration->daughter.attributes.guardian);
    if (!name) {
        for (Shown* s : {&namePlateEdge, &namePlate, &nameText}) Clear(*s);
        return;
    }
    const std::string& shown = lang::Shown(*name);
    // The plate is the name plus 8 pixels on either side, at most 149. A name of three Chinese
    // characters takes 48 + 16 = 64.
    const long width = std::min(LineWidth(shown, integration->textFont) + 2 * kNamePadding, kNamePlateMaxW);
    // The edge is one pixel larger on each side and one depth further back, so only a thin gold
    // line shows around the plate.
    PlaceFilled(namePlateEdge, kNamePlateX - 1, kNamePlateY - 1, width + 2, kNamePlateH + 2, kNamePlateEdgeColour,
                kNamePlateZ + 1);
    PlaceFilled(namePlate, kNamePlateX, kNamePlateY, width, kNamePlateH, kNamePlateColour, kNamePlateZ);
    ShowLine(nameText, shown, kNamePlateX + kNamePadding, kNamePlateY + kNameTextDy, kNameTextZ, kNameInk,
             integration->textFont, width - 2 * kNamePadding);
}

int32_t MainGameView::ShowChoice(std::string_view utf8, const char* leftKey, const char* rightKey, content::Speaker who) {
    // ShowChoices builds a std::string from each key, which must not be given a null pointer; a
    // missing key is therefore passed as an empty text.
    const char* keys[2] = {leftKey ? leftKey : "", rightKey ? rightKey : ""};
    return ShowChoices(utf8, keys, who);
}

// Shows a question and returns only when GetSelect does, with its answer as an index into the
// keys. The keys must already be Big5, since they go into the picture names unconverted. Keys
// beyond kMaxAnswers are ignored.
int32_t MainGameView::ShowChoices(std::string_view utf8, std::span<const char* const> keys, content::Speaker who) {
    LayOutDialog(true, false, utf8, who);
    integration->readAloud.SayQuestion(utf8, keys.first(std::min<size_t>(keys.size(), kMaxAnswers)));
    PlayEffect(SoundEffect::PageTurn);
    const int count = static_cast<int>(std::min<size_t>(keys.size(), kMaxAnswers));
    for (int i = 0; i < count; ++i) {
        // Three answers have their own narrower columns, while one or two use the wide ones.
        // HighlightAnswer repeats this choice, and the two must stay alike or the highlight misses
        // its button.
        const long x = count == 3 ? kThreeAnswerX[i] : kAnswerX[i % 2];
        Place(answers[i], kMenuGroup, (std::string(keys[i]) + "_UP").c_str(), x, kAnswerY, kAnswerZ);
        answerDown[i] = CreateGamePic(kMenuGroup, (std::string(keys[i]) + "_DOWN").c_str());
    }
    // The question has to be on the screen before the wait below starts.
    Redraw();
    QelGuider* choices[kMaxAnswers] = {&answers[0].sprite, &answers[1].sprite, &answers[2].sprite};
    const int32_t choice = integration->GetSelect(choices, static_cast<uint32_t>(count), 0,
                                                  [this, count](int32_t i) { HighlightAnswer(i, count); });
    Clear(answerHighlight);
    // Only a valid index is shown as pressed. Anything else is returned untouched, so the caller
    // must be ready for a result outside the answers. The buttons stay until the next dialog is
    // laid out.
    if (choice >= 0 && choice < count) Press(answers[choice], answerDown[choice]);
    return choice;
}

void MainGameView::HighlightAnswer(int32_t index, int32_t count) {
    if (index < 0 || index >= count || !answers[index].sprite.IsValid()) return;
    const long x = count == 3 ? kThreeAnswerX[index] : kAnswerX[index % 2];
    const long b = kAnswerHighlightBorder;
    // A filled plate 3 pixels larger on each side lies one depth behind the button and shows as a
    // border around it: a button 70 wide gets a plate of 76. PlaceFilled clears the previous
    // plate, so only one answer is marked at a time.
    PlaceFilled(answerHighlight, x - b, kAnswerY - b, pQOSB->GetPicWidth(answers[index].pic) + 2 * b,
                pQOSB->GetPicHeight(answers[index].pic) + 2 * b, kAnswerHighlightColour, kAnswerZ + 1);
    Redraw();
}

// ---------------------------------------------------------------- panels

void MainGameView::ClearPanel() {
    // Removes whatever any panel may have built, without asking which one was open. Anything new
    // that a panel puts on the screen must be cleared here, or it stays visible on the next panel.
    ClearHover();
    for (PanelButton& b : buttons) {
        Clear(b.shown);
        if (b.downPic.IsValid()) pQOSB->RemovePic(b.downPic);
    }
    buttons.clear();
    for (ListSlot& s : slots) {
        Clear(s.icon);
        Clear(s.caption);
        if (s.downPic.IsValid()) pQOSB->RemovePic(s.downPic);
    }
    slots.clear();
    for (Shown& t : slotTimes) Clear(t);
    slotTimes.clear();
    Clear(autosaveEntry);
    Clear(autosaveCaption);
    if (autosaveDown.IsValid()) pQOSB->RemovePic(autosaveDown);
    for (Shown& t : panelTexts) Clear(t);
    panelTexts.clear();
    Clear(panelBackground);
    Clear(musicState);
    for (Shown* s : {&runningPlate, &runningTitle, &runningDate, &runningNow, &runningActivity}) Clear(*s);
    Clear(returnButton);
    if (returnDown.IsValid()) pQOSB->RemovePic(returnDown);
    Clear(pageBar);
    Clear(pageThumb);
}

void MainGameView::SwitchPanel(int32_t id) {
    // kAction is no panel that can be drawn; asking for it leaves the current one untouched.
    if (id == kAction) return;
    // Set before anything is built, because UpdateShop, RefreshList and the Show methods below
    // read currentPanel to decide what to do.
    currentPanel = id;
    page = 0;
    ClearPanel();
    UpdateShop();
    // The growth table draws its own background and return button, so it leaves before the
    // table-driven part.
    if (id == kGrowth) {
        ShowGrowthTable();
        return;
    }
    int32_t returnTo = kNoPanel;
    if (const ButtonPanel* panel = FindButtonPanel(id)) {
        Place(panelBackground, kMenuGroup, Big5(panel->background), kMenuLeft, kMenuTop, kPanelZ);
        const DaughterRecord& d = integration->daughter;
        for (size_t i = 0; i < panel->buttons.size(); ++i) {
            const Button& def = panel->buttons[i];
            PanelButton b;
            b.target = def.target;
            // On the labour panel the first eight buttons stand for jobs 0 to 7 in order, so the
            // button's index is also the job's number in the tally.
            b.greyed = id == kLabour && i < 8 && !d.tally.jobOpen[i];
            QelGuider up = CreateGamePic(kMenuGroup, (Key(def.key) + "_UP").c_str());
            // A greyed button gets a grey copy in place of its picture and no pressed picture at
            // all.
            if (b.greyed && up.IsValid()) {
                b.shown.pic = MakeGreyed(up);
                pQOSB->RemovePic(up);
            } else {
                b.shown.pic = up;
                b.downPic = CreateGamePic(kMenuGroup, (Key(def.key) + "_DOWN").c_str());
            }
            if (b.shown.pic.IsValid()) {
                b.shown.sprite = pQOSB->CreateSprite(b.shown.pic, kButtonZ);
                pQOSB->MoveSprite(b.shown.sprite, def.x, def.y);
            }
            // Added even when its picture could not be loaded, so that positions in buttons stay
            // equal to positions in the panel's table.
            buttons.push_back(b);
        }
        returnTo = panel->returnTo;
        if (id == kChart) ShowGrowthChart();
    } else if (const ListPanel* list = FindListPanel(id)) {
        Place(panelBackground, kMenuGroup, Big5(list->background), kMenuLeft, kMenuTop, kPanelZ);
        returnTo = list->returnTo;
        RefreshList();
    }
    if (returnTo != kNoPanel) {
        Place(returnButton, kMenuGroup, Big5("切頁鈕_UP"), kReturnX, kReturnY, kButtonZ);
        returnDown = CreateGamePic(kMenuGroup, Big5("切頁鈕_DOWN"));
    }
    // Has to come after the loop above, because it changes the pictures of the first two buttons.
    if (id == kMusic) ShowMusicChoice();
    if (id == kRunning) ShowRunningPanel(-1);
}

void MainGameView::ShowRunningPanel(int32_t kind) {
    if (currentPanel != kRunning) return;
    // Plaque, title and date are made once per opening: ClearPanel invalidates the title, and the
    // next opening builds them again. Later calls only change the activity's name.
    if (!runningTitle.sprite.IsValid()) {
        // The panel's picture is the shop's: its title plaque is painted over with the run's own.
        PlaceFilled(runningPlate, kRunningPlateX, kRunningPlateY, kRunningPlateW, kRunningPlateH, kPlaqueColour,
                    kCountZ);
        const std::string title = lang::Shown(content::kRunningTitle);
        // A title too long for the plaque in the text font takes the small face.
        const bool small = LineWidth(title, integration->textFont) > kRunningPlateW;
        qel::platform::Font& font = small ? smallFont : integration->textFont;
        const long width = std::min(LineWidth(title, font), kRunningPlateW);
        // Centred on the plaque: a title 64 pixels wide on the 96 of the plaque starts 16 pixels
        // in. The small face is set two pixels lower than the text font.
        ShowLine(runningTitle, title, kRunningPlateX + (kRunningPlateW - width) / 2, kRunningPlateY + (small ? 4 : 2),
                 kTextZ, kPlaqueInk, font, kRunningPlateW);
        PlaceText(runningDate, DateLine(integration->daughter.calendar), kRunningTextX, kMenuTop + 56, kTextZ,
                  kRunningBoxW);
    }
    // A negative kind means "as before". SwitchPanel passes -1, so reopening the panel shows the
    // last activity again, or only the title and date if there has been none.
    if (kind >= 0) runningKind = kind;
    if (runningKind < 0) return;
    kind = runningKind;
    PlaceText(runningNow, lang::Shown(content::kRunningNow), kRunningTextX, kMenuTop + 96, kTextZ, kRunningBoxW);
    PlaceText(runningActivity, hints::ActivityName(kind), kRunningTextX + 8, kMenuTop + 122, kTextZ, kRunningBoxW - 8);
}

int32_t MainGameView::ShopIndex() const {
    const auto shop = std::find_if(std::begin(kShopPanels), std::end(kShopPanels),
                                   [this](const ShopPanel& p) { return p.panel == currentPanel; });
    return shop == std::end(kShopPanels) ? -1 : static_cast<int32_t>(shop - std::begin(kShopPanels));
}

void MainGameView::UpdateShop() {
    const int32_t index = ShopIndex();
    if (index < 0) {
        // Without a shop on the screen there is nothing to take down, and returning here keeps an
        // ordinary change of panel from closing a dialog that has nothing to do with shops.
        if (!shopBackdrop.sprite.IsValid() && !shopKeeper.sprite.IsValid()) return;
        Clear(shopBackdrop);
        Clear(shopKeeper);
        ShowDialog(false, false, "");
        return;
    }
    ShowDialog(true, false, lang::Shown(content::kShopkeeperGreetings[index]),
               content::SpeakerOf(content::LineKind::ShopGreeting, index));
    // There are three backdrops, so a guardian number outside 0..2 is brought to the nearest valid
    // one.
    const int32_t guardian = std::clamp(integration->daughter.attributes.guardian, 0, 2);
    Place(shopBackdrop, kMenuGroup, Big5(kShopBackdrops[guardian]), kShopX, kShopY, kShopZ);
    Place(shopKeeper, kMenuGroup, Big5(kShopPanels[index].keeper), kBesideDialogX, kBesideDialogY, kBesideDialogZ);
}

// The list panel's table says which rule applies, and the entry's type says which array answers
// it. The item indexes those arrays unchecked, so it has to come from the panel's own list.
bool MainGameView::EntryGreyed(const ListEntry& entry) const {
    const ListPanel* list = FindListPanel(currentPanel);
    if (!list) return false;
    const DaughterRecord& d = integration->daughter;
    const int32_t i = entry.item;
    switch (list->greying) {
        case Greying::Never: return false;
        case Greying::RecipeMissing: return !d.belongings.recipe[i];
        // Uses the plan's stock, so a soup greys as soon as the last one is planned, although it
        // is still among her belongings.
        case Greying::PlannedStockEmpty: return d.schedule.planSoups[i] <= 0;
        case Greying::NotHeld:
            switch (entry.type) {
                case kKeepsake: return !d.belongings.keepsakeOwned[i];
                case kGift: return !d.belongings.giftOwned[i];
                case kClothes: return !d.belongings.clothesOwned[i];
                // For soups and jewels, holding means a count above 0. A type without a count
                // yields -1 and so appears as not held.
                default: return EntryCount(entry) <= 0;
            }
        case Greying::NotOnSale:
            switch (entry.type) {
                case kSoup: return !d.shop.soupOnSale[i];
                case kJewel: return !d.shop.jewelOnSale[i];
                case kClothes: return !d.shop.clothesOnSale[i];
                default: return false;
            }
    }
    return false;
}

int32_t MainGameView::EntryCount(const ListEntry& entry) const {
    const DaughterRecord& d = integration->daughter;
    switch (entry.type) {
        // The tonic panel shows what the plan has left, the other panels what she really holds. -1
        // stands for a type that has no count.
        case kSoup: return currentPanel == kTonic ? d.schedule.planSoups[entry.item] : d.belongings.soups[entry.item];
        case kJewel: return d.belongings.jewels[entry.item];
        default: return -1;
    }
}

// Rebuilds the current page of the list from the record. It must run again after a page change,
// and whenever something the list shows has changed.
void MainGameView::RefreshList() {
    const ListPanel* list = FindListPanel(currentPanel);
    if (!list) return;
    ClearHover();
    for (ListSlot& s : slots) {
        Clear(s.icon);
        Clear(s.caption);
        if (s.downPic.IsValid()) pQOSB->RemovePic(s.downPic);
    }
    slots.clear();
    for (Shown& t : slotTimes) Clear(t);
    slotTimes.clear();
    // Comes after slotTimes is emptied, because the autosave's second caption row is stored there
    // too and would otherwise be removed at once.
    RefreshAutosaveEntry();
    const bool saveList = currentPanel == kSave || currentPanel == kLoad;
    for (int32_t k = 0; k < list->perPage; ++k) {
        // On page 1 of a list with six entries to a page, position 2 shows entry 8. The last page
        // may be short, which ends the loop.
        const int32_t index = page * list->perPage + k;
        if (index >= static_cast<int32_t>(list->entries.size())) break;
        const ListEntry& entry = list->entries[static_cast<size_t>(index)];
        ListSlot slot;
        slot.entry = index;
        slot.greyed = EntryGreyed(entry);
        // There are three layouts: the save slots in one column, a single entry in the first cell,
        // and everything else in two columns, where position 3 is the right-hand cell of the
        // second row.
        const long x = saveList ? kSaveSlotX : list->perPage == 1 ? kSlotX[0] : kSlotX[k % 2];
        const long y = saveList ? kSaveSlotY[k] : list->perPage == 1 ? kSlotY[0] : kSlotY[k / 2];
        const std::string key = Key(EntryIconKey(entry));
        QelGuider up = CreateGamePic(kItemGroup, (key + "_UP").c_str());
        if (slot.greyed && up.IsValid()) {
            slot.icon.pic = MakeGreyed(up);
            pQOSB->RemovePic(up);
        } else {
            slot.icon.pic = up;
            slot.downPic = CreateGamePic(kItemGroup, (key + "_DOWN").c_str());
        }
        if (slot.icon.pic.IsValid()) {
            slot.icon.sprite = pQOSB->CreateSprite(slot.icon.pic, kButtonZ);
            pQOSB->MoveSprite(slot.icon.sprite, x, y);
        }
        if (saveList) {
            // Read from the file each time the list is built, so the caption reflects what is on
            // disk now. A damaged slot is traced and still gets a caption.
            const SlotSummary summary = save_file::ReadSlotSummary(save_file::SlotPath(entry.item));
            if (summary.state == SlotSummary::State::Damaged)
                qel::platform::Trace("slot " + std::to_string(entry.item) + " damaged");
            const save_file::SlotCaption caption = save_file::MainScreenSummaryCaption(summary);
            PlaceCaption(slot.caption, {caption.first, caption.second}, x + kSlotTextX, y);
        } else if (list->withCounts && entry.type != kKeepsake && entry.type != kGift) {
            const int32_t count = EntryCount(entry);
            // A count of 0 is left out; on panels that grey what is not held, the grey icon
            // already says it.
            if (count > 0) PlaceText(slot.caption, Format("%d", count), x + kCountX, y + 2, kCountZ, kCountBoxW);
        }
        slots.push_back(slot);
    }
    Clear(pageBar);
    Clear(pageThumb);
    if (list->pages > 1) {
        // The thumb takes one page's share of the bar, rounded down: a height of 100 with 3 pages
        // gives 33, so on the last page it covers 66 to 98 and stays inside the bar.
        const long height = kPageBarBottom - kPageBarTop + 1, thumb = height / list->pages;
        PlaceFilled(pageBar, kPageBarLeft, kPageBarTop, kPageBarRight - kPageBarLeft + 1, height, kPageBarColour,
                    kButtonZ);
        PlaceFilled(pageThumb, kPageBarLeft, kPageBarTop + thumb * page, kPageBarRight - kPageBarLeft + 1, thumb,
                    kPageThumbColour, kCountZ);
    }
}

void MainGameView::ShowGrowthChart() {
    Shown chart;
    chart.pic = pQOSB->CreatePic(QelGuider());
    // If the chart cannot be drawn, its picture is released and the panel opens without it.
    // Otherwise it joins panelTexts, which hands its removal to ClearPanel.
    if (!growth_chart::Draw(*pQOSB, chart.pic, integration->growth, &integration->textFont)) {
        Clear(chart);
        return;
    }
    chart.sprite = pQOSB->CreateSprite(chart.pic, kChartZ);
    pQOSB->MoveSprite(chart.sprite, kChartX, kChartY);
    panelTexts.push_back(chart);
}

void MainGameView::PlaceSmallText(Shown& shown, const std::string& utf8, long x, long y, long z, long boxWidthPx) {
    ShowLine(shown, utf8, x, y, z, kInk, smallFont, boxWidthPx);
}

void MainGameView::RefreshAutosaveEntry() {
    // The old entry goes before the panel is checked, so calling this on any other list simply
    // leaves it absent.
    Clear(autosaveEntry);
    Clear(autosaveCaption);
    if (autosaveDown.IsValid()) pQOSB->RemovePic(autosaveDown);
    if (currentPanel != kLoad) return;
    Place(autosaveEntry, kItemGroup, Big5("儲存載入_UP"), kSaveSlotX, kAutosaveEntryY, kButtonZ);
    autosaveDown = CreateGamePic(kItemGroup, Big5("儲存載入_DOWN"));
    const SlotSummary summary = save_file::ReadSlotSummary(save_file::AutosavePath());
    const save_file::SlotCaption caption = save_file::MainScreenSummaryCaption(summary);
    // Only an empty autosave gets the "none" text; any other state, a damaged one included, is
    // shown through the caption below.
    if (summary.state == SlotSummary::State::Empty) {
        PlaceCaption(autosaveCaption, {lang::Shown(content::kAutosaveNone)}, kSaveSlotX + kSlotTextX, kAutosaveEntryY);
        return;
    }
    // The name and the time share the first line; the game takes the second.
    PlaceCaption(autosaveCaption, {lang::Format(lang::Shown(content::kAutosaveWritten), {caption.second}), caption.first},
                 kSaveSlotX + kSlotTextX, kAutosaveEntryY);
}

void MainGameView::PlaceCaption(Shown& firstRow, std::initializer_list<std::string_view> pieces, long x, long y) {
    const lang::Script script = lang::Current().script;
    // Splits the pieces into at most two rows that fit between the slot's margin and the page bar,
    // measured in the small font that draws them.
    const std::vector<std::string> rows = CaptionRows(pieces, script, kSlotCaptionBoxW, kSlotCaptionRows, smallFont);
    // The rows overlap by the blank bottom of the face's cell, so that the second stays above the
    // slot's bottom border; a single row still sits in the middle of the slot.
    const long rowStep = kSlotCaptionRowStep;
    // A single row is lowered by half a cell to sit in the middle; two rows start at the slot's
    // top, the second 11 pixels below the first.
    const long top = rows.size() == 1 ? y + SmallCellHeight(script) / 2 : y;
    for (size_t i = 0; i < rows.size(); ++i) {
        const long rowY = top + rowStep * static_cast<long>(i);
        if (i == 0) {
            PlaceSmallText(firstRow, rows[i], x, rowY, kCountZ, kSlotCaptionBoxW);
            continue;
        }
        Shown row;
        PlaceSmallText(row, rows[i], x, rowY, kCountZ, kSlotCaptionBoxW);
        // Further rows have no member of their own. They are kept in slotTimes, which RefreshList
        // and ClearPanel empty; the first row belongs to the caller's Shown.
        slotTimes.push_back(row);
    }
}

void MainGameView::ShowGrowthTable() {
    const DaughterRecord& d = integration->daughter;
    Place(panelBackground, kMenuGroup, Big5("屬性成長表"), kMenuLeft, kMenuTop, kPanelZ);
    auto line = [this](const std::string& text, long y) {
        Shown shown;
        PlaceText(shown, text, kTableX, y, kTextZ, kTableBoxW);
        // The local Shown holds only handles, so copying it into the list passes on the duty to
        // remove the line, and ClearPanel does that.
        panelTexts.push_back(shown);
    };
    line(DateLine(d.calendar), kMenuTop + 36);
    line(lang::Format(lang::Shown(content::kGrowthTableAge), {Number("%3d", "%d", d.calendar.age)}), kMenuTop + 60);
    // Each row shows the change since the baseline, not the value itself: a base of 310 over a
    // baseline of 300 reads +10. These are base values, whereas the status panel shows the
    // effective ones.
    for (int i = 0; i < 6; ++i)
        line(lang::Format(lang::Shown(content::kStatusValue),
                          {lang::Shown(content::kValueNames[i]),
                           // A space before the widest change (+10) keeps it off the name.
                           Number(" %+3d", "%+d", d.attributes.base[i] - d.attributes.baseline[i])}),
             kMenuTop + 86 + 24 * i);
    // Its way back to the top panel, as on every other panel; a right click in the menu still closes it.
    Place(returnButton, kMenuGroup, Big5("切頁鈕_UP"), kReturnX, kReturnY, kButtonZ);
    returnDown = CreateGamePic(kMenuGroup, Big5("切頁鈕_DOWN"));
}

bool MainGameView::IsSlotGreyed(int32_t k) const {
    // The number is the position on the visible page, not in the whole list. A position out of
    // range also answers false, so false does not prove that the slot exists.
    return k >= 0 && k < static_cast<int32_t>(slots.size()) && slots[static_cast<size_t>(k)].greyed;
}

bool MainGameView::IsButtonGreyed(int32_t k) const {
    return k >= 0 && k < static_cast<int32_t>(buttons.size()) && buttons[static_cast<size_t>(k)].greyed;
}

// ---------------------------------------------------------------- music and ticks

void MainGameView::PlayAgeMusic() {
    const DaughterRecord& d = integration->daughter;
    if (!integration->MusicPlays()) return;
    // Track 0 means the age has no music of its own, and then whatever is playing is left alone.
    if (const int32_t track = AgeTrack(d.calendar.age)) integration->cdPlayer.PlayTrack(static_cast<unsigned char>(track));
}

// Copies the record's music switch into the settings, so that the choice is kept outside this
// game's record. If saving fails, only a message is printed; the choice still applies and the
// panel still shows it.
void MainGameView::KeepMusicChoice() {
    Settings& settings = GameSettings();
    settings.SetMusic(integration->daughter.musicOn != 0);
    std::string error;
    if (!settings.Save(&error)) std::fprintf(stderr, "game: cannot keep the settings: %s\n", error.c_str());
    ShowMusicChoice();
    Redraw();
}

void MainGameView::ShowMusicChoice() {
    // Harmless to call at any time: it does nothing unless the music panel is open with both its
    // buttons built.
    if (currentPanel != kMusic || buttons.size() < 2) return;
    const bool on = integration->MusicPlays();
    for (size_t i = 0; i < 2; ++i) {
        PanelButton& b = buttons[i];
        const bool chosen = (i == 0) == on;  // button 0 is 開啟, button 1 關閉
        // The chosen button is shown in its pressed picture. Only the sprite's picture is
        // switched; the PanelButton keeps both, so the choice can change back and ClearPanel still
        // removes them.
        if (b.shown.sprite.IsValid() && b.downPic.IsValid())
            pQOSB->ChangePicBlock(b.shown.sprite, chosen ? b.downPic : b.shown.pic);
    }
    PlaceText(musicState, lang::Shown(on ? content::kMusicOn : content::kMusicOff), kMusicStateX, kMenuTop + 130, kTextZ,
              kMusicStateBoxW);
}
