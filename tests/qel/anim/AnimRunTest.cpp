// Running animations: one frame per tick, the run controls, shared pictures and repainting.
#include "AnimTestSupport.h"
#include "qel/anim/QelAnimSetWriter.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>

namespace {

// Each picture is filled with one colour of its own, so the colour on show tells which picture a
// run is displaying.
constexpr uint16_t C0 = 0x0100, C1 = 0x0200, C2 = 0x0300;
// It differs from the picture colours and from 0, the value of a repainted pixel that no sprite
// covers, so a pixel still holding it was not repainted.
constexpr uint16_t Background = 0x1234;

// Each test starts with a freshly written run.QAS already open in `set`. Its three 2 x 2 pictures,
// numbered 0 to 2 in the order they are added, are shared among four units.
class AnimRunTest : public AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        QelAnimSetWriter writer(QelAnimSet::OpenOnDemand);
        writer.AddPicture(Solid16(2, 2, C0));
        writer.AddPicture(Solid16(2, 2, C1));
        writer.AddPicture(Solid16(2, 2, C2));
        using F = std::vector<QelAnimSetWriter::Frame>;
        // After the play mode come the unit's x, y and z, then its frames as picture, x offset and
        // y offset. The last frame {2, 2, 1} therefore shows picture 2 at (10 + 2, 5 + 1) = (12,
        // 6).
        ASSERT_TRUE(writer.AddUnit("once3", QelAnimSet::PlayOnce, 10, 5, 100, F{{0, 0, 0}, {1, 1, 0}, {2, 2, 1}}));
        ASSERT_TRUE(writer.AddUnit("loop2", QelAnimSet::PlayLoop, 0, 0, 50, F{{0, 0, 0}, {1, 3, 3}}));
        // Picture 2 appears in two frames of this unit, which lets the use counter tests tell
        // counting by frame from counting by unit.
        ASSERT_TRUE(writer.AddUnit("share", QelAnimSet::PlayLoop, 20, 20, 60, F{{2, 0, 0}, {2, 1, 0}, {0, 2, 0}}));
        ASSERT_TRUE(writer.AddUnit("none", QelAnimSet::PlayOnce, 7, 8, 70, F{}));
        ASSERT_TRUE(writer.Write(Path("run.QAS").c_str())) << writer.GetError();
        ASSERT_TRUE(set.Open(Path("run.QAS").c_str()));
    }

    QelPicBlock& Main() { return *osb.GetMainBufferPicBlockPtr(); }

    // Writes straight into the main buffer, low byte first (0x1234 becomes 0x34, 0x12), without
    // going through a sprite or a redraw. Later repaints then stand out against the fill.
    void FillMain(uint16_t colour) {
        const unsigned char c[2] = {uint8_t(colour), uint8_t(colour >> 8)};
        Main().Fill(c);
    }
};

}  // namespace

// The last frame gets a full tick of its own: the run is still active when frame 2 appears on tick
// 2, and goes inactive on tick 3 without changing picture or position.
TEST_F(AnimRunTest, OnceUnitShowsEachFrameOnOneTickThenStopsOnItsLastFrame) {
    QelGuider anim = set.CreateAnim("once3");
    ASSERT_TRUE(anim.IsValid());
    QelSprite* sprite = SpriteOf(anim);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetZ(), 100);
    EXPECT_EQ(sprite->IsShow(), 0) << "a new run is hidden";
    EXPECT_EQ(ShownColour(anim), C0);
    EXPECT_EQ(set.IsAnimActive(anim), 0);
    EXPECT_EQ(set.GetActAnimNum(), 0);

    ASSERT_TRUE(set.ActiveAnim(anim));
    EXPECT_EQ(sprite->IsShow(), 1);
    EXPECT_EQ(set.GetActAnimNum(), 1);

    struct Tick {
        uint16_t colour;
        long x, y;
        unsigned char active;
    };
    // What shows after ActiveAnim and after each following tick.
    constexpr Tick expected[] = {{C0, 10, 5, 1}, {C1, 11, 5, 1}, {C2, 12, 6, 1}, {C2, 12, 6, 0}, {C2, 12, 6, 0}};
    for (size_t t = 0; t < std::size(expected); ++t) {
        SCOPED_TRACE("tick " + std::to_string(t));
        // Row 0 checks the state ActiveAnim leaves behind, so the five rows need only four ticks.
        if (t > 0) set.TimerClick(false);
        EXPECT_EQ(ShownColour(anim), expected[t].colour);
        EXPECT_EQ(sprite->GetX(), expected[t].x);
        EXPECT_EQ(sprite->GetY(), expected[t].y);
        EXPECT_EQ(set.IsAnimActive(anim), expected[t].active);
        EXPECT_EQ(set.GetActAnimNum(), expected[t].active);
    }
    EXPECT_EQ(sprite->IsShow(), 1) << "a finished run stays visible";
}

