#pragma once
// A small window with a message and an OK button, for what a player who started the program from
// a desktop must read before it ends: such a player never sees the terminal's stderr.
#include <string>

#include "qel/core/QelExport.h"

namespace qel::platform {

// Shows `message` (UTF-8) under `title` with an error icon and waits until the player closes it.
// Returns false at once, showing nothing, when no window can be made (no display, say); callers
// say the same on stderr either way. Never call it from a headless run: it waits for a person.
QEL_API bool ShowErrorWindow(const std::string& title, const std::string& message);

}  // namespace qel::platform
