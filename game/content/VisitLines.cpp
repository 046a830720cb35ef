/*
 * Holds what the sages say on a visit: one row of three texts for each sage, and two advice
 * answers that belong to no row.
 */
#include "game/content/VisitLines.h"

namespace content {

// Rows stand in the order of kSageNames, so row 1 is 顧丹青's. A row left out would still compile,
// and the last one would then hold null pointers.
const SageLines kSageLines[kSageLineCount] = {
    {TEXT("visit: sage", "這……這是失傳已久的廣陵散！想不到今生還能得見此譜！"),
     TEXT("visit: sage", "這張綠綺古琴隨我多年，今日就送給妳，望妳好好珍惜。"),
     TEXT("visit: sage", "小姑娘，妳也喜歡音律嗎？坐下來聽老夫彈一曲吧。")},
    {TEXT("visit: sage", "好一幅沐皇后圖！筆意傳神，真是難得的珍品。"),
     TEXT("visit: sage", "這部諸子百家集就送妳吧，多讀書，自能明理。"),
     TEXT("visit: sage", "畫畫最要緊的是靜心，妳今天來找我有什麼事？")},
    {TEXT("visit: sage", "體療手札！上面的醫方正是老夫苦尋多年的啊！"),
     TEXT("visit: sage", "這塊避邪玉佩送給妳，戴在身上，百病不侵。"),
     TEXT("visit: sage", "氣色還不錯嘛，最近有沒有好好照顧身體呀？")},
    {TEXT("visit: sage", "阿彌陀佛，這部佛經譯本字字虔誠，善哉善哉。"),
     TEXT("visit: sage", "貧僧以這串菩提佛珠相贈，願施主心存善念。"),
     TEXT("visit: sage", "阿彌陀佛，女施主遠道而來，可是心中有所疑惑？")},
    {TEXT("visit: sage", "好可愛的小白狐！是要送給我的嗎？我好喜歡！"),
     TEXT("visit: sage", "這盒媚惑胭脂就當作回禮，擦上它，誰都會為妳傾心。"),
     TEXT("visit: sage", "咯咯咯，又是個漂亮的小姑娘，找姊姊有什麼事呀？")},
    {TEXT("visit: sage", "易容手札！原來世上真有此書，今日總算開了眼界。"),
     TEXT("visit: sage", "這面天命銅鏡送給妳，從此買東西都能便宜不少呢。"),
     TEXT("visit: sage", "我早就算到妳今天會來了，說吧，想問些什麼？")},
};

// Names no sage or subject, so the same words fit whoever speaks.
const Text kAdviceAgreed = TEXT("visit: advice", "這正是我的專長，就讓我好好指點妳一番吧。");
const Text kAdviceDeclined = TEXT("visit: advice", "這方面我並不在行，妳還是另請高明吧。");

}  // namespace content
