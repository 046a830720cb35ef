#pragma once
// The end of the desktop session reaches a program as SIGTERM or SIGHUP (logout, shutdown, a
// closed terminal); Ctrl+C in the terminal that started it as SIGINT. The handlers only note it; the hosts hand it out as WM_ENDSESSION from their
// next wait for a message, so the program saves what it must and ends on its own thread.
#include "qel/core/QelExport.h"

namespace qel::platform {

// Installs the handlers for SIGTERM, SIGHUP and SIGINT (once; later calls do nothing).
QEL_API void InstallSessionEndHandlers();
// True once after such a signal arrived.
QEL_API bool TakeSessionEnd();
// From then on the three signals end the program at once, with the signal's own status, and end
// its child processes first. For the last wait of a program that has nothing left to save: an
// error box before it exits takes no messages from a host, so it would never see the note, and
// the window system may show it from a process of its own.
QEL_API void EndAtOnceOnSessionEnd();

}  // namespace qel::platform
