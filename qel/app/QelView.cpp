/*
 * Gives views default behaviour: Enable and Disable only flip the two enabled flags, and the
 * remaining hooks do nothing and return 0, so derived views override what they need.
 */
#include "qel/app/QelView.h"

QelView::QelView() {
    pQOSB = nullptr;
    pQA = nullptr;
}

unsigned char QelView::Enable() {
    enabled = 1;
    otherEnabled = 1;
    return 0;
}

unsigned char QelView::Disable() {
    enabled = 0;
    otherEnabled = 0;
    return 0;
}

unsigned char QelView::Active() { return 0; }
unsigned char QelView::Deactive() { return 0; }
unsigned char QelView::Initialize() { return 0; }
unsigned char QelView::Exit() { return 0; }
unsigned char QelView::OnDrawToScreen(qel::platform::DeviceContext*) { return 0; }