TEST_F(AnimRunTest, LoopUnitWrapsFromItsLastFrameToItsFirst) {
    QelGuider anim = set.CreateAnim("loop2");
    set.ActiveAnim(anim);
    std::vector<uint16_t> shown{ShownColour(anim)};
    for (int t = 0; t < 5; ++t) {
        // The redraw flag alternates to show that a run advances by one frame whether or not the
        // tick repaints.
        set.TimerClick(t % 2 == 0);
        shown.push_back(ShownColour(anim));
    }
    EXPECT_EQ(shown, (std::vector<uint16_t>{C0, C1, C0, C1, C0, C1}));
    EXPECT_EQ(set.IsAnimActive(anim), 1);
    // The first picture plus five ticks ends on frame 1, whose x offset of 3 is added to the
    // unit's x of 0.
    EXPECT_EQ(SpriteOf(anim)->GetX(), 3);
}

// Takes one run through its states: pausing needs a playing run and resuming a paused one, while
// deactivating succeeds on an idle run too. The active count follows playing runs only, so a pause
// lowers it and a resume raises it again.
TEST_F(AnimRunTest, PauseResumeResetAndDeactivate) {
    QelGuider anim = set.CreateAnim("loop2");
    EXPECT_FALSE(set.PauseAnim(anim)) << "an idle run cannot pause";
    set.ActiveAnim(anim);
    EXPECT_FALSE(set.ResumeAnim(anim)) << "a playing run cannot resume";

    ASSERT_TRUE(set.PauseAnim(anim));
    EXPECT_EQ(set.IsAnimActive(anim), 0);
    EXPECT_EQ(set.GetActAnimNum(), 0);
    set.TimerClick(true);
    EXPECT_EQ(ShownColour(anim), C0) << "a paused run keeps its frame";
    EXPECT_EQ(SpriteOf(anim)->IsShow(), 1);

    ASSERT_TRUE(set.ResumeAnim(anim));
    EXPECT_EQ(set.GetActAnimNum(), 1);
    // The tick that passed during the pause is not made up for: the run goes from frame 0 to frame
    // 1.
    set.TimerClick(false);
    EXPECT_EQ(ShownColour(anim), C1);

    ASSERT_TRUE(set.ResetAnim(anim));
    EXPECT_EQ(ShownColour(anim), C1) << "reset shows nothing new by itself";
    set.TimerClick(false);
    EXPECT_EQ(ShownColour(anim), C0);

    ASSERT_TRUE(set.DeactiveAnim(anim));
    EXPECT_EQ(set.IsAnimActive(anim), 0);
    EXPECT_EQ(set.GetActAnimNum(), 0);
    // Deactivating hides the sprite, unlike a pause, which leaves it visible.
    EXPECT_EQ(SpriteOf(anim)->IsShow(), 0);
    set.TimerClick(false);
    EXPECT_EQ(ShownColour(anim), C0);
    EXPECT_TRUE(set.DeactiveAnim(anim));
    EXPECT_EQ(set.GetActAnimNum(), 0) << "deactivating an idle run does not count down";

    // Starting again begins at frame 0.
    set.TimerClick(false);
    set.ActiveAnim(anim);
    EXPECT_EQ(ShownColour(anim), C0);
    EXPECT_EQ(set.GetActAnimNum(), 1);
}

TEST_F(AnimRunTest, ShowAndMoveFollowTheFrameOnShow) {
    QelGuider anim = set.CreateAnim("once3");
    // Before any tick the offsets of frame 0 apply.
    ASSERT_TRUE(set.MoveAnim(anim, 4, 4, 0));
    // MoveAnim replaces the unit's own position, here x 10, and the offset of the frame on show is
    // added to the new one: 4 + 0 = 4.
    EXPECT_EQ(SpriteOf(anim)->GetX(), 4);
    set.ActiveAnim(anim);
    set.TimerClick(false);
    set.TimerClick(false);  // frame 2 shows: offsets (2, 1)
    ASSERT_TRUE(set.MoveAnim(anim, 20, 10, 0));
    // The offsets (2, 1) of frame 2 are added to the new position (20, 10), giving (22, 11).
    EXPECT_EQ(SpriteOf(anim)->GetX(), 22);
    EXPECT_EQ(SpriteOf(anim)->GetY(), 11);

    ASSERT_TRUE(set.ShowAnim(anim, 0));
    EXPECT_EQ(SpriteOf(anim)->IsShow(), 0);
    ASSERT_TRUE(set.ShowAnim(anim, 1));
    EXPECT_EQ(SpriteOf(anim)->IsShow(), 1);
}

