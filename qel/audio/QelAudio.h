#pragma once
// The sound player as far as the integration drives it: it is wired to the integration, told the
// tick length, ticked and shut down. Loading and playing sounds through the wave-out device is
// not built yet; OnTimer therefore has no finished sound to release.
#include <cstdint>

#include "qel/core/Core.h"

class QelIntegration;

class QelAudio : public QelObj {
public:
    QelAudio() = default;
    QelAudio(const QelAudio&) = delete;
    QelAudio& operator=(const QelAudio&) = delete;

    void SetIntegrationPtr(QelIntegration* integrationPtr) { integration = integrationPtr; }
    QelIntegration* GetIntegrationPtr() const { return integration; }
    void SetTimerClick(unsigned long ms) { timerClick = static_cast<uint32_t>(ms); }
    unsigned long GetTimerClick() const { return timerClick; }
    // Releases a sound the device has finished playing; always false.
    bool OnTimer();
    // Closes the output device.
    void Exit();

private:
    uint32_t timerClick = 0;
    QelIntegration* integration = nullptr;
};
