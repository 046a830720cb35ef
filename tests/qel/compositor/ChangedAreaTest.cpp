// What changed since the last compose and the last present: RedrawChanged recomposes only the
// areas sprite changes touched and gives what a full redraw gives; a present sends the host only
// the area redrawn since the one before; presents asked for while held go out once.
#include <algorithm>
#include <functional>
#include <string>

#include "CompositorFixture.h"
#include "qel/platform/DeviceContext.h"
#include "qel/platform/HeadlessHost.h"

namespace {

using qel::platform::FrameArea;

// A headless host that also remembers the areas of each present and the box around them.
class AreaHost : public qel::platform::HeadlessHost {
public:
    AreaHost() : HeadlessHost({}, 0) {}
    void PresentAreas(const uint16_t* pixels, int width, int height, int pitchBytes, const FrameArea* changed,
                      size_t count) override {
        lists.emplace_back(changed, changed + count);
        FrameArea box;
        for (size_t i = 0; i < count; ++i) box = qel::platform::BoxAround(box, changed[i]);
        areas.push_back(box);
        HeadlessHost::PresentAreas(pixels, width, height, pitchBytes, changed, count);
    }
    std::vector<FrameArea> areas;
    std::vector<std::vector<FrameArea>> lists;
};

bool SameArea(const FrameArea& a, const FrameArea& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

std::string Show(const FrameArea& a) {
    return std::to_string(a.x) + "," + std::to_string(a.y) + " " + std::to_string(a.w) + "x" + std::to_string(a.h);
}

class ChangedAreaTest : public CompositorFixture {
protected:
    // A 64 x 48 frame: an opaque background, two overlapping masked pictures and a text sprite.
    void SetUp() override {
        MakeMain(64, 48);
        background = osb.CreateSprite(MakePic(64, 48, 0x0111), 100);
        osb.SetMask(background, false);
        red = MakePic({{Mask, 0x7C00, 0x7C00, Mask}, {0x7C00, 0x7C00, 0x7C00, 0x7C00}, {Mask, 0x7C00, Mask, Mask}});
        green = MakePic(6, 5, 0x03E0);
        first = osb.CreateSprite(red, 50);
        osb.MoveSprite(first, 10, 10);
        second = osb.CreateSprite(green, 40);
        osb.MoveSprite(second, 12, 11);
        text = osb.CreateSprite(QelGuider(), 30);
        osb.MoveSprite(text, 30, 20);
        osb.SetText(text, "AB");
        osb.Redraw(true, false);
    }

    QelGuider background, red, green, first, second, text;
};

struct ChangeCase {
    const char* name;
    std::function<void()> change;
};

TEST_F(ChangedAreaTest, RecomposingTheChangedAreasGivesWhatAFullRedrawGives) {
    const ChangeCase cases[] = {
        {"move", [this] { osb.MoveSprite(first, 40, 3); }},
        {"move off the edge", [this] { osb.MoveSprite(second, 61, -2); }},
        {"hide", [this] { osb.SetSpriteVisible(second, false); }},
        {"show", [this] { osb.SetSpriteVisible(second, true); }},
        {"other picture", [this] { osb.ChangePicBlock(first, green); }},
        {"no picture", [this] { osb.ChangePicBlock(first, QelGuider()); }},
        {"mirrored", [this] { osb.SetHReverse(second, true); }},
        {"mask off", [this] { osb.SetMask(second, false); }},
        {"attributes", [this] { osb.SetAttributes(second, true, true, false, true); }},
        {"shorter text", [this] { osb.SetText(text, "A"); }},
        {"longer text", [this] { osb.SetText(text, "ABCDEF"); }},
        {"text of another sprite", [this] { osb.SetText(text, second); }},
        {"new sprite", [this] { osb.MoveSprite(osb.CreateSprite(red, 20), 50, 40); }},
        {"removed sprite", [this] { osb.RemoveSprite(second); }},
        {"new sprite placed twice",
         [this] {
             QelGuider s = osb.CreateSprite(green, 45);
             osb.MoveSprite(s, 5, 30);
             osb.MoveSprite(s, 7, 33);
         }},
        {"new sprite removed at once",
         [this] {
             QelGuider s = osb.CreateSprite(green, 45);
             osb.MoveSprite(s, 20, 20);
             osb.RemoveSprite(s);
         }},
        {"two changes apart",
         [this] {
             osb.MoveSprite(text, 2, 2);
             osb.MoveSprite(second, 50, 40);
         }},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        osb.RedrawChanged(false);
        const std::vector<uint16_t> changed = Snapshot(Main());
        osb.Redraw(true, false);
        EXPECT_EQ(changed, Snapshot(Main()));
    }
}

TEST_F(ChangedAreaTest, OnlyTheTouchedAreaIsRecomposed) {
    // A pixel written behind the compositor's back stays where no sprite changed.
    SetPixelAt(Main(), 60, 44, 0x1234);
    SetPixelAt(Main(), 12, 12, 0x1234);
    osb.MoveSprite(second, 14, 11);
    osb.RedrawChanged(false);
    EXPECT_EQ(PixelAt(Main(), 60, 44), 0x1234) << "recomposed away from the change";
    EXPECT_NE(PixelAt(Main(), 12, 12), 0x1234) << "the moved sprite's area was not recomposed";

    // Nothing changed: nothing is recomposed.
    SetPixelAt(Main(), 14, 11, 0x1234);
    osb.RedrawChanged(false);
    EXPECT_EQ(PixelAt(Main(), 14, 11), 0x1234);
}

TEST_F(ChangedAreaTest, ANewSpriteIsStaleOnlyWhereItIsWhenTheFrameIsNextComposed) {
    // Created at 0,0 and placed before anything is composed: 0,0 never showed it.
    SetPixelAt(Main(), 1, 1, 0x1234);
    QelGuider placed = osb.CreateSprite(green, 45);
    osb.MoveSprite(placed, 4, 38);
    osb.RedrawChanged(false);
    EXPECT_EQ(PixelAt(Main(), 1, 1), 0x1234) << "where the sprite stood before it was placed was recomposed";
    EXPECT_EQ(PixelAt(Main(), 6, 40), 0x03E0) << "the placed sprite is not shown";

    // Once composed, a move makes its old area stale as any sprite's.
    osb.MoveSprite(placed, 54, 2);
    osb.RedrawChanged(false);
    EXPECT_NE(PixelAt(Main(), 6, 40), 0x03E0) << "the old place still shows the sprite";
    EXPECT_EQ(PixelAt(Main(), 56, 4), 0x03E0);

    // A sprite composed by a redraw of some area before its move: that redraw showed it.
    QelGuider early = osb.CreateSprite(green, 45);
    osb.Redraw(0, 0, 7, 7, true, false);
    osb.MoveSprite(early, 20, 40);
    osb.RedrawChanged(false);
    EXPECT_NE(PixelAt(Main(), 2, 2), 0x03E0) << "the area the redraw showed the sprite in was not recomposed";
    EXPECT_EQ(PixelAt(Main(), 22, 42), 0x03E0);
    const std::vector<uint16_t> changed = Snapshot(Main());
    osb.Redraw(true, false);
    EXPECT_EQ(changed, Snapshot(Main()));
}

TEST_F(ChangedAreaTest, TheHostIsSentOnlyWhatWasRedrawnSinceThePresentBefore) {
    AreaHost host;
    osb.Initialize(QelPicBlock::Color16, QelOffScreenBuffer::ShowSectionScreen, 640, 480, &host);
    osb.SetMainVisibleRect(0, 0, 639, 479);
    osb.Redraw(true, true);
    ASSERT_EQ(host.areas.size(), 1u);
    EXPECT_TRUE(SameArea(host.areas[0], {0, 0, 640, 480})) << Show(host.areas[0]);

    osb.MoveSprite(first, 200, 300);  // from 10,10 (4 x 3) to 200,300: two areas, sent apart
    osb.RedrawSprite(first, true);
    ASSERT_EQ(host.lists.size(), 2u);
    ASSERT_EQ(host.lists[1].size(), 2u);
    std::sort(host.lists[1].begin(), host.lists[1].end(), [](const FrameArea& a, const FrameArea& b) { return a.y < b.y; });
    EXPECT_TRUE(SameArea(host.lists[1][0], {10, 10, 4, 3})) << Show(host.lists[1][0]);
    EXPECT_TRUE(SameArea(host.lists[1][1], {200, 300, 4, 3})) << Show(host.lists[1][1]);
    EXPECT_EQ(host.CopiedPixels(), 640u * 480u + 2u * 4u * 3u);
    // Overlapping areas go as the box around them.
    osb.MoveSprite(first, 202, 301);
    osb.RedrawSprite(first, true);
    ASSERT_EQ(host.lists.size(), 3u);
    ASSERT_EQ(host.lists[2].size(), 1u);
    EXPECT_TRUE(SameArea(host.lists[2][0], {200, 300, 6, 4})) << Show(host.lists[2][0]);

    // A present with nothing redrawn sends nothing: the host shows that frame already, and the
    // kept frame is the composed one.
    osb.DrawToScreen(0, 0);
    EXPECT_EQ(host.areas.size(), 3u);
    int w = 0, h = 0;
    const uint16_t* frame = host.LastFrame(w, h);
    ASSERT_NE(frame, nullptr);
    const std::vector<uint16_t> composed = Snapshot(Main());
    EXPECT_TRUE(std::equal(composed.begin(), composed.end(), frame));

    // RedrawChanged presents only when something differs from the frame presented last.
    osb.RedrawChanged(true);
    EXPECT_EQ(host.areas.size(), 3u);
    osb.SetSpriteVisible(second, false);
    osb.RedrawChanged(true);
    ASSERT_EQ(host.areas.size(), 4u);
    EXPECT_TRUE(SameArea(host.areas[3], {12, 11, 6, 5})) << Show(host.areas[3]);
}

// An overlay that writes text over the frame in section mode, where it stays in the main buffer.
class MarkOverlay : public QelScreenOverlay {
public:
    unsigned char OnDrawToScreen(qel::platform::DeviceContext* dc) override {
        dc->SetBkMode(qel::platform::DeviceContext::Opaque);
        dc->SetTextColor(qel::platform::RGBColor(255, 255, 255));
        dc->TextOut(100, 200, "X", 1);
        return 0;
    }
};

TEST_F(ChangedAreaTest, WhatAnOverlayDrawsReachesTheHostThoughNothingWasRedrawn) {
    AreaHost host;
    osb.Initialize(QelPicBlock::Color16, QelOffScreenBuffer::ShowSectionScreen, 640, 480, &host);
    osb.SetMainVisibleRect(0, 0, 639, 479);
    osb.Redraw(true, true);
    MarkOverlay overlay;
    osb.SetIntegrationPtr(&overlay);
    osb.DrawToScreen(0, 0);
    osb.SetIntegrationPtr(nullptr);
    ASSERT_EQ(host.areas.size(), 2u);
    const FrameArea& area = host.areas[1];
    EXPECT_FALSE(area.Empty());
    EXPECT_TRUE(area.x <= 100 && area.y <= 200 && area.x + area.w > 100 && area.y + area.h > 200) << Show(area);
    int w = 0, h = 0;
    const uint16_t* frame = host.LastFrame(w, h);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(std::equal(frame, frame + 640 * 480, Snapshot(Main()).begin())) << "the shown frame has the overlay";
}

TEST_F(ChangedAreaTest, PresentsAskedForWhileHeldGoOutOnceWhenReleased) {
    AreaHost host;
    osb.Initialize(QelPicBlock::Color16, QelOffScreenBuffer::ShowSectionScreen, 640, 480, &host);
    osb.SetMainVisibleRect(0, 0, 639, 479);
    osb.HoldPresents();
    osb.HoldPresents();
    osb.Redraw(true, true);
    osb.MoveSprite(first, 200, 100);
    osb.RedrawSprite(first, true);
    EXPECT_TRUE(osb.IsPresentPending());
    osb.ReleasePresents();
    EXPECT_EQ(host.PresentCount(), 0u) << "still held once";
    osb.ReleasePresents();
    EXPECT_EQ(host.PresentCount(), 1u);
    EXPECT_FALSE(osb.IsPresentPending());
    ASSERT_EQ(host.areas.size(), 1u);
    EXPECT_TRUE(SameArea(host.areas[0], {0, 0, 640, 480})) << Show(host.areas[0]);

    // PresentPending sends a held request at once; without one it sends nothing.
    osb.HoldPresents();
    osb.PresentPending();
    EXPECT_EQ(host.PresentCount(), 1u);
    osb.MoveSprite(first, 210, 100);
    osb.RedrawSprite(first, true);
    osb.PresentPending();
    EXPECT_EQ(host.PresentCount(), 2u);
    osb.ReleasePresents();
    EXPECT_EQ(host.PresentCount(), 2u);

    // A request with nothing redrawn since the last present sends nothing.
    osb.HoldPresents();
    osb.DrawToScreen(0, 0);
    osb.ReleasePresents();
    EXPECT_EQ(host.PresentCount(), 2u) << "nothing redrawn since";
}

}  // namespace

// Pictures served from kept copies share pixels that do not change: a sprite's picture swapped for
// another of its size is recomposed only where the two differ, mirrored or not.
TEST_F(ChangedAreaTest, APictureSwappedForOneOfItsSizeIsRecomposedOnlyWhereTheyDiffer) {
    // 12 x 10 pictures: a masked border around a green body; the second has one red pixel at
    // (2, 7) of its body.
    auto keptPicture = [](bool red) {
        QelPicBlock kept;
        uint16_t fill = 0x03E0, mask = Mask;
        kept.Reset(QelPicBlock::Color16, 12, 10, Colour16(fill));
        kept.SetMask(Colour16(mask));
        for (long x = 0; x < 12; ++x) SetPixelAt(kept, x, 0, Mask);
        if (red) SetPixelAt(kept, 2, 7, 0x7C00);
        kept.MakePixelsShareable();
        return kept;
    };
    const QelPicBlock plainKept = keptPicture(false), redKept = keptPicture(true);
    auto served = [&](const QelPicBlock& kept) {
        QelGuider g = MakePic(1, 1, 0);
        osb.GetPicBlockPtr(g)->ShareKeptPixels(kept);
        return g;
    };
    const QelGuider plain = served(plainKept), red = served(redKept);
    const QelGuider ownCopy = MakePic(12, 10, 0);
    *osb.GetPicBlockPtr(ownCopy) = redKept;  // the same pixels, its own: compared by nobody

    struct Case {
        const char* name;
        bool hReverse, vReverse;
        long redX, redY;  // where the red pixel shows, the sprite at (40, 20)
    };
    const Case cases[] = {
        {"as it is", false, false, 42, 27},
        {"mirrored left to right", true, false, 49, 27},
        {"upside down", false, true, 42, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QelGuider s = osb.CreateSprite(plain, 10);
        osb.MoveSprite(s, 40, 20);
        osb.SetHReverse(s, c.hReverse);
        osb.SetVReverse(s, c.vReverse);
        osb.Redraw(true, false);
        // Pixels written behind the compositor's back show what is recomposed.
        SetPixelAt(Main(), c.redX + 1, c.redY, 0x1234);
        SetPixelAt(Main(), 45, 24, 0x1234);
        osb.ChangePicBlock(s, red);
        osb.RedrawChanged(false);
        EXPECT_EQ(PixelAt(Main(), c.redX, c.redY), 0x7C00) << "the difference is not shown";
        EXPECT_EQ(PixelAt(Main(), c.redX + 1, c.redY), 0x1234) << "recomposed beside the difference";
        EXPECT_EQ(PixelAt(Main(), 45, 24), 0x1234) << "recomposed away from the difference";
        osb.ChangePicBlock(s, plain);
        osb.RedrawChanged(false);
        EXPECT_EQ(PixelAt(Main(), c.redX, c.redY), 0x03E0) << "the difference is not taken back";
        // A picture of its own may have changed in any pixel: all of the sprite is recomposed.
        osb.ChangePicBlock(s, ownCopy);
        osb.RedrawChanged(false);
        EXPECT_EQ(PixelAt(Main(), c.redX, c.redY), 0x7C00);
        EXPECT_NE(PixelAt(Main(), 45, 24), 0x1234) << "a picture of its own was taken as unchanged";
        osb.RemoveSprite(s);
        osb.RedrawChanged(false);
        const std::vector<uint16_t> changed = Snapshot(Main());
        osb.Redraw(true, false);
        EXPECT_EQ(changed, Snapshot(Main()));
    }
}
