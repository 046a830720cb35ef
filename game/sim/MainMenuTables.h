#pragma once
// The main screen's command panels as tables: every button panel with its background, buttons and
// return panel, every list panel with its entries, page size and page count, and the menu keys
// of the activities (their plan-cell icons).
#include <cstddef>
#include <cstdint>
#include <span>

namespace main_menu {

// Panel ids; kAction marks a button handled by the click handler instead of a panel switch.
enum PanelId : int32_t {
    kTop = 10100, kTalk = 10101, kMagic = 10102, kLearning = 10103, kLabour = 10104, kSpecial = 10105,
    kSystem = 10106, kCooking = 10107, kCookSoup = 10108, kTonic = 10109, kVisits = 10110,
    kBelongings = 10111, kView = 10112, kBuy = 10113, kClothShop = 10114, kJeweller = 10115,
    kSoupShop = 10116, kReward = 10117, kWardrobe = 10118, kSave = 10119, kLoad = 10120, kMusic = 10121,
    kQuit = 10122, kGiftList = 10123, kRunning = 10124, kGrowth = 11090, kDivination = 11091, kChart = 11092, kAction = 11099,
    kNoPanel = 0,
};

struct Button {
    const char* key;  // UTF-8; the pictures are key_UP and key_DOWN
    int32_t x, y;
    int32_t target;  // a panel id or kAction
};

struct ButtonPanel {
    int32_t id;
    const char* background;
    std::span<const Button> buttons;
    int32_t returnTo;  // kNoPanel: no return button
};

// List entry types.
enum EntryType : int32_t { kSoup = 0, kKeepsake = 1, kGift = 2, kJewel = 3, kClothes = 4, kSaveSlot = 5 };

struct ListEntry {
    int32_t type;
    int32_t item;  // soup, keepsake, gift, jewel or clothes index; slot number 1..12
};

// When an entry of a list is greyed.
// NotHeld: a soup or jewel count of 0, a keepsake, gift or garment not owned.
enum class Greying { Never, RecipeMissing, PlannedStockEmpty, NotHeld, NotOnSale };

struct ListPanel {
    int32_t id;
    const char* background;
    std::span<const ListEntry> entries;
    int32_t perPage;
    int32_t pages;
    Greying greying;
    bool withCounts;  // the entry's count is written over its icon
    int32_t returnTo;
};

// Menu geometry.
// The picture package of the main screen's pictures and buttons (MainMenu.QPG).
inline constexpr uint32_t kMenuGroup = 11;
// A speaker's picture (the emperor, the crown prince) beside the dialog box, in front of it.
inline constexpr int32_t kBesideDialogX = 322, kBesideDialogY = 202, kBesideDialogZ = 17000;
inline constexpr int32_t kMenuLeft = 470, kMenuTop = 200, kMenuRight = 620, kMenuBottom = 460;
inline constexpr int32_t kReturnX = 530, kReturnY = 424;
inline constexpr int32_t kPageBarLeft = 602, kPageBarTop = 203, kPageBarRight = 614, kPageBarBottom = 377;
inline constexpr int32_t kSlotX[2] = {475, 535};
inline constexpr int32_t kSlotY[3] = {205, 265, 325};
inline constexpr int32_t kSaveSlotX = 475;
inline constexpr int32_t kSaveSlotY[6] = {213, 239, 265, 291, 317, 343};
// The plan's day cells: three rows of five from (kPlanCellX, kPlanCellY) in steps of W x H.
inline constexpr int32_t kPlanCellX = 32, kPlanCellY = 356, kPlanCellW = 40, kPlanCellH = 25;

const ButtonPanel* FindButtonPanel(int32_t id);
const ListPanel* FindListPanel(int32_t id);

// The icon key (UTF-8, without _UP/_DOWN) of a list entry.
const char* EntryIconKey(const ListEntry& entry);

// The menu key of an activity kind 0..36 (its plan-cell icon); null for anything else.
const char* ActivityMenuKey(int32_t kind);
// Every menu key, in the order the plan icons are made.
std::span<const char* const> ActivityMenuKeys();

// Planning actions: the activity a button of a planning panel plans, or -1.
int32_t PlannedActivity(int32_t panel, int32_t buttonIndex);
// The activity a soup entry of the cooking or tonic list plans.
int32_t SoupCookingActivity(int32_t soup);
int32_t TonicActivity(int32_t soup);

// The CD track for an age (ages 10..25), or 0 when the age has none.
int32_t AgeTrack(int32_t age);

}  // namespace main_menu
