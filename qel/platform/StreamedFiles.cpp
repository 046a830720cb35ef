#include "qel/platform/StreamedFiles.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page's loader (web/stream_loader.js) answers; the waits suspend the program (ASYNCIFY).
// Each wait goes through handleSleep even when its bytes are there (then it wakes at once): the
// program's resumption calls the import again, which must then be handleSleep's.
EM_JS(int, qel_still_arriving, (int descriptor), {
    return Module.qelStream && Module.qelStream.stillArriving(descriptor) ? 1 : 0;
});

EM_JS(int, qel_await_bytes, (int descriptor, double from, double to), {
    if (!Module.qelStream) return 0;
    return Asyncify.handleSleep(function(wakeUp) { Module.qelStream.awaitBytes(descriptor, from, to, wakeUp); });
});

EM_JS(void, qel_await_file, (const char* path), {
    if (!Module.qelStream) return;
    const name = UTF8ToString(path);
    return Asyncify.handleSleep(function(wakeUp) { Module.qelStream.awaitFile(name, wakeUp); });
});

namespace qel::platform {

bool StillArriving(int descriptor) { return qel_still_arriving(descriptor) != 0; }

bool AwaitBytes(int descriptor, uint64_t from, uint64_t to) {
    return qel_await_bytes(descriptor, static_cast<double>(from), static_cast<double>(to)) != 0;
}

void AwaitFile(const std::string& path) { qel_await_file(path.c_str()); }

bool DataStreamsIn() { return true; }

}  // namespace qel::platform
#endif
