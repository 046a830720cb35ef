/*
 * Runs a scripted push button that shows a picture or an animation for each status and reports to
 * its parent through command messages. Create reads the script and builds the looks; after that,
 * mouse handlers, Enable and Show change the status through EnableStatus, which swaps the visible
 * look and plays its sound. Picture looks share one sprite, while each animation brings its own,
 * so most methods must treat the two kinds separately. The shown flag and the Disabled status gate
 * the mouse handlers, and mouseOn remembers whether the pointer was last found on the button.
 */
#include "qel/app/QelButton.h"

#include "qel/app/QelIntegration.h"
#include "qel/audio/QelAudio.h"
#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/image/QelDataGroup.h"
#include "qel/platform/Trace.h"

const char QelButton::StatusText[StatusCount][50] = {"UP", "DOWN", "MOUSE_ON", "DISABLED"};

QAF_BEGIN_MESSAGE_MAP(QelButton, QelCmdTarget)
QafOnMouse<&QelButton::OnMouseMove>(WM_MOUSEMOVE),
QafOnMouse<&QelButton::OnLButtonDown>(WM_LBUTTONDOWN),
QafOnMouse<&QelButton::OnLButtonUp>(WM_LBUTTONUP),
QAF_END_MESSAGE_MAP()

bool QelButton::Create(QelControlScriptGroup& group, const char* name, uint32_t buttonId, QelWnd* parentWnd) {
    if (!pInte || !pQOSB) return false;
    // The script is read before anything is built, so a damaged one leaves no trace behind.
    QelButtonScript script;
    // A name missing from the group is not an error: the button is then built from the values of a
    // default-constructed script.
    if (group.FindData(name) >= 0) {
        group.LoadData(&script, name);
        if (!script.GetLoadError().empty()) {
            qel::platform::TraceBig5("damaged control script " + script.GetLoadError() + ": ", name);
            return false;
        }
    }

    id = buttonId;
    QelWnd::Create(0, 0, parentWnd);
    layer = script.layer;
    pressTime = static_cast<uint32_t>(script.pressTime);
    area = script.area;
    hitMode = script.hitMode;
    shown = 1;
    status = Up;
    mouseOn = 0;

    // The sprite starts without a picture; EnableStatus supplies one below if the Up look is not
    // an animation.
    sprite = pQOSB->CreateSprite(QelGuider(), layer);
    pQOSB->MoveSprite(sprite, area.left, area.top);
    for (int s = 0; s < StatusCount; ++s) {
        // Cleared first because BuildLook only adds bits, and a state marked noLook must end up
        // with none.
        lookFlags[s] = 0;
        if (script.states[s].noLook == 0) BuildLook(static_cast<Status>(s), script.states[s]);
    }

    // Status is already Up, so passing 0 is what forces the look to be applied; with 1 the call
    // would return early. A sound attached to that look is played here too.
    EnableStatus(Up, 0);

    // Right and bottom are inclusive: a sprite at x = 10 that is 32 wide gives right = 41. Without
    // a sprite the size is 0, which leaves right one below left.
    if (script.autoArea) {
        const QelSprite* upSprite = pQOSB->GetSpritePtr(GetSprite(Up));
        const long left = upSprite ? upSprite->GetX() : area.left;
        const long top = upSprite ? upSprite->GetY() : area.top;
        const long width = upSprite ? upSprite->GetWidth() : 0;
        const long height = upSprite ? upSprite->GetHeight() : 0;
        area.left = static_cast<int32_t>(left);
        area.top = static_cast<int32_t>(top);
        area.right = static_cast<int32_t>(left + width - 1);
        area.bottom = static_cast<int32_t>(top + height - 1);
    }
    return true;
}

