// The talks, wishes and spontaneous lines of the daughter.
#include "game/sim/Conversations.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "game/content/CalendarEventLines.h"
#include "game/content/ConversationLines.h"
#include "game/shell/Language.h"
#include "game/sim/ConversationRules.h"
#include "qel/platform/TextCodec.h"

using namespace conversation_rules;

namespace {

constexpr int32_t kLevels = 5;
// The number of attributes kept in bigWishSnapshot. DaughterRecord::EndHalfMonth walks the same
// six, so the two must agree.
constexpr int32_t kAttributes = 6;

// Levels come from the record's tables; held inside 0..4 so that no line key can leave its table.
int32_t LevelIndex(int32_t level) { return std::clamp(level, 0, kLevels - 1); }

// A lasting empty string, so that functions returning a reference have something to return when
// there is no line.
const std::string kNoLine;

// Takes the table's length from its type, so a key outside it gives the empty line instead of
// reading past the end.
template <std::size_t N>
const std::string& LineOf(const content::Text (&lines)[N], int32_t key) {
    if (key < 0 || static_cast<std::size_t>(key) >= N) return kNoLine;
    return lang::Shown(lines[key]);
}

bool ValidKind(int32_t kind) { return kind >= 0 && kind < kTalkKinds; }

}  // namespace

// Refuses when the half month's talks are used up or this kind was already answered rightly. A
// refusal leaves talkKind and topic as they were. Beginning costs nothing: the talk is counted in
// Answer.
bool TalkState::Begin(int32_t kind) {
    if (!ValidKind(kind) || talksThisHalf >= kTalksPerHalf || talkUsed[kind]) return false;
    talkKind = kind;
    // While a big wish is pending, topic 0 must not come up again, since accepting it would
    // restart the countdown and snapshot. So the draw is 1 to 4 instead of 0 to 4.
    topic = kind == kWishTalk && bigWishPending ? rand() % (kTopics - 1) + 1 : rand() % kTopics;
    return true;
}

// Needs a successful Begin before it, which set the kind and topic. A part without an owner, a bad
// kind or a bad answer returns an empty text and uses up no talk.
std::string TalkState::Answer(int32_t answer) {
    if (!owner || !ValidKind(talkKind) || (answer != 0 && answer != 1)) return std::string();
    DaughterRecord& record = *owner;
    ++talksThisHalf;
    // Two answers per topic and five topics per kind: kind 1, topic 3, answer 1 gives 1 + 6 + 10 =
    // 17.
    const int32_t key = answer + 2 * std::clamp(topic, 0, kTopics - 1) + 10 * talkKind;
    // Where the table holds kNone, both answers are wrong and cost affection, as for talk kind 0
    // in month 1 at affection level 1. A wrong answer does not mark the kind as used, so it can be
    // tried again while talks remain.
    if (answer != conversation::ExpectedAnswer(record.calendar.month, record.affectionLevel, talkKind)) {
        record.disposition.SubAffection(kTalkAffection);
        return LineOf(content::kWrongReplyLines, key);
    }
    talkUsed[talkKind] = 1;
    // A wish opens only when accepting was also the right answer.
    if (talkKind == kWishTalk && answer == kAccept) {
        if (topic == kBigWishTopic) {
            bigWishPending = 1;
            bigWishCountdown = kBigWishHalfMonths;
            // The values at acceptance are the base against which the rise is measured when the
            // countdown ends.
            for (int32_t i = 0; i < kAttributes; ++i) bigWishSnapshot[i] = record.attributes.Effective(i);
        } else {
            // Topics 1 to 4 serve directly as the wish numbers of kWishRules. A wishDone of 0
            // means accepted and still open, the state FulfilWish looks for.
            wishKind = topic;
            wishDone = 0;
        }
    }
    record.disposition.AddAffection(kTalkAffection);
    return LineOf(content::kRightReplyLines, key);
}

