// What happens between two half months: the end-of-half-month bookkeeping, the study
// announcements, the festival and promotion dates, the life stages and the crown prince's meetings.
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

#include "game/content/RecordNames.h"
#include "game/content/CalendarEventLines.h"
#include "game/content/PrinceMeetingLines.h"
#include "game/shell/Language.h"
#include "game/sim/RaisingRules.h"
#include "game/state/DaughterRecord.h"

namespace {

using namespace raising_rules;

// Gives the effect row of an ailment only while its active flag is set. The null result lets the
// loops in EndHalfMonth skip an ailment that is not running, whatever type number is still stored
// beside the flag.
const Ailments::Effect* ActiveEffect(uint8_t active, int32_t type) {
    return active ? Ailments::EffectOf(type) : nullptr;
}

// Tells CheckAnnouncements whether a row has nothing left to give. Clothes and keepsakes are
// judged by the "ever" arrays, so one that was given and is no longer owned does not count as
// missing.
bool HasReward(const DaughterRecord& record, const StudyReward& row) {
    const Belongings& have = record.belongings;
    switch (row.reward) {
        case Reward::Clothes:
            return have.clothesEver[row.item] != 0;
        case Reward::Recipes:
            // Both recipes of the row must be known. With just one of them the row still counts as
            // open, and GiveReward then sets the pair.
            return have.recipe[row.item] != 0 && have.recipe[row.secondItem] != 0;
        case Reward::Keepsake:
            return have.keepsakeEver[row.item] != 0;
        case Reward::FortuneInsight:
            // The record holds one insight value, so this is an exact match: holding a different
            // insight counts as not having this one.
            return record.fortuneInsight == row.item;
        case Reward::MannersInsight:
            return record.mannersInsight == row.item;
    }
    // A reward value outside the listed cases reads as already held, so nothing is announced for
    // it.
    return true;
}

// Must set exactly what HasReward tests for the same reward. If a case here left that field unset,
// CheckAnnouncements would raise the row's announcement again while the lesson count stays in its
// range.
void GiveReward(DaughterRecord& record, const StudyReward& row) {
    Belongings& have = record.belongings;
    switch (row.reward) {
        case Reward::Clothes:
            have.clothesEver[row.item] = have.clothesOwned[row.item] = 1;
            break;
        case Reward::Recipes:
            have.recipe[row.item] = have.recipe[row.secondItem] = 1;
            break;
        case Reward::Keepsake:
            have.keepsakeEver[row.item] = have.keepsakeOwned[row.item] = 1;
            break;
        case Reward::FortuneInsight:
            record.fortuneInsight = row.item;
            break;
        case Reward::MannersInsight:
            record.mannersInsight = row.item;
            break;
    }
}

// The announcements each lesson shows after its success, in showing order.
constexpr int32_t kNeedleworkNews[] = {2, 3};
constexpr int32_t kCookingNews[] = {4, 5};
constexpr int32_t kLettersNews[] = {6};
constexpr int32_t kDivinationNews[] = {7, 8, 9};
constexpr int32_t kEtiquetteNews[] = {10, 11, 12};
constexpr int32_t kMakeUpNews[] = {13};
constexpr int32_t kZitherNews[] = {14};
constexpr int32_t kPaintingNews[] = {15};
constexpr int32_t kArcheryNews[] = {16};
constexpr int32_t kDanceNews[] = {17};
// Indexed by kind minus kFirstLesson, so the order of the entries must follow the order of the
// lesson kinds.
constexpr std::span<const int32_t> kLessonNews[10] = {
    kNeedleworkNews, kCookingNews, kLettersNews, kDivinationNews, kEtiquetteNews,
    kMakeUpNews,     kZitherNews,  kPaintingNews, kArcheryNews,   kDanceNews,
};
constexpr int32_t kCookingLesson = 9;

std::string FormatLine(const content::Text& line, const char* rankName) {
    return lang::Format(lang::Shown(line), {rankName});
}

}  // namespace

