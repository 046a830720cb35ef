#pragma once
// View: the farewell and the ending pages.
#include <cstdint>

#include "game/shell/GameView.h"

class EndingView : public GameView {
    QAF_DECLARE_MESSAGE_MAP()

public:

};
