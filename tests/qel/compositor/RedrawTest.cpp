// Composing rectangles: drawing order, masks, mirroring, colour reverse, child buffers and the
// rectangles RedrawSprite repaints, checked pixel by pixel.
#include <algorithm>
#include <random>

#include "CompositorFixture.h"

namespace {

// Each test paints the main buffer with Marker through Scribble, triggers the redraw under test,
// then reads the result. Repainted maps the pixels that no longer hold Marker, and Rects builds
// the same kind of map from the expected rectangles, so the two compare directly.
class RedrawTest : public CompositorFixture {
protected:
    static constexpr long W = 20, H = 12;
    // A pixel composed with this very value would count as untouched, so tests that read Repainted
    // must not draw it or use it as background.
    static constexpr uint16_t Marker = 0x2A2A;

    void SetUp() override { MakeMain(W, H); }

    void Scribble() {
        uint16_t m = Marker;
        Main().Fill(Colour16(m));
    }

    // Which pixels of the main buffer were repainted since the last Scribble.
    std::vector<bool> Repainted() {
        std::vector<bool> out(W * H);
        for (long y = 0; y < H; ++y)
            for (long x = 0; x < W; ++x) out[y * W + x] = PixelAt(Main(), x, y) != Marker;
        return out;
    }

    // Right and bottom are inclusive, so QelRect(2, 2, 6, 4) marks 5 x 3 pixels. Nothing is
    // clipped here: callers must stay within W x H. An empty list gives an all-false map, meaning
    // nothing was repainted.
    static std::vector<bool> Rects(std::initializer_list<QelRect> rects) {
        std::vector<bool> out(W * H);
        for (const QelRect& r : rects)
            for (long y = r.top; y <= r.bottom; ++y)
                for (long x = r.left; x <= r.right; ++x) out[y * W + x] = true;
        return out;
    }
};

// What a buffer must show: each sprite in drawing order, pixel by pixel.
struct RefSprite {
    QelGuider handle;
    long z;
    size_t order;
};

// Paints the sprites one over another from the deepest to the nearest. Attributes and positions
// are read through osb at the moment of the call, so call it once the scene is complete. The list
// is taken by value, which keeps the sort away from the caller's copy.
std::vector<uint16_t> Reference(QelOffScreenBuffer& osb, std::vector<RefSprite> sprites, long w, long h,
                                uint16_t background) {
    // Larger z goes first, hence further back. The sort must be stable and the list in creation
    // order: depths 5, 10, 5 draw as the 10, then the two 5s as they were created.
    std::stable_sort(sprites.begin(), sprites.end(), [](const RefSprite& a, const RefSprite& b) { return a.z > b.z; });
    std::vector<uint16_t> out(static_cast<size_t>(w * h), background);
    for (const RefSprite& r : sprites) {
        const QelSprite* s = osb.GetSpritePtr(r.handle);
        const QelPicBlock* pic = s->GetPicPtr();
        if (!s->IsShow() || !pic) continue;
        uint16_t key;
        std::memcpy(&key, pic->GetMask(), 2);
        for (long y = 0; y < h; ++y) {
            for (long x = 0; x < w; ++x) {
                long sx = x - s->GetX(), sy = y - s->GetY();
                if (sx < 0 || sy < 0 || sx >= pic->GetWidth() || sy >= pic->GetHeight()) continue;
                // The bounds check above used the unmirrored offset, so mirroring cannot leave the
                // picture: with width 5, offset 0 reads column 4.
                if (s->IsHReverse()) sx = pic->GetWidth() - 1 - sx;
                if (s->IsVReverse()) sy = pic->GetHeight() - 1 - sy;
                uint16_t v = PixelAt(*pic, sx, sy);
                // The mask test looks at the picture's own pixel before any colour reverse, so a
                // reversed sprite keeps its transparent pixels.
                if (s->IsMask() && v == key) continue;
                uint16_t& d = out[static_cast<size_t>(y * w + x)];
                // Colour reverse clears in the destination the bits set in the source: 0x7FFF
                // under 0x001F becomes 0x7FE0. The result depends on what is already there, so
                // drawing order matters, and over background 0 it stays 0.
                d = s->IsColorReverse() ? uint16_t(d & ~v & 0x7FFF) : v;
            }
        }
    }
    return out;
}

TEST_F(RedrawTest, RandomScenesMatchThePixelByPixelReference) {
    // The fixed seed repeats the scenes for a given build, so the scene number in a failure
    // message can be found again.
    std::mt19937 rng(7);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const uint16_t palette[] = {Mask, 0x0421, 0x1111, 0x7FFF, 0x03E0, 0x001F};
    for (int scene = 0; scene < 40; ++scene) {
        std::vector<RefSprite> refs;
        int count = pick(1, 12);
        for (int i = 0; i < count; ++i) {
            bool cover = pick(0, 5) == 0;  // an opaque sprite over most of the buffer
            // A cover 18 wide at x = 1 leaves columns 0 and 19 open, while one 24 wide at x = -3
            // hides the whole row, so both partial and full covers occur.
            long pw = cover ? pick(W - 2, W + 4) : pick(1, 9), ph = cover ? pick(H - 2, H + 4) : pick(1, 7);
            QelGuider pic = MakePic(pw, ph, 0);
            QelPicBlock* p = osb.GetPicBlockPtr(pic);
            for (long y = 0; y < ph; ++y)
                for (long x = 0; x < pw; ++x) SetPixelAt(*p, x, y, palette[pick(0, 5)]);
            // Only 0, 5 and 10 are possible, so equal depths are frequent and the creation-order
            // rule is tested.
            long z = pick(0, 2) * 5;
            QelGuider s = osb.CreateSprite(pic, z);
            osb.MoveSprite(s, cover ? pick(-3, 1) : pick(-5, W), cover ? pick(-3, 1) : pick(-4, H));
            osb.SetAttributes(s, pick(0, 7) != 0, cover ? pick(0, 1) == 0 : pick(0, 4) != 0, pick(0, 2) == 0,
                              pick(0, 2) == 0);
            // Covers are never colour-reversed, because a reversed one mixes with what lies
            // beneath instead of replacing it.
            osb.SetColorReverse(s, !cover && pick(0, 6) == 0);
            refs.push_back({s, z, refs.size()});
        }
        std::vector<uint16_t> expected = Reference(osb, refs, W, H, 0);

        osb.Redraw(false, false);
        ASSERT_EQ(Snapshot(Main()), expected) << "scene " << scene;

        // A partial redraw repaints exactly its rectangle (reversed corners allowed) and gives the
        // same pixels there.
        long l = pick(-3, W), t = pick(-3, H), r = pick(-3, W + 3), b = pick(-3, H + 3);
        Scribble();
        osb.Redraw(r, b, l, t, false, false);
        for (long y = 0; y < H; ++y) {
            for (long x = 0; x < W; ++x) {
                // Both ends are inclusive. With l = 15, t = 8, r = 4, b = 2 the inside is columns
                // 4 to 15 and rows 2 to 8. A rectangle wholly outside the buffer has no inside
                // pixel, so Marker must survive everywhere.
                bool inside = x >= std::min(l, r) && x <= std::max(l, r) && y >= std::min(t, b) && y <= std::max(t, b);
                ASSERT_EQ(PixelAt(Main(), x, y), inside ? expected[y * W + x] : Marker)
                    << "scene " << scene << " at " << x << "," << y;
            }
        }
        for (RefSprite& r : refs) ASSERT_TRUE(osb.RemoveSprite(r.handle));
        // The next scene draws into Main() without creating it again, so the main buffer must
        // outlive this call.
        osb.RestartSystem();
    }
}

TEST_F(RedrawTest, EmptyAreaTakesTheBuffersOwnMaskColour) {
    uint16_t own = 0x1234;
    Main().SetMask(Colour16(own));
    osb.CreateSprite(MakePic(2, 2, 0x0005), 1);
    osb.Redraw(false, false);
    EXPECT_EQ(PixelAt(Main(), 0, 0), 0x0005);
    EXPECT_EQ(PixelAt(Main(), 2, 0), 0x1234);
    EXPECT_EQ(PixelAt(Main(), W - 1, H - 1), 0x1234);
}

TEST_F(RedrawTest, RectangleOutsideTheVisibleAreaChangesNothing) {
    osb.CreateSprite(MakePic(W, H, 0x0005), 1);
    osb.SetMainVisibleRect(0, 0, 9, 5);
    Scribble();
    // Each rectangle misses the visible one by a single pixel: column 10 after 9, row 6 after 5,
    // -1 before 0. Clipping that is off by one would show.
    osb.Redraw(10, 0, 15, 5, false, false);   // right of the visible area
    osb.Redraw(0, 6, 9, 11, false, false);    // below it
    osb.Redraw(-8, -8, -1, -1, false, false); // before the picture
    EXPECT_EQ(Repainted(), Rects({}));
    osb.Redraw(false, false);  // the whole visible rectangle only
    EXPECT_EQ(Repainted(), Rects({QelRect(0, 0, 9, 5)}));
}

TEST_F(RedrawTest, HiddenSpriteStaysOnScreenUntilRedrawn) {
    QelGuider s = osb.CreateSprite(MakePic(3, 3, 0x0009), 1);
    osb.Redraw(false, false);
    osb.SetSpriteVisible(s, false);
    EXPECT_EQ(PixelAt(Main(), 1, 1), 0x0009);
    // The repaint must cover the sprite's area even though it is hidden, otherwise its old pixels
    // would stay.
    osb.RedrawSprite(s, false);
    EXPECT_EQ(PixelAt(Main(), 1, 1), 0);
    osb.SetSpriteVisible(s, true);
    EXPECT_EQ(PixelAt(Main(), 1, 1), 0);
    osb.RedrawSprite(s, false);
    EXPECT_EQ(PixelAt(Main(), 1, 1), 0x0009);
}

// Large areas are composed in parts around what an opaque sprite in front hides: scenes of large
// pictures with opaque bodies and ragged transparent edges, mirrored or not, composed whole and
// in parts, give what painting every sprite from the back gives.
TEST_F(RedrawTest, LargeScenesComposedAroundWhatFrontSpritesHideMatchTheReference) {
    constexpr long LW = 200, LH = 150;
    MakeMain(LW, LH);
    std::mt19937 rng(11);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int scene = 0; scene < 30; ++scene) {
        std::vector<RefSprite> refs;
        const int count = pick(2, 8);
        for (int i = 0; i < count; ++i) {
            const long pw = pick(20, 190), ph = pick(20, 140);
            QelGuider pic = MakePic(pw, ph, uint16_t(0x0400 + scene * 16 + i));
            QelPicBlock* p = osb.GetPicBlockPtr(pic);
            // Ragged edges: each row transparent for a few pixels at either end, and a few holes.
            for (long y = 0; y < ph; ++y) {
                const long cutLeft = pick(0, 6), cutRight = pick(0, 6);
                for (long x = 0; x < pw; ++x)
                    if (x < cutLeft || x >= pw - cutRight || pick(0, 400) == 0) SetPixelAt(*p, x, y, Mask);
            }
            p->BuildOpaqueRuns(false);
            const long z = 100 - i * 10;
            QelGuider s = osb.CreateSprite(pic, z);
            osb.MoveSprite(s, pick(-20, LW - 20), pick(-20, LH - 20));
            osb.SetAttributes(s, true, pick(0, 5) != 0, pick(0, 1) == 0, pick(0, 1) == 0);
            refs.push_back({s, z, refs.size()});
        }
        const std::vector<uint16_t> expected = Reference(osb, refs, LW, LH, 0);
        osb.Redraw(false, false);
        ASSERT_EQ(Snapshot(Main()), expected) << "scene " << scene;
        uint16_t m = Marker;
        for (int part = 0; part < 4; ++part) {
            Main().Fill(Colour16(m));
            const long l = pick(0, LW / 2), t = pick(0, LH / 2), r = pick(l + 100, LW + 10), b = pick(t + 60, LH + 10);
            osb.Redraw(l, t, r, b, false, false);
            for (long y = t; y <= std::min(b, LH - 1); ++y)
                for (long x = l; x <= std::min(r, LW - 1); ++x)
                    ASSERT_EQ(PixelAt(Main(), x, y), expected[size_t(y * LW + x)])
                        << "scene " << scene << " part " << part << " at " << x << "," << y;
        }
        for (RefSprite& r : refs) osb.RemoveSprite(r.handle);
    }
}

