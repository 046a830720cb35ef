/*
 * Loads sounds into a fixed slot table and plays one at a time on a wave-out device. Initialize
 * picks the device and output format, CreateSound fills a slot and returns a handle, and PlaySound
 * passes that slot's samples to the device. SlotOf checks handles before a slot is used, so stale
 * ones are turned away. One wave header and one current handle describe the playing sound, and
 * StopSound clears both. OnTimer must be called regularly, because only there is a finished sound
 * noticed.
 */
#include "qel/audio/QelAudio.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>

using qel::platform::WaveHeader;
using qel::platform::WaveOutResult;

namespace {

constexpr const auto& OutputRates = QelSndBlock::ConvertibleRates;

int RateIndex(long rate)
{
    const auto* found = std::find(std::begin(OutputRates), std::end(OutputRates), rate);
    return found == std::end(OutputRates) ? -1 : int(found - std::begin(OutputRates));
}

// Gives each rate four places: mono 8, mono 16, stereo 8, stereo 16. Rate index 1 with stereo and
// 16 bits gives 4 + 2 + 1 = 7.
int FormatIndex(int rateIndex, short channels, short bits)
{
    return 4 * rateIndex + 2 * (channels == 2 ? 1 : 0) + (bits == 16 ? 1 : 0);
}

}  // namespace

QelAudio::QelAudio() = default;

// The device has to go first: ownWaveOut is declared after it, so member destruction alone would
// destroy the system before its device.
QelAudio::~QelAudio() { CloseDevice(); }

void QelAudio::SetWaveOutSystem(qel::platform::WaveOutSystem* system) { waveOut = system; }

bool QelAudio::Initialize(short channelCount, long samplesPerSec, short bitsPerSample, char acceptOther, char silentFlag)
{
    const int requestedRate = RateIndex(samplesPerSec);
    if (requestedRate < 0 || (channelCount != 1 && channelCount != 2) || (bitsPerSample != 8 && bitsPerSample != 16))
        return false;
    if (!waveOut) {
        ownWaveOut = qel::platform::CreateSdlWaveOutSystem();
        waveOut = ownWaveOut.get();
    }
    // Lets Initialize be called again. It must come before silent is changed below, since
    // StopSound does nothing while silent is set.
    CloseDevice();
    outputFormat = {};

    deviceCount = waveOut->GetNumDevs();
    if (deviceCount == 0)
        return false;

    long rate = samplesPerSec;
    short bits = bitsPerSample;
    unsigned chosen = 0;
    bool found = false;
    for (unsigned d = 0; d < deviceCount && !found; ++d) {
        lastResult = waveOut->GetDevCaps(d, deviceCaps);
        // A failed query must not leave the previous device's formats in deviceCaps.
        if (lastResult != qel::platform::waveOk)
            deviceCaps = {};
        for (int i = 0; i < FormatCount; ++i)
            formatSupport[size_t(i)] = (deviceCaps.formats >> i) & 1;
        if (formatSupport[size_t(FormatIndex(requestedRate, channelCount, bitsPerSample))]) {
            chosen = d;
            found = true;
        } else if (acceptOther) {
            // With acceptOther the search never gets past device 0. The channel count is kept as
            // requested, and if the device offers no format for it, the requested rate and bits
            // stay too.
            chosen = d;
            found = true;
            // The lowest rate offering the channel count wins; 16 bits before 8 at each rate.
            for (int r = int(std::size(OutputRates)) - 1; r >= 0; --r) {
                if (formatSupport[size_t(FormatIndex(r, channelCount, 16))]) {
                    rate = OutputRates[r];
                    bits = 16;
                } else if (formatSupport[size_t(FormatIndex(r, channelCount, 8))]) {
                    rate = OutputRates[r];
                    bits = 8;
                }
            }
        }
    }
    if (!found)
        return false;

    silent = silentFlag ? 1 : 0;
    if (!silent) {
        outputFormat.formatTag = QelSndBlock::FormatPcm;
        outputFormat.channels = uint16_t(channelCount);
        outputFormat.samplesPerSec = uint32_t(rate);
        outputFormat.bitsPerSample = uint16_t(bits);
        // Stereo at 16 bits makes frames of 2 * 16 / 8 = 4 bytes; at 44100 frames per second that
        // is 176400 bytes per second.
        outputFormat.blockAlign = uint16_t(channelCount * bits / 8);
        outputFormat.avgBytesPerSec = uint32_t(outputFormat.blockAlign) * outputFormat.samplesPerSec;
        lastResult = waveOut->Open(chosen, outputFormat, device);
    }
    return true;
}

void QelAudio::CloseDevice()
{
    if (!device)
        return;
    // The queued buffer has to be taken back and unprepared before the device is closed.
    StopSound();
    lastResult = device->Close();
    device.reset();
}

void QelAudio::Exit()
{
    if (!device) {
        lastResult = qel::platform::waveNoDevice;
        return;
    }
    CloseDevice();
}

// Takes the first slot with id 0. The handle holds both the slot's address and its serial number;
// the address stays good because the table is a fixed array in a player that cannot be copied.
QelGuider QelAudio::CreateNewSnd()
{
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].id != 0)
            continue;
        slots[i].id = nextSerial++;
        QelGuider handle;
        handle.id = slots[i].id;
        handle.object = &slots[i];
        return handle;
    }
    return QelGuider();
}

