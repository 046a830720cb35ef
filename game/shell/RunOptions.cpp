#include "game/shell/RunOptions.h"

#include <cerrno>
#include <cstdlib>

namespace {

bool ParseNumber(const std::string& text, long long lo, long long hi, long long& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0' && value >= lo && value <= hi;
}

}  // namespace

const char* RunOptionsUsage() {
    return "usage: game [--fullscreen] [--scale N] [--data-dir DIR] [--seed N]\n"
           "       game --headless [--seed N] [--data-dir DIR] [--script FILE] [--ticks N] [--trace]"
           " [--dump-state FILE]\n";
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
        } else if (arg == "--trace") {
            o.trace = true;
        } else if (arg == "--dump-state") {
            if (!value(o.dumpStateFile)) return false;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else {
            error = "unknown option '" + arg + "'";
            return false;
        }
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
