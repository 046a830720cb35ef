// The settings page run the way the program runs it, opened from the start menu: each row changed
// by keys, by the pad's twins or by clicks reaches the running game and settings.ini at once, and
// every way out returns to the start menu as it was.
#include <gtest/gtest.h>

#include "support/GameHarness.h"

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "game/shell/GameApp.h"
#include "game/shell/Language.h"
#include "game/shell/SettingsView.h"
#include "game/shell/ViewIds.h"
#include "game/state/StartMenuView.h"

namespace fs = std::filesystem;
using settings_page::Row;

namespace {

// The logo clicked away, the settings plaque chosen: the page is open from tick 6.
constexpr const char* kOpenPage = "3 lclick 300 200\n5 move 70 457\n6 lclick 70 457\n";

// A click on a part of a row's line, at its middle.
std::string Click(int tick, Row row, SettingsView::Part part) {
    // The point is taken from the page's own rectangles, so these clicks follow the layout when
    // rows move. The pointer is moved there first, in the same tick as the click.
    const QelRect r = SettingsView::PartRect(row, part);
    const std::string at = std::to_string((r.left + r.right) / 2) + " " + std::to_string((r.top + r.bottom) / 2);
    return std::to_string(tick) + " move " + at + "\n" + std::to_string(tick) + " lclick " + at + "\n";
}

// Keys, one a tick from tick 7.
std::string Keys(std::initializer_list<const char*> keys) {
    // The page is open from tick 6, so the first key falls on tick 7. The longest list here has
    // eight keys and ends at tick 14, well before the quit at tick 20; a much longer one would be
    // cut off by it.
    std::string lines;
    int tick = 7;
    for (const char* key : keys) lines += std::to_string(tick++) + " " + key + "\n";
    return lines;
}

struct Game : test_support::GameObjects {
    // The cast is unchecked and relies on this id belonging to a StartMenuView.
    StartMenuView& Menu() { return *static_cast<StartMenuView*>(integration.FindView(kStartMenuViewId)); }
};

// Each test gets its own temporary game directory: the data is linked in, while the script, the
// settings and the saves are written there and go with it.
class SettingsPageRun : public ::testing::Test {
protected:
    void SetUp() override {
        char cwd[PATH_MAX];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        // Kept because a run can change the working directory, which Run and TearDown set back.
        startDir = cwd;
        std::string pattern = (fs::temp_directory_path() / "settingspage-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern holds the real directory name only after
        // this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // Set before the game data is checked, so that TearDown can still remove the directory if
        // that check ends SetUp early.
        gameDir = pattern;
        REQUIRE_GAME_DIR();
        // Links, not copies: remove_all deletes the links without following them, so the real game
        // data stays. Locale is among them because the language case needs its catalogue.
        for (const char* name : {"Data", "Music", "LOGO.AVI", "STAFF.AVI", "Locale"})
            fs::create_symlink(test_support::GameDir() / name, gameDir / name);
    }
    void TearDown() override {
        // Back to the starting directory first, so the directory about to be removed is not the
        // current one.
        ASSERT_EQ(chdir(startDir.c_str()), 0);
        fs::remove_all(gameDir);
        // The language belongs to the whole process, and the case that chooses English would
        // otherwise leave it to later tests.
        lang::UseLanguage("", "zh_TW");
    }

    // Runs the program headless over the game directory with `settingsText` as its settings file.
    int Run(Game& game, const std::string& script, const std::string& settingsText, std::string& trace) {
        // Both files are written through temporaries that close at the end of their statement, so
        // they are complete on disk before the program reads them.
        std::ofstream(gameDir / "script.txt") << script;
        std::ofstream(gameDir / "settings.ini") << settingsText;
        RunOptions options;
        options.headless = true;
        options.seed = 1;
        options.dataDir = gameDir.string();
        options.saveDir = (gameDir / "saves").string();
        options.scriptFile = (gameDir / "script.txt").string();
        options.settingsFile = (gameDir / "settings.ini").string();
        options.trace = true;
        // The trace is printed to stdout, so capturing it is how the tests see what happened. What
        // goes to stderr is captured too, and dropped.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        // The caller owns the game objects, so their state can still be examined after the program
        // has ended.
        const int status = CGameApp().Run(options, game.integration, game.flow, game.buffer, game.audio);
        trace = testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(chdir(startDir.c_str()), 0);
        return status;
    }

    std::string SettingsFile() const {
        std::ifstream in(gameDir / "settings.ini");
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::string startDir;
    fs::path gameDir;
};

}  // namespace

// Every case checks the same four things: the page opened and closed, the menu is current with its
// settings item highlighted, the file holds the change, and the running game follows it.
TEST_F(SettingsPageRun, EachRowsChangeReachesTheGameAndTheFileAndEveryWayOutReturnsToTheMenu) {
    struct Case {
        const char* what;
        std::string settings;  // the file before
        std::string script;    // after kOpenPage; each ends by leaving the page
        // Must not be the first line of the file, since it is searched for with a line break on
        // both sides. Empty means that the file must be exactly as it was before.
        const char* line;      // a line of the file after
        std::function<bool(Game&)> took;  // the running game follows the change
    };
    // For cases where the file alone shows the change.
    const auto anything = [](Game&) { return true; };
    // The key cases reach a row by counting downs from the first one: one for the scale, two for
    // the music, three for the effects, four for the language, five for reading aloud, six for the
    // gamepad. A row added or moved shifts these counts, but not the clicks, which name their row.
    // A click on a value goes round at the end, so two clicks take fast_forward from 7 to 2.
    const Case cases[] = {
        {"down, right: the scale", "", Keys({"key 40", "key 39", "key 27"}), "scale = 1", anything},
        {"a click on the scale's right arrow", "scale = 2\n", Click(8, Row::Scale, SettingsView::Part::More) + "10 key 27\n",
         "scale = 3", anything},
        {"a click on the window's left arrow", "", Click(8, Row::Window, SettingsView::Part::Less) + "10 rclick 5 5\n",
         "fullscreen = on", anything},
        {"the music volume by keys", "", Keys({"key 40", "key 40", "key 37", "key 37", "key 27"}), "music_volume = 80",
         [](Game& g) { return g.integration.sounds.GetMusicLevel() == 80 && g.integration.cdPlayer.GetVolume() == 80; }},
        {"the effects volume by the pad's shoulder", "", Keys({"pad down", "pad down", "pad down", "pad lb", "pad b"}),
         "effects_volume = 90", [](Game& g) { return g.integration.sounds.GetEffectsLevel() == 90; }},
        {"the language, twice to the right", "language = auto\n",
         Keys({"key 40", "key 40", "key 40", "key 40", "key 39", "key 39", "key 27"}), "language = en",
         [](Game&) { return std::string(lang::Current().code) == "en"; }},
        {"reading aloud chosen with Enter", "", Keys({"key 40", "key 40", "key 40", "key 40", "key 40", "key 13", "key 27"}),
         "speech = on", [](Game& g) { return g.integration.readAloud.IsOn(); }},
        {"the gamepad off", "", Keys({"key 40", "key 40", "key 40", "key 40", "key 40", "key 40", "key 37", "key 27"}),
         "gamepad = off", anything},
        {"a click on the fast-forward value goes on to the next", "fast_forward = 7\n",
         Click(8, Row::FastForward, SettingsView::Part::Value) + Click(10, Row::FastForward, SettingsView::Part::Value) +
             "12 key 27\n",
         "fast_forward = 2", [](Game& g) { return g.integration.fastForward.TicksPerFrame() == 2; }},
        {"down from the last row goes round to the first", "",
         Keys({"key 38", "key 40", "key 39", "key 27"}), "fullscreen = on", anything},
        {"Enter on the back row leaves; a hand-written line stays", "# mine\nbrightness = 3\n",
         Keys({"key 38", "key 39", "key 13"}), "brightness = 3", anything},
        {"a click on 返回 leaves", "# mine\nscale = 2\n", Click(8, Row::Back, SettingsView::Part::Value), "scale = 2",
         anything},
        {"up from the first row goes round to the last: 返回", "", Keys({"key 38", "key 13"}) + "10 key 27\n",
         "", anything},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New objects for each case, so no volume, view or highlight carries over from the one
        // before.
        Game game;
        std::string trace;
        ASSERT_EQ(Run(game, std::string(kOpenPage) + c.script + "20 quit\n", c.settings, trace), 0);
        EXPECT_NE(trace.find("settings open from 10003\n"), std::string::npos) << trace;
        EXPECT_NE(trace.find("settings close\n"), std::string::npos) << trace;
        EXPECT_EQ(game.integration.GetCurrentStatus(), kStartMenuViewId) << trace;
        EXPECT_EQ(game.Menu().GetHighlightedItem(), StartMenuView::SettingsItem);
        const std::string file = SettingsFile();
        // The line breaks on both sides make this a whole-line match: "scale = 1" would not be
        // found in "scale = 10".
        if (*c.line) EXPECT_NE(file.find("\n" + std::string(c.line) + "\n"), std::string::npos) << file;
        else EXPECT_EQ(file, c.settings) << "nothing changed, nothing written";
        // Asked of the objects the program ran with, so a change that was only written to the file
        // fails here.
        EXPECT_TRUE(c.took(game));
        // View 10002 is the opening story, which the menu's new game item starts.
        EXPECT_EQ(trace.find("view 10002"), std::string::npos) << "a key on the page reached the menu: " << trace;
    }
}

// The arrows stop at the end of the range, unlike the clicks on a value, which go round. Two steps
// right from 100 must leave no trace line for the volume.
TEST_F(SettingsPageRun, AStepPastARowsEndChangesNothingAndWritesNothing) {
    Game game;
    std::string trace;
    // The hand-written line helps the comparison below notice a file that was written out again,
    // even with the same volume.
    const std::string before = "# mine\nmusic_volume = 100\n";
    ASSERT_EQ(Run(game, std::string(kOpenPage) + Keys({"key 40", "key 40", "key 39", "key 39", "key 27"}) + "20 quit\n",
                  before, trace),
              0);
    EXPECT_EQ(trace.find("settings music_volume"), std::string::npos) << trace;
    EXPECT_EQ(SettingsFile(), before);
}
