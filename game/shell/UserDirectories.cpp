#include "game/shell/UserDirectories.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string_view>
#include <system_error>

#include "game/memories/EndingGallery.h"
#include "game/memories/GrowthHistory.h"
#include "game/memories/SaveWithHistory.h"
#include "game/state/SaveFile.h"
#include "qel/platform/BoundedFile.h"
#include "qel/platform/UserAccount.h"
#include "qel/util/AtomicFile.h"
#include "qel/util/PrintableText.h"

namespace user_dirs {

namespace {

namespace fs = std::filesystem;

// The player's files an earlier version kept in the game directory, by the end of their names:
// the saves, the growth history beside each, and the ending gallery.
constexpr std::string_view kMovedFileEnds[] = {".sav", ".hist", "gallery.txt"};

// The files read here are a few hundred bytes; anything past this is not one of them.
constexpr std::size_t kMaxUserFileBytes = std::size_t{1} << 20;

// $HOME, else the home folder of the account (a session started without $HOME still has one);
// empty when neither says.
std::string HomeOf(const Environment& env, const AccountHome& accountHome) {
    const std::string home = env("HOME");
    return home.empty() ? accountHome() : home;
}

// An XDG base directory: the variable when it holds an absolute path, else the default under the
// home folder (the current folder when there is none).
std::string XdgDir(const Environment& env, const std::string& home, const char* variable, const char* underHome) {
    const std::string value = env(variable);
    if (!value.empty() && value[0] == '/') return value;
    return (fs::path(home.empty() ? "." : home) / underHome).string();
}

// XDG_PICTURES_DIR as user-dirs.dirs gives it: XDG_PICTURES_DIR="$HOME/Pictures" (the only form
// the file uses: an absolute path or one starting with $HOME/).
std::string UserDirsPictures(const Environment& env, const std::string& home) {
    std::string text;
    const fs::path file = fs::path(XdgDir(env, home, "XDG_CONFIG_HOME", ".config")) / "user-dirs.dirs";
    if (qel::platform::ReadBoundedFile(file.string(), kMaxUserFileBytes, text) != qel::platform::BoundedRead::Read)
        return {};
    std::istringstream in(text);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        if (line.compare(0, key.size(), key) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') return {};
        value = value.substr(1, value.size() - 2);
        if (value.compare(0, 6, "$HOME/") == 0) return home.empty() ? "" : home + value.substr(5);
        return value[0] == '/' ? value : "";
    }
    return {};
}

bool HasGameData(const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir / "Data", ec);
}

bool ReadWhole(const fs::path& path, std::string& bytes, std::string* why) {
    return qel::platform::ReadBoundedFile(path.string(), kMaxUserFileBytes, bytes, why) == qel::platform::BoundedRead::Read;
}

}  // namespace

std::string ProcessEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string AccountHomeOfUser() { return qel::platform::AccountHomeDirectory(); }

std::string ProgramDirectory() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.parent_path().string();
}

GameDirectories FindGameDirectories(const RunOptions& options, const std::string& programDir,
                                    const Environment& env, const AccountHome& accountHome) {
    GameDirectories dirs;
    const std::string home = HomeOf(env, accountHome);
    const fs::path xdgData = XdgDir(env, home, "XDG_DATA_HOME", ".local/share");
    const fs::path playScriptDir = xdgData / kPlayScriptFolder;

    // A game directory named by the caller holds the data and, unless told otherwise, the saves.
    std::string named = options.dataDir.empty() ? env("QEL_GAME_DIR") : options.dataDir;
    if (!named.empty()) {
        dirs.dataDir = named;
        dirs.dataTried.push_back(named);
    } else {
        std::vector<fs::path> candidates;
        if (!programDir.empty()) {
            candidates.push_back(fs::path(programDir).parent_path() / "share" / kProgramName);  // installed
            candidates.push_back(fs::path(programDir) / "share" / kProgramName);  // the build tree
        }
        candidates.push_back(playScriptDir);
        for (const auto& c : candidates) {
            dirs.dataTried.push_back(c.lexically_normal().string());
            if (dirs.dataDir.empty() && HasGameData(c)) dirs.dataDir = c.lexically_normal().string();
        }
    }

    const fs::path userSaves = xdgData / kProgramName / "saves";
    if (!options.saveDir.empty())
        dirs.saveDir = options.saveDir;
    else if (!named.empty())
        dirs.saveDir = named;
    else
        dirs.saveDir = userSaves.string();
    // Saves of earlier versions lay in the game directory ./play.sh made; they join the player's own
    // save folder, however it was named.
    if (fs::path(dirs.saveDir).lexically_normal() == userSaves.lexically_normal())
        dirs.oldSaveDir = playScriptDir.string();

    const std::string pictures = env("XDG_PICTURES_DIR").empty() ? UserDirsPictures(env, home) : env("XDG_PICTURES_DIR");
    std::error_code ec;
    if (!pictures.empty() && pictures[0] == '/' && fs::is_directory(pictures, ec))
        dirs.screenshotDir = pictures;
    else if (!dirs.oldSaveDir.empty())
        dirs.screenshotDir = (xdgData / kProgramName / "screenshots").string();  // beside the saves
    else
        dirs.screenshotDir = (fs::path(dirs.saveDir) / "screenshots").string();  // inside a named folder

    if (!options.settingsFile.empty())
        dirs.settingsFile = options.settingsFile;
    else if (!options.headless)
        dirs.settingsFile = (fs::path(XdgDir(env, home, "XDG_CONFIG_HOME", ".config")) / kProgramName / "settings.ini").string();
    return dirs;
}

