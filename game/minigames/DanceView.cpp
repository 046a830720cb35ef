#include "game/minigames/DanceView.h"

QAF_BEGIN_MESSAGE_MAP(DanceView, QelWnd)
    QafOnMouse<&DanceView::OnLButtonDown>(WM_LBUTTONDOWN),
    QafOnMouse<&DanceView::OnRButtonDown>(WM_RBUTTONDOWN),
    QafOnKey<&DanceView::OnKeyDown>(WM_KEYDOWN),
    QafOnTimer<&GameView::OnTimer>(),
QAF_END_MESSAGE_MAP()

unsigned char DanceView::OnLButtonDown(uint32_t flags, int32_t x, int32_t y) { return 1; }

unsigned char DanceView::OnRButtonDown(uint32_t flags, int32_t x, int32_t y) { return 1; }

// Keys are taken and ignored, so they never reach anything else.
unsigned char DanceView::OnKeyDown(uint32_t key, int32_t repeat, int32_t flags) { return 0; }
