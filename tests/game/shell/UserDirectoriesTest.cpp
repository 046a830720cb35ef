/*
 * Checks where a run finds its data and keeps saves, settings and screenshots, and what is done
 * with files already lying in those folders: old saves are moved over and the leftovers of a
 * killed game are tidied. The folder lookup takes the environment, the program's folder and the
 * account's home as arguments, so the cases can use made-up values and leave the process's own
 * environment alone. Tests that need real files build them in a work directory of their own. The
 * moving and tidying tests judge both the returned message lines and the files on disk, since each
 * could be right without the other.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "game/memories/GrowthHistory.h"
#include "game/shell/UserDirectories.h"
#include "game/state/DaughterRecord.h"
#include "support/GameHarness.h"
#include "support/HostileFiles.h"

namespace {

namespace fs = std::filesystem;
using test_support::ReadFile;
using test_support::WorkDir;

// Makes the parent folders first, so a test can name a file in a tree that does not exist yet. An
// existing file is replaced, and binary mode keeps the bytes exactly as given, which the
// comparisons of save contents rely on.
void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The returned function holds its own copy of the map, so it stays usable after the argument is
// gone. A name that is not in the map gives an empty string, which means the lookup cannot tell an
// unset variable from an empty one.
user_dirs::Environment Env(std::map<std::string, std::string> vars) {
    return [vars](const char* name) {
        auto it = vars.find(name);
        return it == vars.end() ? std::string() : it->second;
    };
}

}  // namespace

// Where each kind of run finds its data and keeps the player's files.
TEST(UserDirectories, EachRunFindsItsFolders) {
    WorkDir work("userdirs");
    const std::string root = work.Path().string();
    const std::string home = root + "/home";
    // An installed tree: <prefix>/bin/heavenly-ward beside <prefix>/share/heavenly-ward/Data.
    fs::create_directories(root + "/usr/share/heavenly-ward/Data");
    fs::create_directories(root + "/usr/bin");
    // Picture folders have to exist, because one that does not is passed over, as the case with
    // /no/such/dir shows. The other made-up folders, such as /xd, /xc and /g, are not created here
    // and are expected back all the same.
    fs::create_directories(root + "/pics");
    fs::create_directories(home + "/Pictures");
    // The $HOME in this file stands for the HOME a case passes in. Cases whose HOME is root have
    // no such file, so without a usable XDG_PICTURES_DIR their screenshots go to a folder by the
    // saves.
    WriteText(home + "/.config/user-dirs.dirs", "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Pictures\"\n");
    // The arguments, the environment and programDir go in; the last five strings are what must
    // come out, where an empty one means there is none: no data found, no settings file, or no old
    // folder to move saves from. programDir decides whether installed data is found:
    // <root>/usr/bin leads to <root>/usr/share/heavenly-ward, while /nowhere/bin leads to nothing.
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::map<std::string, std::string> env;
        std::string programDir;
        std::string data, saves, settings, screenshots, oldSaves;
    } cases[] = {
        {"installed, fresh HOME",
         {},
         {{"HOME", home}},
         root + "/usr/bin",
         root + "/usr/share/heavenly-ward",
         home + "/.local/share/heavenly-ward/saves",
         home + "/.config/heavenly-ward/settings.ini",
         home + "/Pictures",
         home + "/.local/share/qelgame"},
        {"XDG variables",
         {},
         {{"HOME", home}, {"XDG_DATA_HOME", "/xd"}, {"XDG_CONFIG_HOME", "/xc"}, {"XDG_PICTURES_DIR", root + "/pics"}},
         root + "/usr/bin",
         root + "/usr/share/heavenly-ward",
         "/xd/heavenly-ward/saves",
         "/xc/heavenly-ward/settings.ini",
         root + "/pics",
         "/xd/qelgame"},
        {"relative XDG variables are ignored, a missing pictures folder too",
         {},
         {{"HOME", root}, {"XDG_DATA_HOME", "rel"}, {"XDG_PICTURES_DIR", "/no/such/dir"}},
         root + "/usr/bin",
         root + "/usr/share/heavenly-ward",
         root + "/.local/share/heavenly-ward/saves",
         root + "/.config/heavenly-ward/settings.ini",
         root + "/.local/share/heavenly-ward/screenshots",
         root + "/.local/share/qelgame"},
        {"a game directory keeps its saves, as the tests and ./play.sh use it",
         {"--data-dir", "/g"},
         {{"HOME", root}},
         root + "/usr/bin",
         "/g",
         "/g",
         root + "/.config/heavenly-ward/settings.ini",
         "/g/screenshots",
         ""},
        {"the environment's game directory",
         {},
         {{"HOME", root}, {"QEL_GAME_DIR", "/env"}},
         root + "/usr/bin",
         "/env",
         "/env",
         root + "/.config/heavenly-ward/settings.ini",
         "/env/screenshots",
         ""},
        {"--save-dir wins; headless keeps no settings",
         {"--headless", "--data-dir", "/g", "--save-dir", "/s"},
         {{"HOME", root}},
         root + "/usr/bin",
         "/g",
         "/s",
         "",
         "/s/screenshots",
         ""},
        {"--save-dir on the user's own folder still moves the old saves; --settings names the file",
         {"--headless", "--save-dir", root + "/.local/share/heavenly-ward/saves", "--settings", "/t/s.ini"},
         {{"HOME", root}},
         root + "/usr/bin",
         root + "/usr/share/heavenly-ward",
         root + "/.local/share/heavenly-ward/saves",
         "/t/s.ini",
         root + "/.local/share/heavenly-ward/screenshots",
         root + "/.local/share/qelgame"},
        {"no data anywhere",
         {},
         {{"HOME", home}},
         "/nowhere/bin",
         "",
         home + "/.local/share/heavenly-ward/saves",
         home + "/.config/heavenly-ward/settings.ini",
         home + "/Pictures",
         home + "/.local/share/qelgame"},
    };
    for (const auto& c : cases) {
        // The first entry is the program's own name, as on a real command line. The pointers added
        // after it point into the case's strings, which outlive this pass of the loop.
        std::vector<const char*> argv = {"heavenly-ward"};
        for (const auto& a : c.args) argv.push_back(a.c_str());
        RunOptions options;
        std::string error;
        ASSERT_TRUE(ParseRunOptions(static_cast<int>(argv.size()), argv.data(), options, error)) << error;
        // No account home is passed, since every case here sets HOME; the fallback for a missing
        // HOME has its own test further down.
        const auto dirs = user_dirs::FindGameDirectories(options, c.programDir, Env(c.env));
        EXPECT_EQ(dirs.dataDir, c.data) << c.what;
        EXPECT_EQ(dirs.saveDir, c.saves) << c.what;
        EXPECT_EQ(dirs.settingsFile, c.settings) << c.what;
        EXPECT_EQ(dirs.screenshotDir, c.screenshots) << c.what;
        EXPECT_EQ(dirs.oldSaveDir, c.oldSaves) << c.what;
        if (c.data.empty()) {
            EXPECT_FALSE(dirs.dataTried.empty()) << "the places looked in are named";
        }
    }
}

TEST(UserDirectories, OldSavesMoveOnceAndNoneIsLost) {
    WorkDir work("oldsaves");
    const fs::path from = work.Path() / "qelgame", to = work.Path() / "new" / "saves";
    // Each save is filled with one byte value, so its content tells where it came from: 1 and 2
    // for the old saves, 9 for the one that already lies in the new folder.
    WriteText(from / "rui01.sav", std::string(591, '\1'));
    WriteText(from / "rui02.sav", std::string(591, '\2'));
    WriteText(from / "rui01.hist", "history");
    WriteText(from / "gallery.txt", "endings");
    WriteText(from / "Data" / "IO.QPG", "data stays");
    WriteText(to / "rui02.sav", std::string(591, '\x09'));  // already there: neither file is touched

    auto lines = user_dirs::MoveOldSaves(from.string(), to.string());
    // One line for each of the four files directly in the old folder, in the order of their names,
    // which the checks by index depend on. The Data folder gets no line.
    ASSERT_EQ(lines.size(), 4u);
    // rfind with position 0 can match only at the very start of the line, so this asks whether the
    // line begins with the text.
    EXPECT_EQ(lines[0].rfind("moved gallery.txt from ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("moved rui01.hist from ", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("moved rui01.sav from ", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3].rfind("left rui02.sav in ", 0), 0u) << lines[3];
    EXPECT_EQ(ReadFile((to / "rui01.hist").string()), "history");
    EXPECT_EQ(ReadFile((to / "gallery.txt").string()), "endings");
    EXPECT_EQ(ReadFile((to / "rui01.sav").string()), std::string(591, '\1'));
    EXPECT_FALSE(fs::exists(from / "rui01.sav"));
    EXPECT_EQ(ReadFile((from / "rui02.sav").string()), std::string(591, '\2'));
    EXPECT_EQ(ReadFile((to / "rui02.sav").string()), std::string(591, '\x09'));
    EXPECT_TRUE(fs::exists(from / "Data" / "IO.QPG"));

    // The second start finds only the file it must leave alone, and says so again.
    lines = user_dirs::MoveOldSaves(from.string(), to.string());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("left rui02.sav", 0), 0u) << lines[0];

    // Nothing to move: no folder, the same folder.
    EXPECT_TRUE(user_dirs::MoveOldSaves((work.Path() / "none").string(), to.string()).empty());
    // A folder moved onto itself must not report its files as already there, nor lose them, which
    // the read after this confirms.
    EXPECT_TRUE(user_dirs::MoveOldSaves(to.string(), to.string()).empty());
    EXPECT_EQ(ReadFile((to / "rui01.sav").string()), std::string(591, '\1'));
}

TEST(UserDirectories, ASaveFolderThatCannotBeMadeKeepsTheOldSaves) {
    WorkDir work("oldsaves-blocked");
    const fs::path from = work.Path() / "qelgame";
    WriteText(from / "rui03.sav", std::string(591, '\3'));
    // A plain file where a parent folder is needed makes creating the save folder fail for any
    // user, even one whom missing write permission would not stop.
    WriteText(work.Path() / "file", "x");
    const auto lines = user_dirs::MoveOldSaves(from.string(), (work.Path() / "file" / "saves").string());
    // The failure comes back as a line of text and not as an exception, so a start can show it and
    // go on.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("the saves stay in"), std::string::npos) << lines[0];
    EXPECT_EQ(ReadFile((from / "rui03.sav").string()), std::string(591, '\3'));
}

// What a killed game left in its save folder, tidied by the next start: its temp files go, a
// pending history naming the save there is put in place, one naming a save never written goes.
TEST(UserDirectories, TheNextStartTidiesWhatAKilledGameLeft) {
    WorkDir work("tidy");
    const fs::path saves = work.Path() / "saves";
    DaughterRecord record;
    record.NewGame(AttributeSheet::Crane);
    GrowthHistory history;
    history.Begin(record);
    const std::string slot(591, '\3'), autosave(591, '\4');
    WriteText(saves / "rui01.sav", slot);
    WriteText(saves / "rui01.hist", "the old history");
    // A pending history carries the fingerprint of the save it belongs to. This one matches the
    // bytes of rui01.sav, as when the game was killed after the save was written but before its
    // history was put in place.
    ASSERT_TRUE(history.WriteNaming((saves / "rui01.hist.next").string(), GrowthHistory::FingerprintOf(slot)));
    WriteText(saves / "autosave.sav", autosave);
    WriteText(saves / "autosave.hist", "the autosave's history");
    // This one names the bytes of the slot save, while autosave.sav holds others, so the save it
    // was meant for never arrived. It has to go, and the autosave's present history has to stay.
    ASSERT_TRUE(history.WriteNaming((saves / "autosave.hist.next").string(), GrowthHistory::FingerprintOf(slot)));
    // All three end in ".tmp." and six characters. The last is the temp file of a pending history,
    // which must be removed as a temp file and not be taken for the pending history itself.
    const char* leftovers[] = {"rui05.sav.tmp.AbC123", "gallery.txt.tmp.000000", "autosave.hist.next.tmp.zzzzzz"};
    for (const char* name : leftovers) WriteText(saves / name, "half written");
    // Something follows ".sav" here too, but not in the form of a temp file, so tidying must leave
    // it alone.
    WriteText(saves / "rui05.sav.backup", "the player's own copy");

    const std::vector<std::string> lines = user_dirs::TidySaveFolder(saves.string());
    // Putting one pending history in place and dropping the other adds no lines of its own.
    EXPECT_EQ(lines.size(), 3u) << "one line per temp file removed";
    for (const char* name : leftovers) EXPECT_FALSE(fs::exists(saves / name)) << name;
    EXPECT_TRUE(fs::exists(saves / "rui05.sav.backup"));
    EXPECT_FALSE(fs::exists(saves / "rui01.hist.next"));
    // Serialize gets the fingerprint that WriteNaming was given, so this is the text of the
    // pending file: it has replaced the old history as a whole.
    EXPECT_EQ(ReadFile((saves / "rui01.hist").string()), history.Serialize(GrowthHistory::FingerprintOf(slot)));
    EXPECT_FALSE(fs::exists(saves / "autosave.hist.next"));
    EXPECT_EQ(ReadFile((saves / "autosave.hist").string()), "the autosave's history");
    EXPECT_EQ(ReadFile((saves / "autosave.sav").string()), autosave);
    EXPECT_TRUE(user_dirs::TidySaveFolder(saves.string()).empty()) << "nothing is left to tidy";
}

// An old folder's file too large to be a save stays where it is, and a name with terminal controls
// in it is shown escaped.
TEST(UserDirectories, OldFilesThatAreNotSavesStayAndOddNamesAreShownEscaped) {
    WorkDir work("oldsaves-odd");
    const fs::path from = work.Path() / "qelgame", to = work.Path() / "new" / "saves";
    WriteText(from / "huge.sav", "#");
    // Sets the length to 3 GiB without writing that much data, so where the file system allows
    // sparse files it costs hardly any space. The ull suffix is needed because 3 << 30 is
    // 3221225472, too large for a 32-bit int.
    fs::resize_file(from / "huge.sav", 3ull << 30);
    // The name starts with the escape byte and "[2J", the sequence that clears a terminal's
    // screen, so printing it raw would wipe the messages before it.
    WriteText(from / "\x1b[2Jrui04.sav", std::string(591, '\4'));
    const auto lines = user_dirs::MoveOldSaves(from.string(), to.string());
    ASSERT_EQ(lines.size(), 2u);
    // The odd name comes first because its escape byte sorts before the "h" of huge.sav. Only the
    // message is escaped: the file is moved under its real name, as the last check shows.
    EXPECT_EQ(lines[0].rfind("moved \\x1B[2Jrui04.sav from ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("cannot read huge.sav in " + from.string() + " (larger than 1 MiB); it stays", 0), 0u)
        << lines[1];
    EXPECT_EQ(fs::file_size(from / "huge.sav"), 3ull << 30);
    EXPECT_FALSE(fs::exists(to / "huge.sav"));
    EXPECT_EQ(ReadFile((to / "\x1b[2Jrui04.sav").string()), std::string(591, '\4'));
}

// Without $HOME the folders are found under the account's home folder, as a login would set it;
// only when the account gives none either do they fall back to the current folder.
TEST(UserDirectories, WithoutHomeTheAccountsHomeFolderIsUsed) {
    // HOME unset and HOME empty expect the same folders, since both reach the lookup as an empty
    // string. An XDG variable replaces only its own folder: XDG_DATA_HOME that of the saves,
    // XDG_CONFIG_HOME that of the settings.
    struct Case {
        const char* what;
        std::map<std::string, std::string> env;
        std::string accountHome;
        std::string saves, settings;
    } cases[] = {
        {"HOME unset", {}, "/home/player", "/home/player/.local/share/heavenly-ward/saves",
         "/home/player/.config/heavenly-ward/settings.ini"},
        {"HOME empty", {{"HOME", ""}}, "/home/player", "/home/player/.local/share/heavenly-ward/saves",
         "/home/player/.config/heavenly-ward/settings.ini"},
        {"HOME wins over the account", {{"HOME", "/h"}}, "/home/player", "/h/.local/share/heavenly-ward/saves",
         "/h/.config/heavenly-ward/settings.ini"},
        {"XDG variables still win", {{"XDG_DATA_HOME", "/xd"}, {"XDG_CONFIG_HOME", "/xc"}}, "/home/player",
         "/xd/heavenly-ward/saves", "/xc/heavenly-ward/settings.ini"},
        {"no home anywhere", {}, "", "./.local/share/heavenly-ward/saves", "./.config/heavenly-ward/settings.ini"},
    };
    for (const auto& c : cases) {
        const char* argv[] = {"heavenly-ward"};
        RunOptions options;
        std::string error;
        ASSERT_TRUE(ParseRunOptions(1, argv, options, error)) << error;
        const std::string accountHome = c.accountHome;
        // The account's home comes from a function handed in, so the result does not depend on who
        // runs the test. No data lies near /nowhere/bin, which does not matter here: the save and
        // settings folders are worked out all the same.
        const auto dirs = user_dirs::FindGameDirectories(options, "/nowhere/bin", Env(c.env), [&] { return accountHome; });
        EXPECT_EQ(dirs.saveDir, c.saves) << c.what;
        EXPECT_EQ(dirs.settingsFile, c.settings) << c.what;
    }
}

// user-dirs.dirs is read with the same care as the player's other files: a FIFO or /dev/zero in
// its place neither hangs the start nor fills the memory, and the pictures go beside the saves.
TEST(UserDirectories, AUserDirsFileThatIsNotOneIsPassedOver) {
    WorkDir work("userdirs-hostile");
    const std::string home = work.Path().string();
    fs::create_directories(home + "/.config");
    // The folder exists, so if it is not chosen below, the reason is the unusable user-dirs.dirs
    // and not a missing target.
    fs::create_directories(home + "/Pictures");
    for (const auto& kind : test_support::HostileFiles()) {
        const fs::path file = home + "/.config/user-dirs.dirs";
        // Frees the name for the next kind of object. remove_all does not follow symbolic links,
        // so a link is removed without its target.
        fs::remove_all(file);
        kind.make(file);
        const char* argv[] = {"heavenly-ward"};
        RunOptions options;
        std::string error;
        ASSERT_TRUE(ParseRunOptions(1, argv, options, error)) << error;
        const auto dirs = user_dirs::FindGameDirectories(options, "/nowhere/bin", Env({{"HOME", home}}));
        EXPECT_EQ(dirs.screenshotDir, home + "/.local/share/heavenly-ward/screenshots") << kind.what;
        // The lookup may only read: whatever stands in the file's place must be as it was made.
        EXPECT_TRUE(kind.unchanged(file)) << kind.what;
        fs::remove_all(file);
    }
}
