/*
 * Routes host messages through one object that owns the views, resource arrays, animation sets and
 * frame windows, and lets a handler block until input or time arrives. Each message passes
 * ExcuteMessage: PreMessage records input and may stop the message there, the receiver or current
 * view handles it, and AfterMessage finishes it. Timer messages drive a shared tick counter that
 * paces game flow, audio and animation. The waits pump further messages through the same route, so
 * they nest inside handlers and rely on the state PreMessage records. View switches go through
 * SwitchView, with a status stack on top of it.
 */
#include "qel/app/QelIntegration.h"

#include <algorithm>
#include <string>

#include "qel/anim/QelAnimSet.h"
#include "qel/app/QelGameFlowControl.h"
#include "qel/audio/QelAudio.h"
#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/image/QelDataGroup.h"
#include "qel/image/QelKeptPictures.h"
#include "qel/platform/Host.h"
#include "qel/platform/Trace.h"

namespace {

// A divider below 1 switches its subsystem's tick off instead of dividing by zero.
bool IsTickOf(int64_t tick, int16_t divider) { return divider > 0 && tick % divider == 0; }

// Integration animation handles carry the set index in `id`; the sets give out id 0.
QelGuider SetHandle(const QelGuider& anim) {
    // Works on a copy so the caller's handle keeps its set index. A handle made from set 3 carries
    // id 3 outside, while set 3 itself is asked with id 0.
    QelGuider local = anim;
    local.id = 0;
    return local;
}

}  // namespace

// The receiver is left null, so ExcuteMessage sends a host message to the current view; param4 to
// param6 stay 0.
stQafMsg QafMsgFromHost(const qel::platform::HostMessage& host) {
    stQafMsg msg;
    msg.message = host.message;
    msg.param1 = host.param1;
    msg.param2 = host.param2;
    msg.param3 = host.param3;
    return msg;
}

// Dispatches pending messages until the host has none left, without blocking. Because it runs
// handlers, views and input state can change before it returns.
void ReleaseControl() {
    qel::platform::Host* host = qel::platform::CurrentHost();
    if (!host) return;
    qel::platform::HostMessage msg;
    while (host->PollMessage(msg)) {
        // Looked up again for every message, since a handler may have changed or destroyed the
        // integration. With none registered the message is dropped.
        if (QelIntegration* integration = QelIntegration::GetHostIntegration())
            integration->DispatchHostMessage(msg);
    }
}

// Discards pending messages without routing them. Timer messages are lost too, so neither the tick
// nor a wait's elapsed time advances for them; input already recorded by PreMessage stays.
void CleanMessageQueue() {
    qel::platform::Host* host = qel::platform::CurrentHost();
    if (!host) return;
    qel::platform::HostMessage msg;
    while (host->PollMessage(msg)) {
    }
}

// --- frame windows ----------------------------------------------------------------------------

void stFrameWindow::RemoveSprites() {
    // Without a compositor the handles are simply dropped. Otherwise each sprite has to be removed
    // there first, as resetting the array forgets the handles needed to do it.
    if (buffer) {
        for (uint32_t k = 0; k < spriteCount; ++k) buffer->RemoveSprite(sprites[k]);
    }
    sprites.reset();
    spriteCount = 0;
}

// Sprites go before the pictures they were created from. The early return leaves the pieces
// untouched when there is no compositor to remove them from.
void stFrameWindow::Release() {
    RemoveSprites();
    if (!buffer) return;
    for (QelGuider& piece : pieces)
        if (piece.IsValid()) buffer->RemovePic(piece);
}

// --- wait state -------------------------------------------------------------------------------

// Marks a wait in progress and clears it, with the wait's own mode byte, however the loop ends
// (a HostQuit unwinding through it included). A wait started inside another one clears the
// shared flag too, as the outer wait's mode byte stays.
class QelIntegration::WaitScope {
public:
    // The mode byte is one of getKeyMode, getButtonMode or selectMode, which PreMessage reads to
    // keep input away from the views. The plain waits pass none and rely on the shared flag.
    explicit WaitScope(QelIntegration& owner, unsigned char* modeByte = nullptr) : owner_(owner), mode_(modeByte) {
        if (mode_) *mode_ = 1;
        owner_.waiting = 1;
    }
    ~WaitScope() {
        owner_.waiting = 0;
        if (mode_) *mode_ = 0;
    }
    // A copy would clear the flags when it was destroyed, while the original wait was still
    // running.
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;

private:
    QelIntegration& owner_;
    unsigned char* mode_;
};

// --- life -------------------------------------------------------------------------------------

QelIntegration::QelIntegration() { hostIntegration = this; }

