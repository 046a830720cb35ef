#pragma once
// The help pages, opened with F1: one reference a row before breaking, the title and the closing
// line shared by every page. The keys of other screens are listed as the game has them.
#include "game/content/Text.h"

namespace content {

// The help page, one row a line (the keys of other screens are listed as the game has them).
inline constexpr Text kHelpTitle = TEXT("help page", "說　明");
inline constexpr Text kHelpLines[] = {
    TEXT("help page", "【滑鼠】"),
    TEXT("help page", "左鍵：選擇指令、回答問題、翻過對話。"),
    TEXT("help page", "右鍵：返回；行程表上取消末項；主選單上開關成長表"),
    TEXT("help page", "【按鍵】"),
    TEXT("help page", "方向鍵：把框移到指令、清單、行程格或按鈕上"),
    TEXT("help page", "Enter／空白鍵：選擇框住的項目、回答問題、翻過對話"),
    TEXT("help page", "Esc：返回、取消；框在行程表上時取消最後一項"),
    TEXT("help page", "Backspace：取消最後一項行程　F1：說明"),
    TEXT("help page", "F11 或 Alt+Enter：全螢幕　F12：截圖　M：靜音"),
    TEXT("help page", "Tab 按住／F 切換：快轉"),
    TEXT("help page", "【半個月怎麼過】"),
    TEXT("help page", "每半個月十五天：從右邊的選單安排課程、打工、"),
    TEXT("help page", "進補、拜訪或休假，填進行程表；體力金錢要夠。"),
    TEXT("help page", "按「執行」後她照表度過半個月，屬性隨之成長。"),
    TEXT("help page", "滑鼠或框停在指令上，下方會說明它的作用。"),
};
inline constexpr Text kHelpClose = TEXT("help page", "按任意鍵或滑鼠繼續");

// The help pages of the other screens that wait for the player, opened with F1.
inline constexpr Text kStartMenuHelpLines[] = {
    TEXT("help page", "【開始選單】"),
    TEXT("help page", "左鍵：選擇項目；讀取進度時選擇存檔。"),
    TEXT("help page", "右鍵或 Esc：關上存檔清單。"),
    TEXT("help page", "方向鍵：移動選取　Enter／空白鍵：選擇"),
    TEXT("help page", "「繼續遊戲」從最近的自動存檔或存檔接著玩。"),
    TEXT("help page", "「設定」：畫面、音量、語言、朗讀、手把與快轉速度。"),
    TEXT("help page", "【按鍵】"),
    TEXT("help page", "F1：說明　F11 或 Alt+Enter：全螢幕"),
    TEXT("help page", "F12：截圖　M：靜音"),
};
inline constexpr Text kSettingsHelpLines[] = {
    TEXT("help page", "【設定】"),
    TEXT("help page", "↑↓：選擇一行　←→：改變它的值"),
    TEXT("help page", "Enter／空白鍵：下一個值；在「返回」上關上設定。"),
    TEXT("help page", "左鍵：點兩邊的箭頭改變，點值換下一個；右鍵或 Esc：返回。"),
    TEXT("help page", "每個改變立刻生效，並記在 settings.ini 裡。"),
    TEXT("help page", "【按鍵】"),
    TEXT("help page", "F1：說明　F11 或 Alt+Enter：全螢幕"),
    TEXT("help page", "F12：截圖　M：靜音"),
};
inline constexpr Text kGalleryHelpLines[] = {
    TEXT("help page", "【結局回顧】"),
    TEXT("help page", "已達成的結局會顯示圖畫、名稱與第一次達成的日子。"),
    TEXT("help page", "左鍵：重看這個結局；右鍵：回到開始選單。"),
    TEXT("help page", "方向鍵：移動框　Enter：重看　Esc／Backspace：回到開始選單"),
    TEXT("help page", "未達成的結局上了鎖，養育女兒到那個結局就會打開。"),
    TEXT("help page", "【按鍵】"),
    TEXT("help page", "F1：說明　F11 或 Alt+Enter：全螢幕"),
    TEXT("help page", "F12：截圖　M：靜音"),
};
inline constexpr Text kGuardianChoiceHelpLines[] = {
    TEXT("help page", "【選擇守護神】"),
    TEXT("help page", "三支箭頭各指著一位守護神：仙鶴、靈龜、玉兔。"),
    TEXT("help page", "滑鼠停在箭頭上，下方會說明祂的性情與起始能力。"),
    TEXT("help page", "左鍵按下箭頭，就由那位守護神照顧女兒，遊戲開始。"),
    TEXT("help page", "方向鍵：把框移到箭頭上　Enter／空白鍵：選擇"),
    TEXT("help page", "【按鍵】"),
    TEXT("help page", "F1：說明　F11 或 Alt+Enter：全螢幕"),
    TEXT("help page", "F12：截圖　M：靜音"),
};
// The mini-games': the page opens only while the game waits for its start click or shows its
// result, never during a round, whose time runs on.
inline constexpr Text kMiniGameHelpLines[] = {
    TEXT("help page", "【小遊戲】"),
    TEXT("help page", "畫面下方寫著這個遊戲的玩法。"),
    TEXT("help page", "左鍵：開始遊戲；遊戲中依下方的說明按左鍵或右鍵。"),
    TEXT("help page", "時間用完或完成時遊戲結束，畫面會說明得到或失去的東西。"),
    TEXT("help page", "遊戲進行中時間不停，說明頁只在開始前或結束後打開。"),
    TEXT("help page", "【按鍵】"),
    TEXT("help page", "Enter（手把 A）：開始。方向鍵（十字鍵）：移動框。"),
    TEXT("help page", "翻牌、敲鐘：Enter（手把 A）翻開或敲響框中的牌或鐘。"),
    TEXT("help page", "龍舟賽、舞蹈：← →（手把 LB、RB）即左鍵與右鍵。"),
    TEXT("help page", "敲鐘：數字鍵 1～9；撫琴：數字鍵 1～5 左段，6～0 右段。"),
    TEXT("help page", "撫琴用手把：十字鍵選弦，X 左段，B 右段，A 或 Y 框中。"),
    TEXT("help page", "F1：說明（開始前）　F11 或 Alt+Enter：全螢幕"),
    TEXT("help page", "F12：截圖　M：靜音"),
};
// Under the start prompt of every mini-game.
inline constexpr Text kMiniGameHelpTip = TEXT("mini-game", "開始前按 F1 看說明");

}  // namespace content
