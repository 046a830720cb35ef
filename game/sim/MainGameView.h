#pragma once
// View: the main raising screen. Shows the daughter (portrait, costume, status), the plan of the
// current half month and the command panels through which the player plans, talks, uses magic,
// shops, changes clothes, saves and loads.
#include <cstdint>
#include <vector>

#include "game/shell/GameView.h"
#include "qel/core/QelGuider.h"

class MainGameView : public GameView {
    QAF_DECLARE_MESSAGE_MAP()

public:
    unsigned char OnLButtonDown(uint32_t flags, int32_t x, int32_t y);
    unsigned char OnRButtonDown(uint32_t flags, int32_t x, int32_t y);

    // Read by the per-tick handler: set by the calendar events, the end of a half month and the
    // start menu when a game is begun or loaded.
    uint8_t promotionPending = 0;
    uint8_t festivalPending = 0;
    uint8_t linesPending = 0;
    uint8_t animating = 0;
};
