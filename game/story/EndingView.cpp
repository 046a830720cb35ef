#include "game/story/EndingView.h"

QAF_BEGIN_MESSAGE_MAP(EndingView, QelWnd)
    QafOnMouse<&GameView::OnIgnoredMouse>(WM_LBUTTONDOWN),
    QafOnTimer<&GameView::OnTimer>(),
QAF_END_MESSAGE_MAP()

