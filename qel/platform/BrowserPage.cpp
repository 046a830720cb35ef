#include "qel/platform/BrowserPage.h"

#include <utility>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <sys/stat.h>

namespace {
// The browser runtime starts with a umask of 0777, which would write every file with no
// permissions at all, and its file system enforces them: a saved game could not be read back.
// A desktop's usual umask instead.
const bool kUsualUmask = (::umask(022), true);
}  // namespace

// The program is suspended (ASYNCIFY) and resumed by the browser's next animation frame.
EM_JS(void, qel_wait_for_animation_frame, (), {
    if (Module.qelStream) Module.qelStream.frame();
    Asyncify.handleSleep(function(wakeUp) { requestAnimationFrame(function() { wakeUp(); }); });
});

EM_JS(void, qel_notify_page, (const char* what, int value), {
    if (Module.qelNotify) Module.qelNotify(UTF8ToString(what), value);
});
#endif

namespace qel::platform {
namespace {

struct Pointer {
    bool known = false;
    int x = 0, y = 0;
};

Pointer& LastMousePoint() {
    static Pointer point;
    return point;
}

std::vector<std::function<void()>>& Queued() {
    static std::vector<std::function<void()>> tasks;
    return tasks;
}

}  // namespace

void WaitForAnimationFrame() {
#ifdef __EMSCRIPTEN__
    qel_wait_for_animation_frame();
#endif
    std::vector<std::function<void()>> tasks;
    tasks.swap(Queued());
    for (auto& task : tasks) task();
}

void RunInLoop(std::function<void()> task) { Queued().push_back(std::move(task)); }

void NotifyPage(const std::string& what, int value) {
#ifdef __EMSCRIPTEN__
    qel_notify_page(what.c_str(), value);
#else
    (void)what;
    (void)value;
#endif
}

void NotePointer(int x, int y) { LastMousePoint() = {true, x, y}; }

bool LastPointer(int& x, int& y) {
    const Pointer& point = LastMousePoint();
    x = point.x;
    y = point.y;
    return point.known;
}

}  // namespace qel::platform
