/*
 * Test doubles stand between the framework and the tests: they note or count a call, run a hook if
 * the test set one, and in places pass on to the base class. Several views can share one log,
 * which then holds their calls in true order. The log is held by pointer and must outlive the
 * views.
 */
#pragma once
// Views, an integration and a flow controller that record what the framework does to them.
#include <functional>
#include <string>
#include <vector>

#include "qel/app/QelGameFlowControl.h"
#include "qel/app/QelIntegration.h"
#include "qel/app/QelView.h"

using CallLog = std::vector<std::string>;

class RecordingView : public QelView {
    QAF_DECLARE_MESSAGE_MAP()

public:
    // The id set here is what the integration searches for and what prefixes each log entry. A
    // null log turns recording off.
    RecordingView(uint32_t viewId, CallLog* callLog) : log(callLog) { SetIntegrationStatus(viewId); }

    QelIntegration* GetIntegrationPtr() override { return integration; }
    void SetIntegrationPtr(QelIntegration* p) override { integration = p; }
    void SetGameFlowControlPtr(QelGameFlowControl* p) override { flowControl = p; }
    unsigned char Enable() override;
    unsigned char Disable() override;
    unsigned char Active() override;
    unsigned char Deactive() override;
    unsigned char Initialize() override;
    unsigned char Exit() override;

    unsigned char OnLButtonDown(uint32_t flags, int32_t x, int32_t y);
    unsigned char OnRButtonDown(uint32_t flags, int32_t x, int32_t y);
    unsigned char OnMouseMove(uint32_t flags, int32_t x, int32_t y);
    unsigned char OnKeyDown(uint32_t key, int32_t repeat, int32_t flags);
    virtual unsigned char OnTimer(uint32_t timerId);

    CallLog* log;
    QelIntegration* integration = nullptr;
    QelGameFlowControl* flowControl = nullptr;
    int leftClicks = 0, rightClicks = 0, moves = 0, timers = 0;
    std::vector<uint32_t> keys;
    std::function<void()> onEnable, onTimer, onLeftClick;

private:
    // The id is read at the time of the call, giving entries such as "3:Enable". A view renumbered
    // later logs under its new id.
    void Note(const char* what) {
        if (log) log->push_back(std::to_string(GetIntegrationStatus()) + ":" + what);
    }
};

// Exposes the protected parts the tests look at.
class TestIntegration : public QelIntegration {
public:
    using QelIntegration::AllocateResourceArrays;
    int64_t Tick() const { return tick; }
    uint32_t Elapsed() const { return elapsed; }
};

class TestFlowControl : public QelGameFlowControl {
public:
    void OnUserEvent(long value) override { userEvents.push_back(value); }
    void DoWhileTimer() override {
        ++runs;
        QelGameFlowControl::DoWhileTimer();
    }
    // The tick is counted and the hook run before the base class works, so a hook sees the count
    // with the current tick included.
    unsigned char OnTimer() override {
        ++ticks;
        if (onTick) onTick();
        return QelGameFlowControl::OnTimer();
    }
    using QelGameFlowControl::Initialize;

    std::vector<long> userEvents;
    int runs = 0, ticks = 0;
    std::function<void()> onTick;
};
