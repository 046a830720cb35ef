// Presentation: what the host receives in each showing mode, and the overlay drawn through the
// device context.
#include <algorithm>

#include "CompositorFixture.h"
#include "qel/platform/DeviceContext.h"
#include "qel/platform/Host.h"

namespace {

using qel::platform::DeviceContext;

// A host that keeps the last presented frame.
class RecordingHost : public qel::platform::Host {
public:
    // A headless host has no messages, so waiting throws HostQuit at once rather than blocking the
    // test run.
    qel::platform::HostMessage WaitMessage() override { throw qel::platform::HostQuit(); }
    bool PollMessage(qel::platform::HostMessage&) override { return false; }
    // Rows are copied one at a time because the source pitch is in bytes and may exceed width * 2.
    // The stored copy is packed, so pixel (x, y) sits at y * width + x and can be compared
    // directly with a Snapshot.
    void Present(const uint16_t* pixels, int width, int height, int pitchBytes) override {
        ++presents;
        w = width;
        h = height;
        frame.assign(static_cast<size_t>(width * height), 0);
        for (int y = 0; y < height; ++y)
            std::memcpy(&frame[static_cast<size_t>(y * width)],
                        reinterpret_cast<const uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitchBytes, width * 2);
    }
    // Returns null until the first present; width and height are then 0.
    const uint16_t* LastFrame(int& width, int& height) const override {
        width = w;
        height = h;
        return frame.empty() ? nullptr : frame.data();
    }
    void RequestQuit(int) override {}
    uint32_t CurrentTick() const override { return 0; }
    void StartTimer(uint32_t, uint32_t) override {}
    bool IsHeadless() const override { return true; }

    // There is no range check: a present must have arrived first, and x and y must lie inside it.
    // A negative x would read from the row above.
    uint16_t At(int x, int y) const { return frame[static_cast<size_t>(y * w + x)]; }

    int presents = 0;
    int w = 0, h = 0;
    std::vector<uint16_t> frame;
};

// An overlay that writes one white line of text at (0, 0) of the context it is given.
int overlayCalls = 0;
// Unlike overlayCalls this is not reset between tests, so it means something only after the
// overlay has run in the current one.
int overlayWidth = 0;
class TextOverlay : public QelScreenOverlay {
public:
    unsigned char OnDrawToScreen(DeviceContext* dc) override {
        ++overlayCalls;
        overlayWidth = dc->GetWidth();
        // With an opaque background each character cell is painted black behind the white glyph,
        // so the result does not depend on the picture underneath.
        dc->SetBkMode(DeviceContext::Opaque);
        dc->SetBkColor(qel::platform::RGBColor(0, 0, 0));
        dc->SetTextColor(qel::platform::RGBColor(255, 255, 255));
        dc->TextOut(0, 0, "AB", 2);
        return 0;
    }
};

class PresentationTest : public CompositorFixture {
protected:
    // The counter is global and would otherwise carry over from the test before.
    void SetUp() override { overlayCalls = 0; }
    // The fixture's host dies with the test, so a current-host pointer left set would dangle in
    // the next one.
    void TearDown() override { qel::platform::SetCurrentHost(nullptr); }

    // A main buffer of the given size whose pixel (x, y) is 1 + y * width + x.
    void MakeNumbered(QelOffScreenBuffer::ShowingMode mode, long width, long height) {
        // The host is handed over here, so DrawToScreen reaches it without any current host being
        // set.
        osb.Initialize(QelPicBlock::Color16, mode, width, height, &host);
        osb.SetMainVisibleRect(0, 0, width - 1, height - 1);
        QelGuider pic = MakePic(width, height, 0);
        for (long y = 0; y < height; ++y)
            for (long x = 0; x < width; ++x) SetPixelAt(*osb.GetPicBlockPtr(pic), x, y, uint16_t((1 + y * width + x) & 0x7FFF));
        osb.CreateSprite(pic, 1);
        // This composes without presenting, which lets the tests count their own DrawToScreen as
        // present number one.
        osb.Redraw(false, false);
    }

