#include "qel/platform/SdlHost.h"

#include <SDL.h>

#include "qel/platform/SdlLibrary.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include "qel/app/QafMessages.h"
#include "qel/platform/BrowserPage.h"
#include "qel/platform/MovieLayer.h"
#include "qel/platform/PngFile.h"
#include "qel/platform/SessionSignals.h"
#include "qel/platform/Trace.h"
#include "qel/platform/WindowManager.h"

namespace qel::platform {
namespace {

constexpr int kFrameW = 640;
constexpr int kFrameH = 480;

// SDL key codes to the key codes the framework's views compare against.
struct KeyRule {
    SDL_Keycode sdl;
    uint32_t vk;
};
// Both Enter keys share one code, and so do the left and right keys of each modifier. Letters,
// digits and function keys are worked out in VirtualKey.
constexpr KeyRule kKeys[] = {
    {SDLK_BACKSPACE, 0x08}, {SDLK_TAB, 0x09},     {SDLK_RETURN, 0x0D},   {SDLK_KP_ENTER, 0x0D},
    {SDLK_ESCAPE, 0x1B},    {SDLK_SPACE, 0x20},   {SDLK_PAGEUP, 0x21},   {SDLK_PAGEDOWN, 0x22},
    {SDLK_END, 0x23},       {SDLK_HOME, 0x24},    {SDLK_LEFT, 0x25},     {SDLK_UP, 0x26},
    {SDLK_RIGHT, 0x27},     {SDLK_DOWN, 0x28},    {SDLK_INSERT, 0x2D},   {SDLK_DELETE, 0x2E},
    {SDLK_LSHIFT, 0x10},    {SDLK_RSHIFT, 0x10},  {SDLK_LCTRL, 0x11},    {SDLK_RCTRL, 0x11},
    {SDLK_LALT, 0x12},      {SDLK_RALT, 0x12},
};

// Each tested range is contiguous in SDL, so an offset is enough: SDLK_c gives 'A' + 2 = 'C' and
// SDLK_F5 gives 0x74. The result 0 means no mapping, and Translate then drops the key.
uint32_t VirtualKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return 0x70 + (key - SDLK_F1);
    for (const auto& k : kKeys)
        if (k.sdl == key) return k.vk;
    return 0;
}

// Game controller buttons to the pad's key codes; the other buttons give nothing.
struct PadButtonRule {
    uint8_t sdl;
    uint32_t vk;
};
constexpr PadButtonRule kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, VK_GAMEPAD_A},
    {SDL_CONTROLLER_BUTTON_B, VK_GAMEPAD_B},
    {SDL_CONTROLLER_BUTTON_X, VK_GAMEPAD_X},
    {SDL_CONTROLLER_BUTTON_Y, VK_GAMEPAD_Y},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, VK_GAMEPAD_LEFT_SHOULDER},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, VK_GAMEPAD_RIGHT_SHOULDER},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, VK_GAMEPAD_DPAD_UP},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, VK_GAMEPAD_DPAD_DOWN},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, VK_GAMEPAD_DPAD_LEFT},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, VK_GAMEPAD_DPAD_RIGHT},
    {SDL_CONTROLLER_BUTTON_START, VK_GAMEPAD_MENU},
    {SDL_CONTROLLER_BUTTON_BACK, VK_GAMEPAD_VIEW},
};

uint32_t PadButtonKey(uint8_t button) {
    for (const PadButtonRule& rule : kPadButtons)
        if (rule.sdl == button) return rule.vk;
    return 0;
}

uint32_t ButtonFlags(uint32_t sdlState) {
    uint32_t flags = 0;
    if (sdlState & SDL_BUTTON_LMASK) flags |= MK_LBUTTON;
    if (sdlState & SDL_BUTTON_RMASK) flags |= MK_RBUTTON;
    return flags;
}

