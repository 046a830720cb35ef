// Wave-out over SDL audio devices. Each open device is one SDL stream in the written format;
// SDL's audio thread pulls the written buffer through a callback, and the device lock keeps
// that thread and the caller's Write / Reset apart. While the music mixer holds the audio output,
// a device plays on a channel of that mixer instead, so that sounds and music are heard together.
#include <SDL.h>

#include "qel/platform/SdlLibrary.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#include "qel/platform/MixerLibrary.h"
#include "qel/platform/WaveOut.h"

namespace qel::platform {
namespace {

// Whether the music mixer holds the audio output, and its format then.
bool MixerIsOpen(int* rate, Uint16* format, int* channels)
{
    // A null table means there is no mixer to ask. Mix_QuerySpec returns 0 while the audio is not
    // open, and the three outputs are then not to be used.
    const MixerApi* mixer = LoadedMixer();
    return mixer && mixer->Mix_QuerySpec(rate, format, channels) != 0;
}

// The mixer's functions; only called while the mixer is open.
const MixerApi& Mixer() { return *LoadedMixer(); }

// Keeps SDL's audio subsystem up for as long as the object lives.
class AudioSubsystem {
public:
    // A failed start is only remembered, not reported; the owner has to ask IsUp before it uses
    // the audio functions.
    AudioSubsystem() : up(Start()) {}
    ~AudioSubsystem()
    {
        // SDL counts the starts of a subsystem, so the system object and each stream device can
        // hold one of their own. Only a start that succeeded may be undone, or the count would
        // drop below the real number of holders.
        if (up)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // A copy would quit the subsystem a second time for a single start.
    AudioSubsystem(const AudioSubsystem&) = delete;
    AudioSubsystem& operator=(const AudioSubsystem&) = delete;
    bool IsUp() const { return up; }

private:
    static bool Start()
    {
        std::string error;
        // The order matters: SDL_InitSubSystem is itself called through the table that LoadSdl
        // fills. The reason for a failure is dropped here and becomes a plain false.
        return LoadSdl(error) && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }

    bool up;
};

// Scales one buffer of samples by the left and right volume (0..0xFFFF).
void CopyWithVolume(Uint8* out, const Uint8* in, uint32_t bytes, const WaveFormat& format, uint32_t volume)
{
    // The low half is the left side and the high half the right: 0x8000FFFF plays left in full and
    // right at about half.
    const uint32_t left = volume & 0xFFFF;
    const uint32_t right = volume >> 16;
    // Mono has no right side, so its half of the value is ignored.
    if (left == 0xFFFF && (right == 0xFFFF || format.channels == 1)) {
        std::memcpy(out, in, bytes);
        return;
    }
    const unsigned sampleBytes = format.bitsPerSample / 8;
    for (uint32_t i = 0, sample = 0; i + sampleBytes <= bytes; i += sampleBytes, ++sample) {
        // Odd samples of a stereo buffer belong to the right. This counts from the start of the
        // call, which works because SDL asks for whole frames and each call therefore begins on a
        // left sample.
        const uint32_t gain = (format.channels == 2 && sample % 2 == 1) ? right : left;
        if (sampleBytes == 1) {
            // Unsigned 8-bit sound rests at 128, so the distance from 128 is scaled, not the byte:
            // 228 at gain 0x8000 gives 128 + 100 * 32768 / 65535 = 178.
            out[i] = Uint8(128 + (int32_t(in[i]) - 128) * int32_t(gain) / 0xFFFF);
        } else {
            // Builds the sample from its low byte first, whatever the machine's byte order; the
            // cast through int16_t restores the sign, so 0x00 0x80 becomes -32768. Even that times
            // 0xFFFF is -2147450880, which still fits in 32 bits.
            const int32_t s = int16_t(uint16_t(in[i] | in[i + 1] << 8));
            const int32_t scaled = s * int32_t(gain) / 0xFFFF;
            out[i] = Uint8(scaled & 0xFF);
            out[i + 1] = Uint8((scaled >> 8) & 0xFF);
        }
    }
}

// Plays one buffer at a time on its own SDL stream. The caller's methods change playing, left and
// volume under the device lock, because Feed uses them on the audio thread. Feed never touches the
// header: it only raises finished, and Poll later turns that into the done flag on the caller's
// side. The buffer is not copied, so its data must stay valid until it is finished or Reset.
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
        // Frames per callback, at 22050 Hz about 46 ms of sound.
        want.samples = 1024;
        want.callback = &SdlWaveOutDevice::Feed;
        want.userdata = this;
        SDL_AudioSpec have{};
        // The last 0 allows no change of format: SDL converts for the hardware itself, so Feed can
        // hand over bytes in the written format. A null name opens the default output.
        id = SDL_OpenAudioDevice(name, 0, &want, &have, 0);
        if (id == 0)
            return waveOpenFailed;
        // Must be set before the stream starts, because Feed fills with it from the first
        // callback. It is 128 for 8-bit sound and 0 for 16-bit.
        silence = have.silence;
        SDL_PauseAudioDevice(id, 0);
        return waveOk;
    }

