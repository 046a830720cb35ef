#pragma once
// The game's flow controller: on each tick, while a half month is being carried out, it runs the
// next step of the schedule.
#include <cstdint>

#include "qel/app/QelGameFlowControl.h"

class MainGameView;

class GameFlowControl : public QelGameFlowControl {
public:
    // Which step of a half month ran last: none yet, one activity, or the end of the half month.
    enum StepKind : unsigned char { kNoStep = 0, kActivityStep = 1, kEndStep = 2 };

    void Initialize() override;
    void OnUserEvent(long value) override {}
    unsigned char OnTimer() override;

    bool IsRunning() const { return running != 0; }
    void SetRunning(unsigned char flag) { running = flag; }
    unsigned char GetStepKind() const { return stepKind; }
    void SetStepKind(unsigned char kind) { stepKind = kind; }
    MainGameView* GetMainView() const { return mainView; }

private:
    unsigned char running = 0;
    unsigned char stepKind = 0;
    MainGameView* mainView = nullptr;
};