// Where the frame lands in an output of the given size: the largest integer multiple that fits,
// centred (letterboxed); a window smaller than the frame gets it shrunk to fit.
SDL_Rect FrameRect(int outW, int outH) {
    // An output of 1920 x 1080 gives min(3, 2) = 2, so the frame is 1280 x 960 at (320, 60). A
    // result of 0 means that the frame does not fit even once.
    int s = std::min(outW / kFrameW, outH / kFrameH);
    SDL_Rect r;
    if (s >= 1) {
        r.w = kFrameW * s;
        r.h = kFrameH * s;
    } else if (outW * kFrameH <= outH * kFrameW) {
        // The narrower direction decides: 500 x 480 gives 500 x 375. The minimum of 1 keeps
        // WindowToFrame from dividing by zero.
        r.w = std::max(outW, 1);
        r.h = std::max(outW * kFrameH / kFrameW, 1);
    } else {
        r.h = std::max(outH, 1);
        r.w = std::max(outH * kFrameW / kFrameH, 1);
    }
    r.x = (outW - r.w) / 2;
    r.y = (outH - r.h) / 2;
    return r;
}

}  // namespace

SdlHost::SdlHost(const SdlHostOptions& options) : options_(options) {}

// Counts down from the default until both sides fit: on 1920 x 1040 a scale of 3 fails, as it
// needs a height of 1440, while 2 needs only 1280 x 960. It stops at 1 even if that does not fit.
int SdlHost::FittingScale(int usableW, int usableH) {
    int scale = kDefaultScale;
    while (scale > 1 && (kFrameW * scale > usableW || kFrameH * scale > usableH)) --scale;
    return scale;
}

SdlHost::~SdlHost() {
    if (pad_) SDL_GameControllerClose(pad_);
    if (padSystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_ || renderer_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlHost::HasGraphicsDevice() {
#ifdef __EMSCRIPTEN__
    return true;  // the page's canvas
#else
    // A render node or card of the kernel's graphics drivers, or the proprietary driver's device.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return std::filesystem::exists("/dev/nvidia0", ec);
#endif
}

bool SdlHost::Open(std::string* error) {
    std::string why;
    if (!LoadSdl(why)) {
        if (error) *error = why;
        return false;
    }
    // A fullscreen game that loses focus gets out of the way, as the desktop expects.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // SIGINT and SIGTERM are the program's own (an autosave before it ends), not a close request.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Without a graphics device, GL would draw in software too, after loading a shader compiler
    // and making a context (a tenth of a second before the first frame): SDL's own software
    // renderer puts the frame straight into the window instead. Set in the environment, SDL's
    // own variables still choose.
    const bool softwareOnly = !HasGraphicsDevice();
    if (softwareOnly) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    const int scale = WindowScale();
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kFrameW * scale, kFrameH * scale, SDL_WINDOW_RESIZABLE);
    if (!window_) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kFrameW / 2, kFrameH / 2);
    if (!softwareOnly) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        if (error) *error = std::string("cannot create a renderer: ") + SDL_GetError();
        return false;
    }
    ChooseTextureFormat();
    texture_ = SDL_CreateTexture(renderer_, textureFormat_, SDL_TEXTUREACCESS_STREAMING, kFrameW, kFrameH);
    if (!texture_ && textureFormat_ != SDL_PIXELFORMAT_RGB555) {
        toTexture_.clear();
        textureFormat_ = SDL_PIXELFORMAT_RGB555;
        texture_ = SDL_CreateTexture(renderer_, textureFormat_, SDL_TEXTUREACCESS_STREAMING, kFrameW, kFrameH);
    }
    if (!texture_) {
        if (error) *error = std::string("cannot create the frame texture: ") + SDL_GetError();
        return false;
    }
    // SDL's own mapping database and SDL_GAMECONTROLLERCONFIG's are read as the subsystem starts;
    // the pads already plugged in then arrive as "added" events. A game without one plays on.
    if (options_.gamepad) {
        padSystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!padSystem_) std::fprintf(stderr, "game: no game controllers: %s\n", SDL_GetError());
    }
    frame_.assign(static_cast<size_t>(kFrameW) * kFrameH, 0);
    Upload(0, 0, kFrameW, kFrameH);
    const char* driver = SDL_GetCurrentVideoDriver();
    managedFullscreen_ = !driver || std::string_view(driver) != "x11" || XDisplayHasWindowManager();
    if (options_.fullscreen) ToggleFullscreen();
    Redraw();
    return true;
}

