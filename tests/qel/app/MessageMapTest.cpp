// Message maps, dispatch through the window tree and commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qel/app/QelWnd.h"

namespace {

// Sends messages to small window classes and checks who handled them. Handlers append a label to
// this shared log, so a test can compare which ones ran and in what order, next to the byte and
// the result word that OnQafMsg gives back. A mouse message is offered to the children first and
// reaches the window's own rows if they decline; a command goes to OnCommand instead. The log
// outlives each test, so it has to be emptied before a new expectation is checked.
std::vector<std::string> g_calls;

// For a command p1 is the code and p2 the sender's id; for a mouse message p1 holds the flags and
// p2, p3 the position.
stQafMsg Msg(uint32_t message, uint32_t p1 = 0, int32_t p2 = 0, int32_t p3 = 0) {
    stQafMsg m;
    m.message = message;
    m.param1 = p1;
    m.param2 = p2;
    m.param3 = p3;
    return m;
}

// A child that answers clicks with a chosen byte and key-ups (kind 3) with 1.
class ChildWnd : public QelWnd {
    QAF_DECLARE_MESSAGE_MAP()
public:
    ChildWnd(std::string childName, uint32_t childId, unsigned char answerByte)
        : name(std::move(childName)), answer(answerByte) {
        // Assigned in the body because id belongs to QelWnd, and a constructor's initializer list
        // cannot name a base class member.
        id = childId;
    }
    unsigned char OnDown(uint32_t, int32_t, int32_t) {
        g_calls.push_back(name);
        // 0 consumes the message; the other values used here, 1 and 5, decline it and let the next
        // window try.
        return answer;
    }
    unsigned char OnKeyUp() {
        g_calls.push_back(name + ":keyup");
        return 1;
    }
    std::string name;
    unsigned char answer;
};

QAF_BEGIN_MESSAGE_MAP(ChildWnd, QelWnd)
    QafOnMouse<&ChildWnd::OnDown>(WM_LBUTTONDOWN),
    QafOnMessage<QafKindNoArgs, &ChildWnd::OnKeyUp>(WM_KEYUP),
QAF_END_MESSAGE_MAP()

class ParentWnd : public QelWnd {
    QAF_DECLARE_MESSAGE_MAP()
public:
    unsigned char OnDown(uint32_t flags, int32_t x, int32_t y) {
        g_calls.push_back("parent:" + std::to_string(x) + "," + std::to_string(y));
        return 0;
    }
    // Virtual so that DerivedWnd can replace it without a timer row of its own. The returned 0x80
    // has its top bit set, which shows whether the byte is sign-extended into the result word.
    virtual unsigned char OnTick(uint32_t timerId) {
        g_calls.push_back("parent:tick");
        return 0x80;
    }
    // Has no byte to return; a call to a handler of this kind counts as consuming the message.
    void OnKeyDownVoid() { g_calls.push_back("parent:void"); }
    void OnKeyUpNever(uint32_t) { g_calls.push_back("parent:keyup"); }
    void OnCmd(uint32_t senderId) { g_calls.push_back("cmd:" + std::to_string(senderId)); }
};

// The command row at the end takes code 3 from senders 100 to 199, both ends included.
QAF_BEGIN_MESSAGE_MAP(ParentWnd, QelWnd)
    QafOnMouse<&ParentWnd::OnDown>(WM_LBUTTONDOWN),
    QafOnTimer<&ParentWnd::OnTick>(),
    QafOnMessage<QafKindVoid, &ParentWnd::OnKeyDownVoid>(WM_KEYDOWN),
    // A command-shaped row under a plain message number calls nothing when dispatched.
    stQafMsgMapEntry{WM_KEYUP, 0, 0, 0, QafKindCommand, 0, &qaf_detail::Call<QafKindCommand, &ParentWnd::OnKeyUpNever>},
    QafOnCommand<&ParentWnd::OnCmd>(3, 100, 199),
QAF_END_MESSAGE_MAP()

class DerivedWnd : public ParentWnd {
    QAF_DECLARE_MESSAGE_MAP()
public:
    unsigned char OnTick(uint32_t timerId) override {
        g_calls.push_back("derived:tick");
        return 0;
    }
    void OnOwnCmd(uint32_t senderId) { g_calls.push_back("own:" + std::to_string(senderId)); }
};

// Naming ParentWnd as the base lets messages without a row here be looked up in its map. OnCommand
// does not follow that link.
QAF_BEGIN_MESSAGE_MAP(DerivedWnd, ParentWnd)
    QafOnCommand<&DerivedWnd::OnOwnCmd>(9, 1, 1),
QAF_END_MESSAGE_MAP()

class MessageMapTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
};

