#pragma once
// View: the promotion dance.
#include <cstdint>

#include "game/shell/GameView.h"

class DanceView : public GameView {
    QAF_DECLARE_MESSAGE_MAP()

public:
    unsigned char OnLButtonDown(uint32_t flags, int32_t x, int32_t y);
    unsigned char OnRButtonDown(uint32_t flags, int32_t x, int32_t y);
    unsigned char OnKeyDown(uint32_t key, int32_t repeat, int32_t flags);
};