// The integration owns its views: whatever AddView was given is deleted here, so a view must be
// allocated with new and not deleted elsewhere.
QelIntegration::~QelIntegration() {
    // A later integration may have taken the host's messages over in its constructor; that
    // registration must survive the end of this one.
    if (hostIntegration == this) hostIntegration = nullptr;
    const unsigned long count = views.GetSize();
    for (unsigned long k = 0; k < count; ++k) {
        QelView** slot = views.Next();
        if (slot) delete *slot;
    }
    views.Empty();
    currentView = nullptr;
    // The compositor may already be gone when the application's static objects are destroyed,
    // so the frame windows' records and the animation sets are dropped without calling it.
    windows.reset();
    // Detached before the member arrays are destroyed, so the sets' own cleanup finds no
    // compositor to call.
    for (uint32_t k = 0; k < animSetCount; ++k) animSets[k].SetOffScreenBufferPtr(nullptr);
}

// Replaces all four arrays, destroying what they held, so pointers obtained earlier from
// GetPicGroup, GetAnimSet and the like become invalid. A count of 0 leaves a null array, and the
// getters' range checks then answer null.
void QelIntegration::AllocateResourceArrays(uint32_t controlScriptCount, uint32_t picCount,
                                            uint32_t sndCount, uint32_t animCount) {
    controlScriptGroups = controlScriptCount ? std::make_unique<QelControlScriptGroup[]>(controlScriptCount) : nullptr;
    controlScriptGroupCount = controlScriptCount;
    picGroups = picCount ? std::make_unique<QelPicGroup[]>(picCount) : nullptr;
    picGroupCount = picCount;
    sndGroups = sndCount ? std::make_unique<QelSndGroup[]>(sndCount) : nullptr;
    sndGroupCount = sndCount;
    animSets = animCount ? std::make_unique<QelAnimSet[]>(animCount) : nullptr;
    animSetCount = animCount;
    // New sets take the compositor known now; if it is set later, SetOffScreenBufferPtr hands it
    // to them.
    for (uint32_t k = 0; k < animSetCount; ++k) animSets[k].SetOffScreenBufferPtr(offScreenBuffer);
}

QelPicGroup* QelIntegration::GetPicGroup(uint32_t i) { return i < picGroupCount ? &picGroups[i] : nullptr; }
QelSndGroup* QelIntegration::GetSndGroup(uint32_t i) { return i < sndGroupCount ? &sndGroups[i] : nullptr; }
QelControlScriptGroup* QelIntegration::GetControlScriptGroup(uint32_t i) {
    return i < controlScriptGroupCount ? &controlScriptGroups[i] : nullptr;
}
QelAnimSet* QelIntegration::GetAnimSet(uint32_t i) { return i < animSetCount ? &animSets[i] : nullptr; }

template <class Fn>
static void ForEachView(Cycle<QelView*>& views, Fn fn) {
    // In registration order, leaving the ring's position where it was.
    void* saved = views.GetAddress();
    // The count is read once, which bounds the walk even though the ring has no end of its own to
    // stop at.
    const unsigned long count = views.GetSize();
    views.GotoAddress(9ul);
    for (unsigned long k = 0; k < count; ++k) {
        QelView** slot = views.GetInfo();
        if (slot && *slot) fn(**slot);
        views.Prev();
    }
    // SwitchView starts its search from the ring's position, so a walk over the views must not
    // move it.
    views.GotoAddress(saved);
}

bool QelIntegration::Initialize() {
    if (gameFlowControl) gameFlowControl->Initialize();
    ForEachView(views, [](QelView& view) { view.Initialize(); });
    return true;
}

// Stops the game flow first, then the audio, then the views. Nothing is freed here; views and
// resource arrays live until the destructor.
void QelIntegration::Exit() {
    if (gameFlowControl) gameFlowControl->Exit();
    if (audio) audio->Exit();
    ForEachView(views, [](QelView& view) { view.Exit(); });
}

// Works together with SetOffScreenBufferPtr and SetAudioPtr so the three can be called in any
// order: whichever comes later passes on what is already known. A null pointer is handed to the
// views as well.
void QelIntegration::SetGameFlowControlPtr(QelGameFlowControl* flowControl) {
    gameFlowControl = flowControl;
    if (flowControl) {
        flowControl->SetIntegrationPtr(this);
        if (offScreenBuffer) flowControl->SetOffScreenBufferPtr(offScreenBuffer);
        if (audio) flowControl->SetAudioPtr(audio);
    }
    ForEachView(views, [flowControl](QelView& view) { view.SetGameFlowControlPtr(flowControl); });
}

void QelIntegration::SetOffScreenBufferPtr(QelOffScreenBuffer* buffer) {
    offScreenBuffer = buffer;
    if (buffer) buffer->SetIntegrationPtr(this);
    if (gameFlowControl) {
        gameFlowControl->SetOffScreenBufferPtr(buffer);
        gameFlowControl->SetAudioPtr(audio);
    }
    for (uint32_t k = 0; k < windowCount; ++k) windows[k].buffer = buffer;
    // With no view added yet, this shared window pointer is left as it is; a compositor set before
    // the first AddView does not reach it from here.
    if (views.GetSize() > 0) QelWnd::pQOSB = buffer;
    for (uint32_t k = 0; k < animSetCount; ++k) animSets[k].SetOffScreenBufferPtr(buffer);
}

