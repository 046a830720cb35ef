// A program built only on the installed QEL: a square sprite crosses a 640 x 480 frame one step a
// tick under the headless host, which takes a shot; the frame shot is then checked.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <qel/app/QafMessages.h>
#include <qel/compositor/QelOffScreenBuffer.h>
#include <qel/platform/HeadlessHost.h>
#include <qel/platform/PngFile.h>

namespace {

// 5-5-5 colours.
constexpr uint16_t kSky = 0x2D7F;
constexpr uint16_t kSquare = 0x7E00;
// This value differs from both fill colours, so neither picture contains a pixel of the mask
// colour.
constexpr uint16_t kMask = 0x7C1F;
// Thirty steps of 12 take the square to x 360, so its right edge stays inside the 640 columns and
// its starting columns 0 to 39 are uncovered again.
constexpr long kSide = 40, kStep = 12, kTop = 220;
constexpr int kShotTick = 30;

// The result points into the caller's variable, so it can be used only while that variable lives.
const unsigned char* Colour(const uint16_t& v) { return reinterpret_cast<const unsigned char*>(&v); }

QelGuider FilledPicture(QelOffScreenBuffer& osb, long width, long height, uint16_t fill) {
    QelGuider picture = osb.CreatePic(QelGuider());
    QelPicBlock* block = osb.GetPicBlockPtr(picture);
    block->Reset(QelPicBlock::Color16, width, height, Colour(fill));
    block->SetMask(Colour(kMask));
    return picture;
}

int Fail(const std::string& why) {
    std::fprintf(stderr, "moving_square: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return Fail("usage: moving_square SHOT.png");
    const std::string shot = argv[1];
    // The shot and the end come in the same tick, so the shot holds the last frame presented.
    const std::string script = std::to_string(kShotTick) + " shot " + shot + "\n" + std::to_string(kShotTick) + " quit\n";
    std::vector<qel::platform::ScriptEvent> events;
    std::string error;
    if (!qel::platform::ParseScript(script, events, &error)) return Fail(error);
    // The events are moved into the host, so `events` must not be read after this.
    qel::platform::HeadlessHost host(std::move(events), 0);
    qel::platform::SetCurrentHost(&host);

    QelOffScreenBuffer osb;
    osb.Initialize(QelPicBlock::Color16, QelOffScreenBuffer::ShowSectionScreen, 640, 480, &host);
    // The corners are given as the last column and row, 639 and 479, not as a width and height.
    osb.SetMainVisibleRect(0, 0, 639, 479);
    // A smaller depth is nearer: the square (1) in front of the sky (100).
    osb.CreateSprite(FilledPicture(osb, 640, 480, kSky), 100);
    QelGuider square = osb.CreateSprite(FilledPicture(osb, kSide, kSide, kSquare), 1);
    long x = 0;
    osb.MoveSprite(square, x, kTop);
    osb.Redraw(true, true);

    int status = 0;
    // The loop has no other way out: the script's quit reaches it as a HostQuit thrown while it
    // runs.
    try {
        for (;;) {
            // Other messages are skipped without a step, so x counts timer ticks alone.
            if (host.WaitMessage().message != WM_TIMER) continue;
            x += kStep;
            osb.MoveSprite(square, x, kTop);
            osb.RedrawChanged(true);
        }
    } catch (const qel::platform::HostQuit& quit) {
        status = quit.status;
    }
    // The host is a local object, so the global pointer to it is cleared before it goes out of
    // scope.
    qel::platform::SetCurrentHost(nullptr);
    if (status != 0 || host.FailedShots() != 0) return Fail("the run ended with status " + std::to_string(status));

    int width = 0, height = 0;
    const uint16_t* frame = host.LastFrame(width, height);
    if (!frame || width != 640 || height != 480) return Fail("no 640 x 480 frame was presented");
    // Rows follow each other without padding, so the width doubles as the stride. The null check
    // above has to come before any call.
    auto at = [&](long px, long py) { return frame[py * width + px]; };
    if (x != kStep * kShotTick) return Fail("the square made " + std::to_string(x / kStep) + " steps, not " + std::to_string(kShotTick));
    // With x at 360 the square covers columns 360 to 399 and rows 220 to 259. The probes are its
    // centre (380, 240), the pixels just left and right of its top row, (359, 220) and (400, 220),
    // and the centre of its starting place, (20, 240), which must be sky again.
    if (at(x + kSide / 2, kTop + kSide / 2) != kSquare || at(x - 1, kTop) != kSky || at(x + kSide, kTop) != kSky ||
        at(kSide / 2, kTop + kSide / 2) != kSky)
        return Fail("the frame does not show the square at x " + std::to_string(x) + " on the sky alone");

    qel::platform::RgbaImage png;
    if (!qel::platform::ReadPng(shot, png, &error)) return Fail(error);
    // The last argument is the row length in bytes: 640 pixels of 2 bytes make 1280.
    const qel::platform::RgbaImage expected = qel::platform::Rgba555(frame, width, height, width * 2);
    // Exact equality of the pixels holds only if writing and reading the PNG loses nothing.
    if (png.width != expected.width || png.height != expected.height || png.pixels != expected.pixels)
        return Fail("the shot " + shot + " is not the frame presented");
    std::printf("moving_square: the square crossed to x %ld in %d ticks; shot %s (%d x %d)\n", x, kShotTick,
                shot.c_str(), png.width, png.height);
    return 0;
}
