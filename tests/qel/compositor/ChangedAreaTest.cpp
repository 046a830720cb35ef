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

// A headless host that also remembers the area of each present.
class AreaHost : public qel::platform::HeadlessHost {
public:
    AreaHost() : HeadlessHost({}, 0) {}
    void PresentChanged(const uint16_t* pixels, int width, int height, int pitchBytes, const FrameArea& changed) override {
        areas.push_back(changed);
        HeadlessHost::PresentChanged(pixels, width, height, pitchBytes, changed);
    }
    std::vector<FrameArea> areas;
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

    osb.MoveSprite(first, 20, 30);  // from 10,10 (4 x 3) to 20,30: two areas, one box
    osb.RedrawSprite(first, true);
    ASSERT_EQ(host.areas.size(), 2u);
    EXPECT_TRUE(SameArea(host.areas[1], {10, 10, 14, 23})) << Show(host.areas[1]);
    EXPECT_EQ(host.CopiedPixels(), 640u * 480u + 14u * 23u);

    // A present with nothing redrawn sends nothing: the host shows that frame already, and the
    // kept frame is the composed one.
    osb.DrawToScreen(0, 0);
    EXPECT_EQ(host.areas.size(), 2u);
    int w = 0, h = 0;
    const uint16_t* frame = host.LastFrame(w, h);
    ASSERT_NE(frame, nullptr);
    const std::vector<uint16_t> composed = Snapshot(Main());
    EXPECT_TRUE(std::equal(composed.begin(), composed.end(), frame));

    // RedrawChanged presents only when something differs from the frame presented last.
    osb.RedrawChanged(true);
    EXPECT_EQ(host.areas.size(), 2u);
    osb.SetSpriteVisible(second, false);
    osb.RedrawChanged(true);
    ASSERT_EQ(host.areas.size(), 3u);
    EXPECT_TRUE(SameArea(host.areas[2], {12, 11, 6, 5})) << Show(host.areas[2]);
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
