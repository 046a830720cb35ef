// Pictures, sprites and buffers behind handles: z-order, use counts, attributes, attach to window,
// hit tests and collisions.
#include "CompositorFixture.h"

namespace {

// Gives each test a 16 x 8 main buffer to fill through handles. The tests then judge the model by
// return values, counts and stored coordinates, and read pixels where drawing order or repainting
// is the point.
class SpriteModelTest : public CompositorFixture {
protected:
    void SetUp() override { MakeMain(16, 8); }
};

TEST_F(SpriteModelTest, EqualDepthsDrawInCreationOrderAndSmallerDepthInFront) {
    // Three 4 x 4 sprites at the same place: z 50, 10, 50. The 10 is drawn last (in front) and
    // the second 50 covers the first.
    QelGuider a = osb.CreateSprite(MakePic(4, 4, 0x0001), 50);
    QelGuider b = osb.CreateSprite(MakePic(4, 4, 0x0002), 10);
    QelGuider c = osb.CreateSprite(MakePic(4, 4, 0x0003), 50);
    osb.Redraw(false, false);
    EXPECT_EQ(PixelAt(Main(), 0, 0), 0x0002);

    osb.SetSpriteVisible(b, false);
    osb.Redraw(false, false);
    EXPECT_EQ(PixelAt(Main(), 0, 0), 0x0003);

    // SetZ changes the number only, not the drawing order.
    osb.GetSpritePtr(a)->SetZ(0);
    osb.Redraw(false, false);
    EXPECT_EQ(PixelAt(Main(), 0, 0), 0x0003);
    // The stored depth is now the smallest of the three, yet the sprite is still drawn beneath its
    // equal-depth successor. Code that needs another drawing order cannot get it from SetZ alone.
    EXPECT_EQ(osb.GetSpritePtr(a)->GetZ(), 0);

    // Hit tests meet the front-most visible sprite first.
    osb.SetSpriteVisible(b, true);
    EXPECT_EQ(osb.FindFirstCollisionSprite(1, 1, false, false), b);
    osb.SetSpriteVisible(b, false);
    EXPECT_EQ(osb.FindFirstCollisionSprite(1, 1, false, false), c);
    // A miss returns an invalid handle, so callers test IsValid before using the result.
    EXPECT_FALSE(osb.FindFirstCollisionSprite(10, 1, false, false).IsValid());
}

TEST_F(SpriteModelTest, HandlesCarrySerialNumbersAndDepthIsLimited) {
    QelGuider p1 = MakePic(2, 2, 1);
    QelGuider p2 = MakePic(2, 2, 1);
    EXPECT_EQ(p2.id, p1.id + 1);
    QelGuider s1 = osb.CreateSprite(p1, 2000000);
    QelGuider s2 = osb.CreateSprite(p1, 5);
    EXPECT_EQ(s2.id, s1.id + 1);
    EXPECT_EQ(s1.aux, 0);
    // A depth above the limit is clamped, not refused: the sprite exists and counts among the two
    // below.
    EXPECT_EQ(osb.GetSpritePtr(s1)->GetZ(), QelOffScreenBuffer::MaxZ);
    // An empty buffer handle is refused and leaves no sprite behind.
    EXPECT_FALSE(osb.CreateSprite(QelGuider(), p1, 1).IsValid());
    EXPECT_EQ(osb.GetSpriteNum(), 2u);
}

TEST_F(SpriteModelTest, PictureInUseCannotBeRemoved) {
    QelGuider pic = MakePic(2, 2, 1);
    unsigned long pictures = osb.GetPicNum();
    QelGuider sprite = osb.CreateSprite(pic, 1);
    EXPECT_FALSE(osb.RemovePic(pic));
    // A refused removal leaves the caller's handle intact, so the call can be repeated once the
    // sprite is gone. A successful one clears the handle it was given.
    EXPECT_TRUE(pic.IsValid());
    EXPECT_TRUE(osb.RemoveSprite(sprite));
    EXPECT_FALSE(sprite.IsValid());
    EXPECT_FALSE(osb.RemoveSprite(sprite));
    EXPECT_TRUE(osb.RemovePic(pic));
    EXPECT_EQ(pic.id, 0u);
    EXPECT_EQ(pic.object, nullptr);
    // The count was taken after the picture was made, hence one less than that.
    EXPECT_EQ(osb.GetPicNum(), pictures - 1);
}

TEST_F(SpriteModelTest, ChangePicBlockKeepsOldRectangleAndEmptyPictureShowsNothing) {
    QelGuider big = MakePic(6, 3, 0x0011);
    QelGuider sprite = osb.CreateSprite(big, 1);
    osb.MoveSprite(sprite, 2, 1);
    osb.Redraw(false, false);
    ASSERT_EQ(PixelAt(Main(), 3, 2), 0x0011);
    ASSERT_TRUE(osb.ChangePicBlock(sprite, QelGuider()));
    QelSprite* s = osb.GetSpritePtr(sprite);
    // The swap stores the outgoing rectangle, position (2, 1) and size 6 x 3. RedrawSprite needs
    // it to clear the old area, since the current width is already 0.
    EXPECT_EQ(s->GetLastX(), 2);
    EXPECT_EQ(s->GetLastWidth(), 6);
    EXPECT_EQ(s->GetLastHeight(), 3);
    EXPECT_EQ(s->GetWidth(), 0);
    // The answer is 0 and not 0xFF: the handle is good, there is just no picture to hit.
    EXPECT_EQ(osb.CheckCollision(sprite, 3, 2, false, false), 0);
    osb.RedrawSprite(sprite, false);
    EXPECT_EQ(PixelAt(Main(), 3, 2), 0);  // the old area is repainted empty
    EXPECT_TRUE(osb.RemovePic(big));      // no longer in use
}

TEST_F(SpriteModelTest, ChildSpriteKeepsItsPicture) {
    QelGuider child = osb.CreateChild(4, 4);
    QelGuider childSprite = osb.GetCorrespondingSprite(child);
    // The replacement is a valid picture, so the refusal comes from the sprite standing for a
    // child buffer.
    EXPECT_FALSE(osb.ChangePicBlock(childSprite, MakePic(2, 2, 1)));
    EXPECT_EQ(osb.GetSpritePtr(childSprite)->GetZ(), QelOffScreenBuffer::ChildZ);
}

TEST_F(SpriteModelTest, EmptyHandlesAreRefused) {
    QelGuider none;
    // The unsigned char queries have three answers: 0, 1, and 0xFF for an empty handle. Used as a
    // plain condition, 0xFF would count as yes. The bool calls return false and the size and count
    // calls return 0.
    EXPECT_EQ(osb.IsMask(none), 0xFF);
    EXPECT_EQ(osb.IsSpriteVisible(none), 0xFF);
    EXPECT_FALSE(osb.SetMask(none, true));
    EXPECT_EQ(osb.CheckCollision(none, 0, 0, false, true), 0xFF);
    EXPECT_FALSE(osb.MoveSprite(none, 1, 1));
    EXPECT_FALSE(osb.ReceiveSpriteRect(none, nullptr));
    EXPECT_EQ(osb.GetPicWidth(none), 0);
    EXPECT_FALSE(osb.RemovePic(none));
    EXPECT_FALSE(osb.RemoveChild(none));
    EXPECT_EQ(osb.GetSpriteNum(none), 0u);
}

TEST_F(SpriteModelTest, PointHitByMaskAndVisibility) {
    // Column 1 of the picture is mask-coloured.
    QelGuider pic = MakePic({{5, Mask, 5}, {5, Mask, 5}});
    QelGuider sprite = osb.CreateSprite(pic, 1);
    osb.MoveSprite(sprite, 3, 2);
    struct Case {
        long x, y;
        bool byMask, anywhere;
        unsigned char expected;
    };
    // The 3 x 2 picture at (3, 2) covers columns 3 to 5 and rows 2 to 3. The misses at (6, 2), (2,
    // 2) and (3, 4) lie one pixel outside, and (4, 2) falls on the mask column.
    const Case cases[] = {
        {3, 2, false, false, 1},  {5, 3, true, false, 1},   // opaque corners
        {4, 2, false, false, 1},  {4, 2, true, false, 0},   // mask pixel: hit only without byMask
        {6, 2, false, false, 0},  {2, 2, false, false, 0},  // beside the picture
        {3, 4, false, false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(osb.CheckCollision(sprite, c.x, c.y, c.byMask, c.anywhere), c.expected)
            << c.x << "," << c.y << " byMask " << c.byMask;
    }
    // Outside the main visible rectangle only `anywhere` finds it.
    osb.SetMainVisibleRect(4, 0, 15, 7);
    EXPECT_EQ(osb.CheckCollision(sprite, 3, 2, false, false), 0);
    EXPECT_EQ(osb.CheckCollision(sprite, 3, 2, false, true), 1);
    // The full rectangle is restored so that the last check depends on visibility alone:
    // `anywhere` lifts the rectangle limit but does not make a hidden sprite hittable.
    osb.SetMainVisibleRect(0, 0, 15, 7);
    osb.SetSpriteVisible(sprite, false);
    EXPECT_EQ(osb.CheckCollision(sprite, 3, 2, false, true), 0);
}

TEST_F(SpriteModelTest, CollisionBetweenSpritesOfTwoBuffers) {
    QelGuider child = osb.CreateChild(8, 8);
    osb.MoveChild(child, 4, 2);
    QelGuider target = osb.CreateSprite(MakePic(3, 3, 7), 1);  // main buffer, at (5, 3)
    osb.MoveSprite(target, 5, 3);
    QelGuider probe = osb.CreateSprite(child, MakePic(1, 1, 7), 1);
    osb.MoveSprite(probe, 1, 1);  // (5, 3) in main coordinates
    QelGuider main = osb.GetMainBuffer();
    // With two buffers, the last two numbers shift the tested point from the second sprite's
    // corner. The target covers (5, 3) to (7, 5): offset (2, 2) reaches its last pixel and (3, 0)
    // gives (8, 3), just outside. The offset is not limited by the probe's 1 x 1 size.
    EXPECT_TRUE(osb.CheckCollision(main, target, child, probe, 0, 0, false, false));
    EXPECT_TRUE(osb.CheckCollision(main, target, child, probe, 2, 2, false, false));
    EXPECT_FALSE(osb.CheckCollision(main, target, child, probe, 3, 0, false, false));
    // The same buffer: the top-left corner of the second sprite against the first.
    QelGuider other = osb.CreateSprite(MakePic(1, 1, 7), 1);
    osb.MoveSprite(other, 7, 5);
    // Within one buffer the offset has no effect: (100, 100) would miss, but the corner (7, 5)
    // still hits.
    EXPECT_TRUE(osb.CheckCollision(main, target, main, other, 100, 100, false, false));
    osb.MoveSprite(other, 8, 5);
    EXPECT_FALSE(osb.CheckCollision(main, target, main, other, 0, 0, false, false));
}

TEST_F(SpriteModelTest, FindFirstCollisionChildNeedsAVisibleBufferArea) {
    QelGuider child = osb.CreateChild(4, 4);
    osb.MoveChild(child, 2, 2);
    EXPECT_EQ(osb.FindFirstCollisionChild(3, 3, false), child);
    EXPECT_FALSE(osb.FindFirstCollisionChild(7, 7, false).IsValid());
    // The main buffer's sprites that are not children are not considered.
    osb.CreateSprite(MakePic(16, 8, 1), 1);
    EXPECT_EQ(osb.FindFirstCollisionChild(3, 3, false), child);
    // At the same point the sprite search does not answer with the child's sprite, so the two
    // searches are not interchangeable.
    EXPECT_FALSE(osb.FindFirstCollisionSprite(3, 3, false, false) == osb.GetCorrespondingSprite(child));
}

TEST_F(SpriteModelTest, AttachedSpritesFollowTheVisibleRectangle) {
    QelGuider pic = MakePic(1, 1, 1);
    QelGuider a = osb.CreateSprite(pic, 1);
    QelGuider b = osb.CreateSprite(pic, 1);
    QelGuider loose = osb.CreateSprite(pic, 1);
    osb.SetAttachToWindow(a, true);
    osb.SetAttachToWindow(a, true);  // setting twice counts once
    osb.SetMainVisibleRect(10, 0, 25, 7);
    EXPECT_EQ(osb.GetSpriteCoordinate(a), Point<long>(10, 0));
    // The previous position is kept, so a later redraw can clear the place the sprite left.
    EXPECT_EQ(osb.GetSpritePtr(a)->GetLastX(), 0);
    EXPECT_EQ(osb.GetSpriteCoordinate(b), Point<long>(0, 0));

    osb.SetAttachToWindow(b, true);
    osb.SetMainVisibleRect(12, 3, 27, 10);
    EXPECT_EQ(osb.GetSpriteCoordinate(a), Point<long>(12, 3));
    // Attached sprites move by the change of the visible corner, they do not snap to it. The
    // corner went from (10, 0) to (12, 3), so b goes from (0, 0) to (2, 3).
    EXPECT_EQ(osb.GetSpriteCoordinate(b), Point<long>(2, 3));
    EXPECT_EQ(osb.GetSpriteCoordinate(loose), Point<long>(0, 0));

    // Removing an attached sprite leaves exactly one attached, which then moves alone.
    osb.RemoveSprite(b);
    osb.SetMainVisibleRect(13, 3, 28, 10);
    EXPECT_EQ(osb.GetSpriteCoordinate(a), Point<long>(13, 3));
}

TEST_F(SpriteModelTest, AlwaysOnTopReplacesTheChildSpriteOnce) {
    QelGuider child = osb.CreateChild(4, 4);
    osb.MoveChild(child, 3, 1);
    QelGuider before = osb.GetCorrespondingSprite(child);
    ASSERT_TRUE(osb.SetChildAlwaysOnTop(child, true));
    QelGuider after = osb.GetCorrespondingSprite(child);
    // The change of state replaces the sprite, so a handle fetched earlier is stale and must be
    // asked for again. Position and last position are carried over.
    EXPECT_NE(before, after);
    QelSprite* s = osb.GetSpritePtr(after);
    EXPECT_EQ(s->GetZ(), QelOffScreenBuffer::AlwaysOnTopChildZ);
    EXPECT_EQ(s->GetX(), 3);
    EXPECT_EQ(s->GetLastX(), 3);
    EXPECT_TRUE(s->IsChild());
    EXPECT_TRUE(s->IsAlwaysOnTop());
    ASSERT_TRUE(osb.SetChildAlwaysOnTop(child, true));
    // Setting the same state again keeps the sprite and its handle, and the count of one shows
    // that the replaced sprite was removed.
    EXPECT_EQ(osb.GetCorrespondingSprite(child), after);
    EXPECT_EQ(osb.GetSpriteNum(), 1u);
}

TEST_F(SpriteModelTest, NearestSpriteSlotIsReused) {
    QelGuider first = osb.CreateNearestSprite(MakePic(2, 2, 1));
    QelGuider second = osb.CreateNearestSprite(MakePic(3, 3, 2));
    // The second call reuses the sprite and only gives it the new picture, so earlier handles
    // remain good until the sprite is removed.
    EXPECT_EQ(first, second);
    EXPECT_EQ(osb.GetSpritePtr(second)->GetWidth(), 3);
    EXPECT_EQ(osb.GetSpritePtr(second)->GetZ(), QelOffScreenBuffer::NearestZ);
    QelGuider stranger = osb.CreateSprite(MakePic(1, 1, 1), 1);
    EXPECT_FALSE(osb.RemoveNearestSprite(stranger));
    EXPECT_TRUE(osb.RemoveNearestSprite(second));
    QelGuider third = osb.CreateNearestSprite();
    // After a removal the slot is filled by a new sprite with another handle, so the old handle
    // cannot pass for it.
    EXPECT_NE(third, first);
}

TEST_F(SpriteModelTest, RemoveChildReleasesItsSpritesAndPictures) {
    QelGuider child = osb.CreateChild(4, 4);
    QelGuider pic = MakePic(2, 2, 1);
    osb.CreateSprite(child, pic, 1);
    // The total spans both buffers: the child's own sprite in the main buffer and the one inside
    // the child.
    EXPECT_EQ(osb.GetTotalSpriteNum(), 2u);
    EXPECT_TRUE(osb.IsChildExist(child));
    // Only the handle passed to RemoveChild is cleared. The copy keeps its old value and must be
    // recognised as dead by lookup.
    QelGuider copy = child;
    EXPECT_TRUE(osb.RemoveChild(child));
    EXPECT_FALSE(child.IsValid());
    EXPECT_FALSE(osb.IsChildExist(copy));
    EXPECT_EQ(osb.GetTotalSpriteNum(), 0u);
    // Removing the child released its sprite's use of the picture but left the picture itself for
    // the caller to remove.
    EXPECT_TRUE(osb.RemovePic(pic));
    EXPECT_FALSE(osb.RemoveChild(copy));
}

}  // namespace
