#pragma once
// Paints the frames of one inventory entry: one canvas for a picture, 4 to 8 for an animation.
#include <vector>

#include "tools/gamedata/Canvas.h"
#include "tools/gamedata/Inventory.h"

namespace gamedata {

std::vector<Canvas> Paint(const InventoryItem& item);

}  // namespace gamedata
