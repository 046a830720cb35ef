// The flow controller's event queue, its variables and its events run through the integration.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "IntegrationFixture.h"

namespace {

// Drives the flow controller in three settings: alone, with OnTimer called by hand; with its
// variables saved to and loaded from a temporary file; and inside the integration, where Tick
// dispatches timer messages and the scripted host supplies what happens during an event that
// waits. Events are filled in as plain QelEventControler values and put into the controller's ring
// before the tick that should run them. The test controller records the values it is handed in
// userEvents, which is never cleared here, so expectations list everything since the controller
// was built.
QelEventControler UserEvent(long value, unsigned char chain) {
    QelEventControler e;
    e.type = QelEventControler::UserEvent;
    e.values[0] = static_cast<int32_t>(value);
    e.chain = chain;
    return e;
}

// Appends so that the events run in the order given (the ring runs the last appended first).
void Queue(QelGameFlowControl& flow, std::initializer_list<QelEventControler> events) {
    // Walks the list backwards: for 1, 2, 3 it inserts 3, 2, 1, which leaves 1 as the last
    // appended and so the first to run.
    for (auto it = std::rbegin(events); it != std::rend(events); ++it) flow.GetEventQueue().Insert(*it);
}

TEST(FlowControlQueueTest, EmptyQueueRunsNothing) {
    TestFlowControl flow;
    EXPECT_EQ(flow.OnTimer(), 1);
    EXPECT_EQ(flow.runs, 0);
}

TEST(FlowControlQueueTest, ChainedEventsRunInOneTick) {
    struct Case {
        // The lists in afterEachTick are cumulative, one per OnTimer call, because userEvents
        // keeps growing through a case.
        unsigned char chains[3];
        std::vector<std::vector<long>> afterEachTick;
    };
    // A nonzero chain lets the next event run in the same tick. With 1, 0, 0 the first event pulls
    // in the second, whose 0 ends the tick, so the third waits for the second call.
    const Case cases[] = {
        {{1, 1, 0}, {{1, 2, 3}}},
        {{0, 0, 0}, {{1}, {1, 2}, {1, 2, 3}}},
        {{1, 0, 0}, {{1, 2}, {1, 2, 3}}},
        {{1, 1, 1}, {{1, 2, 3}}},  // the chain ends with the queue
    };
    for (const Case& c : cases) {
        TestFlowControl flow;
        Queue(flow, {UserEvent(1, c.chains[0]), UserEvent(2, c.chains[1]), UserEvent(3, c.chains[2])});
        for (const auto& expected : c.afterEachTick) {
            EXPECT_EQ(flow.OnTimer(), 1);
            EXPECT_EQ(flow.userEvents, expected);
        }
        EXPECT_EQ(flow.GetEventQueue().GetSize(), 0u);
    }
}

TEST(FlowControlQueueTest, EventsAppendedWhileIdleRunLastAppendedFirst) {
    TestFlowControl flow;
    // Inserts directly instead of through Queue, since the ring's own order is what is being
    // tested.
    flow.GetEventQueue().Insert(UserEvent(1, 0));
    flow.GetEventQueue().Insert(UserEvent(2, 0));
    flow.OnTimer();
    flow.OnTimer();
    EXPECT_EQ(flow.userEvents, (std::vector<long>{2, 1}));
}

TEST(FlowControlQueueTest, UnknownKindIsRemovedWithoutEffect) {
    TestFlowControl flow;
    QelEventControler odd;
    odd.type = 99;
    flow.GetEventQueue().Insert(odd);
    flow.OnTimer();
    // The event still counts as a run and leaves the queue, so an unknown kind cannot block the
    // events behind it.
    EXPECT_EQ(flow.runs, 1);
    EXPECT_EQ(flow.GetEventQueue().GetSize(), 0u);
    EXPECT_TRUE(flow.userEvents.empty());
}

class FlowVariablesTest : public ::testing::Test {
protected:
    // The tests of one process share this path, so each removes its file. Removing a path that
    // does not exist is not an error.
    void TearDown() override { std::filesystem::remove(path); }
    // The process id keeps test programs running at the same time from writing to each other's
    // file.
    std::string path = (std::filesystem::temp_directory_path() / ("qel_flow_" + std::to_string(::getpid()) + ".dat")).string();
};

TEST_F(FlowVariablesTest, SaveAndLoadRoundTripBothArrays) {
    TestFlowControl saved;
    saved.Initialize();
    // Indices 0 and 2999 are the ends of the first array and 999 is the end of the second, so a
    // load that stops short or is shifted shows up.
    saved.GetVariablesA()[0] = -5;
    saved.GetVariablesA()[2999] = 123456;
    saved.GetVariablesB()[999] = 77;
    {
        // The inner scope destroys the writing QelFile before the same path is opened for loading.
        QelFile file;
        ASSERT_TRUE(file.Open(path.c_str(), 1));
        // Two 4-byte counts and 3000 + 1000 values of 4 bytes: 8 + 12000 + 4000 = 16008.
        EXPECT_EQ(saved.Save(file), 16008);
    }
    TestFlowControl loaded;
    // Starts with other sizes, so the counts 3000 and 1000 checked below can only have come from
    // the file.
    loaded.Initialize(10, 20);
    QelFile file;
    ASSERT_TRUE(file.Open(path.c_str(), 2));
    EXPECT_EQ(loaded.Load(file), 16008);
    ASSERT_EQ(loaded.GetVariableCountA(), 3000u);
    ASSERT_EQ(loaded.GetVariableCountB(), 1000u);
    EXPECT_EQ(loaded.GetVariablesA()[0], -5);
    EXPECT_EQ(loaded.GetVariablesA()[2999], 123456);
    EXPECT_EQ(loaded.GetVariablesB()[999], 77);

    loaded.CleanVariable();
    EXPECT_EQ(loaded.GetVariablesA()[2999], 0);
    EXPECT_EQ(loaded.GetVariablesB()[999], 0);
}

TEST_F(FlowVariablesTest, DamagedCountsAreRefusedAndChangeNothing) {
    struct Case {
        const char* name;
        std::vector<uint32_t> words;
    };
    // The words are laid out as first count, its values, second count, its values. In the second
    // row one value, 9, is followed by a count of 0x40000000; at 4 bytes each that is 2^32 bytes,
    // which wraps to 0 in 32-bit arithmetic, so a size check done in 32 bits would let it through.
    const Case cases[] = {
        {"first count beyond the file", {0xFFFFFFFFu, 1, 2}},
        {"second count beyond the file", {1, 9, 0x40000000u}},
        {"second count missing", {2, 1, 2}},
        {"empty file", {}},
    };
    for (const Case& c : cases) {
        {
            QelFile file;
            ASSERT_TRUE(file.Open(path.c_str(), 1));
            for (uint32_t w : c.words) file << static_cast<unsigned int>(w);
        }
        TestFlowControl flow;
        flow.Initialize(3, 4);
        // A marker in known arrays: a load that replaced or resized them before finding the damage
        // would lose the 42 or the counts 3 and 4.
        flow.GetVariablesA()[1] = 42;
        QelFile file;
        ASSERT_TRUE(file.Open(path.c_str(), 2));
        EXPECT_EQ(flow.Load(file), 0) << c.name;
        EXPECT_EQ(flow.GetVariableCountA(), 3u) << c.name;
        EXPECT_EQ(flow.GetVariableCountB(), 4u) << c.name;
        EXPECT_EQ(flow.GetVariablesA()[1], 42) << c.name;
    }
}

TEST_F(FlowVariablesTest, ZeroCountsLoadAsEmptyArrays) {
    {
        QelFile file;
        ASSERT_TRUE(file.Open(path.c_str(), 1));
        file << 0u << 0u;
    }
    TestFlowControl flow;
    flow.Initialize(3, 4);
    QelFile file;
    ASSERT_TRUE(file.Open(path.c_str(), 2));
    // Just the two counts are read, 2 x 4 = 8 bytes. The nonzero return tells this valid empty
    // file from a refused one, which gives 0.
    EXPECT_EQ(flow.Load(file), 8);
    EXPECT_EQ(flow.GetVariableCountA(), 0u);
    EXPECT_EQ(flow.GetVariableCountB(), 0u);
}

class FlowEventsTest : public IntegrationFixture {
protected:
    void SetUp() override {
        // The view is registered under 10, the same id that PushStatus is given once everything is
        // wired.
        view = Register(10);
        Wire();
        integration.PushStatus(10);
    }
    // Not owned here; the integration deletes its views.
    RecordingView* view = nullptr;
};

TEST_F(FlowEventsTest, WaitingEventPausesTheFlowControllerForItsLength) {
    QelEventControler wait;
    wait.type = QelEventControler::WaitTime;
    // Wire sets a timer click of 100, so a length of 300 takes three timer messages.
    wait.values[0] = 300;
    Queue(flow, {wait, UserEvent(7, 0)});
    Tick();  // runs the wait: three ticks pass inside it
    EXPECT_EQ(host.Timers(), 3u);
    EXPECT_EQ(flow.ticks, 1) << "not called again during its own wait";
    // The three ticks inside the wait plus the outer one. Tick dispatches its message directly, so
    // the outer one is not in host.Timers().
    EXPECT_EQ(view->timers, 4);
    EXPECT_TRUE(flow.userEvents.empty());
    Tick();
    EXPECT_EQ(flow.userEvents, (std::vector<long>{7}));
}

TEST_F(FlowEventsTest, SelectEventHandsTheChosenValueToTheApplication) {
    QelGuider pic = MakePic(10, 10);
    QelGuider sprites[3];
    for (int k = 0; k < 3; ++k) {
        sprites[k] = buffer.CreateSprite(pic, 10);
        // The sprites stand at x = 0, 100 and 200 and are 10 wide, so the click at 205, 5 lands on
        // the third, whose value is 1002.
        buffer.MoveSprite(sprites[k], 100 * k, 0);
    }
    QelEventControler select;
    select.type = QelEventControler::SelectSprite;
    select.count = 3;
    for (int k = 0; k < 3; ++k) {
        select.targets[k] = &sprites[k];
        select.values[k] = 1000 + k;
    }
    Queue(flow, {select});
    // Must be scripted before Tick, which returns only after the selection has ended. The click
    // becomes due after two timer messages, while the event is waiting.
    host.LeftClickAt(2, 205, 5);
    Tick();
    EXPECT_EQ(flow.userEvents, (std::vector<long>{1002}));
    // The click is used up by the selection and does not reach the view as well.
    EXPECT_EQ(view->leftClicks, 0);
}

TEST_F(FlowEventsTest, SpriteEventsWorkOnTheCompositor) {
    QelGuider first = MakePic(8, 8), second = MakePic(16, 4), sprite;
    QelEventControler create, place, hide, change, remove;
    create.type = QelEventControler::CreateSprite;
    // The events hold the address of the guider, not its value. The create event fills in sprite
    // when it runs and the later events find it through the same address, so it may still be
    // invalid while they are queued, but it has to outlive them.
    create.targets[0] = &sprite;
    create.targets[1] = &first;
    create.values[0] = 40;
    place.type = QelEventControler::PlaceSprite;
    place.targets[0] = &sprite;
    place.values[0] = 30;
    place.values[1] = 50;
    hide.type = QelEventControler::ShowSprite;
    hide.targets[0] = &sprite;
    change.type = QelEventControler::ChangeSpritePic;
    change.targets[0] = &sprite;
    change.targets[1] = &second;
    remove.type = QelEventControler::RemoveSprite;
    remove.targets[0] = &sprite;
    const unsigned long spritesBefore = buffer.GetSpriteNum();

    Queue(flow, {create, place, hide, change});
    // Called directly instead of through Tick, so the effect of each event can be checked before
    // the next one runs.
    flow.OnTimer();
    ASSERT_TRUE(sprite.IsValid());
    EXPECT_EQ(buffer.GetSpriteNum(), spritesBefore + 1);
    flow.OnTimer();
    EXPECT_EQ(buffer.GetSpriteCoordinate(sprite), Point<long>(30, 50));
    flow.OnTimer();
    EXPECT_EQ(buffer.IsSpriteVisible(sprite), 0);
    flow.OnTimer();
    // The width of the second picture; the first is 8 wide.
    EXPECT_EQ(static_cast<QelSprite*>(sprite.object)->GetWidth(), 16);
    Queue(flow, {remove});
    flow.OnTimer();
    // Removing also invalidates the guider the event points to, so the caller is not left with a
    // stale sprite.
    EXPECT_FALSE(sprite.IsValid());
    EXPECT_EQ(buffer.GetSpriteNum(), spritesBefore);
}

}  // namespace
