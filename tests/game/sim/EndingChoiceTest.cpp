/*
 * Checks which ending, numbered 0 to 7, DaughterRecord::ChooseEnding picks from rank, gifts,
 * attributes and meetings with the prince. One loop writes each table row into a fresh record and
 * compares the result. Several rows sit right at a limit, such as 400 beside 401 for the nun, so a
 * loosened comparison fails under the row's name. A second test covers attribute bonuses, which
 * the table leaves at zero.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "game/state/DaughterRecord.h"

namespace {

// One daughter's state and the ending expected of it. The gifts are indexes into giftOwned, not
// flags: {1, 5, 2} marks three slots and {} none.
struct Case {
    const char* name;
    int32_t rank;
    std::initializer_list<int32_t> gifts;
    int32_t attributes[6];  // base values; bonuses are zero unless the case sets them
    int32_t meetings;
    int32_t ending;
};

// The series of tests in order: the first that holds decides, every comparison is strict.
const Case kCases[] = {
    {"every test of the empress's future passes", 5, {1, 5}, {999, 999, 999, 999, 999, 999}, 3, 0},
    {"two meetings are too few to reign; gift 2 makes her empress", 5, {1, 5, 2}, {999, 999, 999, 999, 999, 999}, 2, 1},
    {"two meetings, no gift 2 or 0: on to the nun", 5, {1, 5}, {999, 999, 999, 999, 999, 999}, 2, 5},
    {"an attribute of exactly 900 fails the reign", 5, {1, 5, 2}, {999, 999, 900, 999, 999, 999}, 3, 1},
    {"rank 4 with gift 0 and a meeting is the favourite", 4, {0}, {601, 601, 601, 601, 601, 601}, 1, 2},
    {"the favourite needs a meeting", 4, {0}, {601, 601, 601, 601, 601, 601}, 0, 5},
    {"a commoner with the monk's gift rises to heaven", 0, {3}, {801, 501, 501, 501, 501, 501}, 0, 3},
    {"a commoner with the fox's gift falls to the demons", 0, {4}, {501, 501, 501, 501, 501, 801}, 0, 4},
    {"a commoner without those gifts ends as a courtesan", 0, {}, {999, 999, 999, 999, 999, 999}, 0, 7},
    {"rank 1 and every attribute over 400 is the nun", 1, {}, {401, 401, 401, 401, 401, 401}, 0, 5},
    {"exactly 400 fails both the nun and the cold palace", 1, {}, {400, 400, 400, 400, 400, 400}, 0, 7},
    {"all under 400 with charm below virtue is the cold palace", 2, {}, {300, 100, 100, 100, 100, 200}, 0, 6},
    {"all under 400 with charm equal to virtue is the courtesan", 2, {}, {300, 100, 100, 100, 100, 300}, 0, 7},
    {"a commoner with everything under 400 never reaches the cold palace", 0, {}, {300, 1, 1, 1, 1, 0}, 0, 7},
};

TEST(EndingChoiceTest, TheFirstTestThatHoldsDecides) {
    for (const Case& c : kCases) {
        // A new record for each row, since gifts are only ever set here and would leak into the
        // next row.
        DaughterRecord record;
        record.court.SetRank(c.rank);
        for (int32_t gift : c.gifts) record.belongings.giftOwned[gift] = 1;
        for (int32_t i = 0; i < 6; ++i) record.attributes.base[i] = c.attributes[i];
        record.princeMeetings = c.meetings;
        EXPECT_EQ(record.ChooseEnding(), c.ending) << c.name;
    }
}

// Bonuses count: base 850 plus a bonus of 100 is 950, over the 900 of the reign.
TEST(EndingChoiceTest, EffectiveValuesIncludeTheBonuses) {
    DaughterRecord record;
    record.court.SetRank(5);
    record.belongings.giftOwned[1] = record.belongings.giftOwned[5] = 1;
    record.princeMeetings = 3;
    for (int32_t i = 0; i < 6; ++i) record.attributes.base[i] = 850;
    // 850 fails the reign, and gifts 1 and 5 open neither ending 1 nor 2, so the choice runs on to
    // the nun, whose limit of 400 is passed.
    EXPECT_EQ(record.ChooseEnding(), 5);
    for (int32_t i = 0; i < 6; ++i) record.attributes.AddBonus(i, 100);
    EXPECT_EQ(record.ChooseEnding(), 0);
}

}  // namespace
