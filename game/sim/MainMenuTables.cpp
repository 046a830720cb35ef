/*
 * Answers from constant tables which buttons or entries a panel has, which picture an entry uses
 * and which activity a button plans. Panel rows hold spans over the arrays before them, and the
 * find functions hand out pointers into those rows. Planning goes from a panel id and a button's
 * position to an activity kind, whose menu key is then looked up by number. Much rests on
 * position: a panel's button order must match its planning row, and item numbers index the icon
 * arrays.
 */
#include "game/sim/MainMenuTables.h"

#include <algorithm>
#include <iterator>

namespace main_menu {

namespace {

// Button grid of the menu area: two columns, rows 38 pixels apart.
constexpr int32_t kColumnX[2] = {480, 553};
constexpr int32_t kFirstRowY = 276;
// One row higher than usual, 276 - 38 = 238, because ten buttons fill five rows. The last row then
// falls at 238 + 4 * 38 = 390, level with the last labour row and above the return button at 424.
constexpr int32_t kLearningFirstRowY = 238;
constexpr int32_t kRowStep = 38;

// Cells count left to right, then down: cell 5 is in the second column and third row, at x 553 and
// y 276 + 2 * 38 = 352.
constexpr Button At(const char* key, int32_t cell, int32_t target, int32_t firstRow = kFirstRowY) {
    return Button{key, kColumnX[cell % 2], firstRow + kRowStep * (cell / 2), target};
}
constexpr Button Learn(const char* key, int32_t cell, int32_t target) {
    return At(key, cell, target, kLearningFirstRowY);
}

constexpr Button kTopButtons[] = {At("談話", 0, kTalk),     At("魔法", 1, kMagic),   At("學習", 2, kLearning),
                                  At("勞動", 3, kLabour),   At("特殊", 4, kSpecial), At("系統", 5, kSystem)};
constexpr Button kTalkButtons[] = {At("傾聽願望", 0, kAction), At("閒話家常", 1, kAction),
                                   At("詢問近況", 2, kAction)};
constexpr Button kMagicButtons[] = {At("奮發", 0, kAction), At("馴服", 1, kAction), At("治療", 2, kAction),
                                    At("快樂", 3, kAction), At("幸運", 4, kAction), At("煉金", 5, kAction)};
// A button's place here is the buttonIndex given to PlannedActivity, so moving one means moving
// its number in kPlanning too. 廚藝 opens a panel and has -1 there.
constexpr Button kLearningButtons[] = {Learn("針織", 0, kAction), Learn("廚藝", 1, kCooking),
                                       Learn("文學", 2, kAction), Learn("易理", 3, kAction),
                                       Learn("禮教", 4, kAction), Learn("妝扮", 5, kAction),
                                       Learn("琴藝", 6, kAction), Learn("書畫", 7, kAction),
                                       Learn("騎射", 8, kAction), Learn("舞蹈", 9, kAction)};
constexpr Button kCookingButtons[] = {At("鑽研廚藝", 0, kAction), At("烹調藥膳", 1, kCookSoup)};
constexpr Button kLabourButtons[] = {At("農耕", 0, kAction), At("料理", 1, kAction), At("幫傭", 2, kAction),
                                     At("女紅", 3, kAction), At("表演", 4, kAction), At("狩獵", 5, kAction),
                                     At("教學", 6, kAction), At("政務", 7, kAction)};
constexpr Button kSpecialButtons[] = {At("上香", 0, kAction), At("齋戒", 1, kAction), At("進補", 2, kTonic),
                                      At("拜訪", 3, kVisits), At("休假", 4, kAction), At("物品", 5, kBelongings)};
constexpr Button kVisitButtons[] = {At("嵇鳴琴", 0, kAction), At("顧丹青", 1, kAction), At("葛懸壺", 2, kAction),
                                    At("悟澄", 3, kAction),   At("狐仙", 4, kAction),   At("費觀星", 5, kAction)};
constexpr Button kBelongingButtons[] = {At("查看", 0, kView), At("購買", 1, kBuy), At("獎賞", 2, kReward),
                                        At("更衣", 3, kWardrobe)};
constexpr Button kBuyButtons[] = {At("布莊", 0, kClothShop), At("金舖", 1, kJeweller), At("膳堂", 2, kSoupShop)};
constexpr Button kSystemButtons[] = {At("儲存", 0, kSave), At("載入", 1, kLoad), At("音樂", 2, kMusic),
                                     At("結束", 3, kQuit), At("成長", 4, kChart), At("設定", 5, kAction)};
constexpr Button kMusicButtons[] = {At("開啟", 0, kAction), At("關閉", 1, kAction)};
// Cancelling leads to kSystem through the button's own target, so the panel does without a return
// button.
constexpr Button kQuitButtons[] = {At("確定1", 0, kAction), At("取消1", 1, kSystem)};
constexpr Button kDivinationButtons[] = {At("繼續", 0, kAction), At("離開", 1, kAction)};

// Ids must be unique, since FindById stops at the first match. kRunning has neither buttons nor a
// return, while kChart has no buttons but can be left for kSystem.
constexpr ButtonPanel kButtonPanels[] = {
    {kTop, "系統選項", kTopButtons, kNoPanel},
    {kTalk, "談話選項", kTalkButtons, kTop},
    {kMagic, "系統選項", kMagicButtons, kTop},
    {kLearning, "學習選項", kLearningButtons, kTop},
    {kCooking, "結束選項", kCookingButtons, kLearning},
    {kLabour, "勞動選項", kLabourButtons, kTop},
    {kSpecial, "系統選項", kSpecialButtons, kTop},
    {kVisits, "系統選項", kVisitButtons, kSpecial},
    {kBelongings, "物品選項", kBelongingButtons, kSpecial},
    {kBuy, "購買選項", kBuyButtons, kBelongings},
    {kSystem, "系統選項", kSystemButtons, kTop},
    {kMusic, "結束選項", kMusicButtons, kSystem},
    {kQuit, "結束選項", kQuitButtons, kNoPanel},
    {kDivination, "筊杯選項", kDivinationButtons, kNoPanel},
    {kRunning, "購買選項", {}, kNoPanel},
    {kChart, "系統選項", {}, kSystem},
};

// Soups in menu order: 補血湯, 降火湯, 明目湯, 強身湯, then the two that cannot be cooked.
constexpr ListEntry kCookSoupEntries[] = {{kSoup, 1}, {kSoup, 2}, {kSoup, 3}, {kSoup, 0}};
// Position and soup number differ: the first entry is soup 1 and soup 0 stands fourth, so a click
// must be resolved through item.
constexpr ListEntry kSoupEntries[] = {{kSoup, 1}, {kSoup, 2}, {kSoup, 3}, {kSoup, 0}, {kSoup, 4}, {kSoup, 5}};
constexpr ListEntry kKeepsakeEntries[] = {{kKeepsake, 0}, {kKeepsake, 1}, {kKeepsake, 2},
                                          {kKeepsake, 3}, {kKeepsake, 4}, {kKeepsake, 5}};
constexpr ListEntry kJewelEntries[] = {{kJewel, 0}, {kJewel, 1}, {kJewel, 2},  {kJewel, 3},
                                       {kJewel, 4}, {kJewel, 5}, {kJewel, 6},  {kJewel, 7},
                                       {kJewel, 8}, {kJewel, 9}, {kJewel, 10}, {kJewel, 11}};
// Thirty entries fill five pages of six, with one type to a page: soups, two pages of jewels,
// keepsakes, gifts.
constexpr ListEntry kViewEntries[] = {
    {kSoup, 1},     {kSoup, 2},     {kSoup, 3},     {kSoup, 0},     {kSoup, 4},     {kSoup, 5},
    {kJewel, 0},    {kJewel, 1},    {kJewel, 2},    {kJewel, 3},    {kJewel, 4},    {kJewel, 5},
    {kJewel, 6},    {kJewel, 7},    {kJewel, 8},    {kJewel, 9},    {kJewel, 10},   {kJewel, 11},
    {kKeepsake, 0}, {kKeepsake, 1}, {kKeepsake, 2}, {kKeepsake, 3}, {kKeepsake, 4}, {kKeepsake, 5},
    {kGift, 0},     {kGift, 1},     {kGift, 2},     {kGift, 3},     {kGift, 4},     {kGift, 5}};
constexpr ListEntry kClothShopEntries[] = {{kClothes, 0}, {kClothes, 6}, {kClothes, 1}, {kClothes, 2},
                                           {kClothes, 3}, {kClothes, 4}, {kClothes, 5}, {kClothes, 7}};
// Garments 8 and 9 appear here but not in kClothShopEntries, so the shop never lists them.
constexpr ListEntry kWardrobeEntries[] = {{kClothes, 8}, {kClothes, 0}, {kClothes, 6}, {kClothes, 1},
                                          {kClothes, 3}, {kClothes, 9}, {kClothes, 2}, {kClothes, 4},
                                          {kClothes, 5}, {kClothes, 7}};
constexpr ListEntry kSlotEntries[] = {{kSaveSlot, 1}, {kSaveSlot, 2},  {kSaveSlot, 3},  {kSaveSlot, 4},
                                      {kSaveSlot, 5}, {kSaveSlot, 6},  {kSaveSlot, 7},  {kSaveSlot, 8},
                                      {kSaveSlot, 9}, {kSaveSlot, 10}, {kSaveSlot, 11}, {kSaveSlot, 12}};

// pages is written by hand, not worked out from the entries, and must follow when a list grows: 12
// jewels at 6 a page need 2, a 13th would need 3.
constexpr ListPanel kListPanels[] = {
    {kCookSoup, "系統選項", kCookSoupEntries, 6, 1, Greying::RecipeMissing, false, kCooking},
    {kTonic, "系統選項", kSoupEntries, 6, 1, Greying::PlannedStockEmpty, true, kSpecial},
    {kGiftList, "系統選項", kKeepsakeEntries, 6, 1, Greying::NotHeld, false, kVisits},
    {kView, "查看選項", kViewEntries, 6, 5, Greying::NotHeld, true, kBelongings},
    {kClothShop, "更衣選項", kClothShopEntries, 1, 8, Greying::NotOnSale, false, kBuy},
    {kJeweller, "查看選項", kJewelEntries, 6, 2, Greying::NotOnSale, false, kBuy},
    {kSoupShop, "系統選項", kSoupEntries, 6, 1, Greying::NotOnSale, false, kBuy},
    {kReward, "查看選項", kJewelEntries, 6, 2, Greying::NotHeld, true, kBelongings},
    {kWardrobe, "更衣選項", kWardrobeEntries, 1, 10, Greying::NotHeld, false, kBelongings},
    {kSave, "儲存選項", kSlotEntries, 6, 2, Greying::Never, false, kSystem},
    {kLoad, "儲存選項", kSlotEntries, 6, 2, Greying::Never, false, kSystem},
};

constexpr const char* kSoupIcons[6] = {"胖胖藥", "快樂丸", "剉刀", "安眠藥", "大雕藥酒", "洩藥"};
constexpr const char* kKeepsakeIcons[6] = {"廣陵散樂譜", "沐皇后圖", "體療手札", "佛經譯本", "小白狐", "易容手札"};
constexpr const char* kGiftIcons[6] = {"綠綺古琴", "諸子百家集", "避邪玉佩", "菩提佛珠", "媚惑胭脂", "天命銅鏡"};
constexpr const char* kJewelIcons[12] = {"銀鵲髮冠", "金鳳髮冠", "珠花髮冠", "銀髮釵",   "金髮釵",   "翠玉髮釵",
                                         "金花耳環", "翠玉耳環", "珍珠耳環", "金箔花鈿", "翠玉花鈿", "血玉花鈿"};
constexpr const char* kClothesIcons[10] = {"胡服",  "夏服1", "夏服2", "冬裝1",        "冬裝2",
                                           "冬裝3", "禮服1", "禮服2", "百姓開始衣服", "宮廷開始衣服"};
constexpr const char* kSaveSlotIcon = "儲存載入";

// Activity kinds 0..36 to their menu keys.
constexpr const char* kActivityMenuKeys[37] = {
    "農耕", "料理", "幫傭", "女紅", "表演", "狩獵", "教學", "政務", "針織", "鑽研廚藝",
    "文學", "易理", "禮教", "妝扮", "琴藝", "書畫", "騎射", "舞蹈", "烹調藥膳", "烹調藥膳",
    "烹調藥膳", "烹調藥膳", "上香", "齋戒", "進補", "進補", "進補", "進補", "進補", "進補",
    "拜訪", "拜訪", "拜訪", "拜訪", "拜訪", "拜訪", "休假"};
// kActivityMenuKeys without its repeats: 37 less 3 for 烹調藥膳, 5 for 進補 and 5 for 拜訪 leaves 24. A
// new key there must be added here too.
constexpr const char* kDistinctMenuKeys[] = {
    "農耕", "料理", "幫傭", "女紅", "表演", "狩獵", "教學", "政務", "針織", "鑽研廚藝", "文學", "易理",
    "禮教", "妝扮", "琴藝", "書畫", "騎射", "舞蹈", "烹調藥膳", "上香", "齋戒", "進補", "拜訪", "休假"};

// What each button of a planning panel plans (-1: the button opens a panel).
struct PlanningRow {
    int32_t panel;
    // Ten places because the learning panel has ten buttons; -1 also fills the places past a
    // panel's last button.
    int32_t activities[10];
};
constexpr PlanningRow kPlanning[] = {
    {kLearning, {8, -1, 10, 11, 12, 13, 14, 15, 16, 17}},
    {kCooking, {9, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
    {kLabour, {0, 1, 2, 3, 4, 5, 6, 7, -1, -1}},
    {kSpecial, {22, 23, -1, -1, 36, -1, -1, -1, -1, -1}},
    {kVisits, {30, 31, 32, 33, 34, 35, -1, -1, -1, -1}},
};

constexpr int32_t kFirstSoupCooking = 18;
constexpr int32_t kFirstTonic = 24;
constexpr int32_t kFirstTrack = 2, kTrackCount = 8, kFirstMusicAge = 10, kLastMusicAge = 25;

// Works on arrays whose elements have an id. The result points into the table itself and stays
// valid for the whole run; it is null when no row matches.
template <typename Table>
auto FindById(const Table& table, int32_t id) -> decltype(&table[0]) {
    auto it = std::find_if(std::begin(table), std::end(table), [id](const auto& p) { return p.id == id; });
    return it == std::end(table) ? nullptr : &*it;
}

}  // namespace

// Button and list panels share one set of ids but not a table: kView gives null here and a row
// from FindListPanel.
const ButtonPanel* FindButtonPanel(int32_t id) { return FindById(kButtonPanels, id); }
const ListPanel* FindListPanel(int32_t id) { return FindById(kListPanels, id); }

// The item is checked against its own array's size before reading: soup 5 has a key, soup 6 gives
// null. Save slots share one key whatever their number.
const char* EntryIconKey(const ListEntry& entry) {
    const int32_t i = entry.item;
    switch (entry.type) {
        case kSoup: return i >= 0 && i < 6 ? kSoupIcons[i] : nullptr;
        case kKeepsake: return i >= 0 && i < 6 ? kKeepsakeIcons[i] : nullptr;
        case kGift: return i >= 0 && i < 6 ? kGiftIcons[i] : nullptr;
        case kJewel: return i >= 0 && i < 12 ? kJewelIcons[i] : nullptr;
        case kClothes: return i >= 0 && i < 10 ? kClothesIcons[i] : nullptr;
        case kSaveSlot: return kSaveSlotIcon;
        default: return nullptr;
    }
}

const char* ActivityMenuKey(int32_t kind) {
    return kind >= 0 && kind < static_cast<int32_t>(std::size(kActivityMenuKeys)) ? kActivityMenuKeys[kind] : nullptr;
}

std::span<const char* const> ActivityMenuKeys() { return kDistinctMenuKeys; }

// A result of -1 does not say why: the button may open a panel, the place may be unused, or the
// panel may plan nothing. Button 5 gives 5 on the labour panel and 35 on the visit panel.
int32_t PlannedActivity(int32_t panel, int32_t buttonIndex) {
    if (buttonIndex < 0 || buttonIndex >= 10) return -1;
    for (const PlanningRow& row : kPlanning)
        if (row.panel == panel) return row.activities[buttonIndex];
    return -1;
}

// Soups 0 to 3 become kinds 18 to 21. Soups 4 and 5 give -1 here, though TonicActivity accepts
// them as 28 and 29.
int32_t SoupCookingActivity(int32_t soup) { return soup >= 0 && soup < 4 ? kFirstSoupCooking + soup : -1; }
int32_t TonicActivity(int32_t soup) { return soup >= 0 && soup < 6 ? kFirstTonic + soup : -1; }

int32_t AgeTrack(int32_t age) {
    if (age < kFirstMusicAge || age > kLastMusicAge) return 0;
    // Tracks 2 to 9 take turns and start over after eight years: age 10 gives 2, 17 gives 9, 18
    // gives 2 again and 25 gives 9.
    return kFirstTrack + (age - kFirstMusicAge) % kTrackCount;
}

}  // namespace main_menu
