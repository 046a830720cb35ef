#include "game/minigames/DragonBoatView.h"

QAF_BEGIN_MESSAGE_MAP(DragonBoatView, QelWnd)
    QafOnMouse<&DragonBoatView::OnLButtonDown>(WM_LBUTTONDOWN),
    QafOnMouse<&DragonBoatView::OnRButtonDown>(WM_RBUTTONDOWN),
    QafOnKey<&DragonBoatView::OnKeyDown>(WM_KEYDOWN),
    QafOnTimer<&GameView::OnTimer>(),
QAF_END_MESSAGE_MAP()

unsigned char DragonBoatView::OnLButtonDown(uint32_t flags, int32_t x, int32_t y) { return 1; }

unsigned char DragonBoatView::OnRButtonDown(uint32_t flags, int32_t x, int32_t y) { return 1; }

// Keys are taken and ignored, so they never reach anything else.
unsigned char DragonBoatView::OnKeyDown(uint32_t key, int32_t repeat, int32_t flags) { return 0; }
