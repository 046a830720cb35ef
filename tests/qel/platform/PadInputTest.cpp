/*
 * Checks how a game pad is turned into key messages. A table links button names and key codes both
 * ways, and PadKeyMessage builds the message for a press, a repeat or a release. PadStick turns
 * axis positions into D-pad keys and remembers what each axis holds, so its output depends on the
 * moves before. PadRepeat decides when a held key is due again; it is handed the time in
 * milliseconds, so the tests can jump ahead without waiting.
 */
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "qel/app/QafMessages.h"
#include "qel/platform/PadInput.h"

using namespace qel::platform;

namespace {

// The messages as "+key" for a press and "-key" for a release, to compare with a table.
std::vector<std::string> Described(const std::deque<HostMessage>& messages) {
    std::vector<std::string> out;
    for (const HostMessage& m : messages) {
        // Without this check any other message would be described as a release.
        EXPECT_TRUE(m.message == WM_KEYDOWN || m.message == WM_KEYUP);
        out.push_back((m.message == WM_KEYDOWN ? "+" : "-") + std::string(PadKeyName(m.param1)));
    }
    return out;
}

}  // namespace

TEST(PadInput, EveryButtonNameGivesItsKeyAndBack) {
    struct Case {
        const char* name;
        uint32_t key;
    } cases[] = {
        {"a", VK_GAMEPAD_A},       {"b", VK_GAMEPAD_B},
        {"x", VK_GAMEPAD_X},       {"y", VK_GAMEPAD_Y},
        {"lb", VK_GAMEPAD_LEFT_SHOULDER}, {"rb", VK_GAMEPAD_RIGHT_SHOULDER},
        {"up", VK_GAMEPAD_DPAD_UP}, {"down", VK_GAMEPAD_DPAD_DOWN},
        {"left", VK_GAMEPAD_DPAD_LEFT}, {"right", VK_GAMEPAD_DPAD_RIGHT},
        {"start", VK_GAMEPAD_MENU}, {"back", VK_GAMEPAD_VIEW},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PadKeyByName(c.name), c.key) << c.name;
        EXPECT_STREQ(PadKeyName(c.key), c.name);
        EXPECT_TRUE(IsPadKey(c.key)) << c.name;
    }
    // Names must match exactly, in lower case and with no trailing space; 0 means there is no such
    // button.
    for (const char* other : {"", "A", "select", "lt", "guide", "a "}) EXPECT_EQ(PadKeyByName(other), 0u) << other;
    // VK_UP is refused although the D-pad's up is accepted, so the keyboard's arrows and the pad's
    // stay different keys.
    for (uint32_t other : {VK_RETURN, VK_ESCAPE, VK_UP, 0xC9u, 0xCAu, 0xD1u}) EXPECT_FALSE(IsPadKey(other)) << other;
}

TEST(PadInput, KeyMessagesCarryTheKeyboardsFlags) {
    const HostMessage down = PadKeyMessage(VK_GAMEPAD_A, true);
    EXPECT_EQ(down.message, WM_KEYDOWN);
    EXPECT_EQ(down.param1, VK_GAMEPAD_A);
    // A first press carries no flags at all, which is how it is told from a repeat.
    EXPECT_EQ(static_cast<uint32_t>(down.param3), 0u);
    const HostMessage repeat = PadKeyMessage(VK_GAMEPAD_A, true, true);
    EXPECT_EQ(static_cast<uint32_t>(repeat.param3) & kKeyRepeatFlag, kKeyRepeatFlag);
    const HostMessage up = PadKeyMessage(VK_GAMEPAD_A, false);
    EXPECT_EQ(up.message, WM_KEYUP);
    EXPECT_EQ(static_cast<uint32_t>(up.param3), 0xC0000000u);
}

// Two marks keep a shaky stick from pressing again and again. A press needs 16384 either way,
// while 16383 does nothing; once pressed, 12300 still holds and 12287 lets go. So 17000, 15000,
// 16500, 12300, 20000 is a single press. On crossing the centre the old key is released before the
// new one is pressed, and -14000 after 30000 only releases, being short of the mark for a press on
// its own side.
TEST(PadStick, PastHalfWayPressesOnceAndLetsGoOnlyUnderTheLowerMark) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> moves;  // axis, value
        std::vector<std::string> expect;
    } cases[] = {
        {"a small push gives nothing", {{PadStick::LeftX, 16383}, {PadStick::LeftX, -16383}}, {}},
        {"half way right presses right", {{PadStick::LeftX, 16384}}, {"+right"}},
        {"full left presses left", {{PadStick::LeftX, -32768}}, {"+left"}},
        {"up and down on the other axis", {{PadStick::LeftY, -20000}, {PadStick::LeftY, 0}, {PadStick::LeftY, 32767}},
         {"+up", "-up", "+down"}},
        {"a held stick wobbling near half way is one press",
         {{PadStick::LeftX, 17000}, {PadStick::LeftX, 15000}, {PadStick::LeftX, 16500}, {PadStick::LeftX, 12300},
          {PadStick::LeftX, 20000}},
         {"+right"}},
        {"under the lower mark lets go", {{PadStick::LeftX, 20000}, {PadStick::LeftX, 12287}}, {"+right", "-right"}},
        {"a press needs the half way mark again", {{PadStick::LeftX, 20000}, {PadStick::LeftX, 0}, {PadStick::LeftX, 15000}},
         {"+right", "-right"}},
        {"straight across lets go and presses the other side", {{PadStick::LeftX, 30000}, {PadStick::LeftX, -30000}},
         {"+right", "-right", "+left"}},
        {"between the marks on the other side lets go", {{PadStick::LeftX, 30000}, {PadStick::LeftX, -14000}},
         {"+right", "-right"}},
        {"the axes are held apart", {{PadStick::LeftX, 30000}, {PadStick::LeftY, 30000}, {PadStick::LeftX, 0}},
         {"+right", "+down", "-right"}},
        {"another axis is passed over", {{2, 30000}, {-1, 30000}}, {}},
    };
    for (const Case& c : cases) {
        // A new stick for each case, since a key held over from the last one would change the
        // result.
        PadStick stick;
        std::deque<HostMessage> out;
        for (auto [axis, value] : c.moves) stick.Move(axis, value, out);
        EXPECT_EQ(Described(out), c.expect) << c.what;
    }
}

