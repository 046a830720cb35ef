/*
 * Checks how the player's settings are read, kept in range and written back, both through real
 * files in a work folder and through text alone. Loading ties the settings to a path and collects
 * warnings instead of failing; saving then writes to that path and reports failure with a reason.
 * Damaged entries fall back to defaults while good lines around them still count. Most round trips
 * read the written text into a second object, so that a value which is only right in memory does
 * not pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/shell/Settings.h"
#include "support/GameHarness.h"
#include "support/HostileFiles.h"

namespace {

namespace fs = std::filesystem;
using test_support::ReadFile;
using test_support::WorkDir;

// Binary mode keeps the carriage returns, control bytes and garbage of the cases exactly as given
// on each platform, and truncation lets one path serve many cases in turn.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// True if at least one warning contains the text, wherever it stands in the list; an empty list
// gives false.
bool AnyWarningHas(const Settings& s, const std::string& what) {
    for (const auto& w : s.Warnings())
        if (w.find(what) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(Settings, MissingFileGivesDefaultsAndNoWarning) {
    WorkDir work("settings-missing");
    Settings s;
    // The file does not exist, which is the normal state on a first run: it must give the defaults
    // silently, unlike a file that is there but cannot be read.
    s.Load((work.Path() / "settings.ini").string());
    EXPECT_TRUE(s.Warnings().empty());
    EXPECT_EQ(s.Scale(), Settings::kAutomaticScale);
    EXPECT_FALSE(s.Fullscreen());
    EXPECT_TRUE(s.Music());
    EXPECT_EQ(s.MusicVolume(), 100);
    EXPECT_EQ(s.EffectsVolume(), 100);
    EXPECT_FALSE(fs::exists(work.Path() / "settings.ini")) << "loading must not create the file";

    Settings unbound;  // never given a file: saving writes nothing and is not an error
    EXPECT_TRUE(unbound.Save());
}

TEST(Settings, SavedFileReadsBackTheSameAndMakesItsDirectory) {
    WorkDir work("settings-roundtrip");
    // Neither of the two folders exists yet, so saving has to make both of them before it can
    // write the file.
    const fs::path path = work.Path() / "config" / "heavenly-ward" / "settings.ini";
    Settings s;
    // Nothing is there to read, but this call is still needed: it tells the settings which path
    // the later save writes to.
    s.Load(path.string());
    s.SetScale(3);
    s.SetFullscreen(true);
    s.SetMusic(false);
    s.SetMusicVolume(35);
    s.SetEffectsVolume(0);
    std::string error;
    ASSERT_TRUE(s.Save(&error)) << error;

    Settings back;
    back.Load(path.string());
    // The message after a check is evaluated only when the check fails, so front() is not reached
    // while the list is empty.
    EXPECT_TRUE(back.Warnings().empty()) << back.Warnings().front();
    EXPECT_EQ(back.Scale(), 3);
    EXPECT_TRUE(back.Fullscreen());
    EXPECT_FALSE(back.Music());
    // 35 is no multiple of ten, so this also shows that a volume is stored as given and not
    // rounded to the steps of the settings page.
    EXPECT_EQ(back.MusicVolume(), 35);
    EXPECT_EQ(back.EffectsVolume(), 0);
    // Compares the whole text, so a setting that has no check of its own here must survive the
    // trip too.
    EXPECT_EQ(back.ToText(), s.ToText());
    // Only the file itself is left: the temporary file of the atomic write is gone.
    EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), fs::directory_iterator()), 1);
}

TEST(Settings, SettersKeepValuesInRange) {
    // One number is given to all three setters, and each holds it to its own range: 9 becomes
    // scale 8 but stays volume 9, and 250 becomes scale 8 and volume 100. A negative number
    // becomes 0, which for the scale means automatic.
    struct Case {
        int given, scale, volume;
    } cases[] = {{-5, 0, 0}, {0, 0, 0}, {4, 4, 4}, {9, 8, 9}, {250, 8, 100}};
    for (const auto& c : cases) {
        Settings s;
        s.SetScale(c.given);
        s.SetMusicVolume(c.given);
        s.SetEffectsVolume(c.given);
        EXPECT_EQ(s.Scale(), c.scale) << c.given;
        EXPECT_EQ(s.MusicVolume(), c.volume) << c.given;
        EXPECT_EQ(s.EffectsVolume(), c.volume) << c.given;
    }
}

// Each line of a hand-edited file: what it does to the settings and whether it is warned about.
TEST(Settings, DamagedEntriesAreSkippedWithAWarningAndTheRestKept) {
    // The expected values are those the line gives by itself, with defaults for the rest. A
    // damaged value leaves the default in place and is not pulled into range: "scale = 9" gives
    // automatic, not 8, unlike the setter. Keys and switch words are read without regard to case,
    // and both # and ; start a comment.
    struct Case {
        const char* line;
        const char* warning;  // nullptr: read without a warning
        int scale, musicVolume;
        bool fullscreen, music;
    } cases[] = {
        {"scale = 3", nullptr, 3, 100, false, true},
        {"  scale=auto  ", nullptr, 0, 100, false, true},
        {"scale = 9", "needs auto or 1 to 8, not '9'", 0, 100, false, true},
        {"scale = 2.5", "needs auto or 1 to 8", 0, 100, false, true},
        {"music_volume = 0", nullptr, 0, 0, false, true},
        {"music_volume = 101", "needs 0 to 100", 0, 100, false, true},
        {"music_volume = -1", "needs 0 to 100", 0, 100, false, true},
        {"music_volume =", "needs 0 to 100, not ''", 0, 100, false, true},
        {"music_volume = 99999999999999999999", "needs 0 to 100", 0, 100, false, true},
        {"fullscreen = YES", nullptr, 0, 100, true, true},
        {"fullscreen = maybe", "needs on or off", 0, 100, false, true},
        {"music = off", nullptr, 0, 100, false, false},
        {"music = 0", nullptr, 0, 100, false, false},
        {"# music = off", nullptr, 0, 100, false, true},
        {"; music = off", nullptr, 0, 100, false, true},
        {"[video]", "not a 'key = value' entry", 0, 100, false, true},
        {"music off", "not a 'key = value' entry", 0, 100, false, true},
        {"= on", "not a 'key = value' entry", 0, 100, false, true},
        {"Music = off", nullptr, 0, 100, false, false},
        {"colour_mode = sepia", "unknown setting 'colour_mode'", 0, 100, false, true},
        {"scale = \x1b]0;owned\x07\x1b[2J", "not '\\x1B]0;owned\\x07\\x1B[2J'", 0, 100, false, true},
        {"fullscreen = a\\b\xff", "not 'a\\\\b\\xFF'", 0, 100, false, true},
    };
    WorkDir work("settings-damaged");
    const fs::path path = work.Path() / "settings.ini";
    for (const auto& c : cases) {
        // The case's line sits between two good ones, which must survive it.
        WriteText(path, std::string("effects_volume = 40\n") + c.line + "\r\nmusic_volume = 70\n");
        // A new object for each case, since settings and warnings would otherwise carry over from
        // the line before.
        Settings s;
        s.Load(path.string());
        // True when the line starts with the volume key. Those cases need a second reading,
        // because the good volume line after them hides what they did.
        const bool setsVolume = std::string(c.line).rfind("music_volume", 0) == 0;
        EXPECT_EQ(s.Scale(), c.scale) << c.line;
        EXPECT_EQ(s.Fullscreen(), c.fullscreen) << c.line;
        EXPECT_EQ(s.Music(), c.music) << c.line;
        EXPECT_EQ(s.MusicVolume(), 70) << c.line << " (the later good line wins)";
        EXPECT_EQ(s.EffectsVolume(), 40) << c.line;
        // For "music_volume = 0" the first reading ends at 70 because of the later line; read
        // alone it must give 0. For "music_volume = 101" the first reading also gives 70, and
        // alone the default of 100 stays. The text has no line break at its end, so an unfinished
        // last line must be read as well.
        if (setsVolume) {
            // Alone, the case's line decides the volume.
            WriteText(path, c.line);
            Settings alone;
            alone.Load(path.string());
            EXPECT_EQ(alone.MusicVolume(), c.musicVolume) << c.line;
        }
        // Warnings quote what the file holds and may be printed to a terminal, so raw escape
        // sequences must not get through. The loop variable is unsigned so that bytes from 0x80
        // up, as in a UTF-8 path, do not count as negative and fail the comparison.
        for (const auto& w : s.Warnings())
            for (unsigned char ch : w) EXPECT_GE(ch, 0x20) << c.line << ": a control character reaches the terminal";
        if (c.warning) {
            // Exactly one warning also proves that the good lines on either side raised none. This
            // stops the test when it fails, because the next lines index the first warning.
            ASSERT_EQ(s.Warnings().size(), 1u) << c.line;
            EXPECT_NE(s.Warnings()[0].find(c.warning), std::string::npos) << s.Warnings()[0];
            // The case's line is the second in the file, so the warning must carry the path and
            // the number 2, counted from 1.
            EXPECT_NE(s.Warnings()[0].find(path.string() + ":2: "), std::string::npos) << s.Warnings()[0];
        } else {
            EXPECT_TRUE(s.Warnings().empty()) << c.line << ": " << s.Warnings().front();
        }
    }
}

TEST(Settings, UnknownEntriesAreWrittenBackDamagedOnesAreNot) {
    WorkDir work("settings-kept");
    const fs::path path = work.Path() / "settings.ini";
    // Three of the four lines are warned about, for different reasons: an unknown key, a line that
    // is no entry and a scale out of range. Only the unknown key is worth keeping, as its line is
    // well formed.
    WriteText(path, "hint_speed = 3\nmusic = off\nbroken line\nscale = 99\n");
    Settings s;
    s.Load(path.string());
    EXPECT_EQ(s.Warnings().size(), 3u);
    // One real change before saving shows that known, unknown and changed entries all end up in
    // the same file.
    s.SetEffectsVolume(20);
    ASSERT_TRUE(s.Save());
    const std::string text = ReadFile(path.string());
    EXPECT_NE(text.find("hint_speed = 3"), std::string::npos) << text;
    EXPECT_EQ(text.find("broken line"), std::string::npos) << text;
    // The refused 99 is replaced by the value in force, so the damage does not come back at the
    // next start.
    EXPECT_NE(text.find("scale = auto"), std::string::npos) << text;
    EXPECT_NE(text.find("music = off"), std::string::npos) << text;
    EXPECT_NE(text.find("effects_volume = 20"), std::string::npos) << text;

    Settings back;
    back.Load(path.string());
    EXPECT_EQ(back.Warnings().size(), 1u) << "only the unknown entry is warned about again";
    EXPECT_FALSE(back.Music());
    EXPECT_EQ(back.EffectsVolume(), 20);
}

TEST(Settings, BinaryGarbageGivesDefaultsAndFewWarnings) {
    WorkDir work("settings-garbage");
    const fs::path path = work.Path() / "settings.ini";
    std::string garbage;
    // The bytes come from a fixed formula and not from a random source, so a failure can be
    // repeated exactly. They run through control bytes, line breaks and bytes that are not valid
    // text.
    for (int i = 0; i < 20000; ++i) garbage += static_cast<char>((i * 7919 + i / 13) & 0xFF);
    WriteText(path, garbage);
    Settings s;
    s.Load(path.string());
    EXPECT_EQ(s.Scale(), Settings::kAutomaticScale);
    EXPECT_TRUE(s.Music());
    EXPECT_EQ(s.MusicVolume(), 100);
    EXPECT_FALSE(s.Warnings().empty());
    // The bound must hold however many lines the 20000 bytes happen to form; the last check makes
    // sure the remaining ones are mentioned in a summary.
    EXPECT_LE(s.Warnings().size(), 11u) << "a damaged file is summed up, not listed line by line";
    EXPECT_TRUE(AnyWarningHas(s, "more damaged lines ignored"));
}

TEST(Settings, SaveThatCannotWriteSaysWhy) {
    WorkDir work("settings-unwritable");
    // The settings' directory is taken by a plain file.
    WriteText(work.Path() / "blocked", "x");
    Settings s;
    // The path runs through a plain file as if it were a folder, so neither the folder nor the
    // settings file can be made there. Loading comes first only to set the path.
    s.Load((work.Path() / "blocked" / "settings.ini").string());
    std::string error;
    // Saving has to return false with a reason, and must not throw or report success.
    EXPECT_FALSE(s.Save(&error));
    EXPECT_FALSE(error.empty());
}

// A name that leads to something other than a settings file gives the defaults and one warning
// saying why; the game never replaces it, since it was never read.
TEST(Settings, WhatIsNotARegularFileIsRefusedAndLeftAsItIs) {
    WorkDir work("settings-hostile");
    // Each kind brings three things: a way to make itself at a path, a piece of the reason the
    // warning must give, and a check that it is still as it was made.
    for (const auto& kind : test_support::HostileFiles()) {
        const fs::path path = work.Path() / "settings.ini";
        // The path is cleared before each kind is made, so that nothing left there gets in the
        // way.
        fs::remove_all(path);
        kind.make(path);
        Settings s;
        s.Load(path.string());
        EXPECT_EQ(s.Scale(), Settings::kAutomaticScale) << kind.what;
        EXPECT_TRUE(s.Music()) << kind.what;
        EXPECT_EQ(s.MusicVolume(), Settings::kMaxVolume) << kind.what;
        ASSERT_EQ(s.Warnings().size(), 1u) << kind.what;
        EXPECT_NE(s.Warnings()[0].find(path.string() + ": not read ("), std::string::npos) << s.Warnings()[0];
        EXPECT_NE(s.Warnings()[0].find(kind.reasonHas), std::string::npos) << s.Warnings()[0];
        EXPECT_NE(s.Warnings()[0].find("the defaults are used"), std::string::npos) << s.Warnings()[0];
        // A changed setting gives the save something to write, so the refusal below is not just a
        // save with nothing to do.
        s.SetMusic(false);
        std::string error;
        // The refused load must be remembered: saving fails although nothing else stands in its
        // way, and the check that follows confirms that the thing at the path was left untouched.
        EXPECT_FALSE(s.Save(&error)) << kind.what;
        EXPECT_NE(error.find("is not replaced"), std::string::npos) << error;
        EXPECT_TRUE(kind.unchanged(path)) << kind.what;
        fs::remove_all(path);
    }
    // A settings file reached through a linked file or a linked folder is the player's own.
    fs::create_directories(work.Path() / "dotfiles");
    WriteText(work.Path() / "dotfiles" / "settings.ini", "music = off\n");
    fs::create_symlink(work.Path() / "dotfiles" / "settings.ini", work.Path() / "linked.ini");
    fs::create_directory_symlink(work.Path() / "dotfiles", work.Path() / "config");
    // Both paths lead to the same file, once by a link to the file and once by a link to its
    // folder. The second round reads what the first one saved, so music must still be off after a
    // save through the link.
    for (const fs::path& path : {work.Path() / "linked.ini", work.Path() / "config" / "settings.ini"}) {
        Settings s;
        s.Load(path.string());
        EXPECT_FALSE(s.Music()) << path;
        EXPECT_TRUE(s.Warnings().empty()) << path << ": " << s.Warnings().front();
        std::string error;
        EXPECT_TRUE(s.Save(&error)) << error;
    }
}

// Codes must match exactly, so "EN" is refused although switch words may be in capitals. A refused
// code leaves "auto", which is also what is written back.
TEST(Settings, LanguageIsAutoOrAnOfferedCodeAndIsWrittenBack) {
    struct Case {
        const char* line;
        const char* language;
        const char* warning;  // nullptr: read without a warning
    } cases[] = {
        {"", "auto", nullptr},
        {"language = en", "en", nullptr},
        {"language = zh_TW", "zh_TW", nullptr},
        {"language = auto", "auto", nullptr},
        {"language = qps", "auto", "needs auto, zh_TW or en, not 'qps'"},  // the test language is no setting
        {"language = fr", "auto", "needs auto, zh_TW or en"},
        {"language = EN", "auto", "needs auto, zh_TW or en"},
    };
    for (const auto& c : cases) {
        Settings s;
        // The music line in front must take effect in each case, so a bad language does not stop
        // the rest from being read.
        s.FromText(std::string("music = off\n") + c.line + "\n", "settings.ini");
        EXPECT_STREQ(s.Language(), c.language) << c.line;
        EXPECT_FALSE(s.Music()) << c.line;
        if (c.warning) {
            ASSERT_EQ(s.Warnings().size(), 1u) << c.line;
            EXPECT_NE(s.Warnings()[0].find(c.warning), std::string::npos) << s.Warnings()[0];
        } else {
            EXPECT_TRUE(s.Warnings().empty()) << c.line;
        }
        // Reads back the written text: even after a refused code it must hold a valid language
        // line.
        Settings back;
        back.FromText(s.ToText(), "written");
        EXPECT_STREQ(back.Language(), c.language) << s.ToText();
        EXPECT_NE(s.ToText().find(std::string("language = ") + c.language + "\n"), std::string::npos) << s.ToText();
    }
}

// An empty or unknown value is warned about and leaves speech off; "yes" counts as on but is
// written back as "on".
TEST(Settings, SpeechIsOffUnlessTheFileSaysOnAndIsWrittenBack) {
    struct Case {
        const char* line;
        bool speech;
        bool warned;
    } cases[] = {
        {"", false, false},          {"speech = on", true, false},  {"speech = off", false, false},
        {"speech = yes", true, false}, {"speech = loud", false, true}, {"speech =", false, true},
    };
    for (const auto& c : cases) {
        Settings s;
        s.FromText(std::string(c.line) + "\n", "settings.ini");
        EXPECT_EQ(s.Speech(), c.speech) << c.line;
        // Looks for the full message with the key's name, so a warning about something else does
        // not count.
        EXPECT_EQ(AnyWarningHas(s, "setting 'speech' needs on or off"), c.warned) << c.line;
        Settings back;
        back.FromText(s.ToText(), "written");
        EXPECT_EQ(back.Speech(), c.speech) << s.ToText();
        EXPECT_NE(s.ToText().find(c.speech ? "speech = on\n" : "speech = off\n"), std::string::npos) << s.ToText();
    }
}

// The opposite default to speech: a missing, empty or unknown value leaves the gamepad on, and
// only a clear no turns it off.
TEST(Settings, GamepadIsOnUnlessTurnedOffAndIsWrittenBack) {
    struct Case {
        const char* line;
        bool gamepad;
        bool warned;
    } cases[] = {
        {"", true, false},
        {"gamepad = on", true, false},
        {"gamepad = off", false, false},
        {"gamepad = no", false, false},
        {"gamepad = OFF", false, false},
        {"gamepad = maybe", true, true},
        {"gamepad =", true, true},
    };
    for (const Case& c : cases) {
        Settings s;
        s.FromText(std::string(c.line) + "\n", "settings.ini");
        EXPECT_EQ(s.Gamepad(), c.gamepad) << c.line;
        EXPECT_EQ(!s.Warnings().empty(), c.warned) << c.line;
        // The line break in front ties the match to the start of a line, so the key cannot be
        // found inside a longer one.
        EXPECT_NE(s.ToText().find(std::string("\ngamepad = ") + (c.gamepad ? "on" : "off") + "\n"), std::string::npos)
            << s.ToText();
        Settings back;
        back.FromText(s.ToText(), "settings.ini");
        EXPECT_EQ(back.Gamepad(), c.gamepad) << c.line;
        // Written text must read back without a warning even when the first text was damaged,
        // since only the value in force is written.
        EXPECT_TRUE(back.Warnings().empty()) << back.Warnings().front();
    }
    Settings s;
    s.SetGamepad(false);
    EXPECT_FALSE(s.Gamepad());
}

// A number outside 2 to 8 in the file is warned about and gives the default, while the setter
// moves it to the nearer end. So 9 in a file gives the default speed, but 20 given to the setter
// gives the largest.
TEST(Settings, TheFastForwardSpeedIsReadInItsRangeKeptAndWrittenBack) {
    struct Case {
        const char* line;
        int speed;
        bool warned;
    };
    const Case cases[] = {
        {"", Settings::kDefaultFastForward, false},
        {"fast_forward = 2", 2, false},
        {"fast_forward = 8", 8, false},
        {"fast_forward=6", 6, false},
        {"fast_forward = 1", Settings::kDefaultFastForward, true},
        {"fast_forward = 9", Settings::kDefaultFastForward, true},
        {"fast_forward = fast", Settings::kDefaultFastForward, true},
    };
    for (const Case& c : cases) {
        Settings s;
        // These lines have no line break at their end, so the last line must count without one.
        s.FromText(c.line, "case");
        EXPECT_EQ(s.FastForward(), c.speed) << c.line;
        EXPECT_EQ(AnyWarningHas(s, "fast_forward"), c.warned) << c.line;
        Settings back;
        back.FromText(s.ToText(), "written");
        EXPECT_EQ(back.FastForward(), c.speed) << s.ToText();
    }
    Settings s;
    // One object takes all the values in turn, so each call must replace the speed before it: 0
    // gives the smallest speed, 2, 5 and 8 stay, and 20 gives the largest.
    for (int asked : {0, 2, 5, 8, 20}) {
        s.SetFastForward(asked);
        EXPECT_EQ(s.FastForward(), std::clamp(asked, Settings::kMinFastForward, Settings::kMaxFastForward));
    }
}
