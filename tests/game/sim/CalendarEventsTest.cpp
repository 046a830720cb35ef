/*
 * Tests how a DaughterRecord reacts to the calendar: announcements raised by long study, the
 * settlement at the end of a half month, dated events and meetings with the crown prince. A
 * typical test builds a fresh record with MakeDaughter, writes the fields that matter, makes one
 * call such as CheckAnnouncements or EndHalfMonth, and compares what is left in the record.
 * Announcements take two steps: a check raises a pending flag, and TakeAnnouncement later clears
 * it and hands over the reward. PromotionDue, FestivalDue and MeetPrince read like questions but
 * also write to the record, so the tests look at those fields after the call.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "SimFixture.h"
#include "game/sim/RaisingRules.h"
#include "game/state/DaughterRecord.h"
#include "qel/platform/TextCodec.h"

namespace {

using sim_test::MakeDaughter;
constexpr int32_t kNone = state_rules::kNone;

// Collects the raised flags into a set, so that one EXPECT_EQ compares the whole state: an
// announcement raised by mistake fails a test just as a missing one does.
std::set<int32_t> Pending(const DaughterRecord& record) {
    std::set<int32_t> pending;
    for (int32_t i = 0; i < Announcements::kCount; ++i) {
        if (record.announcements.IsPending(i)) pending.insert(i);
    }
    return pending;
}

// ---------------------------------------------------------------- announcements

TEST(AnnouncementTest, LongStudyRaisesEachRewardOnce) {
    // The lesson is an index into tally.lifetime, count the number of lessons taken so far, and
    // raised the complete set of flags expected, so an empty set means that nothing may be raised.
    struct Case {
        const char* name;
        int32_t lesson;
        int32_t count;
        std::function<void(DaughterRecord&)> setup;
        std::set<int32_t> raised;
    };
    const auto none = [](DaughterRecord&) {};
    // Rows come in pairs around a threshold: needlework 30 raises nothing and 31 raises 2. Rewards
    // already had are not raised again. The second needlework reward also waits for the first, so
    // 41 lessons without clothesEver[1] still give 2 and not 3, while cooking has no such wait and
    // 31 lessons raise 4 and 5 together. Divination and etiquette depend on the insight reached as
    // well: 21 divination lessons at insight 0 raise 8, and 31 at insight 1 raise 9.
    const std::vector<Case> cases = {
        {"needlework 30", 8, 30, none, {}},
        {"needlework 31", 8, 31, none, {2}},
        {"needlework 41, first clothes never had", 8, 41, none, {2}},
        {"needlework 41 after the first clothes",
         8, 41, [](DaughterRecord& r) { r.belongings.clothesEver[1] = 1; }, {3}},
        {"needlework 41, both clothes had",
         8, 41, [](DaughterRecord& r) { r.belongings.clothesEver[1] = r.belongings.clothesEver[3] = 1; }, {}},
        {"cooking 21", 9, 21, none, {4}},
        {"cooking 31 with nothing known", 9, 31, none, {4, 5}},
        {"cooking 31 with the first recipes",
         9, 31, [](DaughterRecord& r) { r.belongings.recipe[0] = r.belongings.recipe[1] = 1; }, {5}},
        {"letters 41", 10, 41, none, {6}},
        {"letters 41, keepsake made", 10, 41, [](DaughterRecord& r) { r.belongings.keepsakeEver[3] = 1; }, {}},
        {"divination 10", 11, 10, none, {}},
        {"divination 11", 11, 11, none, {7}},
        {"divination 20 with insight 0", 11, 20, [](DaughterRecord& r) { r.fortuneInsight = 0; }, {}},
        {"divination 21 with insight 0", 11, 21, [](DaughterRecord& r) { r.fortuneInsight = 0; }, {8}},
        {"divination 31", 11, 31, [](DaughterRecord& r) { r.fortuneInsight = 1; }, {9}},
        {"etiquette 15", 12, 15, none, {10}},
        {"etiquette 25", 12, 25, [](DaughterRecord& r) { r.mannersInsight = 0; }, {11}},
        {"etiquette 99", 12, 99, [](DaughterRecord& r) { r.mannersInsight = 2; }, {}},
        {"make-up 41", 13, 41, none, {13}},
        {"zither 41", 14, 41, none, {14}},
        {"zither 40", 14, 40, none, {}},
        {"painting 41", 15, 41, none, {15}},
        {"archery 41", 16, 41, none, {16}},
        {"dance 41", 17, 41, none, {17}},
        {"dance 41, keepsake made", 17, 41, [](DaughterRecord& r) { r.belongings.keepsakeEver[2] = 1; }, {}},
    };
    for (const Case& c : cases) {
        DaughterRecord record = MakeDaughter();
        // The count is written straight into the tally and no lesson is run, so the flags can only
        // come from the CheckAnnouncements call below. The setup follows and may overwrite what
        // MakeDaughter filled in.
        record.tally.lifetime[c.lesson] = c.count;
        c.setup(record);
        record.CheckAnnouncements();
        EXPECT_EQ(Pending(record), c.raised) << c.name;
    }
}

// CheckAnnouncements corrects the insight fields besides raising flags. With 10 divination lessons
// an insight of 2 is put back to -1, while 11 etiquette lessons are enough for an insight of 1 to
// stay.
TEST(AnnouncementTest, InsightIsHeldBackUntilTheEleventhLesson) {
    DaughterRecord record = MakeDaughter();
    record.fortuneInsight = 2;
    record.mannersInsight = 1;
    record.tally.lifetime[11] = 10;
    record.tally.lifetime[12] = 11;
    record.CheckAnnouncements();
    EXPECT_EQ(record.fortuneInsight, -1);
    EXPECT_EQ(record.mannersInsight, 1);
}

// TakeAnnouncement is tried twice on each record: before the flag is raised it must return false
// and give nothing, afterwards it must return true, give the reward and clear the flag.
TEST(AnnouncementTest, ShowingAnAnnouncementGivesItsReward) {
    struct Case {
        int32_t announcement;
        std::function<bool(const DaughterRecord&)> rewarded;
    };
    // Clothes and the keepsake of 6 must be marked both as ever had and as owned. Announcements 8
    // and 12 give no object but move an insight on, to 1 and 2, which is the state the later
    // lesson checks look at.
    const Case cases[] = {
        {2, [](const DaughterRecord& r) { return r.belongings.clothesEver[1] && r.belongings.clothesOwned[1]; }},
        {3, [](const DaughterRecord& r) { return r.belongings.clothesEver[3] && r.belongings.clothesOwned[3]; }},
        {4, [](const DaughterRecord& r) { return r.belongings.recipe[0] && r.belongings.recipe[1]; }},
        {5, [](const DaughterRecord& r) { return r.belongings.recipe[2] && r.belongings.recipe[3]; }},
        {6, [](const DaughterRecord& r) { return r.belongings.keepsakeEver[3] && r.belongings.keepsakeOwned[3]; }},
        {8, [](const DaughterRecord& r) { return r.fortuneInsight == 1; }},
        {12, [](const DaughterRecord& r) { return r.mannersInsight == 2; }},
        {13, [](const DaughterRecord& r) { return r.belongings.keepsakeEver[5] != 0; }},
        {14, [](const DaughterRecord& r) { return r.belongings.keepsakeEver[0] != 0; }},
        {15, [](const DaughterRecord& r) { return r.belongings.keepsakeEver[1] != 0; }},
        {16, [](const DaughterRecord& r) { return r.belongings.keepsakeEver[4] != 0; }},
        {17, [](const DaughterRecord& r) { return r.belongings.keepsakeEver[2] != 0; }},
    };
    for (const Case& c : cases) {
        DaughterRecord record = MakeDaughter();
        EXPECT_FALSE(raising_rules::TakeAnnouncement(record, c.announcement)) << "not pending";
        // The reward must be absent here; otherwise a value already set by MakeDaughter would let
        // the check after the call pass without anything being given.
        EXPECT_FALSE(c.rewarded(record)) << c.announcement;
        record.announcements.Raise(c.announcement);
        EXPECT_TRUE(raising_rules::TakeAnnouncement(record, c.announcement));
        EXPECT_TRUE(c.rewarded(record)) << c.announcement;
        EXPECT_FALSE(record.announcements.IsPending(c.announcement));
    }
    // Numbers without a pending announcement behind them, including a negative one, are refused
    // with false.
    DaughterRecord record = MakeDaughter();
    EXPECT_FALSE(raising_rules::TakeAnnouncement(record, 19));
    EXPECT_FALSE(raising_rules::TakeAnnouncement(record, -1));
}

TEST(AnnouncementTest, EachLessonShowsItsOwnAnnouncements) {
    // Copies the returned span into a vector, because the expected lists are vectors and the
    // comparison needs both sides to be the same type.
    const auto shown = [](int32_t kind) {
        const auto span = raising_rules::LessonAnnouncements(kind);
        return std::vector<int32_t>(span.begin(), span.end());
    };
    EXPECT_EQ(shown(8), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(shown(9), (std::vector<int32_t>{4, 5}));
    // Kind 19 shows the same two announcements as the cooking lesson, 9. Kinds without
    // announcements give an empty span, and so does a number as large as 9999, so a caller can
    // loop over the result without checking the kind first.
    EXPECT_EQ(shown(19), (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(shown(11), (std::vector<int32_t>{7, 8, 9}));
    EXPECT_EQ(shown(12), (std::vector<int32_t>{10, 11, 12}));
    EXPECT_EQ(shown(17), (std::vector<int32_t>{17}));
    EXPECT_TRUE(shown(3).empty());
    EXPECT_TRUE(shown(22).empty());
    EXPECT_TRUE(shown(9999).empty());
}

// Starts one lesson short of the threshold: the tally holds 40, the single planned lesson makes it
// 41, and 41 letter lessons raise 6. The test does not call CheckAnnouncements itself, so the flag
// has to be raised in the course of RunNextActivity.
TEST(AnnouncementTest, TheFortyFirstLetterLessonRaisesItsAnnouncementDuringTheRun) {
    DaughterRecord record = MakeDaughter(sim_test::kBestScales);
    record.tally.lifetime[10] = 40;
    // Emptying the plan first makes the lesson added next the one that RunNextActivity picks up.
    record.schedule.Reset();
    ASSERT_TRUE(record.schedule.Add(10));
    record.halfMonthStarting = 1;
    ASSERT_EQ(record.RunNextActivity(), 1);
    EXPECT_EQ(Pending(record), (std::set<int32_t>{6}));
}

// ---------------------------------------------------------------- the end of a half month

TEST(EndHalfMonthTest, StaminaFromAilmentsColdRestAndTheAmulet) {
    // The change is the net effect of a single EndHalfMonth on stamina, with the effects of rest,
    // sickness, ailments and amulet added together.
    struct Case {
        const char* name;
        int32_t strain;  // active type or kNone
        int32_t body;
        uint8_t cold;
        bool amulet;
        int32_t change;
    };
    // Plain rest gives 30. A cold takes 20 of that, leaving 10, and the amulet adds 5. The sums in
    // the last two rows come to 40 and -20: ailments can raise the result above plain rest as well
    // as push it below zero.
    const Case cases[] = {
        {"plain rest", kNone, kNone, 0, false, 30},
        {"cold", kNone, kNone, 1, false, 10},
        {"amulet", kNone, kNone, 0, true, 35},
        {"strain 0 and body 3", 0, 3, 0, false, -20 + 30 + 30},
        {"strain 2, body 5, cold", 2, 5, 1, false, -10 - 20 - 20 + 30},
    };
    for (const Case& c : cases) {
        DaughterRecord record = MakeDaughter();
        record.restDays = 0;
        record.holidayTaken = 1;
        record.cold = c.cold;
        record.belongings.giftOwned[2] = c.amulet ? 1 : 0;
        if (c.strain != kNone) {
            record.ailments.strainActive = 1;
            record.ailments.strainType = c.strain;
        }
        // An ailment needs its active flag and its type set together; kNone in the table leaves
        // both as MakeDaughter made them.
        if (c.body != kNone) {
            record.ailments.bodyActive = 1;
            record.ailments.bodyType = c.body;
        }
        // Only the difference is compared, so the rows do not depend on the stamina a new daughter
        // starts with.
        const int32_t before = record.attributes.stamina;
        record.EndHalfMonth();
        EXPECT_EQ(record.attributes.stamina - before, c.change) << c.name;
    }
}

TEST(EndHalfMonthTest, RestDaysWearOnCharmGraceAndAffection) {
    // Losses are counted per rest day, from 100 charm, 100 grace and 10 affection.
    struct Case {
        const char* name;
        int32_t restDays;
        uint8_t cold;
        uint8_t heat;
        bool ailing;  // strain 1: charm -3, grace -1 per day
        int32_t charm;
        int32_t grace;
        int32_t affection;
    };
    // Strain 1 over 4 rest days costs 4 x 3 charm and 4 x 1 grace, giving 88 and 96. Each sickness
    // costs 1 affection a day: a cold leaves 10 - 4 = 6, both leave 10 - 8 = 2. Over 9 days both
    // would take 18 from 10, and affection stops at 1. With no rest days nothing is lost, however
    // ill she is.
    const Case cases[] = {
        {"no rest days", 0, 1, 1, true, 100, 100, 10},
        {"rest with a strain", 4, 0, 0, true, 88, 96, 10},
        {"rest with a cold", 4, 1, 0, false, 100, 100, 6},
        {"rest with both sicknesses", 4, 1, 1, false, 100, 100, 2},
        {"long rest, both sicknesses: affection stops at 1", 9, 1, 1, false, 100, 100, 1},
    };
    for (const Case& c : cases) {
        DaughterRecord record = MakeDaughter({9, 5, 10});
        // A holiday taken keeps the penalty for going without one out of the result, so that
        // affection moves through the rest days alone.
        record.holidayTaken = 1;
        record.restDays = c.restDays;
        record.cold = c.cold;
        record.heatFaint = c.heat;
        if (c.ailing) {
            record.ailments.strainActive = 1;
            record.ailments.strainType = 1;
        }
        record.EndHalfMonth();
        EXPECT_EQ(record.attributes.base[AttributeSheet::Charm], c.charm) << c.name;
        EXPECT_EQ(record.attributes.base[AttributeSheet::Grace], c.grace) << c.name;
        EXPECT_EQ(record.disposition.affection, c.affection) << c.name;
    }
}

// Both gifts are owned in the same half month, so the expected values, mood 7 and luck 11,
// describe their joint effect.
TEST(EndHalfMonthTest, GiftsLiftMoodAndLuck) {
    DaughterRecord record = MakeDaughter({9, 5, 10});
    record.holidayTaken = 1;
    record.belongings.giftOwned[0] = 1;
    record.belongings.giftOwned[3] = 1;
    record.EndHalfMonth();
    EXPECT_EQ(record.disposition.mood, 7);
    EXPECT_EQ(record.disposition.luck, 11);
}

TEST(EndHalfMonthTest, HalfMonthsWithoutAHolidayAreAnnouncedThenCostAffection) {
    struct Case {
        int32_t periodsBefore;
        uint8_t holiday;
        int32_t periodsAfter;
        bool announced;
        int32_t affection;
    };
    // Without a holiday the count goes up by one. Reaching 3 raises the announcement and costs
    // nothing yet; from 4 on each half month costs 2 affection, 10 to 8, and the announcement is
    // not raised again. A holiday sets the count back to 0 and spares the affection, even after 7
    // half months without one.
    const Case cases[] = {
        {0, 0, 1, false, 10}, {1, 0, 2, false, 10}, {2, 0, 3, true, 10},
        {3, 0, 4, false, 8},  {7, 0, 8, false, 8},  {7, 1, 0, false, 10},
    };
    for (const Case& c : cases) {
        DaughterRecord record = MakeDaughter({9, 5, 10});
        record.periodsWithoutHoliday = c.periodsBefore;
        record.holidayTaken = c.holiday;
        record.EndHalfMonth();
        EXPECT_EQ(record.periodsWithoutHoliday, c.periodsAfter) << c.periodsBefore;
        EXPECT_EQ(record.announcements.IsPending(Announcements::kNoHoliday), c.announced) << c.periodsBefore;
        EXPECT_EQ(record.disposition.affection, c.affection) << c.periodsBefore;
    }
}

// The limit has to hold for the sum of the losses. Ten rest days with both sicknesses already ask
// for 20 points, all she has, and the holiday count and the open wish come on top; affection must
// still end at 1.
TEST(EndHalfMonthTest, ColdAndNoHolidaysTogetherStopAffectionAtOne) {
    DaughterRecord record = MakeDaughter({9, 5, 20});
    record.cold = record.heatFaint = 1;
    record.restDays = 10;
    record.periodsWithoutHoliday = 5;
    record.talk.wishKind = 1;
    record.talk.wishDone = 0;
    record.EndHalfMonth();
    EXPECT_EQ(record.disposition.affection, 1);
}

TEST(EndHalfMonthTest, GreetingFollowUpCountsKeptAndIgnoredRequests) {
    // A done field holds 1 for a request that was kept, 0 for one that was ignored and kNotAsked
    // when there was none. The two counters run in opposition: adding to one clears the other.
    struct Case {
        uint8_t liked;
        uint8_t disliked;
        int32_t keptBefore;
        int32_t ignoredBefore;
        int32_t keptAfter;
        int32_t ignoredAfter;
        int32_t affection;
    };
    constexpr uint8_t kAsk = GreetingState::kNotAsked;
    // A fourth kept request in a row, 3 + 1, gives 1 affection and starts the count again at 0. A
    // second ignored one, 1 + 1, costs 1 and also starts again. With neither asked both counters
    // stay as they were. In the last row both fields are set, and the liked request decides: it
    // counts as kept although the disliked one is 0.
    const Case cases[] = {
        {1, kAsk, 0, 1, 1, 0, 10},   {kAsk, 1, 2, 0, 3, 0, 10}, {1, kAsk, 3, 0, 0, 0, 11},
        {0, kAsk, 2, 0, 0, 1, 10},   {kAsk, 0, 0, 1, 0, 0, 9},  {kAsk, kAsk, 2, 1, 2, 1, 10},
        {1, 0, 0, 1, 1, 0, 10},
    };
    for (const Case& c : cases) {
        DaughterRecord record = MakeDaughter({9, 5, 10});
        record.holidayTaken = 1;
        record.greeting.likedDone = c.liked;
        record.greeting.dislikedDone = c.disliked;
        record.greeting.keptCount = c.keptBefore;
        record.greeting.ignoredCount = c.ignoredBefore;
        record.EndHalfMonth();
        // The casts are needed for readable messages, since a uint8_t is streamed as a character
        // and not as a number.
        EXPECT_EQ(record.greeting.keptCount, c.keptAfter) << int(c.liked) << "/" << int(c.disliked);
        EXPECT_EQ(record.greeting.ignoredCount, c.ignoredAfter) << int(c.liked) << "/" << int(c.disliked);
        EXPECT_EQ(record.disposition.affection, c.affection) << int(c.liked) << "/" << int(c.disliked);
    }
}

TEST(EndHalfMonthTest, WishesAreSettledAndTheHalfMonthsTalksAndMagicReset) {
    struct Case {
        const char* name;
        int32_t wishKind;
        uint8_t wishDone;
        int32_t affection;
    };
    // A fulfilled wish is worth 2 affection and an open one costs 2, so 10 becomes 12 or 8.
    // Without a wish, affection stays at 10.
    const Case cases[] = {
        {"no wish", kNone, TalkState::kWishNotAccepted, 10},
        {"fulfilled wish", 3, 1, 12},
        {"wish left open", 1, 0, 8},
    };
    for (const Case& c : cases) {
        DaughterRecord record = MakeDaughter({9, 5, 10});
        record.holidayTaken = 1;
        record.talk.wishKind = c.wishKind;
        record.talk.wishDone = c.wishDone;
        record.talk.talksThisHalf = 2;
        record.talk.talkUsed[1] = 1;
        record.magic.usedThisHalf = 1;
        record.magic.magicKind = MagicUse::Joy;
        // The mood level is derived from other fields, so it has to be recomputed after the magic
        // is set. The assertion makes sure that the joy shows as level 0 first; otherwise the 2
        // expected at the end would not prove that EndHalfMonth drops the magic and computes the
        // level again.
        record.RecomputeLevels();
        ASSERT_EQ(record.moodLevel, 0);
        record.EndHalfMonth();
        EXPECT_EQ(record.disposition.affection, c.affection) << c.name;
        EXPECT_EQ(record.talk.wishKind, kNone) << c.name;
        EXPECT_EQ(record.talk.wishDone, TalkState::kWishNotAccepted) << c.name;
        EXPECT_EQ(record.talk.talksThisHalf, 0) << c.name;
        EXPECT_EQ(record.talk.talkUsed[1], 0) << c.name;
        EXPECT_EQ(record.magic.usedThisHalf, 0) << c.name;
        EXPECT_EQ(record.magic.magicKind, kNone) << c.name;
        EXPECT_EQ(record.moodLevel, 2) << "the joy of the magic is over: " << c.name;
    }
}

TEST(EndHalfMonthTest, TheThirtyPointWishIsJudgedWhenItsTimeRunsOut) {
    struct Case {
        const char* name;
        int32_t countdown;
        int32_t rise;  // added to every attribute since acceptance
        bool stillPending;
        int32_t affection;
    };
    // Judgement waits for the countdown: with 3 left the wish stays pending, although a rise of 40
    // would already meet it. At 1 the time runs out in this call, and a rise of exactly 30 is
    // enough for 2 affection, while 29 costs 2.
    const Case cases[] = {
        {"time left", 3, 40, true, 10},
        {"met on the last half month", 1, 30, false, 12},
        {"one short", 1, 29, false, 8},
    };
    for (const Case& c : cases) {
        DaughterRecord record = MakeDaughter({9, 5, 10});
        record.holidayTaken = 1;
        record.talk.bigWishPending = 1;
        record.talk.bigWishCountdown = c.countdown;
        // The attributes stay at their starting 100 and the rise is made by lowering the snapshot
        // instead: for a rise of 30 it holds 70.
        for (int32_t i = 0; i < 6; ++i) record.talk.bigWishSnapshot[i] = 100 - c.rise;
        record.talk.bigWishSnapshot[4] = 100 - 40;  // one attribute well over is not enough on its own
        record.EndHalfMonth();
        EXPECT_EQ(record.talk.bigWishPending != 0, c.stillPending) << c.name;
        EXPECT_EQ(record.disposition.affection, c.affection) << c.name;
    }
}

// Crosses a new year from the second half of the twelfth month, so that day, month, year and age
// all move in one call. Turning 14 brings rank 1 and swaps clothes 8 for 9 among those owned, and
// the new year clears the mark of having met the prince.
TEST(EndHalfMonthTest, CalendarAdvancesAndTheDaughterEntersThePalaceAtFourteen) {
    DaughterRecord record = MakeDaughter();
    record.holidayTaken = 1;
    record.calendar.SetYear(10);  // age 13
    record.calendar.SetMonth(12);
    record.calendar.day = 16;
    record.metPrinceThisYear = 1;
    record.EndHalfMonth();
    EXPECT_EQ(record.calendar.year, 11);
    EXPECT_EQ(record.calendar.month, 1);
    EXPECT_EQ(record.calendar.day, 1);
    EXPECT_EQ(record.calendar.age, 14);
    EXPECT_EQ(record.metPrinceThisYear, 0);
    EXPECT_EQ(record.court.rank, 1);
    EXPECT_EQ(record.belongings.clothesOwned[9], 1);
    EXPECT_EQ(record.belongings.clothesOwned[8], 0);
    EXPECT_EQ(record.belongings.clothesWorn, 8) << "the clothes worn stay";
    EXPECT_EQ(record.LifeStage(), 2);

    // The next call only moves the day from 1 to 16, which is enough to end the life stage: it is
    // reported for the first half of the month alone.
    record.EndHalfMonth();
    EXPECT_EQ(record.calendar.day, 16);
    EXPECT_EQ(record.LifeStage(), kNone);
}

// ---------------------------------------------------------------- dates

struct DateCase {
    int32_t age;
    int32_t month;
    int32_t day;
};

// Sets a date by age. The calendar is driven by the year, so the age is turned back into a year
// first: with year 10 being age 13, age 16 becomes year 13.
void SetDate(DaughterRecord& record, const DateCase& date) {
    record.calendar.SetYear(date.age - GameCalendar::kAgeOffset);
    record.calendar.SetMonth(date.month);
    record.calendar.SetDay(date.day);
}

TEST(CalendarDatesTest, PromotionIsDueOnTheSeventhMonthFromSixteenBelowTheTopRank) {
    struct Case {
        DateCase date;
        int32_t rank;
        bool due;
    };
    // Due on day 1 of month 7, from age 16 and below rank 5. The rows step just outside each
    // limit: day 16, age 15, month 6 and rank 5 are refused, while rank 0 still counts as due at
    // 26.
    const Case cases[] = {
        {{16, 7, 1}, 1, true},  {{16, 7, 16}, 1, false}, {{15, 7, 1}, 1, false}, {{16, 6, 1}, 1, false},
        {{22, 7, 1}, 4, true},  {{22, 7, 1}, 5, false},  {{26, 7, 1}, 0, true},
    };
    for (const Case& c : cases) {
        DaughterRecord record = MakeDaughter();
        SetDate(record, c.date);
        record.court.rank = c.rank;
        EXPECT_EQ(record.PromotionDue(), c.due) << c.date.age << "/" << c.date.month << "/" << c.date.day;
    }

    std::set<int32_t> games;
    // PromotionDue also draws the game for the promotion and stores it in promotionGame. Twenty
    // seeds are tried because one draw shows a single game; comparing the whole set also rules out
    // values other than 0 and 1.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        DaughterRecord record = MakeDaughter();
        SetDate(record, {16, 7, 1});
        record.court.rank = 1;
        // Seeding comes after the record is built, so random numbers used by the setup cannot
        // shift the draw.
        std::srand(seed);
        ASSERT_TRUE(record.PromotionDue());
        games.insert(record.announcements.promotionGame);
    }
    EXPECT_EQ(games, (std::set<int32_t>{0, 1})) << "bell ringing and dance both come up";
}

TEST(CalendarDatesTest, FestivalsFallOnTheirHalfMonths) {
    struct Case {
        int32_t month;
        int32_t day;
        bool due;
        int32_t festival;
    };
    // Festivals 0 and 1 fall on the first half of months 1 and 5, festival 2 on the second half of
    // month 8. The other half of each of those months is checked as well.
    const Case cases[] = {
        {1, 1, true, 0},  {1, 16, false, 0}, {5, 1, true, 1},  {5, 16, false, 0},
        {8, 16, true, 2}, {8, 1, false, 0},  {7, 1, false, 0}, {12, 16, false, 0},
    };
    for (const Case& c : cases) {
        DaughterRecord record = MakeDaughter();
        SetDate(record, {12, c.month, c.day});
        // Cleared beforehand, so that a 1 or 2 found later must have been written by FestivalDue.
        // The number is compared only when a festival is due.
        record.announcements.festival = 0;
        EXPECT_EQ(record.FestivalDue(), c.due) << c.month << "/" << c.day;
        if (c.due) {
            EXPECT_EQ(record.announcements.festival, c.festival) << c.month << "/" << c.day;
        }
    }
}

TEST(CalendarDatesTest, LifeStagesAtTheNewYearsOfTenFourteenAndTwenty) {
    struct Case {
        DateCase date;
        int32_t stage;
    };
    // A stage needs the right age together with month 1 and day 1. Age 14 fails on day 16 and in
    // month 2, and a new year at 15 or 26 brings no stage.
    const Case cases[] = {
        {{10, 1, 1}, 1},     {{14, 1, 1}, 2},     {{20, 1, 1}, 3},     {{14, 1, 16}, kNone},
        {{14, 2, 1}, kNone}, {{15, 1, 1}, kNone}, {{26, 1, 1}, kNone},
    };
    for (const Case& c : cases) {
        DaughterRecord record = MakeDaughter();
        SetDate(record, c.date);
        EXPECT_EQ(record.LifeStage(), c.stage) << c.date.age << "/" << c.date.month << "/" << c.date.day;
    }
}

// ---------------------------------------------------------------- the crown prince

TEST(PrinceTest, MeetingsFollowTheWindowsOfAgeMonthAndGift) {
    struct Case {
        int32_t age;
        int32_t month;
        bool gift;
        bool meets;
    };
    // Each odd age from 15 to 25 has months in which the prince comes anyway and others in which
    // he comes only if she owns the gift: at 15, month 3 needs it and month 6 does not. The gift
    // does not open every month, as month 7 at 15 shows, and at the even ages tested it does not
    // help.
    const Case cases[] = {
        {15, 1, false, true},  {15, 6, false, true},  {15, 3, false, false}, {15, 3, true, true},
        {15, 7, true, false},  {17, 8, false, true},  {17, 10, false, false}, {17, 10, true, true},
        {19, 5, false, true},  {19, 3, false, false}, {19, 3, true, true},   {19, 2, true, false},
        {21, 2, false, true},  {21, 4, true, true},   {21, 4, false, false}, {23, 11, false, true},
        {23, 9, true, true},   {25, 10, false, true}, {25, 12, true, true},  {25, 12, false, false},
        {16, 1, true, false},  {20, 5, true, false},  {26, 10, true, false},
    };
    for (const Case& c : cases) {
        DaughterRecord record = MakeDaughter();
        SetDate(record, {c.age, c.month, 1});
        // Clothes 7 are a condition for meeting him, so they are worn in every row and the outcome
        // depends on age, month and gift.
        record.belongings.clothesWorn = 7;
        record.belongings.giftOwned[4] = c.gift ? 1 : 0;
        EXPECT_EQ(record.MeetPrince(), c.meets) << "age " << c.age << " month " << c.month << " gift " << c.gift;
        // A meeting adds to the count and marks the year; a refused one must leave both at 0.
        EXPECT_EQ(record.princeMeetings, c.meets ? 1 : 0);
        EXPECT_EQ(record.metPrinceThisYear, c.meets ? 1 : 0);
    }
}

// The first call fails on the clothes and must not use up the year, or the second could not
// succeed. The third fails because the year is now marked, and the count stays at 1.
TEST(PrinceTest, OnlyInThePhoenixRobeAndOnceAYear) {
    DaughterRecord record = MakeDaughter();
    SetDate(record, {19, 5, 1});
    record.belongings.clothesWorn = 6;
    EXPECT_FALSE(record.MeetPrince());
    record.belongings.clothesWorn = 7;
    EXPECT_TRUE(record.MeetPrince());
    EXPECT_FALSE(record.MeetPrince());
    EXPECT_EQ(record.princeMeetings, 1);
}

// MeetPrince leaves the prince's line in scratch[0] and the daughter's reply in scratch[1], with
// the title for rank 2 filled in. The searches for % and { make sure that no placeholder is left
// in the finished text.
TEST(PrinceTest, TheMeetingLinesNameTheDaughtersRank) {
    DaughterRecord record = MakeDaughter();
    SetDate(record, {17, 8, 1});
    record.court.rank = 2;
    record.belongings.clothesWorn = 7;
    ASSERT_TRUE(record.MeetPrince());
    const std::string prince = record.scratch[0];
    const std::string reply = record.scratch[1];
    EXPECT_NE(prince.find("美人"), std::string::npos) << prince;
    EXPECT_NE(reply.find("美人"), std::string::npos) << reply;
    EXPECT_EQ(prince.find('%'), std::string::npos) << prince;
    EXPECT_EQ(prince.find('{'), std::string::npos) << prince;
    EXPECT_EQ(reply.find('{'), std::string::npos) << reply;
}

}  // namespace
