/*
 * Plays a complete game for each of the three guardians with random plans and checks the record
 * after every half month. Each round starts the half month, fills the plan, perhaps uses magic,
 * runs the activities until none is left, and then closes the half month before asking for
 * promotions and festivals. The closing checks compare the calendar, the rank and the clothes with
 * what a full game must reach.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/sim/RaisingRules.h"
#include "game/state/DaughterRecord.h"

namespace {

// Every value the rules write stays inside its range.
void ExpectInRange(const DaughterRecord& r, int halfMonth) {
    // A failed ASSERT leaves only this function, not the test that called it, so the game plays on
    // and later half months may report failures too.
    for (int32_t i = 0; i < 6; ++i) {
        ASSERT_GE(r.attributes.base[i], 0) << halfMonth;
        ASSERT_LE(r.attributes.base[i], 999) << halfMonth;
    }
    ASSERT_GE(r.attributes.stamina, 0) << halfMonth;
    ASSERT_LE(r.attributes.stamina, 999) << halfMonth;
    ASSERT_GE(r.attributes.money, 0) << halfMonth;
    ASSERT_LE(r.attributes.money, 999999) << halfMonth;
    for (int32_t scale : {r.disposition.luck, r.disposition.mood, r.disposition.affection}) {
        ASSERT_GE(scale, 1) << halfMonth;
        ASSERT_LE(scale, 20) << halfMonth;
    }
    ASSERT_GE(r.schedule.carryDays, 0) << halfMonth;
    ASSERT_LT(r.schedule.carryDays, 15) << halfMonth;
    for (int32_t soup : r.belongings.soups) {
        ASSERT_GE(soup, 0) << halfMonth;
        ASSERT_LE(soup, 9) << halfMonth;
    }
}

// A whole game of random plans for each guardian: the calendar runs from age 10 to the ending at
// 27 in 17 years of 24 half months, the daughter enters the palace on the way, and nothing leaves
// its range.
TEST(WholeGameTest, RandomPlansRunFromTheFirstHalfMonthToTheEnding) {
    for (int32_t guardian = 0; guardian < 3; ++guardian) {
        // A fixed seed for each guardian makes a failing game repeatable. The rules draw from the
        // same generator, so an extra draw anywhere changes the rest of the game.
        std::srand(100 + guardian);
        DaughterRecord record;
        ASSERT_TRUE(record.NewGame(guardian));
        int halfMonths = 0;
        int successes = 0;
        int failures = 0;
        // The second limit stops a calendar that no longer advances; a full game needs only 408
        // rounds.
        while (record.calendar.age < raising_rules::kEndingAge && halfMonths < 1000) {
            record.StartHalfMonth();
            // The answer of Add is ignored, and the limit of 40 tries ends the loop even if some
            // days stay free.
            for (int tries = 0; tries < 40 && record.schedule.freeDays > 0; ++tries) {
                record.schedule.Add(std::rand() % raising_rules::kKindCount);
            }
            if (std::rand() % 4 == 0) record.UseMagic(std::rand() % 6);
            // The value 255 means that the plan has no activity left; 1 counts as a success and
            // other results as failures.
            for (uint8_t result = 0; (result = record.RunNextActivity()) != 255;) {
                (result == 1 ? successes : failures)++;
                if (record.currentActivity == raising_rules::kHoliday) record.MeetPrince();
            }
            record.EndHalfMonth();
            record.PromotionDue();
            record.FestivalDue();
            ++halfMonths;
            ExpectInRange(record, halfMonths);
        }
        EXPECT_EQ(halfMonths, 17 * 24) << guardian;
        EXPECT_EQ(record.calendar.age, 27);
        EXPECT_EQ(record.calendar.month, 1);
        EXPECT_EQ(record.calendar.day, 1);
        EXPECT_GE(record.court.rank, 1) << "she entered the palace at fourteen";
        EXPECT_EQ(record.belongings.clothesOwned[9], 1);
        EXPECT_GT(successes, 0);
        EXPECT_GT(failures, 0);
    }
}

}  // namespace
