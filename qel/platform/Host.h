#pragma once
// The host: the window (or the headless stand-in) that yields the program's messages one at a
// time and shows the presented frame. Code outside qel/platform talks to the platform only
// through interfaces like this one.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "qel/core/QelExport.h"

namespace qel::platform {

// A rectangle of the 640 x 480 frame: the part of a presented frame that differs from the one before.
struct FrameArea {
    int x = 0, y = 0, w = 0, h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
};

// The smallest area holding both (either may be empty).
FrameArea BoxAround(const FrameArea& a, const FrameArea& b);
// Copies `area` of a frame of 5-5-5 pixels (pitch in bytes), clipped to its first `width` x
// `height` pixels, to the same place of `into`, whose rows are `intoWidth` pixels; returns the
// part copied (empty when none).
FrameArea CopyFrameArea(const uint16_t* pixels, int width, int height, int pitchBytes, const FrameArea& area,
                        uint16_t* into, int intoWidth);

struct RgbaImage;

// One input or timer event, already in framework terms: the message number is the framework's
// (WM_TIMER, WM_LBUTTONDOWN, ...) and mouse coordinates are in the 640 x 480 frame.
struct HostMessage {
    uint32_t message = 0;
    uint32_t param1 = 0;  // timer id, key code or button flags
    int32_t param2 = 0;   // x for mouse messages, repeat count for keys
    int32_t param3 = 0;   // y for mouse messages, key flags for keys
};

// Thrown out of the message calls when the program must end (window closed, script ended, tick
// limit reached). It unwinds any nested wait loop back to the main loop, which then shuts down
// the orderly way.
struct HostQuit : std::exception {
    int status = 0;
    explicit HostQuit(int s = 0) : status(s) {}
    const char* what() const noexcept override { return "host quit"; }
};

// The window (or its headless stand-in) that gives the program its messages and shows its frames.
class Host {
public:
    virtual ~Host() = default;

    // Blocks until the next message is there and returns it. Throws HostQuit when the program ends.
    virtual HostMessage WaitMessage() = 0;
    // Takes the next waiting message without blocking; false when none is waiting.
    virtual bool PollMessage(HostMessage& out) = 0;

    // Shows a frame of 16-bit 5-5-5 pixels (top row first, pitch in bytes).
    virtual void Present(const uint16_t* pixels, int width, int height, int pitchBytes) = 0;
    // Shows a frame of which only the `count` areas differ from the frame presented before;
    // hosts that keep the last frame copy and upload just those parts. The default shows the
    // whole frame.
    virtual void PresentAreas(const uint16_t* pixels, int width, int height, int pitchBytes, const FrameArea* areas,
                              size_t count) {
        (void)areas;
        (void)count;
        Present(pixels, width, height, pitchBytes);
    }
    // The same with one changed area.
    void PresentChanged(const uint16_t* pixels, int width, int height, int pitchBytes, const FrameArea& changed) {
        PresentAreas(pixels, width, height, pitchBytes, &changed, 1);
    }
    // The last presented frame as 5-5-5 pixels, 640 x 480 (empty before the first present).
    virtual const uint16_t* LastFrame(int& width, int& height) const = 0;

    // Ends the program at once from inside a handler (the start menu's quit item).
    virtual void RequestQuit(int status) = 0;

    // Tick counter used by trace lines: the number of timer messages handed out so far.
    virtual uint32_t CurrentTick() const = 0;

    // Milliseconds of the timer that produces WM_TIMER (100 in this game).
    virtual void StartTimer(uint32_t id, uint32_t periodMs) = 0;
    // Timer messages per period: 1 normally; n > 1 runs n ticks back to back each period and
    // shows their frame once (fast-forward). A virtual clock has no periods to fill: no effect.
    virtual void SetTicksPerPeriod(uint32_t ticks) {}

    virtual bool IsHeadless() const = 0;

    // The window's size as a multiple of the frame (0: what the desktop has room for), fullscreen
    // or not, and whether game controllers are opened, changed while the program runs (the
    // settings page). A host without a window has none of them: no effect.
    virtual void SetWindowScale(int scale) {}
    virtual void SetFullscreen(bool on) {}
    virtual void SetGamepad(bool on) {}

    // The window's icon (a window host shows it; others keep nothing).
    virtual void SetIcon(const RgbaImage& image) {}
};

// The one host of the running program; null in unit tests that run without one.
QEL_API Host* CurrentHost();
QEL_API void SetCurrentHost(Host* host);

}  // namespace qel::platform
