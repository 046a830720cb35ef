// The settings page's rows: a step left or right on each row, where it stops and where it goes
// round, and the value each row shows.
#include <gtest/gtest.h>

#include <string>

#include "game/shell/Language.h"
#include "game/shell/Settings.h"
#include "game/shell/SettingsRows.h"

namespace {

using settings_page::Row;

// A settings file's text, read into fresh settings.
Settings From(const std::string& text) {
    // The second argument only names the source of the text; no file is opened, so a case needs no
    // folder of its own.
    Settings s;
    s.FromText(text, "case");
    return s;
}

}  // namespace

// A step is judged three ways: by its return value, by the line in the written settings and by
// whether the whole text changed. The return value must agree with the text, so a step that stops
// at an end reports false and leaves every setting alone.
TEST(SettingsRows, EachStepMovesItsSettingByItsStepStopsAtTheEndsAndGoesRoundOnlyWhenChosen) {
    struct Case {
        const char* what;
        const char* file;
        Row row;
        int direction;
        // False stands for an arrow step, which stops at the ends; true stands for choosing the
        // row, which goes from the last value round to the first.
        bool round;
        bool changed;
        const char* line;  // the line the settings file then holds
    };
    // An empty file text starts from the defaults. Volumes step from where they are and not to the
    // next multiple of ten: 45 gives 55, while 95 would give 105 and is held at 100. That last
    // step still counts as a change, since 95 became 100.
    const Case cases[] = {
        {"windowed to fullscreen", "", Row::Window, +1, false, true, "fullscreen = on"},
        {"either arrow flips a switch", "fullscreen = on", Row::Window, +1, false, true, "fullscreen = off"},
        {"left flips it too", "", Row::Window, -1, false, true, "fullscreen = on"},
        {"automatic scale, then 1", "", Row::Scale, +1, false, true, "scale = 1"},
        {"scale up by one", "scale = 3", Row::Scale, +1, false, true, "scale = 4"},
        {"scale down to automatic", "scale = 1", Row::Scale, -1, false, true, "scale = auto"},
        {"no scale under automatic", "scale = auto", Row::Scale, -1, false, false, "scale = auto"},
        {"no scale past the largest", "scale = 8", Row::Scale, +1, false, false, "scale = 8"},
        {"chosen at the largest, round to automatic", "scale = 8", Row::Scale, +1, true, true, "scale = auto"},
        {"music volume down by ten", "", Row::MusicVolume, -1, false, true, "music_volume = 90"},
        {"music volume stops at 100", "", Row::MusicVolume, +1, false, false, "music_volume = 100"},
        {"a hand-set volume steps by ten", "music_volume = 45", Row::MusicVolume, +1, false, true, "music_volume = 55"},
        {"and stops at 100 from 95", "music_volume = 95", Row::MusicVolume, +1, false, true, "music_volume = 100"},
        {"effects volume stops at 0", "effects_volume = 0", Row::EffectsVolume, -1, false, false, "effects_volume = 0"},
        {"chosen at 100, round to 0", "", Row::EffectsVolume, +1, true, true, "effects_volume = 0"},
        {"automatic language, then zh_TW", "", Row::Language, +1, false, true, "language = zh_TW"},
        {"zh_TW, then en", "language = zh_TW", Row::Language, +1, false, true, "language = en"},
        {"no language past the last", "language = en", Row::Language, +1, false, false, "language = en"},
        {"chosen at the last, round to automatic", "language = en", Row::Language, +1, true, true, "language = auto"},
        {"reading aloud on", "", Row::Speech, +1, false, true, "speech = on"},
        {"gamepad off", "", Row::Gamepad, -1, false, true, "gamepad = off"},
        {"fast-forward up from its default", "", Row::FastForward, +1, false, true, "fast_forward = 5"},
        {"fast-forward stops at 2", "fast_forward = 2", Row::FastForward, -1, false, false, "fast_forward = 2"},
        {"fast-forward stops at 8", "fast_forward = 8", Row::FastForward, +1, false, false, "fast_forward = 8"},
        {"chosen at 8, round to 2", "fast_forward = 8", Row::FastForward, +1, true, true, "fast_forward = 2"},
        {"the back row changes nothing", "", Row::Back, +1, true, false, "scale = auto"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings s = From(c.file);
        // Taken after reading and before the step, so that the comparison below sees only what the
        // step did.
        const std::string before = s.ToText();
        EXPECT_EQ(settings_page::Step(s, c.row, c.direction, c.round), c.changed);
        const std::string after = s.ToText();
        // The line breaks on both sides make this a whole-line match: "scale = 1" could not be
        // satisfied by a longer number or by the end of another key's name.
        EXPECT_NE(after.find("\n" + std::string(c.line) + "\n"), std::string::npos) << after;
        // Catches a step that changes some other setting while reporting that nothing happened,
        // which the single line above would miss.
        EXPECT_EQ(after != before, c.changed);
    }
}

TEST(SettingsRows, EveryRowShowsItsValueInTheReference) {
    // The words shown come from the language in use, so it is fixed first; the expected texts
    // below are the zh_TW ones.
    ASSERT_TRUE(lang::UseLanguage("", "zh_TW"));
    struct Case {
        const char* file;
        Row row;
        const char* shown;
    };
    const Case cases[] = {
        {"", Row::Window, "視窗"},
        {"fullscreen = on", Row::Window, "全螢幕"},
        {"", Row::Scale, "自動"},
        {"scale = 3", Row::Scale, "3 倍"},
        {"music_volume = 40", Row::MusicVolume, "40"},
        {"effects_volume = 0", Row::EffectsVolume, "0"},
        {"language = en", Row::Language, "English"},
        {"speech = on", Row::Speech, "開"},
        {"gamepad = off", Row::Gamepad, "關"},
        {"fast_forward = 6", Row::FastForward, "6 倍速"},
        {"", Row::Back, ""},
    };
    // The back row holds no setting and shows an empty value. Numbers stand bare for the volumes
    // but carry a unit for scale and speed: 3 becomes "3 倍" and 6 becomes "6 倍速".
    for (const Case& c : cases) EXPECT_EQ(settings_page::ValueText(From(c.file), c.row), c.shown) << c.file;
    // Automatic names the language it gives.
    EXPECT_EQ(settings_page::ValueText(From(""), Row::Language), std::string("自動（") + lang::Current().name + "）");
}

// Rows are numbered from 0 in table order, so a row's enum value is also its index in the table. A
// row added to one and not the other, or put in a different place, fails here.
TEST(SettingsRows, TheTableHasEveryRowInOrderAndEachSettingRowNamesItsKey) {
    int32_t at = 0;
    for (const settings_page::RowRule& rule : settings_page::Rules()) {
        EXPECT_EQ(static_cast<int32_t>(rule.row), at++);
        // Buttons hold no value, so there is no key to look for in the settings text.
        if (rule.kind == settings_page::Kind::Button) continue;
        Settings s;
        // The row's trace name must be the very key written to the file; default settings are
        // enough, because the setting is written out even when it was never changed.
        EXPECT_NE(s.ToText().find(std::string("\n") + rule.traceName + " = "), std::string::npos) << rule.traceName;
    }
    // After the loop the counter equals the number of rules seen, so a table that ends early is
    // caught as well as one out of order.
    EXPECT_EQ(at, settings_page::kRowCount);
}
