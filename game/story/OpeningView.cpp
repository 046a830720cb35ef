#include "game/story/OpeningView.h"

QAF_BEGIN_MESSAGE_MAP(OpeningView, QelWnd)
    QafOnMouse<&OpeningView::OnLButtonDown>(WM_LBUTTONDOWN),
    QafOnMouse<&GameView::OnIgnoredMouse>(WM_RBUTTONDOWN),
    QafOnTimer<&GameView::OnTimer>(),
QAF_END_MESSAGE_MAP()

unsigned char OpeningView::OnLButtonDown(uint32_t flags, int32_t x, int32_t y) { return 1; }