void SdlHost::SetIcon(const RgbaImage& image) {
    if (!window_ || image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4)
        return;
    // The surface borrows the image's pixels, and RGBA32 names the byte order R, G, B, A on every
    // machine. SDL_SetWindowIcon takes its own copy, so both may go afterwards.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

// The id comes back as param1 of each WM_TIMER, and the periods count from now.
void SdlHost::StartTimer(uint32_t id, uint32_t periodMs) {
    timerId_ = id;
    pacer_.Start(periodMs, SDL_GetTicks64());
}

// Reverses FrameRect for the mouse. In a 1920 x 1080 window the point (960, 540) becomes ((960 -
// 320) * 640 / 1280, (540 - 60) * 480 / 960) = (320, 240). Points on the black bars are clamped to
// the nearest frame edge. Mouse events are in window units, hence the window size here and not the
// renderer's output size as in Redraw.
void SdlHost::WindowToFrame(int wx, int wy, int& fx, int& fy) const {
    int outW = kFrameW, outH = kFrameH;
    if (window_) SDL_GetWindowSize(window_, &outW, &outH);
    SDL_Rect r = FrameRect(outW, outH);
    fx = std::clamp((wx - r.x) * kFrameW / r.w, 0, kFrameW - 1);
    fy = std::clamp((wy - r.y) * kFrameH / r.h, 0, kFrameH - 1);
}

void SdlHost::ToggleFullscreen() {
    if (!window_) return;
    fullscreen_ = !fullscreen_;
    if (fullscreen_) {
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    }
    if (managedFullscreen_) {
        // Desktop fullscreen: the desktop's own mode stays, the frame is letterboxed in it.
        SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        // SDL may go on taking the desktop's size for the window it gives back.
        if (!fullscreen_) SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    } else {
        // Nobody answers the request: SDL would draw for the display's size in the small window.
        SDL_Rect display{0, 0, windowed_.w, windowed_.h};
        SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &display);
        const Place place = fullscreen_ ? Place{display.x, display.y, display.w, display.h} : windowed_;
        SDL_SetWindowPosition(window_, place.x, place.y);
        SDL_SetWindowSize(window_, place.w, place.h);
    }
    // A scale chosen while fullscreen is the window's size once it is a window again.
    if (!fullscreen_ && windowScalePending_) {
        windowScalePending_ = false;
        SDL_SetWindowSize(window_, kFrameW * WindowScale(), kFrameH * WindowScale());
    }
    Redraw();
}

int SdlHost::WindowScale() const {
    if (options_.scale > 0) return std::clamp(options_.scale, 1, 8);
    SDL_Rect usable{0, 0, kFrameW * kDefaultScale, kFrameH * kDefaultScale};
    SDL_GetDisplayUsableBounds(0, &usable);
    return FittingScale(usable.w, usable.h);
}

void SdlHost::SetWindowScale(int scale) {
    options_.scale = scale;
    if (!window_) return;
    if (fullscreen_) {
        windowScalePending_ = true;
        return;
    }
    SDL_SetWindowSize(window_, kFrameW * WindowScale(), kFrameH * WindowScale());
    Redraw();
}

void SdlHost::SetFullscreen(bool on) {
    if (on != fullscreen_) ToggleFullscreen();
}

void SdlHost::SetGamepad(bool on) {
    options_.gamepad = on;
    if (on && !padSystem_) {
        // The pads plugged in arrive as "added" events, as at the start.
        padSystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!padSystem_) std::fprintf(stderr, "game: no game controllers: %s\n", SDL_GetError());
        OpenFirstPad();
    } else if (!on && padSystem_) {
        if (pad_) ClosePad();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        padSystem_ = false;
    }
}

