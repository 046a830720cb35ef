// The sound player over counting wave-out devices: device choice, slots and handles, one sound
// at a time, the tick that releases a finished sound, volume and shutdown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "qel/audio/QelAudio.h"
#include "qel/image/QelPackageWriter.h"

namespace {

using qel::platform::AllStandardFormats;
using qel::platform::CountingWaveOutSystem;
using qel::platform::StandardFormatBit;
using qel::platform::WaveOutCaps;

// StandardFormatBit takes a rate step (0 for 11025, 1 for 22050, 2 for 44100), then stereo, then
// 16-bit. This mask therefore offers 16-bit stereo at the two upper rates and no mono format at
// all.
constexpr uint32_t Stereo16At22050And44100 = StandardFormatBit(1, true, true) | StandardFormatBit(2, true, true);

// The name and the last field are the same for all devices built here, so a choice between two of
// them can depend only on their format masks and their order.
WaveOutCaps Caps(uint32_t formats) { return WaveOutCaps{"test device", formats, 2}; }

// One request and its expected outcome. The fields up to acceptOther are the request; those from
// device onward are compared only when initializes is true, so refused cases leave them at zero.
struct DeviceChoiceCase {
    const char* name;
    std::vector<uint32_t> deviceFormats;
    short channels;
    long rate;
    short bits;
    char acceptOther;
    bool initializes;
    unsigned device;  // expected device opened
    short openChannels;
    long openRate;
    short openBits;
};

// With acceptOther set, device 0 is opened even when a later device has the exact format, and a
// format is then picked from what device 0 offers. Without it the devices are tried in order for
// an exact match. Rates, channel counts and sample sizes outside the standard set are refused
// before either search, even with acceptOther set.
TEST(AudioDevice, InitializeChoosesADeviceAndFormat)
{
    const DeviceChoiceCase cases[] = {
        {"fallback finds no mono format: the request stays", {Stereo16At22050And44100}, 1, 11025, 8, 1, true, 0, 1,
         11025, 8},
        {"fallback takes the lowest rate offering stereo", {Stereo16At22050And44100}, 2, 11025, 8, 1, true, 0, 2, 22050,
         16},
        {"supported format on the first device", {AllStandardFormats, AllStandardFormats}, 2, 44100, 16, 0, true, 0, 2,
         44100, 16},
        {"first device lacks it: the next one is tried", {Stereo16At22050And44100, AllStandardFormats}, 1, 22050, 16, 0,
         true, 1, 1, 22050, 16},
        {"with acceptOther the first device is always taken", {Stereo16At22050And44100, AllStandardFormats}, 1, 22050,
         16, 1, true, 0, 1, 22050, 16},
        {"16 bits preferred at each rate, lowest rate wins",
         {StandardFormatBit(1, false, false) | StandardFormatBit(1, false, true) | StandardFormatBit(2, false, false)},
         1, 44100, 16, 1, true, 0, 1, 22050, 16},
        {"8 bits taken where only 8 is offered",
         {StandardFormatBit(0, false, false) | StandardFormatBit(2, false, true)}, 1, 22050, 16, 1, true, 0, 1, 11025,
         8},
        {"no device takes it without acceptOther", {Stereo16At22050And44100, Stereo16At22050And44100}, 1, 11025, 8, 0,
         false, 0, 0, 0, 0},
        {"no devices at all", {}, 1, 22050, 8, 1, false, 0, 0, 0, 0},
        {"16000 frames per second refused", {AllStandardFormats}, 1, 16000, 8, 1, false, 0, 0, 0, 0},
        {"three channels refused", {AllStandardFormats}, 3, 22050, 8, 1, false, 0, 0, 0, 0},
        {"12-bit samples refused", {AllStandardFormats}, 1, 22050, 12, 1, false, 0, 0, 0, 0},
    };
    for (const DeviceChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<WaveOutCaps> devices;
        for (uint32_t formats : c.deviceFormats)
            devices.push_back(Caps(formats));
        // A fresh system per case starts the counters at zero. It is declared before the player so
        // that it outlives the pointer the player holds.
        CountingWaveOutSystem system(devices);
        QelAudio audio;
        audio.SetWaveOutSystem(&system);
        EXPECT_EQ(audio.Initialize(c.channels, c.rate, c.bits, c.acceptOther, 0), c.initializes);
        EXPECT_EQ(audio.IsDeviceOpen(), c.initializes);
        const auto& counters = system.GetCounters();
        if (!c.initializes) {
            // A refused request must not open a device even briefly, so the count of opens is
            // checked as well as the open state.
            EXPECT_EQ(counters.opens, 0u);
            continue;
        }
        EXPECT_EQ(counters.openDevice, c.device);
        EXPECT_EQ(counters.openFormat.formatTag, 1);
        EXPECT_EQ(counters.openFormat.channels, c.openChannels);
        EXPECT_EQ(counters.openFormat.samplesPerSec, uint32_t(c.openRate));
        EXPECT_EQ(counters.openFormat.bitsPerSample, c.openBits);
        // The derived fields must follow the format opened, not the one requested. For 22050
        // stereo 16-bit the frame is 2 * 16 / 8 = 4 bytes and the byte rate is 22050 * 4 = 88200.
        EXPECT_EQ(counters.openFormat.blockAlign, c.openChannels * c.openBits / 8);
        EXPECT_EQ(counters.openFormat.avgBytesPerSec, uint32_t(c.openRate * c.openChannels * c.openBits / 8));
        EXPECT_EQ(audio.GetOutputFormat().samplesPerSec, uint32_t(c.openRate));
    }
}

// The flag index is rate step * 4, plus 2 for stereo, plus 1 for 16 bits. The device offers 16-bit
// stereo at steps 1 and 2, giving 4 + 2 + 1 = 7 and 8 + 2 + 1 = 11; the other flags must stay
// false.
TEST(AudioDevice, FormatFlagsFollowRateThenChannelsThenBits)
{
    CountingWaveOutSystem system({Caps(Stereo16At22050And44100)});
    QelAudio audio;
    audio.SetWaveOutSystem(&system);
    ASSERT_TRUE(audio.Initialize(2, 22050, 16, 0, 0));
    for (int i = 0; i < QelAudio::FormatCount; ++i)
        EXPECT_EQ(audio.IsFormatSupported(i), i == 7 || i == 11) << "flag " << i;
    EXPECT_EQ(audio.GetDeviceCount(), 1u);
}

// A player on counting devices with a sound package of a few blocks.
class AudioPlayer : public ScratchDir {
protected:
    void SetUp() override
    {
        // The base set-up creates the scratch directory that PathOf needs, so it has to run first.
        ScratchDir::SetUp();
        QelSndBlock tick, chime, stereo;
        // Silence, the highest and the lowest value of unsigned 8-bit sound, which makes both ends
        // of the range visible after widening to 16 bits.
        const Bytes tickSamples = {0x80, 0xFF, 0x00};
        ASSERT_TRUE(tick.SetSamples(1, 11025, 8, tickSamples.data(), tickSamples.size()));
        const Bytes chimeSamples = Ramp(2 * 2205);  // 0.1 s of 22050 mono 16-bit
        ASSERT_TRUE(chime.SetSamples(1, 22050, 16, chimeSamples.data(), chimeSamples.size()));
        // Four frames of two one-byte channels.
        const Bytes stereoSamples = Ramp(8);
        ASSERT_TRUE(stereo.SetSamples(2, 44100, 8, stereoSamples.data(), stereoSamples.size()));
        QelPackageWriter writer = QelPackageWriter::ForSounds();
        // The order of the Add calls fixes the package indexes: tick is 0, chime 1 and stereo 2,
        // so 3 is the first index past the end.
        ASSERT_TRUE(writer.Add("tick", tick));
        ASSERT_TRUE(writer.Add("chime", chime));
        ASSERT_TRUE(writer.Add("stereo", stereo));
        ASSERT_TRUE(writer.Write(PathOf("fx.qsg").c_str())) << writer.GetError();
        ASSERT_TRUE(group.Open(PathOf("fx.qsg").c_str()));
        // The player gets its devices here but is not initialised, so a test can choose its own
        // format, silence, or no device at all.
        audio.SetWaveOutSystem(&system);
    }

