#pragma once
// A scripted host for the framework's tests: input is queued for a given tick of a virtual
// clock, and whenever no input is due the next timer message is handed out. Registers itself as
// the program's host while it exists.
#include <cstdint>
#include <deque>

#include "qel/app/QafMessages.h"
#include "qel/platform/Host.h"

class FakeHost : public qel::platform::Host {
public:
    using HostMessage = qel::platform::HostMessage;

    // After `timerLimit` timer messages the host ends the program (HostQuit), so a wait that
    // never ends fails its test instead of hanging it.
    explicit FakeHost(uint32_t timerLimit = 1000) : limit_(timerLimit), previous_(qel::platform::CurrentHost()) {
        qel::platform::SetCurrentHost(this);
    }
    ~FakeHost() override { qel::platform::SetCurrentHost(previous_); }
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    // Input handed out once `tick` timer messages have gone out (tick 0: before the first).
    void At(uint32_t tick, HostMessage msg) { script_.push_back({tick, msg}); }
    void LeftClickAt(uint32_t tick, int32_t x, int32_t y) {
        At(tick, {WM_LBUTTONDOWN, MK_LBUTTON, x, y});
        At(tick, {WM_LBUTTONUP, 0, x, y});
    }
    void RightClickAt(uint32_t tick, int32_t x, int32_t y) {
        At(tick, {WM_RBUTTONDOWN, MK_RBUTTON, x, y});
        At(tick, {WM_RBUTTONUP, 0, x, y});
    }
    void KeyAt(uint32_t tick, uint32_t key) {
        At(tick, {WM_KEYDOWN, key, 1, 0});
        At(tick, {WM_KEYUP, key, 1, 0});
    }

    HostMessage WaitMessage() override {
        ++taken_;
        HostMessage msg;
        if (TakeDue(msg)) return msg;
        if (timers_ >= limit_) throw qel::platform::HostQuit(3);
        ++timers_;
        return {WM_TIMER, 1, 0, 0};
    }
    bool PollMessage(HostMessage& out) override { return TakeDue(out); }
    void Present(const uint16_t*, int, int, int) override { ++presents_; }
    const uint16_t* LastFrame(int& width, int& height) const override {
        width = height = 0;
        return nullptr;
    }
    void RequestQuit(int) override {}
    uint32_t CurrentTick() const override { return timers_; }
    void StartTimer(uint32_t, uint32_t) override {}
    bool IsHeadless() const override { return true; }

    uint32_t Timers() const { return timers_; }      // timer messages handed out
    uint32_t Taken() const { return taken_; }        // messages of any kind handed out
    uint32_t Presents() const { return presents_; }
    size_t Pending() const { return script_.size(); }

private:
    struct Entry {
        uint32_t tick;
        HostMessage msg;
    };
    bool TakeDue(HostMessage& out) {
        for (auto it = script_.begin(); it != script_.end(); ++it) {
            if (it->tick <= timers_) {
                out = it->msg;
                script_.erase(it);
                return true;
            }
        }
        return false;
    }

    std::deque<Entry> script_;
    uint32_t limit_;
    uint32_t timers_ = 0;
    uint32_t taken_ = 0;
    uint32_t presents_ = 0;
    qel::platform::Host* previous_;
};