void QelIntegration::SetAudioPtr(QelAudio* audioPlayer) {
    audio = audioPlayer;
    if (audioPlayer) audioPlayer->SetIntegrationPtr(this);
    if (gameFlowControl) {
        gameFlowControl->SetOffScreenBufferPtr(offScreenBuffer);
        gameFlowControl->SetAudioPtr(audioPlayer);
    }
    if (views.GetSize() > 0) QelWnd::pQA = audioPlayer;
}

unsigned char QelIntegration::OnDrawToScreen(qel::platform::DeviceContext* dc) {
    return currentView ? currentView->OnDrawToScreen(dc) : 0;
}

// --- message routing --------------------------------------------------------------------------

int32_t QelIntegration::DispatchHostMessage(const qel::platform::HostMessage& host) {
    // Named so that it lives until the message has been fully routed; an unnamed temporary would
    // be gone before ExcuteMessage began.
    const QelKeptPictures::Turn turn;
    return ExcuteMessage(QafMsgFromHost(host));
}

namespace {

// Presents asked for while a message is routed wait for its end, so that a message (a timer
// tick with its view's redraw and its animation step) sends at most one frame.
class PresentHold {
public:
    explicit PresentHold(QelOffScreenBuffer* buffer) : buffer_(buffer) {
        // The pointer is kept in the hold, so the compositor that was held is also the one
        // released, even if a handler sets another in between.
        if (buffer_) buffer_->HoldPresents();
    }
    ~PresentHold() {
        if (buffer_) buffer_->ReleasePresents();
    }
    PresentHold(const PresentHold&) = delete;
    PresentHold& operator=(const PresentHold&) = delete;

private:
    QelOffScreenBuffer* buffer_;
};

}  // namespace

// Returns the handler's result, or 0 when PreMessage stops the message or no window takes it. A
// stopped message also skips AfterMessage.
int32_t QelIntegration::ExcuteMessage(const stQafMsg& msg) {
    // Declared first and so destroyed last: a present asked for in AfterMessage, where the
    // animation step draws, is still covered by the hold.
    PresentHold hold(offScreenBuffer);
    if (!PreMessage(msg)) return 0;
    int32_t result = 0;
    // Chosen after PreMessage because the game flow tick run there may switch views; the timer
    // message then goes to the new current view.
    QelWnd* target = msg.receiver.object ? static_cast<QelWnd*>(msg.receiver.object) : currentView;
    if (target) target->OnQafMsg(msg, &result);
    AfterMessage(msg);
    return result;
}

// Returns whether the message may go on to a window. Input is recorded before the checks that stop
// it, since the wait loops learn of a key or button from these fields while the views are kept
// from seeing it.
bool QelIntegration::PreMessage(const stQafMsg& msg) {
    // The point is stored ahead of the mouseEnabled test, so the position stays current while
    // mouse input is switched off.
    const auto storePoint = [&] { mousePoint = Point<long>(msg.param2, msg.param3); };
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_CHAR:
        if (!keyboardEnabled) return false;
        receivedKey = msg.param1;
        receivedKeyFlags = static_cast<uint32_t>(msg.param3);
        // Tested before TakeKeyAsInput, so GetKey receives a bound key as a key and not as a mouse
        // button.
        if (getKeyMode) return false;
        // WM_CHAR is not translated, so one press that yields both messages counts once as a
        // button.
        if (msg.message == WM_KEYDOWN && TakeKeyAsInput(msg.param1, receivedKeyFlags)) return false;
        return !waiting;
    case WM_KEYUP:
        if (!keyboardEnabled || getKeyMode) return false;
        return !waiting;
    case WM_TIMER:
        // Runs even during a wait, as it is what moves the elapsed time on, and the true result
        // lets TimerSecondHalf follow.
        TimerFirstHalf();
        return true;
    case WM_MOUSEMOVE:
        storePoint();
        // Unlike clicks, moves are not held back during a wait, so windows can keep following the
        // mouse.
        return mouseEnabled != 0;
    case WM_LBUTTONDOWN:
        storePoint();
        lButtonPushed = 1;
        if (!mouseEnabled) return false;
        receivedButton = LeftButton;
        if (selectMode) {
            if (selectSprites && offScreenBuffer) {
                // The loop does not stop at the first hit, so of overlapping sprites the one
                // latest in the array wins: hits at 1 and 4 select 4. A click that hits nothing
                // leaves the index as it was and the selection goes on.
                for (uint32_t k = 0; k < selectCount; ++k) {
                    const QelGuider* sprite = selectSprites[k];
                    if (sprite && offScreenBuffer->CheckCollision(*sprite, msg.param2, msg.param3,
                                                                  selectOption != 0, false) == 1)
                        selectedIndex = static_cast<int32_t>(k);
                }
            }
            return false;
        }
        if (getButtonMode) return false;
        return !waiting;
    case WM_LBUTTONUP:
        storePoint();
        rButtonPushed = 1;
        if (!mouseEnabled || selectMode || getButtonMode) return false;
        return !waiting;
    case WM_RBUTTONDOWN:
        storePoint();
        if (!mouseEnabled) return false;
        receivedButton = RightButton;
        if (selectMode || getButtonMode) return false;
        return !waiting;
    case WM_RBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
        storePoint();
        if (!mouseEnabled || selectMode || getButtonMode) return false;
        return !waiting;
    default:
        // Messages without a case here, COMMAND_MESSAGE among them, reach their window even during
        // a wait.
        return true;
    }
}

