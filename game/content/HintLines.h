#pragma once
// The words of the hint line, the refusal lines, the help page and the guardian descriptions.
// UTF-8; convert to Big5 for display. The numbers a hint gives (days, stamina, money, attribute
// changes, prices, costs) are not here: game/sim/Hints.cpp reads them from the rule tables and
// puts them between these words.
#include <cstdint>

namespace content {

// The names of the record's values as the screens show them: attributes 0..5, stamina, money.
// Internal to each file: an inline variable would share its symbol with RecordNames.h's references.
constexpr const char* kValueNames[8] = {"道德", "智慧", "體魄", "氣質", "才藝", "魅力", "體力", "金錢"};
inline constexpr const char* kDayUnit = "天";
inline constexpr const char* kMoneyUnit = "兩";
inline constexpr const char* kNameSeparator = "：";

// What a command does, by the button's key (the key of its pictures).
struct CommandHint {
    const char* key;
    const char* text;
};
inline constexpr CommandHint kCommandHints[] = {
    {"談話", "和她談話：聽她的願望、閒聊或問問近況"},
    {"魔法", "施展守護者的法術，每半個月一次"},
    {"學習", "安排課程：花錢學本事，提升屬性"},
    {"勞動", "安排打工：花體力賺錢"},
    {"特殊", "上香、齋戒、進補、拜訪、休假與物品"},
    {"系統", "儲存、載入、音樂與結束遊戲"},
    {"傾聽願望", "聽聽她想要什麼；答應了就要做到"},
    {"閒話家常", "和她閒聊，拉近彼此的感情"},
    {"詢問近況", "問問她最近過得如何"},
    {"廚藝", "廚藝課程與烹調藥膳"},
    {"烹調藥膳", "用學會的食譜熬湯，熬好的湯可以進補"},
    {"進補", "喝一碗庫存的湯：恢復體力，治療病痛"},
    {"拜訪", "去拜訪名士，各人只在特定月份在家"},
    {"物品", "查看、購買、送首飾、換衣服"},
    {"查看", "看看現有的湯、首飾、信物與禮物"},
    {"購買", "去布莊、金舖或膳堂買東西"},
    {"獎賞", "把首飾送給她，可以提升魅力"},
    {"更衣", "換上她擁有的衣服"},
    {"布莊", "買衣服"},
    {"金舖", "買首飾"},
    {"膳堂", "買湯"},
    {"儲存", "把目前的進度存到十二個存檔之一"},
    {"載入", "讀取一個存檔，目前的進度會被取代"},
    {"音樂", "開啟或關閉背景音樂"},
    {"開啟", "開啟背景音樂"},
    {"關閉", "關閉背景音樂"},
    {"結束", "結束這局遊戲，回到開始畫面"},
    {"成長", "看她每半個月屬性成長的曲線"},
    {"確定1", "結束這局遊戲；沒有存檔的進度會消失"},
    {"取消1", "不結束，回到系統選單"},
    {"繼續", "再擲一次筊杯"},
    {"離開", "離開寺廟"},
    {"確定2", "執行：照行程表度過這半個月"},
    {"取消2", "清空行程表"},
    {"切頁鈕", "回到上一層選單（右鍵也可以）"},
    {"說明", "說明：滑鼠、按鍵與半個月怎麼過（F1）"},
};

// What the activities that are more than their numbers do, by activity kind.
struct ActivityNote {
    int32_t kind;
    const char* text;
};
inline constexpr ActivityNote kActivityNotes[] = {
    {22, "擲筊求運勢"},
    {23, "清心治病"},
    {36, "休息玩耍，可能要零用錢"},
};

// Why something cannot be done now.
inline constexpr const char* kNoFreeDay = "行程已滿";
inline constexpr const char* kNoStamina = "體力不夠";
inline constexpr const char* kNoMoney = "錢不夠";
inline constexpr const char* kNoSoup = "沒有這種湯";
inline constexpr const char* kJobClosed = "還不能做";
inline constexpr const char* kJobChildOnly = "只有進宮前能做";
inline constexpr const char* kJobNeedsAgePrefix = "滿";
inline constexpr const char* kJobNeedsAge = "歲";
inline constexpr const char* kJobNeedsMore = "超過";
inline constexpr const char* kRecipeMissing = "還沒學會這道湯";
inline constexpr const char* kMagicUsed = "這半個月已經用過法術了";
inline constexpr const char* kNotOnSale = "現在沒有賣";
inline constexpr const char* kAlreadyFull = "已經夠多了";
inline constexpr const char* kAlreadyOwned = "已經有了";
inline constexpr const char* kNotHeld = "還沒有這件東西";
inline constexpr const char* kPlanLocked = "商店開著時不能改行程";
inline constexpr const char* kSageHome = "本月在家";
inline constexpr const char* kSageAway = "本月不在家";

// The guardian's magic: what each does (its numbers come from the rules), and its price.
inline constexpr const char* kMagicEffects[6] = {"體力", "這半個月她會很聽話", "治好病痛",
                                                 "這半個月心情愉快", "這半個月運勢大好", "金錢"};
inline constexpr const char* kMagicCost = "代價：六項屬性各減";
inline constexpr const char* kRange = "～";

// Goods and belongings.
inline constexpr const char* kJewelEffect = "送給她魅力+";
inline constexpr const char* kClothesEffect = "可以換穿";
inline constexpr const char* kSoupEffect = "進補體力+";
inline constexpr const char* kWear = "換上";
inline constexpr const char* kGive = "送給她";
inline constexpr const char* kHeld = "現有";
inline constexpr const char* kSaveTo = "存到第";
inline constexpr const char* kLoadFrom = "讀取第";
inline constexpr const char* kSlotUnit = "格";
inline constexpr const char* kKeepsakeChoice = "選這件信物";

// What a mini-game's result changed, under its result.
inline constexpr const char* kAllSixAttributes = "六項屬性各";
inline constexpr const char* kNothingChanged = "屬性與金錢都沒有變化";

// The plan cells.
inline constexpr const char* kDayPrefix = "第";
inline constexpr const char* kEmptyDay = "空著；從右邊的選單安排行程";
inline constexpr const char* kRemoveLast = "右鍵取消最後一項";

// The guardian choice: a sentence on each guardian's temperament, and the heading of the values
// in which they differ.
inline constexpr const char* kGuardianTemperaments[3] = {
    "仙鶴清高聰慧，教出的女兒知書達禮、多才多藝。",
    "靈龜沉穩厚道，教出的女兒品行端正、身體強健。",
    "玉兔活潑嬌俏，教出的女兒氣質出眾、人見人愛。",
};
inline constexpr const char* kGuardianStartHeading = "起始：";

}  // namespace content
