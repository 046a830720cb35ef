#include "qel/platform/TimerPacer.h"

#include <algorithm>

namespace qel::platform {

void TimerPacer::Start(uint32_t periodMs, uint64_t now) {
    periodMs_ = periodMs;
    next_ = now + periodMs;
    burstLeft_ = 0;
}

void TimerPacer::SetTicksPerPeriod(uint32_t ticks) {
    ticksPerPeriod_ = std::clamp<uint32_t>(ticks, 1, kMaxTicksPerPeriod);
    // Slowing down takes effect at once: the rest of a running burst is dropped.
    burstLeft_ = std::min(burstLeft_, ticksPerPeriod_ - 1);
}

bool TimerPacer::TakeDue(uint64_t now) {
    if (burstLeft_ > 0) {
        --burstLeft_;
        return true;
    }
    if (periodMs_ == 0 || now < next_) return false;
    next_ += periodMs_;
    // After a long stall (a dragged window, a suspended machine) restart the beat instead of
    // delivering a burst of late messages.
    if (now > next_ + 10ull * periodMs_) next_ = now + periodMs_;
    burstLeft_ = ticksPerPeriod_ - 1;
    return true;
}

int64_t TimerPacer::MsUntilDue(uint64_t now) const {
    if (burstLeft_ > 0) return 0;
    if (periodMs_ == 0) return -1;
    return now >= next_ ? 0 : static_cast<int64_t>(next_ - now);
}

}  // namespace qel::platform