    uint32_t Close() override
    {
        if (id == 0)
            return waveNoDevice;
        // A buffer that has played to its end does not block closing, even if no Poll has seen it
        // yet.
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
        // Keeps Feed from pairing the new data pointer with the old length.
        SDL_LockAudioDevice(id);
        header.flags = (header.flags & ~WaveHeader::done) | WaveHeader::inQueue;
        queued = &header;
        playing = reinterpret_cast<const Uint8*>(header.data);
        left = header.data ? header.bufferLength : 0;
        // An empty buffer counts as finished at once. Feed raises the flag only after taking
        // bytes, so it would never do so for this one.
        finished.store(left == 0);
        SDL_UnlockAudioDevice(id);
        return waveOk;
    }

    uint32_t Reset() override
    {
        if (id == 0)
            return waveNoDevice;
        // Getting the lock means no Feed is running, and with left at 0 later ones read nothing,
        // so the caller may free the data after this returns.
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
        // Only the header that was written last can match. Clearing both fields returns the device
        // to idle, ready for the next Write.
        if (id != 0 && queued == &header && finished.load()) {
            header.flags = (header.flags & ~WaveHeader::inQueue) | WaveHeader::done;
            queued = nullptr;
            finished.store(false);
        }
    }

private:
    void Shut()
    {
        // Closing waits for the audio thread to end, so the fields below can be cleared without
        // the lock. The zero id makes a second call, such as the destructor's after Close, do
        // nothing.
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
        // With 3000 bytes left and 4096 asked for, 3000 are copied, finished is raised and the
        // other 1096 become silence. With nothing queued, the whole request is silence.
        const uint32_t take = std::min<uint32_t>(self->left, uint32_t(len));
        if (take > 0) {
            CopyWithVolume(stream, self->playing, take, self->format, self->volume);
            self->playing += take;
            self->left -= take;
            // Inside the take test on purpose: an idle callback must not raise the flag again
            // after Poll has cleared it.
            if (self->left == 0)
                self->finished.store(true);
        }
        std::memset(stream + take, self->silence, size_t(len) - take);
    }

    // The destructor's Shut closes the stream before this member goes, so the subsystem outlasts
    // the stream.
    AudioSubsystem audio;
    WaveFormat format;
    SDL_AudioDeviceID id = 0;
    Uint8 silence = 0;
    WaveHeader* queued = nullptr;
    const Uint8* playing = nullptr;
    uint32_t left = 0;
    uint32_t volume = 0xFFFFFFFF;
    // Atomic because Close, Unprepare, Write and Poll read it without taking the device lock.
    std::atomic<bool> finished{false};
};

// A device on one channel of the open music mixer. Each written buffer is converted once to the
// mixer's format and played as a chunk; the mixer adds it to the music.
class MixerChannelDevice : public WaveOutDevice {
public:
    static constexpr int kChannel = 0;

    explicit MixerChannelDevice(const WaveFormat& format) : format(format) {}
    ~MixerChannelDevice() override { Shut(); }

