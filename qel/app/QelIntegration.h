#pragma once
// The core of an application: owns the views and the resource arrays, switches views through a
// status stack, routes every host message, divides the host timer into subsystem ticks, keeps the
// input state and runs the modal waits, which pump the host's message queue.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "qel/core/QelExport.h"
#include "qel/app/QafMsg.h"
#include "qel/app/QelView.h"
#include "qel/compositor/QelScreenOverlay.h"
#include "qel/core/Core.h"
#include "qel/image/QelPicBlock.h"

class QelGameFlowControl;
class QelOffScreenBuffer;
class QelAudio;
class QelAnimSet;
class QelPicGroup;
class QelSndGroup;
class QelControlScriptGroup;

namespace qel::platform {
struct HostMessage;
class DeviceContext;
}  // namespace qel::platform

// A frame window built from nine pictures, laid as tiles over an area while open.
struct stFrameWindow {
    // Top-left, top, top-right, left, centre, right, bottom-left, bottom, bottom-right.
    QelGuider pieces[9];
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    std::unique_ptr<QelGuider[]> sprites;
    uint32_t spriteCount = 0;
    QelOffScreenBuffer* buffer = nullptr;

    // Removes the tile sprites from the compositor (no redraw).
    void RemoveSprites();
    // Removes the tile sprites and the nine pictures from the compositor.
    void Release();
};

// A host message as the framework message the integration routes (receiver empty).
stQafMsg QafMsgFromHost(const qel::platform::HostMessage& host);

// Takes every waiting host message without blocking and routes each through the integration
// that was constructed last and still exists; returns when the queue is empty.
void ReleaseControl();
// Takes every waiting host message without blocking and drops it.
QEL_API void CleanMessageQueue();

// The application's core: its views and packages, message routing, ticks and modal waits.
class QEL_API QelIntegration : public QelObj, public QelScreenOverlay {
public:
    enum MouseButton : int32_t { NoButton = 0, LeftButton = 1, RightButton = 2 };
    // 1: buttons follow the mouse by themselves; any other value: buttons ignore the mouse.
    enum ButtonType : int32_t { ButtonFollowsMouse = 1, ButtonIgnoresMouse = 0 };

    static constexpr uint32_t statusStackSize = 300;
    static constexpr uint32_t maxStatusDepth = 299;
    static constexpr uint32_t paletteSize = 300;
    static constexpr uint32_t paletteUsed = 256;

    QelIntegration();
    QelIntegration(const QelIntegration&) = delete;
    QelIntegration& operator=(const QelIntegration&) = delete;
    // Deletes the registered views, the frame windows and the resource arrays.
    virtual ~QelIntegration();

    // The flow controller's Initialize, then every view's Initialize.
    virtual bool Initialize();
    // The flow controller's Exit, the sound player's Exit, then every view's Exit.
    virtual void Exit();
    virtual void SetGameFlowControlPtr(QelGameFlowControl* flowControl);
    virtual void SetOffScreenBufferPtr(QelOffScreenBuffer* buffer);
    virtual void SetAudioPtr(QelAudio* audioPlayer);
    // Routes one message: pre-handler, the target window (the receiver or the current view),
    // post-handler. Returns the target's result word.
    virtual int32_t ExcuteMessage(const stQafMsg& msg);
    unsigned char OnDrawToScreen(qel::platform::DeviceContext* dc) override;

    // Routes a message taken from the host.
    int32_t DispatchHostMessage(const qel::platform::HostMessage& host);

    // Host timer period in ms, then the dividers in the order base, flow, animation, audio.
    void SetTimerClick(unsigned long click, short base, short flow, short anim, short audioDiv);

    // Views and the status stack.
    void AddView(QelView* view);
    QelView* FindView(uint32_t id);
    bool PushStatus(uint32_t id);
    bool PushStatusMini(uint32_t id);
    bool PopStatus(uint32_t n);
    bool PopStatusUntil(uint32_t id);
    bool SetStatus(uint32_t id, bool keep);
    QelView* GetCurrentView() const { return currentView; }
    uint32_t GetCurrentStatus() const { return currentStatus; }
    uint32_t GetStatusDepth() const { return statusDepth; }
    // The id at depth i from the bottom (0), or 0 outside the stack.
    uint32_t GetStatusAt(uint32_t i) const { return i < statusDepth ? statusStack[i] : 0; }

