/*
 * Describes the settings page as a table in which each row carries its range, step and a getter
 * and setter on Settings, all values passing as int. Step reads the current value, works out the
 * next one and writes it back through the row's setter; ValueText reads through the same getter
 * and words the result in the language in use. Nothing is kept here between calls, and changes are
 * not saved to disk by this code.
 */
#include "game/shell/SettingsRows.h"

#include <iterator>
#include <string_view>

#include "game/content/SettingsLines.h"
#include "game/shell/Language.h"

namespace settings_page {

namespace {

// Settings gives the language as a code, while a row needs a number, so this finds the code's
// position among the choices. Position 0 is "auto".
int LanguageIndex(const Settings& s) {
    for (int i = 0; i < static_cast<int>(std::size(Settings::kLanguageChoices)); ++i)
        if (std::string_view(Settings::kLanguageChoices[i]) == s.Language()) return i;
    return 0;
}

constexpr int kLastLanguage = static_cast<int>(std::size(Settings::kLanguageChoices)) - 1;
constexpr int kVolumeStep = 10;

// RuleOf uses the Row value as an index, so the entries must stand in the order of the enum. The
// assertion below checks only their number, not their order. The getters and setters capture
// nothing, which lets them become plain function pointers.
constexpr RowRule kRules[] = {
    {Row::Window, content::kSettingsWindowRow, Kind::Switch, 0, 1, 1,
     [](const Settings& s) { return int{s.Fullscreen()}; }, [](Settings& s, int v) { s.SetFullscreen(v != 0); },
     "fullscreen"},
    {Row::Scale, content::kSettingsScaleRow, Kind::Number, Settings::kAutomaticScale, Settings::kMaxScale, 1,
     [](const Settings& s) { return s.Scale(); }, [](Settings& s, int v) { s.SetScale(v); }, "scale"},
    {Row::MusicVolume, content::kSettingsMusicVolumeRow, Kind::Number, 0, Settings::kMaxVolume, kVolumeStep,
     [](const Settings& s) { return s.MusicVolume(); }, [](Settings& s, int v) { s.SetMusicVolume(v); },
     "music_volume"},
    {Row::EffectsVolume, content::kSettingsEffectsVolumeRow, Kind::Number, 0, Settings::kMaxVolume, kVolumeStep,
     [](const Settings& s) { return s.EffectsVolume(); }, [](Settings& s, int v) { s.SetEffectsVolume(v); },
     "effects_volume"},
    {Row::Language, content::kSettingsLanguageRow, Kind::Choice, 0, kLastLanguage, 1, &LanguageIndex,
     [](Settings& s, int v) { s.SetLanguage(Settings::kLanguageChoices[v]); }, "language"},
    {Row::Speech, content::kSettingsSpeechRow, Kind::Switch, 0, 1, 1, [](const Settings& s) { return int{s.Speech()}; },
     [](Settings& s, int v) { s.SetSpeech(v != 0); }, "speech"},
    {Row::Gamepad, content::kSettingsGamepadRow, Kind::Switch, 0, 1, 1,
     [](const Settings& s) { return int{s.Gamepad()}; }, [](Settings& s, int v) { s.SetGamepad(v != 0); }, "gamepad"},
    {Row::FastForward, content::kSettingsFastForwardRow, Kind::Number, Settings::kMinFastForward,
     Settings::kMaxFastForward, 1, [](const Settings& s) { return s.FastForward(); },
     [](Settings& s, int v) { s.SetFastForward(v); }, "fast_forward"},
    {Row::Back, content::kSettingsBack, Kind::Button, 0, 0, 0, nullptr, nullptr, "back"},
};
static_assert(std::size(kRules) == kRowCount);

// Falls back to the code itself when no listed language has it.
std::string LanguageName(const char* code) {
    for (const lang::LanguageInfo& info : lang::Languages())
        if (std::string_view(info.code) == code) return info.name;
    return code;
}

}  // namespace

std::span<const RowRule> Rules() { return kRules; }

const RowRule& RuleOf(Row row) { return kRules[static_cast<int32_t>(row)]; }

bool Step(Settings& settings, Row row, int direction, bool round) {
    const RowRule& rule = RuleOf(row);
    // The button has null get and set pointers, so it must leave before they are called.
    if (rule.kind == Kind::Button || direction == 0) return false;
    const int before = rule.get(settings);
    // Only the sign of direction counts; a larger number still moves one step.
    int next = before + (direction > 0 ? rule.step : -rule.step);
    // A switch has two values: either arrow flips it.
    if (rule.kind == Kind::Switch) next = 1 - before;
    // A volume of 95 steps up to 105 and is held at 100, or with round goes to 0. Likewise 5 steps
    // down to -5 and becomes 0, or 100 with round.
    if (next > rule.hi) next = round ? rule.lo : rule.hi;
    if (next < rule.lo) next = round ? rule.hi : rule.lo;
    rule.set(settings, next);
    // Reads the value back after the setter, so a step against an end, such as up from 100 without
    // round, reports no change.
    return rule.get(settings) != before;
}

std::string ValueText(const Settings& settings, Row row) {
    const RowRule& rule = RuleOf(row);
    if (rule.kind == Kind::Button) return {};
    const int value = rule.get(settings);
    switch (row) {
        case Row::Window:
            return lang::Shown(value ? content::kSettingsFullscreen : content::kSettingsWindowed);
        case Row::Scale:
            if (value == Settings::kAutomaticScale) return lang::Shown(content::kSettingsAutomatic);
            return lang::Format(lang::Shown(content::kSettingsScaleValue), {std::to_string(value)});
        case Row::Language:
            // The automatic choice also names the language it currently results in.
            if (value == 0)
                return lang::Format(lang::Shown(content::kSettingsAutomaticLanguage), {lang::Current().name});
            return LanguageName(Settings::kLanguageChoices[value]);
        case Row::FastForward:
            return lang::Format(lang::Shown(content::kSettingsFastForwardValue), {std::to_string(value)});
        case Row::MusicVolume:
        case Row::EffectsVolume: return std::to_string(value);
        // Reached by the speech and gamepad switches; the back button has already returned above.
        default: return lang::Shown(value ? content::kSettingsOn : content::kSettingsOff);
    }
}

}  // namespace settings_page
