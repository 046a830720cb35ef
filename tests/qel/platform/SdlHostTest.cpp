#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "qel/app/QafMessages.h"
#include "qel/platform/SdlHost.h"
#include "support/VirtualPad.h"

using namespace qel::platform;

namespace {

// The real-window tests need a display; ./test.sh starts Xvfb and insists on one.
bool DisplayAvailable() {
    if (std::getenv("DISPLAY")) return true;
    if (std::getenv("QEL_REQUIRE_DISPLAY")) ADD_FAILURE() << "no DISPLAY for the real-window test";
    return false;
}

// Pushes a synthetic SDL event and returns the framework message with the given number that
// the host makes of it; the window system's own events (pointer moves) are passed over.
HostMessage Deliver(SdlHost& host, SDL_Event ev, uint32_t message) {
    SDL_PushEvent(&ev);
    for (int i = 0; i < 100; ++i) {
        HostMessage m = host.WaitMessage();
        if (m.message == message) return m;
    }
    ADD_FAILURE() << "message " << message << " never arrived";
    return HostMessage{};
}

SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event ev{};
    ev.type = type;
    ev.button.button = button;
    ev.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    ev.button.clicks = 1;
    ev.button.x = x;
    ev.button.y = y;
    return ev;
}

}  // namespace

TEST(SdlHost, ClicksAtWindowCoordinatesArriveInFrameCoordinates) {
    if (!DisplayAvailable()) GTEST_SKIP() << "no display";
    struct Case {
        int scale;
        int wx, wy;
        int fx, fy;
    } cases[] = {
        {1, 0, 0, 0, 0},       {1, 320, 240, 320, 240}, {1, 639, 479, 639, 479},
        {2, 0, 0, 0, 0},       {2, 640, 480, 320, 240}, {2, 1279, 959, 639, 479}, {2, 201, 99, 100, 49},
    };
    for (const auto& c : cases) {
        SdlHostOptions options;
        options.scale = c.scale;
        SdlHost host(options);
        std::string error;
        ASSERT_TRUE(host.Open(&error)) << error;
        int w = 0, h = 0;
        SDL_GetWindowSize(host.Window(), &w, &h);
        EXPECT_EQ(w, 640 * c.scale);
        EXPECT_EQ(h, 480 * c.scale);
        HostMessage down = Deliver(host, Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, c.wx, c.wy), WM_LBUTTONDOWN);
        EXPECT_EQ(down.message, WM_LBUTTONDOWN);
        EXPECT_EQ(down.param2, c.fx) << "scale " << c.scale << " at " << c.wx << "," << c.wy;
        EXPECT_EQ(down.param3, c.fy) << "scale " << c.scale << " at " << c.wx << "," << c.wy;
        HostMessage up = Deliver(host, Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, c.wx, c.wy), WM_RBUTTONUP);
        EXPECT_EQ(up.message, WM_RBUTTONUP);
        EXPECT_EQ(up.param2, c.fx);
    }
}

TEST(SdlHost, KeysBecomeKeyCodesAndClosingTheWindowIsAskedOfTheProgram) {
    if (!DisplayAvailable()) GTEST_SKIP() << "no display";
    SdlHost host(SdlHostOptions{});
    std::string error;
    ASSERT_TRUE(host.Open(&error)) << error;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_RETURN;
    HostMessage m = Deliver(host, key, WM_KEYDOWN);
    EXPECT_EQ(m.param1, 0x0Du);
    key.key.keysym.sym = SDLK_a;
    key.type = SDL_KEYUP;
    m = Deliver(host, key, WM_KEYUP);
    EXPECT_EQ(m.param1, static_cast<uint32_t>('A'));
    host.StartTimer(1, 100);  // so the loop below can never block for good
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The close button does not end the loop by itself: the program is asked, and a poll that
    // drops the waiting input does not drop the request.
    HostMessage dropped;
    while (host.PollMessage(dropped)) EXPECT_NE(dropped.message, WM_CLOSE);
    bool asked = false;
    for (int i = 0; i < 100 && !asked; ++i) asked = host.WaitMessage().message == WM_CLOSE;
    EXPECT_TRUE(asked);
    // Input the window system queued with the request (a focus or expose event) is still
    // delivered before the end; take it first.
    while (host.PollMessage(dropped)) {
    }
    // Once asked, the program ends the loop itself.
    EXPECT_THROW(host.RequestQuit(0), HostQuit);
    EXPECT_THROW(host.WaitMessage(), HostQuit);
}

