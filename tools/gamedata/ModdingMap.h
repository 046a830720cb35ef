#pragma once
// The modder's map: which package and key each screen shows, which sound each effect is and which
// music track each scene plays, as Markdown, written from the game's and the data tool's tables.
#include <string>

namespace gamedata {

// The file the data directory keeps the map in.
inline constexpr const char* kModdingMapName = "modding-map.md";

std::string ModdingMap();

}  // namespace gamedata
