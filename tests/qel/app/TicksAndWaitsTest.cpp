// Tick dividers, input routing and the modal waits, driven by the scripted host's clock.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "IntegrationFixture.h"

namespace {

using MB = QelIntegration::MouseButton;
constexpr uint32_t kKeyA = 65, kKeyB = 66;

// One view with id 10 is current and on the stack, so input and timers have a single place to
// arrive and its counters tell what got through.
class TicksAndWaitsTest : public IntegrationFixture {
protected:
    void SetUp() override {
        view = Register(10);
        Wire();
        integration.PushStatus(10);
    }
    RecordingView* view = nullptr;
};

TEST_F(TicksAndWaitsTest, DividersSetTheFlowRateAndTheTickLengths) {
    // The expected click is the base divider times 100, for example 200 for a base of 2. The flow
    // calls are the ticks that the flow divider divides evenly: with a divider of 3, ten timers
    // give ticks 0 to 9 and calls on 0, 3, 6 and 9.
    struct Case {
        short base, flowDiv, anim, audioDiv;
        int timers;
        int expectedFlowCalls;
        unsigned long expectedTimerClick;
    };
    const Case cases[] = {
        {1, 1, 1, 1, 5, 5, 100},
        {1, 3, 1, 1, 9, 3, 100},   // flow on ticks 0, 3, 6
        {1, 3, 1, 1, 10, 4, 100},  // ... and 9
        {1, 2, 3, 1, 6, 3, 100},   // period 6: ticks 0, 2, 4
        {2, 1, 1, 1, 4, 4, 200},   // the base divider only lengthens the wait tick
        {1, 0, 1, 1, 5, 0, 100},   // a zero divider switches the flow tick off
        {1, -4, 1, 1, 5, 0, 100},  // ... and so does a negative one
    };
    for (const Case& c : cases) {
        // The flow controller is shared by all rows, so its count has to start again for each.
        flow.ticks = 0;
        integration.SetTimerClick(100, c.base, c.flowDiv, c.anim, c.audioDiv);
        Tick(c.timers);
        EXPECT_EQ(flow.ticks, c.expectedFlowCalls) << c.base << "," << c.flowDiv << "," << c.anim << "," << c.audioDiv;
        EXPECT_EQ(integration.GetTimerClick(), c.expectedTimerClick);
        // Buffer and audio get their own divider times 100 and ignore the base divider. An
        // animation divider of 3 gives 300, and one below 1 gives 0.
        EXPECT_EQ(buffer.GetTimerClick(), static_cast<unsigned long>(c.anim < 1 ? 0 : c.anim) * 100);
        EXPECT_EQ(audio.GetTimerClick(), static_cast<unsigned long>(c.audioDiv < 1 ? 0 : c.audioDiv) * 100);
    }
}

TEST_F(TicksAndWaitsTest, AllDividersOneKeepTheTickAtZeroAndReachTheView) {
    Tick(4);
    // With every divider at 1 the period is a single tick, so the counter is back at 0 after each
    // timer.
    EXPECT_EQ(integration.Tick(), 0);
    EXPECT_EQ(flow.ticks, 4);
    EXPECT_EQ(view->timers, 4);
}

TEST_F(TicksAndWaitsTest, MessageWithAReceiverGoesToThatWindow) {
    RecordingView other(11, nullptr);
    stQafMsg msg;
    msg.message = WM_LBUTTONDOWN;
    // The other view is not registered with the integration, so only the receiver in the message
    // can bring the click to it. Without a receiver the click would go to the current view.
    msg.receiver.object = static_cast<QelWnd*>(&other);
    integration.ExcuteMessage(msg);
    EXPECT_EQ(other.leftClicks, 1);
    EXPECT_EQ(view->leftClicks, 0);
}

TEST_F(TicksAndWaitsTest, InputStateAndDisabledInput) {
    // The last two values are the position for mouse messages, and the repeat count and flags for
    // keys. That is where the 9 in the key message below comes from.
    integration.DispatchHostMessage({WM_MOUSEMOVE, 0, 30, 40});
    EXPECT_EQ(integration.GetMousePoint(), Point<long>(30, 40));
    EXPECT_FALSE(integration.IsLButtonPushed());
    integration.DispatchHostMessage({WM_LBUTTONDOWN, MK_LBUTTON, 5, 6});
    EXPECT_TRUE(integration.IsLButtonPushed());
    EXPECT_FALSE(integration.IsRButtonPushed());
    integration.DispatchHostMessage({WM_LBUTTONUP, 0, 5, 6});
    EXPECT_TRUE(integration.IsRButtonPushed()) << "latched by the left release";
    integration.DispatchHostMessage({WM_KEYDOWN, kKeyA, 1, 9});
    EXPECT_EQ(integration.GetLastKey(), kKeyA);
    EXPECT_EQ(integration.GetLastKeyFlags(), 9u);
    EXPECT_EQ(view->moves, 1);
    EXPECT_EQ(view->leftClicks, 1);

    integration.SetMouseEnabled(false);
    integration.SetKeyboardEnabled(false);
    integration.DispatchHostMessage({WM_MOUSEMOVE, 0, 70, 80});
    integration.DispatchHostMessage({WM_LBUTTONDOWN, MK_LBUTTON, 70, 80});
    integration.DispatchHostMessage({WM_KEYDOWN, kKeyB, 1, 0});
    EXPECT_EQ(view->moves, 1);
    EXPECT_EQ(view->leftClicks, 1);
    EXPECT_EQ(view->keys.size(), 1u);
    EXPECT_EQ(integration.GetMousePoint(), Point<long>(70, 80)) << "the point is still recorded";
    // A key that arrives while the keyboard is off leaves no trace, unlike the mouse position, so
    // the last key is still A.
    EXPECT_EQ(integration.GetLastKey(), kKeyA);
}

// Each wait against a script: how many timer messages it consumes before it returns.
TEST_F(TicksAndWaitsTest, EachWaitEndsOnItsCondition) {
    // A script puts input behind a given timer, and a wait is measured by what it takes from the
    // host. A click or key press is two messages, down and up, and the down ends a wait. In
    // "WaitButton(right)" that makes 2 timers, both halves of the left click and the right press,
    // 5 in all.
    struct Case {
        std::string name;
        std::function<void(FakeHost&)> script;
        std::function<void(QelIntegration&)> wait;
        uint32_t expectedTimers;
        uint32_t expectedTaken;  // messages of any kind
    };
    const auto none = [](FakeHost&) {};
    // One timer stands for 100 ms and a started one counts in full, so 250 ms and 300 ms both take
    // 3. A zero time, a zero key or no button makes the whole wait return at once, even if the
    // other condition is valid: "Wait(ms,key 0)" takes no message despite its 500 ms.
    const Case cases[] = {
        {"WaitTime(0)", none, [](QelIntegration& i) { i.WaitTime(0); }, 0, 0},
        {"WaitTime(250)", none, [](QelIntegration& i) { i.WaitTime(250); }, 3, 3},
        {"WaitTime(300)", none, [](QelIntegration& i) { i.WaitTime(300); }, 3, 3},
        {"WaitKey(A)", [](FakeHost& h) { h.KeyAt(1, kKeyB); h.KeyAt(4, kKeyA); },
         [](QelIntegration& i) { i.WaitKey(kKeyA); }, 4, 7},
        {"WaitKey(0)", none, [](QelIntegration& i) { i.WaitKey(0); }, 0, 0},
        {"WaitButton(right)", [](FakeHost& h) { h.LeftClickAt(1, 1, 1); h.RightClickAt(2, 1, 1); },
         [](QelIntegration& i) { i.WaitButton(MB::RightButton); }, 2, 5},
        {"WaitButton(none)", none, [](QelIntegration& i) { i.WaitButton(MB::NoButton); }, 0, 0},
        {"Wait(ms,key) key first", [](FakeHost& h) { h.KeyAt(2, kKeyA); },
         [](QelIntegration& i) { i.Wait(500ul, kKeyA); }, 2, 3},
        {"Wait(ms,key) time first", none, [](QelIntegration& i) { i.Wait(500ul, kKeyA); }, 5, 5},
        {"Wait(ms,key 0)", none, [](QelIntegration& i) { i.Wait(500ul, 0u); }, 0, 0},
        {"Wait(0,key)", none, [](QelIntegration& i) { i.Wait(0ul, kKeyA); }, 0, 0},
        {"Wait(key,button) button", [](FakeHost& h) { h.LeftClickAt(3, 1, 1); },
         [](QelIntegration& i) { i.Wait(kKeyA, MB::LeftButton); }, 3, 4},
        {"Wait(key,button) key", [](FakeHost& h) { h.KeyAt(2, kKeyA); },
         [](QelIntegration& i) { i.Wait(kKeyA, MB::LeftButton); }, 2, 3},
        {"Wait(key,none)", none, [](QelIntegration& i) { i.Wait(kKeyA, MB::NoButton); }, 0, 0},
        {"Wait(ms,button) button", [](FakeHost& h) { h.RightClickAt(2, 1, 1); },
         [](QelIntegration& i) { i.Wait(500, MB::RightButton); }, 2, 3},
        {"Wait(ms,button) time", [](FakeHost& h) { h.LeftClickAt(2, 1, 1); },
         [](QelIntegration& i) { i.Wait(500, MB::RightButton); }, 5, 7},
        {"Wait(ms,key,button) key", [](FakeHost& h) { h.KeyAt(1, kKeyA); },
         [](QelIntegration& i) { i.Wait(500ul, kKeyA, MB::LeftButton); }, 1, 2},
        {"Wait(ms,key,button) button", [](FakeHost& h) { h.LeftClickAt(2, 1, 1); },
         [](QelIntegration& i) { i.Wait(500ul, kKeyA, MB::LeftButton); }, 2, 3},
        {"Wait(ms,key,button) time", none, [](QelIntegration& i) { i.Wait(500ul, kKeyA, MB::LeftButton); }, 5, 5},
    };
    for (const Case& c : cases) {
        // A newly made host takes over from the fixture's host while it lives, so each row starts
        // with its own script and with counts at zero.
        FakeHost local;
        c.script(local);
        c.wait(integration);
        EXPECT_EQ(local.Timers(), c.expectedTimers) << c.name;
        EXPECT_EQ(local.Taken(), c.expectedTaken) << c.name;
        // Whichever condition ended the wait, the waiting state must be gone, or later input would
        // still be held back.
        EXPECT_FALSE(integration.IsWaiting()) << c.name;
    }
}

TEST_F(TicksAndWaitsTest, ClickDuringWaitTimeIsHeldBackWhileTheViewTimerRuns) {
    host.LeftClickAt(1, 10, 10);
    host.At(2, {WM_MOUSEMOVE, 0, 20, 20});
    integration.WaitTime(250);
    EXPECT_EQ(host.Timers(), 3u);
    EXPECT_EQ(view->leftClicks, 0);
    // The view's timer keeps running during the wait, so its animation can go on while clicks are
    // withheld.
    EXPECT_EQ(view->timers, 3);
    EXPECT_EQ(view->moves, 1) << "moves pass during waits";
    EXPECT_EQ(flow.ticks, 0) << "the flow controller pauses during a wait";
    // The first tick after the wait reaches the flow controller again, which shows that the pause
    // ends together with the wait.
    Tick();
    EXPECT_EQ(flow.ticks, 1);
}

TEST_F(TicksAndWaitsTest, KeysDuringAWaitAreNotDispatched) {
    host.KeyAt(1, kKeyB);
    integration.WaitTime(200);
    EXPECT_TRUE(view->keys.empty());
    // The wait swallows the key before the input state is updated, so not even the last key
    // changes.
    EXPECT_EQ(integration.GetLastKey(), 0u);
}

TEST_F(TicksAndWaitsTest, GetKeyAndGetButtonReturnWhatCame) {
    host.LeftClickAt(1, 1, 1);
    host.KeyAt(2, kKeyB);
    // The click that comes first does not end the wait for a key, and it is not kept for the view
    // either.
    EXPECT_EQ(integration.GetKey(), kKeyB);
    EXPECT_EQ(view->leftClicks, 0);
    // Two timers are already used up, so tick 3 is the next one the host delivers.
    host.RightClickAt(3, 1, 1);
    EXPECT_EQ(integration.GetButton(), MB::RightButton);
    EXPECT_EQ(view->rightClicks, 0);
    EXPECT_FALSE(integration.IsWaiting());
}

TEST_F(TicksAndWaitsTest, WaitInsideAViewTimerHandlerKeepsTicksFlowing) {
    int depth = 0, maxDepth = 0;
    view->onTimer = [&] {
        // The wait delivers timers to the same view, so this handler is entered again while it is
        // still waiting. Without the guard each entry would start another wait.
        if (depth > 0) return;
        ++depth;
        integration.WaitTime(200);
        --depth;
    };
    // The first handler is copied into the capture before the assignment replaces it, so the
    // wrapper calls that copy and not itself. The depth is noted before the inner handler raises
    // it, hence the + 1.
    view->onTimer = [&, inner = view->onTimer] {
        maxDepth = std::max(maxDepth, depth + 1);
        inner();
    };
    Tick();
    EXPECT_EQ(host.Timers(), 2u);
    // One call comes from the outer tick and two from the timers taken by the 200 ms wait. The
    // outer tick does not come from the host, which therefore counts only 2.
    EXPECT_EQ(view->timers, 3);
    EXPECT_EQ(maxDepth, 2);
}

TEST_F(TicksAndWaitsTest, HostQuitEndsAWaitAndLeavesNoWaitBehind) {
    // This host hands out two timers and then throws, long before the ten that 1000 ms would need.
    FakeHost limited(2);
    EXPECT_THROW(integration.WaitTime(1000), qel::platform::HostQuit);
    // The exception leaves through the middle of the wait, so the waiting state has to be undone
    // on that path as well.
    EXPECT_FALSE(integration.IsWaiting());
    EXPECT_EQ(limited.Timers(), 2u);
}

TEST_F(TicksAndWaitsTest, WaitKeyNeverEndsWhileTheKeyboardIsOff) {
    // The limit is what ends this test. Key A does arrive, but it is ignored while the keyboard is
    // off, and the wait has no time limit of its own.
    FakeHost limited(5);
    limited.KeyAt(1, kKeyA);
    integration.SetKeyboardEnabled(false);
    EXPECT_THROW(integration.WaitKey(kKeyA), qel::platform::HostQuit);
}

TEST_F(TicksAndWaitsTest, GetSelectReturnsTheLastHitSprite) {
    QelGuider pic = MakePic(20, 20);
    QelGuider sprites[3] = {buffer.CreateSprite(pic, 30), buffer.CreateSprite(pic, 20), buffer.CreateSprite(pic, 10)};
    buffer.MoveSprite(sprites[0], 0, 0);
    buffer.MoveSprite(sprites[1], 10, 10);
    buffer.MoveSprite(sprites[2], 15, 15);
    // The result is an index into this array. Where sprites overlap, the last entry that contains
    // the point wins.
    QelGuider* offered[3] = {&sprites[0], &sprites[1], &sprites[2]};

    struct Case {
        int32_t x, y;
        int32_t expected;
    };
    // The sprites start at 0, 10 and 15 and are 20 wide and high. The point 16,16 lies in all
    // three and gives 2, 12,12 lies in the first two and gives 1, and 5,5 lies only in the first.
    const Case cases[] = {{16, 16, 2}, {5, 5, 0}, {12, 12, 1}, {30, 30, 2}};
    for (const Case& c : cases) {
        FakeHost local;
        local.LeftClickAt(1, 200, 200);  // misses every sprite: the selection goes on
        local.LeftClickAt(2, c.x, c.y);
        EXPECT_EQ(integration.GetSelect(offered, 3, 0), c.expected) << c.x << "," << c.y;
        EXPECT_EQ(local.Timers(), 2u);
    }
    // Clicks used by a selection, including those that missed, are not passed on to the view.
    EXPECT_EQ(view->leftClicks, 0);

    // A hidden sprite is never selected.
    buffer.SetSpriteVisible(sprites[2], false);
    FakeHost local;
    local.LeftClickAt(1, 16, 16);
    // At 16,16 all three sprites overlap, so with the last one hidden the choice falls to index 1.
    EXPECT_EQ(integration.GetSelect(offered, 3, 0), 1);
}

TEST_F(TicksAndWaitsTest, BoundKeysChooseInASelectionAndEndAWaitForAButton) {
    QelGuider pic = MakePic(20, 20);
    QelGuider sprites[3] = {buffer.CreateSprite(pic, 30), buffer.CreateSprite(pic, 20), buffer.CreateSprite(pic, 10)};
    // The sprites are left where they were created, since keys choose by index and not by
    // position.
    QelGuider* offered[3] = {&sprites[0], &sprites[1], &sprites[2]};
    integration.BindKeyToButton(VK_RETURN, MB::LeftButton);
    integration.BindKeyToButton(VK_ESCAPE, MB::RightButton);

    // Keys pressed in order at ticks 1, 2, ...: the selection's result and the highlights reported.
    struct Case {
        std::vector<uint32_t> keys;
        int32_t expected;
        std::vector<int32_t> highlights;
    };
    const Case cases[] = {
        {{VK_RETURN}, 0, {}},                                    // the first sprite until an arrow moves on
        {{VK_ESCAPE}, 2, {}},                                    // the last: decline, back, stay
        {{VK_RIGHT, VK_RETURN}, 1, {1}},
        {{VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, 2, {1, 2, 2}},  // the highlight stops at the ends
        {{VK_RIGHT, VK_LEFT, VK_UP, VK_RETURN}, 0, {1, 0, 0}},
        {{kKeyA, VK_RIGHT, VK_ESCAPE}, 2, {1}},                  // an unbound key does nothing
    };
    for (const Case& c : cases) {
        FakeHost local;
        // Key k is sent at tick k + 1, so the selection handles one key per timer and in order.
        for (size_t k = 0; k < c.keys.size(); ++k) local.KeyAt(static_cast<uint32_t>(k + 1), c.keys[k]);
        std::vector<int32_t> seen;
        EXPECT_EQ(integration.GetSelect(offered, 3, 0, [&](int32_t i) { seen.push_back(i); }), c.expected);
        // Each arrow reports the highlight, even one that cannot move it: three downs from 0
        // report 1, 2 and 2. The starting highlight is not reported.
        EXPECT_EQ(seen, c.highlights);
    }
    // An auto-repeat of a held key chooses nothing.
    {
        FakeHost local;
        local.At(1, {WM_KEYDOWN, VK_ESCAPE, 1, static_cast<int32_t>(kKeyRepeatFlag)});
        local.KeyAt(3, VK_RETURN);
        EXPECT_EQ(integration.GetSelect(offered, 3, 0), 0);
        // Had the repeated Escape counted, the selection would have ended after 1 timer with the
        // last sprite. It goes on to the Enter at tick 3.
        EXPECT_EQ(local.Timers(), 3u);
    }
    // Enter ends a wait for a left click; Escape does not, it stands for the right button.
    {
        FakeHost local;
        local.KeyAt(2, VK_ESCAPE);
        local.KeyAt(4, VK_RETURN);
        integration.WaitButton(MB::LeftButton);
        EXPECT_EQ(local.Timers(), 4u);
    }
    // Outside a wait the keys reach the view as they are.
    host.KeyAt(0, VK_RETURN);
    ReleaseControl();
    EXPECT_EQ(view->keys.size(), 1u);
    // The binding applies only while something waits. Here Enter stays a key and is not turned
    // into a click.
    EXPECT_EQ(view->leftClicks, 0);
}

TEST_F(TicksAndWaitsTest, SelectionSurvivesATimedWaitRunByTheViewTimer) {
    QelGuider pic = MakePic(20, 20);
    QelGuider sprite = buffer.CreateSprite(pic, 10);
    QelGuider* offered[1] = {&sprite};
    bool waited = false;
    view->onTimer = [&] {
        if (waited) return;
        // The flag is set before the wait, because the timers taken by that wait call this handler
        // again.
        waited = true;
        integration.WaitTime(200);
    };
    FakeHost local(20);
    local.LeftClickAt(5, 3, 3);
    // The wait inside the handler uses up timers in the middle of the selection. The selection
    // must still be waiting when it resumes, so the click at tick 5 chooses the sprite. The limit
    // of 20 timers keeps a lost click from hanging the test.
    EXPECT_EQ(integration.GetSelect(offered, 1, 0), 0);
    EXPECT_TRUE(waited);
    EXPECT_EQ(view->leftClicks, 0);
}

TEST_F(TicksAndWaitsTest, ReleaseControlRoutesWaitingInputAndCleanMessageQueueDropsIt) {
    // Tick 0 means the input is waiting before any timer, which is the only kind ReleaseControl
    // can hand on without taking one.
    host.LeftClickAt(0, 1, 1);
    ReleaseControl();
    EXPECT_EQ(view->leftClicks, 1);
    EXPECT_EQ(host.Timers(), 0u) << "no timer is waited for";
    host.LeftClickAt(0, 1, 1);
    host.KeyAt(0, kKeyA);
    CleanMessageQueue();
    EXPECT_EQ(host.Pending(), 0u);
    // The count is still the 1 from the released click: the second click was dropped and not
    // delivered.
    EXPECT_EQ(view->leftClicks, 1);
    EXPECT_TRUE(view->keys.empty());
}

TEST_F(TicksAndWaitsTest, AnimationRequestsWithoutASetOrHandleFail) {
    EXPECT_FALSE(integration.CreateAnim(0, "none").IsValid());
    QelGuider empty;
    EXPECT_FALSE(integration.ActiveAnim(empty));
    EXPECT_FALSE(integration.DestroyAnim(empty));
    EXPECT_FALSE(integration.IsAnimActive(empty));
    EXPECT_EQ(integration.GetSprite(empty), nullptr);
    // Waiting for an animation that does not exist returns at once. It takes no message from the
    // host, so nothing is lost from the queue.
    integration.WaitAnim(empty);
    EXPECT_EQ(host.Taken(), 0u);
}

}  // namespace
