/*
 * Reads, checks and writes the player's settings, driven by one table that ties each key to a
 * member of Settings, a kind of value and a range. Load reads the file under a size limit and
 * passes its text to FromText, which resets the object, applies the entries line by line and
 * collects warnings. ToText walks the same table to produce the file again, and Save writes that
 * text to the path Load was given. A path whose content Load was refused stays marked, and Save
 * then declines to replace it.
 */
#include "game/shell/Settings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "qel/platform/BoundedFile.h"
#include "qel/util/AtomicFile.h"
#include "qel/util/PrintableText.h"

namespace {

constexpr std::size_t kMaxWarnings = 10;
// A settings file is a few hundred bytes; a file far past that is not one and is not read.
constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

// Carriage returns count as blanks, so lines ending in CR LF read the same as plain ones, because
// getline removes only the line feed.
std::string Trim(const std::string& s) {
    auto begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return {};
    auto end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

std::string Lower(std::string s) {
    // The unsigned char parameter matters: tolower is undefined for the negative values a plain
    // char can hold in non-ASCII text.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Expects a key already put through Lower, so "Music" in a file passes as "music". An inner space
// fails: "music volume = 5" is not taken as an entry.
bool IsKeyName(const std::string& key) {
    return !key.empty() && std::all_of(key.begin(), key.end(), [](unsigned char c) {
        return std::islower(c) || std::isdigit(c) || c == '_' || c == '-' || c == '.';
    });
}

bool ParseSwitch(const std::string& text, bool& value) {
    struct Word {
        const char* text;
        bool value;
    };
    static constexpr Word kWords[] = {{"on", true},  {"off", false}, {"true", true}, {"false", false},
                                      {"yes", true}, {"no", false},  {"1", true},    {"0", false}};
    std::string lower = Lower(text);
    for (const auto& w : kWords) {
        if (lower == w.text) {
            value = w.value;
            return true;
        }
    }
    return false;
}

// Takes a whole decimal number within lo..hi and writes value only on success. Trailing
// characters, overflow and empty text all fail, so "50%" is refused rather than read as 50.
bool ParseWhole(const std::string& text, int lo, int hi, int& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long n = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || n < lo || n > hi) return false;
    value = static_cast<int>(n);
    return true;
}

}  // namespace

// The settings the file holds, in the order they are written.
struct SettingsKeys {
    enum class Kind { Switch, Whole, Scale, Language };
    // Just one of the two member pointers is set: onOff for a Switch, number for the other kinds.
    // Code must look at kind before following either, since the unused one is null.
    struct Key {
        const char* name;
        Kind kind;
        int lo, hi;
        bool Settings::*onOff;
        int Settings::*number;
        const char* comment;
    };
    // Find, FromText and ToText all work from this table, so an entry here is enough to have a key
    // read and written. For the language, lo and hi are the first and last index into
    // kLanguageChoices and must follow that array when it grows.
    static constexpr Key kKeys[] = {
        {"scale", Kind::Scale, 1, Settings::kMaxScale, nullptr, &Settings::scale_,
         "window size as a multiple of 640x480 (1 to 8), or auto"},
        {"fullscreen", Kind::Switch, 0, 0, &Settings::fullscreen_, nullptr, "start fullscreen (on or off)"},
        {"music", Kind::Switch, 0, 0, &Settings::music_, nullptr, "play the music (on or off)"},
        {"music_volume", Kind::Whole, 0, Settings::kMaxVolume, nullptr, &Settings::musicVolume_,
         "music volume, 0 to 100"},
        {"effects_volume", Kind::Whole, 0, Settings::kMaxVolume, nullptr, &Settings::effectsVolume_,
         "sound effects volume, 0 to 100"},
        {"language", Kind::Language, 0, 2, nullptr, &Settings::languageChoice_,
         "language of the game's texts: auto (from the desktop's), zh_TW or en"},
        {"speech", Kind::Switch, 0, 0, &Settings::speech_, nullptr, "read the game aloud (on or off; V switches it)"},
        {"gamepad", Kind::Switch, 0, 0, &Settings::gamepad_, nullptr, "play with a game controller (on or off)"},
        {"fast_forward", Kind::Whole, Settings::kMinFastForward, Settings::kMaxFastForward, nullptr,
         &Settings::fastForward_, "fast-forward speed: ticks per frame while Tab is held or F is on, 2 to 8"},
    };