TEST(PadStick, ReleaseAllLetsGoOfWhatIsHeld) {
    PadStick stick;
    std::deque<HostMessage> out;
    stick.Move(PadStick::LeftX, -30000, out);
    stick.Move(PadStick::LeftY, 30000, out);
    EXPECT_EQ(stick.Held(PadStick::LeftX), VK_GAMEPAD_DPAD_LEFT);
    // Drops the two presses so that only the releases are compared.
    out.clear();
    stick.ReleaseAll(out);
    EXPECT_EQ(Described(out), (std::vector<std::string>{"-left", "-down"}));
    EXPECT_EQ(stick.Held(PadStick::LeftX), 0u);
    EXPECT_EQ(stick.Held(PadStick::LeftY), 0u);
    out.clear();
    // The first call also forgot the held keys, so a second one must not release them twice.
    stick.ReleaseAll(out);
    EXPECT_TRUE(out.empty());
}

TEST(PadStick, AxisNames) {
    EXPECT_EQ(PadStick::AxisByName("leftx"), PadStick::LeftX);
    EXPECT_EQ(PadStick::AxisByName("lefty"), PadStick::LeftY);
    // An unknown name gives -1, an axis number that Move passes over.
    for (const char* other : {"rightx", "x", "LEFTX", ""}) EXPECT_EQ(PadStick::AxisByName(other), -1) << other;
}

TEST(PadRepeat, AHeldKeyRepeatsAfterTheDelayAtItsPaceUntilReleased) {
    PadRepeat repeat;
    // With no key held there is nothing to wait for, and -1 says so; TakeDue gives 0 however late
    // it is asked.
    EXPECT_EQ(repeat.MsUntilDue(0), -1);
    EXPECT_EQ(repeat.TakeDue(10000), 0u);
    repeat.Press(VK_GAMEPAD_DPAD_DOWN, 1000);
    EXPECT_EQ(repeat.MsUntilDue(1000), static_cast<int64_t>(PadRepeat::kDelayMs));
    // One millisecond before the delay is over nothing is due; at the exact end of it the key is.
    EXPECT_EQ(repeat.TakeDue(1000 + PadRepeat::kDelayMs - 1), 0u);
    EXPECT_EQ(repeat.TakeDue(1000 + PadRepeat::kDelayMs), VK_GAMEPAD_DPAD_DOWN);
    EXPECT_EQ(repeat.TakeDue(1000 + PadRepeat::kDelayMs), 0u) << "one repeat a time";
    // Taking a repeat sets the next one an interval later, in place of the longer first delay.
    EXPECT_EQ(repeat.MsUntilDue(1000 + PadRepeat::kDelayMs), static_cast<int64_t>(PadRepeat::kIntervalMs));
    // A loop that comes late gets one repeat, not the ones it missed.
    EXPECT_EQ(repeat.TakeDue(5000), VK_GAMEPAD_DPAD_DOWN);
    // The next repeat is counted from the late call at 5000, not from the missed times. The check
    // relies on kIntervalMs being more than 50.
    EXPECT_EQ(repeat.TakeDue(5050), 0u);
    // Another key pressed takes over; releasing the first then changes nothing.
    repeat.Press(VK_GAMEPAD_A, 6000);
    repeat.Release(VK_GAMEPAD_DPAD_DOWN);
    // The delay starts afresh at the new press, at 6000. Had the release of the older key cleared
    // the state, nothing would be due here.
    EXPECT_EQ(repeat.TakeDue(6000 + PadRepeat::kDelayMs), VK_GAMEPAD_A);
    repeat.Release(VK_GAMEPAD_A);
    // Releasing the key that is repeating does stop it, and the state is again that of a new
    // PadRepeat.
    EXPECT_EQ(repeat.MsUntilDue(7000), -1);
    EXPECT_EQ(repeat.TakeDue(9000), 0u);
}
