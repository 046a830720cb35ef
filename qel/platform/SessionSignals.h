#pragma once
// The end of the desktop session reaches a program as SIGTERM or SIGHUP (logout, shutdown, a
// closed terminal); Ctrl+C in the terminal that started it as SIGINT. The handlers only note it; the hosts hand it out as WM_ENDSESSION from their
// next wait for a message, so the program saves what it must and ends on its own thread.
namespace qel::platform {

// Installs the handlers for SIGTERM, SIGHUP and SIGINT (once; later calls do nothing).
void InstallSessionEndHandlers();
// True once after such a signal arrived.
bool TakeSessionEnd();

}  // namespace qel::platform
