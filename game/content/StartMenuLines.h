#pragma once
// The start menu's own words: the line its hidden item answers with. The language control shows
// each language by its own name (lang::Languages()), which no catalogue translates.
#include "game/content/Text.h"

namespace content {

// TRANSLATORS: a cheeky shout at whoever clicks the corner, in large type across the sky.
inline constexpr Text kStartMenuJoke = TEXT("start menu: joke", "大色狼！");

}  // namespace content
