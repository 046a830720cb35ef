#include "game/shell/RunOptions.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "game/shell/Language.h"

namespace {

bool ParseNumber(const std::string& text, long long lo, long long hi, long long& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0' && value >= lo && value <= hi;
}

struct OptionHelp {
    const char* option;
    const char* sentence;
};

constexpr OptionHelp kOptionHelp[] = {
    {"--fullscreen", "Start fullscreen; the frame is letterboxed on the desktop's own mode (window only)."},
    {"--windowed", "Start in a window even when the settings say fullscreen (window only)."},
    {"--scale N", "Open the window at N times the 640 x 480 frame, 1 to 8 (window only; default: the settings, "
                  "else 2 or what the desktop has room for)."},
    {"--data-dir DIR", "Use DIR as the game directory (Data/, Music/, the clips); its saves stay in it."},
    {"--save-dir DIR", "Keep the save slots and the autosave in DIR."},
    {"--settings FILE", "Read and write the settings in FILE instead of the player's settings file."},
    {"--lang CODE", "Show the texts in language CODE: zh_TW (the reference), en, or auto to choose from LANGUAGE, "
                    "LC_ALL, LC_MESSAGES and LANG (default: the settings, else auto)."},
    {"--seed N", "Seed the random generator with N instead of the clock, so a run repeats."},
    {"--headless", "Run without a window on a virtual clock, driven by a script; for tests and tools."},
    {"--script FILE", "The headless run's input, one event a line: TICK lclick X Y, rclick X Y, move X Y, "
                      "key CODE, keydown CODE and keyup CODE (a held key), shot FILE.png, quit."},
    {"--ticks N", "End the headless run after N ticks of 100 ms."},
    {"--monkey N", "Play N ticks of seeded random clicks, moves and keys, checking the record, the views and "
                   "a yearly save and load on every tick; for soak tests (headless)."},
    {"--trace", "Print one line per notable event (views, music, clips, saves, half months)."},
    {"--dump-state FILE", "Write the daughter's record as JSON when the run ends."},
    {"--help, -h", "Print this help and exit."},
    {"--version", "Print the version and exit."},
};

struct KeyHelp {
    const char* key;
    const char* action;
};

constexpr KeyHelp kKeyHelp[] = {
    {"Left button", "choose; everything in the game is played with it"},
    {"Right button", "cancel, go back"},
    {"Escape", "what the right button does: back to the top panel, cancel, decline; over the plan,"
               " take the last entry back; skips the opening"},
    {"Enter, Space", "choose the highlighted item, answer a question with its left button, go on"},
    {"Arrow keys", "move the highlight on the start menu, in its load list and between a question's answers"},
    {"Backspace", "take the last plan entry back"},
    {"F11, Alt+Enter", "toggle fullscreen; the next start keeps it"},
    {"Tab (held), F", "fast-forward the opening and the half month's scenes; the mini-games keep their pace"},
    {"M", "mute the music and the sound effects together; M again brings both back"},
    {"F12", "screenshot, written as shot-YYYYMMDD-HHMMSS.png into the screenshot folder"},
};

}  // namespace

std::string RunOptionsHelp() {
    std::string text = RunOptionsUsage();
    text += "\nRaising the Heavenly Ward: raise a girl from ten until she is grown.\n\nOptions:\n";
    for (const auto& o : kOptionHelp) {
        text += "  ";
        text += o.option;
        text += "\n      ";
        text += o.sentence;
        text += '\n';
    }
    text += "\nKeys:\n";
    for (const auto& k : kKeyHelp) {
        std::string key = k.key;
        key.resize(std::max<std::size_t>(key.size() + 2, 18), ' ');
        text += "  " + key + k.action + "\n";
    }
    text += "\nFiles:\n"
            "  saves        $XDG_DATA_HOME/heavenly-ward/saves (else ~/.local/share/heavenly-ward/saves);\n"
            "               with --data-dir DIR or $QEL_GAME_DIR, that game directory; --save-dir wins.\n"
            "               Saves an earlier version left in ~/.local/share/qelgame are moved there once.\n"
            "  settings     $XDG_CONFIG_HOME/heavenly-ward/settings.ini (else ~/.config/heavenly-ward/...);\n"
            "               --settings FILE wins; a headless run keeps none unless given --settings.\n"
            "               Options on the command line win over the settings for that run.\n"
            "  screenshots  $XDG_PICTURES_DIR, else a screenshots folder beside the saves.\n"
            "  game data    --data-dir DIR, else $QEL_GAME_DIR, else ../share/heavenly-ward from the\n"
            "               program's folder, else ~/.local/share/qelgame (what ./play.sh builds).\n";
    return text;
}