// HasLook is set before any resource is looked up, so it records what the script asks for, not
// that a picture or animation was obtained.
void QelButton::BuildLook(Status s, const stButtonStateScript& state) {
    lookFlags[s] |= HasLook;
    if (state.lookType == QelButtonScript::AnimationLook) {
        lookFlags[s] |= IsAnimation;
        animations[s] = pInte->CreateAnim(static_cast<short>(state.lookGroup), state.lookName);
        pInte->MoveAnim(animations[s], area.left, area.top, 0);
    } else if (QelPicGroup* pics = state.lookGroup >= 0 ? pInte->GetPicGroup(uint32_t(state.lookGroup)) : nullptr) {
        pictures[s] = pQOSB->CreatePic(*pics, state.lookName);
    }
    // An empty name means a silent state. A negative group number is filtered out before the
    // unsigned cast, which would turn it into a huge index.
    if (state.soundName[0] && pQA) {
        if (QelSndGroup* sndGroup = state.soundGroup >= 0 ? pInte->GetSndGroup(uint32_t(state.soundGroup)) : nullptr)
            sounds[s] = pQA->CreateSound(*sndGroup, state.soundName);
    }
}

// The sprite is removed before the pictures it may be showing. Each manager is tested separately,
// so the rest is still released when one is absent.
void QelButton::ReleaseLooks() {
    if (pQOSB) {
        pQOSB->RemoveSprite(sprite);
        for (QelGuider& picture : pictures)
            if (picture.IsValid()) pQOSB->RemovePic(picture);
    }
    if (pInte) {
        for (QelGuider& anim : animations)
            if (anim.IsValid()) pInte->DestroyAnim(anim);
    }
    if (pQA) {
        for (QelGuider& sound : sounds)
            if (sound.IsValid()) pQA->RemoveSound(sound);
    }
    for (unsigned char& flags : lookFlags) flags = 0;
}

bool QelButton::Destroy() {
    ReleaseLooks();
    // With shown at 0 the mouse handlers ignore further messages.
    shown = 0;
    QelWnd::Destroy();
    return true;
}

// Falls back to the button's own sprite when the look is a picture or its animation has no sprite.
QelGuider& QelButton::GetSprite(Status s) {
    const Status look = LookOf(s);
    if (IsAnimationLook(look) && pInte) {
        if (QelGuider* animSprite = pInte->GetSprite(animations[look])) return *animSprite;
    }
    return sprite;
}

// The status is stored even when nothing else happens. If two statuses resolve to the same look
// and onlyIfChanged is set, the call stops there, without a redraw or a sound.
void QelButton::EnableStatus(Status s, char onlyIfChanged) {
    const Status oldLook = LookOf(status);
    status = s;
    const Status newLook = LookOf(s);
    if (oldLook == newLook && onlyIfChanged) return;
    if (!pQOSB || !pInte) return;

    const bool fromAnimation = IsAnimationLook(oldLook);
    const bool toAnimation = IsAnimationLook(newLook);
    if (fromAnimation) {
        pInte->DeactiveAnim(animations[oldLook]);
        if (QelGuider* oldSprite = pInte->GetSprite(animations[oldLook])) pQOSB->RedrawSprite(*oldSprite, false);
    } else if (toAnimation) {
        // Needed only when coming from a picture; between two animations the button's own sprite
        // is already hidden.
        pQOSB->SetSpriteVisible(sprite, false);
        pQOSB->RedrawSprite(sprite, false);
    }
    if (toAnimation) {
        pInte->ActiveAnim(animations[newLook]);
        // Playing shows the animation; a hidden button keeps it out of sight.
        if (!shown) pInte->ShowAnim(animations[newLook], 0);
    } else {
        pQOSB->ChangePicBlock(sprite, pictures[newLook]);
        // A change from picture to picture leaves visibility alone; only leaving an animation has
        // to bring the sprite back, and not while the button is hidden.
        if (fromAnimation && shown) pQOSB->SetSpriteVisible(sprite, true);
    }
    pQOSB->RedrawSprite(GetSprite(newLook), false);
    if (pQA && sounds[newLook].IsValid()) {
        pQA->StopSound();
        pQA->PlaySound(sounds[newLook]);
    }
}

// The code and id land in the fields that a QafOnCommand row is matched on, so a parent can handle
// a range of buttons with one row.
void QelButton::Excute(uint32_t code) {
    // Without a parent the receiver would be empty, which means the current view.
    if (!pInte || !parent) return;
    stQafMsg msg;
    msg.receiver.object = parent;
    msg.message = COMMAND_MESSAGE;
    msg.param1 = code;
    msg.param2 = static_cast<int32_t>(id);
    pInte->ExcuteMessage(msg);
}

