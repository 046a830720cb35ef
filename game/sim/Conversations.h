#pragma once
// The player's talks with the daughter, her wishes and the lines she says between half months.
// TalkState::Begin / Answer and GreetingState::Draw (declared with the record) are defined in
// Conversations.cpp; the helpers below give the main screen the texts to show, in the language
// in use (UTF-8).
#include <cstdint>
#include <string>
#include <vector>

#include "game/content/SpeakerNames.h"
#include "game/state/DaughterRecord.h"

namespace conversation {

// Month 1..12 to its group of the expected-answer table; kNone outside.
int32_t MonthGroup(int32_t month);
// The right answer (0 or 1) for the month, affection level and talk kind, or kNone.
int32_t ExpectedAnswer(int32_t month, int32_t affectionLevel, int32_t kind);
// Affection level 0..4 to the attitude group 0..2 (levels outside are held at the nearest end).
int32_t AttitudeGroup(int32_t affectionLevel);

// The talk panel's prompt for kind 0..2, shown (UTF-8), and the Big5 keys of its two answer
// buttons; nullptr outside.
const char* TalkPrompt(int32_t kind);
const char* AnswerButton(int32_t kind, int32_t answer);

// The line shown when Begin refused the talk; "" for none.
const std::string& RefusalLine(const DaughterRecord& record);
// The line of the topic Begin drew.
const std::string& TopicLine(const TalkState& talk);

// An accepted, still open wish of this kind is fulfilled: affection +2 once. True when it was.
// The jewel reward calls it with wish 1.
bool FulfilWish(DaughterRecord& record, int32_t wish);

// The lines of the wish results at the end of a half month, each shown until a click, with
// their speakers.
std::vector<content::SpokenLine> WishResultLines(const DaughterRecord& record);

// True at the very start of the game (age 10, month 1, day 1).
bool IsFirstMeeting(const DaughterRecord& record);
// The daughter's lines at the end of a half month, in order: the first meeting (at the start of
// the game), the announcements she voices (each taken), then the spontaneous line of
// GreetingState::Draw (which sets the lesson she asks for or complains about).
std::vector<content::SpokenLine> DaughterLines(DaughterRecord& record);

}  // namespace conversation
