// The program's entry: the five objects that make up the running game, built before main in
// this order, then the application run.
#include <cstdio>
#include <string>

#include "game/shell/GameApp.h"
#include "game/shell/GameIntegration.h"
#include "game/shell/UserDirectories.h"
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
        std::fputs(RunOptionsHelp().c_str(), stdout);
        // The rules above, worked out for this user and these options.
        const auto dirs = user_dirs::FindGameDirectories(options, user_dirs::ProgramDirectory());
        std::printf("\nFor this run:\n  game data    %s\n  saves        %s\n  settings     %s\n  screenshots  %s\n",
                    dirs.dataDir.empty() ? "(not found)" : dirs.dataDir.c_str(), dirs.saveDir.c_str(),
                    dirs.settingsFile.empty() ? "(none: headless)" : dirs.settingsFile.c_str(),
                    dirs.screenshotDir.c_str());
        return 0;
    }
    if (options.version) {
        std::printf("%s %s\n", user_dirs::kProgramName, HEAVENLY_WARD_VERSION);
        return 0;
    }
    return theApp.Run(options, gameIntegration, gameFlowControl, offScreenBuffer, audioPlayer);
}
