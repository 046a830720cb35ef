/*
 * Turns controller input into WM_KEYDOWN and WM_KEYUP messages. One table links key names and
 * codes in both directions. Stick moves append presses and releases of direction keys to the
 * caller's queue, while the repeat timer separately tracks one held key by the times the caller
 * passes in. Key code 0 stands for no key throughout.
 */
#include "qel/platform/PadInput.h"

#include <iterator>

#include "qel/app/QafMessages.h"

namespace qel::platform {
namespace {

struct PadKeyNameRule {
    const char* name;
    uint32_t key;
};
constexpr PadKeyNameRule kPadKeyNames[] = {
    {"a", VK_GAMEPAD_A},          {"b", VK_GAMEPAD_B},
    {"x", VK_GAMEPAD_X},          {"y", VK_GAMEPAD_Y},
    {"lb", VK_GAMEPAD_LEFT_SHOULDER}, {"rb", VK_GAMEPAD_RIGHT_SHOULDER},
    {"up", VK_GAMEPAD_DPAD_UP},   {"down", VK_GAMEPAD_DPAD_DOWN},
    {"left", VK_GAMEPAD_DPAD_LEFT}, {"right", VK_GAMEPAD_DPAD_RIGHT},
    {"start", VK_GAMEPAD_MENU},   {"back", VK_GAMEPAD_VIEW},
};

// The keys an axis presses on its negative and its positive side.
constexpr uint32_t kAxisKeys[2][2] = {{VK_GAMEPAD_DPAD_LEFT, VK_GAMEPAD_DPAD_RIGHT},
                                      {VK_GAMEPAD_DPAD_UP, VK_GAMEPAD_DPAD_DOWN}};

}  // namespace

uint32_t PadKeyByName(const std::string& name) {
    for (const PadKeyNameRule& rule : kPadKeyNames)
        if (name == rule.name) return rule.key;
    return 0;
}

const char* PadKeyName(uint32_t key) {
    for (const PadKeyNameRule& rule : kPadKeyNames)
        if (key == rule.key) return rule.name;
    return nullptr;
}

bool IsPadKey(uint32_t key) { return PadKeyName(key) != nullptr; }

HostMessage PadKeyMessage(uint32_t key, bool down, bool repeat) {
    uint32_t flags = 0;
    if (repeat) flags |= kKeyRepeatFlag;
    if (!down) flags |= 0xC0000000u;  // previous state down, and the transition
    return HostMessage{down ? WM_KEYDOWN : WM_KEYUP, key, 1, static_cast<int32_t>(flags)};
}

int PadStick::AxisByName(const std::string& name) {
    if (name == "leftx") return LeftX;
    if (name == "lefty") return LeftY;
    return -1;
}

// Between the release and press marks the held key stays, so a stick trembling near one mark
// doesn't send a stream of presses and releases. With right held, a value between the marks on the
// left side lets right go without pressing left.
void PadStick::Move(int axis, int value, std::deque<HostMessage>& out) {
    if (axis != LeftX && axis != LeftY) return;
    uint32_t want = held_[axis];
    if (value >= kPressAt)
        want = kAxisKeys[axis][1];
    else if (value <= -kPressAt)
        want = kAxisKeys[axis][0];
    else if (value > -kReleaseAt && value < kReleaseAt)
        want = 0;
    else if (want == kAxisKeys[axis][value < 0 ? 1 : 0])
        want = 0;  // between the marks on the other side: the held direction is let go
    if (want == held_[axis]) return;
    // The old key goes up before the new one goes down, so a flick from left to right never has
    // both held.
    if (held_[axis]) out.push_back(PadKeyMessage(held_[axis], false));
    if (want) out.push_back(PadKeyMessage(want, true));
    held_[axis] = want;
}

void PadStick::ReleaseAll(std::deque<HostMessage>& out) {
    for (uint32_t& key : held_) {
        if (key) out.push_back(PadKeyMessage(key, false));
        key = 0;
    }
}

void PadRepeat::Press(uint32_t key, uint64_t nowMs) {
    key_ = key;
    dueMs_ = nowMs + kDelayMs;
}

// Only the latest pressed key repeats: after A then B, releasing A changes nothing, while
// releasing B stops the repeat even if A is still down.
void PadRepeat::Release(uint32_t key) {
    if (key == key_) key_ = 0;
}

// -1 means no key is repeating; 0 means a repeat is due now or overdue.
int64_t PadRepeat::MsUntilDue(uint64_t nowMs) const {
    if (!key_) return -1;
    return dueMs_ > nowMs ? static_cast<int64_t>(dueMs_ - nowMs) : 0;
}

uint32_t PadRepeat::TakeDue(uint64_t nowMs) {
    if (!key_ || nowMs < dueMs_) return 0;
    // A loop that came late gives one repeat, not a burst of the ones it missed.
    dueMs_ = nowMs + kIntervalMs;
    return key_;
}

}  // namespace qel::platform