// Lets keys answer waits meant for the mouse. True means the key was consumed, which includes
// presses that change nothing, such as auto-repeats. Outside a wait it takes no key.
bool QelIntegration::TakeKeyAsInput(uint32_t key, uint32_t flags) {
    if (!waiting) return false;
    const MouseButton button = GetKeyButton(key);
    if (selectMode) {
        // Arrows are recognised before any binding is applied, so an arrow bound to a button still
        // moves the highlight during a selection.
        const bool arrow = key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN;
        if (!arrow && button == NoButton) return false;
        // A held key must not run through the list or select by itself. An empty list is caught
        // here too, before last would become -1 and make the clamp range invalid.
        if (flags & kKeyRepeatFlag || selectCount == 0) return true;
        const int32_t last = static_cast<int32_t>(selectCount) - 1;
        if (arrow) {
            const int32_t step = key == VK_LEFT || key == VK_UP ? -1 : 1;
            // The highlight stops at the ends instead of wrapping: with 3 sprites, right from
            // index 2 stays at 2. The callback is told the index even when it did not move.
            selectHighlight = std::clamp(selectHighlight + step, 0, last);
            if (selectHighlightFn) selectHighlightFn(selectHighlight);
        } else {
            // A key bound to LeftButton picks the highlighted entry; one bound to another button
            // picks the last entry. With 4 sprites and the highlight at 1, they give 1 and 3.
            selectedIndex = button == LeftButton ? std::clamp(selectHighlight, 0, last) : last;
        }
        return true;
    }
    if (button == NoButton) return false;
    // An auto-repeat is swallowed without counting, so a key still held from an earlier wait does
    // not answer the next one.
    if (!(flags & kKeyRepeatFlag)) receivedButton = button;
    return true;
}

// Binding a key again replaces its button, which keeps one entry per key for GetKeyButton's first
// match. Binding to NoButton has the effect of removing the binding.
void QelIntegration::BindKeyToButton(uint32_t key, MouseButton button) {
    for (KeyButton& k : keyButtons)
        if (k.key == key) {
            k.button = button;
            return;
        }
    keyButtons.push_back({key, button});
}

QelIntegration::MouseButton QelIntegration::GetKeyButton(uint32_t key) const {
    for (const KeyButton& k : keyButtons)
        if (k.key == key) return k.button;
    return NoButton;
}

// The last key is updated after the handler has run, so during the handler lastKey still holds the
// previous routed key while receivedKey holds the current one. Keys stopped by PreMessage do not
// get here.
void QelIntegration::AfterMessage(const stQafMsg& msg) {
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_CHAR:
        lastKey = receivedKey;
        lastKeyFlags = receivedKeyFlags;
        break;
    case WM_TIMER:
        TimerSecondHalf();
        break;
    default:
        break;
    }
}

// --- ticks ------------------------------------------------------------------------------------

void QelIntegration::SetTimerClick(unsigned long click, short base, short flow, short anim, short audioDiv) {
    // Negative dividers are stored as 0, the value IsTickOf treats as switched off.
    const auto stored = [](short d) { return static_cast<int16_t>(d < 1 ? 0 : d); };
    baseTimerClick = static_cast<uint32_t>(click);
    baseDivider = stored(base);
    flowDivider = stored(flow);
    animDivider = stored(anim);
    audioDivider = stored(audioDiv);
    // The product is a multiple of each divider, so wrapping the tick there keeps every rhythm
    // even: dividers 1, 2, 3 and 4 give 24 and the tick runs from 0 to 23. It is formed in 64 bits
    // because the product of four shorts can exceed 32.
    period = int64_t(base) * flow * anim * audioDiv;
    tick = 0;
    timerClick = static_cast<uint32_t>(baseDivider * click);
    if (offScreenBuffer) offScreenBuffer->SetTimerClick(animDivider * click);
    if (audio) audio->SetTimerClick(audioDivider * click);
}

