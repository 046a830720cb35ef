// The sages' rules on the record: the keepsake each treasures and the gift and bonus he returns,
// offers that bring nothing, the advice question and its bonus, and the sages' lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "SimFixture.h"
#include "game/content/VisitLines.h"
#include "game/sim/Shops.h"
#include "game/sim/Visits.h"
#include "qel/core/Array.h"
#include "qel/core/QelString.h"
#include "qel/platform/TextCodec.h"

namespace {

// A record in the middle of the visit to sage `sage`, holding every keepsake.
DaughterRecord AtVisit(int32_t sage) {
    // MakeDaughter sets each base attribute to 100 and leaves the bonuses at 0, so a gain shows as
    // a round difference.
    DaughterRecord record = sim_test::MakeDaughter();
    for (uint8_t& owned : record.belongings.keepsakeOwned) owned = 1;
    for (uint8_t& ever : record.belongings.keepsakeEver) ever = 1;
    // Activities 30 to 35 are the visits to sages 0 to 5. Setting the number directly skips the
    // schedule, so no month or plan has to be prepared.
    record.currentActivity = 30 + sage;
    return record;
}

// Gives -1 for an empty text or one that Big5 cannot hold, which fails the range checks below just
// as too many lines would.
int DialogLines(const std::string& utf8) {
    bool ok = true;
    const std::string big5 = qel::platform::Utf8ToBig5(utf8, &ok);
    if (!ok || big5.empty()) return -1;
    Array<QelString> lines;
    CutString(QelString(big5.c_str()), lines, 26);
    return static_cast<int>(lines.GetSize());
}

// Keepsake, sage and returned gift share one index. A matching offer swaps the owned keepsake for
// the gift and adds 100 to one bonus, which the effective value counts on top of the base: 100 +
// 100 = 200. The marks for having ever had a thing stay set after it is given away.
TEST(VisitRulesTest, TheTreasuredKeepsakeBringsTheSagesGift) {
    struct Case {
        int32_t sage;
        int32_t attribute;  // raised by 100 for good
    };
    constexpr Case kCases[] = {
        {0, AttributeSheet::Artistry}, {1, AttributeSheet::Intellect}, {2, AttributeSheet::Physique},
        {3, AttributeSheet::Virtue},   {4, AttributeSheet::Charm},     {5, AttributeSheet::Grace},
    };
    for (const Case& c : kCases) {
        DaughterRecord record = AtVisit(c.sage);
        // Read before the offer, to show afterwards that the base itself did not move.
        const int32_t base = record.attributes.base[c.attribute];
        ASSERT_TRUE(record.OfferGift(c.sage)) << c.sage;
        EXPECT_EQ(record.giftOffered, c.sage);
        EXPECT_EQ(record.belongings.keepsakeOwned[c.sage], 0) << c.sage;
        EXPECT_EQ(record.belongings.keepsakeEver[c.sage], 1) << c.sage;
        EXPECT_EQ(record.belongings.giftEver[c.sage], 1) << c.sage;
        EXPECT_EQ(record.belongings.giftOwned[c.sage], 1) << c.sage;
        for (int32_t i = 0; i < 6; ++i)
            EXPECT_EQ(record.attributes.bonus[i], i == c.attribute ? 100 : 0) << c.sage << " bonus " << i;
        EXPECT_EQ(record.attributes.base[c.attribute], base) << "the gift goes to the bonus";
        EXPECT_EQ(record.attributes.Effective(c.attribute), base + 100);
        // Only the gift of sage 5 touches the shops; the others must leave the factor at 1.0.
        EXPECT_DOUBLE_EQ(record.shop.priceFactor, c.sage == 5 ? 0.6 : 1.0) << c.sage;
        // The keepsake is gone, so the same offer never brings the gift twice.
        EXPECT_FALSE(record.OfferGift(c.sage)) << c.sage;
        EXPECT_EQ(record.attributes.bonus[c.attribute], 100) << c.sage;
    }
}

// An offer succeeds only during a visit, with the keepsake of that very sage, and while she still
// owns it. Each row breaks one of these conditions, or names no valid keepsake, and nothing may
// change hands.
TEST(VisitRulesTest, OffersThatBringNothing) {
    struct Case {
        const char* name;
        int32_t activity;
        int32_t keepsake;
        bool owned;
    };
    constexpr Case kCases[] = {
        {"小白狐 to the painter", 31, 4, true},
        {"no gift", 33, 9999, true},
        {"the right keepsake, no longer hers", 33, 3, false},
        {"outside a visit", 10, 3, true},
        {"a keepsake index out of range", 34, 6, true},
    };
    for (const Case& c : kCases) {
        DaughterRecord record = sim_test::MakeDaughter();
        record.currentActivity = c.activity;
        // The values 9999 and 6 lie outside the six keepsakes, so they must not be used to index
        // the array.
        if (c.keepsake >= 0 && c.keepsake < 6) record.belongings.keepsakeOwned[c.keepsake] = c.owned;
        EXPECT_FALSE(record.OfferGift(c.keepsake)) << c.name;
        // The offer is noted even when it brings nothing, including an index that names no
        // keepsake.
        EXPECT_EQ(record.giftOffered, c.keepsake) << c.name;
        for (int32_t g = 0; g < 6; ++g) {
            EXPECT_EQ(record.belongings.giftOwned[g], 0) << c.name;
            EXPECT_EQ(record.attributes.bonus[g], 0) << c.name;
        }
        if (c.keepsake >= 0 && c.keepsake < 6) {
            EXPECT_EQ(record.belongings.keepsakeOwned[c.keepsake], c.owned) << c.name << ": the keepsake stays";
        }
    }
}

// Each sage can be asked about two subjects, and only one of them is his own. That one raises the
// base attribute by 10 and makes AskAdvice return true. The lesson alone does not decide: 17
// brings 10 from sage 2 and nothing from sage 4.
TEST(VisitRulesTest, AdviceOnTheSubjectTheSageMasters) {
    struct Case {
        int32_t sage;
        int32_t answer;  // 0 確定, 1 取消
        int32_t lesson;
        int32_t attribute;
        int32_t gain;
    };
    constexpr Case kCases[] = {
        {0, 0, 14, AttributeSheet::Artistry, 10},  {0, 1, 15, AttributeSheet::Artistry, 0},
        {1, 0, 15, AttributeSheet::Intellect, 10}, {1, 1, 11, AttributeSheet::Intellect, 0},
        {2, 0, 14, AttributeSheet::Physique, 0},   {2, 1, 17, AttributeSheet::Physique, 10},
        {3, 0, 10, AttributeSheet::Virtue, 10},    {3, 1, 12, AttributeSheet::Virtue, 0},
        {4, 0, 13, AttributeSheet::Charm, 10},     {4, 1, 17, AttributeSheet::Charm, 0},
        {5, 0, 13, AttributeSheet::Grace, 0},      {5, 1, 11, AttributeSheet::Grace, 10},
    };
    for (const Case& c : kCases) {
        DaughterRecord record = AtVisit(c.sage);
        // AskAdvice changes the record itself, so the gains are measured against this copy.
        const DaughterRecord before = record;
        const int32_t lesson = visits::SubjectLesson(c.sage, c.answer);
        EXPECT_EQ(lesson, c.lesson) << c.sage << "/" << c.answer;
        EXPECT_EQ(record.AskAdvice(lesson), c.gain > 0) << c.sage << "/" << c.answer;
        for (int32_t i = 0; i < 6; ++i) {
            // All six attributes are checked, so advice that raised a second one would fail as
            // well.
            EXPECT_EQ(record.attributes.base[i] - before.attributes.base[i], i == c.attribute ? c.gain : 0)
                << c.sage << "/" << c.answer << " attribute " << i;
            EXPECT_EQ(record.attributes.bonus[i], 0) << "advice raises the base, not the bonus";
        }
    }
    // Outside a visit nobody gives advice.
    DaughterRecord record = sim_test::MakeDaughter();
    // Activity 11 is no visit, so asking about lesson 11 brings nothing, although sage 5 rewards
    // it.
    record.currentActivity = 11;
    EXPECT_FALSE(record.AskAdvice(11));
    // A sage or an answer out of range gives 9999 and no lesson number.
    EXPECT_EQ(visits::SubjectLesson(6, 0), 9999);
    EXPECT_EQ(visits::SubjectLesson(0, 2), 9999);
}

// Here the visit comes about through the schedule and not through a number set by hand as in
// AtVisit. This shows that running the planned activity leaves the record in the state OfferGift
// needs.
TEST(VisitRulesTest, TheMonkInAprilTakesTheSutraForHisBeads) {
    DaughterRecord record = sim_test::MakeDaughter();
    // The month is set before the visit is planned, so planning and running both see April.
    record.calendar.SetMonth(4);
    record.belongings.keepsakeEver[3] = record.belongings.keepsakeOwned[3] = 1;
    ASSERT_TRUE(record.schedule.Add(33));
    ASSERT_EQ(record.RunNextActivity(), 1);
    EXPECT_EQ(record.currentActivity, 33);
    EXPECT_TRUE(record.OfferGift(3));
    EXPECT_EQ(record.belongings.keepsakeOwned[3], 0);
    EXPECT_EQ(record.belongings.giftOwned[3], 1);
    EXPECT_EQ(record.attributes.bonus[AttributeSheet::Virtue], 100);
}

// The gift changes the factor and no price of its own; PriceOf applies it on each call, so 1000
// becomes 600 and 650 becomes 390.
TEST(VisitRulesTest, TheFortuneTellersMirrorLowersEveryPrice) {
    DaughterRecord record = AtVisit(5);
    EXPECT_EQ(shops::PriceOf(record, shops::Goods::Clothes, 7), 1000);
    ASSERT_TRUE(record.OfferGift(5));
    EXPECT_EQ(shops::PriceOf(record, shops::Goods::Clothes, 7), 600);
    EXPECT_EQ(shops::PriceOf(record, shops::Goods::Clothes, 0), 390);
    // The factor is kept by the save file.
    const std::string path = testing::TempDir() + "visit-mirror.sav";
    ASSERT_TRUE(record.Save(path.c_str()));
    // This record has had no new game, so the lower price it shows can come only from the file.
    DaughterRecord loaded;
    ASSERT_TRUE(loaded.Load(path.c_str()));
    EXPECT_EQ(shops::PriceOf(loaded, shops::Goods::Clothes, 7), 600);
    std::remove(path.c_str());
}

TEST(VisitRulesTest, TheQuestionAndTheSagesLinesFitTheDialog) {
    EXPECT_EQ(visits::AdviceQuestion(0), "要請教何事呢？\n確定：琴藝\n取消：書畫");
    EXPECT_EQ(visits::AdviceQuestion(5), "要請教何事呢？\n確定：妝扮\n取消：易理");
    EXPECT_EQ(visits::AdviceQuestion(6), "");
    // The question has two line breaks of its own, so exactly 3 means that none of its parts is
    // wrapped a second time.
    for (int32_t sage = 0; sage < visits::kSageCount; ++sage) EXPECT_EQ(DialogLines(visits::AdviceQuestion(sage)), 3);
    EXPECT_EQ(DialogLines(visits::kGiftQuestion.source), 1);
    for (const content::SageLines& lines : content::kSageLines) {
        for (const char* line : {lines.delight.source, lines.returnGift.source, lines.greeting.source}) {
            // Stops before DialogLines would build a std::string from a null pointer.
            ASSERT_NE(line, nullptr);
            const int n = DialogLines(line);
            EXPECT_TRUE(n >= 1 && n <= 3) << line;
        }
    }
    for (const char* line : {content::kAdviceAgreed.source, content::kAdviceDeclined.source}) {
        const int n = DialogLines(line);
        EXPECT_TRUE(n >= 1 && n <= 3) << line;
    }
}

}  // namespace
