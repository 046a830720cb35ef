/*
 * Checks the spoken lines at three levels: the content tables, the random line drawn for a
 * daughter, and the sequence shown between half months. The table checks gather UTF-8 sources into
 * named sets, compare their size with the key range, and cut their Big5 form to the dialog box.
 * The draw checks seed rand, predict the outcome from its numbers, and seed it again before the
 * real draw. The sequence checks set the calendar and raise announcements first, because
 * DaughterLines depends on both and clears the announcements it speaks. Where texts are compared,
 * both sides are first converted to Big5.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "game/content/CalendarEventLines.h"
#include "game/content/ConversationLines.h"
#include "game/sim/ConversationRules.h"
#include "game/sim/Conversations.h"
#include "qel/core/Array.h"
#include "qel/core/QelString.h"
#include "qel/platform/TextCodec.h"

namespace {

using qel::platform::Big5;

// The Big5 form of a line the conversation shows (UTF-8), and of a catalogue text's reference.
std::string Text(const std::string& utf8) { return qel::platform::Utf8ToBig5(utf8); }
// Overloads the platform function of the same name for catalogue texts. The call inside is
// qualified so that it goes to the platform function.
const char* Big5(const content::Text& text) { return qel::platform::Big5(text.source); }

// ---------------------------------------------------------------- the line sets

struct LineSet {
    const char* name;
    // Pointers to the UTF-8 strings of the content tables, not copies of them.
    std::vector<const char*> lines;
    size_t keys;  // the size of the key range the game reads the set with
};

// N is deduced from the array itself, so the resulting size is the table's real length and can be
// held against the expected number of keys.
template <size_t N>
std::vector<const char*> All(const content::Text (&lines)[N]) {
    std::vector<const char*> sources;
    for (const content::Text& line : lines) sources.push_back(line.source);
    return sources;
}

// The key counts are written out by hand instead of being taken from the tables, so a table with a
// missing or extra line is noticed. For the right replies, 2 * 5 * 3 is 30, and the highest key, 1
// + 2 * 4 + 10 * 2, is 29.
std::vector<LineSet> EverySet() {
    std::vector<const char*> talkTexts;
    for (const auto& kind : conversation_rules::kTalkKindTable) {
        // Each talk kind adds four texts, so three kinds give the 12 entries expected of the talk
        // panel.
        talkTexts.insert(talkTexts.end(), {kind.button, kind.prompt.source, kind.answers[0], kind.answers[1]});
    }
    return {
        {"refusals", All(content::kTalkRefusalLines), 5},         // affection level
        {"topics", All(content::kTalkTopicLines), 3 * 5},         // kind × 5 + topic
        {"right replies", All(content::kRightReplyLines), 2 * 5 * 3},  // answer + 2 × topic + 10 × kind
        {"wrong replies", All(content::kWrongReplyLines), 2 * 5 * 3},
        {"greetings", All(content::kGreetingLines), 3 * 5 * 5},   // guardian, affection level, mood level
        {"requests", All(content::kLessonRequestLines), 3 * 10},  // attitude group, lesson
        {"complaints", All(content::kLessonComplaintLines), 3 * 10},
        {"wish results", All(content::kWishResultLines), 3},
        {"thirty-point wish", All(content::kBigWishResultLines), 2},
        {"first meeting", All(content::kFirstMeetingLines), 6},
        {"talk panel", talkTexts, 12},
    };
}

TEST(ConversationLinesTest, EverySetCoversItsKeysAndEachLineFitsTheDialogBoxInBig5) {
    constexpr long kBoxWidth = 26;
    constexpr unsigned long kBoxLines = 3;
    for (const LineSet& set : EverySet()) {
        SCOPED_TRACE(set.name);
        // Only an expectation, so the lines of a set with the wrong size are still checked one by
        // one.
        EXPECT_EQ(set.lines.size(), set.keys);
        for (const char* line : set.lines) {
            ASSERT_NE(line, nullptr);
            bool ok = false;
            const std::string big5 = qel::platform::Utf8ToBig5(line, &ok);
            EXPECT_TRUE(ok) << line;
            // An empty line would pass the box check without showing anything, so it is ruled out
            // before the cut.
            ASSERT_FALSE(big5.empty()) << line;
            Array<QelString> cut;
            EXPECT_TRUE(CutString(QelString(big5.c_str()), cut, kBoxWidth)) << line;
            EXPECT_LE(cut.GetSize(), kBoxLines) << line;
        }
    }
}

// ---------------------------------------------------------------- the spontaneous line

enum class Said { Complaint, Request, Greeting };

// Affection and mood are the inputs, and the two levels are what the record must derive from them.
// In these cases attitude follows the affection level: 0 and 1 give 0, 2 gives 1, 3 and 4 give 2.
struct GreetingCase {
    int32_t guardian;
    int32_t affection;  // scale values
    int32_t mood;
    int32_t affectionLevel;  // what they give for the guardian
    int32_t moodLevel;
    int32_t attitude;
};

// The test predicts each draw by making the same rand calls itself, so it depends on how many
// numbers Draw takes and in what order.
TEST(GreetingDrawTest, StateChoosesTheSetAndTheKey) {
    const GreetingCase cases[] = {
        {AttributeSheet::Crane, 20, 20, 0, 0, 0},   {AttributeSheet::Crane, 17, 1, 1, 4, 0},
        {AttributeSheet::Turtle, 10, 10, 2, 2, 1},  {AttributeSheet::Turtle, 4, 17, 3, 1, 2},
        {AttributeSheet::Rabbit, 1, 5, 4, 3, 2},    {AttributeSheet::Rabbit, 19, 18, 0, 1, 0},
    };
    for (const GreetingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "guardian " << c.guardian << " affection " << c.affection);
        DaughterRecord record;
        record.NewGame(c.guardian);
        record.disposition.SetAffection(c.affection);
        record.disposition.SetMood(c.mood);
        // The expected keys below are built from these levels, so a wrong level stops the test
        // here instead of failing a thousand draws.
        ASSERT_EQ(record.affectionLevel, c.affectionLevel);
        ASSERT_EQ(record.moodLevel, c.moodLevel);

        bool seen[3] = {};
        for (unsigned seed = 1; seed <= 1000; ++seed) {  // enough to meet both bounds, r = 30 and r = 60
            srand(seed);
            // The first number chooses the set: 0 to 29 a complaint, 30 to 59 a request, 60 to 99
            // a greeting. The second chooses a lesson from 8 to 17 and has no effect on a
            // greeting.
            const int32_t r = rand() % 100;
            const int32_t lesson = 8 + rand() % 10;
            const Said said = r < 30 ? Said::Complaint : r < 60 ? Said::Request : Said::Greeting;
            seen[static_cast<int>(said)] = true;

            // Seeding again rewinds the sequence, so Draw meets the same numbers that the
            // prediction used.
            srand(seed);
            const std::string line = Text(record.greeting.Draw());
            const GreetingState& g = record.greeting;
            EXPECT_EQ(Text(g.line), line);
            switch (said) {
            case Said::Complaint:
                // The chosen side holds the lesson, while the other is set to 9999 and 255 for
                // none. The same record serves all seeds, so these checks also show that a draw
                // wipes what the previous one left.
                EXPECT_EQ(g.dislikedLesson, lesson);
                EXPECT_EQ(g.dislikedDone, 1);
                EXPECT_EQ(g.likedLesson, 9999);
                EXPECT_EQ(g.likedDone, 255);
                // Lessons start at 8, hence the subtraction. Attitude 2 with lesson 17 gives 20 +
                // 17 - 8 = 29, the last of the 30 lines.
                EXPECT_EQ(line, Big5(content::kLessonComplaintLines[10 * c.attitude + lesson - 8]));
                break;
            case Said::Request:
                EXPECT_EQ(g.likedLesson, lesson);
                // An open request starts at 0, whereas a complaint starts with its flag at 1.
                EXPECT_EQ(g.likedDone, 0);
                EXPECT_EQ(g.dislikedLesson, 9999);
                EXPECT_EQ(g.dislikedDone, 255);
                EXPECT_EQ(line, Big5(content::kLessonRequestLines[10 * c.attitude + lesson - 8]));
                break;
            case Said::Greeting:
                EXPECT_EQ(g.likedLesson, 9999);
                EXPECT_EQ(g.dislikedLesson, 9999);
                EXPECT_EQ(g.likedDone, 255);
                EXPECT_EQ(g.dislikedDone, 255);
                // Guardian 2 with affection level 4 and mood level 3 gives 50 + 20 + 3 = 73,
                // within the 75 greetings.
                EXPECT_EQ(line, Big5(content::kGreetingLines[25 * c.guardian + 5 * c.affectionLevel + c.moodLevel]));
                break;
            }
        }
        // Without this, a seed range that never reached one of the sets would let its branch go
        // unchecked.
        EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    }
}

// ---------------------------------------------------------------- the lines between half months

struct DaughterLinesCase {
    const char* what;
    int32_t year;
    int32_t month;
    int32_t day;
    std::vector<int32_t> pending;
    std::vector<const char*> before;  // lines before the spontaneous one
};

// The first meeting is an exchange: the guardian speaks first, she answers, turn by turn; what
// follows is hers.
TEST(DaughterLinesTest, TheFirstMeetingTakesTurnsAndTheRestIsHers) {
    DaughterRecord record;
    record.NewGame(AttributeSheet::Crane);
    record.calendar.SetYear(7);
    record.calendar.SetMonth(1);
    record.calendar.SetDay(1);
    // The pending announcement adds a line after the six of the meeting, and the spontaneous line
    // makes eight.
    record.announcements.Raise(0);
    srand(7);
    const auto lines = conversation::DaughterLines(record);
    using content::Role;
    const Role expected[] = {Role::Guardian, Role::Daughter, Role::Guardian, Role::Daughter,
                             Role::Guardian, Role::Daughter, Role::Daughter, Role::Daughter};
    // Must hold before the loop, which indexes the expected roles by the number of lines returned.
    ASSERT_EQ(lines.size(), std::size(expected));
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].speaker.role, expected[i]) << i;
}

TEST(DaughterLinesTest, FirstMeetingThenAnnouncementsThenTheSpontaneousLine) {
    std::vector<const char*> meeting = All(content::kFirstMeetingLines);
    std::vector<const char*> meetingAndCold = meeting;
    meetingAndCold.push_back(content::kAnnouncementLines[0].source);
    // The meeting belongs to year 7, month 1, day 1 alone: neither day 16 nor the next new year
    // brings it back. In the last case the announcements are raised as 1, 0, 18, 4 but spoken as
    // 18, 0, 1, so the order is fixed and does not follow the raising.
    const DaughterLinesCase cases[] = {
        {"the first day", 7, 1, 1, {}, meeting},
        {"the first day with a cold", 7, 1, 1, {0}, meetingAndCold},
        {"the lower half of the first month", 7, 1, 16, {}, {}},
        {"a later new year", 8, 1, 1, {}, {}},
        {"spoken announcements in their order", 9, 5, 16, {1, 0, 18, 4},
         {content::kAnnouncementLines[18].source, content::kAnnouncementLines[0].source, content::kAnnouncementLines[1].source}},
    };
    for (const DaughterLinesCase& c : cases) {
        SCOPED_TRACE(c.what);
        DaughterRecord record;
        record.NewGame(AttributeSheet::Rabbit);
        record.calendar.SetYear(c.year);
        record.calendar.SetMonth(c.month);
        record.calendar.SetDay(c.day);
        for (int32_t a : c.pending) record.announcements.Raise(a);

        srand(7);
        const auto lines = conversation::DaughterLines(record);
        // The extra one is the spontaneous line, which comes last even when nothing precedes it.
        ASSERT_EQ(lines.size(), c.before.size() + 1);
        for (size_t i = 0; i < c.before.size(); ++i) EXPECT_EQ(Text(lines[i].text), Big5(c.before[i])) << i;
        // The drawn line is also kept in the record, so the expected text is read from there and
        // need not be predicted from the seed.
        EXPECT_EQ(Text(lines.back().text), Text(record.greeting.line));
        EXPECT_EQ(lines.back().speaker.role, content::Role::Daughter);
        for (int32_t a : {0, 1, 18}) EXPECT_FALSE(record.announcements.IsPending(a)) << a;
        // Announcements of study rewards are shown by their activities, not here.
        for (int32_t a : c.pending) {
            if (a != 0 && a != 1 && a != 18) {
                EXPECT_TRUE(record.announcements.IsPending(a)) << a;
            }
        }
    }
}

}  // namespace
