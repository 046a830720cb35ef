// Wave-out over SDL audio devices. Each open device is one SDL stream in the written format;
// SDL's audio thread pulls the written buffer through a callback, and the device lock keeps
// that thread and the caller's Write / Reset apart.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "qel/platform/WaveOut.h"

namespace qel::platform {
namespace {

// Keeps SDL's audio subsystem up for as long as the object lives.
class AudioSubsystem {
public:
    AudioSubsystem() : up(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {}
    ~AudioSubsystem()
    {
        if (up)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    AudioSubsystem(const AudioSubsystem&) = delete;
    AudioSubsystem& operator=(const AudioSubsystem&) = delete;
    bool IsUp() const { return up; }

private:
    bool up;
};

// Scales one buffer of samples by the left and right volume (0..0xFFFF).
void CopyWithVolume(Uint8* out, const Uint8* in, uint32_t bytes, const WaveFormat& format, uint32_t volume)
{
    const uint32_t left = volume & 0xFFFF;
    const uint32_t right = volume >> 16;
    if (left == 0xFFFF && (right == 0xFFFF || format.channels == 1)) {
        std::memcpy(out, in, bytes);
        return;
    }
    const unsigned sampleBytes = format.bitsPerSample / 8;
    for (uint32_t i = 0, sample = 0; i + sampleBytes <= bytes; i += sampleBytes, ++sample) {
        const uint32_t gain = (format.channels == 2 && sample % 2 == 1) ? right : left;
        if (sampleBytes == 1) {
            out[i] = Uint8(128 + (int32_t(in[i]) - 128) * int32_t(gain) / 0xFFFF);
        } else {
            const int32_t s = int16_t(uint16_t(in[i] | in[i + 1] << 8));
            const int32_t scaled = s * int32_t(gain) / 0xFFFF;
            out[i] = Uint8(scaled & 0xFF);
            out[i + 1] = Uint8((scaled >> 8) & 0xFF);
        }
    }
}

class SdlWaveOutDevice : public WaveOutDevice {
public:
    SdlWaveOutDevice(const WaveFormat& format) : format(format) {}
    ~SdlWaveOutDevice() override { Shut(); }

    uint32_t OpenStream(const char* name)
    {
        if (!audio.IsUp())
            return waveOpenFailed;
        SDL_AudioSpec want{};
        want.freq = int(format.samplesPerSec);
        want.format = format.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
        want.channels = Uint8(format.channels);
        want.samples = 1024;
        want.callback = &SdlWaveOutDevice::Feed;
        want.userdata = this;
        SDL_AudioSpec have{};
        id = SDL_OpenAudioDevice(name, 0, &want, &have, 0);
        if (id == 0)
            return waveOpenFailed;
        silence = have.silence;
        SDL_PauseAudioDevice(id, 0);
        return waveOk;
    }

    uint32_t Close() override
    {
        if (id == 0)
            return waveNoDevice;
        if (queued && !finished.load())
            return waveStillPlaying;
        Shut();
        return waveOk;
    }

    uint32_t Prepare(WaveHeader& header) override
    {
        if (id == 0)
            return waveNoDevice;
        header.flags |= WaveHeader::prepared;
        return waveOk;
    }

    uint32_t Unprepare(WaveHeader& header) override
    {
        if (id == 0)
            return waveNoDevice;
        if (queued == &header && !finished.load())
            return waveStillPlaying;
        header.flags &= ~WaveHeader::prepared;
        return waveOk;
    }

    uint32_t Write(WaveHeader& header) override
    {
        if (id == 0)
            return waveNoDevice;
        if (!(header.flags & WaveHeader::prepared))
            return waveNotPrepared;
        if (queued && !finished.load())
            return waveStillPlaying;
        SDL_LockAudioDevice(id);
        header.flags = (header.flags & ~WaveHeader::done) | WaveHeader::inQueue;
        queued = &header;
        playing = reinterpret_cast<const Uint8*>(header.data);
        left = header.data ? header.bufferLength : 0;
        finished.store(left == 0);
        SDL_UnlockAudioDevice(id);
        return waveOk;
    }

    uint32_t Reset() override
    {
        if (id == 0)
            return waveNoDevice;
        SDL_LockAudioDevice(id);
        if (queued)
            queued->flags = (queued->flags & ~WaveHeader::inQueue) | WaveHeader::done;
        queued = nullptr;
        playing = nullptr;
        left = 0;
        finished.store(false);
        SDL_UnlockAudioDevice(id);
        return waveOk;
    }

    uint32_t SetVolume(uint32_t value) override
    {
        if (id == 0)
            return waveNoDevice;
        SDL_LockAudioDevice(id);
        volume = value;
        SDL_UnlockAudioDevice(id);
        return waveOk;
    }

    uint32_t GetVolume(uint32_t& value) override
    {
        if (id == 0)
            return waveNoDevice;
        value = volume;
        return waveOk;
    }

    void Poll(WaveHeader& header) override
    {
        if (id != 0 && queued == &header && finished.load()) {
            header.flags = (header.flags & ~WaveHeader::inQueue) | WaveHeader::done;
            queued = nullptr;
            finished.store(false);
        }
    }

private:
    void Shut()
    {
        if (id != 0)
            SDL_CloseAudioDevice(id);
        id = 0;
        queued = nullptr;
        playing = nullptr;
        left = 0;
    }

    // SDL's audio thread, with the device lock held.
    static void SDLCALL Feed(void* userdata, Uint8* stream, int len)
    {
        auto* self = static_cast<SdlWaveOutDevice*>(userdata);
        const uint32_t take = std::min<uint32_t>(self->left, uint32_t(len));
        if (take > 0) {
            CopyWithVolume(stream, self->playing, take, self->format, self->volume);
            self->playing += take;
            self->left -= take;
            if (self->left == 0)
                self->finished.store(true);
        }
        std::memset(stream + take, self->silence, size_t(len) - take);
    }

    AudioSubsystem audio;
    WaveFormat format;
    SDL_AudioDeviceID id = 0;
    Uint8 silence = 0;
    WaveHeader* queued = nullptr;
    const Uint8* playing = nullptr;
    uint32_t left = 0;
    uint32_t volume = 0xFFFFFFFF;
    std::atomic<bool> finished{false};
};

class SdlWaveOutSystem : public WaveOutSystem {
public:
    unsigned GetNumDevs() override
    {
        if (!audio.IsUp())
            return 0;
        const int n = SDL_GetNumAudioDevices(0);
        // Drivers that list no devices still open their default output.
        return n > 0 ? unsigned(n) : 1;
    }

    uint32_t GetDevCaps(unsigned device, WaveOutCaps& caps) override
    {
        if (device >= GetNumDevs())
            return waveNoDevice;
        const char* name = DeviceName(device);
        caps.name = name ? name : "default";
        caps.formats = AllStandardFormats;
        caps.channels = 2;
        return waveOk;
    }

    uint32_t Open(unsigned device, const WaveFormat& format, std::unique_ptr<WaveOutDevice>& opened) override
    {
        if (device >= GetNumDevs())
            return waveNoDevice;
        if (format.formatTag != 1 || (format.channels != 1 && format.channels != 2) ||
            (format.bitsPerSample != 8 && format.bitsPerSample != 16) || format.samplesPerSec == 0 ||
            format.blockAlign != format.channels * format.bitsPerSample / 8)
            return waveBadFormat;
        auto made = std::make_unique<SdlWaveOutDevice>(format);
        const uint32_t result = made->OpenStream(DeviceName(device));
        if (result == waveOk)
            opened = std::move(made);
        return result;
    }

private:
    const char* DeviceName(unsigned device) const
    {
        return SDL_GetNumAudioDevices(0) > int(device) ? SDL_GetAudioDeviceName(int(device), 0) : nullptr;
    }

    AudioSubsystem audio;
};

}  // namespace

std::unique_ptr<WaveOutSystem> CreateSdlWaveOutSystem() { return std::make_unique<SdlWaveOutSystem>(); }

}  // namespace qel::platform