TEST_F(AnimRunTest, MoveRedrawsOnlyWhenAsked) {
    QelGuider anim = set.CreateAnim("loop2");
    set.ActiveAnim(anim);
    // The fill comes after ActiveAnim, so anything that differs from it later was painted by one
    // of the moves.
    FillMain(Background);
    set.MoveAnim(anim, 10, 10, 0);
    EXPECT_EQ(Pixel16(Main(), 10, 10), Background);
    EXPECT_EQ(Pixel16(Main(), 0, 0), Background);

    set.MoveAnim(anim, 12, 12, 1);
    EXPECT_EQ(Pixel16(Main(), 12, 12), C0);
    EXPECT_EQ(Pixel16(Main(), 13, 13), C0);
    // The first move left this place unpainted, yet the second repaints it along with the new one.
    // No sprite covers it any more, so it reads 0.
    EXPECT_EQ(Pixel16(Main(), 10, 10), 0) << "the area left behind is repainted";
    EXPECT_EQ(Pixel16(Main(), 0, 0), Background) << "nothing else is";
}

TEST_F(AnimRunTest, RedrawingTickRepaintsTheAreaTheRunsChanged) {
    FillMain(Background);
    set.TimerClick(true);
    EXPECT_EQ(Pixel16(Main(), 0, 0), Background) << "a set without runs changes no pixel";

    QelGuider anim = set.CreateAnim("loop2");
    set.ActiveAnim(anim);  // frame 0 at (0, 0), not drawn yet
    // The 2 x 2 frames at (0, 0) and (3, 3) do not overlap, so the old and the new area can be
    // checked separately.
    set.TimerClick(true);  // frame 1 at (3, 3)
    EXPECT_EQ(Pixel16(Main(), 3, 3), C1);
    EXPECT_EQ(Pixel16(Main(), 4, 4), C1);
    EXPECT_EQ(Pixel16(Main(), 0, 0), 0) << "the old frame's area is repainted";
    EXPECT_EQ(Pixel16(Main(), 10, 10), Background) << "the rest is left alone";
    // The loop wraps to frame 0, so the two areas swap roles: C0 at (0, 0) and nothing at (4, 4).
    set.TimerClick(true);
    EXPECT_EQ(Pixel16(Main(), 0, 0), C0);
    EXPECT_EQ(Pixel16(Main(), 4, 4), 0);

    // A run that stops by itself reports its area once more on the next redrawing tick.
    QelGuider once = set.CreateAnim("once3");
    set.ActiveAnim(once);
    // These ticks show frames 1 and 2 and then stop the run, all without redrawing, so the place
    // of the last frame, (12, 6), still holds the background.
    set.TimerClick(false);
    set.TimerClick(false);
    set.TimerClick(false);  // stops: playing 0, finishing
    ASSERT_EQ(set.IsAnimActive(once), 0);
    EXPECT_EQ(Pixel16(Main(), 12, 6), Background);
    // The run is no longer active, but its changed area is still pending and this tick paints it.
    // Without that, the last frame of a run stopped between redraws would not appear.
    set.TimerClick(true);
    EXPECT_EQ(Pixel16(Main(), 12, 6), C2);
}