TEST(FindQafMsgMapEntryTest, MatchesNumberCodeAndIdRangeUpToTheEndRow) {
    // The handlers can be null because the search only returns a row and calls nothing. The end
    // row carries WM_KEYDOWN to show that it is recognized by its kind: looking that number up
    // must still find nothing.
    const stQafMsgMapEntry rows[] = {
        {WM_TIMER, 0, 0, 0, QafKindTimer, 0, nullptr},
        {COMMAND_MESSAGE, 5, 10, 20, QafKindCommand, 0, nullptr},
        {COMMAND_MESSAGE, 5, 30, 30, QafKindCommand, 0, nullptr},
        {WM_KEYDOWN, 0, 0, 0, QafKindEnd, 0, nullptr},
        {WM_CHAR, 0, 0, 0, QafKindKey, 0, nullptr},  // past the end: never found
    };
    struct Case {
        uint32_t message, code, id;
        int expectedRow;  // -1: none
    };
    // Ids 10 and 20 match and 9 and 21 do not, so both ends of a range belong to it. Plain
    // messages have the range 0 to 0, which is why WM_TIMER with id 1 finds no row.
    const Case cases[] = {
        {WM_TIMER, 0, 0, 0},         {WM_TIMER, 0, 1, -1},        {COMMAND_MESSAGE, 5, 10, 1},
        {COMMAND_MESSAGE, 5, 20, 1}, {COMMAND_MESSAGE, 5, 21, -1}, {COMMAND_MESSAGE, 5, 30, 2},
        {COMMAND_MESSAGE, 6, 15, -1}, {COMMAND_MESSAGE, 5, 9, -1}, {WM_KEYDOWN, 0, 0, -1},
        {WM_CHAR, 0, 0, -1},
    };
    for (const Case& c : cases) {
        const stQafMsgMapEntry* row = FindQafMsgMapEntry(rows, c.message, c.code, c.id);
        const int found = row ? static_cast<int>(row - rows) : -1;
        EXPECT_EQ(found, c.expectedRow) << std::hex << c.message << " code " << c.code << " id " << std::dec << c.id;
    }
}

TEST_F(MessageMapTest, WindowWithoutRowsAnswersMinusOne) {
    QelWnd wnd;
    int32_t result = 7;
    // Unhandled gives 0xFF as the byte and -1 as the word, replacing the 7 put there. The word
    // pointer may be null, as the timer call below shows.
    EXPECT_EQ(wnd.OnQafMsg(Msg(WM_LBUTTONDOWN), &result), 0xFF);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(wnd.OnQafMsg(Msg(WM_TIMER), nullptr), 0xFF);
}

TEST_F(MessageMapTest, CommandGoesToOnCommandAndNeverToChildren) {
    ParentWnd parent;
    // The child has the sender's id, 150, yet the command is handled by the parent's row for code
    // 3.
    ChildWnd child("child", 150, 0);
    child.Create(0, 0, &parent);
    stQafMsg cmd = Msg(COMMAND_MESSAGE, 3, 150);
    EXPECT_EQ(parent.OnQafMsg(cmd, nullptr), 0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"cmd:150"}));
}

