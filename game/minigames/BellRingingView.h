#pragma once
// View: the bell ringing of the yearly promotion.
#include <cstdint>

#include "game/shell/GameView.h"

class BellRingingView : public GameView {
    QAF_DECLARE_MESSAGE_MAP()

public:
    unsigned char OnLButtonDown(uint32_t flags, int32_t x, int32_t y);
};
