#pragma once
// The wave-out service the sound player writes to: devices to enumerate, each with the standard
// formats it takes, opened with one PCM format; a device plays one written buffer at a time and
// shows through the buffer's header when it has finished. No callback: the caller polls.
// The real backend is an SDL audio device with one stream; the counting backend discards the
// samples it plays and counts them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qel/core/QelExport.h"

namespace qel::platform {

// Results of the wave-out calls.
enum WaveOutResult : uint32_t {
    waveOk = 0,
    waveNoDevice = 1,       // no such device, or the handle is not open
    waveBadFormat = 2,      // the device cannot be opened with that format
    waveOpenFailed = 3,     // the audio system refused to open the device
    waveNotPrepared = 4,    // a buffer written without being prepared
    waveStillPlaying = 5,   // a buffer unprepared or written while one is still queued
};

// A PCM format: channels, sample rate and bits per sample.
struct WaveFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
};

// The twelve standard formats, bit 4 x rate + 2 x stereo + 16-bit, rates 11025, 22050, 44100.
constexpr uint32_t StandardFormatBit(int rateIndex, bool stereo, bool sixteenBit)
{
    return 1u << (4 * rateIndex + 2 * (stereo ? 1 : 0) + (sixteenBit ? 1 : 0));
}
constexpr uint32_t AllStandardFormats = 0xFFF;

// What a wave-out device is called and which standard formats it takes.
struct WaveOutCaps {
    std::string name;
    uint32_t formats = 0;   // StandardFormatBit flags
    uint16_t channels = 0;  // 1 mono, 2 stereo
};

// The one buffer handed to a device. The device owns nothing: the bytes stay the caller's and
// must live until the buffer is done or the device is reset.
struct WaveHeader {
    static constexpr uint32_t done = 1;      // the device has finished with the buffer
    static constexpr uint32_t prepared = 2;
    static constexpr uint32_t inQueue = 16;  // written and not yet done

    const char* data = nullptr;
    uint32_t bufferLength = 0;
    uint32_t flags = 0;
};

// An open wave-out device, playing one written buffer at a time.
class WaveOutDevice {
public:
    virtual ~WaveOutDevice() = default;
    virtual uint32_t Close() = 0;
    virtual uint32_t Prepare(WaveHeader& header) = 0;
    virtual uint32_t Unprepare(WaveHeader& header) = 0;
    // Starts playing the buffer; the header is kept by the device until done or reset.
    virtual uint32_t Write(WaveHeader& header) = 0;
    // Stops at once; the queued buffer is marked done.
    virtual uint32_t Reset() = 0;
    // Low 16 bits left channel, high 16 bits right; 0xFFFF is full.
    virtual uint32_t SetVolume(uint32_t volume) = 0;
    virtual uint32_t GetVolume(uint32_t& volume) = 0;
    // Refreshes the header's flags from the device: sets done once the buffer has played.
    virtual void Poll(WaveHeader& header) = 0;
};

// The wave-out devices of the machine, to enumerate and open.
class WaveOutSystem {
public:
    virtual ~WaveOutSystem() = default;
    virtual unsigned GetNumDevs() = 0;
    virtual uint32_t GetDevCaps(unsigned device, WaveOutCaps& caps) = 0;
    // Opens a device with a PCM format; waveOk and `opened` set on success.
    virtual uint32_t Open(unsigned device, const WaveFormat& format, std::unique_ptr<WaveOutDevice>& opened) = 0;
};

// SDL audio devices; each takes every standard format (SDL converts to what the hardware plays).
std::unique_ptr<WaveOutSystem> CreateSdlWaveOutSystem();

// Devices with the given capabilities that play into nothing. Time is virtual: Advance plays
// that many milliseconds of the written buffer, discarding the samples and counting them.
class QEL_API CountingWaveOutSystem : public WaveOutSystem {
public:
    // What the counting devices have played and been asked, for tests.
    struct Counters {
        uint64_t framesPlayed = 0;  // sample frames (one sample per channel) played to the end
        uint64_t bytesPlayed = 0;
        unsigned opens = 0, closes = 0, writes = 0, resets = 0;
        unsigned openDevice = 0;  // index of the device last opened
        WaveFormat openFormat;    // format the device was last opened with
        bool isOpen = false;
        uint32_t volume = 0xFFFFFFFF;
    };

    explicit CountingWaveOutSystem(std::vector<WaveOutCaps> devices);
    ~CountingWaveOutSystem() override;

    unsigned GetNumDevs() override;
    uint32_t GetDevCaps(unsigned device, WaveOutCaps& caps) override;
    uint32_t Open(unsigned device, const WaveFormat& format, std::unique_ptr<WaveOutDevice>& opened) override;

    // Plays `ms` milliseconds of the buffer being played, if any.
    void Advance(unsigned long ms);
    // Plays whatever is left of the buffer being played.
    void PlayToEnd();
    const Counters& GetCounters() const { return counters; }
    // Bytes of the current buffer not yet played; 0 when none is queued.
    uint32_t GetBytesQueued() const;

private:
    class Device;
    friend class Device;
    void Consume(uint64_t frames);

    std::vector<WaveOutCaps> devices;
    Counters counters;
    Device* openDevice = nullptr;
};

}  // namespace qel::platform
