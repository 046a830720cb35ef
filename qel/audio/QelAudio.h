#pragma once
// The sound player: up to 500 loaded sounds in slots, handed out as QelGuider handles, played
// one at a time through a wave-out device (starting a sound stops the one before; no mixing).
// The integration ticks it so that a sound the device has finished is released.
#include <array>
#include <cstdint>
#include <memory>

#include "qel/core/QelExport.h"
#include "qel/audio/QelSndBlock.h"
#include "qel/core/Core.h"
#include "qel/image/QelDataGroup.h"
#include "qel/platform/WaveOut.h"

class QelIntegration;

// The sound player: loads sounds from sound packages and plays one at a time.
class QEL_API QelAudio : public QelObj {
public:
    static constexpr unsigned long SlotCount = 500;
    static constexpr unsigned long ChannelCount = 16;
    static constexpr int FormatCount = 12;

    QelAudio();
    ~QelAudio();
    QelAudio(const QelAudio&) = delete;
    QelAudio& operator=(const QelAudio&) = delete;

    // Where devices come from; the SDL devices when none is set before Initialize. The system
    // is not owned and must outlive the player's open device.
    void SetWaveOutSystem(qel::platform::WaveOutSystem* system);

    // Chooses a device for the format (11025/22050/44100, 1 or 2 channels, 8 or 16 bits) and
    // opens it unless `silent`. With `acceptOther` the first device is taken in the format
    // nearest to the request that it offers. False for a bad request, no device, or no device
    // that takes the format without `acceptOther`; true even when the open itself fails.
    bool Initialize(short channels, long samplesPerSec, short bitsPerSample, char acceptOther, char silent);
    // Stops the sound and closes the device.
    void Exit();

    // Loads the named block into a free slot and converts it to the output's rate and bits.
    // A name not in the group still gives a valid handle to an empty sound; a full table
    // gives the null handle.
    QelGuider CreateSound(QelSndGroup& group, const char* name);
    // Loads the block at `index`, as stored.
    QelGuider CreateSound(QelSndGroup& group, unsigned long index);
    // Frees the handle's slot (stopping it if it plays) and nulls the handle; false for a
    // handle that names no live sound of this player.
    bool RemoveSound(QelGuider& handle);
    // Stops the current sound and starts this one; false without an open device, when silent,
    // or for a handle that names no live sound.
    bool PlaySound(QelGuider& handle);
    bool StopSound();
    // Releases a sound the device has finished playing; always false.
    bool OnTimer();

    void SetVolumn(unsigned long volume);
    unsigned long GetVolumn();
    void SetBuferSizeInTime(long ms);
    long GetBuferSizeInTime() const { return bufferTime; }
    long GetBuferSizeInBytes() const { return bufferBytes; }

    void SetIntegrationPtr(QelIntegration* integrationPtr) { integration = integrationPtr; }
    QelIntegration* GetIntegrationPtr() const { return integration; }
    void SetTimerClick(unsigned long ms) { timerClick = static_cast<uint32_t>(ms); }
    unsigned long GetTimerClick() const { return timerClick; }

    // What the player holds, for its callers and tests.
    const QelSndBlock* GetSound(const QelGuider& handle) const;
    const QelGuider& GetCurrentSound() const { return currentSound; }
    const qel::platform::WaveFormat& GetOutputFormat() const { return outputFormat; }
    bool IsFormatSupported(int index) const { return index >= 0 && index < FormatCount && formatSupport[index]; }
    bool IsSilent() const { return silent != 0; }
    bool IsDeviceOpen() const { return device != nullptr; }
    unsigned long GetDeviceCount() const { return deviceCount; }
    unsigned long GetLastResult() const { return lastResult; }

    // Reserved for a mixer of several channels; they do nothing.
    QelGuider CreateChannel(QelGuider&) { return QelGuider(); }
    bool PlayChannel(QelGuider&) { return false; }
    bool PauseChannel(QelGuider&) { return false; }
    bool ResumeChannel(QelGuider&) { return false; }
    bool StopChannel(QelGuider&) { return false; }
    bool RemoveChannel(QelGuider&) { return false; }
    // CD music is played by the game's own track player.
    bool CDOpen() { return false; }
    bool CDPlayTrack(long) { return false; }
    bool CDStop() { return false; }
    bool CDClose() { return false; }
    void CDAutoLoop() {}

protected:
    QelGuider CreateNewSnd();
    void KillSnd(unsigned long index);

private:
    struct SoundSlot {
        uint32_t id = 0;  // 0 free, else the sound's serial number
        QelSndBlock block;
        uint32_t inUse = 0;
    };
    struct SoundChannel {
        uint32_t value = 0;
        uint8_t flags[3] = {1, 0, 0};
        uint32_t extra = 0;
    };

    // The slot a handle names, or null when it is not a live sound of this player.
    SoundSlot* SlotOf(const QelGuider& handle);
    const SoundSlot* SlotOf(const QelGuider& handle) const;
    QelGuider CreateSoundFrom(QelSndGroup& group, const char* name, unsigned long index, bool byName);
    void CloseDevice();

    std::array<SoundSlot, SlotCount> slots;
    std::array<SoundChannel, ChannelCount> channels;
    uint32_t nextSerial = 1;
    std::array<uint8_t, FormatCount> formatSupport{};
    uint8_t silent = 0;
    uint32_t timerClick = 0;
    int32_t bufferTime = 0;
    int32_t bufferBytes = 0;
    QelGuider currentSound;
    QelIntegration* integration = nullptr;
    uint32_t deviceCount = 0;
    qel::platform::WaveOutCaps deviceCaps;
    std::unique_ptr<qel::platform::WaveOutDevice> device;
    qel::platform::WaveFormat outputFormat;
    qel::platform::WaveHeader waveHeader;
    uint32_t lastResult = 0;

    qel::platform::WaveOutSystem* waveOut = nullptr;
    std::unique_ptr<qel::platform::WaveOutSystem> ownWaveOut;
};