const char* RunOptionsUsage() {
    return "usage: heavenly-ward [--fullscreen | --windowed] [--scale N] [--data-dir DIR] [--save-dir DIR] [--settings FILE]"
           " [--lang CODE] [--seed N]\n"
           "       heavenly-ward --headless [--seed N] [--lang CODE] [--data-dir DIR] [--save-dir DIR] [--settings FILE]"
           " [--script FILE] [--ticks N] [--monkey N] [--trace] [--dump-state FILE]\n"
           "       heavenly-ward --help | --version\n";
}

bool ParseRunOptions(int argc, const char* const* argv, RunOptions& options, std::string& error) {
    RunOptions o;
    bool windowOnly = false, headlessOnly = false;
    std::string windowOpt, headlessOpt;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = "option " + arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
            windowOnly = true;
            windowOpt = arg;
        } else if (arg == "--windowed") {
            o.windowed = true;
            windowOnly = true;
            windowOpt = arg;
        } else if (arg == "--scale") {
            if (!value(v)) return false;
            if (!ParseNumber(v, 1, 8, n)) {
                error = "option --scale needs a whole number from 1 to 8, not '" + v + "'";
                return false;
            }
            o.scale = static_cast<int>(n);
            windowOnly = true;
            windowOpt = arg;
        } else if (arg == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (arg == "--save-dir") {
            if (!value(o.saveDir)) return false;
        } else if (arg == "--settings") {
            if (!value(o.settingsFile)) return false;
        } else if (arg == "--lang") {
            if (!value(o.language)) return false;
            bool known = o.language == "auto";
            for (const lang::LanguageInfo& l : lang::Languages()) known = known || o.language == l.code;
            if (!known) {
                error = "option --lang needs auto, zh_TW or en, not '" + o.language + "'";
                return false;
            }
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            if (!ParseNumber(v, 0, 0xFFFFFFFFll, n)) {
                error = "option --seed needs a whole number, not '" + v + "'";
                return false;
            }
            o.seed = static_cast<uint32_t>(n);
        } else if (arg == "--script") {
            if (!value(o.scriptFile)) return false;
            headlessOnly = true;
            headlessOpt = arg;
        } else if (arg == "--ticks") {
            if (!value(v)) return false;
            if (!ParseNumber(v, 1, 0x7FFFFFFF, n)) {
                error = "option --ticks needs a positive whole number, not '" + v + "'";
                return false;
            }
            o.ticks = static_cast<uint32_t>(n);
            headlessOnly = true;
            headlessOpt = arg;
        } else if (arg == "--monkey") {
            if (!value(v)) return false;
            if (!ParseNumber(v, 1, 0x7FFFFFFF, n)) {
                error = "option --monkey needs a positive whole number, not '" + v + "'";
                return false;
            }
            o.monkey = static_cast<uint32_t>(n);
            o.headless = true;
            headlessOnly = true;
            headlessOpt = arg;
        } else if (arg == "--trace") {
            o.trace = true;
        } else if (arg == "--dump-state") {
            if (!value(o.dumpStateFile)) return false;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else {
            error = "unknown option '" + arg + "'";
            return false;
        }
    }
    if (o.fullscreen && o.windowed) {
        error = "options --fullscreen and --windowed exclude each other";
        return false;
    }
    if (o.headless && windowOnly) {
        error = "option " + windowOpt + " is for the window, not --headless";
        return false;
    }
    if (!o.headless && headlessOnly) {
        error = "option " + headlessOpt + " needs --headless";
        return false;
    }
    options = o;
    return true;
}