    // Input state.
    Point<long>& GetMousePoint() { return mousePoint; }
    bool IsLButtonPushed() const { return lButtonPushed != 0; }
    bool IsRButtonPushed() const { return rButtonPushed != 0; }
    ButtonType GetButtonType() const { return buttonType; }
    void SetButtonType(ButtonType type) { buttonType = type; }
    uint32_t GetLastKey() const { return lastKey; }
    uint32_t GetLastKeyFlags() const { return lastKeyFlags; }
    void SetKeyboardEnabled(bool flag) { keyboardEnabled = flag; }
    bool IsKeyboardEnabled() const { return keyboardEnabled != 0; }
    void SetMouseEnabled(bool flag) { mouseEnabled = flag; }
    bool IsMouseEnabled() const { return mouseEnabled != 0; }
    void SetAutoPresent(bool flag) { autoPresent = flag; }
    void SetAnimTickOption(bool flag) { animTickOption = flag; }
    bool IsWaiting() const { return waiting != 0; }

    // Tick arithmetic.
    unsigned long GetBaseTimerClick() const { return baseTimerClick; }
    unsigned long GetTimerClick() const { return timerClick; }

    // Modal waits: each runs a nested message loop until its condition holds.
    void WaitTime(unsigned long ms);
    void WaitKey(uint32_t key);
    void WaitButton(MouseButton button);
    void WaitAnim(const QelGuider& anim);
    void Wait(unsigned long ms, uint32_t key);
    void Wait(uint32_t key, MouseButton button);
    void Wait(unsigned long ms, MouseButton button);
    void Wait(unsigned long ms, uint32_t key, MouseButton button);
    // A literal time with a button, e.g. Wait(27000, LeftButton), is the time-or-button wait.
    void Wait(int ms, MouseButton button) { Wait(static_cast<unsigned long>(ms < 0 ? 0 : ms), button); }
    uint32_t GetKey();
    MouseButton GetButton();
    // Waits for a click that hits one of the sprites; the last hit in the array wins.
    int32_t GetSelect(QelGuider** sprites, uint32_t count, unsigned char option);
    // The same, and `onHighlight` is told the index the arrow keys move the highlight to.
    int32_t GetSelect(QelGuider** sprites, uint32_t count, unsigned char option,
                      const std::function<void(int32_t)>& onHighlight);

    // Keys that stand in for a mouse button while a wait or a selection takes the input. A key
    // bound to the left button ends a wait for a left click and chooses the highlighted sprite of
    // a selection (the first until an arrow key moves the highlight); one bound to the right
    // button ends a wait for a right click and chooses a selection's last sprite, which the game
    // keeps for declining, going back or staying. Auto-repeats are dropped. None by default.
    void BindKeyToButton(uint32_t key, MouseButton button);
    MouseButton GetKeyButton(uint32_t key) const;

    // Frame windows.
    bool InitializeWindow(uint32_t count);
    bool SetWindowPicGuiders(uint32_t index, const QelGuider pieces[9]);
    bool OpenWindow(uint32_t index, long right, long bottom, long left, long top, long layer);
    bool CloseWindow(uint32_t index);

    // Palette copy.
    void BackupPalette();
    void RestorePalette();
    stPaletteEntry* GetMainPalette() { return mainPalette; }
    stPaletteEntry* GetBackPalette() { return backPalette; }

    // Animations of the sets, by integration handles (their id is the set index).
    QelGuider CreateAnim(short set, const char* name);
    QelGuider CreateAnim(short set, const QelString& name) { return CreateAnim(set, static_cast<const char*>(name)); }
    bool DestroyAnim(QelGuider& anim);
    bool ActiveAnim(QelGuider& anim);
    bool DeactiveAnim(QelGuider& anim);
    bool ResetAnim(QelGuider& anim);
    bool PauseAnim(QelGuider& anim);
    bool ResumeAnim(QelGuider& anim);
    bool IsAnimActive(const QelGuider& anim);
    bool ShowAnim(QelGuider& anim, unsigned char show);
    bool MoveAnim(QelGuider& anim, long x, long y, unsigned char redraw);
    QelGuider* GetSprite(const QelGuider& anim);

    // Resource arrays (null out of range).
    QelPicGroup* GetPicGroup(uint32_t i);
    QelSndGroup* GetSndGroup(uint32_t i);
    QelControlScriptGroup* GetControlScriptGroup(uint32_t i);
    QelAnimSet* GetAnimSet(uint32_t i);
    uint32_t GetPicGroupCount() const { return picGroupCount; }
    uint32_t GetSndGroupCount() const { return sndGroupCount; }
    uint32_t GetControlScriptGroupCount() const { return controlScriptGroupCount; }
    uint32_t GetAnimSetCount() const { return animSetCount; }

