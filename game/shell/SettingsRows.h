#pragma once
// The rows of the settings page as a table: what each row shows and how a step left or right
// changes the setting behind it. Arrows stop at a row's ends; choosing a row (Enter, a click on
// its value) goes on round to its first value. Switches flip either way.
#include <cstdint>
#include <span>
#include <string>

#include "game/content/Text.h"
#include "game/shell/Settings.h"

namespace settings_page {

enum class Row : int32_t {
    Window, Scale, MusicVolume, EffectsVolume, Language, Speech, Gamepad, FastForward, Back
};
inline constexpr int32_t kRowCount = 9;

enum class Kind { Switch, Number, Choice, Button };

struct RowRule {
    Row row;
    content::Text name;
    Kind kind;
    int lo, hi, step;
    int (*get)(const Settings&);
    void (*set)(Settings&, int);
    const char* traceName;  // the settings.ini key, for the trace
};

std::span<const RowRule> Rules();
const RowRule& RuleOf(Row row);

// One step of the row's value (direction -1 or +1); `round` goes past an end to the other.
// Returns whether the setting changed.
bool Step(Settings& settings, Row row, int direction, bool round);

// The value the row shows, in the language in use ("" for the back button).
std::string ValueText(const Settings& settings, Row row);

}  // namespace settings_page
