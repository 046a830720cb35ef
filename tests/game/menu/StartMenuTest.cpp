// The start menu run the way the program runs it: a headless host, a script of clicks, the
// record dumped at the end. No game data is needed: the menu's items and slots are fixed areas.
#include <gtest/gtest.h>

#include "support/GameHarness.h"
#include "support/Msgfmt.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/shell/GameApp.h"
#include "game/shell/GameIntegration.h"
#include "game/shell/Language.h"
#include "game/shell/ViewIds.h"
#include "game/sim/GameFlowControl.h"
#include "game/sim/MainGameView.h"
#include "game/state/RecordJson.h"
#include "game/state/SaveFile.h"
#include "game/state/StartMenuView.h"
#include "qel/audio/QelAudio.h"
#include "qel/compositor/QelOffScreenBuffer.h"

namespace fs = std::filesystem;

namespace {

// Script lines that reach the menu and open its load list: a click ends the logo clip, then
// the load item is highlighted and chosen.
constexpr const char* kOpenLoadList = "3 lclick 300 200\n4 move 60 300\n5 lclick 60 300\n";
// Centres of slot 1 (left column, first row) and slot 8 (right column, second row).
constexpr int kSlot1X = 240, kSlot1Y = 155;
constexpr int kSlot8X = 400, kSlot8Y = 190;

struct Game : test_support::GameObjects {

