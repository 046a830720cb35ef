/*
 * Checks the text scripts that drive a run without a window, and the host that plays them.
 * ParseScript turns lines of a tick, a verb and its arguments into ScriptEvents; HeadlessHost
 * takes these and hands out their input as messages, each tick closing with a WM_TIMER. The tick
 * moves on only through further waits, so the tests count WaitMessage calls to know where in the
 * script they stand. A run ends with a HostQuit exception, not with a return value. Shots and text
 * dumps go to files in the temp directory, which the tests read back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "qel/app/QafMessages.h"
#include "qel/platform/HeadlessHost.h"
#include "qel/platform/PngFile.h"
#include "qel/platform/TextAudit.h"

#include <fstream>
#include <sstream>

using namespace qel::platform;

namespace {

// Uses EXPECT and not ASSERT because gtest's ASSERT macros need a function returning void. A
// script that fails to parse is therefore reported, but the test runs on with whatever events
// there are.
std::vector<ScriptEvent> Parse(const std::string& text) {
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_TRUE(ParseScript(text, events, &error)) << error;
    return events;
}

}  // namespace

TEST(ScriptParse, ReadsEveryVerbAndSkipsComments) {
    // Lines holding nothing but spaces, tabs or a carriage return count as empty. Two events share
    // tick 3, so ticks may repeat.
    auto ev = Parse("# a comment\n\n\r  \n \t\n0 lclick 10 20\n3 rclick 639 479\n3 move 1 2\n4 key 13\n5 shot a.png\n9 quit\n");
    ASSERT_EQ(ev.size(), 6u);
    EXPECT_EQ(ev[0].verb, ScriptEvent::Verb::LClick);
    EXPECT_EQ(ev[0].x, 10);
    EXPECT_EQ(ev[0].y, 20);
    EXPECT_EQ(ev[1].tick, 3u);
    EXPECT_EQ(ev[3].verb, ScriptEvent::Verb::Key);
    // A key event keeps its key code in x, the field that holds the horizontal position for
    // clicks.
    EXPECT_EQ(ev[3].x, 13);
    EXPECT_EQ(ev[4].file, "a.png");
    EXPECT_EQ(ev[5].verb, ScriptEvent::Verb::Quit);
}

TEST(ScriptParse, RefusesMalformedLinesNamingThem) {
    struct Case {
        const char* text;
        const char* expect;
    } cases[] = {
        {"x lclick 1 2\n", "line 1"},
        {"0 jump 1 2\n", "unknown verb 'jump'"},
        {"0 lclick 1\n", "wrong number"},
        {"0 lclick 1 2 3\n", "wrong number"},
        {"0 lclick 640 2\n", "outside"},
        {"0 key abc\n", "bad number"},
        {"5 quit\n2 quit\n", "line 2"},
        {"-1 quit\n", "bad tick"},
        {"0\n", "missing verb"},
        {"0 pad\n", "wrong number"},
        {"0 pad a b\n", "wrong number"},
        {"0 pad select\n", "unknown pad button 'select'"},
        {"0 pad 195\n", "unknown pad button"},
        {"0 padaxis leftx\n", "wrong number"},
        {"0 padaxis rightx 100\n", "unknown pad axis 'rightx'"},
        {"0 padaxis leftx 32768\n", "bad axis value"},
        {"0 padaxis lefty -32769\n", "bad axis value"},
        {"0 padaxis lefty half\n", "bad axis value"},
        {"5 pad a\n2 pad b\n", "line 2"},
    };
    for (const auto& c : cases) {
        std::vector<ScriptEvent> events;
        std::string error;
        EXPECT_FALSE(ParseScript(c.text, events, &error)) << c.text;
        EXPECT_NE(error.find(c.expect), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(HeadlessHost, DeliversScriptedInputBeforeTheTimerOfItsTick) {
    // The 4 is the length in ticks: the timers of ticks 0 to 3 arrive, and the next wait throws
    // HostQuit with status 0.
    HeadlessHost host(Parse("1 lclick 100 200\n2 key 27\n"), 4);
    std::vector<std::pair<uint32_t, uint32_t>> seen;  // (tick, message)
    try {
        // The loop has no exit of its own; the exception from WaitMessage ends it.
        for (;;) {
            HostMessage m = host.WaitMessage();
            seen.emplace_back(host.CurrentTick(), m.message);
            if (m.message == WM_LBUTTONDOWN) {
                EXPECT_EQ(m.param2, 100);
                EXPECT_EQ(m.param3, 200);
            }
        }
    } catch (const HostQuit& q) {
        EXPECT_EQ(q.status, 0);
    }
    std::vector<std::pair<uint32_t, uint32_t>> expected = {
        {0, WM_TIMER},       {1, WM_MOUSEMOVE}, {1, WM_LBUTTONDOWN}, {1, WM_LBUTTONUP}, {1, WM_TIMER},
        {2, WM_KEYDOWN},     {2, WM_KEYUP},     {2, WM_TIMER},       {3, WM_TIMER},
    };
    // One lclick makes three messages, move, down and up, and a key makes down and up, all ahead
    // of the timer of the same tick.
    EXPECT_EQ(seen, expected);
}

TEST(HeadlessHost, QuitEndsAtItsTickAndPollTakesOnlyDueInput) {
    // A length of 0 does not end the run at once; it lasts until the scripted quit.
    HeadlessHost host(Parse("0 lclick 5 5\n2 quit\n"), 0);
    HostMessage m;
    ASSERT_TRUE(host.PollMessage(m));
    EXPECT_EQ(m.message, WM_MOUSEMOVE);
    ASSERT_TRUE(host.PollMessage(m));
    ASSERT_TRUE(host.PollMessage(m));
    EXPECT_EQ(m.message, WM_LBUTTONUP);
    EXPECT_FALSE(host.PollMessage(m));  // the timer is not "waiting input"
    EXPECT_EQ(host.WaitMessage().message, WM_TIMER);
    EXPECT_EQ(host.WaitMessage().message, WM_TIMER);
    EXPECT_EQ(host.CurrentTick(), 1u);
    // The two timers closed ticks 0 and 1. The quit is met on reaching tick 2, before that tick
    // gives a timer.
    EXPECT_THROW(host.WaitMessage(), HostQuit);
}

TEST(HeadlessHost, TextsWritesWhatTheRegisteredSourceShows) {
    auto dir = std::filesystem::temp_directory_path() / "qel_headless_texts";
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "texts.jsonl").string();
    // A file left by an earlier run could make the test pass without any dump being written.
    std::filesystem::remove(file);
    auto events = Parse("0 texts texts.jsonl\n2 texts " + file + "\n");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].verb, ScriptEvent::Verb::Texts);
    EXPECT_EQ(events[0].file, "texts.jsonl");

    static int calls = 0;
    static const std::string kOwner = "the frame";
    // The lambda captures nothing: it reaches the text through the owner pointer it is given, and
    // can use calls because that is static. The same pointer later names the source to drop.
    SetTextAuditSource(&kOwner, [](const void* owner) {
        ++calls;
        return "{\"text\":\"" + *static_cast<const std::string*>(owner) + "\"}\n";
    });
    HeadlessHost host(Parse("2 texts " + file + "\n"), 3);
    // Three waits carry the host past ticks 0 and 1 into tick 2, where the dump is due, so the
    // source must stay registered until they are done.
    for (int i = 0; i < 3; ++i) host.WaitMessage();
    DropTextAuditSource(&kOwner);
    EXPECT_EQ(calls, 1);
    std::ifstream in(file);
    std::stringstream written;
    written << in.rdbuf();
    EXPECT_EQ(written.str(), "{\"text\":\"the frame\"}\n");
    EXPECT_EQ(host.FailedShots(), 0u);
    EXPECT_EQ(TextAuditLines(), "");  // dropped

    // A dump that cannot be written fails the run, as a shot does.
    HeadlessHost failing(Parse("0 texts " + (dir / "no" / "such" / "dir.jsonl").string() + "\n"), 2);
    // The folders in the path do not exist, so opening the file fails. Both waits still return;
    // the failure shows only in the counter.
    for (int i = 0; i < 2; ++i) failing.WaitMessage();
    EXPECT_EQ(failing.FailedShots(), 1u);
}

TEST(HeadlessHost, ShotWritesTheLastPresentedFrame) {
    auto dir = std::filesystem::temp_directory_path() / "qel_headless_shot";
    std::filesystem::create_directories(dir);
    std::string file = (dir / "frame.png").string();
    std::filesystem::remove(file);
    HeadlessHost host(Parse("1 shot " + file + "\n"), 3);
    // Sixteen-bit pixels with five bits a colour, red at the top and blue at the bottom. Index 5
    // is row 1, column 1 of a frame 4 wide: 1 * 4 + 1.
    std::vector<uint16_t> frame(4 * 2, 0);
    frame[0] = 0x7C00;  // red
    frame[5] = 0x001F;  // blue at (1, 1)
    // The last argument equals one row in bytes, 4 pixels of 2 bytes.
    host.Present(frame.data(), 4, 2, 8);
    EXPECT_EQ(host.WaitMessage().message, WM_TIMER);
    EXPECT_EQ(host.WaitMessage().message, WM_TIMER);  // the shot is taken on the way to tick 1
    RgbaImage img;
    std::string error;
    ASSERT_TRUE(ReadPng(file, img, &error)) << error;
    ASSERT_EQ(img.width, 4);
    ASSERT_EQ(img.height, 2);
    // A full five-bit 31 must become a full 255; a bare shift by three would give only 248.
    EXPECT_EQ(img.pixels[0], 255);
    EXPECT_EQ(img.pixels[2], 0);
    // Four bytes a pixel, so pixel (1, 1) starts at byte (1 * 4 + 1) * 4 = 20.
    const uint8_t* blue = &img.pixels[(1 * 4 + 1) * 4];
    EXPECT_EQ(blue[0], 0);
    EXPECT_EQ(blue[2], 255);
}

TEST(ScriptParse, ReadsPadButtonsAndAxes) {
    auto ev = Parse("1 pad a\n2 pad start\n2 pad back\n3 padaxis leftx -32768\n4 padaxis lefty 32767\n");
    ASSERT_EQ(ev.size(), 5u);
    EXPECT_EQ(ev[0].verb, ScriptEvent::Verb::Pad);
    EXPECT_EQ(static_cast<uint32_t>(ev[0].x), VK_GAMEPAD_A);
    EXPECT_EQ(static_cast<uint32_t>(ev[1].x), VK_GAMEPAD_MENU);
    EXPECT_EQ(static_cast<uint32_t>(ev[2].x), VK_GAMEPAD_VIEW);
    EXPECT_EQ(ev[3].verb, ScriptEvent::Verb::PadAxis);
    // For padaxis, x holds the axis and y its value; for pad, x holds the key code.
    EXPECT_EQ(ev[3].x, PadStick::LeftX);
    EXPECT_EQ(ev[3].y, -32768);
    EXPECT_EQ(ev[4].tick, 4u);
    EXPECT_EQ(ev[4].x, PadStick::LeftY);
    EXPECT_EQ(ev[4].y, 32767);
}

TEST(HeadlessHost, DeliversPadPressesAndTheStickAsKeysAtTheirTicks) {
    // A pad button is pressed and released within its tick, while the stick holds its key between
    // events. At tick 1, 20000 presses down and 15000 adds nothing, being too small a drop to let
    // go. At tick 2, 0 releases down and -20000 on the other axis presses left, which is still
    // held when the quit comes.
    HeadlessHost host(Parse("0 pad a\n0 pad lb\n1 padaxis lefty 20000\n1 padaxis lefty 15000\n2 padaxis lefty 0\n"
                            "2 padaxis leftx -20000\n3 quit\n"),
                      0);
    struct Expect {
        uint32_t tick, message, key;
    } expect[] = {
        {0, WM_KEYDOWN, VK_GAMEPAD_A},          {0, WM_KEYUP, VK_GAMEPAD_A},
        {0, WM_KEYDOWN, VK_GAMEPAD_LEFT_SHOULDER}, {0, WM_KEYUP, VK_GAMEPAD_LEFT_SHOULDER},
        {0, WM_TIMER, 1},
        {1, WM_KEYDOWN, VK_GAMEPAD_DPAD_DOWN},  {1, WM_TIMER, 1},
        {2, WM_KEYUP, VK_GAMEPAD_DPAD_DOWN},    {2, WM_KEYDOWN, VK_GAMEPAD_DPAD_LEFT}, {2, WM_TIMER, 1},
    };
    for (const Expect& e : expect) {
        HostMessage m = host.WaitMessage();
        EXPECT_EQ(host.CurrentTick(), e.tick);
        EXPECT_EQ(m.message, e.message) << "tick " << e.tick;
        EXPECT_EQ(m.param1, e.key) << "tick " << e.tick;
        // As in Win32, a key-up has the two top bits set: the key was down before, and it is now
        // being released.
        if (m.message == WM_KEYUP) EXPECT_EQ(static_cast<uint32_t>(m.param3), 0xC0000000u);
    }
    EXPECT_THROW(host.WaitMessage(), HostQuit);
}
