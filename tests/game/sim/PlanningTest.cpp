/*
 * Tests how a half month of 15 days is planned through HalfMonthSchedule. Add lays an activity on
 * the free days and lowers projected stamina, money and soups, RemoveLast takes the latest entry
 * back, and Check names the reason for a refusal. Days that do not fit are kept as overflow, which
 * EndHalfMonth turns into a carry-over and Reset lays out first in the next plan. Reset also takes
 * the daughter's current values as the start of the projection, so the tests call it after
 * changing her.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "SimFixture.h"
#include "game/state/DaughterRecord.h"

namespace {

using sim_test::MakeDaughter;
constexpr int32_t kNone = state_rules::kNone;

// Copies the day cells into a vector so that whole plans can be compared, and printed by a failed
// check, in one step.
std::vector<int32_t> Cells(const HalfMonthSchedule& plan) { return {std::begin(plan.days), std::end(plan.days)}; }

// Four entries of 3 days use 12 of the 15 days. The fifth needs 5, so it fills the last 3 and
// leaves 2 as overflow: one free day is enough for an activity to be accepted.
TEST(PlanningTest, ActivityLongerThanTheFreeDaysOverflowsIntoTheNextHalfMonth) {
    DaughterRecord record = MakeDaughter();
    HalfMonthSchedule& plan = record.schedule;
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(plan.Add(4));  // 表演, 3 days each: 12 days
    ASSERT_EQ(plan.freeDays, 3);

    ASSERT_TRUE(plan.Add(6));  // 教學, 5 days
    EXPECT_EQ(plan.freeDays, 0);
    EXPECT_EQ(plan.entryCount, 5);
    EXPECT_EQ(plan.overflowKind, 6);
    EXPECT_EQ(plan.overflowDays, 2);
    const std::vector<int32_t> cells = Cells(plan);
    EXPECT_EQ(std::count(cells.begin(), cells.end(), 4), 12);
    EXPECT_EQ(std::vector<int32_t>(cells.begin() + 12, cells.end()), (std::vector<int32_t>{6, 6, 6}));
    EXPECT_FALSE(plan.Add(8)) << "no free day left";

    // The end of the half month carries the overflow over; the next plan starts with it.
    record.EndHalfMonth();
    // The overflow becomes the carry-over here, but the day cells are laid out anew only by Reset,
    // which leaves 15 - 2 = 13 free days.
    EXPECT_EQ(plan.carryKind, 6);
    EXPECT_EQ(plan.carryDays, 2);
    plan.Reset();
    EXPECT_EQ(plan.freeDays, 13);
    EXPECT_EQ(plan.days[0], 6);
    EXPECT_EQ(plan.days[1], 6);
    EXPECT_EQ(plan.days[2], kNone);
    // A new entry starts behind the carried days, at cell 2.
    ASSERT_TRUE(plan.Add(8));
    EXPECT_EQ(plan.days[2], 8);
}

// Carried days leave 13 free. Entries of 3 + 3 + 3 + 2 days leave 2, and the last entry of 5 days
// then fills those and overflows by 3. Undoing it must give back 2 days, not 5, and clear the
// overflow.
TEST(PlanningTest, RemoveLastUndoesTheOverflowingEntryAndTheOnesBefore) {
    DaughterRecord record = MakeDaughter();
    HalfMonthSchedule& plan = record.schedule;
    plan.carryKind = 7;
    plan.carryDays = 2;
    plan.Reset();
    // Taken after Reset, so this reference already holds the two carried days, which are no entry
    // and cannot be removed.
    const HalfMonthSchedule empty = plan;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(plan.Add(16));  // 騎射, 3 days each: 9 of 13 days
    ASSERT_TRUE(plan.Add(12));                             // 禮教, 2 days
    const HalfMonthSchedule beforeOverflow = plan;
    ASSERT_TRUE(plan.Add(6));  // 教學, 5 days with 2 free

    plan.RemoveLast();
    EXPECT_EQ(plan.freeDays, 2);
    EXPECT_EQ(plan.overflowKind, kNone);
    EXPECT_EQ(plan.overflowDays, 0);
    EXPECT_EQ(Cells(plan), Cells(beforeOverflow));
    EXPECT_EQ(plan.planStamina, beforeOverflow.planStamina);
    EXPECT_EQ(plan.planMoney, beforeOverflow.planMoney);
    EXPECT_EQ(plan.entryCount, 4);

    // One removal for each remaining entry; stamina and money must return exactly to their start
    // values.
    for (int i = 0; i < 4; ++i) plan.RemoveLast();
    EXPECT_EQ(Cells(plan), Cells(empty)) << "the carry-over days stay";
    EXPECT_EQ(plan.freeDays, 13);
    EXPECT_EQ(plan.planStamina, empty.planStamina);
    EXPECT_EQ(plan.planMoney, empty.planMoney);
    EXPECT_EQ(plan.entryCount, 0);
    // Removing from a plan without entries does nothing; it must not free the carried days.
    plan.RemoveLast();  // nothing left to remove
    EXPECT_EQ(plan.freeDays, 13);
}

TEST(PlanningTest, ProjectionsCountCostsButNotWages) {
    DaughterRecord record = MakeDaughter();
    record.attributes.stamina = 100;
    record.attributes.money = 200;
    record.belongings.soups[4] = 2;
    HalfMonthSchedule& plan = record.schedule;
    // Needed after the changes above: MakeDaughter has already reset the plan with its own 500
    // stamina and 1000 money.
    plan.Reset();

    struct Step {
        int32_t kind;
        int32_t stamina;
        int32_t money;
        int32_t soup4;
    };
    // Each row is the running total after its step. Stamina goes 100 - 15 = 85, then 80, 180 and
    // 230, so gains are projected past the starting value while wages are not.
    const Step steps[] = {
        {6, 85, 200, 2},   // 教學: stamina -15, wages not projected
        {10, 80, 170, 2},  // 文學: fee 30
        {28, 180, 120, 1}, // 十全大補湯: stamina +100, money -50, one soup
        {23, 230, 90, 1},  // 齋戒: stamina +50, money -30
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(plan.Add(step.kind)) << step.kind;
        EXPECT_EQ(plan.planStamina, step.stamina) << step.kind;
        EXPECT_EQ(plan.planMoney, step.money) << step.kind;
        EXPECT_EQ(plan.planSoups[4], step.soup4) << step.kind;
    }
    // Takes back the fast and the tonic: money 90 + 30 + 50 = 170, and the soup returns to the
    // plan's count.
    plan.RemoveLast();
    plan.RemoveLast();
    EXPECT_EQ(plan.planStamina, 80);
    EXPECT_EQ(plan.planMoney, 170);
    EXPECT_EQ(plan.planSoups[4], 2);
    EXPECT_EQ(record.belongings.soups[4], 2) << "planning never touches the stock itself";
    EXPECT_EQ(record.attributes.stamina, 100);
}

// Check and Add must agree on each refusal, and neither may leave a trace. The snapshot is
// compared after both calls, so a half-applied entry would show.
TEST(PlanningTest, RefusalsLeaveThePlanUnchanged) {
    struct Case {
        const char* name;
        int32_t stamina;
        int32_t money;
        int32_t soup0;
        std::vector<int32_t> before;  // accepted first
        int32_t refused;
        HalfMonthSchedule::Refusal why;  // what Check tells the screen
    };
    using R = HalfMonthSchedule::Refusal;
    // Limits are missed narrowly: 99 against a fee of 100, or three lessons at 30 that leave 10 of
    // 100 for a fourth. Three activities of 5 days fill all 15, and 37 is one past the highest
    // kind used here.
    const std::vector<Case> cases = {
        {"stamina would go below 0", 29, 1000, 0, {}, 0, R::NoStamina},
        {"stamina used up by earlier entries", 40, 1000, 0, {1, 1}, 0, R::NoStamina},
        {"money short for the fee", 500, 99, 0, {}, 16, R::NoMoney},
        {"money used up by earlier fees", 500, 100, 0, {10, 10, 10}, 10, R::NoMoney},
        {"no soup in stock", 500, 1000, 0, {}, 24, R::NoSoup},
        {"the only soup already planned", 500, 1000, 1, {24}, 24, R::NoSoup},
        {"no free day", 999, 1000, 0, {6, 6, 6}, 36, R::NoFreeDay},
        {"unknown kind", 500, 1000, 0, {}, 37, R::UnknownKind},
        {"negative kind", 500, 1000, 0, {}, -1, R::UnknownKind},
    };
    for (const Case& c : cases) {
        DaughterRecord record = MakeDaughter();
        record.attributes.stamina = c.stamina;
        record.attributes.money = c.money;
        record.belongings.soups[0] = c.soup0;
        // The projection starts from the values just set; without this the plan would still count
        // with the fixture's.
        record.schedule.Reset();
        for (int32_t kind : c.before) ASSERT_TRUE(record.schedule.Add(kind)) << c.name;
        const HalfMonthSchedule before = record.schedule;
        EXPECT_EQ(record.schedule.Check(c.refused), c.why) << c.name;
        EXPECT_FALSE(record.schedule.Add(c.refused)) << c.name;
        EXPECT_EQ(record.schedule.entryCount, before.entryCount) << c.name;
        EXPECT_EQ(record.schedule.freeDays, before.freeDays) << c.name;
        EXPECT_EQ(record.schedule.planStamina, before.planStamina) << c.name;
        EXPECT_EQ(record.schedule.planMoney, before.planMoney) << c.name;
        EXPECT_EQ(Cells(record.schedule), Cells(before)) << c.name;
    }
}

// An exact fit: the fifteenth day is filled without overflow, and the next entry is refused.
TEST(PlanningTest, FifteenOneDayEntriesFillThePlan) {
    DaughterRecord record = MakeDaughter();
    for (int i = 0; i < 15; ++i) ASSERT_TRUE(record.schedule.Add(36)) << i;
    EXPECT_EQ(record.schedule.entryCount, 15);
    EXPECT_EQ(record.schedule.freeDays, 0);
    EXPECT_EQ(record.schedule.overflowKind, kNone);
    EXPECT_EQ(record.schedule.Check(36), HalfMonthSchedule::Refusal::NoFreeDay);
    EXPECT_FALSE(record.schedule.Add(36));
}

}  // namespace
