/*
 * Runs the command-line parser on short argument lists and checks the options it fills in, the
 * help text it offers and the errors it gives. One helper puts a program name in front of each
 * list, as a real argv has, and passes the parser's result and error text straight through.
 * Accepted lists are checked field by field; refused lists are checked by a piece of text the
 * error must hold, so that the player learns which option was wrong.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/shell/RunOptions.h"

namespace {

// The list is taken by value because the program name is inserted into it; the count passed on
// includes that name, so {"--bogus"} arrives as two arguments.
bool Parse(std::vector<const char*> args, RunOptions& o, std::string& error) {
    args.insert(args.begin(), "game");
    return ParseRunOptions(static_cast<int>(args.size()), args.data(), o, error);
}

}  // namespace

TEST(RunOptions, ReadsBothModes) {
    RunOptions o;
    std::string error;
    ASSERT_TRUE(Parse({"--fullscreen", "--scale", "3", "--data-dir", "/g", "--seed", "7"}, o, error)) << error;
    EXPECT_FALSE(o.headless);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.scale, 3);
    EXPECT_EQ(o.dataDir, "/g");
    ASSERT_TRUE(o.seed.has_value());
    EXPECT_EQ(*o.seed, 7u);

    // The same options object is used again on purpose: the seed of 7 from the first call must be
    // gone afterwards, so a parse may not keep what an earlier one left.
    ASSERT_TRUE(Parse({"--headless", "--script", "s.txt", "--ticks", "20", "--trace", "--dump-state", "d.json"}, o,
                      error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scriptFile, "s.txt");
    EXPECT_EQ(o.ticks, 20u);
    EXPECT_TRUE(o.trace);
    EXPECT_EQ(o.dumpStateFile, "d.json");
    EXPECT_FALSE(o.seed.has_value());

    ASSERT_TRUE(Parse({"--windowed", "--save-dir", "/s", "--settings", "/c/s.ini", "--version"}, o, error)) << error;
    EXPECT_TRUE(o.windowed);
    EXPECT_EQ(o.saveDir, "/s");
    EXPECT_EQ(o.settingsFile, "/c/s.ini");
    EXPECT_TRUE(o.version);
    // Without --lang the language stays empty, which differs from the explicit "auto" checked
    // below.
    EXPECT_EQ(o.language, "");

    // every known language, the test language and auto
    for (const char* code : {"zh_TW", "en", "qps", "auto"}) {
        ASSERT_TRUE(Parse({"--headless", "--ticks", "1", "--lang", code}, o, error)) << error;
        EXPECT_EQ(o.language, code);
    }
}

TEST(RunOptions, HelpNamesEveryOptionItAccepts) {
    const std::string help = RunOptionsHelp();
    // The last entries are no options: the help must also name the keys, the settings file, the
    // environment variable and the save folder.
    for (const char* option : {"--fullscreen", "--windowed", "--scale", "--data-dir", "--save-dir", "--settings",
                               "--seed", "--headless", "--script", "--ticks", "--trace", "--dump-state", "--help",
                               "--version", "--lang", "F11", "F12", "settings.ini", "XDG_PICTURES_DIR", "saves"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

TEST(RunOptions, RefusesWhatItDoesNotKnowNamingIt) {
    struct Case {
        std::vector<const char*> args;
        const char* expect;
    } cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--scale"}, "--scale needs a value"},
        {{"--scale", "0"}, "--scale"},
        {{"--scale", "2x"}, "--scale"},
        {{"--seed", "-1"}, "--seed"},
        {{"--headless", "--ticks", "0"}, "--ticks"},
        {{"--headless", "--fullscreen"}, "--fullscreen"},
        {{"--script", "a"}, "needs --headless"},
        {{"--save-dir"}, "--save-dir needs a value"},
        {{"--settings"}, "--settings needs a value"},
        {{"--fullscreen", "--windowed"}, "exclude each other"},
        {{"--headless", "--windowed"}, "--windowed"},
        {{"--lang"}, "--lang needs a value"},
        {{"--lang", "fr"}, "--lang needs auto, zh_TW or en, not 'fr'"},
        {{"--lang", "ZH_TW"}, "--lang"},
    };
    // Fresh options and a fresh error for each case, so no text from an earlier refusal can
    // satisfy the search.
    for (const auto& c : cases) {
        RunOptions o;
        std::string error;
        EXPECT_FALSE(Parse(c.args, o, error)) << c.expect;
        EXPECT_NE(error.find(c.expect), std::string::npos) << error;
    }
}