// During a wait the game flow stands still and time is credited to the wait instead. The flow test
// uses the tick before it is advanced, while TimerSecondHalf tests the advanced value.
void QelIntegration::TimerFirstHalf() {
    if (waiting)
        elapsed += timerClick;
    else if (gameFlowControl && IsTickOf(tick, flowDivider))
        gameFlowControl->OnTimer();
    ++tick;
    if (tick >= period) tick = 0;
}

void QelIntegration::TimerSecondHalf() {
    if (audio && IsTickOf(tick, audioDivider)) audio->OnTimer();
    tickChanged = 0;
    if (IsTickOf(tick, animDivider)) {
        for (uint32_t k = 0; k < animSetCount; ++k) {
            // Sets with nothing active are skipped and do not count as a change, so an idle screen
            // causes no redraw.
            if (animSets[k].GetActAnimNum() > 0) {
                animSets[k].TimerClick(animTickOption != 0);
                tickChanged = 1;
            }
        }
        if (offScreenBuffer && offScreenBuffer->OnTimer()) tickChanged = 1;
    }
    if (autoPresent && tickChanged && offScreenBuffer) offScreenBuffer->DrawToScreen(0, 0);
}

// --- views and the status stack ---------------------------------------------------------------

void QelIntegration::AddView(QelView* view) {
    // The new view becomes current at once but is neither enabled nor activated here, and the
    // status stack is left alone.
    if (!view) return;
    views.Insert(view);
    currentView = view;
    currentStatus = view->GetIntegrationStatus();
}

// Looks through the whole ring without moving its position. If several views share an id, the last
// one walked is returned.
QelView* QelIntegration::FindView(uint32_t id) {
    void* saved = views.GetAddress();
    QelView* found = nullptr;
    const unsigned long count = views.GetSize();
    for (unsigned long k = 0; k < count; ++k) {
        QelView** slot = views.GetInfo();
        if (slot && *slot && (*slot)->GetIntegrationStatus() == id) found = *slot;
        views.Next();
    }
    views.GotoAddress(saved);
    return found;
}

// Makes the view with this id current, or returns false with the current view unchanged if there
// is none. With keep set, the view being left stays enabled, so coming back to it calls Active
// without another Enable.
bool QelIntegration::SwitchView(uint32_t id, bool keep) {
    switchTakenOver = false;
    QelView* found = nullptr;
    const unsigned long count = views.GetSize();
    for (unsigned long k = 0; k < count && !found; ++k) {
        QelView** slot = views.Next();
        if (slot && *slot && (*slot)->GetIntegrationStatus() == id) found = *slot;
    }
    if (!found) return false;
    // Switching to the view already shown succeeds without calling any of its hooks.
    if (found == currentView) return true;

    if (QelView* old = currentView) {
        old->Deactive();
        // A view marked as enabled by another party is deactivated but not disabled.
        if (old->IsEnabled() && !old->IsOtherEnabled() && !keep) {
            old->Disable();
            old->SetEnabled(0);
            old->SetOtherEnabled(0);
        }
    }
    // Set before Enable runs, so that a switch made inside Enable starts from this view and can be
    // detected by the comparison after it.
    currentView = found;
    qel::platform::Trace("view " + std::to_string(id));
    if (!found->IsEnabled()) {
        found->Enable();
        if (currentView != found) {
            // The view handed control to another view inside its own Enable (a clip that ends
            // with a status change): that switch stands, and this view is released as left.
            if (found->IsEnabled()) found->Disable();
            found->SetEnabled(0);
            found->SetOtherEnabled(0);
            // Set after Enable has returned, because the inner SwitchView clears the flag on
            // entry. The status methods read it and leave the stack and currentStatus as the inner
            // switch made them.
            switchTakenOver = true;
            return true;
        }
        found->SetEnabled(1);
        found->SetOtherEnabled(0);
    }
    found->Active();
    return true;
}

bool QelIntegration::PushStatus(uint32_t id) {
    if (statusDepth >= maxStatusDepth) return false;
    if (!SwitchView(id, false)) return false;
    if (switchTakenOver) return true;
    // Written only after the switch has succeeded, so a failed push leaves the stack as it was.
    statusStack[statusDepth++] = id;
    currentStatus = id;
    return true;
}

// Like PushStatus, but the view underneath stays enabled while the new one is on top.
bool QelIntegration::PushStatusMini(uint32_t id) {
    if (statusDepth >= maxStatusDepth) return false;
    if (!SwitchView(id, true)) return false;
    if (switchTakenOver) return true;
    statusStack[statusDepth++] = id;
    currentStatus = id;
    return true;
}

// Goes back n levels. With {5, 8, 3} on the stack, n = 1 returns to 8 and leaves {5, 8}. The
// bottom entry cannot be popped, and an empty stack is refused even for n = 0.
bool QelIntegration::PopStatus(uint32_t n) {
    if (n >= statusDepth) return false;
    const uint32_t newTop = statusStack[statusDepth - 1 - n];
    if (!SwitchView(newTop, false)) return false;
    if (switchTakenOver) return true;
    statusDepth -= n;
    currentStatus = newTop;
    return true;
}