TEST_F(MessageMapTest, ConsumingChildAtRingPositionWinsAndKeepsThePosition) {
    ParentWnd parent;
    ChildWnd first("first", 1, 0), second("second", 2, 0);
    first.Create(0, 0, &parent);
    second.Create(0, 0, &parent);

    int32_t result = 99;
    EXPECT_EQ(parent.OnQafMsg(Msg(WM_LBUTTONDOWN), &result), 0);
    EXPECT_EQ(result, 99) << "a consuming child leaves the result alone";
    ASSERT_EQ(g_calls.size(), 1u);
    // Which child the ring stands on after two Create calls is not assumed; the test takes whoever
    // answered and builds the later expectations on that.
    const std::string winner = g_calls[0];

    // The ring stays on the child that consumed, so it is asked first again.
    EXPECT_EQ(parent.OnQafMsg(Msg(WM_LBUTTONDOWN), nullptr), 0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{winner, winner}));

    // FindChild moves the ring to the other child, which then wins.
    const uint32_t otherId = winner == "first" ? 2 : 1;
    // The search is made for its side effect: it leaves the ring on the child it found.
    ASSERT_NE(parent.FindChild(otherId), nullptr);
    g_calls.clear();
    parent.OnQafMsg(Msg(WM_LBUTTONDOWN), nullptr);
    EXPECT_EQ(g_calls, (std::vector<std::string>{winner == "first" ? "second" : "first"}));
}

TEST_F(MessageMapTest, ChildrenThatDeclineLetTheParentRowRun) {
    ParentWnd parent;
    // Two different nonzero answers, so the test does not depend on 1 being the one value that
    // declines.
    ChildWnd first("first", 1, 1), second("second", 2, 5);
    first.Create(0, 0, &parent);
    second.Create(0, 0, &parent);
    EXPECT_EQ(parent.OnQafMsg(Msg(WM_LBUTTONDOWN, 0, 12, 34), nullptr), 0);
    // Each child was asked once before the parent's row ran. The order between the children is
    // left open.
    ASSERT_EQ(g_calls.size(), 3u);
    EXPECT_EQ(g_calls[2], "parent:12,34");
}

TEST_F(MessageMapTest, HandlerKindsDecideResultByteAndWord) {
    struct Case {
        uint32_t message;
        bool withChild;
        unsigned char byte;
        int32_t word;
        std::vector<std::string> calls;
    };
    // The KEYUP and MOUSEMOVE cases without a child both give 0xFF, but the word tells them apart:
    // 0 when a row matched and called nothing, -1 when no row matched.
    const Case cases[] = {
        // kind 4: the handler's byte, sign-extended into the word
        {WM_TIMER, false, 0x80, -128, {"parent:tick"}},
        // kind 7: consumed; the word is the children's
        {WM_KEYDOWN, false, 0, 0, {"parent:void"}},
        // kind 1 outside a command: nothing is called; no children -> 0xFF
        {WM_KEYUP, false, 0xFF, 0, {}},
        // ... with a child: the last child's byte and the word it wrote
        {WM_KEYUP, true, 1, 1, {"child:keyup"}},
        // no row anywhere in the chain
        {WM_MOUSEMOVE, false, 0xFF, -1, {}},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        // New windows for each case, so a child linked in one case cannot answer in the next.
        ParentWnd parent;
        ChildWnd child("child", 1, 1);
        if (c.withChild) child.Create(0, 0, &parent);
        // 42 is not an expected word in any case, so a result that was never written would fail.
        int32_t word = 42;
        EXPECT_EQ(parent.OnQafMsg(Msg(c.message), &word), c.byte) << std::hex << c.message;
        EXPECT_EQ(word, c.word) << std::hex << c.message;
        EXPECT_EQ(g_calls, c.calls) << std::hex << c.message;
    }
}

TEST_F(MessageMapTest, BaseRowsAreFoundAndVirtualHandlersReachTheOverride) {
    DerivedWnd wnd;
    EXPECT_EQ(wnd.OnQafMsg(Msg(WM_LBUTTONDOWN, 0, 1, 2), nullptr), 0);
    // The row names ParentWnd's handler, but calling a virtual function through a member pointer
    // picks the override. The byte is therefore 0 and not the parent's 0x80.
    EXPECT_EQ(wnd.OnQafMsg(Msg(WM_TIMER, 1), nullptr), 0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"parent:1,2", "derived:tick"}));
}

