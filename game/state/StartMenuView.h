#pragma once
// View: the start menu: new game, load, quit.
#include <cstdint>

#include "game/shell/GameView.h"

class StartMenuView : public GameView {
    QAF_DECLARE_MESSAGE_MAP()

public:
    unsigned char OnLButtonDown(uint32_t flags, int32_t x, int32_t y);
    unsigned char OnRButtonDown(uint32_t flags, int32_t x, int32_t y);
    unsigned char OnMouseMove(uint32_t flags, int32_t x, int32_t y);
};
