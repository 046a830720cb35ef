#pragma once
// View: the opening story and the choice of guardian.
#include <cstdint>

#include "game/shell/GameView.h"

class OpeningView : public GameView {
    QAF_DECLARE_MESSAGE_MAP()

public:
    unsigned char OnLButtonDown(uint32_t flags, int32_t x, int32_t y);
};