    // This is the chime's own format, so the chime is played unconverted and its stored length can
    // be compared with the device's byte count. A failed assertion here ends only this helper, not
    // the test that called it.
    void OpenMono16() { ASSERT_TRUE(audio.Initialize(1, 22050, 16, 0, 0)); }
    const CountingWaveOutSystem::Counters& Counters() const { return system.GetCounters(); }

    // Members are destroyed in reverse order, so the player goes before the device system it
    // points to. Keep system declared ahead of audio.
    CountingWaveOutSystem system{{Caps(AllStandardFormats)}};
    QelSndGroup group;
    QelAudio audio;
};

// Creating by name fits rate and sample size to the open device, while creating by index keeps the
// stored samples. A sound that can't be found still takes a slot: the handle is valid and its
// block is empty, so callers can't detect a missing sound from the handle.
TEST_F(AudioPlayer, SoundByNameIsConvertedToTheOutputAndByIndexIsNot)
{
    OpenMono16();
    QelGuider byName = audio.CreateSound(group, "tick");
    ASSERT_TRUE(byName.IsValid());
    const QelSndBlock* converted = audio.GetSound(byName);
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(converted->GetSamplesPerSec(), 22050);
    EXPECT_EQ(converted->GetBitsPerSample(), 16);
    // Doubling the rate repeats each of the three samples, then widening maps 0x80 to 0x0000, 0xFF
    // to 0x7F00 and 0x00 to 0x8000, stored low byte first. That makes 3 * 2 * 2 = 12 bytes.
    EXPECT_EQ(SamplesOf(*converted), (Bytes{0, 0x00, 0, 0x00, 0, 0x7F, 0, 0x7F, 0, 0x80, 0, 0x80}));

    // The channel count is never converted.
    QelGuider stereo = audio.CreateSound(group, "stereo");
    EXPECT_EQ(audio.GetSound(stereo)->GetChannels(), 2);
    // The length is unchanged although the block was converted: halving 44100 leaves 2 of the 4
    // frames, and widening doubles each from 2 to 4 bytes.
    EXPECT_EQ(audio.GetSound(stereo)->GetLength(), 8);

    // The suffix selects the index overload; a plain 0 is also a null pointer constant and could
    // stand for a name.
    QelGuider byIndex = audio.CreateSound(group, 0ul);
    const QelSndBlock* stored = audio.GetSound(byIndex);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetSamplesPerSec(), 11025);
    EXPECT_EQ(SamplesOf(*stored), (Bytes{0x80, 0xFF, 0x00}));

