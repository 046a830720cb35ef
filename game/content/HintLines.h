#pragma once
// The words of the hint line, the refusal lines and the guardian descriptions. The numbers a hint
// gives (days, stamina, money, attribute changes, prices, costs) are not here: game/sim/Hints.cpp
// reads them from the rule tables and fills the placeholders. The names of the record's values are
// game/content/RecordNames.h, the names of the commands game/content/MainScreenLines.h.
#include <cstdint>

#include "game/content/Text.h"

namespace content {

// How every hint begins: {0} what it is about (a command, an item, a day), {1} what it says.
inline constexpr Text kNamedHint = TEXT("hint", "{0}：{1}");
// A value and its change or amount: {0} the value's name, {1} the number with its sign.
inline constexpr Text kValueAmount = TEXT("hint: value change", "{0}{1}");
// Two value names that changed alike, side by side before their common change.
inline constexpr Text kValueNamesTogether = TEXT("hint: values changed alike", "{0}{1}");
// A change of money: {0} the name of money, {1} the signed amount.
inline constexpr Text kMoneyAmount = TEXT("amount of money", "{0}{1}兩");
// A price or cost in money: {0} the amount.
inline constexpr Text kPrice = TEXT("price", "{0}兩");
// How long an activity takes: {0} the days.
inline constexpr Text kDays = PLURAL("hint: days", "{0}天", "{0}天");
// Why it cannot be done now, after the hint: {0} the reason.
inline constexpr Text kReasonAfterHint = TEXT("hint: refusal", "（{0}）");

// What a command does, by the button's key (the key of its pictures).
struct CommandHint {
    const char* key;
    Text text;
};
inline constexpr CommandHint kCommandHints[] = {
    {"談話", TEXT("command hint", "和她談話：聽她的願望、閒聊或問問近況")},
    {"魔法", TEXT("command hint", "施展守護者的法術，每半個月一次")},
    {"學習", TEXT("command hint", "安排課程：花錢學本事，提升屬性")},
    {"勞動", TEXT("command hint", "安排打工：花體力賺錢")},
    {"特殊", TEXT("command hint", "上香、齋戒、進補、拜訪、休假與物品")},
    {"系統", TEXT("command hint", "儲存、載入、音樂與結束遊戲")},
    {"傾聽願望", TEXT("command hint", "聽聽她想要什麼；答應了就要做到")},
    {"閒話家常", TEXT("command hint", "和她閒聊，拉近彼此的感情")},
    {"詢問近況", TEXT("command hint", "問問她最近過得如何")},
    {"廚藝", TEXT("command hint", "廚藝課程與烹調藥膳")},
    {"烹調藥膳", TEXT("command hint", "用學會的食譜熬湯，熬好的湯可以進補")},
    {"進補", TEXT("command hint", "喝一碗庫存的湯：恢復體力，治療病痛")},
    {"拜訪", TEXT("command hint", "去拜訪名士，各人只在特定月份在家")},
    {"物品", TEXT("command hint", "查看、購買、送首飾、換衣服")},
    {"查看", TEXT("command hint", "看看現有的湯、首飾、信物與禮物")},
    {"購買", TEXT("command hint", "去布莊、金舖或膳堂買東西")},
    {"獎賞", TEXT("command hint", "把首飾送給她，可以提升魅力")},
    {"更衣", TEXT("command hint", "換上她擁有的衣服")},
    {"布莊", TEXT("command hint", "買衣服")},
    {"金舖", TEXT("command hint", "買首飾")},
    {"膳堂", TEXT("command hint", "買湯")},
    {"儲存", TEXT("command hint", "把目前的進度存到十二個存檔之一")},
    {"載入", TEXT("command hint", "讀取一個存檔，目前的進度會被取代")},
    {"音樂", TEXT("command hint", "開啟或關閉背景音樂")},
    {"開啟", TEXT("command hint", "開啟背景音樂")},
    {"關閉", TEXT("command hint", "關閉背景音樂")},
    {"結束", TEXT("command hint", "結束這局遊戲，回到開始畫面")},
    {"成長", TEXT("command hint", "看她每半個月屬性成長的曲線")},
    {"設定", TEXT("command hint", "畫面、音量、語言與快轉速度等設定")},
    {"確定1", TEXT("command hint", "結束這局遊戲；沒有存檔的進度會消失")},
    {"取消1", TEXT("command hint", "不結束，回到系統選單")},
    {"繼續", TEXT("command hint", "再擲一次筊杯")},
    {"離開", TEXT("command hint", "離開寺廟")},
    {"確定2", TEXT("command hint", "照行程表度過這半個月")},
    {"取消2", TEXT("command hint", "清空行程表")},
    {"切頁鈕", TEXT("command hint", "回到上一層選單（右鍵也可以）")},
    {"說明", TEXT("command hint", "說明：滑鼠、按鍵與半個月怎麼過（F1）")},
};

// What the activities that are more than their numbers do, by activity kind.
struct ActivityNote {
    int32_t kind;
    Text text;
};
inline constexpr ActivityNote kActivityNotes[] = {
    {22, TEXT("activity note", "擲筊求運勢")},
    {23, TEXT("activity note", "清心治病")},
    {36, TEXT("activity note", "休息玩耍，可能要零用錢")},
};

// The names of the activities that are not a button of their own: {0} the soup.
inline constexpr Text kSoupCookingName = TEXT("activity name", "熬{0}");
inline constexpr Text kTonicName = TEXT("activity name", "進補{0}");

// Why something cannot be done now.
inline constexpr Text kNoFreeDay = TEXT("refusal", "行程已滿");
inline constexpr Text kNoStamina = TEXT("refusal", "體力不夠");
inline constexpr Text kNoMoney = TEXT("refusal", "錢不夠");
inline constexpr Text kNoSoup = TEXT("refusal", "沒有這種湯");
inline constexpr Text kJobClosed = TEXT("refusal", "還不能做");
inline constexpr Text kJobChildOnly = TEXT("refusal", "只有進宮前能做");
// A closed job: {0} the age she must reach, {1} the attribute, {2} the value it must pass.
inline constexpr Text kJobNeedsAgeAndValue = TEXT("refusal", "滿{0}歲、{1}超過{2}");
// A closed job: {0} the attribute, {1} the value it must pass.
inline constexpr Text kJobNeedsValue = TEXT("refusal", "{0}超過{1}");
inline constexpr Text kRecipeMissing = TEXT("refusal", "還沒學會這道湯");
inline constexpr Text kMagicUsed = TEXT("refusal", "這半個月已經用過法術了");
inline constexpr Text kNotOnSale = TEXT("refusal", "現在沒有賣");
inline constexpr Text kAlreadyFull = TEXT("refusal", "已經夠多了");
inline constexpr Text kAlreadyOwned = TEXT("refusal", "已經有了");
inline constexpr Text kNotHeld = TEXT("refusal", "還沒有這件東西");
inline constexpr Text kPlanLocked = TEXT("refusal", "商店開著時不能改行程");
inline constexpr Text kSageHome = TEXT("hint: visit", "本月在家");
inline constexpr Text kSageAway = TEXT("hint: visit", "本月不在家");

// The guardian's magic: what each does ({0}..{1} the range its rule draws from), and its price
// ({0} the most each attribute may lose).
inline constexpr Text kMagicEffects[6] = {
    TEXT("magic effect", "體力+{0}～{1}"),       TEXT("magic effect", "這半個月她會很聽話"),
    TEXT("magic effect", "治好病痛"),            TEXT("magic effect", "這半個月心情愉快"),
    TEXT("magic effect", "這半個月運勢大好"),    TEXT("magic effect", "金錢+{0}～{1}兩"),
};
inline constexpr Text kMagicCost = TEXT("magic effect", "代價：六項屬性各減1～{0}");

// Goods and belongings: {0} the item's name or its number.
inline constexpr Text kJewelEffect = TEXT("hint: goods", "送給她魅力+{0}");
inline constexpr Text kClothesEffect = TEXT("hint: goods", "可以換穿");
inline constexpr Text kSoupEffect = TEXT("hint: goods", "進補體力+{0}");
inline constexpr Text kWear = TEXT("hint: goods", "換上{0}");
inline constexpr Text kGive = TEXT("hint: goods", "送給她{0}");
inline constexpr Text kHeld = TEXT("hint: goods", "現有{0}");
inline constexpr Text kSaveTo = TEXT("hint: save slot", "存到第{0}格");
inline constexpr Text kLoadFrom = TEXT("hint: save slot", "讀取第{0}格");
inline constexpr Text kKeepsakeChoice = TEXT("hint: goods", "選這件信物");

// The plan cells: {0} the day, 1..15; {0} the activity planned on it.
inline constexpr Text kPlanDay = TEXT("hint: plan day", "第{0}天");
inline constexpr Text kEmptyDay = TEXT("hint: plan day", "空著；從右邊的選單安排行程");
inline constexpr Text kPlannedDay = TEXT("hint: plan day", "{0}　右鍵取消最後一項");

// The guardian choice: a sentence on each guardian's temperament, and the heading of the values
// in which they differ ({0} the values).
inline constexpr Text kGuardianTemperaments[3] = {
    TEXT("guardian choice", "仙鶴清高聰慧，教出的女兒知書達禮、多才多藝。"),
    TEXT("guardian choice", "靈龜沉穩厚道，教出的女兒品行端正、身體強健。"),
    TEXT("guardian choice", "玉兔活潑嬌俏，教出的女兒氣質出眾、人見人愛。"),
};
inline constexpr Text kGuardianStartValues = TEXT("guardian choice", "起始：{0}");

}  // namespace content
