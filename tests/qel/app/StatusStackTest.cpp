// Views and the status stack of the integration.
#include <gtest/gtest.h>

#include "IntegrationFixture.h"

namespace {

using Log = CallLog;

// Every test starts with views 1, 2 and 3 registered in that order, view 3 current and no entry on
// the stack. All three write to the shared log, so one list shows the order of calls across views.
class StatusStackTest : public IntegrationFixture {
protected:
    void SetUp() override {
        a = Register(1);
        b = Register(2);
        c = Register(3);
        // Wiring has to follow the registrations, because constructing a view sets the shared
        // pointers in QelWnd back to null.
        Wire();
    }
    RecordingView *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(StatusStackTest, FirstPushDeactivatesTheLastRegisteredView) {
    EXPECT_EQ(integration.GetCurrentView(), c);
    ASSERT_TRUE(integration.PushStatus(1));
    // There is no "3:Disable" in the list: view 3 was current only through its registration and
    // had not been enabled, so it is deactivated and nothing more.
    EXPECT_EQ(log, (Log{"3:Deactive", "1:Enable", "1:Active"}));
    EXPECT_EQ(integration.GetCurrentView(), a);
    EXPECT_EQ(integration.GetStatusDepth(), 1u);
    EXPECT_EQ(integration.GetCurrentStatus(), 1u);
    EXPECT_TRUE(a->IsEnabled());
    // The switch itself called Enable here, so the view does not count as enabled by others. That
    // mark is what later decides whether leaving the view disables it.
    EXPECT_FALSE(a->IsOtherEnabled());
}

TEST_F(StatusStackTest, PushAndPopDisableTheViewLeftBehind) {
    integration.PushStatus(1);
    log.clear();
    ASSERT_TRUE(integration.PushStatus(2));
    // The view being left is fully shut down before the new one starts. Both steps of the old view
    // come first, then Enable and Active of the new one.
    EXPECT_EQ(log, (Log{"1:Deactive", "1:Disable", "2:Enable", "2:Active"}));
    EXPECT_FALSE(a->IsEnabled());
    log.clear();
    // The argument is the number of entries to remove, not an id. One entry off a depth of 2
    // leaves 1, and the id below the top becomes current again.
    ASSERT_TRUE(integration.PopStatus(1));
    EXPECT_EQ(log, (Log{"2:Deactive", "2:Disable", "1:Enable", "1:Active"}));
    EXPECT_EQ(integration.GetStatusDepth(), 1u);
    EXPECT_EQ(integration.GetCurrentStatus(), 1u);
}

TEST_F(StatusStackTest, PushOfTheCurrentIdPushesWithoutCallingTheView) {
    integration.PushStatus(1);
    log.clear();
    // The stack may hold the same id twice in a row. The entry still counts, so the depth goes
    // from 1 to 2 and a matching pop is needed later.
    ASSERT_TRUE(integration.PushStatus(1));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(integration.GetStatusDepth(), 2u);
}

TEST_F(StatusStackTest, PushMiniKeepsTheViewLeftBehindEnabled) {
    integration.PushStatus(1);
    log.clear();
    ASSERT_TRUE(integration.PushStatusMini(2));
    // Compared with PushStatus, "1:Disable" is absent, which leaves view 1 enabled underneath view
    // 2.
    EXPECT_EQ(log, (Log{"1:Deactive", "2:Enable", "2:Active"}));
    EXPECT_TRUE(a->IsEnabled());
    log.clear();
    ASSERT_TRUE(integration.PopStatus(1));
    // View 1 was still enabled, so coming back to it only activates it. View 2 is disabled as
    // usual, although a mini push brought it in.
    EXPECT_EQ(log, (Log{"2:Deactive", "2:Disable", "1:Active"}));
}

TEST_F(StatusStackTest, ViewEnabledByItselfIsNotDisabledBySwitchingAway) {
    integration.PushStatus(1);
    b->Enable();  // outside a switch: otherEnabled
    log.clear();
    integration.PushStatus(2);
    // View 2 was already enabled when the switch reached it, so it gets Active without a second
    // Enable.
    EXPECT_EQ(log, (Log{"1:Deactive", "1:Disable", "2:Active"}));
    EXPECT_TRUE(b->IsOtherEnabled());
    log.clear();
    integration.PushStatus(3);
    // Leaving view 2 produces no "2:Disable", since the switch did not enable it. Whoever called
    // Enable outside the switch keeps it enabled.
    EXPECT_EQ(log, (Log{"2:Deactive", "3:Enable", "3:Active"}));
    EXPECT_TRUE(b->IsEnabled());
}

TEST_F(StatusStackTest, PopStatusUntil) {
    integration.PushStatus(1);
    integration.PushStatus(2);
    integration.PushStatus(3);
    log.clear();
    // The wanted id is already on top, so this succeeds without popping anything or calling a
    // view.
    EXPECT_TRUE(integration.PopStatusUntil(3));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(integration.GetStatusDepth(), 3u);
    // An id that is not on the stack must be refused before anything is popped, or the depth would
    // no longer be 3 here.
    EXPECT_FALSE(integration.PopStatusUntil(99));
    EXPECT_EQ(integration.GetStatusDepth(), 3u);
    EXPECT_TRUE(integration.PopStatusUntil(1));
    EXPECT_EQ(integration.GetStatusDepth(), 1u);
    EXPECT_EQ(integration.GetCurrentView(), a);
    // The pop goes from view 3 straight to view 1. The entry for view 2 disappears without view 2
    // being called in between.
    EXPECT_EQ(log, (Log{"3:Deactive", "3:Disable", "1:Enable", "1:Active"}));
}

TEST_F(StatusStackTest, RefusalsChangeNothing) {
    integration.PushStatus(1);
    integration.PushStatus(2);
    log.clear();
    // Each row is a call that has to fail on the stack 1, 2. Id 77 belongs to no view, popping 2
    // of 2 entries would leave none, and id 3 is registered but not on the stack.
    struct Case {
        const char* name;
        bool (*call)(QelIntegration&);
    };
    const Case cases[] = {
        {"PushStatus unknown", [](QelIntegration& i) { return i.PushStatus(77); }},
        {"PushStatusMini unknown", [](QelIntegration& i) { return i.PushStatusMini(77); }},
        {"SetStatus unknown", [](QelIntegration& i) { return i.SetStatus(77, false); }},
        {"PopStatus too deep", [](QelIntegration& i) { return i.PopStatus(2); }},
        {"PopStatusUntil absent", [](QelIntegration& i) { return i.PopStatusUntil(3); }},
    };
    // The rows share one integration and the log is not cleared between them, so a refusal that
    // changed something would also show up in the rows after it.
    for (const Case& c : cases) {
        EXPECT_FALSE(c.call(integration)) << c.name;
        EXPECT_EQ(integration.GetCurrentView(), b) << c.name;
        EXPECT_EQ(integration.GetStatusDepth(), 2u) << c.name;
        EXPECT_EQ(integration.GetCurrentStatus(), 2u) << c.name;
        EXPECT_TRUE(log.empty()) << c.name;
    }
}

TEST_F(StatusStackTest, PopOfAnIdNoLongerRegisteredFailsAndKeepsTheDepth) {
    auto* temporary = Register(50);
    integration.PushStatus(50);
    integration.PushStatus(1);
    // Make id 50 unknown by renumbering the view.
    temporary->SetIntegrationStatus(51);
    // The entry below the top still says 50, but its view now answers to 51. The target is looked
    // up before the stack is shortened, so the failed pop leaves view 1 current and both entries
    // in place.
    EXPECT_FALSE(integration.PopStatus(1));
    EXPECT_EQ(integration.GetStatusDepth(), 2u);
    EXPECT_EQ(integration.GetCurrentView(), a);
}

TEST_F(StatusStackTest, FullStackRefusesFurtherPushes) {
    // The ids alternate between 1 and 2, so each push is a real switch and not a push of the
    // current id.
    for (uint32_t k = 0; k < QelIntegration::maxStatusDepth; ++k) ASSERT_TRUE(integration.PushStatus(1 + k % 2)) << k;
    EXPECT_EQ(integration.GetStatusDepth(), 299u);
    const QelView* current = integration.GetCurrentView();
    EXPECT_FALSE(integration.PushStatus(3));
    EXPECT_FALSE(integration.PushStatusMini(3));
    EXPECT_EQ(integration.GetCurrentView(), current);
    // Replacing the top adds no entry, so the depth limit does not apply to it.
    EXPECT_TRUE(integration.SetStatus(3, false)) << "replacing the top still works";
    // Positions count from 0 at the bottom, which puts the top of 299 entries at 298.
    EXPECT_EQ(integration.GetStatusAt(298), 3u);
    // This is the largest pop allowed at this depth: 299 - 298 leaves the one entry that must
    // remain.
    EXPECT_TRUE(integration.PopStatus(298));
    EXPECT_EQ(integration.GetStatusDepth(), 1u);
}

TEST_F(StatusStackTest, SetStatusReplacesTheTop) {
    EXPECT_TRUE(integration.SetStatus(2, false));
    EXPECT_EQ(integration.GetStatusDepth(), 0u) << "an empty stack only changes the current status";
    EXPECT_EQ(integration.GetCurrentStatus(), 2u);
    integration.PushStatus(1);
    integration.PushStatus(2);
    log.clear();
    EXPECT_TRUE(integration.SetStatus(3, true));
    // With true as the second argument the view left behind gets no "2:Disable", just as with a
    // mini push.
    EXPECT_EQ(log, (Log{"2:Deactive", "3:Enable", "3:Active"}));
    EXPECT_EQ(integration.GetStatusDepth(), 2u);
    EXPECT_EQ(integration.GetStatusAt(0), 1u);
    EXPECT_EQ(integration.GetStatusAt(1), 3u);
}

TEST_F(StatusStackTest, ViewThatSwitchesAwayInsideItsEnableIsReleasedAndEnabledAgainNextTime) {
    integration.PushStatus(1);
    // View 1 is already enabled at this point, so the hook stays idle until a later switch enables
    // the view again.
    a->onEnable = [this] { integration.PushStatus(2); };
    integration.PushStatus(3);
    log.clear();
    ASSERT_TRUE(integration.PushStatus(3)) << "id 3 is current: nothing happens";
    EXPECT_TRUE(log.empty());

    integration.PushStatus(2);
    log.clear();
    // Like a clip view: its Enable plays and then moves on to another view.
    ASSERT_TRUE(integration.PushStatus(1));
    EXPECT_EQ(integration.GetCurrentView(), b);
    EXPECT_EQ(integration.GetCurrentStatus(), 2u);
    EXPECT_FALSE(a->IsEnabled());
    // The inner push runs in the middle of the outer one, right after "1:Enable". It deactivates
    // view 1 and brings in view 2, and then the outer push resumes, finds itself overtaken and
    // disables view 1 instead of activating it. That is why there is no "1:Active".
    EXPECT_EQ(log, (Log{"2:Deactive", "2:Disable", "1:Enable", "1:Deactive", "2:Enable", "2:Active", "1:Disable"}));
    // The stack holds what the inner switch made of it, with no stale entry for view 1.
    EXPECT_EQ(integration.GetStatusAt(integration.GetStatusDepth() - 1), 2u);

    log.clear();
    integration.PushStatus(1);
    // Entries 0 and 1 are the Deactive and Disable of view 2. If view 1 had been left enabled by
    // the overtaken switch, its Enable would be skipped and the clip would not start.
    EXPECT_EQ(log.at(2), "1:Enable") << "the clip plays again";
}

TEST_F(StatusStackTest, FindViewFindsRegisteredIds) {
    EXPECT_EQ(integration.FindView(2), b);
    EXPECT_EQ(integration.FindView(9), nullptr);
    // FindView leaves the ring where it was, so the next switch searches as before.
    integration.PushStatus(2);
    EXPECT_EQ(integration.GetCurrentView(), b);
}

TEST_F(StatusStackTest, InitializeAndExitReachFlowControlAndEveryViewInRegistrationOrder) {
    log.clear();
    integration.Initialize();
    EXPECT_EQ(log, (Log{"1:Initialize", "2:Initialize", "3:Initialize"}));
    // The flow controller writes nothing to the log, so its initialization is checked through its
    // variable counts.
    EXPECT_EQ(flow.GetVariableCountA(), 3000u);
    EXPECT_EQ(flow.GetVariableCountB(), 1000u);
    log.clear();
    integration.Exit();
    EXPECT_EQ(log, (Log{"1:Exit", "2:Exit", "3:Exit"}));
}

TEST_F(StatusStackTest, WiringReachesViewsFlowControlAndSharedPointers) {
    EXPECT_EQ(a->flowControl, &flow);
    EXPECT_EQ(c->flowControl, &flow);
    EXPECT_EQ(flow.GetIntegrationPtr(), &integration);
    EXPECT_EQ(buffer.GetIntegrationPtr(), &integration);
    EXPECT_EQ(audio.GetIntegrationPtr(), &integration);
    EXPECT_EQ(QelWnd::pQOSB, &buffer);
    EXPECT_EQ(QelWnd::pQA, &audio);
    // The null log is allowed: this view simply records no calls.
    RecordingView late(9, nullptr);  // constructing a view clears the shared pointers
    EXPECT_EQ(QelWnd::pQOSB, nullptr);
    EXPECT_EQ(QelWnd::pQA, nullptr);
}

TEST(IntegrationWithoutViewsTest, SharedPointersWaitForTheFirstView) {
    QelOffScreenBuffer buffer;
    QelAudio audio;
    TestIntegration integration;
    // The pointers are static and keep what an earlier test left in them, so they are cleared
    // before the check.
    QelWnd::pQOSB = nullptr;
    QelWnd::pQA = nullptr;
    integration.SetOffScreenBufferPtr(&buffer);
    integration.SetAudioPtr(&audio);
    EXPECT_EQ(QelWnd::pQOSB, nullptr);
    EXPECT_EQ(QelWnd::pQA, nullptr);
    EXPECT_EQ(integration.GetCurrentView(), nullptr);
    EXPECT_EQ(integration.ExcuteMessage(stQafMsg()), 0) << "no view: nothing to route to";
}

}  // namespace