// Searches from the top, so the nearest entry with this id wins. With {5, 8, 3} and id 5 the match
// comes at k = 3, which pops two levels.
bool QelIntegration::PopStatusUntil(uint32_t id) {
    for (uint32_t k = 1; k <= statusDepth; ++k) {
        if (statusStack[statusDepth - k] == id) {
            PopStatus(k - 1);
            return true;
        }
    }
    return false;
}

bool QelIntegration::SetStatus(uint32_t id, bool keep) {
    if (!SwitchView(id, keep)) return false;
    if (switchTakenOver) return true;
    // Replaces the top entry instead of adding one. With an empty stack only currentStatus records
    // the change.
    if (statusDepth > 0) statusStack[statusDepth - 1] = id;
    currentStatus = id;
    return true;
}

// --- waits ------------------------------------------------------------------------------------

bool QelIntegration::PumpOne() {
    qel::platform::Host* host = qel::platform::CurrentHost();
    if (!host) return false;  // nothing could ever end the wait
    // A wait inside a handler shows what the handler asked to present before it waits.
    if (offScreenBuffer) offScreenBuffer->PresentPending();
    // Blocks until the host delivers a message, then routes it as usual, so timers keep running
    // and handlers may start waits of their own.
    DispatchHostMessage(host->WaitMessage());
    return true;
}

// Elapsed time grows by timerClick per timer message, so the wait's real length is bound to that
// step. A wait of 0 ms returns without pumping.
void QelIntegration::WaitTime(unsigned long ms) {
    if (ms == 0) return;
    waitDuration = static_cast<uint32_t>(ms);
    elapsed = 0;
    WaitScope scope(*this);
    do {
        if (!PumpOne()) return;
    } while (!TimeOver());
}

void QelIntegration::WaitKey(uint32_t key) {
    awaitedKey = key;
    // Cleared first, so a key pressed before the wait cannot end it.
    receivedKey = 0;
    if (key == 0) return;
    WaitScope scope(*this);
    do {
        if (!PumpOne()) return;
    } while (!KeyReceived());
}

void QelIntegration::WaitButton(MouseButton button) {
    awaitedButton = button;
    receivedButton = NoButton;
    if (button == NoButton) return;
    WaitScope scope(*this);
    do {
        if (!PumpOne()) return;
    } while (!ButtonReceived());
}

void QelIntegration::WaitAnim(const QelGuider& anim) {
    if (!anim.object) return;
    WaitScope scope(*this);
    // Tested before pumping, so an animation that is not playing causes no wait. While it plays,
    // the pumped timer messages are what advance it towards its end.
    while (IsAnimActive(anim)) {
        if (!PumpOne()) return;
    }
}

// Ends on whichever comes first, the time or the key. A time of 0 returns at once and does not
// mean waiting without limit.
void QelIntegration::Wait(unsigned long ms, uint32_t key) {
    if (ms == 0) return;
    waitDuration = static_cast<uint32_t>(ms);
    elapsed = 0;
    awaitedKey = key;
    receivedKey = 0;
    WaitScope scope(*this);
    while (!KeyReceived()) {
        if (!PumpOne() || TimeOver()) return;
    }
}

void QelIntegration::Wait(uint32_t key, MouseButton button) {
    awaitedKey = key;
    receivedKey = 0;
    awaitedButton = button;
    receivedButton = NoButton;
    if (key == 0) return;
    WaitScope scope(*this);
    while (!ButtonReceived()) {
        if (!PumpOne() || KeyReceived()) return;
    }
}

void QelIntegration::Wait(unsigned long ms, MouseButton button) {
    if (ms == 0) return;
    waitDuration = static_cast<uint32_t>(ms);
    elapsed = 0;
    awaitedButton = button;
    receivedButton = NoButton;
    WaitScope scope(*this);
    while (!ButtonReceived()) {
        if (!PumpOne() || TimeOver()) return;
    }
}

// Both input fields are cleared before the loop, so only input arriving during this wait can end
// it ahead of the time.
void QelIntegration::Wait(unsigned long ms, uint32_t key, MouseButton button) {
    if (ms == 0) return;
    waitDuration = static_cast<uint32_t>(ms);
    elapsed = 0;
    awaitedKey = key;
    receivedKey = 0;
    awaitedButton = button;
    receivedButton = NoButton;
    WaitScope scope(*this);
    while (!KeyReceived() && !ButtonReceived()) {
        if (!PumpOne() || TimeOver()) return;
    }
}

// Returns the first key from a WM_KEYDOWN or WM_CHAR; getKeyMode keeps it from the views. Without
// a host the result is 0.
uint32_t QelIntegration::GetKey() {
    receivedKey = 0;
    WaitScope scope(*this, &getKeyMode);
    do {
        if (!PumpOne()) break;
    } while (receivedKey == 0);
    return receivedKey;
}