TEST_F(RedrawTest, RedrawSpriteRepaintsOneBoundingRectangleOrTwo) {
    QelGuider s = osb.CreateSprite(MakePic(3, 2, 0x0009), 1);
    osb.MoveSprite(s, 2, 2);
    osb.Redraw(false, false);

    // A small move: one rectangle bounding both places.
    osb.MoveSprite(s, 4, 3);
    Scribble();
    osb.RedrawSprite(s, false);
    // The old place is columns 2 to 4, rows 2 to 3, and the new one columns 4 to 6, rows 3 to 4.
    // Their common bounds are 2 to 6 and 2 to 4.
    EXPECT_EQ(Repainted(), Rects({QelRect(2, 2, 6, 4)}));
    EXPECT_EQ(PixelAt(Main(), 2, 2), 0);
    EXPECT_EQ(PixelAt(Main(), 6, 4), 0x0009);

    // Touching edges still count as one area.
    osb.MoveSprite(s, 7, 3);
    Scribble();
    osb.RedrawSprite(s, false);
    // Columns 4 to 6 and 7 to 9 share no pixel but are neighbours, which is enough to join them.
    EXPECT_EQ(Repainted(), Rects({QelRect(4, 3, 9, 4)}));

    // Across the buffer: the two rectangles alone.
    osb.MoveSprite(s, 15, 9);
    Scribble();
    osb.RedrawSprite(s, false);
    // One bounding rectangle would repaint 11 x 8 = 88 pixels, the two separate ones only 12.
    EXPECT_EQ(Repainted(), Rects({QelRect(7, 3, 9, 4), QelRect(15, 9, 17, 10)}));

    // SetX / SetY with SameSize work the same way.
    QelSprite* p = osb.GetSpritePtr(s);
    p->SetX(16);
    p->SetY(9);
    p->SameSize();
    Scribble();
    osb.RedrawSprite(s, false);
    EXPECT_EQ(Repainted(), Rects({QelRect(15, 9, 18, 10)}));
}