// When a frame replaces another at the same place, the tick repaints just the pixels that differ,
// provided the earlier frame has already been drawn there.
TEST_F(AnimRunTest, AFrameShownWhereTheOneBeforeWasRepaintsOnlyWhereTheirPicturesDiffer) {
    // Two 12 x 12 frames at (4, 4): C0 all over; the second with a C1 pixel at (3, 9).
    QelAnimSetWriter writer(QelAnimSet::OpenOnDemand);
    QelPicBlock marked = Solid16(12, 12, C0);
    // C0 and C1 share the low byte 0x00, so changing the high byte from 0x01 to 0x02 is enough to
    // turn this pixel into C1.
    marked.GetPixel(3, 9)[1] = uint8_t(C1 >> 8);
    writer.AddPicture(Solid16(12, 12, C0));
    writer.AddPicture(marked);
    using F = std::vector<QelAnimSetWriter::Frame>;
    ASSERT_TRUE(writer.AddUnit("blink", QelAnimSet::PlayLoop, 4, 4, 10, F{{0, 0, 0}, {1, 0, 0}}));
    ASSERT_TRUE(writer.Write(Path("blink.QAS").c_str())) << writer.GetError();
    set.Close();
    ASSERT_TRUE(set.Open(Path("blink.QAS").c_str()));
    // Read twice, the frames are kept; from then on they are served from the kept copies.
    for (int read = 0; read < 2; ++read) {
        QelGuider first = set.CreateAnim("blink");
        // Destroying the only run gives its pictures back, so the next CreateAnim has to fetch
        // them again.
        set.DestroyAnim(first);
    }
    QelGuider anim = set.CreateAnim("blink");
    set.ActiveAnim(anim);
    // Ticking until the mark is gone leaves frame 0 on show, so the first tick checked below
    // brings in the marked frame.
    auto showsMark = [&] { return Pixel16(*SpriteOf(anim)->GetPicPtr(), 3, 9) == C1; };
    while (showsMark()) set.TimerClick(false);
    // The checks below depend on the frames coming from the kept copies, so the test stops here if
    // the pixels are not shared.
    ASSERT_TRUE(SpriteOf(anim)->GetPicPtr()->SharesPixels());
    FillMain(Background);
    // The frame on show has to be drawn before the scribbles, as a frame not yet redrawn at its
    // place would be painted whole and wipe them out.
    osb.Redraw(false, false);
    // Pixels written behind the compositor's back show what each tick repaints.
    auto scribble = [&] {
        // The unit stands at (4, 4), so the mark at (3, 9) lands on (7, 13) and this is its
        // right-hand neighbour. Writing the low byte turns 0x0100 into 0x0177, which a repaint
        // would undo.
        Main().GetPixel(8, 13)[0] = 0x77;  // beside the difference, in its row
        Main().GetPixel(5, 5)[0] = 0x77;   // far from it
    };
    scribble();
    set.TimerClick(true);  // frame 1
    EXPECT_EQ(Pixel16(Main(), 7, 13), C1);
    EXPECT_EQ(Main().GetPixel(8, 13)[0], 0x77) << "repainted beside the difference";
    EXPECT_EQ(Main().GetPixel(5, 5)[0], 0x77) << "repainted away from the difference";
    // Going back differs in the same single pixel, so the scribble at (5, 5) survives again.
    set.TimerClick(true);  // frame 0 again
    EXPECT_EQ(Pixel16(Main(), 7, 13), C0);
    EXPECT_EQ(Main().GetPixel(5, 5)[0], 0x77);

    // Moved and not redrawn since, the frame is shown whole at its new place.
    set.MoveAnim(anim, 14, 6, 0);
    // At (14, 6) the frame covers columns 14 to 25 and rows 6 to 17. This pixel lies inside it but
    // away from the mark, now at (17, 15), so it becomes C0 only if the whole frame is painted.
    Main().GetPixel(20, 8)[0] = 0x77;
    set.TimerClick(true);  // frame 1
    EXPECT_EQ(Pixel16(Main(), 17, 15), C1);
    EXPECT_EQ(Pixel16(Main(), 20, 8), C0) << "the moved frame is shown only where it differs";
}

