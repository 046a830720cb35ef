#pragma once
// View: the farewell and the ending pages.
#include <cstdint>

#include "game/shell/GameView.h"

class EndingView : public GameView {
    QAF_DECLARE_MESSAGE_MAP()

public:
    unsigned char Initialize() override {
        endingIndex = 0;
        return 1;
    }

    // The ending to show (0..7), written by the half-month driver before the view is pushed.
    int32_t endingIndex = 0;
};