TEST_F(RedrawTest, ChildShowsItsVisibleRectangleAtTheSpritePlusItsCorner) {
    QelGuider child = osb.CreateChild(6, 4);
    uint16_t childMask = 0x0100;
    osb.GetChildPicBlockPtr(child)->SetMask(Colour16(childMask));
    // With the mask off, the child's own mask colour is copied to the main buffer too, which the
    // check after recomposing relies on.
    osb.SetChildMask(child, false);
    // The child's sprite: a 6 x 4 picture numbered by position.
    QelGuider pic = MakePic(6, 4, 0);
    // Numbering starts at 1 so that no picture pixel equals the background 0. Child pixel (1, 1)
    // holds 8.
    for (long y = 0; y < 4; ++y)
        for (long x = 0; x < 6; ++x) SetPixelAt(*osb.GetPicBlockPtr(pic), x, y, uint16_t(1 + y * 6 + x));
    QelGuider inner = osb.CreateSprite(child, pic, 1);
    osb.SetChildVisibleRect(child, 1, 1, 4, 2);
    osb.MoveChild(child, 10, 5);
    osb.Redraw(true, false);
    for (long y = 0; y < H; ++y) {
        for (long x = 0; x < W; ++x) {
            long cx = x - 10, cy = y - 5;
            // The visible corner is not shifted to the child's position: child pixel (1, 1) lands
            // on main (11, 6), and the strip shown is columns 11 to 14, rows 6 to 7.
            bool shown = cx >= 1 && cx <= 4 && cy >= 1 && cy <= 2;
            EXPECT_EQ(PixelAt(Main(), x, y), shown ? uint16_t(1 + cy * 6 + cx) : 0) << x << "," << y;
        }
    }
    // Without recurse the child's picture is taken as it is; with recurse it is recomposed.
    osb.SetSpriteVisible(child, inner, false);
    osb.Redraw(false, false);
    EXPECT_EQ(PixelAt(Main(), 11, 6), uint16_t(1 + 6 + 1));
    osb.Redraw(true, false);
    EXPECT_EQ(PixelAt(Main(), 11, 6), childMask);

    // RedrawSprite in the child with toMain repaints the main buffer over the moved area.
    osb.SetSpriteVisible(child, inner, true);
    osb.MoveSprite(child, inner, 1, 0);
    Scribble();
    osb.RedrawSprite(child, inner, true, false);
    // The 6 x 4 picture moves from child x = 0 to 1, so it covers main columns 10 to 15 before and
    // 11 to 16 after.
    EXPECT_EQ(Repainted(), Rects({QelRect(10, 5, 10 + 6, 5 + 3)}));  // bounding both places, moved
    EXPECT_EQ(PixelAt(Main(), 11, 6), uint16_t(1 + 6 + 0));
}