TEST(SdlHost, LetterboxedOutputMapsThroughTheFramesPlace) {
    if (!DisplayAvailable()) GTEST_SKIP() << "no display";
    SdlHost host(SdlHostOptions{});
    std::string error;
    ASSERT_TRUE(host.Open(&error)) << error;
    // A 1000 x 600 window holds the frame once, centred: 180 pixels of border left and right.
    SDL_SetWindowSize(host.Window(), 1000, 600);
    int w = 0, h = 0;
    SDL_GetWindowSize(host.Window(), &w, &h);
    if (w != 1000 || h != 600) GTEST_SKIP() << "window manager refused the size";
    int fx = -1, fy = -1;
    host.WindowToFrame(180, 60, fx, fy);
    EXPECT_EQ(fx, 0);
    EXPECT_EQ(fy, 0);
    host.WindowToFrame(500, 300, fx, fy);
    EXPECT_EQ(fx, 320);
    EXPECT_EQ(fy, 240);
    host.WindowToFrame(5, 5, fx, fy);  // in the border: clamped to the frame's edge
    EXPECT_EQ(fx, 0);
    EXPECT_EQ(fy, 0);
}

// Without --scale the window is twice the frame unless the desktop has no room for that.
TEST(SdlHost, TheDefaultScaleFitsTheDesktop) {
    const struct {
        int w, h, scale;
    } cases[] = {
        {3840, 2160, 2}, {1920, 1080, 2}, {1280, 960, 2}, {1366, 768, 1}, {1280, 940, 1}, {800, 600, 1}, {0, 0, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(SdlHost::FittingScale(c.w, c.h), c.scale) << c.w << "x" << c.h;
}

namespace {

// The next key message the host makes within `ms` milliseconds (timers and window events passed
// over), or an empty message.
HostMessage NextKey(SdlHost& host, int ms) {
    const uint64_t end = SDL_GetTicks64() + static_cast<uint64_t>(ms);
    while (SDL_GetTicks64() < end) {
        HostMessage m = host.WaitMessage();
        if (m.message == WM_KEYDOWN || m.message == WM_KEYUP) return m;
    }
    return HostMessage{};
}

// Runs the host's loop until a pad drives it (or not) or `ms` milliseconds have passed.
bool PadDrives(SdlHost& host, bool wanted, int ms) {
    const uint64_t end = SDL_GetTicks64() + static_cast<uint64_t>(ms);
    while (SDL_GetTicks64() < end && host.PadName().empty() == wanted) host.WaitMessage();
    return !host.PadName().empty();
}

}  // namespace

TEST(SdlHost, APadMappedBySdlGameControllerConfigDrivesTheHostAndComesAndGoes) {
    if (!DisplayAvailable()) GTEST_SKIP() << "no display";
    test_support::VirtualPad pad;
    ASSERT_TRUE(pad.ConfigureMapping()) << test_support::VirtualPad::Error();
    SdlHost host(SdlHostOptions{});
    std::string error;
    ASSERT_TRUE(host.Open(&error)) << error;
    host.StartTimer(1, 10);  // so that waiting for a message never blocks for long
    ASSERT_TRUE(pad.Plug()) << test_support::VirtualPad::Error();
    ASSERT_TRUE(PadDrives(host, true, 2000));
    EXPECT_EQ(host.PadName(), "Virtual Test Pad") << "the mapping of SDL_GAMECONTROLLERCONFIG names it";

    using B = test_support::VirtualPad::Button;
    const struct {
        int button;
        uint32_t key;
    } presses[] = {
        {B::Button1, VK_GAMEPAD_A},  // the mapping swaps A and B
        {B::Button0, VK_GAMEPAD_B},
        {B::Button2, VK_GAMEPAD_X},
        {B::Button3, VK_GAMEPAD_Y},
        {B::Back, VK_GAMEPAD_VIEW},
        {B::Start, VK_GAMEPAD_MENU},
        {B::LeftShoulder, VK_GAMEPAD_LEFT_SHOULDER},
        {B::RightShoulder, VK_GAMEPAD_RIGHT_SHOULDER},
        {B::Up, VK_GAMEPAD_DPAD_UP},
        {B::Down, VK_GAMEPAD_DPAD_DOWN},
        {B::Left, VK_GAMEPAD_DPAD_LEFT},
        {B::Right, VK_GAMEPAD_DPAD_RIGHT},
    };
    for (const auto& p : presses) {
        ASSERT_TRUE(pad.Set(p.button, true));
        HostMessage m = NextKey(host, 1000);
        EXPECT_EQ(m.message, WM_KEYDOWN) << "button " << p.button;
        EXPECT_EQ(m.param1, p.key) << "button " << p.button;
        EXPECT_EQ(static_cast<uint32_t>(m.param3) & kKeyRepeatFlag, 0u);
        ASSERT_TRUE(pad.Set(p.button, false));
        m = NextKey(host, 1000);
        EXPECT_EQ(m.message, WM_KEYUP) << "button " << p.button;
        EXPECT_EQ(m.param1, p.key) << "button " << p.button;
    }

    // The stick past half way presses the D-pad's key once; a wobble under half way keeps it.
    ASSERT_TRUE(pad.SetAxis(1, 20000));
    HostMessage m = NextKey(host, 1000);
    EXPECT_EQ(m.message, WM_KEYDOWN);
    EXPECT_EQ(m.param1, VK_GAMEPAD_DPAD_DOWN);
    ASSERT_TRUE(pad.SetAxis(1, 15000));
    ASSERT_TRUE(pad.SetAxis(1, -1000));
    m = NextKey(host, 1000);
    EXPECT_EQ(m.message, WM_KEYUP) << "no second press or repeat before the stick comes back";
    EXPECT_EQ(m.param1, VK_GAMEPAD_DPAD_DOWN);
    ASSERT_TRUE(pad.SetAxis(0, -32768));
    m = NextKey(host, 1000);
    EXPECT_EQ(m.param1, VK_GAMEPAD_DPAD_LEFT);
    ASSERT_TRUE(pad.SetAxis(0, 0));
    m = NextKey(host, 1000);
    EXPECT_EQ(m.message, WM_KEYUP);
    EXPECT_EQ(m.param1, VK_GAMEPAD_DPAD_LEFT);

    // A held button repeats as a held key does, after the keyboard-like delay.
    ASSERT_TRUE(pad.Set(B::Down, true));
    m = NextKey(host, 1000);
    const uint64_t pressed = SDL_GetTicks64();
    EXPECT_EQ(m.message, WM_KEYDOWN);
    m = NextKey(host, 2000);
    EXPECT_EQ(m.message, WM_KEYDOWN);
    EXPECT_EQ(m.param1, VK_GAMEPAD_DPAD_DOWN);
    EXPECT_EQ(static_cast<uint32_t>(m.param3) & kKeyRepeatFlag, kKeyRepeatFlag);
    EXPECT_GE(SDL_GetTicks64() - pressed, PadRepeat::kDelayMs - 50);
    ASSERT_TRUE(pad.Set(B::Down, false));
    do m = NextKey(host, 1000);
    while (m.message == WM_KEYDOWN);
    EXPECT_EQ(m.message, WM_KEYUP);
    EXPECT_EQ(m.param1, VK_GAMEPAD_DPAD_DOWN);

    // Pulled out with the stick held: the key is let go; plugged in again, it drives again.
    ASSERT_TRUE(pad.SetAxis(0, 30000));
    m = NextKey(host, 1000);
    EXPECT_EQ(m.param1, VK_GAMEPAD_DPAD_RIGHT);
    pad.Unplug();
    m = NextKey(host, 1000);
    EXPECT_EQ(m.message, WM_KEYUP);
    EXPECT_EQ(m.param1, VK_GAMEPAD_DPAD_RIGHT);
    EXPECT_FALSE(PadDrives(host, false, 1000));
    EXPECT_EQ(NextKey(host, 700).message, 0u) << "no repeat of a pad that is gone";
    ASSERT_TRUE(pad.Plug()) << test_support::VirtualPad::Error();
    ASSERT_TRUE(PadDrives(host, true, 2000));
    ASSERT_TRUE(pad.Set(B::Button1, true));
    m = NextKey(host, 1000);
    EXPECT_EQ(m.param1, VK_GAMEPAD_A);
}

TEST(SdlHost, APadSdlMapsItselfDrivesTheHostUnlessTheGamepadIsOff) {
    if (!DisplayAvailable()) GTEST_SKIP() << "no display";
    unsetenv("SDL_GAMECONTROLLERCONFIG");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    test_support::VirtualPad pad(true);
    ASSERT_TRUE(pad.Plug()) << test_support::VirtualPad::Error();
    {
        SdlHostOptions off;
        off.gamepad = false;
        SdlHost host(off);
        std::string error;
        ASSERT_TRUE(host.Open(&error)) << error;
        host.StartTimer(1, 10);
        EXPECT_FALSE(PadDrives(host, true, 500));
        ASSERT_TRUE(pad.Set(SDL_CONTROLLER_BUTTON_A, true));
        EXPECT_EQ(NextKey(host, 500).message, 0u) << "gamepad = off opens no controller";
        ASSERT_TRUE(pad.Set(SDL_CONTROLLER_BUTTON_A, false));
    }
    SdlHost host(SdlHostOptions{});
    std::string error;
    ASSERT_TRUE(host.Open(&error)) << error;
    host.StartTimer(1, 10);
    ASSERT_TRUE(PadDrives(host, true, 2000)) << "a pad plugged in before the game starts is found";
    EXPECT_EQ(host.PadName(), "Virtual SDL-mapped Pad");
    const struct {
        int button;
        uint32_t key;
    } presses[] = {
        {SDL_CONTROLLER_BUTTON_A, VK_GAMEPAD_A},
        {SDL_CONTROLLER_BUTTON_B, VK_GAMEPAD_B},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, VK_GAMEPAD_DPAD_DOWN},
        {SDL_CONTROLLER_BUTTON_START, VK_GAMEPAD_MENU},
    };
    for (const auto& p : presses) {
        ASSERT_TRUE(pad.Set(p.button, true));
        HostMessage m = NextKey(host, 1000);
        EXPECT_EQ(m.message, WM_KEYDOWN) << p.button;
        EXPECT_EQ(m.param1, p.key) << p.button;
        ASSERT_TRUE(pad.Set(p.button, false));
        EXPECT_EQ(NextKey(host, 1000).message, WM_KEYUP) << p.button;
    }
    // The guide button and the triggers give nothing.
    ASSERT_TRUE(pad.Set(SDL_CONTROLLER_BUTTON_GUIDE, true));
    ASSERT_TRUE(pad.SetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767));
    ASSERT_TRUE(pad.SetAxis(SDL_CONTROLLER_AXIS_RIGHTX, 32767));
    EXPECT_EQ(NextKey(host, 300).message, 0u);
    pad.Unplug();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

TEST(SdlHost, TheScaleChosenWhileRunningResizesTheWindowAndClicksFollowIt) {
    if (!DisplayAvailable()) GTEST_SKIP() << "no display";
    SdlHostOptions options;
    options.scale = 1;
    SdlHost host(options);
    std::string error;
    ASSERT_TRUE(host.Open(&error)) << error;
    for (int scale : {2, 3, 1}) {
        host.SetWindowScale(scale);
        int w = 0, h = 0;
        SDL_GetWindowSize(host.Window(), &w, &h);
        EXPECT_EQ(w, 640 * scale);
        EXPECT_EQ(h, 480 * scale);
        HostMessage down =
            Deliver(host, Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100 * scale, 50 * scale), WM_LBUTTONDOWN);
        EXPECT_EQ(down.param2, 100) << "scale " << scale;
        EXPECT_EQ(down.param3, 50) << "scale " << scale;
    }
}

