/*
 * Checks the rules of DaughterRecord and its parts one at a time, mostly with tables of inputs and
 * expected values. The parts work together: setting a scale of the disposition recomputes the
 * levels kept in the record, and advancing the calendar into a new year clears a flag there. Tests
 * that write fields directly therefore call the matching update themselves before they look at
 * results. Where the rules use chance, the test seeds the C library, takes the expected draws in
 * the same order, and seeds again right before the call.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "game/state/DaughterRecord.h"
#include "qel/platform/TextCodec.h"

namespace {

// ---------------------------------------------------------------- clamps

struct AddCase {
    int32_t index;
    int32_t start;
    int32_t delta;
    int32_t expected;
};

// Attributes and stamina stay within 0 to 999 and money within 0 to 999999. For example, 998 + 5
// stops at 999, and 10 - 11 stops at 0. The rows with INT32_MAX and INT32_MIN need a sum that
// cannot overflow 32 bits before it is clamped.
TEST(AttributeSheetTest, AddAndSubtractClampToEachRange) {
    const AddCase cases[] = {
        {AttributeSheet::Virtue, 998, 5, 999},     {AttributeSheet::Charm, 4, -10, 0},
        {AttributeSheet::Grace, 500, 499, 999},    {AttributeSheet::Grace, 500, 500, 999},
        {AttributeSheet::Stamina, 990, 30, 999},   {AttributeSheet::Stamina, 10, -11, 0},
        {AttributeSheet::Money, 999990, 30, 999999}, {AttributeSheet::Money, 5000, 2000, 7000},
        {AttributeSheet::Money, 20, -50, 0},       {AttributeSheet::Intellect, 0, INT32_MAX, 999},
        {AttributeSheet::Money, 999999, INT32_MAX, 999999}, {AttributeSheet::Physique, 10, INT32_MIN, 0},
    };
    for (const AddCase& c : cases) {
        AttributeSheet sheet;
        sheet.base[0] = sheet.base[3] = sheet.base[5] = sheet.base[1] = sheet.base[2] = c.start;
        // The start value also goes into stamina and money, so one setup serves the different
        // kinds of row and only c.index decides which field changes.
        sheet.stamina = sheet.money = c.start;
        sheet.Add(c.index, c.delta);
        EXPECT_EQ(sheet.Get(c.index), c.expected) << "Add index " << c.index << " start " << c.start;

        AttributeSheet minus;
        minus.base[0] = minus.base[3] = minus.base[5] = minus.base[1] = minus.base[2] = c.start;
        minus.stamina = minus.money = c.start;
        // Negating INT32_MIN overflows an int32_t, so the test itself cannot form that amount.
        // Subtracting it is covered by the next test.
        if (c.delta != INT32_MIN) {
            // Subtracting the negated amount must end where adding the amount did: 998 - (-5) is
            // also held at 999.
            minus.Subtract(c.index, -c.delta);
            EXPECT_EQ(minus.Get(c.index), c.expected) << "Subtract index " << c.index << " start " << c.start;
        }
    }
}

TEST(AttributeSheetTest, SubtractOfTheMostNegativeAmountDoesNotOverflow) {
    AttributeSheet sheet;
    sheet.money = 10;
    // Taking away the most negative amount is a gain of 2147483648, which does not fit in 32 bits.
    // The right answer is the upper limit for money.
    sheet.Subtract(AttributeSheet::Money, INT32_MIN);
    EXPECT_EQ(sheet.money, 999999);
}

TEST(AttributeSheetTest, UnknownIndexChangesNothingAndReadsAsNone) {
    AttributeSheet sheet;
    // Gives the sheet start values other than zero, so that a stray write or a reset would show in
    // the comparison below.
    sheet.StartFor(AttributeSheet::Crane);
    const AttributeSheet before = sheet;
    // One index below the range, one just past the six attributes, stamina and money, and the
    // value that stands for none.
    for (int32_t index : {-1, 8, 9999}) {
        sheet.Add(index, 50);
        sheet.Subtract(index, 50);
        sheet.AddBonus(index, 50);
        EXPECT_EQ(sheet.Get(index), 9999);
        EXPECT_EQ(sheet.Effective(index), 9999);
    }
    EXPECT_TRUE(std::equal(std::begin(sheet.base), std::end(sheet.base), before.base));
    EXPECT_TRUE(std::equal(std::begin(sheet.bonus), std::end(sheet.bonus), before.bonus));
    EXPECT_EQ(sheet.stamina, before.stamina);
    EXPECT_EQ(sheet.money, before.money);
}

TEST(AttributeSheetTest, EffectiveIsBasePlusBonusCappedAt999) {
    AttributeSheet sheet;
    sheet.base[AttributeSheet::Virtue] = 999;
    // The sum 999 + 100 is capped when it is read; neither the base nor the bonus is cut to make
    // it fit.
    sheet.AddBonus(AttributeSheet::Virtue, 100);
    EXPECT_EQ(sheet.Effective(AttributeSheet::Virtue), 999);
    sheet.base[AttributeSheet::Charm] = 850;
    sheet.AddBonus(AttributeSheet::Charm, 100);
    EXPECT_EQ(sheet.Effective(AttributeSheet::Charm), 950);
    // The bonus has its own limits of 0 and 999, apart from the cap on the sum: 100 + 5000 is
    // stored as 999, and taking 5000 from that leaves 0.
    sheet.AddBonus(AttributeSheet::Charm, 5000);
    EXPECT_EQ(sheet.bonus[AttributeSheet::Charm], 999);
    sheet.AddBonus(AttributeSheet::Charm, -5000);
    EXPECT_EQ(sheet.bonus[AttributeSheet::Charm], 0);
}

// ---------------------------------------------------------------- dispositions and levels

struct LevelRange {
    // Both ends belong to the range, and the ranges of one table together cover 1 to 20 without a
    // gap.
    int32_t first;
    int32_t last;
    int32_t level;
};
struct LevelTableCase {
    int32_t guardian;
    Disposition::Scale scale;
    std::vector<LevelRange> ranges;
};

// The guardian tables as ranges, written out independently of the record's own tables.
const LevelTableCase kLevelCases[] = {
    {0, Disposition::Luck, {{1, 4, 4}, {5, 8, 3}, {9, 15, 2}, {16, 18, 1}, {19, 20, 0}}},
    {0, Disposition::Mood, {{1, 2, 4}, {3, 4, 3}, {5, 14, 2}, {15, 17, 1}, {18, 20, 0}}},
    {0, Disposition::Affection, {{1, 3, 4}, {4, 6, 3}, {7, 16, 2}, {17, 18, 1}, {19, 20, 0}}},
    {1, Disposition::Luck, {{1, 3, 4}, {4, 7, 3}, {8, 13, 2}, {14, 17, 1}, {18, 20, 0}}},
    {1, Disposition::Mood, {{1, 2, 4}, {3, 5, 3}, {6, 14, 2}, {15, 17, 1}, {18, 20, 0}}},
    {1, Disposition::Affection, {{1, 2, 4}, {3, 5, 3}, {6, 15, 2}, {16, 18, 1}, {19, 20, 0}}},
    {2, Disposition::Luck, {{1, 2, 4}, {3, 5, 3}, {6, 12, 2}, {13, 16, 1}, {17, 20, 0}}},
    {2, Disposition::Mood, {{1, 3, 4}, {4, 6, 3}, {7, 16, 2}, {17, 18, 1}, {19, 20, 0}}},
    {2, Disposition::Affection, {{1, 2, 4}, {3, 8, 3}, {9, 14, 2}, {15, 17, 1}, {18, 20, 0}}},
};
// Indexed by level. Level 0 belongs to the highest scale values and earns the most points, while
// level 4 belongs to the lowest and costs two.
constexpr int32_t kPointsOfLevel[5] = {3, 2, 1, -1, -2};

TEST(DispositionTest, LevelsAndPointsFollowTheGuardianTables) {
    for (const LevelTableCase& c : kLevelCases) {
        DaughterRecord record;
        // The guardian is set before any scale, because the setters below look up the level in
        // this guardian's table at once.
        record.attributes.guardian = c.guardian;
        for (const LevelRange& range : c.ranges) {
            for (int32_t value = range.first; value <= range.last; ++value) {
                // Neither start value is a valid result: there is no level -1 and no level is
                // worth 0 points. A scale that the switch does not handle would therefore fail.
                int32_t level = -1;
                int32_t points = 0;
                switch (c.scale) {
                    case Disposition::Luck:
                        record.disposition.SetLuck(value);
                        // One call to a setter updates two places: the level is kept in the
                        // record, the points in the disposition.
                        level = record.luckLevel;
                        points = record.disposition.luckPoints;
                        break;
                    case Disposition::Mood:
                        record.disposition.SetMood(value);
                        level = record.moodLevel;
                        points = record.disposition.moodPoints;
                        break;
                    case Disposition::Affection:
                        record.disposition.SetAffection(value);
                        level = record.affectionLevel;
                        points = record.disposition.affectionPoints;
                        break;
                }
                EXPECT_EQ(level, range.level) << "guardian " << c.guardian << " scale " << c.scale << " value " << value;
                EXPECT_EQ(points, kPointsOfLevel[range.level]);
            }
        }
    }
}

TEST(DispositionTest, ScaleChangesClampBetween1And20) {
    DaughterRecord record;
    record.disposition.affection = 10;
    // The sum 10 - 30 is -20 and is raised to 1, since the scales start at 1 and not at 0.
    record.disposition.AddAffection(-30);
    EXPECT_EQ(record.disposition.affection, 1);
    record.disposition.SubAffection(5);
    EXPECT_EQ(record.disposition.affection, 1);
    // A negative amount turns the subtraction into a gain: 1 + 100 is held at 20.
    record.disposition.SubAffection(-100);
    EXPECT_EQ(record.disposition.affection, 20);
    record.disposition.luck = 10;
    record.disposition.AddLuck(25);
    EXPECT_EQ(record.disposition.luck, 20);
    record.disposition.mood = 3;
    record.disposition.AddMood(-3);
    EXPECT_EQ(record.disposition.mood, 1);
}

TEST(DispositionTest, SetStoresOutOfRangeValuesButLevelsStayInsideTheTables) {
    DaughterRecord record;
    // Unlike the Add and Sub methods, the setters keep the value as given. Only the table lookup
    // is bounded, so 50 is treated like the top of the scale and gives level 0, and -7 like the
    // bottom and gives level 4.
    record.disposition.SetLuck(50);
    EXPECT_EQ(record.disposition.luck, 50);
    EXPECT_EQ(record.luckLevel, 0);
    record.disposition.SetMood(-7);
    EXPECT_EQ(record.disposition.mood, -7);
    EXPECT_EQ(record.moodLevel, 4);
    record.attributes.guardian = 42;  // a damaged file; looked up as the crane
    record.disposition.SetAffection(17);
    EXPECT_EQ(record.affectionLevel, 1);
}

TEST(DispositionTest, RedrawIsRandModulo20PlusOne) {
    for (unsigned seed : {1u, 7u, 1234u}) {
        std::srand(seed);
        // Luck is drawn before mood. The two expected values must be taken in the same order as
        // the redraws below, or they would be swapped.
        const int expectedLuck = std::rand() % 20 + 1;
        const int expectedMood = std::rand() % 20 + 1;
        DaughterRecord record;
        // The seed is set again after the record is built, so the redraws start from the same
        // point as the expected values.
        std::srand(seed);
        record.disposition.RedrawLuck();
        record.disposition.RedrawMood();
        EXPECT_EQ(record.disposition.luck, expectedLuck);
        EXPECT_EQ(record.disposition.mood, expectedMood);
        // A record that has not been given a guardian uses table 0, and the redraw has already
        // brought the level up to date.
        EXPECT_EQ(record.luckLevel, Disposition::LevelOf(0, Disposition::Luck, expectedLuck));
    }
}

struct OverrideCase {
    // The value 9999 means no magic; kinds 0 to 5 are the real ones.
    int32_t magicKind;
    int32_t expectedLuckLevel;
    int32_t expectedMoodLevel;
    int32_t expectedAffectionLevel;
};

// Only kinds 1, 3 and 4 touch a scale: they put affection, mood and luck at level 0, whatever the
// value of the scale is. The other kinds leave all three levels as the tables give them.
TEST(RecomputeLevelsTest, MagicOverridesOneScaleForTheHalfMonth) {
    // Turtle with every scale at 1: all levels 4 unless a magic lifts one of them.
    const OverrideCase cases[] = {
        {9999, 4, 4, 4}, {0, 4, 4, 4}, {1, 4, 4, 0}, {2, 4, 4, 4}, {3, 4, 0, 4}, {4, 0, 4, 4}, {5, 4, 4, 4},
    };
    for (const OverrideCase& c : cases) {
        DaughterRecord record;
        record.attributes.guardian = AttributeSheet::Turtle;
        record.disposition.luck = record.disposition.mood = record.disposition.affection = 1;
        record.magic.magicKind = c.magicKind;
        // The scales and the magic were written directly, without a setter, so the levels are out
        // of date until this call.
        record.RecomputeLevels();
        EXPECT_EQ(record.luckLevel, c.expectedLuckLevel) << "magic " << c.magicKind;
        EXPECT_EQ(record.moodLevel, c.expectedMoodLevel) << "magic " << c.magicKind;
        EXPECT_EQ(record.affectionLevel, c.expectedAffectionLevel) << "magic " << c.magicKind;
        // With no magic the three levels of 4 give -2 - 2 - 2 = -6. One scale lifted to level 0
        // gives 3 - 2 - 2 = -1.
        const int32_t points = kPointsOfLevel[c.expectedLuckLevel] + kPointsOfLevel[c.expectedMoodLevel] +
                               kPointsOfLevel[c.expectedAffectionLevel];
        EXPECT_EQ(record.successScore, points);
        // The points follow the level that the magic put in place, not the stored mood, which is
        // still 1.
        EXPECT_EQ(record.disposition.moodPoints, kPointsOfLevel[c.expectedMoodLevel]);
    }
}

struct ClothesScoreCase {
    int32_t clothes;
    int32_t activity;
    bool bonus;
};

TEST(RecomputeLevelsTest, SuitedClothesAddFiveToTheSuccessScore) {
    // The same clothes gain or lose the bonus with the activity: clothes 0 suit 5 and 16 but not
    // 4, while clothes 6 suit 4 and 17 but not 5. The last rows show other clothes, and an
    // activity that does not count, gaining nothing.
    const ClothesScoreCase cases[] = {
        {0, 5, true}, {0, 16, true}, {6, 4, true}, {6, 17, true},
        {0, 4, false}, {6, 5, false}, {8, 5, false}, {7, 17, false}, {0, 0, false},
    };
    for (const ClothesScoreCase& c : cases) {
        DaughterRecord record;
        record.disposition.luck = record.disposition.mood = record.disposition.affection = 10;  // crane: 2, 2, 2
        record.belongings.clothesWorn = c.clothes;
        record.currentActivity = c.activity;
        record.RecomputeLevels();
        // Three scales at level 2 are worth one point each, so the score is 3 without suited
        // clothes and 8 with them.
        EXPECT_EQ(record.successScore, 3 + (c.bonus ? 5 : 0)) << "clothes " << c.clothes << " activity " << c.activity;
    }
}

// ---------------------------------------------------------------- calendar

struct AdvanceCase {
    int32_t year, month, day;
    // An age band of 9999 means that no band applies, which happens at age 27.
    int32_t newYear, newMonth, newDay, newAge, newBand, newSeason;
};

// A month has two halves, starting on day 1 and day 16. Day 1 moves to day 16, day 16 moves to day
// 1 of the next month, and December 16 opens a new year and raises the age. Season and age band
// must follow in the same step.
TEST(GameCalendarTest, AdvanceMovesOneHalfMonth) {
    const AdvanceCase cases[] = {
        {7, 1, 1, 7, 1, 16, 10, 0, 4},    {7, 1, 16, 7, 2, 1, 10, 0, 0},   {7, 4, 16, 7, 5, 1, 10, 0, 1},
        {7, 7, 16, 7, 8, 1, 10, 0, 2},    {7, 10, 16, 7, 11, 1, 10, 0, 4}, {7, 12, 16, 8, 1, 1, 11, 0, 4},
        {10, 12, 16, 11, 1, 1, 14, 1, 4}, {16, 12, 16, 17, 1, 1, 20, 2, 4}, {23, 12, 16, 24, 1, 1, 27, 9999, 4},
        {9, 2, 16, 9, 3, 1, 12, 0, 0},
    };
    for (const AdvanceCase& c : cases) {
        DaughterRecord record;
        record.calendar.SetYear(c.year);
        record.calendar.SetMonth(c.month);
        record.calendar.SetDay(c.day);
        // Set by hand so that the check at the end of the loop can tell a new year, which clears
        // the flag, from any other step, which must leave it.
        record.metPrinceThisYear = 1;
        // Advance may go further than SetYear allows: from year 23 it reaches 24, at age 27,
        // although the setter stops at 23.
        record.calendar.Advance();
        const GameCalendar& cal = record.calendar;
        EXPECT_EQ(cal.year, c.newYear) << c.year << "/" << c.month << "/" << c.day;
        EXPECT_EQ(cal.month, c.newMonth) << c.year << "/" << c.month << "/" << c.day;
        EXPECT_EQ(cal.day, c.newDay) << c.year << "/" << c.month << "/" << c.day;
        EXPECT_EQ(cal.age, c.newAge) << c.year << "/" << c.month << "/" << c.day;
        EXPECT_EQ(cal.ageBand, c.newBand) << c.year << "/" << c.month << "/" << c.day;
        EXPECT_EQ(cal.season, c.newSeason) << c.year << "/" << c.month << "/" << c.day;
        const bool newYear = c.newYear != c.year;
        EXPECT_EQ(record.metPrinceThisYear, newYear ? 0 : 1) << c.year << "/" << c.month << "/" << c.day;
    }
}

TEST(GameCalendarTest, SettersClampAndDeriveSeasonAgeAndBand) {
    GameCalendar cal;
    EXPECT_EQ(cal.year, 7);
    EXPECT_EQ(cal.age, 10);
    EXPECT_EQ(cal.season, GameCalendar::Winter);
    // The year is held between 7 and 23 and the age is always the year plus 3, so asking for 30
    // gives year 23 and age 26, and asking for 2 gives year 7.
    cal.SetYear(30);
    EXPECT_EQ(cal.year, 23);
    EXPECT_EQ(cal.age, 26);
    EXPECT_EQ(cal.ageBand, 2);
    cal.SetYear(2);
    EXPECT_EQ(cal.year, 7);
    EXPECT_EQ(cal.ageBand, 0);
    // Year 11 is the first of band 1, at age 14.
    cal.SetYear(11);
    EXPECT_EQ(cal.age, 14);
    EXPECT_EQ(cal.ageBand, 1);
    // Slot 0 is unused so that the month can serve as the index. Winter, value 4, wraps around the
    // new year: months 11, 12 and 1.
    const int32_t seasons[13] = {0, 4, 0, 0, 0, 1, 1, 1, 2, 2, 2, 4, 4};
    for (int32_t month = 1; month <= 12; ++month) {
        cal.SetMonth(month);
        EXPECT_EQ(cal.season, seasons[month]) << "month " << month;
    }
    cal.SetMonth(0);
    EXPECT_EQ(cal.month, 1);
    cal.SetMonth(13);
    EXPECT_EQ(cal.month, 12);
    cal.SetDay(16);
    // A day other than 1 or 16 is ignored rather than rounded, so the earlier 16 stays.
    cal.SetDay(5);
    EXPECT_EQ(cal.day, 16);
    cal.SetDay(1);
    EXPECT_EQ(cal.day, 1);
}

// ---------------------------------------------------------------- jobs and shops

struct JobCase {
    int32_t year;  // age = year + 3
    int32_t virtue, intellect, physique, artistry, charm;
    // Kept apart from the base so that a row can show the two being added before the threshold is
    // tested.
    int32_t charmBonus;
    uint8_t expected[8];
};

TEST(JobAvailabilityTest, JobsFollowAgeAndEffectiveAttributes) {
    // The thresholds are strict, so the rows come in pairs around them: an intellect of 80 leaves
    // its jobs closed where 81 opens them, and artistry does the same at 100 and 101.
    const JobCase cases[] = {
        // Child, nothing over the thresholds: the start jobs.
        {7, 50, 80, 50, 100, 50, 0, {1, 0, 1, 1, 0, 0, 0, 0}},
        // Child over every threshold: teaching and government still need age > 14.
        {7, 51, 81, 51, 101, 51, 0, {1, 1, 1, 1, 1, 1, 0, 0}},
        // Age 14: band 1 closes farming and housework; 14 is not older than 14.
        {11, 51, 81, 51, 101, 51, 0, {0, 1, 0, 1, 1, 1, 0, 0}},
        // Age 15 opens teaching and government.
        {12, 51, 81, 51, 101, 51, 0, {0, 1, 0, 1, 1, 1, 1, 1}},
        {12, 51, 80, 51, 100, 51, 0, {0, 1, 0, 1, 1, 1, 0, 0}},
        // The bonus counts: charm 40 + 20.
        {7, 0, 0, 0, 0, 40, 20, {1, 0, 1, 1, 1, 0, 0, 0}},
        // Age band 2 keeps farming and housework closed.
        {20, 0, 0, 0, 0, 0, 0, {0, 0, 0, 1, 0, 0, 0, 0}},
    };
    for (const JobCase& c : cases) {
        DaughterRecord record;
        // Age and age band come from the year, and UpdateJobAvailability needs both, so the year
        // is set first.
        record.calendar.SetYear(c.year);
        AttributeSheet& a = record.attributes;
        a.base[AttributeSheet::Virtue] = c.virtue;
        a.base[AttributeSheet::Intellect] = c.intellect;
        a.base[AttributeSheet::Physique] = c.physique;
        a.base[AttributeSheet::Artistry] = c.artistry;
        a.base[AttributeSheet::Charm] = c.charm;
        a.bonus[AttributeSheet::Charm] = c.charmBonus;
        record.UpdateJobAvailability();
        for (int job = 0; job < 8; ++job) {
            EXPECT_EQ(record.tally.jobOpen[job], c.expected[job]) << "year " << c.year << " job " << job;
        }
    }
}

TEST(JobAvailabilityTest, NeedleworkKeepsItsValueAndOutOfRangeJobsReadAsNone) {
    DaughterRecord record;
    // The update does not write job 3 at all. The 1 expected for it in the table above is the
    // value a new record starts with, and a 0 put there by hand stays 0.
    record.tally.jobOpen[3] = 0;
    record.UpdateJobAvailability();
    EXPECT_EQ(record.tally.jobOpen[3], 0);
    // Outside 0 to 7 a read gives 9999 and a write is refused.
    EXPECT_EQ(record.tally.IsJobOpen(8), 9999);
    EXPECT_EQ(record.tally.IsJobOpen(-1), 9999);
    EXPECT_FALSE(record.tally.SetJobOpen(8, 1));
}

TEST(ShopStockTest, StockFollowsTheAgeBand) {
    // Of each three jewels the child's shop has the first and the court's shop the other two. The
    // clothes are not split that way: items 1, 3, 8 and 9 are on sale in neither list.
    const uint8_t startJewels[12] = {1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0};
    const uint8_t courtJewels[12] = {0, 1, 1, 0, 1, 1, 0, 1, 1, 0, 1, 1};
    const uint8_t startClothes[10] = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    const uint8_t courtClothes[10] = {0, 0, 1, 0, 1, 1, 0, 1, 0, 0};
    struct Step {
        int32_t year;
        const uint8_t* jewels;
        const uint8_t* clothes;
    };
    // A game's course: child, court, grown (keeps the court stock), and back to a child's record.
    const Step steps[] = {{7, startJewels, startClothes},
                          {11, courtJewels, courtClothes},
                          {17, courtJewels, courtClothes},
                          {8, startJewels, startClothes}};
    // One record goes through all the steps on purpose. Year 17 expects the court stock only
    // because year 11 left it there, so a new record for each step would break that row.
    DaughterRecord record;
    for (const Step& step : steps) {
        record.calendar.SetYear(step.year);
        record.UpdateShopStock();
        EXPECT_TRUE(std::equal(step.jewels, step.jewels + 12, record.shop.jewelOnSale)) << "year " << step.year;
        EXPECT_TRUE(std::equal(step.clothes, step.clothes + 10, record.shop.clothesOnSale)) << "year " << step.year;
        for (uint8_t soup : record.shop.soupOnSale) EXPECT_EQ(soup, 1);
    }
}

TEST(ShopStockTest, GrownBandKeepsWhateverTheShopsOffered) {
    DaughterRecord record;
    // Year 20 is age 23, in band 2, where the update leaves the shops alone. A refill for a child
    // would put the missing soup back, and one for the court would also take jewel 0 away.
    record.calendar.SetYear(20);
    record.shop.jewelOnSale[0] = 1;
    record.shop.soupOnSale[2] = 0;
    record.UpdateShopStock();
    EXPECT_EQ(record.shop.jewelOnSale[0], 1);
    EXPECT_EQ(record.shop.soupOnSale[2], 0);
}

// ---------------------------------------------------------------- sickness

struct SicknessCase {
    int32_t month;
    int32_t clothes;
    bool protectingGift;
    // Whether she already has a cold when the draw begins; such a cold stays and uses up no random
    // number.
    bool coldBefore;
    bool heatBefore;
    int32_t coldChance;  // percent, as the description gives it
    int32_t heatChance;
};

// Clothes lower the chance in their own season only. In winter the 25 percent for a cold falls to
// 15, 5 and -5 with clothes 3, 4 and 5; in summer the 30 percent for heat faintness falls to 20
// and 10 with clothes 1 and 2. A chance of -5 needs no clamp, since a draw from 0 to 99 is never
// below it.
TEST(SicknessTest, DrawUsesSeasonClothesAndTheProtectingGift) {
    const SicknessCase cases[] = {
        {1, 8, false, false, false, 25, 0},   // winter, plain clothes
        {12, 3, false, false, false, 15, 0},  // winter, cotton winter clothes
        {11, 4, false, false, false, 5, 0},
        {1, 5, false, false, false, -5, 0},   // fur clothes: never a cold
        {3, 5, false, false, false, 10, 20},  // spring: winter clothes do not help
        {6, 8, false, false, false, 10, 30},  // summer
        {6, 1, false, false, false, 10, 20},
        {7, 2, false, false, false, 10, 10},
        {9, 2, false, false, false, 10, 0},   // autumn
        {1, 8, false, true, false, 100, 0},   // a cold stays, no draw for it
        {6, 8, false, false, true, 10, 100},  // heat faintness stays
        {6, 8, true, true, true, 0, 0},       // the jade pendant clears both
        {1, 8, true, false, false, 0, 0},
    };
    for (const SicknessCase& c : cases) {
        // With 150 seeds the draws fall on both sides of the chances, so a wrong percentage is
        // likely to show for some seed.
        for (unsigned seed = 1; seed <= 150; ++seed) {
            // What the draws of the C library give for this seed, in the order cold, heat.
            std::srand(seed);
            bool expectCold = c.coldBefore;
            bool expectHeat = c.heatBefore;
            // A sickness she already has skips its draw. With a cold from before, the heat check
            // therefore gets the first number of the sequence instead of the second.
            if (!c.coldBefore) expectCold = std::rand() % 100 < c.coldChance;
            if (!c.heatBefore) expectHeat = std::rand() % 100 < c.heatChance;
            // The gift is applied last, so it clears a sickness from before as well as a new one.
            if (c.protectingGift) expectCold = expectHeat = false;

            DaughterRecord record;
            record.calendar.SetMonth(c.month);
            record.belongings.clothesWorn = c.clothes;
            record.belongings.giftOwned[2] = c.protectingGift ? 1 : 0;
            record.cold = c.coldBefore ? 1 : 0;
            record.heatFaint = c.heatBefore ? 1 : 0;
            // Seeded again here, after the setup, so that DrawSickness sees the same sequence as
            // the expectation above.
            std::srand(seed);
            record.DrawSickness();
            // ASSERT stops at the first mismatch, so a wrong rule does not print a failure for
            // each of the 1950 combinations.
            ASSERT_EQ(record.cold != 0, expectCold) << "month " << c.month << " clothes " << c.clothes << " seed " << seed;
            ASSERT_EQ(record.heatFaint != 0, expectHeat) << "month " << c.month << " clothes " << c.clothes << " seed " << seed;
            // The announcement follows the state after the draw, so a cold that was there before
            // is announced again.
            EXPECT_EQ(record.announcements.IsPending(Announcements::kCold), expectCold);
            EXPECT_EQ(record.announcements.IsPending(Announcements::kHeatFaint), expectHeat);
        }
    }
}

// ---------------------------------------------------------------- new game, palace, half-month start

struct NewGameCase {
    int32_t guardian;
    int32_t base[6];
    int32_t stamina;
};

TEST(NewGameTest, StartValuesPerGuardian) {
    const NewGameCase cases[] = {
        {0, {20, 30, 10, 20, 30, 10}, 80},
        {1, {30, 20, 30, 10, 10, 20}, 120},
        {2, {10, 10, 20, 30, 20, 30}, 100},
    };
    for (const NewGameCase& c : cases) {
        DaughterRecord record;
        ASSERT_TRUE(record.NewGame(c.guardian));
        const AttributeSheet& a = record.attributes;
        EXPECT_EQ(a.guardian, c.guardian);
        EXPECT_TRUE(std::equal(std::begin(a.base), std::end(a.base), c.base)) << "guardian " << c.guardian;
        // The baseline is a second copy of the start values and must equal the base when the game
        // begins.
        EXPECT_TRUE(std::equal(std::begin(a.baseline), std::end(a.baseline), c.base)) << "guardian " << c.guardian;
        EXPECT_EQ(a.stamina, c.stamina);
        EXPECT_EQ(a.money, 300);
        for (int32_t b : a.bonus) EXPECT_EQ(b, 0);
    }
    DaughterRecord turtle;
    turtle.NewGame(AttributeSheet::Turtle);
    // The table above goes by position. This check ties the names to it: Turtle is row 1, and its
    // Virtue is 30.
    EXPECT_EQ(turtle.attributes.base[AttributeSheet::Virtue], 30);
    EXPECT_EQ(turtle.attributes.stamina, 120);
}

TEST(NewGameTest, LeavesNothingOfThePreviousGame) {
    DaughterRecord record;
    record.NewGame(AttributeSheet::Rabbit);
    // From here on, fields in many parts of the record get values that a new game does not start
    // with, so a field that NewGame forgets would keep its old value and fail below. A field added
    // to the record needs a line here and a check further down.
    record.calendar.SetYear(15);
    record.calendar.SetMonth(7);
    record.court.SetRank(4);
    record.cold = 1;
    record.fortuneInsight = 2;
    record.princeMeetings = 3;
    record.musicOn = 0;
    record.tally.lifetime[10] = 77;
    record.tally.jobOpen[7] = 1;
    record.belongings.giftOwned[2] = 1;
    record.belongings.clothesWorn = 7;
    record.shop.priceFactor = 0.6;
    record.disposition.affection = 20;
    record.talk.bigWishPending = 1;
    record.talk.wishKind = 2;
    record.announcements.Raise(6);
    record.schedule.carryKind = 6;
    record.schedule.carryDays = 2;
    record.greeting.keptCount = 3;

    ASSERT_TRUE(record.NewGame(AttributeSheet::Crane));
    EXPECT_EQ(record.calendar.year, 7);
    EXPECT_EQ(record.calendar.month, 1);
    EXPECT_EQ(record.calendar.day, 1);
    // The age is derived from the year, so this shows that the reset of the calendar also brought
    // the derived values back.
    EXPECT_EQ(record.calendar.age, 10);
    EXPECT_EQ(record.court.rank, 0);
    EXPECT_EQ(record.cold, 0);
    EXPECT_EQ(record.fortuneInsight, -1);
    EXPECT_EQ(record.mannersInsight, -1);
    EXPECT_EQ(record.princeMeetings, 0);
    EXPECT_EQ(record.musicOn, 1);
    EXPECT_EQ(record.tally.lifetime[10], 0);
    // The jobs must match a child's start list again, although job 7 was opened above.
    const uint8_t startJobs[8] = {1, 0, 1, 1, 0, 0, 0, 0};
    EXPECT_TRUE(std::equal(std::begin(startJobs), std::end(startJobs), record.tally.jobOpen));
    EXPECT_EQ(record.belongings.giftOwned[2], 0);
    EXPECT_EQ(record.belongings.clothesWorn, 8);
    EXPECT_EQ(record.belongings.clothesOwned[8], 1);
    EXPECT_DOUBLE_EQ(record.shop.priceFactor, 1.0);
    EXPECT_EQ(record.disposition.affection, 10);
    EXPECT_EQ(record.talk.bigWishPending, 0);
    EXPECT_EQ(record.talk.wishKind, 9999);
    EXPECT_EQ(record.talk.wishDone, 255);
    EXPECT_FALSE(record.announcements.IsPending(6));
    // Carried days would otherwise fill the first days of the new game's first plan.
    EXPECT_EQ(record.schedule.carryKind, 9999);
    EXPECT_EQ(record.schedule.carryDays, 0);
    EXPECT_EQ(record.greeting.keptCount, 0);
    EXPECT_EQ(record.magic.magicKind, 9999);
    EXPECT_EQ(record.ailments.strainType, 9999);
    EXPECT_EQ(record.giftOffered, 9999);
}

TEST(NewGameTest, UnknownGuardianIsRefused) {
    DaughterRecord record;
    record.NewGame(AttributeSheet::Turtle);
    // Differs from the 300 a new game starts with, so a refusal that had already reset part of the
    // record would show.
    record.attributes.money = 1234;
    EXPECT_FALSE(record.NewGame(3));
    EXPECT_FALSE(record.NewGame(-1));
    EXPECT_EQ(record.attributes.money, 1234);
    EXPECT_EQ(record.attributes.guardian, AttributeSheet::Turtle);
}

TEST(RecordCopyTest, CopiesKeepTheirPartsPointingAtThemselves) {
    DaughterRecord original;
    original.NewGame(AttributeSheet::Turtle);
    DaughterRecord copy(original);
    copy.disposition.SetLuck(1);  // recomputes the levels of the record that owns the part
    EXPECT_EQ(copy.luckLevel, 4);
    // The other direction: the change reaches the original's level and leaves the copy's at 4. If
    // a part still pointed at the record it was copied from, one of these calls would change the
    // wrong record.
    original.disposition.SetLuck(20);
    EXPECT_EQ(original.luckLevel, 0);
    EXPECT_EQ(copy.luckLevel, 4);
    // Assignment has to keep the parts tied to their own record too, not only the copy
    // constructor.
    copy = original;
    copy.calendar.SetYear(7);
    copy.calendar.SetMonth(12);
    copy.calendar.SetDay(16);
    copy.metPrinceThisYear = 1;
    original.metPrinceThisYear = 1;
    // The step from December 16 into a new year clears the flag in the record that owns the
    // calendar, so only the copy may lose it.
    copy.calendar.Advance();
    EXPECT_EQ(copy.metPrinceThisYear, 0);
    EXPECT_EQ(original.metPrinceThisYear, 1);
}

struct PalaceCase {
    int32_t year, month, day;
    bool enters;
};

// Year 11 is age 14. The other rows miss by one step each: the second half of January, the next
// month, a year too early and a year too late.
TEST(PalaceTest, EnteredOnTheNewYearOfAge14Only) {
    const PalaceCase cases[] = {
        {11, 1, 1, true}, {11, 1, 16, false}, {11, 2, 1, false}, {10, 1, 1, false}, {12, 1, 1, false},
    };
    for (const PalaceCase& c : cases) {
        DaughterRecord record;
        record.calendar.SetYear(c.year);
        record.calendar.SetMonth(c.month);
        record.calendar.SetDay(c.day);
        // Something other than the clothes she loses, so the check below shows that entering does
        // not change what she wears.
        record.belongings.clothesWorn = 0;
        EXPECT_EQ(record.EnterPalace(), c.enters) << c.year << "/" << c.month << "/" << c.day;
        const Belongings& b = record.belongings;
        EXPECT_EQ(b.clothesEver[9], c.enters ? 1 : 0);
        EXPECT_EQ(b.clothesOwned[9], c.enters ? 1 : 0);
        // Entering takes clothes 8 away and gives clothes 9, but the record that she once had
        // number 8 stays.
        EXPECT_EQ(b.clothesOwned[8], c.enters ? 0 : 1);
        EXPECT_EQ(b.clothesEver[8], 1);
        EXPECT_EQ(b.clothesWorn, 0);
        EXPECT_EQ(record.court.rank, c.enters ? 1 : 0);
    }
}

TEST(PalaceTest, ReachedByTheCalendarAdvance) {
    DaughterRecord record;
    record.calendar.SetYear(10);
    record.calendar.SetMonth(12);
    record.calendar.SetDay(16);
    // One half month too early. The Advance below moves the calendar to January 1 of year 11,
    // which is the only moment that counts.
    EXPECT_FALSE(record.EnterPalace());
    record.calendar.Advance();
    EXPECT_TRUE(record.EnterPalace());
}

TEST(HalfMonthScheduleTest, ResetFillsTheCarryOverAndTakesTheRecordsCopies) {
    struct ResetCase {
        int32_t carryKind, carryDays;
        int32_t filled, freeDays;
    };
    // A damaged file may carry any number of days: never more cells than the plan has.
    const ResetCase cases[] = {{9999, 0, 0, 15}, {6, 2, 2, 13}, {5, 15, 15, 0}, {5, 40, 15, 0}, {5, -3, 0, 15}};
    // Normally the carried days fill the start of the plan and the rest is free: 2 carried leave
    // 13. The last rows show the bounds: 40 fills 15 days and no more, and -3 fills none.
    for (const ResetCase& c : cases) {
        DaughterRecord record;
        record.attributes.stamina = 321;
        record.attributes.money = 4567;
        const int32_t soups[6] = {1, 2, 3, 4, 5, 9};
        std::copy(std::begin(soups), std::end(soups), record.belongings.soups);
        HalfMonthSchedule& plan = record.schedule;
        // Leftovers of an earlier half month, which Reset must clear before the new plan begins.
        plan.entries[0] = 3;
        plan.entryCount = 1;
        plan.overflowKind = 6;
        plan.overflowDays = 2;
        plan.carryKind = c.carryKind;
        plan.carryDays = c.carryDays;
        plan.Reset();
        for (int day = 0; day < 15; ++day) {
            // The carried days appear only in the day cells. They make no entry, so the entry list
            // is empty even when days are filled.
            EXPECT_EQ(plan.days[day], day < c.filled ? c.carryKind : 9999) << "carry " << c.carryDays << " day " << day;
            EXPECT_EQ(plan.entries[day], 9999);
        }
        EXPECT_EQ(plan.freeDays, c.freeDays);
        EXPECT_EQ(plan.entryCount, 0);
        EXPECT_EQ(plan.overflowKind, 9999);
        EXPECT_EQ(plan.overflowDays, 0);
        // The start values and the plan values are both taken from the record. They are equal at
        // this point, before any planning.
        EXPECT_EQ(plan.startStamina, 321);
        EXPECT_EQ(plan.planStamina, 321);
        EXPECT_EQ(plan.startMoney, 4567);
        EXPECT_EQ(plan.planMoney, 4567);
        EXPECT_TRUE(std::equal(std::begin(soups), std::end(soups), plan.startSoups));
        EXPECT_TRUE(std::equal(std::begin(soups), std::end(soups), plan.planSoups));
    }
}

TEST(StartHalfMonthTest, PreparesPlanSicknessJobsShopsAndDispositions) {
    for (unsigned seed : {3u, 99u, 2024u}) {
        // Autumn, age 15: no heat draw chance, cold chance 10; then luck and mood.
        std::srand(seed);
        const bool cold = std::rand() % 100 < 10;
        // The draw for heat faintness. Its result does not matter in autumn, but the number is
        // still used up, and without this line the expected luck and mood would each be one draw
        // off.
        std::rand();
        const int luck = std::rand() % 20 + 1;
        const int mood = std::rand() % 20 + 1;

        DaughterRecord record;
        // Has to come before the setup below, since a new game would reset the date, the carried
        // days and the ailments.
        record.NewGame(AttributeSheet::Rabbit);
        record.calendar.SetYear(12);
        record.calendar.SetMonth(9);
        record.schedule.carryKind = 6;
        record.schedule.carryDays = 2;
        // Above the threshold of 80, so that at age 15 job 6 opens.
        record.attributes.base[AttributeSheet::Intellect] = 90;
        record.ailments.strainActive = 1;
        record.ailments.strainType = 1;  // mood -3 per half month
        record.ailments.bodyActive = 1;
        record.ailments.bodyType = 9999;  // a slot marked active without a type changes nothing
        // Seeded after NewGame and the setup, so that numbers drawn there could not shift the
        // sequence.
        std::srand(seed);
        record.StartHalfMonth();

        EXPECT_EQ(record.halfMonthStarting, 1);
        EXPECT_EQ(record.schedule.days[0], 6);
        EXPECT_EQ(record.schedule.days[1], 6);
        EXPECT_EQ(record.schedule.days[2], 9999);
        EXPECT_EQ(record.schedule.freeDays, 13);
        EXPECT_EQ(record.cold != 0, cold) << "seed " << seed;
        EXPECT_EQ(record.heatFaint, 0);
        // Year 12 is age 15, in band 1: job 0 is closed, and the court's jewels are on sale.
        EXPECT_EQ(record.tally.jobOpen[0], 0);
        EXPECT_EQ(record.tally.jobOpen[6], 1);
        EXPECT_EQ(record.shop.jewelOnSale[1], 1);
        EXPECT_EQ(record.disposition.luck, luck) << "seed " << seed;
        // The strain lowers the mood after the new draw, and the result is still held at 1 or
        // more: a mood of 2 becomes 1, not -1.
        EXPECT_EQ(record.disposition.mood, std::max(mood - 3, 1)) << "seed " << seed;
        // The level must match the lowered mood, not the one drawn. The 2 is the number of the
        // rabbit's table.
        EXPECT_EQ(record.moodLevel, Disposition::LevelOf(2, Disposition::Mood, record.disposition.mood));
    }
}

}  // namespace

namespace {

// The names are written in UTF-8 and converted to Big5, so a character without a Big5 code would
// be lost.
TEST(RecordTextsTest, NamesAreAllBig5) {
    std::vector<const char*> texts(std::begin(AttributeSheet::kGuardianNames), std::end(AttributeSheet::kGuardianNames));
    texts.insert(texts.end(), std::begin(CourtRank::kRankNames), std::end(CourtRank::kRankNames));
    for (const char* text : texts) {
        bool ok = true;
        const std::string big5 = qel::platform::Utf8ToBig5(text, &ok);
        EXPECT_TRUE(ok) << text;
        // The way back must give the same text, which also catches a character that was replaced
        // without an error.
        EXPECT_EQ(qel::platform::Big5ToUtf8(big5), text);
    }
}

}  // namespace
