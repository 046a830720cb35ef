#pragma once
// The hint line of the main screen: one line (UTF-8, in the language in use) on what a command, list entry or plan cell
// does and, where it cannot be used now, why. The numbers come from the rule tables the
// simulation itself reads; nothing here changes the record or draws a random number.
#include <cstdint>
#include <span>
#include <string>

#include "game/sim/MainMenuTables.h"
#include "game/sim/RaisingRules.h"
#include "game/state/HalfMonthSchedule.h"

class AttributeSheet;
class DaughterRecord;

namespace hints {

// The widest hint in bytes of Big5 text (two per Chinese character): what the line at the
// bottom of the screen holds of Chinese in the game's 8-pixel-wide font.
inline constexpr long kLineBytes = 78;

// An activity: its name, days, stamina and money, the attributes it raises and lowers, and why
// the plan cannot take it now. `table` is the activity table the simulation runs on.
std::string ActivityHint(int32_t kind, const DaughterRecord& record,
                         std::span<const raising_rules::ActivityRow> table = raising_rules::kActivities);
// Why an activity cannot be planned now (empty when it can): a closed job, the plan's refusal.
std::string ActivityRefusal(int32_t kind, const DaughterRecord& record);
// The line for a refusal of the plan (empty for Fits).
std::string PlanRefusal(HalfMonthSchedule::Refusal refusal);
// Button `index` of a button panel.
std::string ButtonHint(int32_t panel, int32_t index, const DaughterRecord& record);
// An entry of a list panel.
std::string EntryHint(int32_t panel, const main_menu::ListEntry& entry, const DaughterRecord& record);
// Why a greyed entry of a list panel cannot be chosen (empty when it can).
std::string EntryRefusal(int32_t panel, const main_menu::ListEntry& entry, const DaughterRecord& record);
// Day cell 0..14 of the plan.
std::string PlanCellHint(int32_t day, const DaughterRecord& record);
// A command that is not on a panel: the plan's run and clear buttons, the return button, help.
std::string CommandHint(const char* buttonKey);
// The activity's name as a player knows it: the button that plans it, the soup or the sage.
std::string ActivityName(int32_t kind);
// The same after the command's name: "name：what it does".
std::string NamedCommandHint(const char* buttonKey);
// The guardian's magic: its effect and its cost, and whether it can be cast now.
std::string MagicHint(int32_t kind, const DaughterRecord& record);

// The guardian choice: the name with a sentence on its temperament, and the start values in
// which the guardians differ.
std::string GuardianTemperament(int32_t guardian);
std::string GuardianStartValues(int32_t guardian);

}  // namespace hints