    static const Key* Find(const std::string& name) {
        for (const auto& k : kKeys)
            if (name == k.name) return &k;
        return nullptr;
    }

    // Stores the parsed text in the member the key points to. On false nothing has been stored,
    // since each branch assigns only after its text was accepted.
    static bool Read(Settings& s, const Key& key, const std::string& text) {
        switch (key.kind) {
            case Kind::Switch:
                return ParseSwitch(text, s.*key.onOff);
            case Kind::Scale:
                // Tested before the range, because automatic is stored as 0 while the key's range
                // starts at 1. The word is therefore the only way to ask for it in the file;
                // "scale = 0" is refused.
                if (Lower(text) == "auto") {
                    s.*key.number = Settings::kAutomaticScale;
                    return true;
                }
                return ParseWhole(text, key.lo, key.hi, s.*key.number);
            case Kind::Whole:
                return ParseWhole(text, key.lo, key.hi, s.*key.number);
            case Kind::Language:
                // The code must match exactly, case included, unlike the switch words and "auto"
                // for the scale.
                for (int i = key.lo; i <= key.hi; ++i)
                    if (text == Settings::kLanguageChoices[i]) return (s.*key.number = i, true);
                return false;
        }
        return false;
    }

    // Gives each value in a form Read accepts, so a saved file loads back to the same settings. A
    // change to the wording here needs the matching change in Read.
    static std::string Write(const Settings& s, const Key& key) {
        switch (key.kind) {
            case Kind::Switch:
                return s.*key.onOff ? "on" : "off";
            case Kind::Scale:
                return s.*key.number == Settings::kAutomaticScale ? "auto" : std::to_string(s.*key.number);
            case Kind::Whole:
                return std::to_string(s.*key.number);
            case Kind::Language:
                return Settings::kLanguageChoices[s.*key.number];
        }
        return {};
    }

