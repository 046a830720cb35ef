#include "game/sim/MainGameView.h"

QAF_BEGIN_MESSAGE_MAP(MainGameView, QelWnd)
    QafOnMouse<&MainGameView::OnLButtonDown>(WM_LBUTTONDOWN),
    QafOnMouse<&MainGameView::OnRButtonDown>(WM_RBUTTONDOWN),
    QafOnTimer<&GameView::OnTimer>(),
QAF_END_MESSAGE_MAP()

unsigned char MainGameView::OnLButtonDown(uint32_t flags, int32_t x, int32_t y) { return 1; }

unsigned char MainGameView::OnRButtonDown(uint32_t flags, int32_t x, int32_t y) { return 1; }