namespace raising_rules {

// Soup cooking is first turned into the cooking lesson, so both show the same news. The category
// test after it keeps the table index in range, and any other kind gets an empty span. The span
// points at constants and stays valid.
std::span<const int32_t> LessonAnnouncements(int32_t kind) {
    if (CategoryOf(kind) == Category::SoupCooking) kind = kCookingLesson;
    if (CategoryOf(kind) != Category::Lesson) return {};
    return kLessonNews[kind - kFirstLesson];
}

// The reward is given when the announcement is taken, not when it is raised. Take must succeed
// first, so a call for an announcement that is not waiting gives nothing. The loop does not stop
// at the first match, so rows sharing an announcement are all given.
bool TakeAnnouncement(DaughterRecord& record, int32_t index) {
    if (!record.announcements.Take(index)) return false;
    for (const StudyReward& row : kStudyRewards) {
        if (row.announcement == index) GiveReward(record, row);
    }
    return true;
}

// Ranks start at 1 and the table at 0, so rank 1 reads entry 0. Rank 0, or a rank beyond the last
// question, gives nullptr, which the caller must handle. The pointer borrows the text from
// lang::Shown and must not be freed.
const char* PromotionQuestion(const DaughterRecord& record) {
    const int32_t rank = record.court.rank;
    if (rank < 1 || rank > static_cast<int32_t>(std::size(content::kPromotionQuestions))) return nullptr;
    return lang::Shown(content::kPromotionQuestions[rank - 1]).c_str();
}

// Reads the festival number that FestivalDue stored, so it speaks of today's festival only after
// that call returned true. A number outside the table gives nullptr.
const char* FestivalRequest(const DaughterRecord& record) {
    const int32_t festival = record.announcements.festival;
    if (festival < 0 || festival >= static_cast<int32_t>(std::size(content::kFestivalRequests))) return nullptr;
    return lang::Shown(content::kFestivalRequests[festival]).c_str();
}

}  // namespace raising_rules

// Raises the study announcements whose lesson count has reached their range; the rewards
// themselves wait for TakeAnnouncement. Until then a row still counts as not given, so later half
// months raise it again while the count stays in range.
void DaughterRecord::CheckAnnouncements() {
    const auto lifetime = [&](int32_t lesson) { return tally.lifetime[lesson]; };
    // The insights are dropped before the loop because HasReward compares against them. Cleared to
    // -1, they no longer match a row that gives insight 0 or more, so such a row can be raised in
    // this same pass.
    if (lifetime(11) <= kInsightHeldUpTo) fortuneInsight = -1;
    if (lifetime(12) <= kInsightHeldUpTo) mannersInsight = -1;
    for (const StudyReward& row : kStudyRewards) {
        const int32_t count = lifetime(row.lesson);
        // The range is open below and closed above: with moreThan 20 and upTo 40, counts 21 to 40
        // qualify, while 20 and 41 do not.
        if (count <= row.moreThan || count > row.upTo || HasReward(*this, row)) continue;
        if (row.needsClothesEver != kNone && !belongings.clothesEver[row.needsClothesEver]) continue;
        announcements.Raise(row.announcement);
    }
}

