#include "qel/platform/SessionSignals.h"

#include <signal.h>

#include <atomic>
#include <csignal>

namespace qel::platform {
namespace {

volatile std::sig_atomic_t sessionEnded = 0;
std::atomic<bool> installed{false};

extern "C" void OnSessionEnd(int) { sessionEnded = 1; }

}  // namespace

void InstallSessionEndHandlers() {
    if (installed.exchange(true)) return;
    struct sigaction action {};
    action.sa_handler = OnSessionEnd;
    sigemptyset(&action.sa_mask);
    // Restarted calls: a wait for events or a file read goes on and the host sees the flag after it.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool TakeSessionEnd() {
    if (!sessionEnded) return false;
    sessionEnded = 0;
    return true;
}

}  // namespace qel::platform
