#pragma once
// The browser page gives the game its data while the game runs: every file is there from the
// start at its full size, but only its head (a package's directory) holds its bytes; the rest
// arrives in the background, in the order the game will want it (web/stream_loader.js). A read
// of bytes that have not arrived waits for them, the page drawing its frames meanwhile.
// Outside the browser every file is whole: nothing waits.
#include <cstdint>
#include <string>

namespace qel::platform {

#ifdef __EMSCRIPTEN__
// Whether some bytes of the file open as `descriptor` have still to arrive.
bool StillArriving(int descriptor);

// Waits until bytes [from, to) of the file open as `descriptor` have arrived; returns whether
// some other bytes of it are still to arrive.
bool AwaitBytes(int descriptor, uint64_t from, uint64_t to);

// Waits until the whole file at `path` has arrived (at once for a file the page does not stream).
void AwaitFile(const std::string& path);

// Whether the game's data streams in while it runs (the page) instead of lying whole on disk.
bool DataStreamsIn();
#else
// (Inline here: the framework's core reads files through these without linking the platform.)
inline bool StillArriving(int) { return false; }
inline bool AwaitBytes(int, uint64_t, uint64_t) { return false; }
inline void AwaitFile(const std::string&) {}
inline bool DataStreamsIn() { return false; }
#endif

}  // namespace qel::platform
