// A text sprite and a screen effect: a line of text is set into a sprite with the default font
// (its picture is as wide as the line), then the whole frame dissolves into ever larger mosaic
// cells; the shot is taken in the effect's second step.
#include <cstdint>
#include <cstdio>

#include <qel/app/QafMessages.h>
#include <qel/compositor/QelOffScreenBuffer.h>
#include <qel/platform/Font.h>

#include "../common/ExampleHost.h"
#include "../common/Pictures.h"

namespace {

using example::Bytes;
using example::Filled;
constexpr long kWidth = 640, kHeight = 480;
constexpr int kEffectTick = 10, kShotTick = 12;
constexpr long kLargestCell = 12;  // pixels
constexpr long kEffectMs = 1000;  // ten ticks of 100 ms
constexpr uint16_t kNight = 0x0849, kMoon = 0x7FF6, kInk = 0x7FFF, kTextMask = 0x0000;

}  // namespace

int main(int argc, char** argv) {
    example::ExampleHost made = example::OpenHost(argc, argv, kShotTick, "QEL: a text sprite and a screen effect");
    if (!made.host) return 1;

    QelOffScreenBuffer osb;
    osb.Initialize(QelPicBlock::Color16, QelOffScreenBuffer::ShowSectionScreen, kWidth, kHeight, made.host.get());
    osb.SetMainVisibleRect(0, 0, kWidth - 1, kHeight - 1);
    osb.SetTimerClick(100);  // the effects step once a tick of 100 ms
    osb.CreateSprite(Filled(osb, kWidth, kHeight, kNight), 100);
    QelGuider moon = osb.CreateSprite(Filled(osb, 120, 120, kMoon), 50);
    osb.MoveSprite(moon, 460, 60);

    // A text sprite starts from any picture; SetTextUtf8 gives it the measured line in the font.
    qel::platform::Font font;
    if (!font.Create("DejaVu Serif", 32, 0, 700)) {
        std::fprintf(stderr, "text_and_effect: no font\n");
        return 1;
    }
    QelGuider title = osb.CreateSprite(Filled(osb, 1, 1, kTextMask), 1);
    if (!osb.SetTextUtf8(title, "Hello from a text sprite", Bytes(kInk), Bytes(kTextMask), &font)) {
        std::fprintf(stderr, "text_and_effect: the text could not be set\n");
        return 1;
    }
    const long textWidth = osb.GetSpritePtr(title)->GetPicPtr()->GetWidth();
    osb.MoveSprite(title, (kWidth - textWidth) / 2, 300);
    osb.Redraw(true, true);
    made.host->StartTimer(1, 100);

    int tick = 0;
    const int status = example::RunUntilQuit(made, [&](const qel::platform::HostMessage& message) {
        if (message.message != WM_TIMER) return;
        // Mosaic cells from 1 to kLargestCell pixels over the effect's second.
        if (++tick == kEffectTick) osb.MosiacOut(kEffectMs, 1, kLargestCell);
        if (osb.OnTimer()) osb.DrawToScreen(0, 0);
    });
    if (made.headless) std::printf("text_and_effect: a line %ld pixels wide, %d ticks\n", textWidth, tick);
    return status;
}
