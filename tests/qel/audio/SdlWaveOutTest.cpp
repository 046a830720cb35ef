// The real wave-out backend on SDL's dummy audio driver: a device opens, plays a short sound to
// its end and closes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "AudioTestSupport.h"
#include "qel/audio/QelAudio.h"
#include "qel/image/QelPackageWriter.h"

namespace {

using SdlWaveOut = ScratchDir;

TEST_F(SdlWaveOut, DummyDevicePlaysASoundToItsEnd)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    QelSndBlock beep;
    const Bytes samples = Ramp(2 * 2 * 441);  // 20 ms of 22050 stereo 16-bit
    ASSERT_TRUE(beep.SetSamples(2, 22050, 16, samples.data(), samples.size()));
    QelPackageWriter writer = QelPackageWriter::ForSounds();
    ASSERT_TRUE(writer.Add("beep", beep));
    ASSERT_TRUE(writer.Write(PathOf("beep.qsg").c_str())) << writer.GetError();
    QelSndGroup group;
    ASSERT_TRUE(group.Open(PathOf("beep.qsg").c_str()));

    QelAudio audio;
    ASSERT_TRUE(audio.Initialize(2, 22050, 16, 1, 0));
    ASSERT_TRUE(audio.IsDeviceOpen()) << "open result " << audio.GetLastResult();
    EXPECT_GE(audio.GetDeviceCount(), 1u);
    audio.SetVolumn(0x40004000);
    EXPECT_EQ(audio.GetVolumn(), 0x40004000u);

    QelGuider handle = audio.CreateSound(group, "beep");
    ASSERT_TRUE(audio.PlaySound(handle));
    EXPECT_EQ(audio.GetLastResult(), 0u);
    // The dummy driver pulls samples in real time; wait for the device to finish, not for speed.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (audio.GetCurrentSound().IsValid() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        audio.OnTimer();
    }
    EXPECT_FALSE(audio.GetCurrentSound().IsValid()) << "the device never finished the sound";

    ASSERT_TRUE(audio.PlaySound(handle));
    EXPECT_TRUE(audio.StopSound());
    audio.Exit();
    EXPECT_EQ(audio.GetLastResult(), 0u);
    EXPECT_FALSE(audio.IsDeviceOpen());
}

} // namespace
