#pragma once
// The program around the framework: the host window (or the headless stand-in), the start-up
// order, the message loop and both ways of ending.
#include <memory>
#include <string>

#include "game/shell/RunOptions.h"

class GameIntegration;
class GameFlowControl;
class QelOffScreenBuffer;
class QelAudio;

namespace qel::platform {
class Host;
}

// The view of the host window: wires the framework in its constructor, starts everything in
// OnInitialUpdate and forwards every host event to the integration.
class CStdView {
public:
    CStdView(GameIntegration& integration, GameFlowControl& flowControl, QelOffScreenBuffer& buffer,
             QelAudio& audio);
    // Starts the framework and pushes the first view (which runs the logo clip).
    void OnInitialUpdate(qel::platform::Host& host);
    // Takes host messages and hands each to the integration until the host ends the program.
    void RunMessageLoop(qel::platform::Host& host);

private:
    GameIntegration& integration;
    GameFlowControl& flowControl;
    QelOffScreenBuffer& buffer;
    QelAudio& audio;
};

class CGameApp {
public:
    // Runs the whole program; returns the process exit status.
    int Run(const RunOptions& options, GameIntegration& integration, GameFlowControl& flowControl,
            QelOffScreenBuffer& buffer, QelAudio& audio);
};
