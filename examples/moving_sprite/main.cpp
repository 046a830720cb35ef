// A window with a moving sprite and a sound: a ball (a picture with a mask colour, so only the
// disc shows) crosses a sky, and a short tone, put in a sound package made at the start, plays
// each time the ball comes to the middle.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include <qel/app/QafMessages.h>
#include <qel/audio/QelAudio.h>
#include <qel/audio/QelSndBlock.h>
#include <qel/compositor/QelOffScreenBuffer.h>
#include <qel/image/QelDataGroup.h>
#include <qel/image/QelPackageWriter.h>
#include <qel/platform/WaveOut.h>

#include "../common/ExampleHost.h"
#include "../common/Pictures.h"

namespace {

using example::Bytes;
using example::Filled;
constexpr long kWidth = 640, kHeight = 480, kBall = 48, kStep = 16;
constexpr int kShotTick = 25;
// 5-5-5 colours: red in the high bits.
constexpr uint16_t kSky = 0x3DDF, kGround = 0x1AA4, kBallColour = 0x7E40, kMask = 0x7C1F;

// A disc on the mask colour: the mask colour is not drawn, so the ball is round.
QelGuider Ball(QelOffScreenBuffer& osb) {
    QelGuider picture = Filled(osb, kBall, kBall, kMask);
    QelPicBlock* block = osb.GetPicBlockPtr(picture);
    block->SetMask(Bytes(kMask));
    const double r = kBall / 2.0;
    for (long y = 0; y < kBall; ++y)
        for (long x = 0; x < kBall; ++x)
            if (std::hypot(x + 0.5 - r, y + 0.5 - r) < r) std::memcpy(block->GetPixel(x, y), &kBallColour, 2);
    return picture;
}

// A quarter second of a 660 Hz tone, 16-bit mono at 22050 samples a second.
QelSndBlock Tone() {
    std::vector<int16_t> samples(22050 / 4);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(6000 * std::sin(2 * M_PI * 660 * static_cast<double>(i) / 22050));
    QelSndBlock tone;
    tone.SetSamples(1, 22050, 16, samples.data(), static_cast<unsigned long>(samples.size() * 2));
    return tone;
}

}  // namespace

int main(int argc, char** argv) {
    example::ExampleHost made = example::OpenHost(argc, argv, kShotTick, "QEL: a moving sprite and a sound");
    if (!made.host) return 1;

    // The sound lives in a sound package, as a game's sounds do.
    const std::string package = (std::filesystem::temp_directory_path() / "qel_example_tone.QSG").string();
    QelSndBlock tone = Tone();
    QelPackageWriter writer = QelPackageWriter::ForSounds();
    if (!writer.Add("tone", tone) || !writer.Write(package.c_str())) {
        std::fprintf(stderr, "moving_sprite: %s\n", writer.GetError().c_str());
        return 1;
    }
    QelSndGroup sounds;
    sounds.Open(package.c_str());

    // Headless, the sound plays into a counting device on the virtual clock.
    qel::platform::CountingWaveOutSystem silentDevice{{qel::platform::WaveOutCaps{"counting", qel::platform::AllStandardFormats, 1}}};
    QelAudio audio;
    if (made.headless) audio.SetWaveOutSystem(&silentDevice);
    audio.SetTimerClick(100);
    audio.Initialize(1, 22050, 16, 0, 0);
    QelGuider sound = audio.CreateSound(sounds, "tone");

    QelOffScreenBuffer osb;
    osb.Initialize(QelPicBlock::Color16, QelOffScreenBuffer::ShowSectionScreen, kWidth, kHeight, made.host.get());
    osb.SetMainVisibleRect(0, 0, kWidth - 1, kHeight - 1);
    // A smaller depth is nearer: the ball (1) before the ground (50) before the sky (100).
    osb.CreateSprite(Filled(osb, kWidth, kHeight, kSky), 100);
    QelGuider ground = osb.CreateSprite(Filled(osb, kWidth, 120, kGround), 50);
    osb.MoveSprite(ground, 0, kHeight - 120);
    QelGuider ball = osb.CreateSprite(Ball(osb), 1);
    long x = 0;
    osb.MoveSprite(ball, x, kHeight - 120 - kBall);
    osb.Redraw(true, true);
    made.host->StartTimer(1, 100);

    const int status = example::RunUntilQuit(made, [&](const qel::platform::HostMessage& message) {
        if (message.message != WM_TIMER) return;
        x = (x + kStep) % kWidth;
        osb.MoveSprite(ball, x, kHeight - 120 - kBall);
        osb.RedrawChanged(true);
        if (x == (kWidth / 2 / kStep) * kStep) audio.PlaySound(sound);
        audio.OnTimer();
        silentDevice.Advance(100);
    });
    audio.RemoveSound(sound);
    audio.Exit();
    std::filesystem::remove(package);
    if (made.headless) {
        const uint64_t played = silentDevice.GetCounters().framesPlayed;
        std::printf("moving_sprite: the ball is at x %ld; %llu sample frames of the tone played\n", x,
                    static_cast<unsigned long long>(played));
        if (played == 0) return 1;  // the tone must have been heard
    }
    return status;
}