    StartMenuView& Menu() { return *static_cast<StartMenuView*>(integration.FindView(kStartMenuViewId)); }
};

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class StartMenuRun : public ::testing::Test {
protected:
    void SetUp() override {
        char cwd[PATH_MAX];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        startDir = cwd;
        std::string pattern = (fs::temp_directory_path() / "startmenu-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        gameDir = pattern;
        // The program refuses to start without its data: lend it the default game data, and
        // keep the saves this test writes in the temporary directory.
        REQUIRE_GAME_DIR();
        for (const char* name : {"Data", "Music", "LOGO.AVI", "STAFF.AVI"})
            fs::create_symlink(test_support::GameDir() / name, gameDir / name);
    }
    void TearDown() override {
        ASSERT_EQ(chdir(startDir.c_str()), 0);
        fs::remove_all(gameDir);
    }

    fs::path Slot(int32_t slot) const { return gameDir / static_cast<const char*>(save_file::SlotFileName(slot)); }

    // Runs the program headless over the game directory, with the settings file `settings` if
    // one is given; the trace is returned in `trace`.
    int Run(Game& game, const std::string& script, std::string& trace, const std::string& settings = "") {
        std::ofstream(gameDir / "script.txt") << script;
        RunOptions options;
        options.headless = true;
        options.seed = 1;
        options.dataDir = gameDir.string();
        options.scriptFile = (gameDir / "script.txt").string();
        options.settingsFile = settings;
        options.trace = true;
        options.dumpStateFile = (gameDir / "state.json").string();
        testing::internal::CaptureStdout();
        const int status = CGameApp().Run(options, game.integration, game.flow, game.buffer, game.audio);
        trace = testing::internal::GetCapturedStdout();
        EXPECT_EQ(chdir(startDir.c_str()), 0);
        return status;
    }

    // A scripted run of the menu and where it must end.
    struct MenuCase {
        const char* what;
        std::string script;
        uint32_t status;      // the view current at the end
        bool loadMode;
        int32_t item;         // the highlighted item, when the menu is current
        const char* traced;   // a line the trace must hold
    };
    template <size_t N>
    void ExpectMenuRuns(const MenuCase (&cases)[N]) {
        for (const MenuCase& c : cases) {
            SCOPED_TRACE(c.what);
            Game game;
            std::string trace;
            ASSERT_EQ(Run(game, c.script, trace), 0);
            EXPECT_NE(trace.find(c.traced), std::string::npos) << trace;
            EXPECT_EQ(game.integration.GetCurrentStatus(), c.status);
            EXPECT_EQ(game.Menu().IsLoadMode(), c.loadMode);
            if (c.status == kStartMenuViewId) EXPECT_EQ(game.Menu().GetHighlightedItem(), c.item);
        }
    }

    std::string startDir;
    fs::path gameDir;
};

// A record far from a new game's, so that a load that did not happen cannot pass.
DaughterRecord SavedRecord() {
    DaughterRecord record;
    EXPECT_TRUE(record.NewGame(2));
    record.attributes.base[0] = 321;
    record.attributes.base[5] = 654;
    record.attributes.money = 4321;
    record.calendar.SetYear(12);
    record.calendar.SetMonth(7);
    record.calendar.SetDay(16);
    record.court.SetRank(3);
    record.belongings.soups[2] = 5;
    record.schedule.carryKind = 4;
    record.schedule.carryDays = 2;
    return record;
}

TEST_F(StartMenuRun, AClickOnASavedSlotLoadsItStartsAHalfMonthAndShowsTheMainScreen) {
    ASSERT_TRUE(SavedRecord().Save(Slot(1).c_str()));
    Game game;
    std::string trace;
    const std::string script = std::string(kOpenLoadList) + "6 move " + std::to_string(kSlot1X) + " " +
                               std::to_string(kSlot1Y) + "\n7 lclick 1 1\n7 quit\n";
    ASSERT_EQ(Run(game, script, trace), 0);

    EXPECT_NE(trace.find("T7 load 1 ok\n"), std::string::npos) << trace;
    EXPECT_NE(trace.find("T7 view 10006\n"), std::string::npos) << trace;
    EXPECT_EQ(game.integration.GetCurrentStatus(), static_cast<uint32_t>(kMainGameViewId));
    // The main screen takes the flag on its first tick; the run ends before that tick.
    EXPECT_EQ(static_cast<MainGameView*>(game.integration.FindView(kMainGameViewId))->linesPending, 1);

    const DaughterRecord& d = game.integration.daughter;
    EXPECT_EQ(d.attributes.guardian, 2);
    EXPECT_EQ(d.attributes.base[0], 321);
    EXPECT_EQ(d.attributes.money, 4321);
    EXPECT_EQ(d.calendar.year, 12);
    EXPECT_EQ(d.calendar.month, 7);
    EXPECT_EQ(d.calendar.day, 16);
    EXPECT_EQ(d.court.rank, 3);
    EXPECT_EQ(d.belongings.soups[2], 5);

    // The dumped record is the one the program ended with.
    const std::string json = ReadText(gameDir / "state.json");
    EXPECT_EQ(json, RecordToJson(d) + "\n");
    for (const char* line : {"\"guardian\": 2,", "\"money\": 4321,", "\"base\": [321, ", "\"year\": 12,",
                             "\"rank\": 3"})
        EXPECT_NE(json.find(line), std::string::npos) << line << "\n" << json;
}

// A loaded record keeps the music byte its save holds; the main screen plays only when that
// byte is set and the player's setting lets music play. The setting silences, it never writes
// the record.
TEST_F(StartMenuRun, ALoadedSaveKeepsItsMusicSwitchAndTheSettingOnlySilencesIt) {
    struct Case {
        unsigned char saved;
        const char* setting;
        bool plays;
    };
    constexpr Case kCases[] = {{0, "on", false}, {1, "on", true}, {1, "off", false}, {0, "off", false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE("saved musicOn " + std::to_string(c.saved) + ", music = " + c.setting);
        DaughterRecord saved = SavedRecord();
        saved.musicOn = c.saved;
        ASSERT_TRUE(saved.Save(Slot(1).c_str()));
        const std::string savedBytes = ReadText(Slot(1));
        const fs::path settings = gameDir / "settings.ini";
        std::ofstream(settings) << "music = " << c.setting << "\n";

        Game game;
        std::string trace;
        const std::string script = std::string(kOpenLoadList) + "6 move " + std::to_string(kSlot1X) + " " +
                                   std::to_string(kSlot1Y) + "\n7 lclick 1 1\n40 quit\n";
        ASSERT_EQ(Run(game, script, trace, settings.string()), 0);

        const size_t mainScreen = trace.find("T7 view 10006\n");
        ASSERT_NE(mainScreen, std::string::npos) << trace;
        EXPECT_EQ(game.integration.daughter.musicOn, c.saved);
        EXPECT_EQ(trace.find("cd play", mainScreen) != std::string::npos, c.plays) << trace;
        EXPECT_EQ(ReadText(Slot(1)), savedBytes);
    }
}

TEST_F(StartMenuRun, ARefusedSlotChangesNeitherTheRecordNorTheMenu) {
    std::string valid;
    ASSERT_TRUE(SavedRecord().Save(Slot(12).c_str()));
    valid = ReadText(Slot(12));
    ASSERT_EQ(valid.size(), save_file::kFileBytes);

    struct Case {
        const char* what;
        std::string bytes;  // empty: no file at all
    };
    std::string badHeader = valid;
    badHeader[4] = 7;
    const Case cases[] = {
        {"no file", ""},
        {"cut short", valid.substr(0, 300)},
        {"header values not 0..9", badHeader},
        {"longer than a save", valid + "extra"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(Slot(8));
        if (!c.bytes.empty()) std::ofstream(Slot(8), std::ios::binary) << c.bytes;
        Game game;
        const std::string before = RecordToJson(game.integration.daughter);
        std::string trace;
        const std::string script = std::string(kOpenLoadList) + "6 move " + std::to_string(kSlot8X) + " " +
                                   std::to_string(kSlot8Y) + "\n7 lclick 1 1\n9 quit\n";
        ASSERT_EQ(Run(game, script, trace), 0);
        EXPECT_NE(trace.find("T7 load 8 failed\n"), std::string::npos) << trace;
        EXPECT_EQ(trace.find("view 10006"), std::string::npos) << trace;
        EXPECT_EQ(game.integration.GetCurrentStatus(), static_cast<uint32_t>(kStartMenuViewId));
        EXPECT_TRUE(game.Menu().IsLoadMode());
        EXPECT_EQ(game.Menu().GetHighlightedSlot(), 8);
        EXPECT_EQ(RecordToJson(game.integration.daughter), before);
    }
}

TEST_F(StartMenuRun, MenuItemsFollowThePointerAndActOnTheHighlightedOne) {
    const MenuCase cases[] = {
        {"new game opens the story", "3 lclick 300 200\n5 lclick 500 20\n9 quit\n", kOpeningViewId, false, 0,
         "T5 view 10002\n"},
        {"the pointer off the items keeps the highlight", "3 lclick 300 200\n4 move 60 300\n5 move 600 20\n9 quit\n",
         kStartMenuViewId, false, 1, "T3 cd play 14\n"},
        {"a right click closes the load list", std::string(kOpenLoadList) + "7 rclick 400 400\n9 quit\n",
         kStartMenuViewId, false, 1, "T3 view 10003\n"},
        {"a right click in the menu does nothing", "3 lclick 300 200\n4 move 60 340\n5 rclick 60 340\n9 quit\n",
         kStartMenuViewId, false, 2, "T3 view 10003\n"},
        {"the hidden item", "3 lclick 300 200\n4 move 360 460\n5 lclick 0 0\n9 quit\n", kStartMenuViewId, false, 3,
         "T3 view 10003\n"},
    };
    ExpectMenuRuns(cases);
}

// The pad's keys reach the menu as their keyboard twins: the D-pad and the stick move the
// highlight, A and Start choose, B closes the load list.
TEST_F(StartMenuRun, ThePadMovesTheHighlightAndChoosesAsTheKeysDo) {
    const std::string reach = "3 pad a\n";  // A ends the logo clip as Enter does
    const MenuCase cases[] = {
        {"A ends the logo clip", reach + "9 quit\n", kStartMenuViewId, false, StartMenuView::NewGameItem,
         "T3 view 10003\n"},
        {"down highlights the load item", reach + "5 pad down\n9 quit\n", kStartMenuViewId, false,
         StartMenuView::LoadItem, "T3 view 10003\n"},
        {"down, down, up", reach + "5 pad down\n5 pad down\n6 pad up\n9 quit\n", kStartMenuViewId, false,
         StartMenuView::LoadItem, "T3 view 10003\n"},
        {"A chooses the highlighted item", reach + "5 pad down\n6 pad a\n9 quit\n", kStartMenuViewId, true,
         StartMenuView::LoadItem, "T3 view 10003\n"},
        {"B closes the load list", reach + "5 pad down\n6 pad a\n7 pad b\n9 quit\n", kStartMenuViewId, false,
         StartMenuView::LoadItem, "T3 view 10003\n"},
        {"Start chooses as A does", reach + "5 pad start\n9 quit\n", kOpeningViewId, false, 0, "T5 view 10002\n"},
        {"the stick held past half way is one step", reach + "5 padaxis lefty 20000\n6 padaxis lefty 14000\n"
                                                      "7 padaxis lefty 30000\n9 quit\n",
         kStartMenuViewId, false, StartMenuView::LoadItem, "T3 view 10003\n"},
        {"the stick let go and pushed again is two", reach + "5 padaxis lefty 20000\n6 padaxis lefty 0\n"
                                                      "7 padaxis lefty 20000\n9 quit\n",
         kStartMenuViewId, false, StartMenuView::QuitItem, "T3 view 10003\n"},
        {"the stick up goes round to the last item", reach + "5 padaxis lefty -32768\n9 quit\n", kStartMenuViewId,
         false, StartMenuView::SettingsItem, "T3 view 10003\n"},
    };
    ExpectMenuRuns(cases);
}

TEST_F(StartMenuRun, NewGameLeavesTheLinesToTheMainScreen) {
    Game game;
    std::string trace;
    ASSERT_EQ(Run(game, "3 lclick 300 200\n5 lclick 70 270\n5 quit\n", trace), 0);
    EXPECT_NE(trace.find("T5 view 10002\n"), std::string::npos) << trace;
    EXPECT_EQ(static_cast<MainGameView*>(game.integration.FindView(kMainGameViewId))->linesPending, 1);
}

TEST_F(StartMenuRun, TheQuitItemClosesTheMusicAndEndsWithStatusZeroAtOnce) {
    Game game;
    std::string trace;
    // The script's quit is at tick 30: the program must end at tick 5, before it.
    ASSERT_EQ(Run(game, "3 lclick 300 200\n4 move 60 340\n5 lclick 60 340\n30 quit\n", trace), 0);
    EXPECT_NE(trace.find("T5 cd stop\n"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("T6 "), std::string::npos) << trace;
    EXPECT_FALSE(game.integration.cdPlayer.IsOpen());
}

// The language control switches every text of the menu at once and keeps the choice in the
// settings: a small English catalogue in the test's own game directory tells the languages apart.
TEST_F(StartMenuRun, TheLanguageControlSwitchesTheMenusTextsAtOnceAndKeepsTheChoice) {
    fs::create_directories(gameDir / "Locale");
    ASSERT_FALSE(CompileCatalogue((gameDir / "Locale" / "en").string(),
                                  CatalogueHeader() + "msgctxt \"start menu: joke\"\nmsgid \"大色狼！\"\nmsgstr \"You rascal!\"\n\n"
                                                      "msgctxt \"save slot: autosave\"\nmsgid \"自動存檔：尚無\"\nmsgstr \"Autosave: none\"\n")
                     .empty());
    const fs::path settings = gameDir / "settings.ini";
    std::ofstream(settings) << "language = zh_TW\n";
    auto texts = [&](const char* name) { return ReadText(gameDir / name); };
    auto saysLanguage = [&](const char* code) {
        return ReadText(settings).find(std::string("\nlanguage = ") + code + "\n") != std::string::npos;
    };
    // Reach the menu, switch with the mouse, show the joke and open the load list.
    const std::string reach = "3 lclick 300 200\n";
    const std::string joke = "move 308 450\n", jokeClick = "lclick 308 450\n";
    {
        Game game;
        std::string trace;
        const std::string script = reach + "4 texts " + (gameDir / "zh1.jsonl").string() + "\n5 move 60 420\n6 lclick 60 420\n7 " +
                                   joke + "8 " + jokeClick + "9 texts " + (gameDir / "en1.jsonl").string() + "\n10 move 60 300\n11 lclick 60 300\n"
                                   "12 texts " + (gameDir / "en1list.jsonl").string() + "\n13 quit\n";
        ASSERT_EQ(Run(game, script, trace, settings.string()), 0);
        EXPECT_NE(trace.find("T6 language en\n"), std::string::npos) << trace;
        EXPECT_NE(texts("zh1.jsonl").find("\"text\":\"繁體中文\""), std::string::npos) << texts("zh1.jsonl");
        EXPECT_NE(texts("en1.jsonl").find("\"text\":\"English\""), std::string::npos) << texts("en1.jsonl");
        EXPECT_NE(texts("en1.jsonl").find("\"text\":\"You rascal!\""), std::string::npos) << texts("en1.jsonl");
        EXPECT_NE(texts("en1list.jsonl").find("\"text\":\"Autosave: none\""), std::string::npos) << texts("en1list.jsonl");
        EXPECT_TRUE(saysLanguage("en")) << ReadText(settings);
    }
    {
        // The next start reads the choice; the keyboard reaches the control (from the joke, down
        // past the new game, load, quit and gallery items) and switches back.
        Game game;
        std::string trace;
        const std::string script = reach + "4 " + joke + "5 " + jokeClick + "6 texts " + (gameDir / "en2.jsonl").string() +
                                   "\n7 key 0x28\n8 key 0x28\n9 key 0x28\n10 key 0x28\n11 key 0x28\n12 key 0x0D\n13 " + joke + "14 " +
                                   jokeClick + "15 texts " + (gameDir / "zh2.jsonl").string() + "\n16 quit\n";
        ASSERT_EQ(Run(game, script, trace, settings.string()), 0);
        EXPECT_NE(texts("en2.jsonl").find("\"text\":\"You rascal!\""), std::string::npos) << texts("en2.jsonl");
        EXPECT_NE(trace.find("T12 language zh_TW\n"), std::string::npos) << trace;
        EXPECT_NE(texts("zh2.jsonl").find("\"text\":\"大色狼！\""), std::string::npos) << texts("zh2.jsonl");
        EXPECT_NE(texts("zh2.jsonl").find("\"text\":\"繁體中文\""), std::string::npos) << texts("zh2.jsonl");
        EXPECT_EQ(texts("zh2.jsonl").find("You rascal!"), std::string::npos) << texts("zh2.jsonl");
        EXPECT_TRUE(saysLanguage("zh_TW")) << ReadText(settings);
    }
    lang::UseLanguage("", "zh_TW");  // the tests after this one start in the reference
}

TEST(StartMenuLanguages, TheControlGoesRoundTheOfferedLanguagesOnly) {
    const struct {
        const char* from;
        const char* next;
    } cases[] = {{"zh_TW", "en"}, {"en", "zh_TW"}, {"qps", "zh_TW"}, {"unknown", "en"}};
    for (const auto& c : cases) EXPECT_STREQ(StartMenuView::NextLanguage(c.from), c.next) << c.from;
}

TEST(StartMenuAreas, ItemsAndSlotsAreTheScreensFixedAreas) {
    struct Case {
        int x, y, item, slot;
    };
    const Case cases[] = {
        {21, 255, 0, 0},  {127, 290, 0, 0},  {21, 291, -1, 0}, {60, 292, 1, 0},  {60, 364, 2, 0},
        {414, 479, 3, 0}, {307, 460, -1, 0}, {162, 138, -1, 1}, {318, 138, -1, 1}, {319, 138, -1, 7},
        {474, 347, -1, 12}, {162, 347, -1, 6}, {475, 200, -1, 0}, {200, 137, -1, 0}, {200, 348, -1, 0},
        {200, 173, -1, 2},  {21, 403, 6, 0},  {127, 438, 6, 0}, {60, 439, -1, 0}, {60, 402, -1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StartMenuView::ItemAt(c.x, c.y), c.item) << c.x << "," << c.y;
        EXPECT_EQ(StartMenuView::SlotAt(c.x, c.y), c.slot) << c.x << "," << c.y;
    }
}

}  // namespace
