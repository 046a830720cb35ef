#include "qel/platform/SessionSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <csignal>

namespace qel::platform {
namespace {

volatile std::sig_atomic_t sessionEnded = 0;
std::atomic<bool> installed{false};

extern "C" void OnSessionEnd(int) { sessionEnded = 1; }

constexpr int kSessionSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The path of the main thread's list of children, made before any signal can need it.
char childrenList[64] = {};

void AppendNumber(char*& at, long n) {
    char digits[24];
    int count = 0;
    do digits[count++] = static_cast<char>('0' + n % 10); while ((n /= 10) > 0);
    while (count > 0) *at++ = digits[--count];
}

// Ends the program at once, with the signal's own status; first ends the children of the main
// thread, where the error box may live in a process of its own that would outlive the program.
// Only async-signal-safe calls.
extern "C" void OnSessionEndAtOnce(int signal) {
    const int list = ::open(childrenList, O_RDONLY | O_CLOEXEC);
    if (list >= 0) {
        char text[512];
        const ssize_t got = ::read(list, text, sizeof text);
        ::close(list);
        long child = 0;
        for (ssize_t i = 0; i < got; ++i) {
            if (text[i] >= '0' && text[i] <= '9') {
                child = child * 10 + (text[i] - '0');
            } else {
                if (child > 0) ::kill(static_cast<pid_t>(child), SIGTERM);
                child = 0;
            }
        }
        if (child > 0) ::kill(static_cast<pid_t>(child), SIGTERM);
    }
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    ::raise(signal);
}

}  // namespace

void InstallSessionEndHandlers() {
    if (installed.exchange(true)) return;
    struct sigaction action {};
    action.sa_handler = OnSessionEnd;
    sigemptyset(&action.sa_mask);
    // Restarted calls: a wait for events or a file read goes on and the host sees the flag after it.
    action.sa_flags = SA_RESTART;
    for (int signal : kSessionSignals) sigaction(signal, &action, nullptr);
}

void EndAtOnceOnSessionEnd() {
    char* at = childrenList;
    for (const char* part = "/proc/self/task/"; *part;) *at++ = *part++;
    const long self = static_cast<long>(::getpid());
    AppendNumber(at, self);
    *at++ = '/';
    for (const char* part = "children"; *part;) *at++ = *part++;
    *at = '\0';
    struct sigaction action {};
    action.sa_handler = OnSessionEndAtOnce;
    sigemptyset(&action.sa_mask);
    for (int signal : kSessionSignals) sigaddset(&action.sa_mask, signal);
    for (int signal : kSessionSignals) sigaction(signal, &action, nullptr);
}

bool TakeSessionEnd() {
    if (!sessionEnded) return false;
    sessionEnded = 0;
    return true;
}

}  // namespace qel::platform