void SdlHost::Translate(const SDL_Event& ev) {
    int fx = 0, fy = 0;
    switch (ev.type) {
    case SDL_QUIT:
        // The window's close button: the program decides (it may ask first).
        closeRequested_ = true;
        break;
    case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_EXPOSED || ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            Redraw();
        break;
    case SDL_MOUSEMOTION:
        WindowToFrame(ev.motion.x, ev.motion.y, fx, fy);
        NotePointer(fx, fy);
        pending_.push_back({WM_MOUSEMOVE, ButtonFlags(ev.motion.state), fx, fy});
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        WindowToFrame(ev.button.x, ev.button.y, fx, fy);
        NotePointer(fx, fy);
        bool down = ev.type == SDL_MOUSEBUTTONDOWN;
        bool dbl = down && ev.button.clicks == 2;
        uint32_t msg = 0;
        if (ev.button.button == SDL_BUTTON_LEFT)
            msg = dbl ? WM_LBUTTONDBLCLK : down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
        else if (ev.button.button == SDL_BUTTON_RIGHT)
            msg = dbl ? WM_RBUTTONDBLCLK : down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        if (msg) pending_.push_back({msg, ButtonFlags(SDL_GetMouseState(nullptr, nullptr)), fx, fy});
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        SDL_Keycode key = ev.key.keysym.sym;
        bool down = ev.type == SDL_KEYDOWN;
        if (down && !ev.key.repeat) {
            if (key == SDLK_F11 || (key == SDLK_RETURN && (ev.key.keysym.mod & KMOD_ALT))) {
                ToggleFullscreen();
                if (options_.fullscreenToggled) options_.fullscreenToggled(fullscreen_);
                break;
            }
            if (key == SDLK_F12) {
                std::string file = SaveScreenshot();
                if (!file.empty()) std::fprintf(stderr, "game: screenshot %s\n", file.c_str());
                break;
            }
        }
        if (key == SDLK_F11 || key == SDLK_F12) break;
        uint32_t vk = VirtualKey(key);
        if (!vk) break;
        // Key flags as the framework expects: bit 30 previous state, bit 31 transition.
        uint32_t flags = ev.key.keysym.scancode & 0xFF;
        flags <<= 16;
        if (ev.key.repeat) flags |= 0x40000000u;
        if (!down) flags |= 0xC0000000u;
        pending_.push_back({down ? WM_KEYDOWN : WM_KEYUP, vk, 1, static_cast<int32_t>(flags)});
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        OpenFirstPad();
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (pad_ && ev.cdevice.which == padId_) {
            ClosePad();
            OpenFirstPad();  // another pad still plugged in takes over
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (pad_ && ev.cbutton.which == padId_)
            if (uint32_t key = PadButtonKey(ev.cbutton.button)) PadKey(key, ev.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_CONTROLLERAXISMOTION: {
        if (!pad_ || ev.caxis.which != padId_) break;
        const int axis = ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX   ? PadStick::LeftX
                         : ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY ? PadStick::LeftY
                                                                      : -1;
        if (axis < 0) break;
        const uint32_t before = padStick_.Held(axis);
        padStick_.Move(axis, ev.caxis.value, pending_);
        // A direction the stick holds repeats as a held D-pad button does.
        if (const uint32_t after = padStick_.Held(axis); after != before) {
            if (before) padRepeat_.Release(before);
            if (after) padRepeat_.Press(after, SDL_GetTicks64());
        }
        break;
    }
    default:
        break;
    }
}

void SdlHost::OpenFirstPad() {
    if (pad_ || !padSystem_) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        pad_ = SDL_GameControllerOpen(i);
        if (!pad_) continue;
        padId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_));
        const char* name = SDL_GameControllerName(pad_);
        padName_ = name && *name ? name : "?";
        Trace("pad " + padName_);
        return;
    }
}

void SdlHost::ClosePad() {
    Trace("pad gone");
    padStick_.ReleaseAll(pending_);
    padRepeat_.Clear();
    SDL_GameControllerClose(pad_);
    pad_ = nullptr;
    padId_ = -1;
    padName_.clear();
}

void SdlHost::PadKey(uint32_t key, bool down) {
    if (down)
        padRepeat_.Press(key, SDL_GetTicks64());
    else
        padRepeat_.Release(key);
    pending_.push_back(PadKeyMessage(key, down));
}

