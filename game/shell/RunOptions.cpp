/*
 * Turns argv into a RunOptions and builds the usage and help texts in the language in use. Parsing
 * fills a local copy in one pass and notes whether an option meant only for the window or only for
 * a headless run was seen. Conflicts are judged after the loop, so the order of the options does
 * not matter. The caller's struct is written only when everything has passed.
 */
#include "game/shell/RunOptions.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "game/content/CommandLineHelp.h"
#include "game/shell/Language.h"

namespace {

// Accepts a decimal number that fills the whole text and lies in lo..hi: for 1..8, "8" passes,
// "8x" stops at the x and "9" is out of range. value may be overwritten even when the result is
// false.
bool ParseNumber(const std::string& text, long long lo, long long hi, long long& value) {
    // Without this, strtoll would find no digits, stop at the terminator and give 0, which a range
    // starting at 0 accepts.
    if (text.empty()) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an older error has to be
    // wiped first.
    errno = 0;
    value = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0' && value >= lo && value <= hi;
}

// Characters, not bytes, so that the keys' column lines up in any language.
std::size_t Characters(const std::string& utf8) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so a three-byte
    // character counts once.
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

std::string RunOptionsHelp() {
    using lang::Shown;
    std::string text = RunOptionsUsage();
    text += "\n" + Shown(content::kHelpIntro) + "\n\n" + Shown(content::kHelpOptionsHeading) + "\n";
    for (const auto& o : content::kOptionHelp) text += std::string("  ") + o.option + "\n      " + Shown(o.sentence) + "\n";
    text += "\n" + Shown(content::kHelpKeysHeading) + "\n";
    for (const auto& k : content::kKeyHelp) {
        const std::string& key = Shown(k.key);
        // Pads the key to 18 characters with at least two spaces: 5 characters get 13 spaces, 20
        // get 2. The inner min keeps the unsigned subtraction from wrapping round for long keys.
        text += "  " + key + std::string(std::max<std::size_t>(2, 18 - std::min<std::size_t>(18, Characters(key))), ' ') +
                Shown(k.action) + "\n";
    }
    text += "\n" + Shown(content::kHelpFilesHeading) + "\n" + Shown(content::kHelpFiles) + "\n";
    return text;
}

const char* RunOptionsUsage() {
    // Kept per language, with the newline the catalogue text leaves out.
    static std::string usage;
    // Each call assigns the shared string again, which can invalidate a pointer from an earlier
    // call; RunOptionsHelp copies the text at once.
    usage = lang::Shown(content::kUsage) + "\n";
    return usage.c_str();
}

bool ParseRunOptions(int argc, const char* const* argv, RunOptions& options, std::string& error) {
    RunOptions o;
    bool windowOnly = false, headlessOnly = false;
    std::string windowOpt, headlessOpt;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument as it stands, even one that begins with dashes, and moves i past
        // it so the loop does not read it as an option.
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
            // The upper limit is the largest uint32_t, so the cast below loses nothing.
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
            // Random input implies a headless run, so --monkey needs no --headless beside it, and
            // --monkey 100 --scale 2 is refused after the loop.
            o.headless = true;
            headlessOnly = true;
            headlessOpt = arg;
        } else if (arg == "--trace") {
            o.trace = true;
        } else if (arg == "--dump-state") {
            if (!value(o.dumpStateFile)) return false;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on, so a bad option after --help still makes the call fail.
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
    // When several window options were given, the message names the last one.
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
