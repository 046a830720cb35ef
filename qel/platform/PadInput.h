#pragma once
// A game controller's input as key messages, without SDL: the buttons' names a script uses, the
// left stick turned into D-pad presses, and the auto-repeat of a held pad key. The window host and
// the headless host share it, so a script's `padaxis` behaves as a real stick does.
#include <cstdint>
#include <deque>
#include <string>

#include "qel/core/QelExport.h"
#include "qel/platform/Host.h"

namespace qel::platform {

// The pad key (VK_GAMEPAD_*) a script names (a, b, x, y, lb, rb, up, down, left, right, start,
// back); 0 for any other name.
uint32_t PadKeyByName(const std::string& name);
// The script's name of a pad key; null for a code that is not one of them.
const char* PadKeyName(uint32_t key);
// Whether `key` is one of the pad's key codes.
QEL_API bool IsPadKey(uint32_t key);

// A key message of a pad key; a repeat carries the flag a held keyboard key's repeat does.
HostMessage PadKeyMessage(uint32_t key, bool down, bool repeat = false);

// The left stick as the D-pad: an axis pushed past half way presses its direction's key, and it is
// released only once the axis comes back under a lower mark, so a stick held near half way gives
// one press rather than a flutter of them.
class PadStick {
public:
    enum Axis { LeftX = 0, LeftY = 1 };
    static constexpr int kPressAt = 16384;    // half way out
    static constexpr int kReleaseAt = 12288;  // the hysteresis: back under three eighths
    // The axis a script names (leftx, lefty), or -1.
    static int AxisByName(const std::string& name);

    // Takes a new position of an axis (-32768..32767) and adds the key messages it gives to `out`.
    void Move(int axis, int value, std::deque<HostMessage>& out);
    // Releases whatever the stick holds (the pad went away).
    void ReleaseAll(std::deque<HostMessage>& out);
    // The key the axis holds down now, or 0.
    uint32_t Held(int axis) const { return axis == LeftX || axis == LeftY ? held_[axis] : 0; }

private:
    uint32_t held_[2] = {0, 0};
};

// The auto-repeat of the pad key held last, at the pace of a held keyboard key: the first repeat
// after kDelayMs, then one every kIntervalMs, until it is released or another key is pressed.
class PadRepeat {
public:
    static constexpr uint64_t kDelayMs = 500;
    static constexpr uint64_t kIntervalMs = 100;
    void Press(uint32_t key, uint64_t nowMs);
    void Release(uint32_t key);
    void Clear() { key_ = 0; }
    // Milliseconds until the next repeat is due; -1 when no key repeats.
    int64_t MsUntilDue(uint64_t nowMs) const;
    // The key of a repeat due by `nowMs` (the next one scheduled), or 0.
    uint32_t TakeDue(uint64_t nowMs);

private:
    uint32_t key_ = 0;
    uint64_t dueMs_ = 0;
};

}  // namespace qel::platform
