#pragma once
// What the browser version of the host needs from the page around it: a turn for the browser
// while the program waits, and lasting storage for the files the game writes. Outside the
// browser both do nothing.
#include <string>

namespace qel::platform {

// Suspends the program until the browser's next animation frame, so the page draws and queues
// input while a wait is in progress.
void WaitForAnimationFrame();

// Called once a file has been written in full: the page copies its save folder into the
// browser's lasting storage, so the file survives a reload.
void FileWritten(const std::string& path);

}  // namespace qel::platform
