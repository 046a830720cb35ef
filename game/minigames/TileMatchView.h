#pragma once
// View: the tile-matching game of the spring festival.
#include <cstdint>

#include "game/shell/GameView.h"

class TileMatchView : public GameView {
    QAF_DECLARE_MESSAGE_MAP()

public:
    unsigned char OnLButtonDown(uint32_t flags, int32_t x, int32_t y);
};
