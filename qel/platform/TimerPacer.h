#pragma once
// The beat of the window host's timer message: one message every period of wall time, or a burst
// of several back to back at each period when the game runs fast. Pure arithmetic over the
// milliseconds it is given, so the beat can be checked without a clock.
#include <cstdint>

namespace qel::platform {

// The beat of the window host's timer message over wall time.
class TimerPacer {
public:
    static constexpr uint32_t kMaxTicksPerPeriod = 8;

    // The first message is due one period after `now`; a period of 0 stops the beat.
    void Start(uint32_t periodMs, uint64_t now);
    // Messages per period, clamped to 1..kMaxTicksPerPeriod. More take effect at the next period;
    // fewer at once, cutting a running burst short.
    void SetTicksPerPeriod(uint32_t ticks);
    uint32_t GetTicksPerPeriod() const { return ticksPerPeriod_; }

    // True when a message is due at `now`, and counts it as delivered.
    bool TakeDue(uint64_t now);
    // Milliseconds until the next message is due (0 when one is due now); -1 without a beat.
    int64_t MsUntilDue(uint64_t now) const;
    // True while messages of the current period's burst are still to come.
    bool InBurst() const { return burstLeft_ > 0; }

private:
    uint32_t periodMs_ = 0;
    uint64_t next_ = 0;
    uint32_t ticksPerPeriod_ = 1;
    uint32_t burstLeft_ = 0;
};

}  // namespace qel::platform