    uint32_t OpenChannel()
    {
        int rate = 0, channels = 0;
        Uint16 mixFormat = 0;
        if (!MixerIsOpen(&rate, &mixFormat, &channels))
            return waveOpenFailed;
        const SDL_AudioFormat from = format.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
        // A negative result means SDL cannot convert between the formats. The plan is kept in
        // convert and used again for each Write.
        if (SDL_BuildAudioCVT(&convert, from, Uint8(format.channels), int(format.samplesPerSec), mixFormat,
                              Uint8(channels), rate) < 0)
            return waveBadFormat;
        // An argument of -1 only asks for the number of channels, so channels that already exist
        // are left alone.
        if (Mixer().Mix_AllocateChannels(-1) <= kChannel)
            Mixer().Mix_AllocateChannels(kChannel + 1);
        // Music is never a channel, but keep this one away from anything that asks for any channel.
        Mixer().Mix_ReserveChannels(kChannel + 1);
        // Stops whatever was playing there, so that Mix_Playing speaks only of this device's
        // buffers from now on.
        Mixer().Mix_HaltChannel(kChannel);
        open = true;
        ApplyVolume();
        return waveOk;
    }

    uint32_t Close() override
    {
        if (!open)
            return waveNoDevice;
        if (queued && Mixer().Mix_Playing(kChannel))
            return waveStillPlaying;
        Shut();
        return waveOk;
    }

    uint32_t Prepare(WaveHeader& header) override
    {
        if (!open)
            return waveNoDevice;
        header.flags |= WaveHeader::prepared;
        return waveOk;
    }

    uint32_t Unprepare(WaveHeader& header) override
    {
        if (!open)
            return waveNoDevice;
        if (queued == &header && Mixer().Mix_Playing(kChannel))
            return waveStillPlaying;
        header.flags &= ~WaveHeader::prepared;
        return waveOk;
    }

    uint32_t Write(WaveHeader& header) override
    {
        if (!open)
            return waveNoDevice;
        if (!(header.flags & WaveHeader::prepared))
            return waveNotPrepared;
        if (queued && Mixer().Mix_Playing(kChannel))
            return waveStillPlaying;
        // Must come before samples is refilled, since the old chunk points into that memory.
        FreeChunk();
        header.flags = (header.flags & ~WaveHeader::done) | WaveHeader::inQueue;
        queued = &header;
        // Drops a partial frame at the end: 1003 bytes at 4 bytes a frame become 1000.
        // SdlWaveOutSystem::Open has already made sure that blockAlign is not zero.
        const uint32_t bytes = header.data ? header.bufferLength - header.bufferLength % format.blockAlign : 0;
        if (bytes == 0)
            return waveOk;  // nothing to hear: done at the next poll
        // SDL converts in place, so the buffer needs room for the largest size on the way,
        // len_mult times the input.
        samples.assign(size_t(bytes) * size_t(std::max(1, convert.len_mult)), 0);
        std::memcpy(samples.data(), header.data, bytes);
        uint32_t converted = bytes;
        if (convert.needed) {
            convert.buf = samples.data();
            convert.len = int(bytes);
            if (SDL_ConvertAudio(&convert) == 0)
                converted = uint32_t(convert.len_cvt);
            else
                converted = 0;
        }
        // The chunk refers to samples without copying them. If converting, loading or playing
        // fails, the header stays queued on a silent channel and the next Poll reports it done, so
        // a caller waiting for the end is not left hanging.
        chunk = converted ? Mixer().Mix_QuickLoad_RAW(samples.data(), converted) : nullptr;
        if (chunk && Mixer().Mix_PlayChannel(kChannel, chunk, 0) < 0)
            FreeChunk();
        return waveOk;
    }

    uint32_t Reset() override
    {
        if (!open)
            return waveNoDevice;
        Mixer().Mix_HaltChannel(kChannel);
        FreeChunk();
        if (queued)
            queued->flags = (queued->flags & ~WaveHeader::inQueue) | WaveHeader::done;
        queued = nullptr;
        return waveOk;
    }

    uint32_t SetVolume(uint32_t value) override
    {
        if (!open)
            return waveNoDevice;
        volume = value;
        ApplyVolume();
        return waveOk;
    }

