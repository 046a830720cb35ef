#include "qel/platform/BrowserPage.h"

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
    Asyncify.handleSleep(function(wakeUp) { requestAnimationFrame(function() { wakeUp(); }); });
});

// The page's index.html keeps the save folder in IndexedDB; it coalesces syncs that overlap.
EM_JS(void, qel_persist_files, (const char* path), {
    if (Module.qelPersist) Module.qelPersist(UTF8ToString(path));
});
#endif

namespace qel::platform {

void WaitForAnimationFrame() {
#ifdef __EMSCRIPTEN__
    qel_wait_for_animation_frame();
#endif
}

void FileWritten(const std::string& path) {
#ifdef __EMSCRIPTEN__
    qel_persist_files(path.c_str());
#else
    (void)path;
#endif
}

}  // namespace qel::platform
