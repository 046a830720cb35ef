#pragma once
// The program's icon: the girl's head and shoulders before a sky with the crane guardian,
// on a rounded tile, drawn at any size for the desktop's icon theme.
#include <string>

#include "tools/gamedata/Canvas.h"

namespace gamedata {

// The sizes the desktop's hicolor theme gets, in pixels.
inline constexpr int kIconSizes[] = {48, 128, 256};

Canvas DrawIcon(int size);
// Writes DIR/hicolor/NxN/apps/NAME.png for every size of kIconSizes; false with `error` on failure.
bool WriteIcons(const std::string& dir, const std::string& name, std::string& error);

}  // namespace gamedata
