#include "game/sim/GameFlowControl.h"

#include "game/shell/ViewIds.h"
#include "game/sim/MainGameView.h"
#include "qel/app/QelIntegration.h"

void GameFlowControl::Initialize() {
    QelGameFlowControl::Initialize();
    QelIntegration* inte = GetIntegrationPtr();
    mainView = inte ? dynamic_cast<MainGameView*>(inte->FindView(kMainGameViewId)) : nullptr;
    running = 0;
    stepKind = 0;
}

unsigned char GameFlowControl::OnTimer() {
    // The integration calls this only while no wait runs, so a step and its scene never overlap.
    if (running && eventQueue.IsEmpty() && mainView) mainView->RunHalfMonthStep();
    return QelGameFlowControl::OnTimer();
}
