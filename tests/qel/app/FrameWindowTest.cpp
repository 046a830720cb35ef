// Frame windows tiled from nine pictures.
#include <gtest/gtest.h>

#include "IntegrationFixture.h"

namespace {

// Opens and closes frame windows and checks the result through the sprites they add to the
// compositor. Each test starts with two windows: window 0 has nine pieces of 16 x 8, window 1 has
// none. The buffer is initialized before the pieces are made, because MakePic creates them from
// it.
class FrameWindowTest : public IntegrationFixture {
protected:
    void SetUp() override {
        Register(10);
        Wire();
        buffer.Initialize(QelPicBlock::Color16, QelOffScreenBuffer::ShowSectionScreen, 640, 480, &host);
        ASSERT_TRUE(integration.InitializeWindow(2));
        for (QelGuider& piece : pieces) piece = MakePic(16, 8);
        ASSERT_TRUE(integration.SetWindowPicGuiders(0, pieces));
    }
    QelGuider pieces[9];
};

TEST_F(FrameWindowTest, OpenTilesTheAreaRoundedUpToWholeTilesAndCloseRemovesThem) {
    const unsigned long before = buffer.GetSpriteNum();
    // 61 x 20 pixels round up to 4 x 3 tiles of 16 x 8.
    ASSERT_TRUE(integration.OpenWindow(0, 160, 59, 100, 40, 50));
    // The area is passed as right, bottom, left, top, with both ends included: 160 - 100 + 1 = 61
    // and 59 - 40 + 1 = 20.
    EXPECT_EQ(buffer.GetSpriteNum(), before + 12);
    // The bottom-right tile is the ninth piece, at the rounded corner.
    QelGuider corner = buffer.FindFirstCollisionSprite(100 + 3 * 16 + 1, 40 + 2 * 8 + 1, false, false);
    ASSERT_TRUE(corner.IsValid());
    EXPECT_EQ(buffer.GetSpriteCoordinate(corner), Point<long>(148, 56));
    EXPECT_EQ(static_cast<QelSprite*>(corner.object)->GetSource(), pieces[8]);
    // One tile right of the corner in the top row, which is the second piece.
    QelGuider edge = buffer.FindFirstCollisionSprite(100 + 16 + 1, 40 + 1, false, false);
    EXPECT_EQ(static_cast<QelSprite*>(edge.object)->GetSource(), pieces[1]);
    EXPECT_GT(host.Presents(), 0u);

    ASSERT_TRUE(integration.CloseWindow(0));
    EXPECT_EQ(buffer.GetSpriteNum(), before);
}

TEST_F(FrameWindowTest, RefusalsAndAreasTooSmall) {
    const unsigned long before = buffer.GetSpriteNum();
    EXPECT_FALSE(integration.InitializeWindow(0));
    // With two windows the valid indices are 0 and 1.
    EXPECT_FALSE(integration.OpenWindow(2, 100, 100, 0, 0, 1));
    EXPECT_FALSE(integration.CloseWindow(2));
    EXPECT_FALSE(integration.SetWindowPicGuiders(2, pieces));
    // Columns 0 to 15 are 16 pixels, a single tile. This succeeds without adding sprites.
    EXPECT_TRUE(integration.OpenWindow(0, 15, 100, 0, 0, 1)) << "one column: nothing shown";
    EXPECT_TRUE(integration.OpenWindow(1, 100, 100, 0, 0, 1)) << "no pieces: nothing shown";
    EXPECT_EQ(buffer.GetSpriteNum(), before);
}

}  // namespace
