#pragma once
// View: the main raising screen.
#include <cstdint>

#include "game/shell/GameView.h"

class MainGameView : public GameView {
    QAF_DECLARE_MESSAGE_MAP()

public:
    unsigned char OnLButtonDown(uint32_t flags, int32_t x, int32_t y);
    unsigned char OnRButtonDown(uint32_t flags, int32_t x, int32_t y);

    // Set when a half month ends and when a game is begun or loaded: the daughter's lines follow.
    uint8_t linesPending = 0;
};
