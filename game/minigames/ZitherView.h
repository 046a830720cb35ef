#pragma once
// View: the zither rhythm game of the mid-autumn festival.
#include <cstdint>

#include "game/shell/GameView.h"

class ZitherView : public GameView {
    QAF_DECLARE_MESSAGE_MAP()

public:
    unsigned char OnLButtonDown(uint32_t flags, int32_t x, int32_t y);
};