// Draws the line and also sets the lesson flags that EndHalfMonth settles. Of 100 values, 0 to 29
// give a complaint, 30 to 59 a request and 60 to 99 a plain greeting.
const std::string& GreetingState::Draw() {
    // A greeting part outside a record speaks as the crane's daughter in middling spirits.
    const int32_t guardian = owner ? std::clamp(owner->attributes.guardian, 0, 2) : 0;
    const int32_t affection = LevelIndex(owner ? owner->affectionLevel : 2);
    const int32_t mood = LevelIndex(owner ? owner->moodLevel : 2);
    const int32_t attitude = conversation::AttitudeGroup(affection);

    const int32_t r = rand() % 100;
    if (r < kComplaintBelow) {
        dislikedLesson = kFirstLesson + rand() % kLessons;
        // A complaint starts as honoured, because leaving the lesson alone is enough; a request
        // below starts at 0, as not yet done.
        dislikedDone = 1;
        likedLesson = kNone;
        likedDone = kNotAsked;
        // Ten lines per attitude group: attitude 2 with lesson 11 gives 20 + 11 - 8 = 23.
        line = LineOf(content::kLessonComplaintLines, kLessons * attitude + dislikedLesson - kFirstLesson);
    } else if (r < kRequestBelow) {
        likedLesson = kFirstLesson + rand() % kLessons;
        likedDone = 0;
        dislikedLesson = kNone;
        dislikedDone = kNotAsked;
        line = LineOf(content::kLessonRequestLines, kLessons * attitude + likedLesson - kFirstLesson);
    } else {
        likedLesson = kNone;
        dislikedLesson = kNone;
        likedDone = kNotAsked;
        dislikedDone = kNotAsked;
        // Each guardian has 25 lines, five moods for each of five affection levels: guardian 1,
        // affection 3, mood 2 gives 25 + 15 + 2 = 42.
        line = LineOf(content::kGreetingLines, 25 * guardian + kLevels * affection + mood);
    }
    return line;
}