    // Must stay the same formula as in MakeNumbered. Values wrap at 15 bits: with width 320, pixel
    // (127, 102) is number 32768 and becomes 0.
    static uint16_t Numbered(long width, long x, long y) { return uint16_t((1 + y * width + x) & 0x7FFF); }

    RecordingHost host;
};

TEST_F(PresentationTest, SectionScreenModeHandsTheWholeFrameOver) {
    MakeNumbered(QelOffScreenBuffer::ShowSectionScreen, 640, 480);
    osb.DrawToScreen(0, 0);
    ASSERT_EQ(host.presents, 1);
    ASSERT_EQ(host.w, 640);
    ASSERT_EQ(host.h, 480);
    // The buffer is exactly window-sized here, so the frame and the buffer match element for
    // element.
    EXPECT_EQ(host.frame, Snapshot(Main()));
    // The rectangle form presents the same frame.
    std::vector<uint16_t> first = host.frame;
    osb.DrawToScreen(10, 20, 30, 40);
    EXPECT_EQ(host.frame, first);
}

// The buffer is larger than the window. The largest value, 699 + 3 * 499 = 2196, stays below both
// the 15-bit limit and Mask, so no pixel wraps or turns transparent.
TEST_F(PresentationTest, ScrolledVisibleRectangleIsWhatIsShown) {
    osb.Initialize(QelPicBlock::Color16, QelOffScreenBuffer::ShowSectionScreen, 700, 500, &host);
    QelGuider pic = MakePic(700, 500, 0);
    for (long y = 0; y < 500; ++y)
        for (long x = 0; x < 700; ++x) SetPixelAt(*osb.GetPicBlockPtr(pic), x, y, uint16_t((x + 3 * y) & 0x7FFF));
    osb.CreateSprite(pic, 1);
    // Both corners are inclusive: 50 to 689 is 640 columns and 10 to 489 is 480 rows.
    osb.SetMainVisibleRect(50, 10, 689, 489);
    osb.Redraw(false, true);
    ASSERT_EQ(host.presents, 1);
    // Window (0, 0) shows buffer (50, 10), which holds 50 + 3 * 10 = 80. Corners and middle
    // together would reveal a wrong offset or a wrong row pitch.
    for (int y : {0, 239, 479})
        for (int x : {0, 320, 639}) EXPECT_EQ(host.At(x, y), uint16_t((x + 50 + 3 * (y + 10)) & 0x7FFF));
}

struct PlacementCase {
    QelOffScreenBuffer::ShowingMode mode;
    bool stretched;
};

class PlacementTest : public PresentationTest, public ::testing::WithParamInterface<PlacementCase> {};

// A 320 x 240 frame: actual size at the given point, or doubled over the whole window.
TEST_P(PlacementTest, ModesPlaceOrStretchTheVisibleRectangle) {
    const PlacementCase& c = GetParam();
    MakeNumbered(c.mode, 320, 240);
    // Stretched modes ignore this point; actual-size modes put the frame's top-left pixel there.
    osb.DrawToScreen(7, 5);
    ASSERT_EQ(host.presents, 1);
    ASSERT_EQ(host.w, 640);
    // The odd steps 13 and 11 land on both even and odd coordinates, so both halves of a doubled
    // pixel are sampled.
    for (int y = 0; y < 480; y += 13) {
        for (int x = 0; x < 640; x += 11) {
            // Window pixels that the frame does not cover are expected to be black.
            uint16_t expected = 0;
            if (c.stretched) {
                // Each source pixel covers 2 x 2 window pixels: x = 11 shows source column 5.
                expected = Numbered(320, x / 2, y / 2);
            } else if (x >= 7 && x < 7 + 320 && y >= 5 && y < 5 + 240) {
                expected = Numbered(320, x - 7, y - 5);
            }
            ASSERT_EQ(host.At(x, y), expected) << "mode " << c.mode << " at " << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllModes, PlacementTest,
                         ::testing::Values(PlacementCase{QelOffScreenBuffer::ShowDDB, false},
                                           PlacementCase{QelOffScreenBuffer::ShowDDBWindow, true},
                                           PlacementCase{QelOffScreenBuffer::ShowDDBScreen, true},
                                           PlacementCase{QelOffScreenBuffer::ShowDIB, false},
                                           PlacementCase{QelOffScreenBuffer::ShowDIBWindow, true},
                                           PlacementCase{QelOffScreenBuffer::ShowDIBScreen, true},
                                           PlacementCase{QelOffScreenBuffer::ShowSection, false},
                                           PlacementCase{QelOffScreenBuffer::ShowSectionWindow, true},
                                           PlacementCase{QelOffScreenBuffer::ShowSectionScreen, true}));

TEST_F(PresentationTest, CentredPresentationOnlyInActualSizeModes) {
    MakeNumbered(QelOffScreenBuffer::ShowSection, 320, 240);
    osb.DrawToScreenCenter();
    ASSERT_EQ(host.presents, 1);
    // The margins are (640 - 320) / 2 = 160 and (480 - 240) / 2 = 120.
    EXPECT_EQ(host.At(160, 120), Numbered(320, 0, 0));
    EXPECT_EQ(host.At(160 + 319, 120 + 239), Numbered(320, 319, 239));
    EXPECT_EQ(host.At(159, 120), 0);

    // A fresh host starts its count at 0, whereas the first one has already received a present.
    RecordingHost other;
    osb.Initialize(QelPicBlock::Color16, QelOffScreenBuffer::ShowDIB, 320, 240, &other);
    osb.DrawToScreenCenter();
    // ShowDIB also places at actual size, yet centring presents nothing in it.
    EXPECT_EQ(other.presents, 0);
}

TEST_F(PresentationTest, SectionModesDrawTheOverlayIntoTheMainBuffer) {
    MakeNumbered(QelOffScreenBuffer::ShowSectionScreen, 640, 480);
    TextOverlay overlay;
    osb.SetIntegrationPtr(&overlay);
    std::vector<uint16_t> before = Snapshot(Main());
    osb.DrawToScreen(0, 0);
    EXPECT_EQ(overlayCalls, 1);
    EXPECT_EQ(overlayWidth, 640);
    std::vector<uint16_t> after = Snapshot(Main());
    EXPECT_NE(after, before);  // the text stays in the picture until the area is redrawn
    EXPECT_EQ(host.frame, after);
    // The top 16 rows are numbered 1 to 10240, so a value of 0x7FFF there can only come from the
    // text.
    long white = std::count(after.begin(), after.begin() + 16 * 640, uint16_t(0x7FFF));
    EXPECT_GT(white, 20);
    // Only the text's cells were touched.
    for (long y = 0; y < 480; y += 7)
        for (long x = 16; x < 640; x += 9) ASSERT_EQ(after[y * 640 + x], before[y * 640 + x]);
}

TEST_F(PresentationTest, DeviceBitmapModesDrawTheOverlayIntoACopy) {
    MakeNumbered(QelOffScreenBuffer::ShowDDB, 640, 480);
    TextOverlay overlay;
    osb.SetIntegrationPtr(&overlay);
    std::vector<uint16_t> before = Snapshot(Main());
    osb.DrawToScreen(0, 0);
    EXPECT_EQ(overlayCalls, 1);
    EXPECT_EQ(Snapshot(Main()), before);
    EXPECT_GT(std::count(host.frame.begin(), host.frame.begin() + 16 * 640, uint16_t(0x7FFF)), 20);
    // From row 16 down the frame equals the untouched buffer, so the overlay changed only the top
    // rows of the copy.
    EXPECT_TRUE(std::equal(host.frame.begin() + 16 * 640, host.frame.end(), before.begin() + 16 * 640));
}

TEST_F(PresentationTest, BitsModesDrawTheOverlayOnTheWindowAfterTheFrame) {
    MakeNumbered(QelOffScreenBuffer::ShowDIB, 320, 240);
    TextOverlay overlay;
    osb.SetIntegrationPtr(&overlay);
    std::vector<uint16_t> before = Snapshot(Main());
    // Placing the frame at (100, 100) leaves the top 16 window rows black, so white pixels there
    // belong to the text.
    osb.DrawToScreen(100, 100);
    EXPECT_EQ(overlayWidth, 640);  // the window's context, not the buffer's
    EXPECT_EQ(Snapshot(Main()), before);
    // The text is at the window's origin, outside the placed frame.
    EXPECT_GT(std::count(host.frame.begin(), host.frame.begin() + 16 * 640, uint16_t(0x7FFF)), 20);
    EXPECT_EQ(host.At(100, 100), Numbered(320, 0, 0));
}

TEST_F(PresentationTest, WithoutAHostNothingIsPresented) {
    osb.Initialize(QelPicBlock::Color16, QelOffScreenBuffer::ShowSectionScreen, 640, 480);
    osb.DrawToScreen(0, 0);  // no window and no current host: a no-op
    // The current host is looked up when drawing, not at Initialize, so setting it now is enough.
    // The count of 1 also shows that the earlier call was not queued.
    qel::platform::SetCurrentHost(&host);
    osb.DrawToScreen(0, 0);
    EXPECT_EQ(host.presents, 1);
}

TEST_F(PresentationTest, DrawToDCStretchesIntoTheCallersSurface) {
    MakeNumbered(QelOffScreenBuffer::ShowDIB, 320, 240);
    std::vector<uint16_t> target(100 * 50, 0);
    // The pitch is in bytes: 100 pixels of 2 bytes make 200.
    DeviceContext dc(target.data(), 100, 50, 200);
    // The destination rectangle comes first, then the source: 10 x 10 pixels are doubled into 20 x
    // 20. Target (29, 29) is 19 into the rectangle and shows source 19 / 2 = 9, while (30, 30)
    // lies just outside and stays 0.
    osb.DrawToDC(&dc, 10, 10, 20, 20, 0, 0, 10, 10);
    EXPECT_EQ(target[10 * 100 + 10], Numbered(320, 0, 0));
    EXPECT_EQ(target[29 * 100 + 29], Numbered(320, 9, 9));
    EXPECT_EQ(target[11 * 100 + 11], Numbered(320, 0, 0));
    EXPECT_EQ(target[12 * 100 + 12], Numbered(320, 1, 1));
    EXPECT_EQ(target[30 * 100 + 30], 0);
}

TEST(PaletteTest, StandardColourCubeAndSystemColours) {
    QelOffScreenBuffer osb;
    osb.SetStdColorPalette();
    const stPaletteEntry* p = osb.GetPaletteEntries();
    auto rgb = [](const stPaletteEntry& e) { return std::make_tuple(int(e.red), int(e.green), int(e.blue)); };
    // Cube colours sit at red * 36 + green * 6 + blue, in steps of 51: 10 is 0, 1, 4, giving (0,
    // 51, 204), and 215 is 5, 5, 5.
    EXPECT_EQ(rgb(p[10]), std::make_tuple(0, 51, 204));
    EXPECT_EQ(rgb(p[215]), std::make_tuple(255, 255, 255));
    // This is the colour the cube formula gives for index 9, found at 216 + 9. Low entries hold
    // system colours instead: entry 7 is grey, not the cube's (0, 51, 51).
    EXPECT_EQ(rgb(p[225]), std::make_tuple(0, 51, 153));
    EXPECT_EQ(p[10].flags, 1);
    EXPECT_EQ(rgb(p[7]), std::make_tuple(192, 192, 192));
    EXPECT_EQ(rgb(p[255]), std::make_tuple(255, 255, 255));
}

TEST(PaletteTest, EightBitFrameIsShownThroughThePalette) {
    RecordingHost host;
    QelOffScreenBuffer osb;
    osb.Initialize(QelPicBlock::Color8, QelOffScreenBuffer::ShowDIBScreen, 640, 480, &host);
    osb.SetStdGreyPalette();
    // One byte is a whole Color8 pixel, used as a palette index. The grey palette maps 200 to
    // level 200 in all three channels, and 200 >> 3 = 25 in the 5-bit channels of the presented
    // frame.
    unsigned char level = 200;
    osb.GetMainBufferPicBlockPtr()->Fill(&level);
    osb.DrawToScreen(0, 0);
    EXPECT_EQ(host.At(5, 5), uint16_t((25 << 10) | (25 << 5) | 25));
}

}  // namespace
