/*
 * Simulates wave output that makes no sound: bytes of a written buffer are counted as played only
 * when the owner calls Advance or PlayToEnd. The caller owns the opened device, while the system
 * keeps a plain pointer to it and the device points back, so either may be destroyed first. A
 * buffer is prepared, written, consumed as time is advanced, then marked done by Poll. Opens,
 * writes, bytes and volume collect in the system's counters, which outlast a device.
 */
#include <algorithm>

#include "qel/platform/WaveOut.h"

namespace qel::platform {

class CountingWaveOutSystem::Device : public WaveOutDevice {
public:
    Device(CountingWaveOutSystem& owner, const WaveFormat& format) : system(&owner), format(format) {}
    ~Device() override { Detach(); }

    // Cuts the link from both ends. After it the device answers waveNoDevice, and a second call
    // does nothing because system is already null.
    void Detach()
    {
        if (system && system->openDevice == this) {
            system->openDevice = nullptr;
            system->counters.isOpen = false;
        }
        system = nullptr;
    }

    uint32_t Close() override
    {
        if (!system)
            return waveNoDevice;
        // A buffer played to its end does not block closing, even if Poll has not yet marked it
        // done.
        if (queued && !finished)
            return waveStillPlaying;
        ++system->counters.closes;
        Detach();
        return waveOk;
    }

    uint32_t Prepare(WaveHeader& header) override
    {
        header.flags |= WaveHeader::prepared;
        return system ? waveOk : waveNoDevice;
    }

    uint32_t Unprepare(WaveHeader& header) override
    {
        if (!system)
            return waveNoDevice;
        // Refuses only for the header that is still playing; another header can be unprepared
        // meanwhile.
        if (queued == &header && !finished)
            return waveStillPlaying;
        header.flags &= ~WaveHeader::prepared;
        return waveOk;
    }

    uint32_t Write(WaveHeader& header) override
    {
        if (!system)
            return waveNoDevice;
        if (!(header.flags & WaveHeader::prepared))
            return waveNotPrepared;
        if (queued && !finished)
            return waveStillPlaying;
        header.flags = (header.flags & ~WaveHeader::done) | WaveHeader::inQueue;
        queued = &header;
        played = 0;
        // An empty buffer is finished at once, so the next Poll marks it done without any time
        // passing.
        finished = header.bufferLength == 0;
        ++system->counters.writes;
        return waveOk;
    }

    uint32_t Reset() override
    {
        if (!system)
            return waveNoDevice;
        // Hands the buffer back as done straight away, however little of it was played, without
        // waiting for Poll.
        if (queued)
            queued->flags = (queued->flags & ~WaveHeader::inQueue) | WaveHeader::done;
        queued = nullptr;
        finished = false;
        ++system->counters.resets;
        return waveOk;
    }

    uint32_t SetVolume(uint32_t volume) override
    {
        if (!system)
            return waveNoDevice;
        system->counters.volume = volume;
        return waveOk;
    }

    uint32_t GetVolume(uint32_t& volume) override
    {
        if (!system)
            return waveNoDevice;
        volume = system->counters.volume;
        return waveOk;
    }

    void Poll(WaveHeader& header) override
    {
        // Consume sets only the finished flag. The header's own flags change here, so a caller
        // waiting for done has to poll.
        if (queued == &header && finished) {
            header.flags = (header.flags & ~WaveHeader::inQueue) | WaveHeader::done;
            queued = nullptr;
            finished = false;
        }
    }

    // Plays up to `frames` frames of the queued buffer; the samples go nowhere.
    void Consume(uint64_t frames)
    {
        if (!queued || finished || format.blockAlign == 0)
            return;
        // Computed in 64 bits, so the frame count times blockAlign cannot overflow before it is
        // cut to what is left.
        const uint64_t left = queued->bufferLength - played;
        const uint64_t bytes = std::min<uint64_t>(frames * format.blockAlign, left);
        played += uint32_t(bytes);
        system->counters.bytesPlayed += bytes;
        system->counters.framesPlayed += bytes / format.blockAlign;
        finished = played >= queued->bufferLength;
    }

    uint32_t BytesQueued() const { return queued && !finished ? queued->bufferLength - played : 0; }

    // Null once detached.
    CountingWaveOutSystem* system;
    WaveFormat format;
    WaveHeader* queued = nullptr;
    uint32_t played = 0;
    // True from the last byte consumed until Poll, Reset or the next Write.
    bool finished = false;
};

CountingWaveOutSystem::CountingWaveOutSystem(std::vector<WaveOutCaps> deviceCaps) : devices(std::move(deviceCaps)) {}

CountingWaveOutSystem::~CountingWaveOutSystem()
{
    // The caller may still hold the device; without this its later calls would reach a destroyed
    // system.
    if (openDevice)
        openDevice->Detach();
}

unsigned CountingWaveOutSystem::GetNumDevs() { return unsigned(devices.size()); }

uint32_t CountingWaveOutSystem::GetDevCaps(unsigned device, WaveOutCaps& caps)
{
    if (device >= devices.size())
        return waveNoDevice;
    caps = devices[device];
    return waveOk;
}

uint32_t CountingWaveOutSystem::Open(unsigned device, const WaveFormat& format, std::unique_ptr<WaveOutDevice>& opened)
{
    if (device >= devices.size())
        return waveNoDevice;
    // blockAlign has to agree with the other fields: 16-bit stereo needs 2 * 16 / 8 = 4.
    if (format.formatTag != 1 || (format.channels != 1 && format.channels != 2) ||
        (format.bitsPerSample != 8 && format.bitsPerSample != 16) || format.samplesPerSec == 0 ||
        format.blockAlign != format.channels * format.bitsPerSample / 8)
        return waveBadFormat;
    // One device at a time, as the player uses it.
    if (openDevice)
        return waveOpenFailed;
    auto made = std::make_unique<Device>(*this, format);
    openDevice = made.get();
    ++counters.opens;
    counters.openDevice = device;
    counters.openFormat = format;
    counters.isOpen = true;
    opened = std::move(made);
    return waveOk;
}

void CountingWaveOutSystem::Advance(unsigned long ms)
{
    // Whole frames only: 20 ms at 22050 Hz is 441 frames, and a fraction left by the division is
    // dropped on each call.
    if (openDevice)
        openDevice->Consume(uint64_t(openDevice->format.samplesPerSec) * ms / 1000);
}

void CountingWaveOutSystem::PlayToEnd()
{
    // Each frame is at least one byte, so this many frames covers any 32-bit buffer length.
    if (openDevice)
        openDevice->Consume(UINT32_MAX);
}

uint32_t CountingWaveOutSystem::GetBytesQueued() const { return openDevice ? openDevice->BytesQueued() : 0; }

}  // namespace qel::platform
