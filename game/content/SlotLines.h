#pragma once
// The captions of the save slots in the start menu's load list and the main screen's save and
// load lists, and the question before a save replaces one. The guardian's name comes from
// RecordNames.h; the numbers are filled in as plain digits in every language.
#include "game/content/Text.h"

namespace content {

// TRANSLATORS: the guardian's name in the main screen's narrow slots, one character in Chinese.
inline constexpr Text kGuardianShortNames[3] = {
    TEXT("save slot: short guardian", "鶴"),
    TEXT("save slot: short guardian", "龜"),
    TEXT("save slot: short guardian", "兔"),
};

// A saved game, [upper half of the month, lower half]: {0} the guardian, {1} the daughter's age,
// {2} the year of the game, {3} the month.
// TRANSLATORS: the start menu's slot, 136 pixels of a small face; in a language written with
// spaces it may take two rows when the time below fits one.
inline constexpr Text kSlotGameLong[2] = {
    TEXT("save slot", "{0} {1}歲 {2}年{3}月上半"),
    TEXT("save slot", "{0} {1}歲 {2}年{3}月下半"),
};
// TRANSLATORS: the main screen's narrow slot, 115 pixels of a small face; in a language written
// with spaces it may take two rows when the time below fits one.
inline constexpr Text kSlotGameShort[2] = {
    TEXT("save slot: short", "{0} {1}歲 {2}年{3}月上"),
    TEXT("save slot: short", "{0} {1}歲 {2}年{3}月下"),
};

// When the file was written: {0} year (four places), {1} month, {2} day, {3} hour, {4} minute,
// each of two places.
inline constexpr Text kSlotWrittenLong = TEXT("save slot: time", "{0}/{1}/{2} {3}:{4}");
// The same five, the year left out.
inline constexpr Text kSlotWrittenShort = TEXT("save slot: short time", "{1}/{2} {3}:{4}");

inline constexpr Text kSlotEmptyLong = TEXT("save slot", "--------無存檔--------");
inline constexpr Text kSlotEmptyShort = TEXT("save slot: short", "----無存檔----");
inline constexpr Text kSlotDamaged = TEXT("save slot", "存檔損壞，無法讀取");

// The start menu's autosave row, one line of 306 pixels (two rows in a language written with spaces).
inline constexpr Text kAutosaveNone = TEXT("save slot: autosave", "自動存檔：尚無");
// {0}: the damaged line above.
inline constexpr Text kAutosaveDamaged = TEXT("save slot: autosave", "自動存檔：{0}");
// {0}: the saved game, {1}: when it was written.
inline constexpr Text kAutosaveGame = TEXT("save slot: autosave", "自動存檔  {0}  {1}");

// {0}: the slot's number. The dialog's lines hold 26 bytes in Chinese.
inline constexpr Text kOverwriteQuestion = TEXT("save question", "要覆蓋存檔{0}嗎？");

}  // namespace content