namespace conversation {

int32_t MonthGroup(int32_t month) { return state_rules::CheckedGet(kMonthGroup, month); }

// Months share groups: months 4 and 9 are both group 3, so at affection level 2 talk kind 1
// expects answer 1 in both. Unlike the line lookups, a level outside 0 to 4 is not clamped here
// but gives kNone.
int32_t ExpectedAnswer(int32_t month, int32_t affectionLevel, int32_t kind) {
    const int32_t group = MonthGroup(month);
    if (group == kNone || !ValidKind(kind) || affectionLevel < 0 || affectionLevel >= kLevels) return kNone;
    return kExpectedAnswer[group][affectionLevel][kind];
}

int32_t AttitudeGroup(int32_t affectionLevel) { return kAttitudeGroup[LevelIndex(affectionLevel)]; }

const char* TalkPrompt(int32_t kind) {
    return ValidKind(kind) ? lang::Shown(kTalkKindTable[kind].prompt).c_str() : nullptr;
}

// The answer texts are keys of button pictures, so they are turned into Big5 and not translated,
// unlike the prompt.
const char* AnswerButton(int32_t kind, int32_t answer) {
    if (!ValidKind(kind) || (answer != 0 && answer != 1)) return nullptr;
    return qel::platform::Big5(kTalkKindTable[kind].answers[answer]);
}

const std::string& RefusalLine(const DaughterRecord& record) {
    return LineOf(content::kTalkRefusalLines, LevelIndex(record.affectionLevel));
}

const std::string& TopicLine(const TalkState& talk) {
    // The topic is checked before the key is built: topic 5 of kind 0 would otherwise land on the
    // first line of kind 1.
    if (!ValidKind(talk.talkKind) || talk.topic < 0 || talk.topic >= kTopics) return kNoLine;
    return LineOf(content::kTalkTopicLines, kTopics * talk.talkKind + talk.topic);
}

// Pays out only for an accepted wish of this number that is still open. Setting wishDone to 1
// makes a repeated call return false, and EndHalfMonth later reads the same flag.
bool FulfilWish(DaughterRecord& record, int32_t wish) {
    const auto rule = std::find_if(std::begin(kWishRules), std::end(kWishRules),
                                   [wish](const WishRule& r) { return r.wish == wish; });
    if (rule == std::end(kWishRules) || rule->fulfilledBy == WishFulfiller::Nothing) return false;
    if (record.talk.wishKind != wish || record.talk.wishDone != 0) return false;
    record.talk.wishDone = 1;
    record.disposition.AddAffection(kWishAffection);
    return true;
}

// Call it before EndHalfMonth, which clears wishKind and the pending big wish; afterwards there
// would be nothing to tell. The record itself is not changed.
std::vector<content::SpokenLine> WishResultLines(const DaughterRecord& record) {
    using content::LineKind;
    std::vector<content::SpokenLine> lines;
    const TalkState& talk = record.talk;
    if (talk.wishKind != kNone && talk.wishDone == 0) {
        lines.push_back({LineOf(content::kWishResultLines, content::kWishUnfulfilled), SpeakerOf(LineKind::WishUnfulfilled)});
    } else if (talk.wishKind != kNone && talk.wishDone == 1) {
        lines.push_back({LineOf(content::kWishResultLines, content::kWishThanks), SpeakerOf(LineKind::WishThanks)});
        lines.push_back(
            {LineOf(content::kWishResultLines, content::kWishGuardianAnswer), SpeakerOf(LineKind::WishGuardianAnswer)});
    }
    // The thirty-point wish ends in the end of half month that follows these lines, after that
    // end has worn on her attributes; it is judged on a copy run through that end, so the line
    // told always matches the affection the wish then brings.
    if (talk.bigWishPending && talk.bigWishCountdown <= 1) {
        DaughterRecord after(record);
        after.EndHalfMonth();
        bool reached = true;
        for (int32_t i = 0; i < kAttributes; ++i) {
            // Every attribute must reach its own mark: one accepted at 120 needs 150.
            reached = reached && after.attributes.Effective(i) >= talk.bigWishSnapshot[i] + kBigWishRise;
        }
        lines.push_back({LineOf(content::kBigWishResultLines, reached ? 1 : 0), SpeakerOf(LineKind::BigWishResult)});
    }
    return lines;
}

bool IsFirstMeeting(const DaughterRecord& record) {
    return record.calendar.age == kFirstMeetingAge && record.calendar.month == kFirstMeetingMonth &&
           record.calendar.day == kFirstMeetingDay;
}

// Changes the record: announcements are taken and a new greeting is drawn. A second call in the
// same half month would lose the spoken announcements and replace the lesson asked for.
std::vector<content::SpokenLine> DaughterLines(DaughterRecord& record) {
    using content::LineKind;
    std::vector<content::SpokenLine> lines;
    if (IsFirstMeeting(record)) {
        // The guardian speaks first, then they take turns.
        bool guardian = true;
        for (const content::Text& line : content::kFirstMeetingLines) {
            lines.push_back({lang::Shown(line), SpeakerOf(guardian ? LineKind::FirstMeetingGuardian : LineKind::FirstMeetingDaughter)});
            guardian = !guardian;
        }
    }
    for (int32_t announcement : kSpokenAnnouncements) {
        // An announcement that is not waiting is skipped; one that is gets used up here, so it is
        // spoken once.
        if (!record.announcements.Take(announcement)) continue;
        lines.push_back({lang::Shown(content::kAnnouncementLines[announcement]), SpeakerOf(LineKind::Announcement)});
    }
    // The draw overwrites the lesson flags of the half month before, so EndHalfMonth must have
    // settled them by now.
    lines.push_back({record.greeting.Draw(), SpeakerOf(LineKind::Greeting)});
    return lines;
}

}  // namespace conversation