TEST_F(MessageMapTest, OnCommandMatchesCodeAndIdRangeOfTheClassOwnMapOnly) {
    struct Case {
        bool derived;
        uint32_t code;
        int32_t id;
        unsigned char expected;
    };
    // Code 3 with id 150 is accepted by ParentWnd but gives 0xFF on DerivedWnd, whose own map has
    // just code 9 with id 1.
    const Case cases[] = {
        {false, 3, 100, 0}, {false, 3, 199, 0}, {false, 3, 200, 0xFF}, {false, 3, 99, 0xFF},
        {false, 4, 150, 0xFF}, {true, 3, 150, 0xFF}, {true, 9, 1, 0}, {true, 9, 2, 0xFF},
    };
    for (const Case& c : cases) {
        ParentWnd parent;
        DerivedWnd derived;
        // Binds either window to the base type so that both kinds of case go through the same
        // call.
        QelWnd& wnd = c.derived ? static_cast<QelWnd&>(derived) : parent;
        EXPECT_EQ(wnd.OnCommand(Msg(COMMAND_MESSAGE, c.code, c.id)), c.expected)
            << (c.derived ? "derived" : "parent") << " code " << c.code << " id " << c.id;
    }
}

TEST_F(MessageMapTest, CreateDestroyAndFindChildKeepTheTreeConsistent) {
    QelWnd parent;
    EXPECT_EQ(parent.FindChild(1), nullptr);
    ChildWnd a("a", 1, 0), b("b", 2, 0);
    // 17 is the value read back by GetCreateValue. The 3 does not become the window's id:
    // FindChild(3) finds nothing below, and the child still answers to 1.
    EXPECT_TRUE(a.Create(17, 3, &parent));
    EXPECT_TRUE(b.Create(0, 0, &parent));
    EXPECT_EQ(a.GetParent(), &parent);
    EXPECT_EQ(a.GetCreateValue(), 17);
    EXPECT_EQ(parent.GetChildren().GetSize(), 2u);
    EXPECT_EQ(parent.FindChild(1), &a);
    EXPECT_EQ(parent.FindChild(3), nullptr);

    EXPECT_TRUE(a.Destroy());
    // Destroy unlinks a window from its parent, so a second call has nothing to do and returns
    // false. The object itself stays usable, as the getters below rely on.
    EXPECT_FALSE(a.Destroy());
    EXPECT_EQ(a.GetParent(), nullptr);
    EXPECT_EQ(a.GetCreateValue(), 0);
    EXPECT_EQ(parent.GetChildren().GetSize(), 1u);
    EXPECT_EQ(parent.FindChild(1), nullptr);
    // Taking out one child leaves the other reachable in the ring.
    EXPECT_EQ(parent.FindChild(2), &b);

    // Create without a parent keeps the one it has.
    EXPECT_TRUE(b.Create(5, 0, nullptr));
    EXPECT_EQ(b.GetParent(), &parent);
    // Never given a parent, so there is nothing to unlink.
    QelWnd orphan;
    EXPECT_FALSE(orphan.Destroy());
}

TEST_F(MessageMapTest, CopiedWindowSharesChildrenButIsNotAChildItself) {
    QelWnd root;
    QelWnd parent;
    parent.Create(0, 0, &root);
    ChildWnd a("a", 1, 0);
    a.Create(0, 0, &parent);
    // The copy takes over the child ring and the parent pointer, but nothing is added to root's
    // children, which still number one.
    QelWnd copy(parent);
    EXPECT_EQ(copy.FindChild(1), &a);
    EXPECT_EQ(root.GetChildren().GetSize(), 1u);
    EXPECT_EQ(copy.GetParent(), &root);
    // The copy names root as its parent but is not in root's ring, so it cannot be unlinked, and
    // the attempt must not take out the window it was copied from.
    EXPECT_FALSE(copy.Destroy());
    EXPECT_EQ(root.GetChildren().GetSize(), 1u);
}

}  // namespace
