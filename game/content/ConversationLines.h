#pragma once
// What the daughter says in talks, greetings, requests and complaints, and the lines about her
// wishes, shown through lang::Shown; each reference line fits the dialog box.
#include <cstdint>

#include "game/content/Text.h"

namespace content {

// The talk is refused: keyed by affection level 0..4.
extern const Text kTalkRefusalLines[5];
// The topic of a talk: talk kind × 5 + topic.
extern const Text kTalkTopicLines[15];
// Her reply to a right and to a wrong answer: answer + 2 × topic + 10 × talk kind.
extern const Text kRightReplyLines[30];
extern const Text kWrongReplyLines[30];
// Plain greetings: 25 × guardian + 5 × affection level + mood level.
extern const Text kGreetingLines[75];
// A lesson she asks for and one she complains about: 10 × attitude group + (lesson − 8).
extern const Text kLessonRequestLines[30];
extern const Text kLessonComplaintLines[30];

// The accepted wish at the end of the half month.
inline constexpr int32_t kWishUnfulfilled = 0;
inline constexpr int32_t kWishThanks = 1;
inline constexpr int32_t kWishGuardianAnswer = 2;
extern const Text kWishResultLines[3];
// The thirty-point wish when its time runs out: 0 not reached, 1 reached.
extern const Text kBigWishResultLines[2];

// The first meeting of the daughter and her guardian, at the very start of the game.
extern const Text kFirstMeetingLines[6];

}  // namespace content