// A picture's counter rises once for each frame of each run that uses it. The picture leaves the
// compositor when the counter returns to 0, so destroying one run must not take pictures from the
// others.
TEST_F(AnimRunTest, RunsShareTheSetsPicturesThroughUseCounters) {
    QelGuider first = set.CreateAnim("share");  // pictures 2, 2, 0
    QelGuider second = set.CreateAnim("share");
    QelGuider other = set.CreateAnim("loop2");  // pictures 0, 1
    ASSERT_TRUE(first.IsValid() && second.IsValid() && other.IsValid());
    // Picture 0 is used once by each of the three runs. Picture 2 is used by two frames in both
    // "share" runs, which makes 4.
    EXPECT_EQ(set.GetPicUseCount(0), 3u);
    EXPECT_EQ(set.GetPicUseCount(1), 1u);
    EXPECT_EQ(set.GetPicUseCount(2), 4u);
    EXPECT_EQ(osb.GetPicNum(), 3u) << "each picture is loaded once";
    // The handle's object pointer leads to the run itself, which gives access to the picture
    // handle of each frame.
    const auto* firstRun = static_cast<QelAnimSet::QelAnimUnitRun*>(first.object);
    const auto* otherRun = static_cast<QelAnimSet::QelAnimUnitRun*>(other.object);
    EXPECT_EQ(firstRun->GetFramePic(0), set.GetPicHandle(2));
    EXPECT_EQ(firstRun->GetFramePic(2), otherRun->GetFramePic(0));

    set.ActiveAnim(second);
    ASSERT_TRUE(set.DestroyAnim(first));
    EXPECT_FALSE(first.IsValid()) << "destroying clears the handle";
    // Destroying one "share" run takes off its two uses of picture 2, from 4 to 2, and its one use
    // of picture 0, from 3 to 2.
    EXPECT_EQ(set.GetPicUseCount(2), 2u);
    EXPECT_EQ(set.GetPicUseCount(0), 2u);
    EXPECT_TRUE(set.GetUnit(set.FindIndex("share"))->IsLoaded()) << "another run still plays the unit";
    set.TimerClick(false);
    set.TimerClick(false);
    // Two ticks take the remaining run through pictures 2, 2 and 0, so its frames still work after
    // the other run is gone.
    EXPECT_EQ(ShownColour(second), C0);

    ASSERT_TRUE(set.DestroyAnim(second));
    EXPECT_EQ(set.GetActAnimNum(), 0) << "destroying a playing run counts it down";
    EXPECT_FALSE(set.GetUnit(set.FindIndex("share"))->IsLoaded()) << "the last run frees the unit's frames";
    EXPECT_EQ(set.GetPicUseCount(2), 0u);
    EXPECT_FALSE(set.GetPicHandle(2).IsValid());
    // Pictures 0 and 1 remain because the "loop2" run still uses them.
    EXPECT_EQ(osb.GetPicNum(), 2u);

    ASSERT_TRUE(set.DestroyAnim(other));
    EXPECT_EQ(osb.GetPicNum(), 0u);
    EXPECT_EQ(osb.GetSpriteNum(), 0u);
}

TEST_F(AnimRunTest, EmptyForeignAndStaleHandlesAreRefused) {
    QelGuider missing = set.CreateAnim("nope");
    EXPECT_FALSE(missing.IsValid());

    QelAnimSet otherSet;
    otherSet.SetOffScreenBufferPtr(&osb);
    ASSERT_TRUE(otherSet.Open(Path("run.QAS").c_str()));
    QelGuider foreign = otherSet.CreateAnim("loop2");
    ASSERT_TRUE(foreign.IsValid());

    QelGuider stale = set.CreateAnim("loop2");
    // DestroyAnim clears only the handle passed to it. The copy still names the destroyed run, so
    // the set has to recognise by itself that the run is gone.
    QelGuider copy = stale;
    ASSERT_TRUE(set.DestroyAnim(stale));

    for (QelGuider* h : {&missing, &foreign, &copy}) {
        // 0xFF is the answer for a handle that is not a run of this set, apart from 0 for idle and
        // 1 for playing.
        EXPECT_EQ(set.IsAnimActive(*h), 0xFF);
        EXPECT_FALSE(set.ActiveAnim(*h));
        EXPECT_FALSE(set.DeactiveAnim(*h));
        EXPECT_FALSE(set.PauseAnim(*h));
        EXPECT_FALSE(set.ResumeAnim(*h));
        EXPECT_FALSE(set.ResetAnim(*h));
        EXPECT_FALSE(set.ShowAnim(*h, 1));
        EXPECT_FALSE(set.MoveAnim(*h, 1, 1, 1));
        EXPECT_EQ(set.GetSprite(*h), nullptr);
        EXPECT_FALSE(set.DestroyAnim(*h));
    }
    // An answer of 0 rather than 0xFF shows that the refused DestroyAnim left the foreign run in
    // place.
    EXPECT_EQ(otherSet.IsAnimActive(foreign), 0) << "the other set still owns its run";
}

// With no frame to take offsets from, the sprite stands at the unit's own position (7, 8) and has
// no picture. Activating the run succeeds in nothing lasting: it is not counted as active even
// before the first tick.
TEST_F(AnimRunTest, UnitWithoutFramesGivesAnEmptySpriteThatStopsAtOnce) {
    QelGuider anim = set.CreateAnim("none");
    ASSERT_TRUE(anim.IsValid());
    QelSprite* sprite = SpriteOf(anim);
    EXPECT_EQ(sprite->GetPicPtr(), nullptr);
    EXPECT_EQ(sprite->GetX(), 7);
    EXPECT_EQ(sprite->GetY(), 8);
    set.ActiveAnim(anim);
    EXPECT_EQ(set.IsAnimActive(anim), 0);
    EXPECT_EQ(set.GetActAnimNum(), 0);
}