    QelGuider missing = audio.CreateSound(group, "no such sound");
    ASSERT_TRUE(missing.IsValid());
    EXPECT_EQ(audio.GetSound(missing)->GetLength(), 0);
    QelGuider pastEnd = audio.CreateSound(group, 3ul);
    ASSERT_TRUE(pastEnd.IsValid());
    EXPECT_EQ(audio.GetSound(pastEnd)->GetLength(), 0);
}

// No device is opened here, so creating and removing sounds is shown not to depend on one. Serials
// start at 1 and keep rising when a slot is used again.
TEST_F(AudioPlayer, FiveHundredSlotsThenTheNullHandleAndReuseWithANewSerial)
{
    std::vector<QelGuider> handles;
    for (unsigned long i = 0; i < QelAudio::SlotCount; ++i) {
        handles.push_back(audio.CreateSound(group, "tick"));
        ASSERT_TRUE(handles.back().IsValid()) << "sound " << i;
        ASSERT_EQ(handles.back().id, i + 1);
    }
    // A full table is reported by a null handle, in contrast to a missing sound, which gets a
    // valid one.
    EXPECT_FALSE(audio.CreateSound(group, "tick").IsValid());

    // RemoveSound clears the handle it is given, so a copy is taken to remember the slot address.
    QelGuider removed = handles[200];
    void* freedSlot = removed.object;
    ASSERT_TRUE(audio.RemoveSound(handles[200]));
    EXPECT_FALSE(handles[200].IsValid());
    EXPECT_EQ(handles[200].id, 0u);

    QelGuider reused = audio.CreateSound(group, "chime");
    ASSERT_TRUE(reused.IsValid());
    EXPECT_EQ(reused.object, freedSlot);
    EXPECT_EQ(reused.id, 501u);  // the refused 501st create used no serial
    // The chime took the only free slot, so the table is full again.
    EXPECT_FALSE(audio.CreateSound(group, "tick").IsValid());
}

