#pragma once
// Lines of the activity scenes: the success and failure line of every activity kind 0..36, the
// magic's effect lines, and the holiday exchange, shown through lang::Shown. Kinds that have no
// failure scene (temple, fasting, tonics, holiday) have no failure line (a null source); soup
// cooking fails only when its cost cannot be paid, and says so.
#include <cstdint>

#include "game/content/Text.h"

namespace content {

struct ActivityLines {
    Text success;
    Text failure;  // source null: the kind has no failure scene
};

// The failure of a kind that cannot fail.
inline constexpr Text kNoFailureLine{"activity: failure", nullptr};

inline constexpr ActivityLines kActivityLines[37] = {
    {TEXT("activity: success", "今年的收成一定會很好，老伯伯直誇我能幹呢！"),
     TEXT("activity: failure", "鋤頭好重，一不小心把秧苗都踩壞了……")},
    {TEXT("activity: success", "客人們都說我做的菜好吃，掌櫃還多給了賞錢。"),
     TEXT("activity: failure", "哎呀，菜燒焦了，被掌櫃罵了一頓。")},
    {TEXT("activity: success", "屋子打掃得乾乾淨淨，主人家很滿意。"),
     TEXT("activity: failure", "打破了一個花瓶，工錢都被扣光了……")},
    {TEXT("activity: success", "我繡的手帕賣得很好，大家都說針腳細密。"),
     TEXT("activity: failure", "線纏成一團，繡出來的花歪歪扭扭的。")},
    {TEXT("activity: success", "台下的掌聲好熱烈，我表演得很成功！"),
     TEXT("activity: failure", "一緊張就忘了詞，台下的人都在笑我……")},
    {TEXT("activity: success", "今天獵到好多獵物，收穫真豐富！"),
     TEXT("activity: failure", "狐狸太狡猾了，跑了一整天什麼也沒打到。")},
    {TEXT("activity: success", "孩子們都很用功，我教得很有成就感。"),
     TEXT("activity: failure", "學生們不聽話，整堂課亂成一團。")},
    {TEXT("activity: success", "我提的建議被採納了，大人們都稱讚我。"),
     TEXT("activity: failure", "公文看得頭昏腦脹，還寫錯了好幾個字。")},
    {TEXT("activity: success", "今天學會了新的針法，繡得又快又好。"),
     TEXT("activity: failure", "手指被針扎了好幾下，好痛……")},
    {TEXT("activity: success", "師傅說我的刀工進步了不少。"),
     TEXT("activity: failure", "火候沒控制好，湯都煮乾了。")},
    {TEXT("activity: success", "這首詩我已經能背得滾瓜爛熟了。"),
     TEXT("activity: failure", "書上的字好難，看著看著就睡著了……")},
    {TEXT("activity: success", "原來卦象是這樣推算的，真有意思。"),
     TEXT("activity: failure", "六十四卦好複雜，我完全弄不懂。")},
    {TEXT("activity: success", "嬤嬤說我的儀態越來越端莊了。"),
     TEXT("activity: failure", "行禮的時候踩到裙角，跌了一跤……")},
    {TEXT("activity: success", "照著鏡子一看，連自己都嚇了一跳，真好看！"),
     TEXT("activity: failure", "胭脂塗得太濃，變成大花臉了。")},
    {TEXT("activity: success", "琴聲悠揚，連窗外的鳥兒都停下來聽了。"),
     TEXT("activity: failure", "弦斷了一根，老師的臉色好難看。")},
    {TEXT("activity: success", "這幅山水畫，老師說很有意境呢。"),
     TEXT("activity: failure", "墨汁打翻了，整張畫紙都毀了。")},
    {TEXT("activity: success", "箭箭都射中靶心，馬也騎得很穩！"),
     TEXT("activity: failure", "馬兒不聽使喚，箭也一支都沒射中……")},
    {TEXT("activity: success", "舞步輕盈，大家都看得目不轉睛。"),
     TEXT("activity: failure", "轉圈的時候頭暈了，差點跌倒。")},
    {TEXT("activity: success", "強身湯熬好了，聞起來好香。"),
     TEXT("activity: failure", "買不起藥材，也沒力氣守著爐火，強身湯熬不成了。")},
    {TEXT("activity: success", "補血湯熬好了，要趁熱喝喔。"),
     TEXT("activity: failure", "買不起藥材，也沒力氣守著爐火，補血湯熬不成了。")},
    {TEXT("activity: success", "降火湯熬好了，夏天喝最適合。"),
     TEXT("activity: failure", "買不起藥材，也沒力氣守著爐火，降火湯熬不成了。")},
    {TEXT("activity: success", "明目湯熬好了，看書累了就喝一碗。"),
     TEXT("activity: failure", "買不起藥材，也沒力氣守著爐火，明目湯熬不成了。")},
    {TEXT("activity: success", "上完香，心裡覺得平靜多了。"), kNoFailureLine},
    {TEXT("activity: success", "齋戒幾天，覺得身心都清爽了許多。"), kNoFailureLine},
    {TEXT("activity: success", "喝了強身湯，全身都暖和起來了。"), kNoFailureLine},
    {TEXT("activity: success", "喝了補血湯，氣色好多了。"), kNoFailureLine},
    {TEXT("activity: success", "喝了降火湯，心情也跟著平靜下來了。"), kNoFailureLine},
    {TEXT("activity: success", "喝了明目湯，眼睛亮了起來。"), kNoFailureLine},
    {TEXT("activity: success", "喝了十全大補湯，覺得精神百倍！"), kNoFailureLine},
    {TEXT("activity: success", "喝了美白潤膚湯，皮膚變得又白又嫩。"), kNoFailureLine},
    {TEXT("activity: success", "嵇先生在家，還彈了一曲給我聽。"),
     TEXT("activity: failure", "嵇先生出門遊山玩水去了，沒見到他。")},
    {TEXT("activity: success", "顧先生正在作畫，讓我在一旁觀看。"),
     TEXT("activity: failure", "顧先生閉門作畫，誰也不見。")},
    {TEXT("activity: success", "葛大夫替我把了脈，說我身體很好。"),
     TEXT("activity: failure", "葛大夫上山採藥去了，不在家。")},
    {TEXT("activity: success", "悟澄大師為我講了一段佛法，獲益良多。"),
     TEXT("activity: failure", "悟澄大師正在閉關，今天不見客。")},
    {TEXT("activity: success", "狐仙姊姊出來見我了，她好美喔。"),
     TEXT("activity: failure", "林子裡靜悄悄的，狐仙並沒有現身。")},
    {TEXT("activity: success", "費先生替我看了看面相，說我將來福氣很大。"),
     TEXT("activity: failure", "費先生雲遊四方去了，沒遇到他。")},
    {TEXT("activity: success", "休假真好，玩得好開心！"), kNoFailureLine},
};

// The line of an activity kind's outcome, or null for a kind outside the table or a failure the
// kind has no line for.
inline constexpr const Text* ActivityLine(int32_t kind, bool success) {
    if (kind < 0 || kind >= static_cast<int32_t>(sizeof kActivityLines / sizeof kActivityLines[0])) return nullptr;
    const Text& line = success ? kActivityLines[kind].success : kActivityLines[kind].failure;
    return line.source ? &line : nullptr;
}

// What each magic did, shown after its effect: 0 奮發, 1 馴服, 2 治療, 3 快樂, 4 幸運, 5 煉金.
inline constexpr Text kMagicLines[6] = {
    TEXT("activity: magic", "一股暖流湧上全身，芮綺雲頓時精神百倍。"),
    TEXT("activity: magic", "芮綺雲變得溫順乖巧，這半個月都會很聽話。"),
    TEXT("activity: magic", "病痛一掃而空，芮綺雲的身體恢復健康了。"),
    TEXT("activity: magic", "芮綺雲的心情變得好快樂，整天都笑咪咪的。"),
    TEXT("activity: magic", "好運降臨，這半個月做什麼都會特別順利。"),
    TEXT("activity: magic", "點石成金，錢袋裡多了一些銀兩。"),
};

// The holiday exchange: the guardian's line (per guardian 0..2), her request for pocket money
// ({0} for the sum), her thanks, the two ways she leaves without it, and her return.
inline constexpr Text kHolidayGuardianLines[3] = {
    TEXT("activity: holiday", "難得放假，出去走走吧，記得早點回來。"),
    TEXT("activity: holiday", "慢慢玩，不用急著回來，路上小心就好。"),
    TEXT("activity: holiday", "放假囉！要玩得開開心心的喔！"),
};
inline constexpr Text kPocketMoneyRequest = TEXT("activity: holiday", "我想到市集逛逛，可以給我{0}兩零用錢嗎？");
inline constexpr Text kPocketMoneyThanks = TEXT("activity: holiday", "謝謝！我會好好花用的！");
inline constexpr Text kPocketMoneyShort = TEXT("activity: holiday", "原來家裡也沒什麼錢了……沒關係，我隨便走走就好。");
inline constexpr Text kPocketMoneyRefused = TEXT("activity: holiday", "哼，小氣鬼！不給就算了。");
inline constexpr Text kHolidayReturn = TEXT("activity: holiday", "我回來了！今天過得好充實。");

}  // namespace content
