#pragma once
// Lines of the calendar events: the promotion question per rank, the festival requests, the
// life-stage exchanges, the emperor's disappointment, and the lines of the one-shot announcements.
// Shown through lang::Shown.
#include <cstdint>

#include "game/content/Text.h"

namespace content {

// Asked at the yearly promotion, by the daughter's rank 1..4 (index rank - 1).
inline constexpr Text kPromotionQuestions[4] = {
    TEXT("calendar event: promotion", "宮中今年又要舉行晉升大典了。身為才人的我，要不要去參加考驗，爭取當上美人呢？"),
    TEXT("calendar event: promotion", "晉升大典的日子到了。美人若能通過考驗，就能晉封為婕妤，我該去試試看嗎？"),
    TEXT("calendar event: promotion", "今年的晉升大典，婕妤也可以參加。要是表現得好，就能成為昭儀了，要去嗎？"),
    TEXT("calendar event: promotion", "只差一步就能成為貴妃了。今年的晉升大典，我應該去參加嗎？"),
};
inline constexpr Text kPromotionRefused = TEXT("calendar event: promotion", "也好，今年就先不去了，明年再努力吧。");
inline constexpr Text kPromotionFailed = TEXT("calendar event: promotion", "唉，妳今日的表現實在令朕失望。回去好好用功，明年再來吧。");

// The daughter asks to go to the festival: 0 春節, 1 端午, 2 中秋.
inline constexpr Text kFestivalRequests[3] = {
    TEXT("calendar event: festival", "過年了！街上好熱鬧，還有好多好玩的遊戲。我也想去湊湊熱鬧，可以嗎？"),
    TEXT("calendar event: festival", "端午節到了，河邊正在舉行龍舟比賽，我想去划龍舟，好不好？"),
    TEXT("calendar event: festival", "中秋節的晚上，宮裡要舉行賞月琴會。我想去彈琴給大家聽，可以嗎？"),
};

// A line of an exchange between the daughter and her guardian.
struct ExchangeLine {
    bool byGuardian;
    Text text;
};
// Life stage 2: the new year she turns 14 and enters the palace.
inline constexpr ExchangeLine kLifeStageTwo[4] = {
    {false, TEXT("calendar event: life stage", "今天起我就要進宮了，聽說宮裡規矩很多，我有點害怕……")},
    {true, TEXT("calendar event: life stage", "別怕，不管到哪裡，我都會在妳身邊守護妳。")},
    {false, TEXT("calendar event: life stage", "嗯！有你陪著我，我一定可以做得很好。")},
    {true, TEXT("calendar event: life stage", "從今以後，妳就是才人了。要好好學習，不要辜負大家的期望。")},
};
// Life stage 3: the new year she turns 20.
inline constexpr ExchangeLine kLifeStageThree[6] = {
    {false, TEXT("calendar event: life stage", "日子過得真快，一轉眼我已經二十歲了。")},
    {true, TEXT("calendar event: life stage", "是啊，當年那個愛哭的小姑娘，如今已經亭亭玉立了。")},
    {false, TEXT("calendar event: life stage", "討厭，又提以前的事。不過……這些年真的謝謝你。")},
    {true, TEXT("calendar event: life stage", "我只是做了該做的事。妳自己的努力，才是最要緊的。")},
    {false, TEXT("calendar event: life stage", "往後的路，我想自己決定要怎麼走。你會支持我嗎？")},
    {true, TEXT("calendar event: life stage", "當然。無論妳選擇什麼，我都會一直看著妳。")},
};

// The one-shot announcements 0..18, as the daughter tells them.
inline constexpr Text kAnnouncementLines[19] = {
    TEXT("announcement", "哈啾！好像著涼了，頭有點昏昏的……"),
    TEXT("announcement", "天氣好熱，我覺得頭暈眼花，全身都沒力氣……"),
    TEXT("announcement", "我用學會的針線活，替自己縫了一件窄袖涼裝，好看嗎？"),
    TEXT("announcement", "針線越做越順手了，我縫了一件棉紗冬裝，冬天就不怕冷了。"),
    TEXT("announcement", "我學會了強身湯和補血湯的做法，以後可以自己煮了！"),
    TEXT("announcement", "我又學會了降火湯和明目湯的做法，廚藝越來越好了。"),
    TEXT("announcement", "讀了這麼多書，我親手抄寫了一部佛經譯本。"),
    TEXT("announcement", "我好像慢慢看得出自己的運氣好壞了。"),
    TEXT("announcement", "最近我對自己的運勢，看得越來越清楚了。"),
    TEXT("announcement", "現在我對自己的運勢，已經瞭如指掌了。"),
    TEXT("announcement", "學了禮教以後，我比較懂得察言觀色了。"),
    TEXT("announcement", "我越來越懂得控制自己的情緒了。"),
    TEXT("announcement", "現在的我，已經能夠把心情收放自如了。"),
    TEXT("announcement", "我照著學來的妝扮方法，寫成了一本易容手札。"),
    TEXT("announcement", "我把琴藝的心得，抄成了一份廣陵散樂譜。"),
    TEXT("announcement", "我畫了一幅沐皇后圖，你看畫得像不像？"),
    TEXT("announcement", "練騎射的時候，我在林子裡撿到一隻受傷的小白狐，把牠養起來好不好？"),
    TEXT("announcement", "跳了這麼久的舞，我把調養身體的心得寫成了一本體療手札。"),
    TEXT("announcement", "好久都沒有休假了，我好累，真想出去走走……"),
};

}  // namespace content
