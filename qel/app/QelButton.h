#pragma once
// A three-state button: a child window with a look per status (up, down, mouse-on, disabled),
// each a picture or an animation with an optional sound, built from a button script of a
// control-script package. It follows the mouse by itself and reports to its parent window
// through COMMAND_MESSAGE.
#include <cstdint>

#include "qel/core/QelExport.h"
#include "qel/app/QelControlScript.h"
#include "qel/app/QelWnd.h"
#include "qel/core/Core.h"

class QelControlScriptGroup;

// A button built from a button script, reporting clicks and presses to its parent window.
class QEL_API QelButton : public QelControl {
    QAF_DECLARE_MESSAGE_MAP()

public:
    enum Status : int32_t { Up = 0, Down = 1, MouseOn = 2, Disabled = 3 };
    static constexpr int StatusCount = 4;
    // Names of the statuses, in status order.
    static const char StatusText[StatusCount][50];

    // Codes sent to the parent in param1 of COMMAND_MESSAGE (param2 is the button's id).
    enum Command : uint32_t {
        Clicked = 1,         // a click was completed, after the down look's press time
        Pressed = 3,         // the down look is shown
        Released = 4,        // back to the up look after a press, or enabled again
        DisabledCommand = 5, // the button was disabled
        MouseEntered = 7,
        MouseLeft = 8,
    };
    // lookFlags bits per status.
    static constexpr unsigned char HasLook = 1;
    static constexpr unsigned char IsAnimation = 2;

    QelButton() = default;

    using QelWnd::Create;
    // Loads the script `name` of `group` and builds the looks from the integration's packages and
    // sets. A name that is not in the package gives a button without looks. False, with nothing
    // built and the button not joined to `parent`, when the script is damaged or the framework's
    // integration and compositor are not set.
    bool Create(QelControlScriptGroup& group, const char* name, uint32_t buttonId, QelWnd* parentWnd);
    bool Create(QelControlScriptGroup& group, const QelString& name, uint32_t buttonId, QelWnd* parentWnd) {
        return Create(group, static_cast<const char*>(name), buttonId, parentWnd);
    }
    // Releases the sprite, pictures, animations and sounds, then leaves the parent. Always true.
    bool Destroy() override;

    // 1: from disabled back to up (code 4); other values: to disabled (code 5). False when the
    // button is already in that state.
    bool Enable(char on);
    // False when `on` is the current value. Hiding hides every look; showing shows the current
    // look again (up unless disabled).
    bool Show(char on);
    // Places the area's top-left and every look at (x, y); redraw 1 redraws the current look.
    bool Move(long x, long y, char redraw);

    unsigned char OnMouseMove(uint32_t flags, int32_t x, int32_t y);
    unsigned char OnLButtonDown(uint32_t flags, int32_t x, int32_t y);
    unsigned char OnLButtonUp(uint32_t flags, int32_t x, int32_t y);

    Status GetStatus() const { return status; }
    bool IsMouseOn() const { return mouseOn != 0; }
    bool IsShown() const { return shown != 0; }
    long GetLayer() const { return layer; }
    unsigned long GetPressTime() const { return pressTime; }
    const QelRect& GetArea() const { return area; }
    unsigned char GetHitMode() const { return hitMode; }
    unsigned char GetLookFlags(Status s) const { return lookFlags[s]; }
    const QelGuider& GetButtonSprite() const { return sprite; }
    const QelGuider& GetPicture(Status s) const { return pictures[s]; }
    const QelGuider& GetAnimation(Status s) const { return animations[s]; }
    const QelGuider& GetSound(Status s) const { return sounds[s]; }

protected:
    // Switches to the look of `s` and plays its sound; with onlyIfChanged set, nothing happens
    // when the look that is shown stays the same.
    void EnableStatus(Status s, char onlyIfChanged);
    // Sends COMMAND_MESSAGE with `code` and the button's id to the parent.
    void Excute(uint32_t code);
    // The sprite showing status `s`: its animation's sprite, else the button's own sprite.
    QelGuider& GetSprite(Status s);

private:
    // The status whose look shows `s`: itself, or up when it has no look.
    Status LookOf(Status s) const { return (lookFlags[s] & HasLook) ? s : Up; }
    bool IsAnimationLook(Status s) const { return (lookFlags[s] & IsAnimation) != 0; }
    void BuildLook(Status s, const stButtonStateScript& state);
    void ReleaseLooks();

    Status status = Up;
    unsigned char mouseOn = 0;
    unsigned char spare = 0;
    unsigned char shown = 1;
    int32_t layer = 500000;
    uint32_t pressTime = 0;
    QelRect area;
    unsigned char hitMode = 0;
    QelGuider sprite;
    QelGuider pictures[StatusCount];
    QelGuider animations[StatusCount];
    QelGuider sounds[StatusCount];
    unsigned char lookFlags[StatusCount] = {};
};
