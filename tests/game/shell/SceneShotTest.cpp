#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/platform/HeadlessHost.h"
#include "qel/platform/PngFile.h"
#include "qel/platform/TextCodec.h"

using namespace qel::platform;

namespace {

const unsigned char* Colour(uint16_t& slot, uint16_t value) {
    slot = value;
    return reinterpret_cast<const unsigned char*>(&slot);
}

uint16_t FramePixel(const uint16_t* frame, int x, int y) { return frame[y * 640 + x]; }

}  // namespace

// A whole frame through the compositor and the headless host's shot: a background, two
// overlapping masked sprites, a mirrored one and a line of Kai text, each checked where it shows.
TEST(SceneShot, OverlappingMaskedMirroredAndTextSpritesReachTheShot) {
    std::vector<ScriptEvent> script;
    std::string error;
    auto dir = std::filesystem::path(std::getenv("QEL_SHOT_DIR") ? std::getenv("QEL_SHOT_DIR")
                                                                  : std::filesystem::temp_directory_path().string());
    std::string shot = (dir / "scene_shot.png").string();
    ASSERT_TRUE(ParseScript("0 shot " + shot + "\n", script, &error)) << error;
    HeadlessHost host(script, 1);
    SetCurrentHost(&host);
    {
        QelOffScreenBuffer buffer;
        buffer.Initialize(QelPicBlock::Color16, QelOffScreenBuffer::ShowSectionScreen, 640, 480, &host);
        buffer.SetMainVisibleRect(0, 0, 639, 479);
        uint16_t c = 0;
        const uint16_t kMask = 0x7C1F, kSky = 0x3DEF, kRed = 0x7C00, kGreen = 0x03E0, kYellow = 0x7FE0;

        QelGuider back = buffer.CreatePicFromScreen(0, 0, 639, 479);
        buffer.GetPicBlockPtr(back)->Fill(Colour(c, kSky));
        buffer.CreateSprite(back, 1000);  // a smaller depth is nearer the viewer

        // Two discs in 80 x 100 boxes whose corners are mask colour; the green one overlaps the red.
        auto disc = [&](uint16_t colour) {
            QelGuider pic = buffer.CreatePicFromScreen(0, 0, 79, 99);
            QelPicBlock* block = buffer.GetPicBlockPtr(pic);
            block->Fill(Colour(c, kMask));
            block->SetMask(Colour(c, kMask));
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 80; ++x)
                    if ((x - 40) * (x - 40) + (y - 50) * (y - 50) < 38 * 38)
                        *reinterpret_cast<uint16_t*>(block->GetPixel(x, y)) = colour;
            return pic;
        };
        QelGuider red = disc(kRed), green = disc(kGreen);
        QelGuider s1 = buffer.CreateSprite(red, 50);
        buffer.MoveSprite(s1, 100, 100);
        QelGuider s2 = buffer.CreateSprite(green, 40);
        buffer.MoveSprite(s2, 150, 120);

        // A flag: a bar on the left of its picture, shown mirrored so the bar is on the right.
        QelGuider flag = buffer.CreatePicFromScreen(0, 0, 59, 39);
        QelPicBlock* fb = buffer.GetPicBlockPtr(flag);
        fb->Fill(Colour(c, kMask));
        fb->SetMask(Colour(c, kMask));
        fb->Fill(0, 0, 9, 39, Colour(c, kYellow));
        QelGuider s3 = buffer.CreateSprite(flag, 30);
        buffer.MoveSprite(s3, 400, 100);
        buffer.SetHReverse(s3, true);

        QelGuider text = buffer.CreateSprite(buffer.CreatePicFromScreen(0, 0, 0, 0), 10);
        uint16_t white = 0x7FFF;
        ASSERT_TRUE(buffer.SetText(text, Big5("天降仙緣 Kai"), reinterpret_cast<const unsigned char*>(&white)));
        buffer.MoveSprite(text, 200, 300);

        buffer.Redraw(true, true);
        int w = 0, h = 0;
        const uint16_t* frame = host.LastFrame(w, h);
        ASSERT_NE(frame, nullptr);
        ASSERT_EQ(w, 640);
        EXPECT_EQ(FramePixel(frame, 101, 101), kSky);     // red box corner: masked away
        EXPECT_EQ(FramePixel(frame, 140, 150), kRed);     // red disc alone
        EXPECT_EQ(FramePixel(frame, 185, 165), kGreen);   // overlap: the green disc is above
        EXPECT_EQ(FramePixel(frame, 151, 121), kRed);     // green box corner: the red disc shows through
        EXPECT_EQ(FramePixel(frame, 228, 121), kSky);     // and its other corner over the sky
        EXPECT_EQ(FramePixel(frame, 455, 120), kYellow);  // mirrored bar on the right
        EXPECT_EQ(FramePixel(frame, 404, 120), kSky);
        int lit = 0;
        for (int y = 300; y < 316; ++y)
            for (int x = 200; x < 296; ++x) lit += FramePixel(frame, x, y) == white;
        EXPECT_GT(lit, 150);  // the glyphs' strokes
        EXPECT_LT(lit, 96 * 16 / 2);
    }
    EXPECT_EQ(host.WaitMessage().message, 0x113u);  // the shot is taken on the way to the timer
    RgbaImage img;
    ASSERT_TRUE(ReadPng(shot, img, &error)) << error;
    EXPECT_EQ(img.width, 640);
    const uint8_t* px = &img.pixels[(165 * 640 + 185) * 4];
    EXPECT_EQ(px[1], 255);  // green in the written file
    SetCurrentHost(nullptr);
}