// Settles the half month just played, then moves the date on. The order matters: the steps read
// this half's flags and counters, which are reset only near the end, and the calendar advances
// after that. WishResultLines also runs this on a copy of the record to foresee the result.
void DaughterRecord::EndHalfMonth() {
    CheckAilmentOnset(*this);
    CheckAnnouncements();

    // Read after CheckAilmentOnset, so what that call changes in the ailments already counts for
    // this half month. Either pointer may be null.
    const Ailments::Effect* strain = ActiveEffect(ailments.strainActive, ailments.strainType);
    const Ailments::Effect* body = ActiveEffect(ailments.bodyActive, ailments.bodyType);
    for (const Ailments::Effect* effect : {strain, body}) {
        if (effect) attributes.Add(AttributeSheet::Stamina, effect->staminaPerHalf);
    }

    for (const GiftBlessing& blessing : kGiftBlessings) {
        if (!belongings.giftOwned[blessing.gift]) continue;
        if (blessing.moodGain) disposition.AddMood(blessing.moodGain);
        if (blessing.luckGain) disposition.AddLuck(blessing.luckGain);
    }

    // These changes grow with the days rested: an effect with charmPerDay -2 over 3 rest days adds
    // -6 charm. Cold and heat faint each take one affection per rest day, so having both costs
    // double.
    if (restDays > 0) {
        for (const Ailments::Effect* effect : {strain, body}) {
            if (!effect) continue;
            attributes.Add(AttributeSheet::Charm, effect->charmPerDay * restDays);
            attributes.Add(AttributeSheet::Grace, effect->gracePerDay * restDays);
        }
        if (cold) disposition.SubAffection(restDays);
        if (heatFaint) disposition.SubAffection(restDays);
    }

    if (cold) attributes.Add(AttributeSheet::Stamina, kColdStamina);
    attributes.Add(AttributeSheet::Stamina, kRestStamina);
    if (belongings.giftOwned[kStaminaGift]) attributes.Add(AttributeSheet::Stamina, kGiftStamina);

    // The capped count of half months in a row without a holiday; one holiday sets it back to 0.
    // The announcement tests for equality, so it comes once as the count passes that value, while
    // the affection loss repeats every half month from its threshold on.
    periodsWithoutHoliday = holidayTaken ? 0 : std::min(periodsWithoutHoliday + 1, ActivityTally::kCountMax);
    if (periodsWithoutHoliday == kNoHolidayAnnounced) announcements.Raise(Announcements::kNoHoliday);
    if (periodsWithoutHoliday >= kNoHolidayPenaltyFrom) disposition.SubAffection(kNoHolidayAffection);

    // GreetingState::Draw set these flags: a request starts at 0, a complaint at 1. A half month
    // that honours the lesson wish breaks the ignored run and the reverse. If neither flag is 0 or
    // 1, both counts stand, so the run is not broken.
    if (greeting.likedDone == 1 || greeting.dislikedDone == 1) {
        ++greeting.keptCount;
        greeting.ignoredCount = 0;
    } else if (greeting.likedDone == 0 || greeting.dislikedDone == 0) {
        greeting.keptCount = 0;
        ++greeting.ignoredCount;
    }
    if (greeting.keptCount >= kGreetingKeptTarget) {
        disposition.AddAffection(1);
        greeting.keptCount = 0;
    }
    if (greeting.ignoredCount >= kGreetingIgnoredTarget) {
        disposition.SubAffection(1);
        greeting.ignoredCount = 0;
    }

    // Judged before wishKind and wishDone are reset below. A fulfilled wish gains here in addition
    // to what FulfilWish gave at the moment of fulfilment.
    if (talk.wishKind != kNone) {
        if (talk.wishDone == 1) disposition.AddAffection(kWishAffection);
        if (talk.wishDone == 0) disposition.SubAffection(kWishAffection);
    }

    // A wish accepted with a countdown of 6 goes 5, 4, 3, 2, 1, 0 and is judged at the sixth end.
    // The max turns a pending wish with a countdown of 0 or less into one that is judged now.
    if (talk.bigWishPending) talk.bigWishCountdown = std::max(talk.bigWishCountdown, 1) - 1;
    if (talk.bigWishPending && talk.bigWishCountdown <= 0) {
        bool risen = true;
        // All six attributes must have risen; one that falls short fails the wish. They are
        // compared after the stamina, charm and grace changes above, so those count too.
        for (int32_t i = 0; i < 6; ++i) {
            risen = risen && attributes.Effective(i) >= talk.bigWishSnapshot[i] + kBigWishRise;
        }
        if (risen) {
            disposition.AddAffection(kWishAffection);
        } else {
            disposition.SubAffection(kWishAffection);
        }
        talk.bigWishPending = 0;
    }

    // The per-half state is cleared only now that the steps above have used it. The magic must be
    // cleared before RecomputeLevels, or the levels would still be worked out with it.
    magic.usedThisHalf = 0;
    magic.magicKind = kNone;
    talk.talksThisHalf = 0;
    std::fill(std::begin(talk.talkUsed), std::end(talk.talkUsed), 0);
    talk.wishKind = kNone;
    talk.wishDone = TalkState::kWishNotAccepted;
    RecomputeLevels();  // the magic's override ends with the half month

    // Days that ran past this half month are handed to the next one. With no overflow kind the
    // days are set to 0, so a stale day count cannot carry over.
    schedule.carryKind = schedule.overflowKind;
    schedule.carryDays = schedule.overflowKind != kNone ? schedule.overflowDays : 0;

    // EnterPalace comes after the advance and so works with the new date.
    calendar.Advance();
    EnterPalace();
}

