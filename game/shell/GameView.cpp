#include "game/shell/GameView.h"

#include "game/shell/GameIntegration.h"

QelIntegration* GameView::GetIntegrationPtr() { return integration; }

void GameView::SetIntegrationPtr(QelIntegration* integrationPtr) {
    integration = static_cast<GameIntegration*>(integrationPtr);
}

void GameView::SetGameFlowControlPtr(QelGameFlowControl* flowControlPtr) { flowControl = flowControlPtr; }

unsigned char GameView::OnTimer(uint32_t timerId) {
    if (integration) integration->cdPlayer.KeepPlaying();
    return 1;
}
