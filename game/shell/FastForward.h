#pragma once
// Fast-forward: while Tab is held, or after F switched it on, the screens that only play scenes
// (the opening and the main screen's half month) run several ticks per frame (four unless the
// settings say otherwise). Every tick still runs
// in order, so rules and random draws are what they would be; only the wall time shrinks. The
// mini-games, which the player plays against the clock, always run at their own pace.
#include <cstdint>

namespace qel::platform {
class Host;
}

class FastForward {
public:
    static constexpr uint32_t kTicksPerFrame = 4;
    static constexpr uint32_t kHoldKey = 0x09;    // Tab
    static constexpr uint32_t kToggleKey = 'F';

    // Follows the two keys; any other message is ignored. `flags` are the key message's flags
    // (bit 30: the key was already down, i.e. an auto-repeat).
    void OnMessage(uint32_t message, uint32_t key, uint32_t flags);
    // Whether the view of this id may run fast.
    static bool AppliesTo(uint32_t viewId);
    // Ticks per frame for the current view; tells the host and the trace when it changes.
    uint32_t Update(uint32_t currentViewId, qel::platform::Host* host);

    // The ticks per frame while fast: the settings' `fast_forward`; takes effect at the next Update.
    void SetTicksPerFrame(uint32_t ticks) { ticksPerFrame = ticks < 2 ? 2 : ticks; }
    uint32_t TicksPerFrame() const { return ticksPerFrame; }

    bool IsHeld() const { return held; }
    bool IsToggled() const { return toggled; }

private:
    bool held = false;
    bool toggled = false;
    uint32_t applied = 1;
    uint32_t ticksPerFrame = kTicksPerFrame;
};