    static std::string Expected(const Key& key) {
        switch (key.kind) {
            case Kind::Switch:
                return "on or off";
            case Kind::Scale:
                return "auto or 1 to " + std::to_string(key.hi);
            case Kind::Whole:
                return std::to_string(key.lo) + " to " + std::to_string(key.hi);
            case Kind::Language:
                return "auto, zh_TW or en";
        }
        return {};
    }
};

bool Settings::SetLanguage(const std::string& code) {
    for (int i = 0; i < static_cast<int>(std::size(kLanguageChoices)); ++i)
        if (code == kLanguageChoices[i]) {
            languageChoice_ = i;
            return true;
        }
    return false;
}

// Clamping makes any negative scale 0, which means automatic, and turns 12 into 8.
void Settings::SetScale(int scale) { scale_ = std::clamp(scale, kAutomaticScale, kMaxScale); }
void Settings::SetMusicVolume(int volume) { musicVolume_ = std::clamp(volume, 0, kMaxVolume); }
void Settings::SetEffectsVolume(int volume) { effectsVolume_ = std::clamp(volume, 0, kMaxVolume); }
void Settings::SetFastForward(int ticksPerFrame) {
    fastForward_ = std::clamp(ticksPerFrame, kMinFastForward, kMaxFastForward);
}

void Settings::FromText(const std::string& text, const std::string& source) {
    // The assignment below resets every member, including warnings, kept lines and the unread
    // mark; only the path has to survive it.
    std::string path = path_;
    *this = Settings();
    path_ = path;
    std::size_t dropped = 0;
    // Keeps the first ten messages and counts the rest: 13 bad lines give ten warnings and one
    // closing line that reports 3 more.
    auto warn = [&](int line, const std::string& what) {
        if (warnings_.size() < kMaxWarnings)
            warnings_.push_back(source + ":" + std::to_string(line) + ": " + what);
        else
            ++dropped;
    };
    std::istringstream in(text);
    std::string raw;
    for (int lineNo = 1; std::getline(in, raw); ++lineNo) {
        std::string line = Trim(raw);
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        auto eq = line.find('=');
        // A line without '=' leaves the key empty, which IsKeyName rejects, so eq is a real
        // position when the value is cut out below. Only the first '=' splits the line; later ones
        // belong to the value.
        std::string key = eq == std::string::npos ? std::string() : Lower(Trim(line.substr(0, eq)));
        if (!IsKeyName(key)) {
            warn(lineNo, "not a 'key = value' entry, ignored");
            continue;
        }
        std::string value = Trim(line.substr(eq + 1));
        const auto* known = SettingsKeys::Find(key);
        if (!known) {
            warn(lineNo, "unknown setting '" + qel::util::PrintableText(key) + "', ignored");
            // Held apart from the known settings so that ToText can append the line, trimmed at
            // both ends, after them.
            keptLines_.push_back(line);
            continue;
        }
        // A rejected value puts this copy back. Entries apply in file order, so of several valid
        // ones for the same key the last wins.
        Settings before = *this;
        if (!SettingsKeys::Read(*this, *known, value)) {
            *this = before;
            warn(lineNo, "setting '" + qel::util::PrintableText(key) + "' needs " + SettingsKeys::Expected(*known) +
                             ", not '" + qel::util::PrintableText(value) + "'; the default is kept");
        }
    }
    if (dropped) warnings_.push_back(source + ": " + std::to_string(dropped) + " more damaged lines ignored");
}

void Settings::Load(const std::string& path) {
    path_ = path;
    std::string text, why;
    // An empty path is treated like a missing file: the defaults apply and no read is attempted.
    const auto read = path.empty() ? qel::platform::BoundedRead::Missing
                                   : qel::platform::ReadBoundedFile(path, kMaxFileBytes, text, &why);
    FromText(text, path);
    // Must come after FromText, whose reset would clear the mark and let Save replace the file.
    unread_ = read == qel::platform::BoundedRead::Refused;
    if (unread_) {
        unreadWhy_ = why;
        // Placed first, so the reason for running on defaults leads the list.
        warnings_.insert(warnings_.begin(), path + ": not read (" + why + "); the defaults are used, and the file is left as it is");
    }
}

std::string Settings::ToText() const {
    std::string out = "# Raising the Heavenly Ward: settings. The game rewrites this file when they change.\n";
    // Each setting becomes a blank line, a '#' line with its explanation and an entry such as
    // "music_volume = 100". The '#' lines are skipped on reading.
    for (const auto& key : SettingsKeys::kKeys) {
        out += "\n# ";
        out += key.comment;
        out += '\n';
        out += key.name;
        out += " = " + SettingsKeys::Write(*this, key) + '\n';
    }
    // These keys are unknown again at the next load and so are kept again. The heading starts with
    // '#' and is skipped, so it does not pile up from save to save.
    if (!keptLines_.empty()) {
        out += "\n# Not known to this version, kept as they were\n";
        for (const auto& line : keptLines_) out += line + '\n';
    }
    return out;
}

bool Settings::Save(std::string* error) const {
    if (path_.empty()) return true;
    // Whatever lies at the name was not read, so the player may still want it: it is not replaced.
    if (unread_) {
        if (error) *error = path_ + " was not read (" + unreadWhy_ + ") and is not replaced";
        return false;
    }
    std::filesystem::path dir = std::filesystem::path(path_).parent_path();
    std::error_code ec;
    // A bare file name has no parent and needs no directory. Failure is reported through ec, which
    // stays clear when the directory already exists or this step is skipped.
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    if (ec) {
        if (error) *error = "cannot make the directory " + dir.string() + ": " + ec.message();
        return false;
    }
    return qel::util::WriteFileAtomically(path_, ToText(), error);
}

Settings& GameSettings() {
    // Created with the defaults at the first call. Until Load gives it a path, Save succeeds
    // without writing.
    static Settings settings;
    return settings;
}