std::vector<std::string> MoveOldSaves(const std::string& from, const std::string& to) {
    std::vector<std::string> lines;
    std::error_code ec;
    if (from.empty() || !fs::is_directory(from, ec)) return lines;
    if (fs::equivalent(from, to, ec)) return lines;
    std::vector<fs::path> saves;
    for (const auto& entry : fs::directory_iterator(from, ec)) {
        std::error_code typeError;
        const std::string name = entry.path().filename().string();
        const bool playerFile = std::any_of(std::begin(kMovedFileEnds), std::end(kMovedFileEnds),
                                            [&](std::string_view end) { return name.ends_with(end); });
        if (playerFile && entry.is_regular_file(typeError) && !entry.is_symlink(typeError))
            saves.push_back(entry.path());
    }
    if (saves.empty()) return lines;
    fs::create_directories(to, ec);
    if (ec) {
        lines.push_back("cannot make the save folder " + to + ": " + ec.message() + "; the saves stay in " + from);
        return lines;
    }
    std::sort(saves.begin(), saves.end());
    for (const auto& source : saves) {
        const fs::path target = fs::path(to) / source.filename();
        // A name in the folder may hold anything, terminal controls included: it is shown escaped.
        const std::string name = qel::util::PrintableText(source.filename().string());
        if (fs::exists(fs::symlink_status(target, ec))) {
            lines.push_back("left " + name + " in " + from + ": a save of that name is already in " + to);
            continue;
        }
        // Copied through the atomic writer, checked, and only then removed from the old place.
        std::string bytes, copied, error;
        if (!ReadWhole(source, bytes, &error)) {
            lines.push_back("cannot read " + name + " in " + from + " (" + error + "); it stays where it is");
            continue;
        }
        if (!qel::util::WriteFileAtomically(target.string(), bytes, &error)) {
            lines.push_back("cannot move " + name + " to " + to + ": " + error + "; it stays in " + from);
            continue;
        }
        if (!ReadWhole(target, copied, &error) || copied != bytes) {
            lines.push_back("the copy of " + name + " in " + to + " does not match; the old file stays in " + from);
            continue;
        }
        fs::remove(source, ec);
        lines.push_back("moved " + name + " from " + from + " to " + to +
                        (ec ? " (the old file could not be removed: " + ec.message() + ")" : ""));
    }
    return lines;
}

namespace {

// The saves of a folder by name: the twelve slots and the autosave.
std::vector<std::string> SaveFileNames() {
    std::vector<std::string> names;
    for (int32_t slot = 1; slot <= save_file::kSlotCount; ++slot)
        names.push_back(static_cast<const char*>(save_file::SlotFileName(slot)));
    names.push_back(save_file::kAutosaveFileName);
    return names;
}

}  // namespace

std::vector<std::string> PlayerFileNames() {
    std::vector<std::string> names;
    for (const std::string& save : SaveFileNames()) {
        names.push_back(save);
        names.push_back(GrowthHistory::SidePathFor(save));
        names.push_back(GrowthHistory::PendingPathFor(save));
    }
    names.push_back(EndingGallery::kFileName);
    return names;
}

std::vector<std::string> TidySaveFolder(const std::string& dir) {
    std::vector<std::string> lines = qel::util::RemoveLeftoverTemps(dir, PlayerFileNames());
    for (const std::string& save : SaveFileNames())
        if (std::string line = memories::SettlePendingHistory((fs::path(dir) / save).string()); !line.empty())
            lines.push_back(std::move(line));
    return lines;
}

}  // namespace user_dirs