TEST(SdlHost, TheGamepadSwitchedOffWhileRunningLetsGoOfThePadAndOnAgainFindsIt) {
    if (!DisplayAvailable()) GTEST_SKIP() << "no display";
    unsetenv("SDL_GAMECONTROLLERCONFIG");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    test_support::VirtualPad pad(true);
    ASSERT_TRUE(pad.Plug()) << test_support::VirtualPad::Error();
    SdlHost host(SdlHostOptions{});
    std::string error;
    ASSERT_TRUE(host.Open(&error)) << error;
    host.StartTimer(1, 10);
    ASSERT_TRUE(PadDrives(host, true, 2000));
    host.SetGamepad(false);
    EXPECT_TRUE(host.PadName().empty());
    ASSERT_TRUE(pad.Set(SDL_CONTROLLER_BUTTON_A, true));
    EXPECT_EQ(NextKey(host, 500).message, 0u) << "gamepad off: the pad gives nothing";
    ASSERT_TRUE(pad.Set(SDL_CONTROLLER_BUTTON_A, false));
    host.SetGamepad(true);
    ASSERT_TRUE(PadDrives(host, true, 2000)) << "gamepad on again: the pad plugged in is found";
    ASSERT_TRUE(pad.Set(SDL_CONTROLLER_BUTTON_B, true));
    // Releases of the button let go while the pad was left alone may come first: they press nothing.
    HostMessage m = NextKey(host, 1000);
    for (int i = 0; i < 5 && m.message == WM_KEYUP && m.param1 == VK_GAMEPAD_A; ++i) m = NextKey(host, 1000);
    EXPECT_EQ(m.message, WM_KEYDOWN);
    EXPECT_EQ(m.param1, VK_GAMEPAD_B);
    ASSERT_TRUE(pad.Set(SDL_CONTROLLER_BUTTON_B, false));
    pad.Unplug();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}