// Does not look at the playing sound, so the caller must stop it first if it uses this slot.
void QelAudio::KillSnd(unsigned long index)
{
    if (index >= slots.size())
        return;
    slots[index].id = 0;
    slots[index].block.Reset();
    slots[index].inUse = 0;
}

QelAudio::SoundSlot* QelAudio::SlotOf(const QelGuider& handle)
{
    return const_cast<SoundSlot*>(std::as_const(*this).SlotOf(handle));
}

const QelAudio::SoundSlot* QelAudio::SlotOf(const QelGuider& handle) const
{
    if (!handle.IsValid() || handle.id == 0)
        return nullptr;
    // Only an address inside the table counts: a handle of another manager names no slot here.
    const std::less<const void*> before;
    const void* first = slots.data();
    const void* end = slots.data() + slots.size();
    // std::less orders unrelated pointers reliably, which a plain < does not promise.
    if (before(handle.object, first) || !before(handle.object, end))
        return nullptr;
    const auto offset = reinterpret_cast<uintptr_t>(handle.object) - reinterpret_cast<uintptr_t>(first);
    if (offset % sizeof(SoundSlot) != 0)
        return nullptr;
    const SoundSlot& slot = slots[offset / sizeof(SoundSlot)];
    // A removed sound's handle goes stale even when its slot has been taken again.
    return slot.id == handle.id ? &slot : nullptr;
}

const QelSndBlock* QelAudio::GetSound(const QelGuider& handle) const
{
    const SoundSlot* slot = SlotOf(handle);
    return slot ? &slot->block : nullptr;
}

QelGuider QelAudio::CreateSoundFrom(QelSndGroup& group, const char* name, unsigned long index, bool byName)
{
    QelGuider handle = CreateNewSnd();
    SoundSlot* slot = SlotOf(handle);
    if (!slot)
        return handle;
    // A failed load does not give the slot back: it stays taken until RemoveSound is called with
    // the returned handle.
    const bool loaded = byName ? group.LoadData(&slot->block, name) : group.LoadData(&slot->block, index);
    // PlaySound sends samples unconverted, so a block loaded by index sounds right only if it was
    // stored in the output format. The channel count is not converted in either case.
    if (loaded && byName) {
        slot->block.ConvertFrequency(long(outputFormat.samplesPerSec));
        slot->block.ConvertSampleBits(short(outputFormat.bitsPerSample));
    }
    return handle;
}

QelGuider QelAudio::CreateSound(QelSndGroup& group, const char* name) { return CreateSoundFrom(group, name, 0, true); }

QelGuider QelAudio::CreateSound(QelSndGroup& group, unsigned long index)
{
    return CreateSoundFrom(group, nullptr, index, false);
}

bool QelAudio::RemoveSound(QelGuider& handle)
{
    SoundSlot* slot = SlotOf(handle);
    if (!slot || slot->inUse != 0)
        return false;
    // waveHeader.data points into this slot's samples, so playback must end before KillSnd
    // releases them.
    if (currentSound == handle)
        StopSound();
    KillSnd(static_cast<unsigned long>(slot - slots.data()));
    handle.Reset();
    return true;
}

bool QelAudio::PlaySound(QelGuider& handle)
{
    SoundSlot* slot = SlotOf(handle);
    if (!slot || silent || !device)
        return false;
    // Must come before the assignments below, because it clears currentSound and waveHeader.
    StopSound();
    currentSound = handle;
    waveHeader = WaveHeader{};
    // The samples are not copied here: the block's buffer must stay unchanged until StopSound has
    // run.
    waveHeader.data = slot->block.GetData();
    waveHeader.bufferLength = uint32_t(slot->block.GetLength());
    lastResult = device->Prepare(waveHeader);
    // Overwrites the result of Prepare, so lastResult tells only how Write went; a failure here
    // still returns true.
    lastResult = device->Write(waveHeader);
    return true;
}

bool QelAudio::StopSound()
{
    if (silent || !device)
        return false;
    // Reset makes the device give up the queued buffer, and only then can its header be
    // unprepared. This runs even when no sound is playing.
    lastResult = device->Reset();
    lastResult = device->Unprepare(waveHeader);
    // A cleared header keeps OnTimer from finding the old done flag again.
    waveHeader = WaveHeader{};
    currentSound.Reset();
    return true;
}

bool QelAudio::OnTimer()
{
    if (silent || !device || !currentSound.IsValid())
        return false;
    // Poll comes first so that the done flag tested next is current.
    device->Poll(waveHeader);
    if (waveHeader.flags & WaveHeader::done)
        StopSound();
    return false;
}

void QelAudio::SetVolumn(unsigned long volume)
{
    lastResult = device ? device->SetVolume(uint32_t(volume)) : uint32_t(qel::platform::waveNoDevice);
}

unsigned long QelAudio::GetVolumn()
{
    // Without a device the volume reads as 0, and lastResult tells this apart from a real zero.
    uint32_t volume = 0;
    lastResult = device ? device->GetVolume(volume) : uint32_t(qel::platform::waveNoDevice);
    return volume;
}

void QelAudio::SetBuferSizeInTime(long ms)
{
    bufferTime = int32_t(ms);
    // The product is formed in 64 bits because it can pass 32: 176400 bytes per second for 500 ms
    // gives 88200, but at 20000 ms the product is already above 3.5 billion. A later Initialize
    // does not recompute the size.
    const int64_t bytes = int64_t(outputFormat.avgBytesPerSec) * int64_t(bufferTime) / 1000;
    bufferBytes = int32_t(std::clamp<int64_t>(bytes, INT32_MIN, INT32_MAX));
}
