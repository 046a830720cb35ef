// An animation set played from a package: a set of four frames (a bar turning a quarter round,
// drawn here in code) and two units that show them is written to a .QAS file, opened again and
// played: "spin" loops where it stands, "walk" plays once while the program moves it.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <qel/anim/QelAnimSet.h>
#include <qel/anim/QelAnimSetWriter.h>
#include <qel/app/QafMessages.h>
#include <qel/compositor/QelOffScreenBuffer.h>

#include "../common/ExampleHost.h"

namespace {

constexpr long kWidth = 640, kHeight = 480, kSide = 64;
constexpr int kShotTick = 7;
constexpr uint16_t kBack = 0x1CE7, kMask = 0x7C1F;
constexpr uint16_t kFrameColours[4] = {0x7E00, 0x03E0, 0x001F, 0x7FE0};

// Frame k: a bar through the middle of a square of the mask colour, turned k eighths of a turn.
QelPicBlock Frame(int k) {
    QelPicBlock picture(QelPicBlock::Color16, kSide, kSide, reinterpret_cast<const unsigned char*>(&kMask));
    picture.SetMask(reinterpret_cast<const unsigned char*>(&kMask));
    const double angle = k * M_PI / 4, c = kSide / 2.0;
    for (long y = 0; y < kSide; ++y)
        for (long x = 0; x < kSide; ++x) {
            const double px = x + 0.5 - c, py = y + 0.5 - c;
            const double along = px * std::cos(angle) + py * std::sin(angle), across = -px * std::sin(angle) + py * std::cos(angle);
            if (std::fabs(along) < c - 4 && std::fabs(across) < 5) std::memcpy(picture.GetPixel(x, y), &kFrameColours[k], 2);
        }
    return picture;
}

}  // namespace

int main(int argc, char** argv) {
    example::ExampleHost made = example::OpenHost(argc, argv, kShotTick, "QEL: an animation set");
    if (!made.host) return 1;

    // The set: the pictures once, and units that name them frame by frame with an offset each.
    const std::string path = (std::filesystem::temp_directory_path() / "qel_example_spin.QAS").string();
    QelAnimSetWriter writer(QelAnimSet::OpenOnDemand);
    for (int k = 0; k < 4; ++k) writer.AddPicture(Frame(k));
    using Frames = std::vector<QelAnimSetWriter::Frame>;
    // A frame is {picture, x offset, y offset} from the unit's base point; z is its depth.
    const bool written = writer.AddUnit("spin", QelAnimSet::PlayLoop, 120, 200, 10, Frames{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}) &&
                         writer.AddUnit("walk", QelAnimSet::PlayOnce, 300, 200, 10,
                                        Frames{{0, 0, 0}, {1, 8, -8}, {2, 16, -16}, {3, 24, -8}, {0, 32, 0}}) &&
                         writer.Write(path.c_str());
    if (!written) {
        std::fprintf(stderr, "animation_set: %s\n", writer.GetError().c_str());
        return 1;
    }

    QelOffScreenBuffer osb;
    osb.Initialize(QelPicBlock::Color16, QelOffScreenBuffer::ShowSectionScreen, kWidth, kHeight, made.host.get());
    osb.SetMainVisibleRect(0, 0, kWidth - 1, kHeight - 1);
    QelGuider back = osb.CreatePic(QelGuider());
    osb.GetPicBlockPtr(back)->Reset(QelPicBlock::Color16, kWidth, kHeight, reinterpret_cast<const unsigned char*>(&kBack));
    osb.CreateSprite(back, 100);

    QelAnimSet set;
    if (!set.Open(path.c_str())) {
        std::fprintf(stderr, "animation_set: cannot open %s\n", path.c_str());
        return 1;
    }
    set.SetOffScreenBufferPtr(&osb);
    QelGuider spin = set.CreateAnim("spin"), walk = set.CreateAnim("walk");
    set.ActiveAnim(spin);
    set.ActiveAnim(walk);
    osb.Redraw(true, true);
    made.host->StartTimer(1, 100);

    long walkX = 300;
    const int status = example::RunUntilQuit(made, [&](const qel::platform::HostMessage& message) {
        if (message.message != WM_TIMER) return;
        set.TimerClick(false);  // each run to its next frame
        walkX += 10;
        set.MoveAnim(walk, walkX, 200, 0);  // the base point moves; the frame keeps its offset
        osb.RedrawChanged(true);
    });
    set.DestroyAnim(spin);
    set.DestroyAnim(walk);
    set.Close();
    std::filesystem::remove(path);
    if (made.headless) std::printf("animation_set: the walk's base point ended at x %ld\n", walkX);
    return status;
}
