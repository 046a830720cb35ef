#include "qel/platform/MessageWindow.h"

#include <SDL.h>

#include "qel/platform/SdlLibrary.h"

#include <cstdlib>

namespace qel::platform {

bool ShowErrorWindow(const std::string& title, const std::string& message) {
    // Without a display there is nothing to show it on; asking the video drivers would only
    // spend the time each takes to fail.
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) return false;
    std::string error;
    if (!LoadSdl(error)) return false;
    // SDL shows a message box before or without SDL_Init, on a connection of its own.
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0;
}

}  // namespace qel::platform
