#pragma once
// The start menu's own words: the line its hidden item answers with. The language control shows
// each language by its own name (lang::Languages()), which no catalogue translates.
#include <cstdint>

#include "game/content/Text.h"

namespace content {

// TRANSLATORS: a cheeky shout at whoever clicks the corner, in large type across the sky.
inline constexpr Text kStartMenuJoke = TEXT("start menu: joke", "大色狼！");

// The items' words, as their pictures are drawn with, by the menu's item number (0 new game,
// 1 load, 2 quit, 4 gallery, 5 resume, 7 settings), for reading the highlighted item aloud.
struct StartMenuItemName {
    int32_t item;
    Text name;
};
inline constexpr StartMenuItemName kStartMenuItemNames[] = {
    {0, TEXT("start menu", "新的開始")}, {1, TEXT("start menu", "讀取進度")}, {2, TEXT("start menu", "離開遊戲")},
    {4, TEXT("start menu", "回憶畫廊")}, {5, TEXT("start menu", "繼續遊戲")}, {7, TEXT("start menu", "設定")},
};

}  // namespace content