// Depths 30, 20 and 10 put a small sprite behind the full-size opaque one and a masked sprite
// before it. The cover may suppress only what is deeper, and the front sprite's mask pixel must
// show the cover.
TEST_F(RedrawTest, OpaqueCoverDoesNotHideMaskedSpritesInFront) {
    QelGuider back = osb.CreateSprite(MakePic(W, H, 0x0003), 20);
    osb.SetMask(back, false);
    QelGuider front = osb.CreateSprite(MakePic({{0x0007, Mask}}), 10);
    osb.MoveSprite(front, 4, 4);
    QelGuider behind = osb.CreateSprite(MakePic(2, 2, 0x0001), 30);
    osb.Redraw(false, false);
    EXPECT_EQ(PixelAt(Main(), 0, 0), 0x0003);  // the cover hides what lies behind it
    EXPECT_EQ(PixelAt(Main(), 4, 4), 0x0007);
    EXPECT_EQ(PixelAt(Main(), 5, 4), 0x0003);
    // Hiding the cover brings the deeper sprite back, and the front sprite's mask pixel now shows
    // the background.
    osb.SetSpriteVisible(back, false);
    osb.Redraw(false, false);
    EXPECT_EQ(PixelAt(Main(), 0, 0), 0x0001);
    EXPECT_EQ(PixelAt(Main(), 5, 4), 0);
    (void)behind;
}

