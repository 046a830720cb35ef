/*
 * Each override writes its name to the log or raises a counter, so tests can compare exact call
 * sequences. Messages reach the handlers through the message map, while the integration calls the
 * view functions directly. The hooks let a test act from inside a call.
 */
#include "TestViews.h"

QAF_BEGIN_MESSAGE_MAP(RecordingView, QelWnd)
    QafOnMouse<&RecordingView::OnLButtonDown>(WM_LBUTTONDOWN),
    QafOnMouse<&RecordingView::OnRButtonDown>(WM_RBUTTONDOWN),
    QafOnMouse<&RecordingView::OnMouseMove>(WM_MOUSEMOVE),
    QafOnKey<&RecordingView::OnKeyDown>(WM_KEYDOWN),
    QafOnTimer<&RecordingView::OnTimer>(),
QAF_END_MESSAGE_MAP()

unsigned char RecordingView::Enable() {
    Note("Enable");
    QelView::Enable();
    // The hook runs after the base class has enabled the view, so a switch made from it meets a
    // view that is already enabled. The note comes earlier still, which keeps "Enable" ahead of
    // the calls the hook causes.
    if (onEnable) onEnable();
    return 0;
}
unsigned char RecordingView::Disable() {
    Note("Disable");
    return QelView::Disable();
}
unsigned char RecordingView::Active() {
    Note("Active");
    return 0;
}
unsigned char RecordingView::Deactive() {
    Note("Deactive");
    return 0;
}
unsigned char RecordingView::Initialize() {
    Note("Initialize");
    return 0;
}
unsigned char RecordingView::Exit() {
    Note("Exit");
    return 0;
}
unsigned char RecordingView::OnLButtonDown(uint32_t, int32_t, int32_t) {
    ++leftClicks;
    if (onLeftClick) onLeftClick();
    return 0;
}
unsigned char RecordingView::OnRButtonDown(uint32_t, int32_t, int32_t) {
    ++rightClicks;
    return 0;
}
unsigned char RecordingView::OnMouseMove(uint32_t, int32_t, int32_t) {
    ++moves;
    return 0;
}
unsigned char RecordingView::OnKeyDown(uint32_t key, int32_t, int32_t) {
    keys.push_back(key);
    return 0;
}
unsigned char RecordingView::OnTimer(uint32_t) {
    ++timers;
    if (onTimer) onTimer();
    return 0;
}
