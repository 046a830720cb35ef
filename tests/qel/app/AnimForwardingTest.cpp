// Animation requests forwarded by the integration to its sets, and waits on them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "IntegrationFixture.h"
#include "qel/anim/QelAnimSet.h"
#include "qel/anim/QelAnimSetWriter.h"

namespace {

// The value goes into the low byte and 0x11 into the high one, so 1, 2 and 3 give the distinct
// pixels 0x1101, 0x1102 and 0x1103.
QelPicBlock Solid(long width, long height, unsigned char value) {
    const unsigned char colour[2] = {value, 0x11};
    return QelPicBlock(QelPicBlock::Color16, width, height, colour);
}

class AnimForwardingTest : public IntegrationFixture {
protected:
    void SetUp() override {
        view = Register(10);
        Wire();
        // The host is handed to the buffer here, which is how the tests can count presented frames
        // with host.Presents().
        buffer.Initialize(QelPicBlock::Color16, QelOffScreenBuffer::ShowSectionScreen, 640, 480, &host);
        integration.PushStatus(10);

        QelAnimSetWriter writer(QelAnimSet::OpenOnDemand);
        writer.AddPicture(Solid(4, 4, 1));
        writer.AddPicture(Solid(4, 4, 2));
        writer.AddPicture(Solid(4, 4, 3));
        using F = std::vector<QelAnimSetWriter::Frame>;
        // The first number of each frame is its picture, so "once3" runs through pictures 0, 1 and
        // 2 and "loop2" alternates between 0 and 1.
        ASSERT_TRUE(writer.AddUnit("once3", QelAnimSet::PlayOnce, 10, 10, 100, F{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}));
        ASSERT_TRUE(writer.AddUnit("loop2", QelAnimSet::PlayLoop, 0, 0, 50, F{{0, 0, 0}, {1, 0, 0}}));
        ASSERT_TRUE(writer.Write(path.c_str())) << writer.GetError();
        // Set 0 stays closed, so a request routed to the wrong set fails.
        integration.AllocateResourceArrays(1, 2, 1, 3);
        // Opened once for all tests, which therefore create their animations from set 1.
        ASSERT_TRUE(integration.GetAnimSet(1)->Open(path.c_str()));
    }
    // On POSIX systems a file can be removed while it is still open, so the set need not be closed
    // first.
    void TearDown() override { std::filesystem::remove(path); }