    QelGameFlowControl* GetGameFlowControlPtr() const { return gameFlowControl; }
    QelOffScreenBuffer* GetOffScreenBufferPtr() const { return offScreenBuffer; }
    QelAudio* GetAudioPtr() const { return audio; }

    // The integration that ReleaseControl routes to: the last constructed one still alive.
    static QelIntegration* GetHostIntegration() { return hostIntegration; }

protected:
    bool SwitchView(uint32_t id, bool keep);
    // Replaces the four resource arrays by new ones of these sizes (the application fills them).
    void AllocateResourceArrays(uint32_t controlScriptCount, uint32_t picCount, uint32_t sndCount,
                                uint32_t animCount);

    stPaletteEntry mainPalette[paletteSize] = {};
    stPaletteEntry backPalette[paletteSize] = {};
    Cycle<QelView*> views;
    QelView* currentView = nullptr;
    uint32_t currentStatus = 0;
    uint32_t statusStack[statusStackSize] = {};
    uint32_t statusDepth = 0;
    unsigned char lButtonPushed = 0;
    unsigned char rButtonPushed = 0;  // latched by left-button releases
    Point<long> mousePoint;
    uint32_t lastKey = 0, lastKeyFlags = 0;
    uint32_t baseTimerClick = 0;
    int16_t flowDivider = 0, baseDivider = 0, animDivider = 0, audioDivider = 0;
    // Wide enough for the product of four 16-bit dividers.
    int64_t tick = 0;
    int64_t period = 0;
    unsigned char waiting = 0;
    uint32_t timerClick = 0;
    uint32_t elapsed = 0;
    uint32_t waitDuration = 0;
    unsigned char getKeyMode = 0;
    uint32_t awaitedKey = 0;
    uint32_t receivedKey = 0, receivedKeyFlags = 0;
    unsigned char getButtonMode = 0;
    MouseButton awaitedButton = NoButton;
    MouseButton receivedButton = NoButton;
    unsigned char selectMode = 0;
    QelGuider** selectSprites = nullptr;
    uint32_t selectCount = 0;
    unsigned char selectOption = 0;
    int32_t selectedIndex = -1;
    int32_t selectHighlight = 0;
    std::function<void(int32_t)> selectHighlightFn;
    struct KeyButton {
        uint32_t key;
        MouseButton button;
    };
    std::vector<KeyButton> keyButtons;
    ButtonType buttonType = ButtonFollowsMouse;
    unsigned char keyboardEnabled = 1;
    unsigned char mouseEnabled = 1;
    unsigned char animTickOption = 1;
    unsigned char autoPresent = 1;
    unsigned char tickChanged = 0;
    uint32_t controlScriptGroupCount = 0, picGroupCount = 0, sndGroupCount = 0, animSetCount = 0;
    std::unique_ptr<stFrameWindow[]> windows;
    uint32_t windowCount = 0;
    QelGameFlowControl* gameFlowControl = nullptr;
    QelOffScreenBuffer* offScreenBuffer = nullptr;
    QelAudio* audio = nullptr;
    std::unique_ptr<QelControlScriptGroup[]> controlScriptGroups;
    std::unique_ptr<QelPicGroup[]> picGroups;
    std::unique_ptr<QelSndGroup[]> sndGroups;
    std::unique_ptr<QelAnimSet[]> animSets;

private:
    class WaitScope;
    bool PreMessage(const stQafMsg& msg);
    // A key that a running wait or selection takes as its input (see BindKeyToButton).
    bool TakeKeyAsInput(uint32_t key, uint32_t flags);
    void AfterMessage(const stQafMsg& msg);
    void TimerFirstHalf();
    void TimerSecondHalf();
    // Takes one host message (blocking) and routes it; false when there is no host.
    bool PumpOne();
    bool KeyReceived() const { return receivedKey == awaitedKey; }
    bool ButtonReceived() const { return receivedButton == awaitedButton; }
    bool TimeOver() const { return elapsed >= waitDuration; }
    QelAnimSet* AnimSetOf(const QelGuider& anim);

    // Set by SwitchView when the view it enabled switched to another view inside its Enable.
    bool switchTakenOver = false;
    inline static QelIntegration* hostIntegration = nullptr;
};
