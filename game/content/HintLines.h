#pragma once
// The words of the hint line, the refusal lines, the help page and the guardian descriptions.
// UTF-8; convert to Big5 for display. The numbers a hint gives (days, stamina, money, attribute
// changes, prices, costs) are not here: game/sim/Hints.cpp reads them from the rule tables and
// puts them between these words.
#include <cstdint>

namespace content {

// The names of the record's values as the screens show them: attributes 0..5, stamina, money.
inline constexpr const char* kValueNames[8] = {"道德", "智慧", "體魄", "氣質", "才藝", "魅力", "體力", "金錢"};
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

// The help page, one row a line (the keys of other screens are listed as the game has them).
inline constexpr const char* kHelpTitle = "說　明";
inline constexpr const char* kHelpLines[] = {
    "【滑鼠】",
    "左鍵：選擇指令、回答問題、翻過對話。",
    "右鍵：回上一層選單；在行程表上取消最後一項；",
    "　　　在主選單上打開或關上成長表。",
    "【按鍵】",
    "Esc：返回、取消，或取消最後一項行程",
    "Enter／空白鍵：選擇　方向鍵：移動選取",
    "F1：說明　F11 或 Alt+Enter：全螢幕",
    "F12：截圖　M：靜音　Tab 按住／F 切換：快轉",
    "【半個月怎麼過】",
    "每半個月有十五天。從右邊的選單安排課程、",
    "打工、進補、拜訪或休假，填進行程表；",
    "體力與金錢不夠時無法安排。按「執行」後",
    "她照表度過這半個月，屬性隨之成長。",
    "滑鼠停在指令上，下方會說明它的作用。",
};
inline constexpr const char* kHelpClose = "按任意鍵或滑鼠繼續";

// The help pages of the other screens that wait for the player, opened with F1.
inline constexpr const char* kStartMenuHelpLines[] = {
    "【開始選單】",
    "左鍵：選擇項目；讀取進度時選擇存檔。",
    "右鍵或 Esc：關上存檔清單。",
    "方向鍵：移動選取　Enter／空白鍵：選擇",
    "「繼續上次」從最近的自動存檔或存檔接著玩。",
    "【按鍵】",
    "F1：說明　F11 或 Alt+Enter：全螢幕",
    "F12：截圖　M：靜音",
};
inline constexpr const char* kGalleryHelpLines[] = {
    "【結局回顧】",
    "已達成的結局會顯示圖畫、名稱與第一次達成的日子。",
    "左鍵：重看這個結局；右鍵：回到開始選單。",
    "未達成的結局上了鎖，養育女兒到那個結局就會打開。",
    "【按鍵】",
    "F1：說明　F11 或 Alt+Enter：全螢幕",
    "F12：截圖　M：靜音",
};
inline constexpr const char* kGuardianChoiceHelpLines[] = {
    "【選擇守護神】",
    "三支箭頭各指著一位守護神：仙鶴、靈龜、玉兔。",
    "滑鼠停在箭頭上，下方會說明祂的性情與起始能力。",
    "左鍵按下箭頭，就由那位守護神照顧女兒，遊戲開始。",
    "【按鍵】",
    "F1：說明　F11 或 Alt+Enter：全螢幕",
    "F12：截圖　M：靜音",
};
// The mini-games': the page opens only while the game waits for its start click or shows its
// result, never during a round, whose time runs on.
inline constexpr const char* kMiniGameHelpLines[] = {
    "【小遊戲】",
    "畫面下方寫著這個遊戲的玩法。",
    "左鍵：開始遊戲；遊戲中依下方的說明按左鍵或右鍵。",
    "時間用完或完成時遊戲結束，畫面會說明得到或失去的東西。",
    "遊戲進行中時間不停，說明頁只在開始前或結束後打開。",
    "【按鍵】",
    "F1：說明（開始前）　F11 或 Alt+Enter：全螢幕",
    "F12：截圖　M：靜音",
};
// Under the start prompt of every mini-game.
inline constexpr const char* kMiniGameHelpTip = "開始前按 F1 看說明";

}  // namespace content
