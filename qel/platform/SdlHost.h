#pragma once
// The real host: an SDL2 window showing the 640 x 480 frame scaled by an integer factor, with a
// letterboxed fullscreen mode. SDL events become framework messages in frame coordinates; the
// timer message comes every 100 ms of wall time while the loop blocks in SDL_WaitEventTimeout.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "qel/core/QelExport.h"
#include "qel/platform/Host.h"
#include "qel/platform/PadInput.h"
#include "qel/platform/TimerPacer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct _SDL_GameController;
union SDL_Event;

namespace qel::platform {

class MovieLayer;

// How the window host opens: its scale, mode, title and shot folder.
struct SdlHostOptions {
    int scale = 0;  // 0: twice the frame, or the largest multiple the desktop has room for
    bool fullscreen = false;
    std::string title = "Game";
    std::string screenshotDir = ".";  // F12 writes `shot-<time>.png` here
    // Whether game controllers are opened; the first one plugged in drives the game.
    bool gamepad = true;
    // Called after the player toggles fullscreen with F11 or Alt+Enter, with the new mode.
    std::function<void(bool fullscreen)> fullscreenToggled;
};

// The host in a real window (SDL2), the frame scaled by an integer factor.
class QEL_API SdlHost : public Host {
public:
    static constexpr int kDefaultScale = 2;
    // The default window scale for a usable desktop area of w x h: 2, or less where 2 does not fit.
    static int FittingScale(int usableW, int usableH);
    // Whether the machine has a graphics device for GL to draw with, rather than in software.
    static bool HasGraphicsDevice();

    explicit SdlHost(const SdlHostOptions& options);
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // False (with a message in error) when no window could be opened.
    bool Open(std::string* error);

    HostMessage WaitMessage() override;
    bool PollMessage(HostMessage& out) override;
    void Present(const uint16_t* pixels, int width, int height, int pitchBytes) override;
    void PresentAreas(const uint16_t* pixels, int width, int height, int pitchBytes, const FrameArea* areas,
                      size_t count) override;
    const uint16_t* LastFrame(int& width, int& height) const override;
    void RequestQuit(int status) override;
    uint32_t CurrentTick() const override { return tick_; }
    void StartTimer(uint32_t id, uint32_t periodMs) override;
    // Ticks of a burst run back to back; their frames are shown once, after the last of them.
    void SetTicksPerPeriod(uint32_t ticks) override { pacer_.SetTicksPerPeriod(ticks); }
    bool IsHeadless() const override { return false; }
    void SetIcon(const RgbaImage& image) override;

    // Maps a point in window coordinates into the 640 x 480 frame (clamped to it).
    void WindowToFrame(int wx, int wy, int& fx, int& fy) const;
    void ToggleFullscreen();
    bool IsFullscreen() const { return fullscreen_; }
    void SetWindowScale(int scale) override;
    void SetFullscreen(bool on) override;
    void SetGamepad(bool on) override;
    SDL_Window* Window() const { return window_; }
    // Writes the last frame as a PNG into the screenshot folder; returns the file name.
    std::string SaveScreenshot();
    // The clip shown over the frame, or null; the host does not own it.
    void SetMovieLayer(MovieLayer* layer);
    SDL_Renderer* Renderer() const { return renderer_; }
    // The name of the game controller that drives the game; empty when none does.
    const std::string& PadName() const { return padName_; }
    // The pixel format of the frame texture (the renderer's own 32-bit one when it has one).
    uint32_t TextureFormat() const { return textureFormat_; }

private:
    // Turns one SDL event into zero or more framework messages queued in pending_.
    void Translate(const SDL_Event& ev);
    void Redraw();
    // The window's scale the options ask for: theirs, or the largest the desktop has room for.
    int WindowScale() const;
    // Uploads the frame kept by a present inside a burst and shows it.
    void ShowKeptFrame();
    // Picks the texture format and fills the 5-5-5 to texture pixel table.
    void ChooseTextureFormat();
    // Notes an area of frame_ as not uploaded yet.
    void Keep(const FrameArea& area);
    // Uploads a rectangle of frame_, converted, to the texture.
    void Upload(int left, int top, int right, int bottom);
    // Opens the first game controller there is when none drives the game yet.
    void OpenFirstPad();
    // Closes the pad that drives the game, releasing the keys it held.
    void ClosePad();
    // A pad button or the stick pressing or releasing a key, with its auto-repeat.
    void PadKey(uint32_t key, bool down);

    SdlHostOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    bool fullscreen_ = false;
    bool windowScalePending_ = false;  // a scale chosen while fullscreen, for the window to come
    // Whether a window manager answers the fullscreen request; without one the window covers
    // the display itself. The window's own place and size, given back when fullscreen ends.
    bool managedFullscreen_ = true;
    struct Place { int x = 0, y = 0, w = 0, h = 0; } windowed_;
    std::deque<HostMessage> pending_;
    uint32_t timerId_ = 0;
    TimerPacer pacer_;
    bool framePending_ = false;  // a present inside a burst kept its frame for the burst's end
    uint32_t tick_ = 0;
    bool quit_ = false;
    bool closeRequested_ = false;
    int quitStatus_ = 0;
    std::vector<uint16_t> frame_;
    uint32_t textureFormat_ = 0;
    std::vector<uint32_t> toTexture_;  // 32768 entries: texture pixel of each 5-5-5 colour; empty for a 5-5-5 texture
    std::vector<uint32_t> staging_;    // converted rows on their way to the texture
    std::vector<FrameArea> kept_;      // the parts of frame_ not uploaded yet
    MovieLayer* movie_ = nullptr;
    bool padSystem_ = false;  // the game controller subsystem is started
    _SDL_GameController* pad_ = nullptr;  // the pad that drives the game
    int32_t padId_ = -1;                  // its joystick instance id
    std::string padName_;
    PadStick padStick_;
    PadRepeat padRepeat_;
};

}  // namespace qel::platform
