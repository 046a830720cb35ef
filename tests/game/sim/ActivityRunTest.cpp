/*
 * Runs activities, ailments, tonics, visits and magic on a DaughterRecord and compares the numbers
 * that come out. The usual path is to build a record, put a plan in place, fix the next random
 * draw, run, and compare with a snapshot taken before. Scales and clothes give a score, the draw
 * turns it into an outcome, and the outcome together with sickness scales gains and wages. Counts
 * and streaks carry over from run to run and bring ailments, so each table row starts from a new
 * record. Where the draw is left open, the tests check ranges.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "SimFixture.h"
#include "game/sim/RaisingRules.h"
#include "game/state/DaughterRecord.h"
#include "qel/platform/Trace.h"

namespace {

using sim_test::kBestScales;
using sim_test::kMiddleScales;
using sim_test::kWorstScales;
using sim_test::MakeDaughter;
using sim_test::Scales;
using sim_test::SeedNextDraw;
constexpr int32_t kNone = state_rules::kNone;
constexpr int32_t kDisaster = raising_rules::kDisaster;

// Puts a plan of the given kinds in place without the planning checks, so a run can be tried on
// what planning would refuse.
void PlanExactly(DaughterRecord& record, std::initializer_list<int32_t> kinds) {
    // Reset gives an empty plan to append to; the kinds then go straight into entries with no
    // check that they fit. halfMonthStarting makes the next run open the half month: it takes the
    // baseline, clears holidayTaken and counts the rest days down from 15.
    record.schedule.Reset();
    for (int32_t kind : kinds) record.schedule.entries[record.schedule.entryCount++] = kind;
    record.halfMonthStarting = 1;
}

// The draw is seeded last, after the plan is in place, so nothing uses it up before the run. The
// default r of 0 gives the better outcome of every score band.
uint8_t RunOne(DaughterRecord& record, int32_t kind, int32_t r = 0) {
    PlanExactly(record, {kind});
    SeedNextDraw(r);
    return record.RunNextActivity();
}

// Attributes 0 to 5 come first, then stamina, then money. The expected lists follow this order and
// the tests index the array with AttributeSheet's constants, so the order must not change.
std::array<int32_t, 8> Sheet(const DaughterRecord& record) {
    const AttributeSheet& s = record.attributes;
    return {s.base[0], s.base[1], s.base[2], s.base[3], s.base[4], s.base[5], s.stamina, s.money};
}

// Take before with Sheet ahead of the run. The result is new minus old, so a cost shows as a
// negative number.
std::array<int32_t, 8> Changes(const std::array<int32_t, 8>& before, const DaughterRecord& record) {
    std::array<int32_t, 8> after = Sheet(record);
    for (size_t i = 0; i < after.size(); ++i) after[i] -= before[i];
    return after;
}

// ---------------------------------------------------------------- outcome

TEST(OutcomeTest, EachScoreBandDrawsItsOutcomesInTheStatedShares) {
    // The bands meet between 5 and 6, between 0 and 1, and between -5 and -4, so a score on each
    // side of every edge is listed. In each band the two outcomes split the ten draws 7 to 3.
    struct Case {
        int32_t score;
        std::map<int32_t, int> shares;  // outcome -> how many of the ten draws give it
    };
    const Case cases[] = {
        {14, {{1, 3}, {2, 7}}},  {6, {{1, 3}, {2, 7}}},  {5, {{1, 7}, {0, 3}}},  {1, {{1, 7}, {0, 3}}},
        {0, {{1, 3}, {0, 7}}},   {-4, {{1, 3}, {0, 7}}}, {-5, {{kDisaster, 7}, {0, 3}}},
        {-6, {{kDisaster, 7}, {0, 3}}},
    };
    for (const Case& c : cases) {
        std::map<int32_t, int> shares;
        // r goes through 0 to 9 once, so the counts are exact shares and not samples.
        for (int32_t r = 0; r < 10; ++r) ++shares[raising_rules::OutcomeOf(c.score, r)];
        EXPECT_EQ(shares, c.shares) << "score " << c.score;
    }
    // The shares alone do not say which draws give which outcome. For scores of 1 and up, r up to
    // 6 gives the better one; from 0 down, only r up to 2 does.
    EXPECT_EQ(raising_rules::OutcomeOf(6, 6), 2);
    EXPECT_EQ(raising_rules::OutcomeOf(6, 7), 1);
    EXPECT_EQ(raising_rules::OutcomeOf(1, 6), 1);
    EXPECT_EQ(raising_rules::OutcomeOf(1, 7), 0);
    EXPECT_EQ(raising_rules::OutcomeOf(0, 2), 1);
    EXPECT_EQ(raising_rules::OutcomeOf(0, 3), 0);
    EXPECT_EQ(raising_rules::OutcomeOf(-5, 2), 0);
    EXPECT_EQ(raising_rules::OutcomeOf(-5, 3), kDisaster);
}

// Score and draw decide together. Farming on middle scales scores 3, and r 3 then gives outcome 1;
// hunting clothes lift the hunt to 8, and the same r gives 2. The court robe also brings 8, but r
// 8 gives only 1, since draws from 7 up miss the better outcome.
TEST(OutcomeTest, TheRunDrawsFromTheDaughtersScalesAndClothes) {
    struct Case {
        const char* name;
        Scales scales;
        int32_t clothes;
        int32_t kind;
        int32_t r;
        int32_t score;
        int32_t outcome;
    };
    const Case cases[] = {
        {"best scales", kBestScales, 8, 0, 3, 9, 2},
        {"middle scales", kMiddleScales, 8, 0, 3, 3, 1},
        {"middle scales, hunting clothes for the hunt", kMiddleScales, 0, 5, 3, 8, 2},
        {"hunting clothes do nothing for farming", kMiddleScales, 0, 0, 3, 3, 1},
        {"court robe for the dance", kMiddleScales, 6, 17, 8, 8, 1},
        {"worst scales", kWorstScales, 8, 0, 5, -6, kDisaster},
        {"worst scales, low draw", kWorstScales, 8, 0, 2, -6, 0},
    };
    for (const Case& c : cases) {
        DaughterRecord record = MakeDaughter(c.scales);
        record.belongings.clothesWorn = c.clothes;
        RunOne(record, c.kind, c.r);
        EXPECT_EQ(record.successScore, c.score) << c.name;
        EXPECT_EQ(record.outcome, c.outcome) << c.name;
        EXPECT_EQ(record.currentActivity, c.kind) << c.name;
    }
}

TEST(OutcomeTest, TamingMagicCountsAffectionAsItsBestLevel) {
    DaughterRecord record = MakeDaughter(kWorstScales);
    // Magic makes random draws of its own, so it has to come before RunOne, which seeds the draw
    // for the run. Affection then adds 3 while the other two scales still take 2 each: -1 in place
    // of -6.
    record.UseMagic(MagicUse::Taming);
    RunOne(record, 0, 5);
    EXPECT_EQ(record.successScore, -2 - 2 + 3);
    EXPECT_EQ(record.outcome, 0) << "score -1 with r 5";
}

// ---------------------------------------------------------------- jobs and lessons

struct GainCase {
    const char* name;
    int32_t kind;
    Scales scales;
    int32_t r;
    bool heatFaint;
    int32_t expectedOutcome;
    std::array<int32_t, 8> changes;  // six attributes, stamina, money
    // 1 for outcomes 1 and 2; outcome 0 and a disaster both return 0.
    uint8_t result;
};

TEST(ActivityRunTest, JobsAndLessonsScaleTheirGainsByOutcomeAndSickness) {
    // A gain is the base value times outcome times gainFactor with the fraction dropped: archery
    // physique 5 * 1 * 0.5 gives 2, hunt charm 1 * 1 * 0.5 gives 0. Wages use wageFactor: 150 * 2
    // * 0.3 is 90. The losses of 1, the stamina cost and the lesson fee are not scaled. A disaster
    // earns nothing and takes 3 more from each attribute, so -1 becomes -4 and 0 becomes -3.
    const GainCase cases[] = {
        // 狩獵: physique +2, charm +1, the others -1 or 0; stamina -30; wage 150; 3 days.
        {"hunt, outcome 2", 5, kBestScales, 3, false, 2, {-1, -1, 4, 0, -1, 2, -30, 300}, 1},
        {"hunt, outcome 1", 5, kBestScales, 8, false, 1, {-1, -1, 2, 0, -1, 1, -30, 150}, 1},
        {"hunt, outcome 2, heat", 5, kBestScales, 3, true, 2, {-1, -1, 2, 0, -1, 1, -30, 90}, 1},
        {"hunt, outcome 1, heat", 5, kMiddleScales, 3, true, 1, {-1, -1, 1, 0, -1, 0, -30, 45}, 1},
        {"hunt, outcome 0", 5, kMiddleScales, 8, false, 0, {-1, -1, 0, 0, -1, 0, -30, 0}, 0},
        {"hunt, disaster", 5, kWorstScales, 5, false, kDisaster, {-4, -4, -3, -3, -4, -3, -30, 0}, 0},
        // 騎射: physique +5, grace +3, charm +3; stamina -15; fee 100; 3 days.
        {"archery, outcome 2", 16, kBestScales, 0, false, 2, {-1, -1, 10, 6, -1, 6, -15, -100}, 1},
        {"archery, outcome 1, heat", 16, kMiddleScales, 0, true, 1, {-1, -1, 2, 1, -1, 1, -15, -100}, 1},
        {"archery, outcome 0 still pays", 16, kMiddleScales, 9, false, 0, {-1, -1, 0, 0, -1, 0, -15, -100}, 0},
        {"archery, disaster still pays", 16, kWorstScales, 9, false, kDisaster,
         {-4, -4, -3, -3, -4, -3, -15, -100}, 0},
    };
    for (const GainCase& c : cases) {
        DaughterRecord record = MakeDaughter(c.scales);
        record.heatFaint = c.heatFaint ? 1 : 0;
        const auto before = Sheet(record);
        const uint8_t result = RunOne(record, c.kind, c.r);
        // Fatal, because the expected changes below hold for this outcome alone.
        ASSERT_EQ(record.outcome, c.expectedOutcome) << c.name;
        EXPECT_EQ(Changes(before, record), c.changes) << c.name;
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(record.gainFactor, c.heatFaint ? 0.5 : 1.0) << c.name;
        EXPECT_EQ(record.wageFactor, c.heatFaint ? 0.3 : 1.0) << c.name;
    }
}

// The lesson asks 100 and she has 99; the tonic asks 50 and she has 49. The run fails before any
// cost is taken, so the sheet, the soups and the liked lesson's mark stay as they were. The days
// still pass, and a job or lesson is still added to the tally.
TEST(ActivityRunTest, AnActivityThatCannotBePaidFailsButStillCounts) {
    struct Case {
        const char* name;
        int32_t kind;
        int32_t stamina;
        int32_t money;
    };
    const Case cases[] = {
        {"lesson fee above the purse", 16, 500, 99},
        {"job beyond her stamina", 0, 29, 1000},
        {"tonic she cannot pay", 24, 500, 49},
        {"visit she cannot pay", 32, 500, 10},
    };
    for (const Case& c : cases) {
        DaughterRecord record = MakeDaughter(kBestScales);
        record.attributes.stamina = c.stamina;
        record.attributes.money = c.money;
        // One soup in stock shows that a tonic she cannot pay for is not used up.
        record.belongings.soups[0] = 1;
        record.greeting.likedLesson = c.kind;
        record.greeting.likedDone = 0;
        const auto before = Sheet(record);
        EXPECT_EQ(RunOne(record, c.kind), 0) << c.name;
        EXPECT_EQ(Changes(before, record), (std::array<int32_t, 8>{})) << c.name;
        EXPECT_EQ(record.belongings.soups[0], 1) << c.name;
        EXPECT_EQ(record.greeting.likedDone, 0) << c.name;
        const int32_t days = raising_rules::kActivities[c.kind].days;
        EXPECT_EQ(record.restDays, 15 - days) << c.name;
        // Kinds 0 to 17 are the jobs and lessons; tonics and visits are not looked up in the
        // tally.
        if (c.kind < 18) {
            EXPECT_EQ(record.tally.lifetime[c.kind], 1) << c.name;
        }
    }
}

TEST(ActivityRunTest, RunGoesThroughThePlanAndReportsItsEnd) {
    DaughterRecord record = MakeDaughter(kBestScales);
    // The carried days are set before Reset and still count: 15 - 2 leaves 13, activity 8 takes 1
    // and activity 12 takes 2, so 10 rest days remain at the end.
    record.schedule.carryKind = 6;
    record.schedule.carryDays = 2;
    record.holidayTaken = 1;
    record.schedule.Reset();
    ASSERT_TRUE(record.schedule.Add(8));
    ASSERT_TRUE(record.schedule.Add(12));
    record.halfMonthStarting = 1;
    record.attributes.base[0] = 77;

    qel::platform::EnableTrace(true);
    // Only EXPECT is used until the output is fetched. A failed ASSERT would leave the test with
    // the capture and the trace still switched on.
    testing::internal::CaptureStdout();
    // 255 marks the end of the plan, so another value means an activity was run. Asking again
    // after the end gives 255 once more.
    EXPECT_NE(record.RunNextActivity(), 255);
    EXPECT_EQ(record.attributes.baseline[0], 77) << "the baseline is taken as the run begins";
    EXPECT_EQ(record.holidayTaken, 0);
    EXPECT_EQ(record.halfMonthStarting, 0);
    EXPECT_EQ(record.restDays, 15 - 2 - 1);
    EXPECT_NE(record.RunNextActivity(), 255);
    EXPECT_EQ(record.restDays, 15 - 2 - 1 - 2);
    EXPECT_EQ(record.RunNextActivity(), 255);
    EXPECT_EQ(record.RunNextActivity(), 255);
    const std::string trace = testing::internal::GetCapturedStdout();
    qel::platform::EnableTrace(false);
    EXPECT_NE(trace.find("halfmonth 7/1/1"), std::string::npos) << trace;
    EXPECT_NE(trace.find("activity 8 success"), std::string::npos) << trace;
    EXPECT_NE(trace.find("activity 12 success"), std::string::npos) << trace;
    EXPECT_EQ(record.tally.lifetime[8], 1);
    EXPECT_EQ(record.tally.sinceRest[12], 1);
}

TEST(ActivityRunTest, SicknessCostsAffectionOnEveryActivity) {
    struct Case {
        uint8_t cold;
        uint8_t heat;
        int32_t affection;
    };
    // Cold and heat cost 1 each and add up: from an affection of 10, both together leave 8.
    const Case cases[] = {{0, 0, 10}, {1, 0, 9}, {0, 1, 9}, {1, 1, 8}};
    for (const Case& c : cases) {
        DaughterRecord record = MakeDaughter({9, 5, 10});
        record.cold = c.cold;
        record.heatFaint = c.heat;
        RunOne(record, 22);
        EXPECT_EQ(record.disposition.affection, c.affection) << int(c.cold) << int(c.heat);
    }
}

// The two marks move in opposite directions: the liked lesson sets likedDone to 1, the disliked
// one sets dislikedDone to 0. The first run must leave the other mark alone.
TEST(ActivityRunTest, LikedAndDislikedLessonsAreMarkedWhenRun) {
    DaughterRecord record = MakeDaughter();
    record.greeting.likedLesson = 10;
    record.greeting.dislikedLesson = 13;
    record.greeting.likedDone = 0;
    record.greeting.dislikedDone = 1;
    RunOne(record, 10);
    EXPECT_EQ(record.greeting.likedDone, 1);
    EXPECT_EQ(record.greeting.dislikedDone, 1);
    RunOne(record, 13);
    EXPECT_EQ(record.greeting.dislikedDone, 0);
}

// ---------------------------------------------------------------- ailments

TEST(AilmentTest, OnsetFollowsTheSinceRestSumsAndTheStreaks) {
    // An ailment starts when its three related kinds add up to 9 since the last rest, or when a
    // streak reaches 4. Counts of 4 + 2 + 2 = 8 bring nothing; one more of kind 10 brings strain
    // 0. Within a slot the later rule wins: with archery at 9 and both streaks at 4, types 3, 4
    // and 5 all apply and 5 stays. The strain and body slots fill independently.
    struct Case {
        const char* name;
        std::map<int32_t, int32_t> sinceRest;
        int32_t tonicStreak;
        int32_t fastingStreak;
        int32_t strain;  // expected type, kNone for none
        int32_t body;
    };
    const std::vector<Case> cases = {
        {"nothing", {}, 0, 0, kNone, kNone},
        {"sum of 8 is not enough", {{17, 4}, {10, 2}, {4, 2}}, 0, 0, kNone, kNone},
        {"dance, letters, performing", {{17, 4}, {10, 3}, {4, 2}}, 0, 0, 0, kNone},
        {"make-up, etiquette, divination", {{13, 9}}, 0, 0, 1, kNone},
        {"needlework, state, sewing", {{8, 3}, {7, 3}, {3, 3}}, 0, 0, 2, kNone},
        {"the later strain wins", {{17, 9}, {8, 9}}, 0, 0, 2, kNone},
        {"archery, hunting, farming", {{16, 3}, {5, 3}, {0, 3}}, 0, 0, kNone, 3},
        {"cooking, service, kitchen", {{9, 5}, {2, 2}, {1, 2}}, 0, 0, kNone, 4},
        {"four tonics in a row", {}, 4, 0, kNone, 4},
        {"three tonics in a row", {}, 3, 0, kNone, kNone},
        {"painting, zither, teaching", {{15, 9}}, 0, 0, kNone, 5},
        {"four fastings in a row", {}, 0, 4, kNone, 5},
        {"the later body ailment wins", {{16, 9}}, 4, 4, kNone, 5},
        {"both slots", {{12, 9}, {9, 9}}, 0, 0, 1, 4},
    };
    for (const Case& c : cases) {
        DaughterRecord record = MakeDaughter();
        for (const auto& [kind, count] : c.sinceRest) record.tally.sinceRest[kind] = count;
        record.tally.tonicStreak = c.tonicStreak;
        record.tally.fastingStreak = c.fastingStreak;
        raising_rules::CheckAilmentOnset(record);
        EXPECT_EQ(record.ailments.strainActive, c.strain != kNone) << c.name;
        EXPECT_EQ(record.ailments.bodyActive, c.body != kNone) << c.name;
        // With the slot off its type says nothing, so it is not compared.
        if (c.strain != kNone) {
            EXPECT_EQ(record.ailments.strainType, c.strain) << c.name;
        }
        if (c.body != kNone) {
            EXPECT_EQ(record.ailments.bodyType, c.body) << c.name;
        }
    }
}

// Eight earlier dances are below the limit. This one is counted before the wear is taken, 8 + 1 =
// 9, so the strain begins and costs her within the same run. Best scales with r 0 give outcome 2.
TEST(AilmentTest, TheNinthDanceBringsTheStrainAndItsWearAtOnce) {
    DaughterRecord record = MakeDaughter(kBestScales);
    record.tally.sinceRest[17] = 8;
    const auto before = Sheet(record);
    ASSERT_EQ(RunOne(record, 17, 0), 1);
    EXPECT_TRUE(record.ailments.strainActive);
    EXPECT_EQ(record.ailments.strainType, 0);
    const auto changes = Changes(before, record);
    // 舞蹈 with outcome 2 gives grace and charm +6; the strain takes 1 of each per day for 3 days.
    EXPECT_EQ(changes[AttributeSheet::Grace], 6 - 3);
    EXPECT_EQ(changes[AttributeSheet::Charm], 6 - 3);
}

// ---------------------------------------------------------------- relief

TEST(ReliefTest, EachTonicCuresItsAilmentAndClearsItsCounts) {
    // Each row gives her two ailments and says which one the tonic lifts, so a tonic that cured
    // both slots would be caught. Soup 4 cures neither but gives the most stamina.
    struct Case {
        int32_t soup;
        int32_t stamina;
        int32_t strainType;  // given before
        int32_t bodyType;
        bool strainCured;
        bool bodyCured;
        // Kinds whose count must drop to 0; the loop at the end checks that the others keep their
        // 2.
        std::vector<int32_t> reset;
    };
    const Case cases[] = {
        {0, 30, 0, 5, false, true, {15, 14, 6}},
        {1, 20, 0, 3, true, false, {10, 17, 4}},
        {2, 30, 1, 4, true, false, {13, 11, 12}},
        {3, 20, 2, 5, true, false, {8, 3, 7}},
        {4, 100, 2, 4, false, false, {}},
        {5, 40, 1, 4, false, true, {16, 0, 5}},
    };
    for (const Case& c : cases) {
        DaughterRecord record = MakeDaughter();
        record.calendar.day = 16;  // keep the streaks across the run's start
        // Two of each keeps every ailment's sum below its onset.
        std::fill(std::begin(record.tally.sinceRest), std::end(record.tally.sinceRest), 2);
        record.ailments = Ailments();
        record.ailments.strainActive = record.ailments.bodyActive = 1;
        record.ailments.strainType = c.strainType;
        record.ailments.bodyType = c.bodyType;
        // A tonic breaks the fasting streak, 2 to 0, and lengthens its own, 1 to 2. Both stay
        // below 4, so neither brings an ailment here.
        record.tally.fastingStreak = 2;
        record.tally.tonicStreak = 1;
        record.belongings.soups[c.soup] = 2;
        const auto before = Sheet(record);
        // Tonics are activities 24 and up, in the order of the soups: soup 3 is drunk as activity
        // 27.
        ASSERT_EQ(RunOne(record, 24 + c.soup), 1) << c.soup;
        const auto changes = Changes(before, record);
        EXPECT_EQ(changes[AttributeSheet::Stamina], c.stamina) << c.soup;
        EXPECT_EQ(changes[AttributeSheet::Money], -50) << c.soup;
        EXPECT_EQ(record.ailments.strainActive, c.strainCured ? 0 : 1) << c.soup;
        EXPECT_EQ(record.ailments.bodyActive, c.bodyCured ? 0 : 1) << c.soup;
        for (int32_t kind = 0; kind < 18; ++kind) {
            const bool cleared = std::find(c.reset.begin(), c.reset.end(), kind) != c.reset.end();
            EXPECT_EQ(record.tally.sinceRest[kind], cleared ? 0 : 2) << "soup " << c.soup << " kind " << kind;
        }
        EXPECT_EQ(record.tally.fastingStreak, 0) << c.soup;
        EXPECT_EQ(record.tally.tonicStreak, 2) << c.soup;
        EXPECT_EQ(record.belongings.soups[c.soup], 1) << c.soup;
    }
}

// Type 5 is the thinness that fasting itself can bring, so fasting leaves it in place, and the
// counts of kinds 6, 14 and 15 that lead to it stay at 2. The other fifteen counts, the strain,
// and body types 3 and 4 are cleared.
TEST(ReliefTest, FastingCuresAllButThinnessAndKeepsThreeCounts) {
    for (int32_t bodyType : {3, 4, 5}) {
        DaughterRecord record = MakeDaughter();
        // Day 16 is in the lower half month, so opening the run does not wipe the streaks: the
        // fasting streak can grow from 1 to 2, and it is the fasting that clears the tonic streak.
        record.calendar.day = 16;
        std::fill(std::begin(record.tally.sinceRest), std::end(record.tally.sinceRest), 2);
        record.ailments.strainActive = record.ailments.bodyActive = 1;
        record.ailments.strainType = 1;
        record.ailments.bodyType = bodyType;
        record.tally.tonicStreak = 2;
        record.tally.fastingStreak = 1;
        const int32_t mood = record.disposition.mood;
        const auto before = Sheet(record);
        ASSERT_EQ(RunOne(record, 23), 1);
        const auto changes = Changes(before, record);
        EXPECT_EQ(changes[AttributeSheet::Stamina], 50);
        EXPECT_EQ(changes[AttributeSheet::Money], -30);
        EXPECT_EQ(record.ailments.strainActive, 0);
        EXPECT_EQ(record.ailments.bodyActive, bodyType == 5 ? 1 : 0) << bodyType;
        EXPECT_EQ(record.disposition.mood, mood + 3);
        for (int32_t kind = 0; kind < 18; ++kind) {
            const bool kept = kind == 6 || kind == 14 || kind == 15;
            EXPECT_EQ(record.tally.sinceRest[kind], kept ? 2 : 0) << kind;
        }
        EXPECT_EQ(record.tally.tonicStreak, 0);
        EXPECT_EQ(record.tally.fastingStreak, 2);
    }
}

// Follows a streak over the end of a month. The fourth run looks at the tonic streak while it is
// still 3, so no ailment shows although the count then reaches 4. The check made by EndHalfMonth
// is the first to see 4, and it starts body ailment 4.
TEST(ReliefTest, StreaksBringAilmentsAndRestartEveryMonth) {
    DaughterRecord record = MakeDaughter();
    record.calendar.day = 16;
    // Soup 4 cures nothing, so drinking it cannot hide the ailment. Nine in stock covers the five
    // drunk here.
    record.belongings.soups[4] = 9;
    PlanExactly(record, {28, 28, 28, 28});
    for (int i = 0; i < 4; ++i) ASSERT_EQ(record.RunNextActivity(), 1);
    EXPECT_EQ(record.tally.tonicStreak, 4);
    EXPECT_FALSE(record.ailments.bodyActive) << "the streak is checked before each activity";
    record.EndHalfMonth();
    EXPECT_TRUE(record.ailments.bodyActive);
    EXPECT_EQ(record.ailments.bodyType, 4);

    // The lower half month has ended: a new month begins and the streaks start again.
    ASSERT_EQ(record.calendar.day, 1);
    record.ailments = Ailments();
    // PlanExactly marks a new half month, so the run on day 1 clears the streaks before it counts
    // its own tonic: 4 goes to 0 and then to 1, and the 3 fastings end at 0.
    PlanExactly(record, {28});
    record.tally.fastingStreak = 3;
    ASSERT_EQ(record.RunNextActivity(), 1);
    EXPECT_EQ(record.tally.tonicStreak, 1);
    EXPECT_EQ(record.tally.fastingStreak, 0);
}

// Activity 20 cooks soup 2. A stock of 8 grows to 9 and a stock of 9 stays there, yet the cooking
// still succeeds and still takes 5 stamina and 10 money.
TEST(ReliefTest, SoupCookingAddsToTheStockUpToNine) {
    for (int32_t start : {0, 8, 9}) {
        DaughterRecord record = MakeDaughter();
        record.belongings.soups[2] = start;
        const auto before = Sheet(record);
        EXPECT_EQ(RunOne(record, 20), 1);
        EXPECT_EQ(record.belongings.soups[2], std::min(start + 1, 9));
        const auto changes = Changes(before, record);
        EXPECT_EQ(changes[AttributeSheet::Stamina], -5);
        EXPECT_EQ(changes[AttributeSheet::Money], -10);
    }
}

TEST(ReliefTest, HolidayRestsEveryCountAndFulfilsTheHolidayWish) {
    // The stamina gain and the pocket money are drawn at random, so twenty seeds are tried and the
    // results are held to a range and a list.
    for (int32_t seed = 1; seed <= 20; ++seed) {
        DaughterRecord record = MakeDaughter();
        std::fill(std::begin(record.tally.sinceRest), std::end(record.tally.sinceRest), 2);
        record.talk.wishKind = 2;
        record.talk.wishDone = 0;
        PlanExactly(record, {36});
        std::srand(seed);
        const auto before = Sheet(record);
        ASSERT_EQ(record.RunNextActivity(), 1);
        const auto changes = Changes(before, record);
        for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(changes[i], -1);
        EXPECT_GE(changes[AttributeSheet::Stamina], 50);
        EXPECT_LE(changes[AttributeSheet::Stamina], 100);
        // The holiday only notes the pocket money in the record. The money itself moves when
        // SettlePocketMoney is called.
        EXPECT_EQ(changes[AttributeSheet::Money], 0);
        const std::vector<int32_t> sums = {0, 30, 50, 100, 300};
        EXPECT_NE(std::find(sums.begin(), sums.end(), record.pocketMoney), sums.end()) << record.pocketMoney;
        EXPECT_EQ(record.holidayTaken, 1);
        // All eighteen job and lesson counts go from 2 to 0, where a tonic clears three at the
        // most.
        EXPECT_EQ(std::count(std::begin(record.tally.sinceRest), std::end(record.tally.sinceRest), 0), 18);
        EXPECT_EQ(record.talk.wishDone, 1);
        EXPECT_EQ(record.disposition.affection, 7 + 2);
    }
}

// Both conditions are needed: exactly 100 pays a request for 100, 99 does not, and a refusal
// leaves 500 untouched. Paying adds 1 to an affection of 7; a request that is refused or cannot be
// met costs no affection.
TEST(ReliefTest, PocketMoneyIsPaidOnlyWhenAgreedAndAffordable) {
    struct Case {
        bool agreed;
        int32_t money;
        bool paid;
    };
    const Case cases[] = {{true, 100, true}, {true, 99, false}, {false, 500, false}};
    for (const Case& c : cases) {
        DaughterRecord record = MakeDaughter();
        record.pocketMoney = 100;
        record.attributes.money = c.money;
        EXPECT_EQ(raising_rules::SettlePocketMoney(record, c.agreed), c.paid);
        EXPECT_EQ(record.attributes.money, c.paid ? c.money - 100 : c.money);
        EXPECT_EQ(record.disposition.affection, c.paid ? 8 : 7);
    }
}

// A throw costs 50. With 30 in the purse the money stops at 0 and the throw still goes ahead.
// Result 0 adds 5 luck, result 1 adds 1, and result 2 adds nothing.
TEST(ReliefTest, DivinationBlocksCostFiftyAndRaiseLuck) {
    std::map<int32_t, int> seen;
    for (int32_t seed = 1; seed <= 30; ++seed) {
        DaughterRecord record = MakeDaughter();
        record.attributes.money = 30;
        const int32_t luck = record.disposition.luck;
        std::srand(seed);
        const int32_t block = raising_rules::ThrowDivinationBlocks(record);
        ASSERT_GE(block, 0);
        ASSERT_LE(block, 2);
        ++seen[block];
        EXPECT_EQ(record.attributes.money, 0) << "money floors at 0";
        constexpr int32_t kLuckGain[3] = {5, 1, 0};
        EXPECT_EQ(record.disposition.luck, luck + kLuckGain[block]);
    }
    // The thirty seeds must show each of the three results, or an entry of the luck table went
    // untried.
    EXPECT_EQ(seen.size(), 3u);
}

// ---------------------------------------------------------------- visits

TEST(VisitTest, SagesReceiveOnlyInTheirTwoMonths) {
    // In these rows a sage receives in the month one above his number and again six months later:
    // sage 2 in months 3 and 9, sage 5 in 6 and 12. A visit at the wrong time returns 0 but still
    // takes 20 stamina and 50 money, unlike a visit she cannot pay for, which costs nothing.
    struct Case {
        int32_t sage;
        int32_t month;
        uint8_t result;
    };
    const Case cases[] = {{2, 4, 0}, {2, 3, 1}, {2, 9, 1}, {0, 1, 1}, {0, 7, 1}, {0, 2, 0}, {5, 6, 1}, {5, 12, 1}, {5, 1, 0}};
    for (const Case& c : cases) {
        DaughterRecord record = MakeDaughter();
        record.calendar.SetMonth(c.month);
        record.talk.wishKind = 3;
        record.talk.wishDone = 0;
        const auto before = Sheet(record);
        EXPECT_EQ(RunOne(record, 30 + c.sage), c.result) << c.sage << " in " << c.month;
        const auto changes = Changes(before, record);
        EXPECT_EQ(changes[AttributeSheet::Stamina], -20);
        EXPECT_EQ(changes[AttributeSheet::Money], -50);
        EXPECT_EQ(record.talk.wishDone, 1) << "the visit wish is met even when the sage is away";
    }
}

// ---------------------------------------------------------------- magic

TEST(MagicTest, EachKindHasItsEffectAndCostsEveryAttribute) {
    // Each pass checks the effect of one kind and also that the other kinds lack it. The record
    // starts with levels at 4, both sicknesses on and the gain factor halved, so each effect has
    // something to change.
    for (int32_t kind = 0; kind < 6; ++kind) {
        DaughterRecord record = MakeDaughter(kWorstScales);
        record.cold = record.heatFaint = 1;
        record.gainFactor = 0.5;
        record.wageFactor = 0.3;
        const auto before = Sheet(record);
        // Kept as a copy because zeal and alchemy also raise the plan's own stamina and money,
        // which must move by the same amount as hers.
        const HalfMonthSchedule plan = record.schedule;
        std::srand(7);
        record.UseMagic(kind);
        const auto changes = Changes(before, record);
        // The price is 1 to 5 from each of the six attributes, and no kind is free of it.
        for (int32_t i = 0; i < 6; ++i) {
            EXPECT_GE(changes[i], -5) << kind;
            EXPECT_LE(changes[i], -1) << kind;
        }
        EXPECT_EQ(record.magic.usedThisHalf, 1);
        EXPECT_EQ(record.magic.magicKind, kind);
        const int32_t staminaGain = changes[AttributeSheet::Stamina];
        const int32_t moneyGain = changes[AttributeSheet::Money];
        if (kind == MagicUse::Zeal) {
            EXPECT_GE(staminaGain, 10);
            EXPECT_LE(staminaGain, 100);
            EXPECT_EQ(record.schedule.planStamina, plan.planStamina + staminaGain);
        } else {
            EXPECT_EQ(staminaGain, 0) << kind;
        }
        if (kind == MagicUse::Alchemy) {
            EXPECT_GE(moneyGain, 10);
            EXPECT_LE(moneyGain, 300);
            EXPECT_EQ(record.schedule.planMoney, plan.planMoney + moneyGain);
        } else {
            EXPECT_EQ(moneyGain, 0) << kind;
        }
        // Healing lifts both sicknesses and restores the gain factor at once, without waiting for
        // the next run.
        EXPECT_EQ(record.cold, kind == MagicUse::Healing ? 0 : 1) << kind;
        EXPECT_EQ(record.heatFaint, kind == MagicUse::Healing ? 0 : 1) << kind;
        EXPECT_EQ(record.gainFactor, kind == MagicUse::Healing ? 1.0 : 0.5) << kind;
        // Taming, joy and fortune each bring one level from 4 to 0, which is the best, and leave
        // the other two alone.
        EXPECT_EQ(record.affectionLevel, kind == MagicUse::Taming ? 0 : 4) << kind;
        EXPECT_EQ(record.moodLevel, kind == MagicUse::Joy ? 0 : 4) << kind;
        EXPECT_EQ(record.luckLevel, kind == MagicUse::Fortune ? 0 : 4) << kind;
    }
}

// One use per half month, whether the second is of the same kind or another. The refused calls
// take no price from the attributes, and magicKind still names the first.
TEST(MagicTest, SecondUseInAHalfMonthDoesNothing) {
    DaughterRecord record = MakeDaughter();
    record.UseMagic(MagicUse::Alchemy);
    const DaughterRecord afterFirst = record;
    record.UseMagic(MagicUse::Zeal);
    record.UseMagic(MagicUse::Alchemy);
    EXPECT_EQ(Sheet(record), Sheet(afterFirst));
    EXPECT_EQ(record.magic.magicKind, MagicUse::Alchemy);
    EXPECT_EQ(record.schedule.planMoney, afterFirst.schedule.planMoney);

    DaughterRecord fresh = MakeDaughter();
    const auto before = Sheet(fresh);
    // The kinds are 0 to 5, so 6 and -1 lie just outside. Such a call must not spend the half
    // month's one use either.
    fresh.UseMagic(6);
    fresh.UseMagic(-1);
    EXPECT_EQ(Sheet(fresh), before) << "an unknown kind is no magic";
    EXPECT_EQ(fresh.magic.usedThisHalf, 0);
}

TEST(MagicTest, JobsAreRecheckedAfterWhatMagicCosts) {
    DaughterRecord record = MakeDaughter();
    // One point above the limit for job 1. Magic takes 1 to 5 from each attribute, so virtue ends
    // between 46 and 50 and the job closes whatever is drawn; no seed is needed.
    record.attributes.base[AttributeSheet::Virtue] = 51;
    record.UpdateJobAvailability();
    // The job has to be open here, or the last check would pass without any change.
    ASSERT_EQ(record.tally.IsJobOpen(1), 1);
    record.UseMagic(MagicUse::Joy);
    EXPECT_EQ(record.tally.IsJobOpen(1), 0) << "virtue fell to 50 or less";
}

}  // namespace