// Only the value 1 enables; anything else disables. Returns false without sending a command when
// the button is already in the requested state.
bool QelButton::Enable(char on) {
    if (on == 1) {
        if (status != Disabled) return false;
        EnableStatus(Up, 1);
        Excute(Released);
        return true;
    }
    if (status == Disabled) return false;
    EnableStatus(Disabled, 1);
    Excute(DisabledCommand);
    return true;
}

bool QelButton::Show(char on) {
    if (static_cast<unsigned char>(on) == shown) return false;
    if (!pQOSB || !pInte) return false;
    if (on == 0) {
        shown = 0;
        pQOSB->SetSpriteVisible(sprite, false);
        // Covers the animations of all statuses, not just the current one.
        for (QelGuider& anim : animations)
            if (anim.IsValid()) pInte->ShowAnim(anim, 0);
        return true;
    }
    shown = 1;
    // Shown is set first so that EnableStatus does not hide the look again. A disabled button
    // keeps its status.
    if (status != Disabled) EnableStatus(Up, 1);
    const Status look = LookOf(status);
    // Done explicitly because EnableStatus returns early when the look did not change, which would
    // leave it hidden.
    if (IsAnimationLook(look))
        pInte->ShowAnim(animations[look], 1);
    else
        pQOSB->SetSpriteVisible(sprite, true);
    pQOSB->RedrawSprite(GetSprite(look), false);
    return true;
}

bool QelButton::Move(long x, long y, char redraw) {
    // Shifts by the distance moved and keeps the size: an area from (10,20) to (41,51) moved to
    // (100,50) ends at (131,81).
    area += Point<long>(x - area.left, y - area.top);
    if (pQOSB) pQOSB->MoveSprite(sprite, x, y);
    if (pInte) {
        // Inactive animations move as well, so a later status change shows them at the new place.
        for (QelGuider& anim : animations)
            if (anim.IsValid()) pInte->MoveAnim(anim, x, y, 1);
    }
    if (redraw == 1 && pQOSB) pQOSB->RedrawSprite(GetSprite(status), false);
    return true;
}

// Returns 0 only when the pointer crossed the button's edge and the status changed; otherwise 1.
unsigned char QelButton::OnMouseMove(uint32_t flags, int32_t x, int32_t y) {
    if (status == Disabled || shown != 1) return 1;
    const unsigned char wasOn = mouseOn;
    if (hitMode == 0) {
        mouseOn = area.PtInRect(x, y) ? 1 : 0;
    } else if (hitMode == 1 && pQOSB) {
        const unsigned char hit = pQOSB->CheckCollision(GetSprite(status), x, y, true, false);
        // Any other result leaves mouseOn as it was.
        if (hit == 0 || hit == 1) mouseOn = hit;
    }
    // By this point mouseOn is updated, even for button types that do not react to the pointer.
    if (mouseOn == wasOn || !pInte || pInte->GetButtonType() != QelIntegration::ButtonFollowsMouse) return 1;
    if (mouseOn) {
        EnableStatus(MouseOn, 1);
        Excute(MouseEntered);
    } else {
        EnableStatus(Up, 1);
        Excute(MouseLeft);
    }
    return 0;
}

unsigned char QelButton::OnLButtonDown(uint32_t flags, int32_t x, int32_t y) {
    if (status == Disabled || shown != 1) return 1;
    // Refreshes mouseOn for the click position, so a press works without a preceding move; the
    // parent may then get MouseEntered before Pressed.
    OnMouseMove(flags, x, y);
    if (!pInte || pInte->GetButtonType() != QelIntegration::ButtonFollowsMouse || !mouseOn) return 1;
    EnableStatus(Down, 1);
    Excute(Pressed);
    // The whole click is played out on the press: Down is held for pressTime, then Released and
    // Clicked follow without waiting for the physical release.
    pInte->WaitTime(pressTime);
    EnableStatus(Up, 1);
    Excute(Released);
    Excute(Clicked);
    return 0;
}

// Only updates the pointer state; the click was already reported by OnLButtonDown.
unsigned char QelButton::OnLButtonUp(uint32_t flags, int32_t x, int32_t y) {
    if (status != Disabled && shown == 1) OnMouseMove(flags, x, y);
    return 1;
}
