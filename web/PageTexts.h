#pragma once
// The words of the page's own controls around the game (index.html): its heading, the fullscreen
// button, the save chooser and its buttons, the question before an upload replaces a slot, the
// line that says the sound waits for a first touch or click, and the status lines.
// The page fills its labels from these, in the language the game uses, once the game runs; until
// then it shows "…". Each id is the one index.html names (data-text="ID" or pageText('ID')).
#include <string>

#include "game/content/Text.h"

namespace page_text {

struct Entry {
    const char* id;
    content::Text text;
};

// {0}, {1}, ... are filled in by the page, numbers as plain digits.
inline constexpr Entry kTexts[] = {
    // TRANSLATORS: the page's heading above the game and the browser tab's title: the game's title.
    {"heading", TEXT("web page: heading", "天降仙緣")},
    // TRANSLATORS: before the list of slots and the download and upload buttons under the game.
    {"saves", TEXT("web page: save controls", "存檔檔案：")},
    // TRANSLATORS: an entry of the list of slots; {0} the slot's number, 1 to 12.
    {"slot", TEXT("web page: slot list", "存檔{0}")},
    {"autosave", TEXT("web page: slot list", "自動存檔")},
    // TRANSLATORS: a button: the chosen slot's file is downloaded to the player's computer.
    {"download", TEXT("web page: save controls", "下載")},
    // TRANSLATORS: a button: the player chooses a save file on the computer to put into the slot.
    {"upload", TEXT("web page: save controls", "上傳存檔…")},
    // TRANSLATORS: the question before an upload replaces a slot that holds a game; its first line,
    // {0} the slot's number.
    {"replace-question", TEXT("web page: replace question", "要覆蓋存檔{0}嗎？")},
    // TRANSLATORS: the question's second line when the slot's file is damaged.
    {"replace-damaged", TEXT("web page: replace question", "那裡的存檔已損壞，無法讀取。")},
    // TRANSLATORS: the question's second line, the game in the slot: {0} the guardian (one of the
    // three names below), {1} the daughter's age, {2} the year of the game, {3} the month; in the
    // first half of the month.
    {"replace-game-first-half", TEXT("web page: replace question", "{0}，{1}歲，{2}年{3}月上半")},
    // TRANSLATORS: the same in the second half of the month.
    {"replace-game-second-half", TEXT("web page: replace question", "{0}，{1}歲，{2}年{3}月下半")},
    {"guardian-crane", TEXT("web page: replace question", "仙鶴")},
    {"guardian-turtle", TEXT("web page: replace question", "靈龜")},
    {"guardian-rabbit", TEXT("web page: replace question", "玉兔")},
    // TRANSLATORS: the question's buttons: replace the slot, or leave it.
    {"replace-yes", TEXT("web page: replace question", "確定")},
    {"replace-no", TEXT("web page: replace question", "取消")},
    // TRANSLATORS: the status lines under the game. {0} is the name of the uploaded file, as the
    // player's computer names it; here {1} is the slot's number.
    {"uploaded", TEXT("web page: status", "{0}已放入存檔{1}。")},
    {"not-a-save", TEXT("web page: status", "{0}不是本遊戲的存檔檔案：存檔沒有改變。")},
    // TRANSLATORS: {1} the file's size in bytes, {2} the size of every save file in bytes.
    {"wrong-size", TEXT("web page: status", "{0}不是本遊戲的存檔檔案（{1}位元組，應為{2}位元組）：存檔沒有改變。")},
    // TRANSLATORS: {1} the file's size in bytes.
    {"refused", TEXT("web page: status", "{0}不是本遊戲的存檔檔案（{1}位元組）：存檔沒有改變。")},
    {"no-memory", TEXT("web page: status", "網頁沒有足夠的記憶體接收{0}：存檔沒有改變。")},
    // TRANSLATORS: the player declined the question; {1} the slot's number.
    {"declined", TEXT("web page: status", "{0}沒有上傳：存檔{1}沒有改變。")},
    // TRANSLATORS: {1} the browser's own reason, in the browser's language.
    {"unreadable", TEXT("web page: status", "無法讀取{0}（{1}）：存檔沒有改變。")},
    // TRANSLATORS: an upload while the list shows the autosave, which takes no uploads.
    {"choose-slot", TEXT("web page: status", "請先選擇存檔1至12，再上傳。")},
    {"slot-empty", TEXT("web page: status", "這個存檔是空的。")},
    // TRANSLATORS: a button beside the heading: the page fills the whole screen; the other leaves it.
    {"fullscreen", TEXT("web page: screen controls", "全螢幕")},
    {"leave-fullscreen", TEXT("web page: screen controls", "離開全螢幕")},
    // TRANSLATORS: a line over the bottom of the game until the player first touches or clicks the
    // page: browsers keep a page silent until then. Short: it must fit the width of a phone's screen.
    {"sound-waits", TEXT("web page: sound", "輕觸或點擊畫面，聲音就會開始")},
    // TRANSLATORS: {0} the browser's own reason, in the browser's language.
    {"storage-unreadable", TEXT("web page: status", "無法從瀏覽器讀取存檔：{0}")},
    // TRANSLATORS: a short line over the game while it waits for pictures, music or a clip the
    // page is still downloading.
    {"loading", TEXT("web page: loading", "載入中…")},
    // TRANSLATORS: over the game when a file of its data could not be downloaded; {0} the
    // browser's own reason, in the browser's language.
    {"fetch-failed", TEXT("web page: loading", "無法下載遊戲資料（{0}）：請重新載入網頁。")},
};

// The language in use as the page's <html lang> says it: "zh-Hant" for zh_TW, "en" for en.
std::string HtmlLanguage(const std::string& code);
// Text as a JSON string, quotes included.
std::string JsonString(const std::string& text);
// Every text in the language in use, with the language's code (whose picture set the page
// streams): {"lang":"zh-Hant","code":"zh_TW","texts":{"heading":"天降仙緣",...}}.
std::string TextsJson();

}  // namespace page_text
