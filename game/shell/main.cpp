// The program's entry: the five objects that make up the running game, built before main in
// this order, then the application run.
#include <cstdio>
#include <string>

#include "game/content/CommandLineHelp.h"
#include "game/shell/GameApp.h"
#include "game/shell/GameIntegration.h"
#include "game/shell/Language.h"
#include "game/shell/Settings.h"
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
        // The rules above, worked out for this user and these options.
        const auto dirs = user_dirs::FindGameDirectories(options, user_dirs::ProgramDirectory());
        // The help speaks the language the game would: --lang, else the settings, else auto.
        Settings& settings = GameSettings();
        settings.Load(dirs.settingsFile);
        const std::string setting = options.language.empty() ? settings.Language() : options.language;
        lang::UseLanguage(dirs.dataDir, lang::ResolveLanguage(setting, dirs.dataDir));
        std::fputs(RunOptionsHelp().c_str(), stdout);
        const std::string thisRun = lang::Format(
            lang::Shown(content::kHelpThisRun),
            {dirs.dataDir.empty() ? lang::Shown(content::kHelpNoGameData) : dirs.dataDir, dirs.saveDir,
             dirs.settingsFile.empty() ? lang::Shown(content::kHelpNoSettings) : dirs.settingsFile, dirs.screenshotDir});
        std::printf("\n%s\n", thisRun.c_str());
        return 0;
    }
    if (options.version) {
        std::printf("%s %s\n", user_dirs::kProgramName, HEAVENLY_WARD_VERSION);
        return 0;
    }
    return theApp.Run(options, gameIntegration, gameFlowControl, offScreenBuffer, audioPlayer);
}
