#pragma once
// Whether an X display has a window manager running: without one, nobody answers a window's
// request to go fullscreen, and the window has to cover the display itself.

namespace qel::platform {

// True when the display named by DISPLAY has a window manager (it sets _NET_SUPPORTING_WM_CHECK
// on the root window), and also when the question cannot be asked (no X library, no display).
bool XDisplayHasWindowManager();

}  // namespace qel::platform
