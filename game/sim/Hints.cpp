/*
 * Builds hint texts by filling the content templates of the language in use with a name, numbers
 * from the rule tables and, at the end, a bracketed reason for a refusal. ButtonHint and EntryHint
 * sort a request by panel; whatever plans an activity ends in ActivityHint, so a button and a list
 * entry for the same kind read alike. Reasons come from the record's own checks, such as
 * HalfMonthSchedule::Check and shops::Consider. An empty string means "nothing to say" throughout,
 * and the helpers pass it on so that no stray name or bracket appears.
 */
#include "game/sim/Hints.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>
#include <vector>

#include "game/content/HintLines.h"
#include "game/content/MainScreenLines.h"
#include "game/content/RecordNames.h"
#include "game/shell/Language.h"
#include "game/sim/Shops.h"
#include "game/state/AttributeChanges.h"
#include "game/state/DaughterRecord.h"

namespace hints {

namespace {

using raising_rules::Category;
using raising_rules::CategoryOf;
using lang::Format;
using lang::Shown;

// Zero counts as a gain: 5 gives "+5", 0 gives "+0", and -3 gives "-3", whose sign std::to_string
// has already written.
std::string Signed(int32_t value) { return (value >= 0 ? "+" : "") + std::to_string(value); }

// "name：text", the way every hint begins.
std::string Named(const std::string& name, const std::string& text) {
    return Format(Shown(content::kNamedHint), {name, text});
}

// An empty reason stays empty, which lets callers append the result without testing whether there
// was a refusal.
std::string Bracketed(const std::string& reason) {
    return reason.empty() ? reason : Format(Shown(content::kReasonAfterHint), {reason});
}

// The amount comes in as text, so the caller decides on its form: a change is passed through
// Signed ("+5"), a start value as plain digits. The value number indexes the name table unchecked
// and must be a valid one.
std::string ValueAmount(int32_t value, const std::string& amount) {
    return Format(Shown(content::kValueAmount), {Shown(content::kValueNames[value]), amount});
}

std::string MoneyAmount(const std::string& amount) {
    return Format(Shown(content::kMoneyAmount), {Shown(content::kValueNames[AttributeSheet::Money]), amount});
}

// The shown name of a command, by its button key; a key without a name shows nothing.
std::string CommandName(const char* key) {
    // The lookup answers null for a key without a name, hence the test before the text is fetched.
    const content::Text* name = content::CommandNameOf(key);
    return name ? Shown(*name) : std::string();
}

// Changes of the six attributes grouped by size, largest rise first, each group after a space:
// " 智慧+5 氣質+3 體魄魅力-1".
std::string AttributeChanges(const int32_t (&changes)[6]) {
    std::string text;
    for (const AttributeChangeGroup& group : GroupAttributeChanges(changes)) {
        std::string names;
        for (int32_t i : group.attributes) {
            const std::string& name = Shown(content::kValueNames[i]);
            // The names of a group are folded from the left: the first stands alone, and each
            // further one is joined to what is there through the template. The language thus
            // decides what goes between two names.
            names = names.empty() ? name : Format(Shown(content::kValueNamesTogether), {names, name});
        }
        // Each group brings its own leading space. With no changes the result is empty, and
        // ActivityHint can append it directly after the stamina or money.
        text += ' ' + Format(Shown(content::kValueAmount), {names, Signed(group.delta)});
    }
    return text;
}

// A closed job: the age and the attribute its table row asks for, or that it ends with childhood.
std::string JobRefusal(int32_t job, const DaughterRecord& record) {
    // Empty means the job is open. For a closed one the requirement table is asked first, then the
    // list of childhood jobs, and a general sentence is left for jobs found in neither.
    if (record.tally.IsJobOpen(job)) return std::string();
    for (const DaughterRecord::JobRequirement& need : DaughterRecord::kJobRequirements) {
        if (need.job != job) continue;
        const std::string& attribute = Shown(content::kValueNames[need.attribute]);
        // "Older than" is turned into the first age that satisfies it: a row with olderThan 13
        // prints 14. The attribute bound is printed as it is stored. Rows without an age bound use
        // the shorter sentence below.
        if (need.olderThan > 0)
            return Format(Shown(content::kJobNeedsAgeAndValue),
                          {std::to_string(need.olderThan + 1), attribute, std::to_string(need.moreThan)});
        return Format(Shown(content::kJobNeedsValue), {attribute, std::to_string(need.moreThan)});
    }
    // Only a closed job without a requirement row gets this far, so a job that is in both tables
    // is explained by its requirement.
    if (std::find(std::begin(DaughterRecord::kChildJobs), std::end(DaughterRecord::kChildJobs), job) !=
        std::end(DaughterRecord::kChildJobs))
        return Shown(content::kJobChildOnly);
    return Shown(content::kJobClosed);
}

// The first matching row wins, and null means the activity has no note. The pointer leads into the
// content table, so the caller has nothing to release.
const content::Text* NoteOf(int32_t kind) {
    for (const content::ActivityNote& note : content::kActivityNotes)
        if (note.kind == kind) return &note.text;
    return nullptr;
}

// Any type other than jewel and clothes becomes soup, so this must be asked only about goods:
// ItemName checks the type first, and the other callers check that the panel is a shop.
shops::Goods GoodsOf(const main_menu::ListEntry& entry) {
    return entry.type == main_menu::kJewel     ? shops::Goods::Jewel
           : entry.type == main_menu::kClothes ? shops::Goods::Clothes
                                               : shops::Goods::Soup;
}

// EntryHint uses this to choose between the price and the number held. Another shop panel would
// also need its case in EntryRefusal.
bool IsShop(int32_t panel) {
    return panel == main_menu::kClothShop || panel == main_menu::kJeweller || panel == main_menu::kSoupShop;
}

// The name of a list entry's item.
std::string ItemName(const main_menu::ListEntry& entry) {
    // This range test guards the keepsake and gift name arrays. Goods are covered by the null row
    // of shops::RowOf instead. Other entry types get an empty name, which EntryHint takes as "no
    // hint".
    const bool inSix = entry.item >= 0 && entry.item < 6;
    switch (entry.type) {
        case main_menu::kSoup:
        case main_menu::kJewel:
        case main_menu::kClothes:
            if (const shops::GoodsRow* row = shops::RowOf(GoodsOf(entry), entry.item)) return Shown(row->name);
            return std::string();
        case main_menu::kKeepsake: return inSix ? Shown(content::kKeepsakeNames[entry.item]) : std::string();
        case main_menu::kGift: return inSix ? Shown(content::kGiftNames[entry.item]) : std::string();
        default: return std::string();
    }
}

// What a good does once she has it.
std::string GoodsEffect(const main_menu::ListEntry& entry) {
    switch (entry.type) {
        case main_menu::kJewel:
            return Format(Shown(content::kJewelEffect), {std::to_string(shops::CharmOf(entry.item))});
        case main_menu::kClothes: return Shown(content::kClothesEffect);
        case main_menu::kSoup:
            // A soup's effect is the stamina of the tonic activity that drinks it, found by
            // offset: soup 2 reads the row of kFirstTonic + 2. The shop's hint and the plan's
            // arithmetic therefore use the same number.
            if (const raising_rules::ActivityRow* row = raising_rules::RowOf(raising_rules::kFirstTonic + entry.item))
                return Format(Shown(content::kSoupEffect), {std::to_string(row->stamina)});
            return std::string();
        default: return std::string();
    }
}

}  // namespace

// The activity's name as a player knows it: the button that plans it, the soup or the sage.
std::string ActivityName(int32_t kind) {
    // The category is settled before the first kind of its range is subtracted; that keeps the
    // difference a valid index into the soups or the visit buttons.
    switch (CategoryOf(kind)) {
        case Category::SoupCooking:
            return Format(Shown(content::kSoupCookingName),
                          {Shown(shops::kSoups[kind - raising_rules::kFirstSoupCooking].name)});
        case Category::Tonic:
            return Format(Shown(content::kTonicName), {Shown(shops::kSoups[kind - raising_rules::kFirstTonic].name)});
        case Category::Visit:
            // Button i of the visits panel belongs to activity kFirstVisit + i, so the order of
            // those buttons must follow the order of the visit kinds. If the panel is not found,
            // the key of the activity menu serves instead.
            if (const main_menu::ButtonPanel* visits = main_menu::FindButtonPanel(main_menu::kVisits))
                return CommandName(visits->buttons[static_cast<size_t>(kind - raising_rules::kFirstVisit)].key);
            return CommandName(main_menu::ActivityMenuKey(kind));
        case Category::None: return std::string();
        default: return CommandName(main_menu::ActivityMenuKey(kind));
    }
}

// Fits and UnknownKind both give an empty line, so an empty result does not by itself prove that
// the activity can be planned.
std::string PlanRefusal(HalfMonthSchedule::Refusal refusal) {
    using R = HalfMonthSchedule::Refusal;
    switch (refusal) {
        case R::NoFreeDay: return Shown(content::kNoFreeDay);
        case R::NoStamina: return Shown(content::kNoStamina);
        case R::NoMoney: return Shown(content::kNoMoney);
        case R::NoSoup: return Shown(content::kNoSoup);
        case R::Fits:
        case R::UnknownKind: break;
    }
    return std::string();
}

// The closed job and the missing recipe must be tested here because the plan's Check looks only at
// free days, stamina, money and soup stock. They come first, so a closed job is reported as closed
// even when stamina is short as well.
std::string ActivityRefusal(int32_t kind, const DaughterRecord& record) {
    if (CategoryOf(kind) == Category::Job) {
        const std::string closed = JobRefusal(kind, record);
        if (!closed.empty()) return closed;
    }
    if (CategoryOf(kind) == Category::SoupCooking &&
        !record.belongings.recipe[kind - raising_rules::kFirstSoupCooking])
        return Shown(content::kRecipeMissing);
    return PlanRefusal(record.schedule.Check(kind));
}

// Puts the hint together from left to right: days, stamina, money, attributes, note, sage, then
// the reason after the named text. A kind outside the table gives an empty line.
std::string ActivityHint(int32_t kind, const DaughterRecord& record, std::span<const raising_rules::ActivityRow> table) {
    if (kind < 0 || static_cast<size_t>(kind) >= table.size()) return std::string();
    const raising_rules::ActivityRow& row = table[static_cast<size_t>(kind)];
    // The day count is passed twice: once as a number to print and once to pick the wording that
    // suits it. The second is unsigned, so a negative count is raised to 0 first; otherwise it
    // would turn into a huge one.
    std::string text = Format(Shown(content::kDays, static_cast<unsigned long>(std::max(row.days, 0))),
                              {std::to_string(row.days)}) +
                       " " + ValueAmount(AttributeSheet::Stamina, Signed(row.stamina));
    // Stamina is shown even when it does not change, money only when it does.
    if (row.money != 0) text += " " + MoneyAmount(Signed(row.money));
    text += AttributeChanges(row.attributes);
    if (const content::Text* note = NoteOf(kind)) text += " " + Shown(*note);
    if (CategoryOf(kind) == Category::Visit) {
        // Whether the sage receives depends on the calendar month. It is information and not a
        // refusal: the plan's Check does not ask about it, so such a visit can still be planned.
        const int32_t sage = kind - raising_rules::kFirstVisit;
        text += " " + Shown(raising_rules::SageReceives(sage, record.calendar.month) ? content::kSageHome
                                                                                      : content::kSageAway);
    }
    return Named(ActivityName(kind), text) + Bracketed(ActivityRefusal(kind, record));
}

std::string MagicHint(int32_t kind, const DaughterRecord& record) {
    const main_menu::ButtonPanel* magic = main_menu::FindButtonPanel(main_menu::kMagic);
    // The kind indexes both the effect texts and the panel's buttons, so it is checked against the
    // number of kinds before either is touched.
    if (!magic || kind < 0 || kind >= raising_rules::kMagicKinds) return std::string();
    const auto range = [](const raising_rules::RandomGain& gain) -> std::vector<std::string> {
        // The spread counts the possible values, lowest included, hence the -1: a lowest of 10
        // with a spread of 21 reads as 10 to 30.
        return {std::to_string(gain.lowest), std::to_string(gain.lowest + gain.spread - 1)};
    };
    const std::string& effect = Shown(content::kMagicEffects[kind]);
    // Only zeal and alchemy have a range to fill in; the other effects are finished sentences and
    // are used as they stand.
    const std::string text = kind == MagicUse::Zeal      ? Format(effect, range(raising_rules::kZealStamina))
                             : kind == MagicUse::Alchemy ? Format(effect, range(raising_rules::kAlchemyMoney))
                                                         : effect;
    const std::string cost = Format(Shown(content::kMagicCost), {std::to_string(raising_rules::kMagicCostSpread)});
    // The one refusal reported here is that magic has already been used in this half month.
    return Named(CommandName(magic->buttons[static_cast<size_t>(kind)].key), text + " " + cost) +
           Bracketed(record.magic.usedThisHalf ? Shown(content::kMagicUsed) : std::string());
}

// Keys are compared by content, so a key matches wherever its string is stored. A null key and an
// unknown one both give an empty line.
std::string CommandHint(const char* buttonKey) {
    if (!buttonKey) return std::string();
    for (const content::CommandHint& hint : content::kCommandHints)
        if (std::strcmp(hint.key, buttonKey) == 0) return Shown(hint.text);
    return std::string();
}

std::string NamedCommandHint(const char* buttonKey) {
    const std::string text = CommandHint(buttonKey);
    // The text is looked up before the name, so a command without a hint shows nothing instead of
    // a bare name.
    return text.empty() ? std::string() : Named(CommandName(buttonKey), text);
}

std::string ButtonHint(int32_t panel, int32_t index, const DaughterRecord& record) {
    const main_menu::ButtonPanel* buttons = main_menu::FindButtonPanel(panel);
    if (!buttons || index < 0 || static_cast<size_t>(index) >= buttons->buttons.size()) return std::string();
    // A button that plans an activity is recognised by a kind of 0 or more and gets the full
    // activity hint. Only then do the magic panel and the plain commands get their turn.
    const int32_t planned = main_menu::PlannedActivity(panel, index);
    if (planned >= 0) return ActivityHint(planned, record);
    if (panel == main_menu::kMagic) return MagicHint(index, record);
    return NamedCommandHint(buttons->buttons[static_cast<size_t>(index)].key);
}

// The item of the entry is used as an index without a range check, so the entry must come from the
// list of the panel named.
std::string EntryRefusal(int32_t panel, const main_menu::ListEntry& entry, const DaughterRecord& record) {
    switch (panel) {
        case main_menu::kCookSoup: return ActivityRefusal(main_menu::SoupCookingActivity(entry.item), record);
        case main_menu::kTonic: return ActivityRefusal(main_menu::TonicActivity(entry.item), record);
        case main_menu::kClothShop:
        case main_menu::kJeweller:
        case main_menu::kSoupShop:
            switch (shops::Consider(record, GoodsOf(entry), entry.item)) {
                case shops::Answer::NotOnSale: return Shown(content::kNotOnSale);
                case shops::Answer::Full:
                    // Clothes are a single piece and read "already owned"; soups and jewels are
                    // counted stock and read "already full".
                    return Shown(entry.type == main_menu::kClothes ? content::kAlreadyOwned : content::kAlreadyFull);
                case shops::Answer::Poor: return Shown(content::kNoMoney);
                default: return std::string();
            }
        case main_menu::kReward:
            return record.belongings.jewels[entry.item] > 0 ? std::string() : Shown(content::kNotHeld);
        case main_menu::kWardrobe:
            return record.belongings.clothesOwned[entry.item] ? std::string() : Shown(content::kNotHeld);
        // The gift list is tested against the keepsakes she owns, not against giftOwned, which
        // holds the sages' gifts.
        case main_menu::kGiftList:
            return record.belongings.keepsakeOwned[entry.item] ? std::string() : Shown(content::kNotHeld);
        default: return std::string();
    }
}

std::string EntryHint(int32_t panel, const main_menu::ListEntry& entry, const DaughterRecord& record) {
    // Worked out before the switch because most branches append it. The cooking and tonic branches
    // leave it out, since ActivityHint adds the same reason itself and it would appear twice.
    const std::string reason = Bracketed(EntryRefusal(panel, entry, record));
    switch (panel) {
        case main_menu::kCookSoup: return ActivityHint(main_menu::SoupCookingActivity(entry.item), record);
        case main_menu::kTonic: return ActivityHint(main_menu::TonicActivity(entry.item), record);
        case main_menu::kSave:
        case main_menu::kLoad:
            return Format(Shown(panel == main_menu::kSave ? content::kSaveTo : content::kLoadFrom),
                          {std::to_string(entry.item)});
        case main_menu::kReward:
            return Named(Format(Shown(content::kGive), {ItemName(entry)}),
                         ValueAmount(AttributeSheet::Charm, Signed(shops::CharmOf(entry.item)))) +
                   reason;
        case main_menu::kWardrobe: return Format(Shown(content::kWear), {ItemName(entry)}) + reason;
        case main_menu::kGiftList: return Named(ItemName(entry), Shown(content::kKeepsakeChoice)) + reason;
        default: break;
    }
    const std::string name = ItemName(entry);
    // Leaving here for an entry without a name also keeps its item from being used as an index
    // into the stock below.
    if (name.empty()) return std::string();
    if (IsShop(panel)) {
        const int32_t price = shops::PriceOf(record, GoodsOf(entry), entry.item);
        return Named(name, Format(Shown(content::kPrice), {std::to_string(price)}) + " " + GoodsEffect(entry)) + reason;
    }
    // The belongings as they are: what she holds of it, and what it does.
    std::string text;
    // Only soups and jewels have a count. The soups are those she really holds: a tonic already in
    // the plan is taken from planSoups, not from this number.
    if (entry.type == main_menu::kSoup || entry.type == main_menu::kJewel) {
        const int32_t held = entry.type == main_menu::kSoup ? record.belongings.soups[entry.item]
                                                            : record.belongings.jewels[entry.item];
        text = Format(Shown(content::kHeld), {std::to_string(held)}) + " ";
    }
    return Named(name, text + GoodsEffect(entry));
}

std::string PlanCellHint(int32_t day, const DaughterRecord& record) {
    if (day < 0 || day >= HalfMonthSchedule::kDays) return std::string();
    // The cell is numbered from 0 but shown from 1, so day 0 reads as the first day. A cell with
    // state_rules::kNone has no activity row and is described as empty.
    const int32_t kind = record.schedule.days[day];
    const std::string name = Format(Shown(content::kPlanDay), {std::to_string(day + 1)});
    if (raising_rules::RowOf(kind) == nullptr) return Named(name, Shown(content::kEmptyDay));
    return Named(name, Format(Shown(content::kPlannedDay), {ActivityName(kind)}));
}

std::string GuardianTemperament(int32_t guardian) {
    // A number outside 0..2 gives an empty line instead of reading past the three texts.
    if (guardian < 0 || guardian >= 3) return std::string();
    return Shown(content::kGuardianTemperaments[guardian]);
}

std::string GuardianStartValues(int32_t guardian) {
    if (guardian < 0 || guardian >= 3) return std::string();
    const auto& starts = AttributeSheet::kGuardianStart;
    std::string values;
    // A value is worth showing unless all three guardians share it: 300, 300, 350 is listed for
    // each guardian, 300, 300, 300 for none.
    const auto differs = [&](auto value) { return !(value(starts[0]) == value(starts[1]) && value(starts[1]) == value(starts[2])); };
    // Each attribute is followed by a space, whether or not another value comes after it. The
    // trailing one is removed at the end, because it cannot be known here whether stamina will
    // follow.
    for (int32_t i = 0; i < 6; ++i)
        if (differs([i](const AttributeSheet::GuardianStart& s) { return s.base[i]; }))
            values += ValueAmount(i, std::to_string(starts[guardian].base[i])) + " ";
    if (differs([](const AttributeSheet::GuardianStart& s) { return s.stamina; }))
        values += ValueAmount(AttributeSheet::Stamina, std::to_string(starts[guardian].stamina));
    while (!values.empty() && values.back() == ' ') values.pop_back();
    return Format(Shown(content::kGuardianStartValues), {values});
}

}  // namespace hints
