#pragma once
// The words of the main screen itself: the names of its commands (keyed by the button's picture
// key), the names of the keepsakes and gifts (keyed by their index), the status and growth-table
// lines, the save lists' own rows, the questions and notices of the dialog box, the small marks.
#include <cstdint>
#include <cstring>

#include "game/content/Text.h"

namespace content {

// The name of each command as the hint line shows it, by the key of its button pictures.
struct CommandName {
    const char* key;
    Text name;
};
inline constexpr CommandName kCommandNames[] = {
    {"談話", TEXT("command button", "談話")},         {"魔法", TEXT("command button", "魔法")},
    {"學習", TEXT("command button", "學習")},         {"勞動", TEXT("command button", "勞動")},
    {"特殊", TEXT("command button", "特殊")},         {"系統", TEXT("command button", "系統")},
    {"傾聽願望", TEXT("command button", "傾聽願望")}, {"閒話家常", TEXT("command button", "閒話家常")},
    {"詢問近況", TEXT("command button", "詢問近況")}, {"奮發", TEXT("command button", "奮發")},
    {"馴服", TEXT("command button", "馴服")},         {"治療", TEXT("command button", "治療")},
    {"快樂", TEXT("command button", "快樂")},         {"幸運", TEXT("command button", "幸運")},
    {"煉金", TEXT("command button", "煉金")},         {"針織", TEXT("command button", "針織")},
    {"廚藝", TEXT("command button", "廚藝")},         {"文學", TEXT("command button", "文學")},
    {"易理", TEXT("command button", "易理")},         {"禮教", TEXT("command button", "禮教")},
    {"妝扮", TEXT("command button", "妝扮")},         {"琴藝", TEXT("command button", "琴藝")},
    {"書畫", TEXT("command button", "書畫")},         {"騎射", TEXT("command button", "騎射")},
    {"舞蹈", TEXT("command button", "舞蹈")},         {"鑽研廚藝", TEXT("command button", "鑽研廚藝")},
    {"烹調藥膳", TEXT("command button", "烹調藥膳")}, {"農耕", TEXT("command button", "農耕")},
    {"料理", TEXT("command button", "料理")},         {"幫傭", TEXT("command button", "幫傭")},
    {"女紅", TEXT("command button", "女紅")},         {"表演", TEXT("command button", "表演")},
    {"狩獵", TEXT("command button", "狩獵")},         {"教學", TEXT("command button", "教學")},
    {"政務", TEXT("command button", "政務")},         {"上香", TEXT("command button", "上香")},
    {"齋戒", TEXT("command button", "齋戒")},         {"進補", TEXT("command button", "進補")},
    {"拜訪", TEXT("command button", "拜訪")},         {"休假", TEXT("command button", "休假")},
    {"物品", TEXT("command button", "物品")},         {"查看", TEXT("command button", "查看")},
    {"購買", TEXT("command button", "購買")},         {"獎賞", TEXT("command button", "獎賞")},
    {"更衣", TEXT("command button", "更衣")},         {"布莊", TEXT("command button", "布莊")},
    {"金舖", TEXT("command button", "金舖")},         {"膳堂", TEXT("command button", "膳堂")},
    {"儲存", TEXT("command button", "儲存")},         {"載入", TEXT("command button", "載入")},
    {"音樂", TEXT("command button", "音樂")},         {"結束", TEXT("command button", "結束")},
    {"成長", TEXT("command button", "成長")},         {"開啟", TEXT("command button", "開啟")},
    {"關閉", TEXT("command button", "關閉")},         {"繼續", TEXT("command button", "繼續")},
    {"離開", TEXT("command button", "離開")},         {"設定", TEXT("command button", "設定")},
    // The quit panel's pair and the plan's two buttons are named by what they do.
    {"確定1", TEXT("command button", "結束")},        {"取消1", TEXT("command button", "取消")},
    {"確定2", TEXT("command button", "執行")},        {"取消2", TEXT("command button", "取消")},
    {"切頁鈕", TEXT("command button", "返回")},
    // The sages one visits, by the visit buttons' keys.
    {"嵇鳴琴", TEXT("sage", "嵇鳴琴")},               {"顧丹青", TEXT("sage", "顧丹青")},
    {"葛懸壺", TEXT("sage", "葛懸壺")},               {"悟澄", TEXT("sage", "悟澄")},
    {"狐仙", TEXT("sage", "狐仙")},                   {"費觀星", TEXT("sage", "費觀星")},
};

// The name of the command whose button pictures are keyed `key` (UTF-8); null for a key no
// command has.
inline const Text* CommandNameOf(const char* key) {
    if (!key) return nullptr;
    for (const CommandName& command : kCommandNames)
        if (std::strcmp(command.key, key) == 0) return &command.name;
    return nullptr;
}

// The keepsakes a sage may be given and the gifts sages give back, by index.
inline constexpr Text kKeepsakeNames[6] = {
    TEXT("keepsake", "廣陵散樂譜"), TEXT("keepsake", "沐皇后圖"), TEXT("keepsake", "體療手札"),
    TEXT("keepsake", "佛經譯本"),   TEXT("keepsake", "小白狐"),   TEXT("keepsake", "易容手札"),
};
inline constexpr Text kGiftNames[6] = {
    TEXT("gift", "綠綺古琴"), TEXT("gift", "諸子百家集"), TEXT("gift", "避邪玉佩"),
    TEXT("gift", "菩提佛珠"), TEXT("gift", "媚惑胭脂"),   TEXT("gift", "天命銅鏡"),
};

// The status panel and the growth table. {0} the year, {1} the month (Chinese numerals in the
// reference language); the status box is narrow: the longest date must stay within 128 pixels.
inline constexpr Text kDate = TEXT("date", "{0}年{1}月");
// {0} the value's name, {1} its amount, right-aligned in its column.
inline constexpr Text kStatusValue = TEXT("status", "{0}{1}");
// {0} her age.
inline constexpr Text kGrowthTableAge = TEXT("growth table", "年齡{0}");

// The music panel's line naming the choice that is on.
inline constexpr Text kMusicOn = TEXT("music panel", "目前：開啟");
inline constexpr Text kMusicOff = TEXT("music panel", "目前：關閉");

// The in-game load list's autosave row when one is kept: {0} the time it was written (with none
// kept the row says SlotLines.h's kAutosaveNone, as the start menu's does).
inline constexpr Text kAutosaveWritten = TEXT("autosave row", "自動 {0}");

// The notices of the dialog box after a save or a load.
inline constexpr Text kSaved = TEXT("notice", "存檔成功");
inline constexpr Text kSaveFailed = TEXT("notice", "存檔失敗");
inline constexpr Text kSaveFolderInUse = TEXT("notice", "存檔失敗。\n存檔目錄正由另一遊戲使用。");
inline constexpr Text kLoaded = TEXT("notice", "讀檔成功");
inline constexpr Text kLoadFailed = TEXT("notice", "讀檔失敗");
inline constexpr Text kLeaveAutosaveFailed = TEXT("notice", "自動存檔失敗，進度未能儲存");
inline constexpr Text kAutosaveFailed = TEXT("notice", "自動存檔失敗。\n請檢查存檔的目錄。\n遊戲照常進行。");
inline constexpr Text kAutosaveFolderInUse =
    TEXT("notice", "自動存檔失敗。\n存檔目錄正由另一遊戲使用。\n遊戲照常進行。");

// The command panel while a half month runs: its title over the panel's own, and the line over
// the name of the activity under way.
inline constexpr Text kRunningTitle = TEXT("panel title: a half month runs", "進行中");
inline constexpr Text kRunningNow = TEXT("running panel", "正在進行：");

// The questions of the dialog box that the main screen asks itself.
inline constexpr Text kClearPlanQuestion = TEXT("question", "確定要取消所有行程嗎？");
// The three answers are the buttons 儲存, 離開 and 取消 under it.
inline constexpr Text kLeaveQuestion =
    TEXT("question", "進度尚未存檔，要離開嗎？\n儲存：存入自動存檔再離開\n離開：不存檔　取消：留下");
// The window closed while a half month runs: the answers are the buttons 離開 and 取消. Leaving
// keeps (in the autosave) the record as the half month began, so its plan is made again.
inline constexpr Text kLeaveDuringRunQuestion =
    TEXT("question", "行程進行中，要離開嗎？\n離開後，這半個月的行程\n下次要從頭重新安排。");
// The window closed while the ended half month's lines showed, asked once the autosave has kept
// the new half month: the answers are the buttons 離開 and 取消.
inline constexpr Text kLeaveAfterAutosaveQuestion = TEXT("question", "已存入自動存檔，要離開嗎？");
inline constexpr Text kThrowAgainQuestion = TEXT("question", "要繼續擲筊嗎？");
// The emperor's word after a won promotion game: {0} her new rank.
inline constexpr Text kPromotionPassed =
    TEXT("promotion", "妳表現得很好，證明妳平日是很努力的，朕就宣佈將妳晉升為〝{0}〞");

// The help button's mark, one character on a 16-pixel square.
inline constexpr Text kHelpMark = TEXT("help button", "？");
// The mark in the dialog box's corner while the game waits for a click.
inline constexpr Text kClickCue = TEXT("click cue", "▼");

}  // namespace content
