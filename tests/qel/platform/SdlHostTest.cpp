#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "qel/app/QafMessages.h"
#include "qel/platform/SdlHost.h"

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
