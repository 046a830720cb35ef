// Who speaks each kind of line of the dialog box, and the name its plate shows for them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/content/SpeakerNames.h"

namespace {

using content::LineKind;
using content::Role;

// Every kind has exactly one row, so a kind added without its speaker fails here.
TEST(SpeakerTest, EveryKindOfLineHasOneSpeaker) {
    // Serves as the highest value, with the kinds running up from 0. PlayerQuestion has to stay
    // the last kind, or this must name the new last one.
    const auto last = static_cast<int>(LineKind::PlayerQuestion);
    for (int k = 0; k <= last; ++k) {
        int rows = 0;
        // The comparison adds 1 for a matching row, so a missing row gives 0 and a duplicate gives
        // 2, and both fail.
        for (const content::LineSpeaker& s : content::kLineSpeakers) rows += static_cast<int>(s.kind) == k;
        EXPECT_EQ(rows, 1) << "line kind " << k;
    }
    // Once each kind up to the last has one row, an equal total leaves no room for rows of any
    // other kind.
    EXPECT_EQ(std::size(content::kLineSpeakers), static_cast<size_t>(last + 1));
}

struct KindCase {
    LineKind kind;
    Role role;
    const char* why;
};

// The roles are listed a second time here, independently of the content table, so changing a
// speaker takes a deliberate change in both places.
TEST(SpeakerTest, EachKindOfLineIsSaidByWhoSaysItInTheStory) {
    // A kind leads to a single role, so an exchange between two people needs two kinds, as with
    // FirstMeetingGuardian and FirstMeetingDaughter. PromptS to the player and notices belong to
    // Nobody.
    const KindCase cases[] = {
        {LineKind::ActivityOutcome, Role::Daughter, "she tells how her work or lesson went"},
        {LineKind::MagicEffect, Role::Nobody, "told about her, by no one on the screen"},
        {LineKind::Announcement, Role::Daughter, "she tells what she made or felt"},
        {LineKind::FirstMeetingGuardian, Role::Guardian, "the guardian opens the first meeting"},
        {LineKind::FirstMeetingDaughter, Role::Daughter, "she answers"},
        {LineKind::TalkTopic, Role::Daughter, "she raises the talk's topic"},
        {LineKind::TalkPrompt, Role::Nobody, "the player is asked for an answer"},
        {LineKind::TalkReply, Role::Daughter, "she replies to the answer"},
        {LineKind::WishThanks, Role::Daughter, "she thanks for a kept promise"},
        {LineKind::WishGuardianAnswer, Role::Guardian, "the guardian answers her thanks"},
        {LineKind::LifeStageGuardian, Role::Guardian, "the guardian's half of a life-stage exchange"},
        {LineKind::LifeStageDaughter, Role::Daughter, "her half of it"},
        {LineKind::PromotionQuestion, Role::Daughter, "she wonders whether to try for promotion"},
        {LineKind::PromotionResult, Role::Emperor, "the emperor's word on the result"},
        {LineKind::FestivalRequest, Role::Daughter, "she asks to go to the festival"},
        {LineKind::HolidayGuardian, Role::Guardian, "the guardian sends her off on holiday"},
        {LineKind::PocketMoney, Role::Daughter, "she asks for pocket money"},
        {LineKind::PrinceLine, Role::Prince, "the crown prince speaks first"},
        {LineKind::PrinceReply, Role::Daughter, "she replies to the prince"},
        {LineKind::ShopGreeting, Role::Shopkeeper, "the keeper greets her"},
        {LineKind::ShopOffer, Role::Shopkeeper, "the keeper names his price"},
        {LineKind::ShopFull, Role::Nobody, "a notice that the stock is full"},
        {LineKind::GiftQuestion, Role::Daughter, "she asks which keepsake to bring"},
        {LineKind::SageGreeting, Role::Sage, "the sage greets her"},
        {LineKind::AdviceQuestion, Role::Sage, "the sage asks what she would learn"},
        {LineKind::AdviceAnswer, Role::Sage, "the sage gives or refuses advice"},
        {LineKind::Notice, Role::Nobody, "saved, loaded"},
        {LineKind::PlayerQuestion, Role::Nobody, "leave, overwrite, clear the plan"},
    };
    // The reason is printed when a role differs, and the remaining kinds are still checked.
    for (const KindCase& c : cases) EXPECT_EQ(content::RoleOf(c.kind), c.role) << c.why;
}

struct NameCase {
    // The role and an index within it. The index tells shopkeepers and sages apart.
    content::Speaker who;
    // Decides the name when the guardian speaks. The daughter's row passes 2 and still expects her
    // own name.
    int32_t guardian;
    const char* name;  // null: no plate
};

// The rows probe the edges of the name tables: guardians 0 to 2, shopkeepers 0 to 2 and sages 0 to
// 5 have names, while the first value past each end, and shopkeeper -1, must give null instead of
// reading outside the table.
TEST(SpeakerTest, ThePlateNamesEachSpeakerAndNoOneOutsideTheTables) {
    const NameCase cases[] = {
        {{Role::Nobody, 0}, 0, nullptr},
        {{Role::Daughter, 0}, 2, "芮綺雲"},
        {{Role::Guardian, 0}, 0, "仙鶴"},
        {{Role::Guardian, 0}, 1, "靈龜"},
        {{Role::Guardian, 0}, 2, "玉兔"},
        {{Role::Guardian, 0}, 3, nullptr},
        {{Role::Emperor, 0}, 0, "蕭元晟"},
        {{Role::Prince, 0}, 0, "蕭景曜"},
        {{Role::Shopkeeper, 0}, 0, "布莊老闆"},
        {{Role::Shopkeeper, 2}, 0, "膳房老闆"},
        {{Role::Shopkeeper, 3}, 0, nullptr},
        {{Role::Shopkeeper, -1}, 0, nullptr},
        {{Role::Sage, 0}, 0, "嵇鳴琴"},
        {{Role::Sage, 5}, 0, "費觀星"},
        {{Role::Sage, 6}, 0, nullptr},
    };
    for (const NameCase& c : cases) {
        const content::Text* name = content::SpeakerName(c.who, c.guardian);
        // The checks below do not say which row they belong to, so role, index and guardian are
        // attached to any failure.
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.who.role) << " " << c.who.index << " guardian " << c.guardian);
        if (!c.name) {
            EXPECT_EQ(name, nullptr);
            continue;
        }
        // Stops before the name is dereferenced if a plate is missing.
        ASSERT_NE(name, nullptr);
        // Compares the UTF-8 sources directly; no Big5 conversion is involved in these checks.
        EXPECT_STREQ(name->source, c.name);
    }
}

}  // namespace
