#pragma once
// The words of the festival and promotion games: the dialog's start prompt and click cue, the tile
// game's result, and the line under a result that lists what it changed in the record. The names
// of the values in that line are the record's own (RecordNames.h).
#include "game/content/Text.h"

namespace content {

inline constexpr Text kMiniGameStartPrompt = TEXT("mini-game", "請按滑鼠後開始。");
// TRANSLATORS: one mark in the dialog's lower right corner saying the game waits for a click;
// keep it a single sign.
inline constexpr Text kMiniGameClickCue = TEXT("mini-game: click cue", "▼");
// TRANSLATORS: {0} is the money the pairs found paid (digits). It stands in the small dialog box.
inline constexpr Text kTileMatchResult = TEXT("tile game: result", "你得到了{0}兩。");
// TRANSLATORS: under the result: {0} the pairs found, {1} the pairs on the board (digits).
inline constexpr Text kTileMatchPairs = TEXT("tile game: result, pairs found", "翻出{0}對，共{1}對。");

// The changes line under a result, centred on the screen.
// TRANSLATORS: every one of the six attributes changed by {0}, a signed number such as +5 or -1.
inline constexpr Text kChangesAllSix = TEXT("mini-game: changes", "六項屬性各{0}");
// TRANSLATORS: {0} the names of the attributes that changed alike, {1} their signed change (+3, -1).
inline constexpr Text kChangesOfNames = TEXT("mini-game: changes, a group", "{0}{1}");
// TRANSLATORS: joins two names of one group of changes: {0} the names so far, {1} the next.
inline constexpr Text kChangesNamesJoined = TEXT("mini-game: changes, names joined", "{0}{1}");
// TRANSLATORS: {0} the name of the money, {1} its signed change in taels (+300).
inline constexpr Text kChangesOfMoney = TEXT("mini-game: changes, money", "{0}{1}兩");
// TRANSLATORS: joins two parts of the changes line: {0} the parts so far, {1} the next.
inline constexpr Text kChangesJoined = TEXT("mini-game: changes, parts joined", "{0} {1}");
inline constexpr Text kChangesNone = TEXT("mini-game: changes", "屬性與金錢都沒有變化");

}  // namespace content
