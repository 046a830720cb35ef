#pragma once
// The crown prince's meetings on the daughter's holidays: his line and her reply, keyed by her age.
// A {0} in the lines of ages 17..23 takes the name of her rank. Shown through lang::Shown.
#include <cstdint>

#include "game/content/Text.h"

namespace content {

struct PrinceMeetingLines {
    int32_t age;
    Text prince;
    Text daughter;
};

inline constexpr PrinceMeetingLines kPrinceMeetingLines[6] = {
    {15, TEXT("prince", "這位姑娘，御花園的路彎彎曲曲，妳也是出來散心的嗎？"),
     TEXT("prince: her reply", "是……是的。民女初入宮中，一時迷了路，還請公子指點。")},
    {17, TEXT("prince", "原來是{0}，又在這裡見面了。這身禮服，很襯妳。"),
     TEXT("prince: her reply", "殿下取笑了。身為{0}，能在園中遇見殿下，是奴家的福氣。")},
    {19, TEXT("prince", "{0}，聽說妳琴棋書畫樣樣用心，本宮倒想找一日聽妳撫琴。"),
     TEXT("prince: her reply", "殿下若不嫌棄，{0}自當盡力，只怕琴音粗淺，污了殿下的耳。")},
    {21, TEXT("prince", "{0}，宮中人來人往，只有和妳說話的時候，本宮才覺得輕鬆。"),
     TEXT("prince: her reply", "殿下身負重任，{0}能為殿下分憂片刻，已經心滿意足了。")},
    {23, TEXT("prince", "這些年來，本宮一直記得那天在御花園迷路的小姑娘。{0}，妳可還記得？"),
     TEXT("prince: her reply", "怎麼會忘呢？那一天的事，{0}一直放在心裡。")},
    {25, TEXT("prince", "再過些時日，本宮就要向父皇稟明心意了。妳願意等我嗎？"),
     TEXT("prince: her reply", "只要殿下不變心，臣妾無論多久都願意等。")},
};

}  // namespace content
