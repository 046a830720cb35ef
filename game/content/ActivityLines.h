#pragma once
// Lines of the activity scenes: the success and failure line of every activity kind 0..36, the
// magic's effect lines, and the holiday exchange. UTF-8; convert to Big5 for display. Kinds that
// have no failure scene (temple, fasting, tonics, holiday) have no failure line (nullptr); soup
// cooking fails only when its cost cannot be paid, and says so.
#include <cstdint>

namespace content {

struct ActivityLines {
    const char* success;
    const char* failure;
};

inline constexpr ActivityLines kActivityLines[37] = {
    {"今年的收成一定會很好，老伯伯直誇我能幹呢！", "鋤頭好重，一不小心把秧苗都踩壞了……"},
    {"客人們都說我做的菜好吃，掌櫃還多給了賞錢。", "哎呀，菜燒焦了，被掌櫃罵了一頓。"},
    {"屋子打掃得乾乾淨淨，主人家很滿意。", "打破了一個花瓶，工錢都被扣光了……"},
    {"我繡的手帕賣得很好，大家都說針腳細密。", "線纏成一團，繡出來的花歪歪扭扭的。"},
    {"台下的掌聲好熱烈，我表演得很成功！", "一緊張就忘了詞，台下的人都在笑我……"},
    {"今天獵到好多獵物，收穫真豐富！", "狐狸太狡猾了，跑了一整天什麼也沒打到。"},
    {"孩子們都很用功，我教得很有成就感。", "學生們不聽話，整堂課亂成一團。"},
    {"我提的建議被採納了，大人們都稱讚我。", "公文看得頭昏腦脹，還寫錯了好幾個字。"},
    {"今天學會了新的針法，繡得又快又好。", "手指被針扎了好幾下，好痛……"},
    {"師傅說我的刀工進步了不少。", "火候沒控制好，湯都煮乾了。"},
    {"這首詩我已經能背得滾瓜爛熟了。", "書上的字好難，看著看著就睡著了……"},
    {"原來卦象是這樣推算的，真有意思。", "六十四卦好複雜，我完全弄不懂。"},
    {"嬤嬤說我的儀態越來越端莊了。", "行禮的時候踩到裙角，跌了一跤……"},
    {"照著鏡子一看，連自己都嚇了一跳，真好看！", "胭脂塗得太濃，變成大花臉了。"},
    {"琴聲悠揚，連窗外的鳥兒都停下來聽了。", "弦斷了一根，老師的臉色好難看。"},
    {"這幅山水畫，老師說很有意境呢。", "墨汁打翻了，整張畫紙都毀了。"},
    {"箭箭都射中靶心，馬也騎得很穩！", "馬兒不聽使喚，箭也一支都沒射中……"},
    {"舞步輕盈，大家都看得目不轉睛。", "轉圈的時候頭暈了，差點跌倒。"},
    {"強身湯熬好了，聞起來好香。", "買不起藥材，也沒力氣守著爐火，強身湯熬不成了。"},
    {"補血湯熬好了，要趁熱喝喔。", "買不起藥材，也沒力氣守著爐火，補血湯熬不成了。"},
    {"降火湯熬好了，夏天喝最適合。", "買不起藥材，也沒力氣守著爐火，降火湯熬不成了。"},
    {"明目湯熬好了，看書累了就喝一碗。", "買不起藥材，也沒力氣守著爐火，明目湯熬不成了。"},
    {"上完香，心裡覺得平靜多了。", nullptr},
    {"齋戒幾天，覺得身心都清爽了許多。", nullptr},
    {"喝了強身湯，全身都暖和起來了。", nullptr},
    {"喝了補血湯，氣色好多了。", nullptr},
    {"喝了降火湯，心情也跟著平靜下來了。", nullptr},
    {"喝了明目湯，眼睛亮了起來。", nullptr},
    {"喝了十全大補湯，覺得精神百倍！", nullptr},
    {"喝了美白潤膚湯，皮膚變得又白又嫩。", nullptr},
    {"嵇先生在家，還彈了一曲給我聽。", "嵇先生出門遊山玩水去了，沒見到他。"},
    {"顧先生正在作畫，讓我在一旁觀看。", "顧先生閉門作畫，誰也不見。"},
    {"葛大夫替我把了脈，說我身體很好。", "葛大夫上山採藥去了，不在家。"},
    {"悟澄大師為我講了一段佛法，獲益良多。", "悟澄大師正在閉關，今天不見客。"},
    {"狐仙姊姊出來見我了，她好美喔。", "林子裡靜悄悄的，狐仙並沒有現身。"},
    {"費先生替我看了看面相，說我將來福氣很大。", "費先生雲遊四方去了，沒遇到他。"},
    {"休假真好，玩得好開心！", nullptr},
};

// What each magic did, shown after its effect: 0 奮發, 1 馴服, 2 治療, 3 快樂, 4 幸運, 5 煉金.
inline constexpr const char* kMagicLines[6] = {
    "一股暖流湧上全身，芮綺雲頓時精神百倍。",
    "芮綺雲變得溫順乖巧，這半個月都會很聽話。",
    "病痛一掃而空，芮綺雲的身體恢復健康了。",
    "芮綺雲的心情變得好快樂，整天都笑咪咪的。",
    "好運降臨，這半個月做什麼都會特別順利。",
    "點石成金，錢袋裡多了一些銀兩。",
};

// The holiday exchange: the guardian's line (per guardian 0..2), her request for pocket money
// (%d for the sum), her thanks, the two ways she leaves without it, and her return.
inline constexpr const char* kHolidayGuardianLines[3] = {
    "難得放假，出去走走吧，記得早點回來。",
    "慢慢玩，不用急著回來，路上小心就好。",
    "放假囉！要玩得開開心心的喔！",
};
inline constexpr const char* kPocketMoneyRequest = "我想到市集逛逛，可以給我%d兩零用錢嗎？";
inline constexpr const char* kPocketMoneyThanks = "謝謝！我會好好花用的！";
inline constexpr const char* kPocketMoneyShort = "原來家裡也沒什麼錢了……沒關係，我隨便走走就好。";
inline constexpr const char* kPocketMoneyRefused = "哼，小氣鬼！不給就算了。";
inline constexpr const char* kHolidayReturn = "我回來了！今天過得好充實。";

}  // namespace content
