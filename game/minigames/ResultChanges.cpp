/*
 * Builds the one line that tells what a result changed, by comparing two attribute sheets it only
 * reads. The attributes come first, as a single phrase or group by group, and the money follows.
 * The wording comes from templates in the language in use, filled through lang::Format.
 */
#include "game/minigames/ResultChanges.h"

#include <algorithm>
#include <iterator>

#include "game/content/MiniGameLines.h"
#include "game/content/RecordNames.h"
#include "game/shell/Language.h"
#include "game/state/AttributeChanges.h"
#include "game/state/AttributeSheet.h"

namespace {

// A change as every language shows it: a plain sign and digits.
std::string Signed(int32_t value) {
    std::string text = std::to_string(value);
    if (value >= 0) text.insert(text.begin(), '+');
    return text;
}

// The line so far goes back in as the first argument, so three parts nest as join(join(a, b), c);
// the first part takes no joiner.
void Append(std::string& line, const std::string& part) {
    line = line.empty() ? part : lang::Format(lang::Shown(content::kChangesJoined), {line, part});
}

}  // namespace

std::string ResultChanges(const AttributeSheet& before, const AttributeSheet& after) {
    int32_t changes[6];
    for (int32_t i = 0; i < 6; ++i) changes[i] = after.base[i] - before.base[i];
    std::string line;
    // Six zeros are equal too, so the nonzero test keeps them from reading as +0 each. Five
    // changes of +5 and one of +2 go to the groups.
    if (changes[0] != 0 && std::all_of(std::begin(changes), std::end(changes), [&](int32_t c) { return c == changes[0]; })) {
        line = lang::Format(lang::Shown(content::kChangesAllSix), {Signed(changes[0])});
    } else {
        for (const AttributeChangeGroup& group : GroupAttributeChanges(changes)) {
            std::string names;
            for (int32_t i : group.attributes) {
                const std::string& name = lang::Shown(content::kValueNames[i]);
                names = names.empty() ? name : lang::Format(lang::Shown(content::kChangesNamesJoined), {names, name});
            }
            Append(line, lang::Format(lang::Shown(content::kChangesOfNames), {names, Signed(group.delta)}));
        }
    }
    if (const int32_t money = after.money - before.money; money != 0)
        Append(line, lang::Format(lang::Shown(content::kChangesOfMoney),
                                  {lang::Shown(content::kValueNames[AttributeSheet::Money]), Signed(money)}));
    return line.empty() ? lang::Shown(content::kChangesNone) : line;
}