// Not a pure test: when the promotion is due it also draws the game to play into
// announcements.promotionGame. A second call on the same day may draw another game, so call it
// once and keep the result.
bool DaughterRecord::PromotionDue() {
    if (court.rank == CourtRank::kRankMax || calendar.month != kPromotionMonth || calendar.day != kPromotionDay ||
        calendar.age < kPromotionAge) {
        return false;
    }
    announcements.promotionGame = std::rand() % kPromotionGames;
    return true;
}

// Stores the festival for FestivalRequest when the date matches. On false the earlier number is
// left in place, so the return value must be checked first.
bool DaughterRecord::FestivalDue() {
    for (const FestivalDate& date : kFestivals) {
        if (calendar.month == date.month && calendar.day == date.day) {
            announcements.festival = date.festival;
            return true;
        }
    }
    return false;
}

// A stage can begin only in the upper half of month 1, so each matching age reports its stage for
// one half month and not for the whole year.
int32_t DaughterRecord::LifeStage() const {
    if (calendar.month != 1 || calendar.day != GameCalendar::kUpperHalf) return kNone;
    for (const LifeStageDate& stage : kLifeStages) {
        if (calendar.age == stage.age) return stage.stage;
    }
    return kNone;
}

// Once a meeting has happened, metPrinceThisYear blocks further ones until it is cleared. A
// successful call changes the record, so use it to make the meeting happen and not to ask whether
// one could.
bool DaughterRecord::MeetPrince() {
    if (metPrinceThisYear || belongings.clothesWorn != kPrinceClothes) return false;
    const auto window = std::find_if(std::begin(kPrinceWindows), std::end(kPrinceWindows),
                                     [&](const PrinceWindow& w) { return w.age == calendar.age; });
    // The month is checked before it is used as a shift count below.
    if (window == std::end(kPrinceWindows) || calendar.month < 1 || calendar.month > 12) return false;
    const uint16_t months = belongings.giftOwned[kPrinceGift] ? window->monthsWithGift : window->monthsWithout;
    // The bit number is the month itself and bit 0 is unused: month 3 tests 1 << 3, which is 8.
    if ((months & (1u << calendar.month)) == 0) return false;

    const auto lines = std::find_if(std::begin(content::kPrinceMeetingLines), std::end(content::kPrinceMeetingLines),
                                    [&](const content::PrinceMeetingLines& l) { return l.age == calendar.age; });
    // The texts go to scratch[0] for the prince and scratch[1] for the daughter. An age without
    // lines leaves scratch as it was, yet the meeting still counts.
    if (lines != std::end(content::kPrinceMeetingLines)) {
        const char* rank = lang::Shown(content::kRankNames[std::clamp(court.rank, 0, CourtRank::kRankMax)]).c_str();
        scratch[0] = FormatLine(lines->prince, rank);
        scratch[1] = FormatLine(lines->daughter, rank);
    }
    metPrinceThisYear = 1;
    princeMeetings = std::min(princeMeetings + 1, ActivityTally::kCountMax);
    return true;
}
