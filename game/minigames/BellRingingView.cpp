#include "game/minigames/BellRingingView.h"

QAF_BEGIN_MESSAGE_MAP(BellRingingView, QelWnd)
    QafOnMouse<&BellRingingView::OnLButtonDown>(WM_LBUTTONDOWN),
    QafOnMouse<&GameView::OnIgnoredMouse>(WM_RBUTTONDOWN),
    QafOnTimer<&GameView::OnTimer>(),
QAF_END_MESSAGE_MAP()

unsigned char BellRingingView::OnLButtonDown(uint32_t flags, int32_t x, int32_t y) { return 1; }
