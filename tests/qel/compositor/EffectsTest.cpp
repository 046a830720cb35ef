// Screen effects stepped on the compositor's ticks, each run to its final picture.
#include "CompositorFixture.h"

namespace {

class EffectsTest : public CompositorFixture {
protected:
    void SetUp() override {
        MakeMain(32, 16);
        osb.SetTimerClick(100);
    }

    // Runs OnTimer until it reports no change; returns how many ticks changed the picture.
    int RunToEnd() {
        int steps = 0;
        while (osb.OnTimer()) {
            if (++steps > 1000) break;
        }
        return steps;
    }
};

TEST_F(EffectsTest, RandomPictureEndsAsTheWholePicture) {
    QelGuider pic = MakePic(20, 5, 0);
    for (long y = 0; y < 5; ++y)
        for (long x = 0; x < 20; ++x) SetPixelAt(*osb.GetPicBlockPtr(pic), x, y, uint16_t(1 + y * 20 + x));
    QelGuider sprite = osb.CreateSprite(pic, 1);
    osb.MoveSprite(sprite, 3, 4);
    osb.SetSpriteVisible(sprite, false);
    osb.Redraw(false, false);
    std::vector<uint16_t> blank = Snapshot(Main());

    ASSERT_TRUE(osb.PutImageRandomly(1000, sprite, false));
    EXPECT_FALSE(osb.PutImageRandomly(1000, sprite, false));  // one effect per buffer

    // 10 pixels per tick; 11 ticks in all, the last one after the duration.
    auto shown = [&] {
        int n = 0;
        for (long y = 0; y < 5; ++y)
            for (long x = 0; x < 20; ++x) n += PixelAt(Main(), 3 + x, 4 + y) == uint16_t(1 + y * 20 + x);
        return n;
    };
    for (int step = 1; step <= 10; ++step) {
        ASSERT_TRUE(osb.OnTimer());
        EXPECT_EQ(shown(), step * 10) << "step " << step;
    }
    EXPECT_TRUE(osb.OnTimer());
    EXPECT_FALSE(osb.OnTimer());
    EXPECT_EQ(osb.GetRunningEffectNum(), 0);
    EXPECT_EQ(shown(), 100);
    // Nothing outside the sprite's place changed.
    std::vector<uint16_t> now = Snapshot(Main());
    for (long y = 0; y < 16; ++y)
        for (long x = 0; x < 32; ++x)
            if (x < 3 || x >= 23 || y < 4 || y >= 9) {
                ASSERT_EQ(now[y * 32 + x], blank[y * 32 + x]);
            }
    // Another effect can start now.
    EXPECT_TRUE(osb.PutImageRandomly(300, sprite, true));
}

TEST_F(EffectsTest, RandomPictureLeftoversArePutInOnTheLastStep) {
    // 7 x 3 = 21 pixels over 4 steps: 5 a step, the last pixel comes with the end.
    QelGuider sprite = osb.CreateSprite(MakePic(7, 3, 0x0055), 1);
    osb.SetSpriteVisible(sprite, false);
    osb.Redraw(false, false);
    ASSERT_EQ(PixelAt(Main(), 0, 0), 0);
    ASSERT_TRUE(osb.PutImageRandomly(400, sprite, false));
    EXPECT_EQ(RunToEnd(), 5);
    for (long y = 0; y < 3; ++y)
        for (long x = 0; x < 7; ++x) EXPECT_EQ(PixelAt(Main(), x, y), 0x0055);
}

TEST_F(EffectsTest, MaskedRandomPictureOfOnlyMaskChangesNothingButRunsItsTime) {
    QelGuider sprite = osb.CreateSprite(MakePic(4, 4, Mask), 1);
    osb.Redraw(false, false);
    std::vector<uint16_t> before = Snapshot(Main());
    ASSERT_TRUE(osb.PutImageRandomly(500, sprite, true));
    EXPECT_EQ(RunToEnd(), 6);
    EXPECT_EQ(Snapshot(Main()), before);
}

TEST_F(EffectsTest, RandomPictureStopsPastingWhenItsPicturesChange) {
    // The pairs are byte offsets into both pictures: once the buffer is resized they must not
    // be used, and the effect still runs out its time.
    QelGuider child = osb.CreateChild(30, 10);
    QelGuider sprite = osb.CreateSprite(child, MakePic(20, 8, 0x0055), 1);
    ASSERT_TRUE(osb.PutImageRandomly(child, 300, sprite, false));
    ASSERT_TRUE(osb.OnTimer());
    osb.SetChildBufferSize(child, 2, 2);
    uint16_t blank = 0x0101;
    osb.GetChildPicBlockPtr(child)->Fill(Colour16(blank));
    EXPECT_EQ(RunToEnd(), 3);
    EXPECT_EQ(PixelAt(*osb.GetChildPicBlockPtr(child), 1, 1), 0x0101);
    // Removing a buffer in the middle of an effect ends it.
    ASSERT_TRUE(osb.MosiacIn(child, 500, 1, 4));
    EXPECT_EQ(osb.GetRunningEffectNum(), 1);
    unsigned long pictures = osb.GetPicNum();
    ASSERT_TRUE(osb.RemoveChild(child));
    EXPECT_EQ(osb.GetRunningEffectNum(), 0);
    EXPECT_EQ(osb.GetPicNum(), pictures - 1);  // the snapshot went with it
    EXPECT_FALSE(osb.OnTimer());
}

TEST_F(EffectsTest, MosaicInEndsOnTheOriginalPicture) {
    QelGuider pic = MakePic(32, 16, 0);
    for (long y = 0; y < 16; ++y)
        for (long x = 0; x < 32; ++x) SetPixelAt(*osb.GetPicBlockPtr(pic), x, y, uint16_t(1 + y * 32 + x));
    QelGuider sprite = osb.CreateSprite(pic, 1);
    osb.SetMask(sprite, false);
    osb.Redraw(false, false);
    std::vector<uint16_t> original = Snapshot(Main());
    unsigned long pictures = osb.GetPicNum();

    ASSERT_TRUE(osb.MosiacIn(1000, 1, 8));
    EXPECT_EQ(osb.GetPicNum(), pictures + 1);  // the snapshot
    ASSERT_TRUE(osb.OnTimer());
    // First step: cells of 8, each the colour of its top-left pixel.
    for (long y = 0; y < 16; ++y)
        for (long x = 0; x < 32; ++x) ASSERT_EQ(PixelAt(Main(), x, y), original[(y / 8 * 8) * 32 + x / 8 * 8]);
    EXPECT_EQ(RunToEnd(), 10);
    EXPECT_EQ(Snapshot(Main()), original);
    EXPECT_EQ(osb.GetPicNum(), pictures);  // snapshot removed
}

TEST_F(EffectsTest, MosaicOutEndsOnTheCoarsestCells) {
    QelGuider pic = MakePic(32, 16, 0);
    for (long y = 0; y < 16; ++y)
        for (long x = 0; x < 32; ++x) SetPixelAt(*osb.GetPicBlockPtr(pic), x, y, uint16_t(1 + y * 32 + x));
    osb.SetMask(osb.CreateSprite(pic, 1), false);
    osb.Redraw(false, false);
    std::vector<uint16_t> original = Snapshot(Main());
    ASSERT_TRUE(osb.MosiacOut(500, 4, 1));
    EXPECT_EQ(RunToEnd(), 6);
    for (long y = 0; y < 16; ++y)
        for (long x = 0; x < 32; ++x) ASSERT_EQ(PixelAt(Main(), x, y), original[(y / 4 * 4) * 32 + x / 4 * 4]);
}

TEST_F(EffectsTest, MosaicOnAChildIsShownInTheMainBuffer) {
    QelGuider child = osb.CreateChild(8, 8);
    osb.SetChildMask(child, false);
    QelGuider pic = MakePic(8, 8, 0);
    for (long y = 0; y < 8; ++y)
        for (long x = 0; x < 8; ++x) SetPixelAt(*osb.GetPicBlockPtr(pic), x, y, uint16_t(1 + y * 8 + x));
    osb.CreateSprite(child, pic, 1);
    osb.MoveChild(child, 16, 4);
    osb.Redraw(true, false);
    ASSERT_TRUE(osb.MosiacOut(child, 200, 1, 4));
    EXPECT_EQ(RunToEnd(), 3);
    for (long y = 0; y < 8; ++y)
        for (long x = 0; x < 8; ++x) ASSERT_EQ(PixelAt(Main(), 16 + x, 4 + y), uint16_t(1 + (y / 4 * 4) * 8 + x / 4 * 4));
}

TEST(FadeTest, FadeOutScalesThePaletteStepByStepAndKeepsTheStoredOne) {
    QelOffScreenBuffer osb;
    osb.Initialize(QelPicBlock::Color8, QelOffScreenBuffer::ShowDIB, 64, 48);
    osb.SetStdGreyPalette();
    osb.SetTimerClick(100);
    ASSERT_TRUE(osb.FadeOut(500));
    // Scaled by 1, 0.8, 0.6, 0.4, 0.2 and 0 on six steps.
    for (int step = 0; step < 6; ++step) {
        ASSERT_TRUE(osb.OnTimer());
        double progress = step * 100 / 500.0;
        EXPECT_EQ(osb.GetPalettePtr()[200].red, static_cast<int>(200 - 200 * progress)) << step;
        EXPECT_NEAR(osb.GetPalettePtr()[200].red, 200 * (1 - progress), 1.0);
        EXPECT_EQ(osb.GetPalettePtr()[5].red, 5);  // outside 10-245 nothing changes
    }
    EXPECT_FALSE(osb.OnTimer());
    EXPECT_EQ(osb.GetPalettePtr()[200].red, 0);
    EXPECT_EQ(osb.GetPaletteEntries()[200].red, 200);
    osb.TurnScreenOn();
    EXPECT_EQ(osb.GetPalettePtr()[200].red, 200);
    osb.TurnScreenOff();
    EXPECT_EQ(osb.GetPalettePtr()[200].green, 0);

    ASSERT_TRUE(osb.FadeIn(200));
    int steps = 0;
    while (osb.OnTimer()) ++steps;
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(osb.GetPalettePtr()[200].blue, 200);
    EXPECT_FALSE(osb.FadeIn(osb.GetMainBuffer(), 200));
}

}  // namespace
