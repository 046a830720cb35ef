#include "game/state/StartMenuView.h"

QAF_BEGIN_MESSAGE_MAP(StartMenuView, QelWnd)
    QafOnMouse<&StartMenuView::OnLButtonDown>(WM_LBUTTONDOWN),
    QafOnMouse<&StartMenuView::OnRButtonDown>(WM_RBUTTONDOWN),
    QafOnMouse<&StartMenuView::OnMouseMove>(WM_MOUSEMOVE),
    QafOnTimer<&GameView::OnTimer>(),
QAF_END_MESSAGE_MAP()

unsigned char StartMenuView::OnLButtonDown(uint32_t flags, int32_t x, int32_t y) { return 1; }

unsigned char StartMenuView::OnRButtonDown(uint32_t flags, int32_t x, int32_t y) { return 1; }

unsigned char StartMenuView::OnMouseMove(uint32_t flags, int32_t x, int32_t y) { return 1; }
