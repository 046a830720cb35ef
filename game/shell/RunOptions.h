#pragma once
// Command-line options of the game program.
#include <cstdint>
#include <optional>
#include <string>

struct RunOptions {
    bool headless = false;
    bool fullscreen = false;
    bool windowed = false;  // a window even when the settings say fullscreen
    int scale = 0;  // 0: the window host's default
    std::string dataDir;  // empty: found as UserDirectories.h says
    std::string saveDir;  // empty: found as UserDirectories.h says
    std::string settingsFile;  // empty: the player's settings file (window runs only)
    std::optional<uint32_t> seed;
    std::string scriptFile;
    uint32_t ticks = 0;  // 0: no limit
    uint32_t monkey = 0;  // ticks of random input (--monkey N); 0: none
    bool trace = false;
    std::string dumpStateFile;
    std::string language;  // --lang: auto or a language code; empty: the settings
    bool help = false;
    bool version = false;
};

// Parses argv; on an unknown or malformed option returns false with a one-line message.
bool ParseRunOptions(int argc, const char* const* argv, RunOptions& options, std::string& error);
// In the language in use; valid until it changes.
const char* RunOptionsUsage();
// Everything --help prints, in the language in use: the usage, every option, the keys and where the player's files live.
std::string RunOptionsHelp();