TEST_F(AnimRunTest, CloseAndReopenRemoveEverythingTheSetCreated) {
    // The returned handles are dropped here. The set keeps track of its runs itself, so it can
    // remove the playing one and the idle one alike.
    set.ActiveAnim(set.CreateAnim("once3"));
    set.CreateAnim("share");
    ASSERT_GT(osb.GetPicNum(), 0u);
    // Opening a set that is already open first discards its runs, sprites and pictures, with no
    // Close needed in between.
    ASSERT_TRUE(set.Open(Path("run.QAS").c_str()));
    EXPECT_EQ(osb.GetSpriteNum(), 0u);
    EXPECT_EQ(osb.GetPicNum(), 0u);
    EXPECT_EQ(set.GetActAnimNum(), 0);

    set.CreateAnim("loop2");
    set.Close();
    EXPECT_EQ(osb.GetSpriteNum(), 0u);
    EXPECT_EQ(osb.GetPicNum(), 0u);
    EXPECT_EQ(set.FindIndex("loop2"), -1);
}

TEST_F(AnimRunTest, WithoutACompositorClosingLeavesTheCompositorAlone) {
    // What the integration does when the compositor may already be destroyed before the sets.
    set.ActiveAnim(set.CreateAnim("loop2"));
    ASSERT_EQ(osb.GetSpriteNum(), 1u);
    // From here on the set must not reach the compositor, neither in a redrawing tick with a run
    // still playing nor in Close.
    set.SetOffScreenBufferPtr(nullptr);
    EXPECT_FALSE(set.CreateAnim("loop2").IsValid()) << "nothing can be created without a compositor";
    set.TimerClick(true);
    set.Close();
    // The sprite and the two pictures of "loop2" stay behind, since the set no longer has a
    // compositor to remove them from.
    EXPECT_EQ(osb.GetSpriteNum(), 1u);
    EXPECT_EQ(osb.GetPicNum(), 2u);
}

TEST_F(AnimRunTest, FramesShownAgainComeFromTheKeptCopyWhileTheFileIsUnchanged) {
    // "loop2" shows picture 0 (C0) first; each creation reads the set's pictures afresh, as the
    // last run of a unit gives its pictures back.
    auto firstColour = [&] {
        QelGuider anim = set.CreateAnim("loop2");
        const uint16_t colour = ShownColour(anim);
        set.DestroyAnim(anim);
        return colour;
    };
    EXPECT_EQ(firstColour(), C0);
    EXPECT_EQ(firstColour(), C0);  // the second read keeps a copy

    // Picture 0's pixels changed in place, the file's size, inode and time as they were: the kept
    // copy is what shows, so the file was not read again.
    const std::string path = Path("run.QAS");
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    Bytes bytes = ReadFile("run.QAS");
    // Each array holds the four pixels of a 2 x 2 picture, low byte first, so 0x0100 is stored as
    // 0x00, 0x01. Both have eight bytes, which keeps the file size unchanged.
    const Bytes c0 = {0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01}, c2 = {0x00, 0x03, 0x00, 0x03, 0x00, 0x03, 0x00, 0x03};
    auto at = std::search(bytes.begin(), bytes.end(), c0.begin(), c0.end());
    ASSERT_NE(at, bytes.end());
    std::copy(c2.begin(), c2.end(), at);
    {
        // Opening for both input and output overwrites the file without truncating or replacing
        // it, so it keeps its inode. The block closes the stream before the times are set back,
        // since a later flush would change the modification time again.
        std::fstream out(path, std::ios::in | std::ios::out | std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // The nanoseconds are restored along with the seconds, so the modification time matches the
    // one seen when the copy was kept.
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    EXPECT_EQ(firstColour(), C0);

    // A new modification time: the file's own pixels again.
    const struct timespec later[2] = {before.st_atim, {before.st_mtim.tv_sec + 5, before.st_mtim.tv_nsec}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), later, 0), 0);
    // Picture 0 now holds the bytes of C2 in the file, so this colour proves that the file was
    // read again.
    EXPECT_EQ(firstColour(), C2);

    // Closing the set lets the copies go: reopened, the file is read.
    set.Close();
    ASSERT_TRUE(set.Open(path.c_str()));
    EXPECT_EQ(firstColour(), C2);
}
