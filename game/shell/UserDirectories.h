#pragma once
// Where the game finds its data and keeps the player's files. The data directory may be an
// installed, read-only tree; saves, settings and screenshots live in the player's XDG places.
// A run given a game directory (--data-dir or $QEL_GAME_DIR, as the tests and ./play.sh do)
// keeps its saves in that directory, as the game always has.
#include <functional>
#include <string>
#include <vector>

#include "game/shell/RunOptions.h"

namespace user_dirs {

// The installed program's name: its binary, its share/ folder and its XDG folders.
inline constexpr const char kProgramName[] = "heavenly-ward";
// The folder ./play.sh builds the data into, under $XDG_DATA_HOME; saves of earlier versions lie there.
inline constexpr const char kPlayScriptFolder[] = "qelgame";

struct GameDirectories {
    std::string dataDir;  // Data/, Music/ and the clips; empty when none was found
    std::vector<std::string> dataTried;  // where the data was looked for, in order
    std::string saveDir;  // the slots and the autosave
    std::string screenshotDir;
    std::string settingsFile;  // empty: the run keeps no settings
    std::string oldSaveDir;  // saves found here are moved into saveDir; empty: nothing to move
};

// Reads an environment variable (empty when unset); tests give their own.
using Environment = std::function<std::string(const char* name)>;
std::string ProcessEnvironment(const char* name);
// The user's home folder as the account database gives it, for when $HOME is unset (empty when
// it says nothing); tests give their own.
using AccountHome = std::function<std::string()>;
std::string AccountHomeOfUser();

// The directories of a run. `programDir` is the folder of the running binary (the installed data
// is found from it, so any prefix works). The home folder is $HOME, else the account's, else the
// current folder.
GameDirectories FindGameDirectories(const RunOptions& options, const std::string& programDir,
                                    const Environment& env = ProcessEnvironment,
                                    const AccountHome& accountHome = AccountHomeOfUser);

// The folder of the running binary; empty when the system does not say.
std::string ProgramDirectory();

// Moves the player's files (saves, growth histories, the ending gallery) of `from` into `to`, each once: a file already in `to` is never replaced
// (the old one stays where it was), and a file is only removed from `from` once its bytes are
// safely in `to`. Returns one line per file for the player.
std::vector<std::string> MoveOldSaves(const std::string& from, const std::string& to);

// Every file name the game keeps in a save folder: the slots, the autosave, the growth history
// beside each and its pending form, the ending gallery.
std::vector<std::string> PlayerFileNames();

// Tidies what a killed game left in the save folder `dir`: the temp files of its unfinished
// writes are removed and the pending growth histories settled. Call it only while holding the
// folder. Returns one line per thing done or that failed.
std::vector<std::string> TidySaveFolder(const std::string& dir);

}  // namespace user_dirs