HostMessage SdlHost::WaitMessage() {
    for (;;) {
        // The end of the session and a close request are never dropped with the queue.
        if (TakeSessionEnd()) return HostMessage{WM_ENDSESSION, 0, 0, 0};
        if (closeRequested_) {
            closeRequested_ = false;
            return HostMessage{WM_CLOSE, 0, 0, 0};
        }
        if (!pending_.empty()) {
            HostMessage m = pending_.front();
            pending_.pop_front();
            return m;
        }
        if (quit_) throw HostQuit(quitStatus_);
        uint64_t now = SDL_GetTicks64();
        if (pacer_.TakeDue(now)) {
            ++tick_;
            return HostMessage{WM_TIMER, timerId_, 0, 0};
        }
        if (const uint32_t key = padRepeat_.TakeDue(now)) {
            pending_.push_back(PadKeyMessage(key, true, true));
            continue;
        }
        if (framePending_) ShowKeptFrame();
        const int64_t due = pacer_.MsUntilDue(now);
        int timeout = due >= 0 ? static_cast<int>(due) : 1000;
        if (const int64_t repeat = padRepeat_.MsUntilDue(now); repeat >= 0)
            timeout = std::min(timeout, static_cast<int>(std::max<int64_t>(repeat, 1)));
        if (movie_) {
            bool newPicture = false;
            int movieWait = movie_->Pump(renderer_, now, newPicture);
            if (newPicture) {
                Redraw();
                // The page's load is timed to the first picture it shows (the logo's).
                static bool firstPictureSaid = false;
                if (!std::exchange(firstPictureSaid, true)) NotifyPage("first-clip-picture", 0);
            }
            if (movieWait >= 0) timeout = std::min(timeout, std::max(movieWait, 1));
        }
        SDL_Event ev;
#ifdef __EMSCRIPTEN__
        // In a page the loop is the browser's: it draws and queues input between animation frames.
        // All the input the browser queued meanwhile is taken at once: one message a frame would
        // fall behind a moving mouse, and would let timer messages come between a click's move,
        // press and release.
        (void)timeout;
        WaitForAnimationFrame();
        while (!quit_ && SDL_PollEvent(&ev)) Translate(ev);
#else
        if (SDL_WaitEventTimeout(&ev, timeout)) {
            Translate(ev);
            while (pending_.empty() && !quit_ && SDL_PollEvent(&ev)) Translate(ev);
        }
#endif
    }
}

// Delivers input only. Timer ticks, a close request and the end of the session are left for
// WaitMessage, even if one of them is already waiting.
bool SdlHost::PollMessage(HostMessage& out) {
    SDL_Event ev;
    while (pending_.empty() && !quit_ && SDL_PollEvent(&ev)) Translate(ev);
    if (pending_.empty()) return false;
    out = pending_.front();
    pending_.pop_front();
    return true;
}

void SdlHost::ChooseTextureFormat() {
    // The renderer's first texture format is the one it draws without converting. A 32-bit one
    // is filled here through a table, so SDL neither converts on the CPU nor stages a copy.
    textureFormat_ = SDL_PIXELFORMAT_RGB555;
    toTexture_.clear();
    SDL_RendererInfo info{};
    // The 5-5-5 format and the empty table set above remain valid if the query fails or no listed
    // format suits.
    if (SDL_GetRendererInfo(renderer_, &info) != 0) return;
    for (uint32_t k = 0; k < info.num_texture_formats; ++k) {
        const uint32_t format = info.texture_formats[k];
        // Only packed 4-byte formats can be filled from a table of one uint32_t per colour; this
        // leaves out the YUV ones.
        if (SDL_BYTESPERPIXEL(format) != 4 || !SDL_ISPIXELFORMAT_PACKED(format) || SDL_ISPIXELFORMAT_FOURCC(format))
            continue;
        SDL_PixelFormat* pf = SDL_AllocFormat(format);
        if (!pf) continue;
        // One entry for each 15-bit colour value.
        toTexture_.resize(32768);
        // Each 5-bit channel widened to 8 bits as SDL's own conversion does (v * 255 / 31, rounded
        // down), so the window shows exactly the colours it showed from a 5-5-5 texture.
        auto widen = [](uint32_t v) { return static_cast<uint8_t>(v * 255 / 31); };
        for (uint32_t c = 0; c < 32768; ++c)
            toTexture_[c] = SDL_MapRGB(pf, widen((c >> 10) & 31), widen((c >> 5) & 31), widen(c & 31));
        SDL_FreeFormat(pf);
        textureFormat_ = format;
        return;
    }
}

// Sends one rectangle of frame_ to the texture; right and bottom are exclusive. The rectangle must
// lie inside the frame, which PresentChanged ensures by clamping.
void SdlHost::Upload(int left, int top, int right, int bottom) {
    const int w = right - left, h = bottom - top;
    if (w <= 0 || h <= 0) return;
    const SDL_Rect rect{left, top, w, h};
    const uint16_t* rows = frame_.data() + static_cast<size_t>(top) * kFrameW + left;
    if (toTexture_.empty()) {
        // SDL reads straight from frame_, so the pitch is that of a whole frame row, 1280 bytes.
        SDL_UpdateTexture(texture_, &rect, rows, kFrameW * 2);
        return;
    }
    // Packed without gaps, hence the pitch of w * 4 below. The mask on bit 15 keeps the index
    // inside the table's 32768 entries.
    staging_.resize(static_cast<size_t>(w) * h);
    uint32_t* out = staging_.data();
    for (int y = 0; y < h; ++y, rows += kFrameW)
        for (int x = 0; x < w; ++x) *out++ = toTexture_[rows[x] & 0x7FFF];
    SDL_UpdateTexture(texture_, &rect, staging_.data(), w * 4);
}

