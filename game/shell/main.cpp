// The program's entry: the five objects that make up the running game, built before main in
// this order, then the application run.
#include <cstdio>
#include <string>

#include "game/shell/GameApp.h"
#include "game/shell/GameIntegration.h"
#include "game/sim/GameFlowControl.h"
#include "qel/audio/QelAudio.h"
#include "qel/compositor/QelOffScreenBuffer.h"

CGameApp theApp;
GameIntegration gameIntegration;
GameFlowControl gameFlowControl;
QelOffScreenBuffer offScreenBuffer;
QelAudio audioPlayer;

int main(int argc, char** argv) {
    RunOptions options;
    std::string error;
    if (!ParseRunOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "game: %s\n%s", error.c_str(), RunOptionsUsage());
        return 2;
    }
    if (options.help) {
        std::fputs(RunOptionsUsage(), stdout);
        return 0;
    }
    return theApp.Run(options, gameIntegration, gameFlowControl, offScreenBuffer, audioPlayer);
}
