/*
 * Asks the X server, over a short connection of its own, whether the root window holds the
 * property by which a window manager announces itself. Xlib is called through pointers looked up
 * at run time, so a failed load still gives an answer: true, the same as when no display opens.
 * False needs an open display without a usable property.
 */
#include "qel/platform/WindowManager.h"

#ifndef __EMSCRIPTEN__
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <string>

#include "qel/platform/RuntimeLibrary.h"
#endif

namespace qel::platform {

#ifdef __EMSCRIPTEN__
bool XDisplayHasWindowManager() { return true; }
#else
namespace {

constexpr const char* kXlibName = "libX11.so.6";

struct XlibApi {
    decltype(&::XOpenDisplay) XOpenDisplay = nullptr;
    decltype(&::XCloseDisplay) XCloseDisplay = nullptr;
    decltype(&::XInternAtom) XInternAtom = nullptr;
    decltype(&::XGetWindowProperty) XGetWindowProperty = nullptr;
    decltype(&::XDefaultRootWindow) XDefaultRootWindow = nullptr;
    decltype(&::XFree) XFree = nullptr;
};

const XlibApi* LoadXlib() {
    std::string error;
    return LoadRuntimeApi<XlibApi>(
        kXlibName,
        [](void* library, XlibApi& api, std::string& why) {
            // Succeeds only when all six functions are found; the chain stops at the first one
            // missing.
            return LookUpFunction(library, kXlibName, "XOpenDisplay", api.XOpenDisplay, why) &&
                   LookUpFunction(library, kXlibName, "XCloseDisplay", api.XCloseDisplay, why) &&
                   LookUpFunction(library, kXlibName, "XInternAtom", api.XInternAtom, why) &&
                   LookUpFunction(library, kXlibName, "XGetWindowProperty", api.XGetWindowProperty, why) &&
                   LookUpFunction(library, kXlibName, "XDefaultRootWindow", api.XDefaultRootWindow, why) &&
                   LookUpFunction(library, kXlibName, "XFree", api.XFree, why);
        },
        error);
}

}  // namespace

bool XDisplayHasWindowManager() {
    const XlibApi* x = LoadXlib();
    if (!x) return true;
    Display* display = x->XOpenDisplay(nullptr);
    if (!display) return true;
    // A window manager that follows the desktop's conventions names its own window there.
    const Atom check = x->XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    bool managed = false;
    // XInternAtom, told to create nothing, gives 0 when the atom doesn't exist on this server, so
    // no window can have the property.
    if (check != 0) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        // Success alone proves little: a missing property also returns it, with type None and
        // count 0.
        if (x->XGetWindowProperty(display, x->XDefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                  &format, &count, &after, &data) == Success)
            managed = type == XA_WINDOW && count == 1;
        if (data) x->XFree(data);
    }
    x->XCloseDisplay(display);
    return managed;
}
#endif

}  // namespace qel::platform
