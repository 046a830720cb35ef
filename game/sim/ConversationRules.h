#pragma once
// The rules of the player's talks with the daughter, her wishes and her spontaneous lines.
#include <cstdint>

#include "game/content/Text.h"
#include "game/state/Announcements.h"
#include "game/state/StateRules.h"

namespace conversation_rules {

inline constexpr int32_t kNone = state_rules::kNone;

// The three kinds of talk: the panel button, the prompt over the answer buttons, and the two
// answer buttons (left = answer 0, right = answer 1). The button and answers are the UTF-8 keys of
// their pictures; the prompt is shown through lang::Shown.
struct TalkKind {
    const char* button;
    content::Text prompt;
    const char* answers[2];
};
inline constexpr int32_t kTalkKinds = 3;
inline constexpr TalkKind kTalkKindTable[kTalkKinds] = {
    {"傾聽願望", TEXT("talk: prompt", "答應芮綺雲的要求嗎？"),
     {"答應", "拒絕"}},
    {"閒話家常", TEXT("talk: prompt", "認同芮綺雲的看法嗎？"),
     {"認同", "反對"}},
    {"詢問近況", TEXT("talk: prompt", "要怎樣回答芮綺雲呢？"),
     {"鼓勵", "責備"}},
};
inline constexpr int32_t kWishTalk = 0;
inline constexpr int32_t kAccept = 0;
inline constexpr int32_t kTopics = 5;
inline constexpr int32_t kBigWishTopic = 0;

// Months 1..12 to the month group of the expected-answer table (index 0 unused).
inline constexpr int32_t kMonthGroup[13] = {kNone, 0, 1, 2, 3, 4, 5, 5, 4, 3, 2, 1, 0};

// The right answer by month group, affection level and talk kind; kNone: neither answer is right.
inline constexpr int32_t kExpectedAnswer[6][5][kTalkKinds] = {
    {{0, 1, 0}, {kNone, 1, 0}, {1, 0, kNone}, {kNone, kNone, 1}, {kNone, 1, 0}},
    {{0, 0, 0}, {1, 0, 1}, {0, kNone, 0}, {kNone, 0, 1}, {kNone, kNone, 0}},
    {{1, 0, 0}, {0, kNone, 0}, {kNone, 1, 0}, {1, kNone, kNone}, {0, kNone, kNone}},
    {{1, 0, 1}, {0, 0, 1}, {0, 1, kNone}, {0, 0, kNone}, {kNone, kNone, 1}},
    {{0, 0, 1}, {0, 1, kNone}, {1, kNone, 0}, {kNone, 0, 0}, {0, kNone, kNone}},
    {{0, 0, 0}, {1, 1, 1}, {kNone, 0, 0}, {0, kNone, kNone}, {kNone, 0, kNone}},
};

inline constexpr int32_t kTalkAffection = 2;  // won by a right answer, lost by a wrong one
inline constexpr int32_t kBigWishHalfMonths = 6;
inline constexpr int32_t kBigWishRise = 30;  // every effective attribute, above its value at acceptance

// Affection level 0..4 to the attitude group that keys the request and complaint lines.
inline constexpr int32_t kAttitudeGroup[5] = {0, 0, 1, 2, 2};

// What fulfils each wish kind; the star (4) is fulfilled by nothing.
enum class WishFulfiller { JewelGiven, Holiday, Visit, Nothing };
struct WishRule {
    int32_t wish;
    WishFulfiller fulfilledBy;
};
inline constexpr WishRule kWishRules[4] = {
    {1, WishFulfiller::JewelGiven},
    {2, WishFulfiller::Holiday},
    {3, WishFulfiller::Visit},
    {4, WishFulfiller::Nothing},
};
inline constexpr int32_t kWishAffection = 2;  // the first fulfilment of an accepted wish

// The spontaneous line: r = rand() % 100 below the complaint bound is a complaint, below the
// request bound a request, else a plain greeting. The lesson is 8 + rand() % 10.
inline constexpr int32_t kComplaintBelow = 30;
inline constexpr int32_t kRequestBelow = 60;
inline constexpr int32_t kFirstLesson = 8;
inline constexpr int32_t kLessons = 10;

// The very start of the game, when the first meeting is told instead of a greeting alone.
inline constexpr int32_t kFirstMeetingAge = 10;
inline constexpr int32_t kFirstMeetingMonth = 1;
inline constexpr int32_t kFirstMeetingDay = 1;

// Announcements whose lines the daughter says herself, in the order she says them.
inline constexpr int32_t kSpokenAnnouncements[3] = {Announcements::kNoHoliday, Announcements::kCold,
                                                   Announcements::kHeatFaint};

}  // namespace conversation_rules
