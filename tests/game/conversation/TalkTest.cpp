/*
 * Drives a talk through its states: Begin admits a kind and draws a topic, Answer picks the reply,
 * moves affection and may record a wish, FulfilWish settles a small wish, and EndHalfMonth closes
 * what is due. The fixture's record holds the calendar, affection, attributes and talk state that
 * these calls share. Month and affection level must be set before an answer, since they decide
 * which answer is right. Result lines have to be read before EndHalfMonth, which clears the wish
 * they describe. Tests that loop over cases on this record call SetUp again, so one row leaves
 * nothing to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "game/content/ConversationLines.h"
#include "game/sim/ConversationRules.h"
#include "game/sim/Conversations.h"
#include "qel/platform/TextCodec.h"

namespace {

using conversation_rules::kNone;
using qel::platform::Big5;

// Crane affection values that give each affection level 0..4.
constexpr int32_t kCraneAffectionFor[5] = {19, 17, 10, 5, 3};

// The Big5 form of a line the conversation shows (UTF-8), and of a catalogue text's reference.
std::string Text(const std::string& utf8) { return qel::platform::Utf8ToBig5(utf8); }
// Lets a catalogue text be passed where the platform function takes a plain string; the qualified
// call reaches that function.
const char* Big5(const content::Text& text) { return qel::platform::Big5(text.source); }

class TalkTest : public ::testing::Test {
protected:
    // Also called directly inside the loops below to start a case from a new game. It leaves month
    // 1 and affection 10, which is level 2.
    void SetUp() override {
        record.NewGame(AttributeSheet::Crane);
        At(1, 2);
    }
    // The level must be 0 to 4, as it indexes the affection table. A failed assertion returns from
    // this helper only, and the calling test goes on.
    void At(int32_t month, int32_t affectionLevel) {
        record.calendar.SetMonth(month);
        record.disposition.SetAffection(kCraneAffectionFor[affectionLevel]);
        ASSERT_EQ(record.affectionLevel, affectionLevel);
    }
    // A talk of the kind on the given topic (the drawn topic replaced).
    std::string Talk(int32_t kind, int32_t topic, int32_t answer) {
        // An expectation, because gtest's fatal assertions cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(record.talk.Begin(kind));
        // The topic has to be replaced between Begin, which draws it, and Answer, which uses it to
        // choose the reply and the wish.
        record.talk.topic = topic;
        return record.talk.Answer(answer);
    }
    DaughterRecord record;
};

struct ExpectedCase {
    int32_t month;
    int32_t level;
    // 0 is the first button (accept, agree, encourage), 1 the second (refuse, disagree, scold),
    // and kNone means that neither is right.
    int32_t answers[3];  // kinds 0, 1, 2
};

TEST(ExpectedAnswerTest, ByMonthGroupLevelAndKind) {
    const ExpectedCase cases[] = {
        {6, 1, {1, 1, 1}},          {7, 1, {1, 1, 1}},           // refuse, disagree, scold
        {1, 4, {kNone, 1, 0}},      {12, 4, {kNone, 1, 0}},      // no right answer to a wish
        {1, 0, {0, 1, 0}},          {2, 1, {1, 0, 1}},           {11, 2, {0, kNone, 0}},
        {3, 3, {1, kNone, kNone}},  {10, 0, {1, 0, 0}},          {4, 4, {kNone, kNone, 1}},
        {9, 2, {0, 1, kNone}},      {5, 2, {1, kNone, 0}},       {8, 3, {kNone, 0, 0}},
        {6, 4, {kNone, 0, kNone}},  {7, 2, {kNone, 0, 0}},
    };
    for (const ExpectedCase& c : cases) {
        for (int32_t kind = 0; kind < 3; ++kind) {
            EXPECT_EQ(conversation::ExpectedAnswer(c.month, c.level, kind), c.answers[kind])
                << "month " << c.month << " level " << c.level << " kind " << kind;
        }
    }
    // A month, level or kind just outside its range must give kNone, the same value as a question
    // without a right answer.
    EXPECT_EQ(conversation::ExpectedAnswer(0, 0, 0), kNone);
    EXPECT_EQ(conversation::ExpectedAnswer(13, 0, 0), kNone);
    EXPECT_EQ(conversation::ExpectedAnswer(1, 5, 0), kNone);
    EXPECT_EQ(conversation::ExpectedAnswer(1, 0, 3), kNone);
}

struct AnswerCase {
    const char* what;
    int32_t month;
    int32_t level;
    int32_t kind;
    int32_t topic;
    int32_t answer;
    bool right;
    // The small wish taken up, which equals the topic. Topic 0 is the thirty-point wish and is
    // tracked apart, so it leaves kNone here.
    int32_t wishKind;
    uint8_t wishDone;
    bool bigWish;
};

// A wish is recorded only when accepting it was right. Accepting in month 6 at level 1, where
// refusal is right, costs affection and records nothing.
TEST_F(TalkTest, AnswerAppliesTheTableAndTakesUpWishes) {
    const AnswerCase cases[] = {
        {"accepted jewellery", 1, 0, 0, 1, 0, true, 1, 0, false},
        {"accepted day off", 2, 0, 0, 2, 0, true, 2, 0, false},
        {"accepted visit", 5, 1, 0, 3, 0, true, 3, 0, false},
        {"accepted star", 4, 2, 0, 4, 0, true, 4, 0, false},
        {"accepted thirty points", 12, 0, 0, 0, 0, true, kNone, 255, true},
        {"refusal was right", 6, 1, 0, 1, 1, true, kNone, 255, false},
        {"accepted when refusal was right", 6, 1, 0, 1, 0, false, kNone, 255, false},
        {"no right answer to a wish", 1, 4, 0, 2, 0, false, kNone, 255, false},
        {"no right answer, refused", 1, 4, 0, 2, 1, false, kNone, 255, false},
        {"agreed rightly", 1, 2, 1, 3, 0, true, kNone, 255, false},
        {"disagreed wrongly", 1, 2, 1, 3, 1, false, kNone, 255, false},
        {"scolded rightly", 7, 1, 2, 4, 1, true, kNone, 255, false},
        {"encouraged wrongly", 7, 1, 2, 4, 0, false, kNone, 255, false},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        At(c.month, c.level);
        // Read after At, which sets the affection that the answer then changes.
        const int32_t affection = record.disposition.affection;
        const std::string reply = Talk(c.kind, c.topic, c.answer);

        // Right and wrong replies share one key. Scolding on topic 4 is 1 + 8 + 20 = 29, the last
        // of 30 lines.
        const int32_t key = c.answer + 2 * c.topic + 10 * c.kind;
        const content::Text& expected = c.right ? content::kRightReplyLines[key] : content::kWrongReplyLines[key];
        EXPECT_EQ(Text(reply), Big5(expected));
        // The result stays within 1 to 20: at level 0 affection starts at 19, and a right answer
        // gives 20, not 21.
        EXPECT_EQ(record.disposition.affection, std::clamp(affection + (c.right ? 2 : -2), 1, 20));
        EXPECT_EQ(record.talk.talksThisHalf, 1);
        // A wrong answer counts as a talk but leaves the kind open, so she can be asked about it
        // again while a talk remains.
        EXPECT_EQ(record.talk.talkUsed[c.kind], c.right ? 1 : 0);
        EXPECT_EQ(record.talk.wishKind, c.wishKind);
        EXPECT_EQ(record.talk.wishDone, c.wishDone);
        EXPECT_EQ(record.talk.bigWishPending != 0, c.bigWish);
    }
}

TEST_F(TalkTest, ThirtyPointWishKeepsTheEffectiveAttributesAtAcceptance) {
    // Accepting is the right answer in month 12 at level 0. Any other outcome would not start the
    // wish.
    At(12, 0);
    record.attributes.AddBonus(AttributeSheet::Grace, 7);
    // 990 with a bonus of 50 would be 1040, but effective values stop at 999, and the snapshot
    // must hold the capped number.
    record.attributes.base[AttributeSheet::Artistry] = 990;
    record.attributes.AddBonus(AttributeSheet::Artistry, 50);
    Talk(0, 0, 0);
    ASSERT_TRUE(record.talk.bigWishPending);
    EXPECT_EQ(record.talk.bigWishCountdown, 6);
    // Nothing changes the attributes after acceptance, so the current effective values are still
    // the ones the snapshot should hold.
    for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(record.talk.bigWishSnapshot[i], record.attributes.Effective(i)) << i;
    EXPECT_EQ(record.talk.bigWishSnapshot[AttributeSheet::Grace], 27);
    EXPECT_EQ(record.talk.bigWishSnapshot[AttributeSheet::Artistry], 999);
}

TEST_F(TalkTest, ThirdTalkAndRepeatOfARightlyAnsweredKindAreRefusedAndChangeNothing) {
    At(7, 2);  // agreeing and encouraging are right, and affection 10 +-2 keeps level 2
    Talk(1, 0, 0);  // right: kind 1 is done for the half month
    // Only one talk has been held, so the refusal comes from the kind having been answered
    // rightly.
    EXPECT_FALSE(record.talk.Begin(1));
    Talk(2, 0, 1);  // wrong, but it uses up the second talk
    EXPECT_EQ(record.talk.talkUsed[2], 0);

    // A copy of the state, so that a refused Begin which had already written a kind or topic would
    // show.
    const TalkState before = record.talk;
    const int32_t affection = record.disposition.affection;
    // Both talks are used up, so kind 0 is refused although it was never tried; 3 and -1 are no
    // kinds at all.
    for (int32_t kind : {0, 1, 2, 3, -1}) {
        EXPECT_FALSE(record.talk.Begin(kind)) << kind;
    }
    EXPECT_EQ(record.talk.talksThisHalf, before.talksThisHalf);
    EXPECT_EQ(record.talk.talkKind, before.talkKind);
    EXPECT_EQ(record.talk.topic, before.topic);
    EXPECT_EQ(record.disposition.affection, affection);
}

TEST_F(TalkTest, RefusalLineFollowsTheAffectionLevel) {
    for (int32_t level = 0; level < 5; ++level) {
        At(1, level);
        EXPECT_EQ(Text(conversation::RefusalLine(record)), Big5(content::kTalkRefusalLines[level])) << level;
    }
}

// Begin alone does not count as a talk. The count stays at 0 until one of the two real answers is
// given.
TEST_F(TalkTest, AnAnswerOutsideTheTwoButtonsChangesNothing) {
    ASSERT_TRUE(record.talk.Begin(1));
    const int32_t affection = record.disposition.affection;
    EXPECT_TRUE(Text(record.talk.Answer(2)).empty());
    EXPECT_TRUE(Text(record.talk.Answer(-1)).empty());
    EXPECT_EQ(record.talk.talksThisHalf, 0);
    EXPECT_EQ(record.disposition.affection, affection);
}

TEST_F(TalkTest, TopicDrawSkipsTheThirtyPointWishWhileItIsPending) {
    struct Case {
        // With the flag set only kind 0 loses its topic 0. The other kinds also have a topic 0,
        // and it must stay available to them.
        int32_t kind;
        bool pending;
        std::set<int32_t> topics;
    };
    const Case cases[] = {
        {0, false, {0, 1, 2, 3, 4}},
        {0, true, {1, 2, 3, 4}},
        {1, true, {0, 1, 2, 3, 4}},
        {2, true, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        std::set<int32_t> drawn;
        // The sets are compared for equality, so the seeds have to be enough to draw each allowed
        // topic at least once, while a single draw of the excluded one fails the case.
        for (unsigned seed = 1; seed <= 200; ++seed) {
            srand(seed);
            TalkState talk;
            talk.bigWishPending = c.pending;
            ASSERT_TRUE(talk.Begin(c.kind));
            EXPECT_EQ(talk.talkKind, c.kind);
            drawn.insert(talk.topic);
            // Kind 2 with topic 4 gives 5 * 2 + 4 = 14, the last of the 15 topic lines.
            EXPECT_EQ(Text(conversation::TopicLine(talk)), Big5(content::kTalkTopicLines[5 * c.kind + talk.topic]));
        }
        EXPECT_EQ(drawn, c.topics) << "kind " << c.kind << " pending " << c.pending;
    }
}

// ---------------------------------------------------------------- wishes

struct FulfilCase {
    const char* what;
    int32_t wishKind;
    // 255 means no wish was taken up, 0 an open wish, and 1 a fulfilled one.
    uint8_t wishDone;
    int32_t fulfilledWith;
    bool fulfilled;
};

// Only an open wish of kind 1 to 3 met by the deed of the same number succeeds. The star, kind 4,
// fails even with its own number, and a second deed for a fulfilled wish brings nothing.
TEST_F(TalkTest, FulfillingAWishOnceRaisesAffection) {
    const FulfilCase cases[] = {
        {"jewel for jewellery", 1, 0, 1, true},
        {"holiday for a day off", 2, 0, 2, true},
        {"visit for visiting sages", 3, 0, 3, true},
        {"nothing fulfils the star", 4, 0, 4, false},
        {"another wish's deed", 1, 0, 2, false},
        {"already fulfilled", 1, 1, 1, false},
        {"never accepted", kNone, 255, 1, false},
        {"no such wish", 0, 0, 0, false},
    };
    for (const FulfilCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        record.talk.wishKind = c.wishKind;
        record.talk.wishDone = c.wishDone;
        const int32_t affection = record.disposition.affection;
        EXPECT_EQ(conversation::FulfilWish(record, c.fulfilledWith), c.fulfilled);
        EXPECT_EQ(record.disposition.affection, affection + (c.fulfilled ? 2 : 0));
        // After a refusal the flag must keep its old value, including the 255 of a wish never
        // accepted.
        EXPECT_EQ(record.talk.wishDone, c.fulfilled ? 1 : c.wishDone);
    }
}

TEST_F(TalkTest, AcceptedStarWishGainsNowAndCostsAtTheEndOfTheHalfMonth) {
    At(4, 2);  // accepting a wish is right here
    Talk(0, 4, 0);
    // Level 2 starts at 10, and the right answer adds 2.
    EXPECT_EQ(record.disposition.affection, 12);
    EXPECT_FALSE(conversation::FulfilWish(record, 4));

    // Read while the wish is still recorded, because ending the half month resets its kind to
    // kNone.
    const auto lines = conversation::WishResultLines(record);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Text(lines[0].text), Big5(content::kWishResultLines[content::kWishUnfulfilled]));

    record.holidayTaken = 1;
    record.EndHalfMonth();
    // The unfulfilled star takes back the 2 points gained by accepting it, so affection ends where
    // it began.
    EXPECT_EQ(record.disposition.affection, 10);
    EXPECT_EQ(record.talk.wishKind, kNone);
}

struct WishResultCase {
    const char* what;
    int32_t wishKind;
    uint8_t wishDone;
    uint8_t bigWishPending;
    // Half months left: at 1 the thirty-point wish is due and has a line, at 2 it stays silent
    // even if the goal is already met.
    int32_t bigWishCountdown;
    int32_t rise;  // added to every effective attribute since acceptance (to virtue only when negative)
    std::vector<content::Text> lines;
    std::vector<content::Role> speakers;  // who says each line
};

// The small wish comes first, then the thirty-point wish. A fulfilled small wish takes two lines,
// her thanks and the guardian's answer, so the last case has three lines from both wishes.
TEST_F(TalkTest, WishResultLinesTellTheOpenWishesAndTheEndingThirtyPointWish) {
    using content::kBigWishResultLines;
    using content::kWishResultLines;
    constexpr content::Role her = content::Role::Daughter, guardian = content::Role::Guardian;
    const WishResultCase cases[] = {
        {"nothing accepted", kNone, 255, 0, 0, 0, {}, {}},
        {"unfulfilled", 2, 0, 0, 0, 0, {kWishResultLines[0]}, {her}},
        {"fulfilled: her thanks and the guardian's answer", 3, 1, 0, 0, 0, {kWishResultLines[1], kWishResultLines[2]},
         {her, guardian}},
        {"thirty points, still running", kNone, 255, 1, 2, 30, {}, {}},
        {"thirty points reached", kNone, 255, 1, 1, 30, {kBigWishResultLines[1]}, {her}},
        {"thirty points, one short", kNone, 255, 1, 1, 29, {kBigWishResultLines[0]}, {her}},
        {"thirty points, one fell behind", kNone, 255, 1, 1, -1, {kBigWishResultLines[0]}, {her}},
        {"both", 1, 1, 1, 1, 40, {kWishResultLines[1], kWishResultLines[2], kBigWishResultLines[1]}, {her, guardian, her}},
    };
    for (const WishResultCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        record.talk.wishKind = c.wishKind;
        record.talk.wishDone = c.wishDone;
        record.talk.bigWishPending = c.bigWishPending;
        record.talk.bigWishCountdown = c.bigWishCountdown;
        for (int32_t i = 0; i < 6; ++i) {
            // The snapshot is taken before the rise is added, so the gain since acceptance is
            // exactly what the case states.
            record.talk.bigWishSnapshot[i] = record.attributes.Effective(i);
            record.attributes.Add(i, c.rise < 0 ? 30 : c.rise);
        }
        // All six have gained 30 by now, and this takes virtue back to 29, so one attribute short
        // is enough to fail the wish.
        if (c.rise < 0) record.attributes.Add(AttributeSheet::Virtue, -1);

        const auto lines = conversation::WishResultLines(record);
        // Guards the loop, which uses the same index for the expected texts and speakers.
        ASSERT_EQ(lines.size(), c.lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(Text(lines[i].text), Big5(c.lines[i])) << i;
            EXPECT_EQ(lines[i].speaker.role, c.speakers[i]) << i;
        }
    }
}

// The line is shown before the half month ends but the affection is settled at its end, so both
// must judge the wish by the same attributes.
TEST_F(TalkTest, TheThirtyPointLineAgreesWithTheAffectionTheWishBrings) {
    struct Case {
        int32_t rise;
        bool ailing;  // an ailment wears on charm and grace over the rest days of this last half month
        content::Text line;
        int32_t affection;
    };
    // A rise of 30 is enough in good health but not with the ailment, while 60 leaves room for the
    // wear. From affection 10, success gives 12 and failure 8.
    const Case cases[] = {
        {30, false, content::kBigWishResultLines[1], 12},
        {29, false, content::kBigWishResultLines[0], 8},
        {30, true, content::kBigWishResultLines[0], 8},
        {60, true, content::kBigWishResultLines[1], 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rise << (c.ailing ? " ailing" : ""));
        SetUp();
        At(12, 0);
        Talk(0, 0, 0);
        ASSERT_TRUE(record.talk.bigWishPending);
        // Five half months bring the countdown from 6 to 1, and none of them may show a result
        // line.
        for (int32_t half = 0; half < 5; ++half) {
            EXPECT_TRUE(conversation::WishResultLines(record).empty()) << half;
            record.holidayTaken = 1;
            record.EndHalfMonth();
        }
        ASSERT_TRUE(record.talk.bigWishPending);
        for (int32_t i = 0; i < 6; ++i) record.attributes.Add(i, c.rise);
        // Set back to 10 so that earlier changes do not matter and the 2 points of the wish can be
        // read off directly.
        record.disposition.SetAffection(10);
        if (c.ailing) {
            record.ailments.strainActive = 1;
            record.ailments.strainType = 0;
            record.restDays = 3;
        }

        // The attributes have not yet lost anything here, so for an ailing daughter the line has
        // to take the coming wear into account.
        const auto lines = conversation::WishResultLines(record);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(Text(lines[0].text), Big5(c.line));
        record.holidayTaken = 1;
        record.EndHalfMonth();
        // Once settled the wish is no longer pending, whether it was reached or not.
        EXPECT_FALSE(record.talk.bigWishPending);
        EXPECT_EQ(record.disposition.affection, c.affection);
    }
}

}  // namespace
