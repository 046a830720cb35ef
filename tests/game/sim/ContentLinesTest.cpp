/*
 * Checks the written lines of the game against the rules that use them. EveryText gathers the
 * texts from the content tables and EveryLine reduces them to their source strings, which are then
 * converted to Big5 one by one. The other tests hold the tables to raising_rules: which activities
 * have a failure line, and which question or request belongs to a rank or festival.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimFixture.h"
#include "game/content/ActivityLines.h"
#include "game/content/CalendarEventLines.h"
#include "game/content/PrinceMeetingLines.h"
#include "game/sim/RaisingRules.h"
#include "qel/platform/TextCodec.h"

namespace {

// New tables have to be added here by hand, or their lines go unchecked.
std::vector<content::Text> EveryText() {
    std::vector<content::Text> lines;
    for (const auto& l : content::kActivityLines) {
        lines.push_back(l.success);
        // A null source marks an activity that cannot fail, so it is left out here; any other null
        // is kept and reported by the Big5 test.
        if (l.failure.source) lines.push_back(l.failure);
    }
    for (const content::Text& l : content::kMagicLines) lines.push_back(l);
    for (const content::Text& l : content::kHolidayGuardianLines) lines.push_back(l);
    lines.insert(lines.end(), {content::kPocketMoneyRequest, content::kPocketMoneyThanks, content::kPocketMoneyShort,
                               content::kPocketMoneyRefused, content::kHolidayReturn, content::kPromotionRefused,
                               content::kPromotionFailed});
    for (const content::Text& l : content::kPromotionQuestions) lines.push_back(l);
    for (const content::Text& l : content::kFestivalRequests) lines.push_back(l);
    for (const auto& l : content::kLifeStageTwo) lines.push_back(l.text);
    for (const auto& l : content::kLifeStageThree) lines.push_back(l.text);
    for (const content::Text& l : content::kAnnouncementLines) lines.push_back(l);
    for (const auto& l : content::kPrinceMeetingLines) {
        lines.push_back(l.prince);
        lines.push_back(l.daughter);
    }
    return lines;
}

// The vector from EveryText is gone after the loop, so each source must point to text that
// outlives the copied Text holding it.
std::vector<const char*> EveryLine() {
    std::vector<const char*> sources;
    for (const content::Text& text : EveryText()) sources.push_back(text.source);
    return sources;
}

TEST(ContentLinesTest, EveryLineFitsInBig5) {
    for (const char* line : EveryLine()) {
        // Stops at a null line before it reaches the converter. The checks below let the loop go
        // on, so one run names every line that does not convert.
        ASSERT_NE(line, nullptr);
        bool ok = true;
        const std::string big5 = qel::platform::Utf8ToBig5(line, &ok);
        EXPECT_TRUE(ok) << line;
        EXPECT_FALSE(big5.empty()) << line;
    }
}

TEST(ContentLinesTest, OnlyActivitiesThatCanFailHaveFailureLines) {
    for (int32_t kind = 0; kind < raising_rules::kKindCount; ++kind) {
        const auto category = raising_rules::CategoryOf(kind);
        // These four categories can fail. A kind must have a failure line exactly when it is in
        // one of them, both in the table and through ActivityLine, so a new category that can fail
        // has to be added here too.
        const bool canFail = category == raising_rules::Category::Job || category == raising_rules::Category::Lesson ||
                             category == raising_rules::Category::Visit ||
                             category == raising_rules::Category::SoupCooking;
        EXPECT_EQ(content::kActivityLines[kind].failure.source != nullptr, canFail) << kind;
        EXPECT_EQ(content::ActivityLine(kind, false) != nullptr, canFail) << kind;
    }
}

TEST(ContentLinesTest, QuestionsFollowRankAndFestival) {
    DaughterRecord record = sim_test::MakeDaughter();
    EXPECT_EQ(raising_rules::PromotionQuestion(record), nullptr) << "a commoner is never asked";
    record.court.rank = 3;
    // Questions are stored from rank 1 upwards, so rank 3 finds index 2. At the top rank, 5, there
    // is nothing left to ask.
    EXPECT_STREQ(raising_rules::PromotionQuestion(record), content::kPromotionQuestions[2].source);
    record.court.rank = 5;
    EXPECT_EQ(raising_rules::PromotionQuestion(record), nullptr);

    // Festivals index their requests directly, without the shift used for ranks, and 3 is already
    // past the last one.
    record.announcements.festival = 1;
    EXPECT_STREQ(raising_rules::FestivalRequest(record), content::kFestivalRequests[1].source);
    record.announcements.festival = 3;
    EXPECT_EQ(raising_rules::FestivalRequest(record), nullptr);
}

}  // namespace
