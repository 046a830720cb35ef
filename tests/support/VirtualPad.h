#pragma once
// A game controller that is not there: an SDL virtual joystick the window tests plug in, press
// and pull out, so that its input takes SDL's own event path into the host.
#include <SDL.h>

#include <cstdlib>
#include <string>

namespace test_support {

class VirtualPad {
public:
    // Buttons in the joystick's own order, and the mapping (as SDL_GAMECONTROLLERCONFIG takes it)
    // that makes a plain joystick of them a game controller; it swaps A and B on purpose, so that a
    // press shows which mapping was used.
    enum Button { Button0, Button1, Button2, Button3, Back, Start, LeftShoulder, RightShoulder, Up, Down, Left, Right,
                  kButtons };
    static constexpr const char* kMapping =
        "Virtual Test Pad,a:b1,b:b0,x:b2,y:b3,back:b4,start:b5,leftshoulder:b6,rightshoulder:b7,dpup:b8,dpdown:b9,"
        "dpleft:b10,dpright:b11,leftx:a0,lefty:a1,";

    // A plain joystick (made a controller only by a mapping), or one SDL maps itself.
    explicit VirtualPad(bool sdlMapsIt = false) : sdlMapsIt_(sdlMapsIt) {
        // Another test's window on the shared display may hold the focus, and SDL drops a pad's
        // input to a program without it.
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    }
    ~VirtualPad() { Unplug(); }

    // The mapping line for this pad's GUID; found by plugging it in once, before the game
    // controller system starts and reads SDL_GAMECONTROLLERCONFIG.
    std::string MappingLine() {
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return {};
        const int index = Attach();
        char guid[64] = {0};
        if (index >= 0) SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
        if (index >= 0) SDL_JoystickDetachVirtual(index);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        return guid[0] ? std::string(guid) + "," + kMapping : std::string();
    }
    // Sets SDL_GAMECONTROLLERCONFIG to this pad's mapping; false when it could not be found.
    bool ConfigureMapping() {
        const std::string line = MappingLine();
        return !line.empty() && setenv("SDL_GAMECONTROLLERCONFIG", line.c_str(), 1) == 0;
    }

    // Plugs the pad in; false (with SDL's reason in Error()) when SDL refused.
    bool Plug() {
        index_ = Attach();
        if (index_ < 0) return false;
        joystick_ = SDL_JoystickOpen(index_);  // the pad's own handle, for setting its state
        return joystick_ != nullptr;
    }
    void Unplug() {
        if (joystick_) SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
        index_ = -1;
    }
    // A button by its index: a Button of the plain joystick, an SDL_GameControllerButton of the
    // one SDL maps.
    bool Set(int button, bool down) {
        return joystick_ && SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED) == 0;
    }
    bool SetAxis(int axis, int value) {
        return joystick_ && SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(value)) == 0;
    }
    static const char* Error() { return SDL_GetError(); }

private:
    int Attach() const {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = sdlMapsIt_ ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
        desc.naxes = sdlMapsIt_ ? SDL_CONTROLLER_AXIS_MAX : 2;
        desc.nbuttons = sdlMapsIt_ ? SDL_CONTROLLER_BUTTON_MAX : kButtons;
        desc.vendor_id = 0x1234;
        desc.product_id = sdlMapsIt_ ? 0x0002 : 0x0001;
        desc.name = sdlMapsIt_ ? "Virtual SDL-mapped Pad" : "Virtual Plain Joystick";
        return SDL_JoystickAttachVirtualEx(&desc);
    }

    bool sdlMapsIt_;
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

}  // namespace test_support