// A masked picture with its run form hides what lies behind it in an area where it has no
// transparent pixel, mirrored or not; a hole in the area lets what is behind show through.
TEST_F(RedrawTest, AMaskedPictureWithoutHolesInTheAreaHidesWhatIsBehindIt) {
    struct Case {
        const char* name;
        bool hReverse, vReverse;
        long holeX, holeY;  // in the front picture; -1: none
    };
    const Case cases[] = {
        {"plain", false, false, -1, -1},     {"mirrored", true, false, -1, -1}, {"flipped", false, true, -1, -1},
        {"both", true, true, -1, -1},        {"hole", false, false, 3, 2},
        // Holes that the mirroring brings into the small area at (7, 4)-(9, 5).
        {"mirrored hole", true, false, 7, 1}, {"flipped hole", false, true, 3, 4},
    };
    for (const Case& c : cases) {
        QelGuider backPic = MakePic(W, H, 0x0003);
        QelGuider back = osb.CreateSprite(backPic, 20);
        // The front picture: opaque with a transparent edge column, so it does not cover the
        // whole buffer, and perhaps a hole.
        QelGuider frontPic = MakePic(10, 6, 0x0007);
        QelPicBlock* front = osb.GetPicBlockPtr(frontPic);
        for (long y = 0; y < 6; ++y) SetPixelAt(*front, 0, y, Mask);
        SetPixelAt(*front, 4, 1, 0x0011);
        if (c.holeX >= 0) SetPixelAt(*front, c.holeX, c.holeY, Mask);
        front->BuildOpaqueRuns(false);
        QelGuider sprite = osb.CreateSprite(frontPic, 10);
        osb.MoveSprite(sprite, 5, 3);
        osb.SetAttributes(sprite, true, true, c.hReverse, c.vReverse);
        const std::vector<uint16_t> expected = Reference(osb, {{back, 20, 0}, {sprite, 10, 1}}, W, H, 0);
        // Areas inside the front picture, each redrawn alone over scribbles.
        for (const QelRect& r : {QelRect{6, 4, 13, 7}, QelRect{5, 3, 14, 8}, QelRect{7, 4, 9, 5}}) {
            Scribble();
            osb.Redraw(r.left, r.top, r.right, r.bottom, false, false);
            for (long y = r.top; y <= r.bottom; ++y)
                for (long x = r.left; x <= r.right; ++x)
                    ASSERT_EQ(PixelAt(Main(), x, y), expected[y * W + x]) << c.name << " at " << x << "," << y;
        }
        ASSERT_TRUE(osb.RemoveSprite(sprite));
        ASSERT_TRUE(osb.RemoveSprite(back));
        osb.RestartSystem();
    }
}

}  // namespace
