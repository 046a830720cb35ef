#pragma once
// What the game says when it cannot start: without its data, or with damaged data. The lines go
// to stderr and, for a player who started it from a desktop, into an error box; the program's
// "game: " stays before each line, the paths and commands inside stay as they are.
#include "game/content/Text.h"

namespace content {

// The window's title and the error box's.
inline constexpr Text kGameTitle = TEXT("window title", "Raising the Heavenly Ward");

// {0}: the places the game looked, listed with the two joins below.
inline constexpr Text kNoDataWhere = TEXT("start-up error", "no game data (no Data directory) in {0}");
// {0}: the command that writes the data.
inline constexpr Text kNoDataCommand = TEXT("start-up error", "to write it: {0}");
inline constexpr Text kNoDataPlayScript =
    TEXT("start-up error", "or run ./play.sh in the source folder: it builds the game, writes the data and starts it");
// Joining the places: "a or b", then "a, b or c" from the end.
inline constexpr Text kPlacesLastJoin = TEXT("start-up error: list", "{0} or {1}");
inline constexpr Text kPlacesJoin = TEXT("start-up error: list", "{0}, {1}");

// {0}: the command that lists every fault.
inline constexpr Text kDataDamaged = TEXT("start-up error", "the game data is damaged or incomplete; `{0}` lists every fault");
// The box shows the first faults; {0}: how many more stderr has.
inline constexpr Text kMoreFaults = PLURAL("start-up error", "... and {0} more", "... and {0} more");

}  // namespace content