// Accepts either mouse button or a key bound to one, and returns NoButton when there is no host.
QelIntegration::MouseButton QelIntegration::GetButton() {
    receivedButton = NoButton;
    WaitScope scope(*this, &getButtonMode);
    do {
        if (!PumpOne()) break;
    } while (receivedButton == NoButton);
    return receivedButton;
}

int32_t QelIntegration::GetSelect(QelGuider** sprites, uint32_t count, unsigned char option) {
    return GetSelect(sprites, count, option, {});
}

// Blocks until a sprite is chosen by click or key and returns its index, or -1 without a host. The
// sprite array is read during the wait and must stay valid for it. The callback is not called for
// the starting highlight at 0, so the caller has to show that one itself.
int32_t QelIntegration::GetSelect(QelGuider** sprites, uint32_t count, unsigned char option,
                                  const std::function<void(int32_t)>& onHighlight) {
    selectHighlight = 0;
    selectHighlightFn = onHighlight;
    // The callback belongs to this selection only, however it ends.
    struct ForgetHighlight {
        std::function<void(int32_t)>& fn;
        // Runs during unwinding as well, so a callback referring to the caller's locals is not
        // kept after they are gone.
        ~ForgetHighlight() { fn = nullptr; }
    } forget{selectHighlightFn};
    selectSprites = sprites;
    selectCount = count;
    selectOption = option;
    selectedIndex = -1;
    WaitScope scope(*this, &selectMode);
    do {
        if (!PumpOne()) break;
    } while (selectedIndex == -1);
    return selectedIndex;
}

// --- frame windows ----------------------------------------------------------------------------

bool QelIntegration::InitializeWindow(uint32_t count) {
    if (count == 0) return false;
    // Sprites and pictures are released before the array is replaced, as dropping the records
    // alone would leave them in the compositor.
    for (uint32_t k = 0; k < windowCount; ++k) windows[k].Release();
    windows = std::make_unique<stFrameWindow[]>(count);
    windowCount = count;
    for (uint32_t k = 0; k < count; ++k) windows[k].buffer = offScreenBuffer;
    return true;
}

// Stores handles for nine pieces in rows of three from top left to bottom right. The window then
// removes these pictures itself in Release.
bool QelIntegration::SetWindowPicGuiders(uint32_t index, const QelGuider pieces[9]) {
    if (index >= windowCount || !pieces) return false;
    std::copy(pieces, pieces + 9, windows[index].pieces);
    return true;
}

// Note the parameter order, right and bottom before left and top. The return value tells whether
// the index exists, not whether anything was drawn: a missing compositor, an unusable tile size or
// too small an area also give true.
bool QelIntegration::OpenWindow(uint32_t index, long right, long bottom, long left, long top, long layer) {
    if (index >= windowCount) return false;
    stFrameWindow& window = windows[index];
    QelOffScreenBuffer* buffer = window.buffer;
    if (!buffer) return true;
    // The middle piece sets the grid step for all nine, so the others are expected to have its
    // size.
    const long tileWidth = buffer->GetPicWidth(window.pieces[4]);
    const long tileHeight = buffer->GetPicHeight(window.pieces[4]);
    if (tileWidth <= 0 || tileHeight <= 0) return true;
    // Edges are inclusive, hence the +1 and -1. With left 0, right 99 and tiles 32 wide, the width
    // of 100 is rounded up to 128, making right 127 and giving 4 columns.
    if ((right - left + 1) % tileWidth != 0) right = ((right - left + 1) / tileWidth + 1) * tileWidth + left - 1;
    if ((bottom - top + 1) % tileHeight != 0) bottom = ((bottom - top + 1) / tileHeight + 1) * tileHeight + top - 1;
    const long columns = (right - left + 1) / tileWidth;
    const long rows = (bottom - top + 1) / tileHeight;
    // Fewer than two tiles cannot hold both opposite edges. Leaving here keeps a window that is
    // already open unchanged.
    if (columns < 2 || rows < 2) return true;

    window.left = static_cast<int32_t>(left);
    window.top = static_cast<int32_t>(top);
    window.right = static_cast<int32_t>(right);
    window.bottom = static_cast<int32_t>(bottom);
    // Opening a window that is still open must take its old sprites out before their handles are
    // overwritten.
    window.RemoveSprites();
    window.spriteCount = static_cast<uint32_t>(columns * rows);
    window.sprites = std::make_unique<QelGuider[]>(window.spriteCount);
    // Row part (top, middle, bottom) times three plus column part picks one of the nine pieces.
    const auto part = [](long i, long n) { return i == 0 ? 0 : (i == n - 1 ? 2 : 1); };
    uint32_t k = 0;
    for (long row = 0; row < rows; ++row) {
        for (long column = 0; column < columns; ++column, ++k) {
            // The bottom row's first column gives 2 * 3 + 0 = 6, the bottom left piece; an inner
            // tile gives 1 * 3 + 1 = 4.
            const QelGuider& piece = window.pieces[part(row, rows) * 3 + part(column, columns)];
            window.sprites[k] = buffer->CreateSprite(piece, layer);
            buffer->MoveSprite(window.sprites[k], left + column * tileWidth, top + row * tileHeight);
        }
    }
    buffer->Redraw(left, top, right, bottom, false, true);
    return true;
}