    RecordingView* view = nullptr;
    // The process id keeps parallel runs apart.
    std::string path = (std::filesystem::temp_directory_path() / ("qel_app_" + std::to_string(::getpid()) + ".QAS")).string();
};

TEST_F(AnimForwardingTest, HandlesCarryTheSetIndexAndReachTheirSet) {
    EXPECT_EQ(integration.GetPicGroupCount(), 2u);
    EXPECT_EQ(integration.GetAnimSet(3), nullptr);
    EXPECT_FALSE(integration.CreateAnim(1, "absent").IsValid());
    // Three sets are allocated, so 7 and -1 fall outside 0 to 2; the answer is an invalid handle,
    // not an access outside the array.
    EXPECT_FALSE(integration.CreateAnim(7, "once3").IsValid());
    EXPECT_FALSE(integration.CreateAnim(-1, "once3").IsValid());

    QelGuider anim = integration.CreateAnim(1, "once3");
    ASSERT_TRUE(anim.IsValid());
    // The handle's id is the set index. The calls below take only the handle and find the set
    // through it.
    EXPECT_EQ(anim.id, 1u);
    QelGuider* sprite = integration.GetSprite(anim);
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(integration.MoveAnim(anim, 100, 200, 0));
    EXPECT_EQ(buffer.GetSpriteCoordinate(*sprite), Point<long>(100, 200));
    EXPECT_TRUE(integration.ShowAnim(anim, 1));
    EXPECT_EQ(buffer.IsSpriteVisible(*sprite), 1);

    // Creating and showing do not start playback; ActiveAnim does. Pausing counts as inactive,
    // just as stopping does.
    EXPECT_FALSE(integration.IsAnimActive(anim));
    EXPECT_TRUE(integration.ActiveAnim(anim));
    EXPECT_TRUE(integration.IsAnimActive(anim));
    EXPECT_TRUE(integration.PauseAnim(anim));
    EXPECT_FALSE(integration.IsAnimActive(anim));
    EXPECT_TRUE(integration.ResumeAnim(anim));
    EXPECT_TRUE(integration.ResetAnim(anim));
    EXPECT_TRUE(integration.DeactiveAnim(anim));
    EXPECT_FALSE(integration.IsAnimActive(anim));

    // Destroying also clears the caller's handle, which is why the second call has nothing to act
    // on and returns false.
    EXPECT_TRUE(integration.DestroyAnim(anim));
    EXPECT_FALSE(anim.IsValid());
    EXPECT_FALSE(integration.DestroyAnim(anim));
}

TEST_F(AnimForwardingTest, WaitAnimReturnsWhenAOncePlayedUnitStops) {
    QelGuider anim = integration.CreateAnim(1, "once3");
    integration.ActiveAnim(anim);  // shows frame 0
    // Taken after ActiveAnim, so that only frames presented during the wait count.
    const uint32_t presentsBefore = host.Presents();
    integration.WaitAnim(anim);   // frames 1 and 2, then the stop
    EXPECT_EQ(host.Timers(), 3u);
    EXPECT_FALSE(integration.IsAnimActive(anim));
    EXPECT_GT(host.Presents(), presentsBefore) << "animated ticks present the frame";

    // An animation that is not playing ends the wait before any message.
    integration.WaitAnim(anim);
    EXPECT_EQ(host.Timers(), 3u);
}

TEST_F(AnimForwardingTest, TicksAdvanceOnlyPlayingSetsAndPresentOnlyWhenSomethingChanged) {
    // No animation exists yet, so these ticks give the idle baseline.
    Tick(2);
    const uint32_t idlePresents = host.Presents();
    EXPECT_EQ(idlePresents, 0u) << "nothing animated: nothing presented";
    QelGuider loop = integration.CreateAnim(1, "loop2");
    integration.ActiveAnim(loop);
    Tick(4);
    EXPECT_EQ(host.Presents(), 4u);
    EXPECT_TRUE(integration.IsAnimActive(loop)) << "a looped unit keeps playing";
    // The animation goes on playing, but its ticks no longer present by themselves: the count
    // stays at 4 over two more ticks.
    integration.SetAutoPresent(false);
    Tick(2);
    EXPECT_EQ(host.Presents(), 4u);
}

TEST_F(AnimForwardingTest, ATickPresentsOnceThoughItsViewAndItsAnimationsBothAskToPresent) {
    QelGuider loop = integration.CreateAnim(1, "loop2");
    integration.ActiveAnim(loop);
    // The view asks for a frame in every tick in addition to the animation. If each request were
    // presented on its own, three ticks would give six frames instead of three.
    view->onTimer = [&] {
        buffer.Redraw(true, true);
        buffer.DrawToScreen(0, 0);
    };
    const uint32_t before = host.Presents();
    Tick(3);
    EXPECT_EQ(host.Presents(), before + 3) << "one frame a tick";

    // A wait inside a handler shows what the handler asked for before it waits; the frame of
    // the tick waited for goes out before the next wait, or when the handler returns.
    view->onTimer = nullptr;
    // Read inside the handler and checked again after it, so it lives outside the lambda. At the
    // wait the count is atWait, during it atWait + 1, and after the return atWait + 2.
    uint32_t atWait = 0;
    view->onLeftClick = [&] {
        buffer.Redraw(true, true);
        atWait = host.Presents();
        // Waits for one tick of 100 ms. That tick advances the loop, which leaves a frame pending
        // when the wait ends.
        integration.WaitTime(100);
        EXPECT_EQ(host.Presents(), atWait + 1) << "the handler's frame, shown before the wait";
    };
    integration.DispatchHostMessage({WM_LBUTTONDOWN, MK_LBUTTON, 5, 5});
    EXPECT_EQ(view->leftClicks, 1);
    EXPECT_EQ(host.Presents(), atWait + 2) << "the animated tick's frame, when the handler returned";

    // Outside any message a present goes out at once, as before.
    const uint32_t outside = host.Presents();
    // With no message being handled there is no end of handler to hold the frame back for.
    buffer.DrawToScreen(0, 0);
    EXPECT_EQ(host.Presents(), outside + 1);
}

TEST_F(AnimForwardingTest, FlowEventsCreateStartAndWaitForAnimationsOfTheirSet) {
    QelAnimSet* set = integration.GetAnimSet(1);
    // The create, start and wait events share this handle by pointer: the first fills it in and
    // the others read it when they run, so it has to outlive the ticks below.
    QelGuider anim;
    QelEventControler create, start, wait, done;
    create.type = QelEventControler::CreateAnims;
    create.count = 1;
    create.sources[0] = set;
    create.targets[0] = &anim;
    create.names[0] = "once3";
    // Chaining lets the following event run in the same tick. The wait event sets no chain, so the
    // user event is held until the next tick.
    create.chain = 1;
    start.type = QelEventControler::StartAnims;
    start.count = 1;
    start.sources[0] = set;
    start.targets[0] = &anim;
    start.chain = 1;
    wait.type = QelEventControler::WaitAnim;
    wait.sources[0] = set;
    wait.targets[0] = &anim;
    done.type = QelEventControler::UserEvent;
    done.values[0] = 5;
    // Inserted last to first, yet create runs first: an inserted event goes ahead of those already
    // queued.
    for (const QelEventControler* e : {&done, &wait, &start, &create}) flow.GetEventQueue().Insert(*e);

    Tick();  // create, start and wait run in this tick; the wait takes three more
    ASSERT_TRUE(anim.IsValid());
    // The timers are those taken by the wait: two for frames 1 and 2 and one for the stop. The
    // tick that started the events is not counted by the host.
    EXPECT_EQ(host.Timers(), 3u);
    EXPECT_EQ(set->IsAnimActive(anim), 0);
    EXPECT_TRUE(flow.userEvents.empty());
    Tick();
    EXPECT_EQ(flow.userEvents, (std::vector<long>{5}));
}

}  // namespace