// A handle is accepted only when its address is a slot of this player and its serial is the one
// now in that slot. The cases break one of these at a time.
TEST_F(AudioPlayer, HandlesGoStaleAfterRemoval)
{
    OpenMono16();
    QelGuider first = audio.CreateSound(group, "tick");
    const QelGuider staleCopy = first;
    ASSERT_TRUE(audio.RemoveSound(first));
    QelGuider second = audio.CreateSound(group, "chime");
    // The stale checks prove something only if the new sound took the same slot; with another
    // slot, the old handle could be refused merely because its slot is empty.
    ASSERT_EQ(second.object, staleCopy.object);

    // Removal may clear its argument, so the const copy can't be passed directly.
    QelGuider stale = staleCopy;
    EXPECT_FALSE(audio.RemoveSound(stale));
    EXPECT_TRUE(stale.IsValid());  // a refused removal leaves the handle as it was
    EXPECT_FALSE(audio.PlaySound(stale));
    EXPECT_EQ(audio.GetSound(stale), nullptr);
    EXPECT_EQ(Counters().writes, 0u);
    // The sound now in the slot is untouched.
    ASSERT_NE(audio.GetSound(second), nullptr);
    EXPECT_EQ(audio.GetSound(second)->GetLength(), 2 * 2205);

    QelGuider null;
    EXPECT_FALSE(audio.RemoveSound(null));
    EXPECT_FALSE(audio.PlaySound(null));
    // A handle of another manager names no slot of this player.
    int foreign = 0;
    QelGuider other;
    // The serial is a live one, so only the address can cause the refusal.
    other.id = second.id;
    other.object = &foreign;
    EXPECT_FALSE(audio.RemoveSound(other));
    EXPECT_FALSE(audio.PlaySound(other));
    QelGuider inside = second;
    // One byte into a real slot: a test of whether the address lies within the table would let it
    // through, so the address has to be the start of a slot.
    inside.object = static_cast<char*>(second.object) + 1;
    EXPECT_FALSE(audio.RemoveSound(inside));
}

// The device finishing a sound does not release it; the player notices only when OnTimer is
// called, and until then the sound remains current.
TEST_F(AudioPlayer, PlayedSoundIsCountedWholeAndReleasedByTheTick)
{
    OpenMono16();
    QelGuider chime = audio.CreateSound(group, "chime");
    ASSERT_TRUE(audio.PlaySound(chime));
    EXPECT_EQ(audio.GetCurrentSound(), chime);
    EXPECT_EQ(Counters().writes, 1u);

    system.Advance(50);
    audio.OnTimer();
    EXPECT_EQ(audio.GetCurrentSound(), chime) << "released before the device finished";
    // 50 ms at 22050 frames per second is 1102.5 frames, counted as 1102.
    EXPECT_EQ(Counters().framesPlayed, 1102u);

    system.Advance(100);
    // The clock now stands at 150 ms but the chime has only 100 ms of sound, so the count stops at
    // its 2205 frames.
    EXPECT_EQ(Counters().framesPlayed, 2205u);
    EXPECT_EQ(Counters().bytesPlayed, uint64_t(audio.GetSound(chime)->GetLength()));
    const unsigned resetsBefore = Counters().resets;
    // The result is false even on the tick that releases a sound, so it can't be used to detect
    // the release.
    EXPECT_FALSE(audio.OnTimer());
    EXPECT_FALSE(audio.GetCurrentSound().IsValid());
    EXPECT_EQ(Counters().resets, resetsBefore + 1);
    audio.OnTimer();
    EXPECT_EQ(Counters().resets, resetsBefore + 1) << "a released sound is released once";
}

TEST_F(AudioPlayer, StartingASoundStopsTheOneBefore)
{
    OpenMono16();
    QelGuider chime = audio.CreateSound(group, "chime");
    QelGuider tick = audio.CreateSound(group, "tick");
    ASSERT_TRUE(audio.PlaySound(chime));
    system.Advance(20);
    // 20 ms is about 441 of the 2205 chime frames. The count is taken before the switch so that
    // any chime frame played afterwards shows up in the total.
    const uint64_t chimeFrames = Counters().framesPlayed;
    ASSERT_GT(chimeFrames, 0u);
    ASSERT_TRUE(audio.PlaySound(tick));
    EXPECT_EQ(audio.GetCurrentSound(), tick);
    // Only the tick is queued: 6 frames of 2 bytes. Chime data left behind would make this larger.
    EXPECT_EQ(system.GetBytesQueued(), 12u);
    system.PlayToEnd();
    // The rest of the chime never played; the tick (6 converted frames) did.
    EXPECT_EQ(Counters().framesPlayed, chimeFrames + 6);
    audio.OnTimer();
    EXPECT_FALSE(audio.GetCurrentSound().IsValid());
}

TEST_F(AudioPlayer, StopAndRemoveWhilePlaying)
{
    OpenMono16();
    // Stopping with nothing to stop succeeds as long as a device is open; without one it fails, as
    // the test without a device shows.
    EXPECT_TRUE(audio.StopSound()) << "nothing playing on an open device";
    QelGuider chime = audio.CreateSound(group, "chime");
    ASSERT_TRUE(audio.PlaySound(chime));
    ASSERT_TRUE(audio.StopSound());
    EXPECT_FALSE(audio.GetCurrentSound().IsValid());
    EXPECT_EQ(system.GetBytesQueued(), 0u);

    // Stopping keeps the sound in its slot, so the same handle plays again.
    ASSERT_TRUE(audio.PlaySound(chime));
    // Removal clears this copy while chime keeps its old serial for the last check.
    QelGuider handle = chime;
    ASSERT_TRUE(audio.RemoveSound(handle));
    EXPECT_FALSE(audio.GetCurrentSound().IsValid());
    EXPECT_EQ(system.GetBytesQueued(), 0u);
    system.PlayToEnd();
    // The clock was not advanced while the chime was queued, so a single frame here would mean
    // that stop or remove had left data on the device.
    EXPECT_EQ(Counters().framesPlayed, 0u);
    EXPECT_FALSE(audio.RemoveSound(chime)) << "already removed";
}

