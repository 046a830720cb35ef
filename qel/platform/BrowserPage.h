#pragma once
// What the browser version of the host needs from the page around it. Outside the browser the
// program never waits this way and nothing is queued.
#include <functional>
#include <string>

#include "qel/core/QelExport.h"

namespace qel::platform {

// Suspends the program until the browser's next animation frame, so the page draws and queues
// input while a wait is in progress; then runs the work the page queued with RunInLoop.
void WaitForAnimationFrame();

// Queues work the page asks for to run in the program's own loop, at its next wait for a frame.
// Writing a file there may wait for the browser's storage (a file's sync keeps the save folder
// in IndexedDB), which a call coming straight from the page must never do.
void RunInLoop(std::function<void()> task);

// Tells the page about the outcome of queued work (index.html's Module.qelNotify).
QEL_API void NotifyPage(const std::string& what, int value);

// The frame point of the last mouse message the window host made of the page's mouse events:
// lets the page's test driver see which game pixel a click or a tap at a page point reached.
void NotePointer(int x, int y);
// False before the first mouse message.
bool LastPointer(int& x, int& y);

}  // namespace qel::platform
