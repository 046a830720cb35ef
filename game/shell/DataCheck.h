#pragma once
// Checks a game directory before anything relies on it: the picture packages and animation sets
// the game opens, every unit and every picture they hold, the keys its screens ask for, the music
// tracks, the sound effects and the two clips. The game runs the quick form at start-up, which
// reads each picture's header only and finds a cut file without decoding a pixel; `gamedata
// --check` runs the full form, which also reads every picture and sound.
#include <string>
#include <vector>

// A key a screen asks for: a picture of package `index`, or an animation of set `index` (Big5).
struct DataKey {
    bool anim = false;
    int index = 0;
    std::string key;
};

// One thing wrong, in one line that names the file ("Data/MainMenu.QPG: missing").
struct DataProblem {
    std::string text;
    bool fatal = true;  // the game cannot be played with it; a missing track or clip is not
};

// The problems of the game directory `dir` ("" for the current directory); empty when all is well.
// `keys` may be empty (only the files are checked); `pixels` also decodes every picture and sound.
std::vector<DataProblem> CheckGameData(const std::string& dir, const std::vector<DataKey>& keys, bool pixels);