bool QelIntegration::CloseWindow(uint32_t index) {
    if (index >= windowCount) return false;
    stFrameWindow& window = windows[index];
    if (window.buffer) {
        // Removed before the redraw, so the area is painted without the window. The pictures stay,
        // and the window can be opened again.
        window.RemoveSprites();
        window.buffer->Redraw(window.left, window.top, window.right, window.bottom, false, true);
        window.left = window.top = window.right = window.bottom = 0;
    }
    return true;
}

// --- palette ----------------------------------------------------------------------------------

void QelIntegration::BackupPalette() { std::copy(mainPalette, mainPalette + paletteUsed, backPalette); }
// Copies just the first paletteUsed entries back; those beyond keep their current colours.
void QelIntegration::RestorePalette() { std::copy(backPalette, backPalette + paletteUsed, mainPalette); }

// --- animations -------------------------------------------------------------------------------

QelAnimSet* QelIntegration::AnimSetOf(const QelGuider& anim) {
    // The id is checked against the current number of sets, so a handle whose set index is out of
    // range yields null and the calls built on it return false or null.
    if (!anim.object || anim.id >= animSetCount) return nullptr;
    return &animSets[anim.id];
}

QelGuider QelIntegration::CreateAnim(short set, const char* name) {
    if (set < 0 || static_cast<uint32_t>(set) >= animSetCount || !name) return QelGuider();
    QelGuider anim = animSets[set].CreateAnim(name);
    // A failed creation keeps its null object, which AnimSetOf refuses later, and is noted in the
    // trace.
    if (anim.object)
        anim.id = static_cast<uint32_t>(set);
    else
        qel::platform::TraceMissing("anim " + std::to_string(set), name);
    return anim;
}

bool QelIntegration::DestroyAnim(QelGuider& anim) {
    QelAnimSet* set = AnimSetOf(anim);
    if (!set) return false;
    QelGuider local = SetHandle(anim);
    if (!set->DestroyAnim(local)) return false;
    // The set worked on a copy, so the caller's handle is cleared here, and only on success; after
    // a failure it can still be used.
    anim.Reset();
    return true;
}

bool QelIntegration::ActiveAnim(QelGuider& anim) {
    QelAnimSet* set = AnimSetOf(anim);
    QelGuider local = SetHandle(anim);
    return set && set->ActiveAnim(local);
}

bool QelIntegration::DeactiveAnim(QelGuider& anim) {
    QelAnimSet* set = AnimSetOf(anim);
    QelGuider local = SetHandle(anim);
    return set && set->DeactiveAnim(local);
}

bool QelIntegration::ResetAnim(QelGuider& anim) {
    QelAnimSet* set = AnimSetOf(anim);
    QelGuider local = SetHandle(anim);
    return set && set->ResetAnim(local);
}

bool QelIntegration::PauseAnim(QelGuider& anim) {
    QelAnimSet* set = AnimSetOf(anim);
    QelGuider local = SetHandle(anim);
    return set && set->PauseAnim(local);
}

bool QelIntegration::ResumeAnim(QelGuider& anim) {
    QelAnimSet* set = AnimSetOf(anim);
    QelGuider local = SetHandle(anim);
    return set && set->ResumeAnim(local);
}

bool QelIntegration::IsAnimActive(const QelGuider& anim) {
    QelAnimSet* set = AnimSetOf(anim);
    if (!set) return false;
    const unsigned char playing = set->IsAnimActive(SetHandle(anim));
    // Both 0 and 0xFF count as not playing; otherwise WaitAnim would go on waiting on an answer of
    // 0xFF.
    return playing != 0 && playing != 0xFF;
}

bool QelIntegration::ShowAnim(QelGuider& anim, unsigned char show) {
    QelAnimSet* set = AnimSetOf(anim);
    QelGuider local = SetHandle(anim);
    return set && set->ShowAnim(local, show);
}

bool QelIntegration::MoveAnim(QelGuider& anim, long x, long y, unsigned char redraw) {
    QelAnimSet* set = AnimSetOf(anim);
    QelGuider local = SetHandle(anim);
    return set && set->MoveAnim(local, x, y, redraw);
}

QelGuider* QelIntegration::GetSprite(const QelGuider& anim) {
    QelAnimSet* set = AnimSetOf(anim);
    return set ? set->GetSprite(SetHandle(anim)) : nullptr;
}