    uint32_t GetVolume(uint32_t& value) override
    {
        if (!open)
            return waveNoDevice;
        value = volume;
        return waveOk;
    }

    void Poll(WaveHeader& header) override
    {
        if (open && queued == &header && !Mixer().Mix_Playing(kChannel)) {
            header.flags = (header.flags & ~WaveHeader::inQueue) | WaveHeader::done;
            queued = nullptr;
        }
    }

private:
    // The louder side sets the channel's volume; a difference between the sides pans it.
    void ApplyVolume()
    {
        const uint32_t left = volume & 0xFFFF, right = volume >> 16;
        const uint32_t louder = std::max(left, right);
        // Rounds to the mixer's 0..128 scale: 0xFFFF gives 128 and 0x8000 gives 64. GetVolume
        // returns the stored value, not this coarser one.
        Mixer().Mix_Volume(kChannel, int((louder * MIX_MAX_VOLUME + 0x7FFF) / 0xFFFF));
        // Also keeps a volume of zero away from the division below. 255 on both sides turns
        // panning off. Otherwise left 0xFFFF with right 0x8000 pans 255 to 127.
        if (louder == 0 || left == right)
            Mixer().Mix_SetPanning(kChannel, 255, 255);
        else
            Mixer().Mix_SetPanning(kChannel, Uint8(left * 255 / louder), Uint8(right * 255 / louder));
    }

    void FreeChunk()
    {
        if (chunk)
            Mixer().Mix_FreeChunk(chunk);  // halts the channel when it still plays the chunk
        chunk = nullptr;
    }

    void Shut()
    {
        if (!open)
            return;
        // Hands the channel back neutral: silent, not panned and no longer reserved.
        Mixer().Mix_HaltChannel(kChannel);
        FreeChunk();
        Mixer().Mix_SetPanning(kChannel, 255, 255);
        Mixer().Mix_ReserveChannels(0);
        queued = nullptr;
        open = false;
    }

    WaveFormat format;
    SDL_AudioCVT convert{};
    std::vector<Uint8> samples;
    Mix_Chunk* chunk = nullptr;
    WaveHeader* queued = nullptr;
    uint32_t volume = 0xFFFFFFFF;
    bool open = false;
};

class SdlWaveOutSystem : public WaveOutSystem {
public:
    unsigned GetNumDevs() override
    {
        if (!audio.IsUp())
            return 0;
        // SDL gives -1 when it cannot list the devices, which is treated like an empty list.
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
        // The sample loops and the frame rounding rely on these checks; 16-bit stereo, for
        // example, must have a blockAlign of 4.
        if (format.formatTag != 1 || (format.channels != 1 && format.channels != 2) ||
            (format.bitsPerSample != 8 && format.bitsPerSample != 16) || format.samplesPerSec == 0 ||
            format.blockAlign != format.channels * format.bitsPerSample / 8)
            return waveBadFormat;
        int rate = 0, channels = 0;
        Uint16 mixFormat = 0;
        // The choice is made once, at opening, and holds for the device's life. On the mixer the
        // device number plays no part, and a failure there does not fall back to a stream.
        if (MixerIsOpen(&rate, &mixFormat, &channels)) {
            auto onMixer = std::make_unique<MixerChannelDevice>(format);
            const uint32_t result = onMixer->OpenChannel();
            if (result == waveOk)
                opened = std::move(onMixer);
            return result;
        }
        auto made = std::make_unique<SdlWaveOutDevice>(format);
        const uint32_t result = made->OpenStream(DeviceName(device));
        if (result == waveOk)
            opened = std::move(made);
        return result;
    }

private:
    const char* DeviceName(unsigned device) const
    {
        // Null stands for the default output, as when device 0 is offered although SDL lists none.
        return SDL_GetNumAudioDevices(0) > int(device) ? SDL_GetAudioDeviceName(int(device), 0) : nullptr;
    }

    AudioSubsystem audio;
};

}  // namespace

std::unique_ptr<WaveOutSystem> CreateSdlWaveOutSystem() { return std::make_unique<SdlWaveOutSystem>(); }

}  // namespace qel::platform