TEST_F(AudioPlayer, WithoutADeviceOrWhenSilentNothingPlays)
{
    QelGuider tick = audio.CreateSound(group, "tick");
    ASSERT_TRUE(tick.IsValid());
    EXPECT_FALSE(audio.PlaySound(tick)) << "never initialised";
    EXPECT_FALSE(audio.StopSound());
    EXPECT_FALSE(audio.OnTimer());

    // The last argument asks for silence. Initialize then succeeds without opening a device, so
    // its result alone does not mean that sounds can be played.
    ASSERT_TRUE(audio.Initialize(1, 22050, 16, 0, 1));
    EXPECT_TRUE(audio.IsSilent());
    EXPECT_FALSE(audio.IsDeviceOpen());
    EXPECT_EQ(Counters().opens, 0u);
    // The output format stays zeroed although a valid one was requested, because no device was
    // opened with it.
    EXPECT_EQ(audio.GetOutputFormat().samplesPerSec, 0u);
    EXPECT_FALSE(audio.PlaySound(tick));
    EXPECT_FALSE(audio.StopSound());
    EXPECT_EQ(Counters().writes, 0u);
}

TEST_F(AudioPlayer, OpenThatFailsStillInitialisesButPlaysNothing)
{
    OpenMono16();
    // The counting system opens one device at a time, so a second player's open fails.
    QelAudio second;
    second.SetWaveOutSystem(&system);
    // Success here means that a device accepting the format was found. Whether it opened is told
    // by IsDeviceOpen and GetLastResult.
    EXPECT_TRUE(second.Initialize(1, 22050, 16, 0, 0));
    EXPECT_FALSE(second.IsDeviceOpen());
    EXPECT_NE(second.GetLastResult(), 0u);
    QelGuider tick = second.CreateSound(group, "tick");
    EXPECT_FALSE(second.PlaySound(tick));
}

TEST_F(AudioPlayer, ExitStopsAndClosesTheDevice)
{
    OpenMono16();
    QelGuider chime = audio.CreateSound(group, "chime");
    ASSERT_TRUE(audio.PlaySound(chime));
    audio.Exit();
    EXPECT_EQ(audio.GetLastResult(), 0u);
    EXPECT_FALSE(Counters().isOpen);
    EXPECT_EQ(Counters().closes, 1u);
    EXPECT_FALSE(audio.GetCurrentSound().IsValid());
    // The handle is still good, so the refusal comes from the missing device.
    EXPECT_FALSE(audio.PlaySound(chime));
    // A second Exit must not close the device twice; it reports the lack of a device through the
    // last result.
    audio.Exit();
    EXPECT_EQ(Counters().closes, 1u);
    EXPECT_NE(audio.GetLastResult(), 0u);
    // The sounds stay loaded; a new device plays them.
    ASSERT_TRUE(audio.Initialize(1, 22050, 16, 0, 0));
    EXPECT_TRUE(audio.PlaySound(chime));
}

TEST_F(AudioPlayer, VolumeAndBufferSize)
{
    // Before a device is open, zero can mean failure as well as no volume, so the last result has
    // to be read with it.
    EXPECT_EQ(audio.GetVolumn(), 0u);
    EXPECT_NE(audio.GetLastResult(), 0u);
    ASSERT_TRUE(audio.Initialize(2, 22050, 16, 0, 0));
    // The two 16-bit halves differ, so swapping them or losing one would show.
    audio.SetVolumn(0x8000FFFF);
    EXPECT_EQ(Counters().volume, 0x8000FFFFu);
    EXPECT_EQ(audio.GetVolumn(), 0x8000FFFFu);
    EXPECT_EQ(audio.GetLastResult(), 0u);

    audio.SetBuferSizeInTime(500);
    EXPECT_EQ(audio.GetBuferSizeInTime(), 500);
    // The size in time is in milliseconds: 88200 * 500 / 1000 = 44100 bytes.
    EXPECT_EQ(audio.GetBuferSizeInBytes(), 44100);  // 88200 bytes a second
}

} // namespace