void SdlHost::Present(const uint16_t* pixels, int width, int height, int pitchBytes) {
    PresentChanged(pixels, width, height, pitchBytes, FrameArea{0, 0, width, height});
}

void SdlHost::PresentAreas(const uint16_t* pixels, int width, int height, int pitchBytes, const FrameArea* areas,
                           size_t count) {
    if (!pixels || !texture_) return;
    for (size_t i = 0; i < count; ++i) {
        const FrameArea copied = CopyFrameArea(pixels, std::min(width, kFrameW), std::min(height, kFrameH), pitchBytes,
                                               areas[i], frame_.data(), kFrameW);
        if (!copied.Empty()) Keep(copied);
    }
    if (kept_.empty()) return;  // the window already shows this frame
    if (pacer_.InBurst()) {
        framePending_ = true;
        return;
    }
    ShowKeptFrame();
}

void SdlHost::Keep(const FrameArea& area) {
    // Frames presented inside a burst pile up their areas; past a few, one box holds them all.
    constexpr size_t kMostKept = 16;
    if (kept_.size() < kMostKept) {
        kept_.push_back(area);
        return;
    }
    FrameArea box = area;
    for (const FrameArea& a : kept_) box = BoxAround(box, a);
    kept_.assign(1, box);
}

void SdlHost::ShowKeptFrame() {
    framePending_ = false;
    for (const FrameArea& a : kept_) Upload(a.x, a.y, a.x + a.w, a.y + a.h);
    kept_.clear();
    Redraw();
}

// Paints everything anew each time, because SDL does not promise to keep the back buffer after a
// present. The clear also blackens the bars around the frame.
void SdlHost::Redraw() {
    if (!renderer_ || !texture_) return;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    SDL_Rect dst = FrameRect(outW, outH);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    int mw = 0, mh = 0;
    if (SDL_Texture* clip = movie_ ? movie_->Texture(&mw, &mh) : nullptr) {
        // The clip sits centred on the frame, scaled like it.
        SDL_Rect c{dst.x + (kFrameW - mw) * dst.w / kFrameW / 2, dst.y + (kFrameH - mh) * dst.h / kFrameH / 2,
                   mw * dst.w / kFrameW, mh * dst.h / kFrameH};
        SDL_RenderCopy(renderer_, clip, nullptr, &c);
    }
    SDL_RenderPresent(renderer_);
}

// The pointer leads into frame_ itself, so its contents change with the next present.
const uint16_t* SdlHost::LastFrame(int& width, int& height) const {
    width = frame_.empty() ? 0 : kFrameW;
    height = frame_.empty() ? 0 : kFrameH;
    return frame_.empty() ? nullptr : frame_.data();
}

// The layer is borrowed, and null removes it. Redrawing at once makes a closed clip's picture
// vanish without waiting for the next frame.
void SdlHost::SetMovieLayer(MovieLayer* layer) {
    movie_ = layer;
    Redraw();
}

// Does not return: the exception unwinds the calling handler. The stored status lets WaitMessage
// end the run again with the same value.
void SdlHost::RequestQuit(int status) {
    quit_ = true;
    quitStatus_ = status;
    throw HostQuit(status);
}

// Saves frame_ at its own 640 x 480, without the window's scaling or a playing clip. The name is
// exact to the second, so two pictures within one second share it. An empty result means that
// nothing was saved.
std::string SdlHost::SaveScreenshot() {
    if (frame_.empty()) return std::string();
    char name[64];
    std::time_t t = std::time(nullptr);
    std::tm tmv{};
    localtime_r(&t, &tmv);
    std::strftime(name, sizeof name, "shot-%Y%m%d-%H%M%S.png", &tmv);
    std::error_code ignored;  // a folder that cannot be made shows in WritePng's error
    std::filesystem::create_directories(options_.screenshotDir, ignored);
    std::string path = options_.screenshotDir + "/" + name;
    std::string error;
    if (!WritePng(path, Rgba555(frame_.data(), kFrameW, kFrameH, kFrameW * 2), &error)) {
        std::fprintf(stderr, "game: screenshot: %s\n", error.c_str());
        return std::string();
    }
    return path;
}

}  // namespace qel::platform
