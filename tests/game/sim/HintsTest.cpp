// The hint line's texts: an activity's numbers are read from the activity table the simulation
// runs on (a changed entry changes the hint), the reasons a plan is refused, the guardians' start
// values, and every hint of every command and entry fits its line in Big5.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <string>

#include "SimFixture.h"
#include "game/content/HelpLines.h"
#include "game/content/HintLines.h"
#include "game/sim/Hints.h"
#include "game/sim/MainMenuTables.h"
#include "game/sim/RaisingRules.h"
#include "qel/platform/TextCodec.h"

namespace {

using raising_rules::ActivityRow;
using sim_test::MakeDaughter;

// Plain substring search; the tests use it because a hint holds more than the part being checked.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Changes one entry in a copy of the activity table and expects the hint to follow. A number
// written into the hint code by hand would still show the old value and fail.
TEST(HintsTest, AnActivityHintFollowsTheActivityTable) {
    struct Case {
        const char* name;
        int32_t kind;
        std::function<void(ActivityRow&)> change;
        const char* before;  // in the hint from the game's table
        const char* after;   // in the hint from the changed table instead
    };
    // The colon before the days and the space after the stamina close off the numbers, so that -5
    // cannot match the start of a longer one. Attributes with equal changes share one number: when
    // attribute 0 of lesson 10 becomes -1 it joins the two already at -1, and when attribute 2 of
    // 17 becomes 4 it leaves the group at +3.
    const Case kCases[] = {
        {"days", 10, [](ActivityRow& r) { r.days = 4; }, "：1天", "：4天"},
        {"stamina", 10, [](ActivityRow& r) { r.stamina = -25; }, "體力-5 ", "體力-25 "},
        {"a fee", 16, [](ActivityRow& r) { r.money = -140; }, "金錢-100兩", "金錢-140兩"},
        {"a wage", 0, [](ActivityRow& r) { r.money = 45; }, "金錢+30兩", "金錢+45兩"},
        {"a raise", 10, [](ActivityRow& r) { r.attributes[1] = 7; }, "智慧+5", "智慧+7"},
        {"a new loss joins its group", 10, [](ActivityRow& r) { r.attributes[0] = -1; }, "氣質+3 體魄魅力-1",
         "道德體魄魅力-1"},
        {"equal changes grouped", 17, [](ActivityRow& r) { r.attributes[2] = 4; }, "體魄氣質才藝魅力+3",
         "體魄+4 氣質才藝魅力+3"},
        {"a tonic's stamina", 28, [](ActivityRow& r) { r.stamina = 90; }, "體力+100", "體力+90"},
    };
    const DaughterRecord record = MakeDaughter();
    for (const Case& c : kCases) {
        // The game's own table stays untouched. Before the change, the hint from the copy must
        // equal the one made without a table, which shows that the default is kActivities.
        std::array<ActivityRow, raising_rules::kKindCount> table;
        std::copy(std::begin(raising_rules::kActivities), std::end(raising_rules::kActivities), table.begin());
        const std::string original = hints::ActivityHint(c.kind, record);
        EXPECT_EQ(hints::ActivityHint(c.kind, record, table), original) << c.name;
        c.change(table[static_cast<size_t>(c.kind)]);
        const std::string changed = hints::ActivityHint(c.kind, record, table);
        // Each text is looked for in both hints: the old one must disappear and the new one must
        // not have been there before.
        EXPECT_TRUE(Has(original, c.before)) << c.name << ": " << original;
        EXPECT_FALSE(Has(original, c.after)) << c.name << ": " << original;
        EXPECT_TRUE(Has(changed, c.after)) << c.name << ": " << changed;
        EXPECT_FALSE(Has(changed, c.before)) << c.name << ": " << changed;
    }
}

TEST(HintsTest, AnActivityThatCannotBePlannedSaysWhy) {
    struct Case {
        const char* name;
        std::function<void(DaughterRecord&)> prepare;
        int32_t kind;
        std::string reason;  // empty: it can be planned
    };
    // Values sit just below what is needed: stamina 4 for an activity that costs 5, or a charm of
    // exactly 50 where more than 50 is asked. In the job that asks for age and intellect only the
    // age of 14 falls short, since intellect is 500, yet the reason names both conditions.
    const Case kCases[] = {
        {"planned freely", [](DaughterRecord&) {}, 10, ""},
        {"no stamina", [](DaughterRecord& d) { d.schedule.planStamina = 4; }, 10, content::kNoStamina.source},
        {"no money", [](DaughterRecord& d) { d.schedule.planMoney = 29; }, 10, content::kNoMoney.source},
        {"no free day", [](DaughterRecord& d) { for (int i = 0; i < 15; ++i) d.schedule.Add(36); }, 0,
         content::kNoFreeDay.source},
        {"no soup planned", [](DaughterRecord& d) { d.schedule.planSoups[4] = 0; }, 28, content::kNoSoup.source},
        {"a job that asks for charm",
         [](DaughterRecord& d) {
             d.attributes.base[5] = 50;
             // Job availability is worked out by this call and not when an attribute changes, so
             // without it the refusal would rest on the old values.
             d.UpdateJobAvailability();
         },
         4, "魅力超過50"},
        {"a job that asks for age and intellect",
         [](DaughterRecord& d) {
             d.attributes.base[1] = 500;
             d.calendar.age = 14;
             d.UpdateJobAvailability();
         },
         6, "滿15歲、智慧超過80"},
        {"a child's job once she is in the palace",
         [](DaughterRecord& d) {
             d.calendar.ageBand = 1;
             d.UpdateJobAvailability();
         },
         0, content::kJobChildOnly.source},
        {"a soup whose recipe she lacks", [](DaughterRecord& d) { d.belongings.recipe[2] = 0; }, 20,
         content::kRecipeMissing.source},
    };
    for (const Case& c : kCases) {
        DaughterRecord record = MakeDaughter();
        c.prepare(record);
        // The reason is checked twice: alone, where an empty string means the activity can be
        // planned, and inside the hint, where it stands in full-width brackets. A hint without a
        // refusal must have no such bracket.
        EXPECT_EQ(hints::ActivityRefusal(c.kind, record), c.reason) << c.name;
        const std::string hint = hints::ActivityHint(c.kind, record);
        if (c.reason.empty())
            EXPECT_FALSE(Has(hint, "（")) << c.name << ": " << hint;
        else
            EXPECT_TRUE(Has(hint, "（" + c.reason + "）")) << c.name << ": " << hint;
    }
}

// Compares the complete strings, so the order of the values and the spacing count too. An index
// past the third guardian gives an empty string.
TEST(HintsTest, TheGuardiansShowTheStartValuesInWhichTheyDiffer) {
    // Money starts the same for all three and is left out.
    const char* kExpected[3] = {
        "起始：道德20 智慧30 體魄10 氣質20 才藝30 魅力10 體力80",
        "起始：道德30 智慧20 體魄30 氣質10 才藝10 魅力20 體力120",
        "起始：道德10 智慧10 體魄20 氣質30 才藝20 魅力30 體力100",
    };
    for (int32_t g = 0; g < 3; ++g) {
        EXPECT_EQ(hints::GuardianStartValues(g), kExpected[g]) << g;
        EXPECT_FALSE(hints::GuardianTemperament(g).empty()) << g;
    }
    EXPECT_EQ(hints::GuardianStartValues(3), "");
}

// Every button of every panel and every entry of every list has a hint, in Big5, on one line;
// the reasons and the help page convert as well.
TEST(HintsTest, EveryCommandAndEntryHasAHintThatFitsItsLine) {
    using namespace main_menu;
    // A daughter without money or stamina, whose magic is used up, brings out the refusals. They
    // are added to the hint in brackets, so these are the longer texts that the line has to hold.
    DaughterRecord poor = MakeDaughter();
    poor.attributes.money = 0;
    poor.schedule.planMoney = 0;
    poor.schedule.planStamina = 0;
    poor.magic.usedThisHalf = 1;
    const auto fits = [](const std::string& hint, const std::string& where) {
        bool ok = true;
        const std::string big5 = qel::platform::Utf8ToBig5(hint, &ok);
        EXPECT_TRUE(ok) << where << ": " << hint;
        EXPECT_FALSE(hint.empty()) << where;
        // The limit is in Big5 bytes, so the converted text is measured; a Chinese character takes
        // two bytes there but usually three in UTF-8.
        EXPECT_LE(static_cast<long>(big5.size()), hints::kLineBytes) << where << ": " << hint;
    };
    for (const DaughterRecord& record : {MakeDaughter(), poor}) {
        // Walks every id in the range. An id without a button panel or list gives a null pointer
        // and is passed over, so a new panel inside the range is covered without a change here.
        for (int32_t id = kTop; id <= kRunning; ++id) {
            if (const ButtonPanel* panel = FindButtonPanel(id))
                for (size_t k = 0; k < panel->buttons.size(); ++k)
                    fits(hints::ButtonHint(id, static_cast<int32_t>(k), record),
                         std::string("panel ") + std::to_string(id) + " " + panel->buttons[k].key);
            if (const ListPanel* list = FindListPanel(id))
                for (const ListEntry& entry : list->entries)
                    fits(hints::EntryHint(id, entry, record), "list " + std::to_string(id) + " entry " +
                                                                  std::to_string(entry.type) + "/" +
                                                                  std::to_string(entry.item));
        }
        // Plan cells and activities are tried for both records as well, whether or not a panel
        // offers them.
        for (int32_t day = 0; day < HalfMonthSchedule::kDays; ++day)
            fits(hints::PlanCellHint(day, record), "day " + std::to_string(day));
        for (int32_t kind = 0; kind < raising_rules::kKindCount; ++kind)
            fits(hints::ActivityHint(kind, record), "activity " + std::to_string(kind));
    }
    for (const char* key : {"確定2", "取消2", "切頁鈕", "說明"}) fits(hints::CommandHint(key), key);
    // Help lines only have to convert; the length limit of the hint line is not applied to them.
    for (const content::Text& line : content::kHelpLines) {
        bool ok = true;
        qel::platform::Utf8ToBig5(line.source, &ok);
        EXPECT_TRUE(ok) << line.source;
    }
}

}  // namespace
