// Running the plan of a half month one activity at a time, the ailments that too much of one kind
// brings, and the guardian's magic.
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

#include "game/sim/RaisingRules.h"
#include "game/state/DaughterRecord.h"
#include "qel/platform/Trace.h"

namespace {

using namespace raising_rules;

// Results of RunNextActivity. kPlanUsedUp is no outcome of an activity: it tells the caller that
// no slot was run.
constexpr uint8_t kSucceeded = 1;
constexpr uint8_t kFailed = 0;
constexpr uint8_t kPlanUsedUp = 255;

// Gives null for a kind outside the counted range, so callers can pass any kind and must test the
// result.
int32_t* CountOf(int32_t (&counts)[ActivityTally::kCountedKinds], int32_t kind) {
    return kind >= 0 && kind < ActivityTally::kCountedKinds ? &counts[kind] : nullptr;
}

// Stops at kCountMax instead of growing without limit.
void CountUp(int32_t& count) { count = std::min(count + 1, ActivityTally::kCountMax); }

void ResetSinceRest(DaughterRecord& record, int32_t kind) {
    if (int32_t* count = CountOf(record.tally.sinceRest, kind)) *count = 0;
}

// Charm and grace lost to the active ailments over the given days.
void AilmentsWearOn(DaughterRecord& record, int32_t days) {
    // The active flag decides, not the type: a cure clears only the flag and leaves the old type
    // behind. With 2 active days and a charmPerDay of -1, charm changes by -2.
    const auto wear = [&](uint8_t active, int32_t type) {
        const Ailments::Effect* effect = active ? Ailments::EffectOf(type) : nullptr;
        if (effect == nullptr) return;
        record.attributes.Add(AttributeSheet::Charm, effect->charmPerDay * days);
        record.attributes.Add(AttributeSheet::Grace, effect->gracePerDay * days);
    };
    wear(record.ailments.strainActive, record.ailments.strainType);
    wear(record.ailments.bodyActive, record.ailments.bodyType);
}

// Pays the affection once; wishDone blocks a second reward for the same wish.
void FulfilWish(DaughterRecord& record, int32_t wish) {
    if (record.talk.wishKind != wish || record.talk.wishDone != 0) return;
    record.disposition.AddAffection(kWishAffection);
    record.talk.wishDone = 1;
}

// Runs once per half month, from the first RunNextActivity call; clearing halfMonthStarting keeps
// the later calls from starting the plan over.
void BeginRun(DaughterRecord& record) {
    record.slotIndex = 0;
    record.holidayTaken = 0;
    // Days carried in are taken off the rest days, and the clamp keeps the result within 0..kDays
    // even for a bad carry.
    record.restDays = HalfMonthSchedule::kDays - std::clamp(record.schedule.carryDays, 0, HalfMonthSchedule::kDays);
    const bool faint = record.heatFaint != 0;
    // Both factors are fixed here for the whole half month; afterwards only the Healing magic in
    // UseMagic puts them back to 1.
    record.gainFactor = faint ? 0.5 : 1.0;
    record.wageFactor = faint ? 0.3 : 1.0;
    // The streaks are cleared only in this half, so they run on through the other one.
    if (record.calendar.day == GameCalendar::kUpperHalf) {
        record.tally.fastingStreak = 0;
        record.tally.tonicStreak = 0;
    }
    record.attributes.TakeBaseline();
    record.halfMonthStarting = 0;
    qel::platform::Trace("halfmonth " + std::to_string(record.calendar.year) + "/" +
                         std::to_string(record.calendar.month) + "/" + std::to_string(record.calendar.day));
}

// Jobs and lessons: gains scaled by the outcome, losses as they stand; a disaster turns every
// change into a loss of the activity's days.
void ApplyStudyOrWork(DaughterRecord& record, const ActivityRow& row, bool isJob) {
    AttributeSheet& sheet = record.attributes;
    const bool disaster = record.outcome == kDisaster;
    for (int32_t i = 0; i < 6; ++i) {
        const int32_t delta = row.attributes[i];
        if (disaster) {
            // For a 3-day activity, a planned +5 becomes -3 and a planned -2 becomes -5; an
            // attribute the row leaves at 0 also loses 3.
            sheet.Add(i, delta > 0 ? -row.days : delta - row.days);
        } else if (delta > 0) {
            // Only gains are scaled, and the cast drops the fraction: a gain of 7 at outcome 1 and
            // gain factor 0.5 adds 3.
            sheet.Add(i, static_cast<int32_t>(delta * record.outcome * record.gainFactor));
        } else {
            sheet.Add(i, delta);
        }
    }
    sheet.Add(AttributeSheet::Stamina, row.stamina);
    if (!isJob) {
        sheet.Add(AttributeSheet::Money, row.money);  // the fee is always paid
    } else if (!disaster) {
        // A disaster pays nothing. A wage of 55 at outcome 1 and wage factor 0.3 pays 16, the
        // fraction being dropped.
        sheet.Add(AttributeSheet::Money, static_cast<int32_t>(row.money * record.outcome * record.wageFactor));
    }
}

// Fasting ends any strain, and any body ailment but kFastingLeavesBodyType. It also clears the
// activity counts behind the ailments, except the listed kinds, and breaks the tonic streak while
// lengthening its own.
void Fast(DaughterRecord& record, const ActivityRow& row) {
    record.attributes.Add(AttributeSheet::Stamina, row.stamina);
    record.attributes.Add(AttributeSheet::Money, row.money);
    record.ailments.strainActive = 0;
    if (record.ailments.bodyType != kFastingLeavesBodyType) record.ailments.bodyActive = 0;
    record.disposition.AddMood(kFastingMood);
    for (int32_t kind = 0; kind < ActivityTally::kCountedKinds; ++kind) {
        if (std::find(std::begin(kFastingKeepsCounts), std::end(kFastingKeepsCounts), kind) ==
            std::end(kFastingKeepsCounts)) {
            record.tally.sinceRest[kind] = 0;
        }
    }
    record.tally.tonicStreak = 0;
    CountUp(record.tally.fastingStreak);
}

void TakeTonic(DaughterRecord& record, const ActivityRow& row, int32_t soup) {
    record.attributes.Add(AttributeSheet::Stamina, row.stamina);
    record.attributes.Add(AttributeSheet::Money, row.money);
    const TonicRow& tonic = kTonics[soup];
    if (tonic.curesAilment != kNone) {
        if (record.ailments.strainType == tonic.curesAilment) record.ailments.strainActive = 0;
        if (record.ailments.bodyType == tonic.curesAilment) record.ailments.bodyActive = 0;
    }
    // The counts that feed the ailments have to drop along with the cure, or the next
    // CheckAilmentOnset could bring one straight back.
    for (int32_t kind : tonic.resets) ResetSinceRest(record, kind);
    record.tally.fastingStreak = 0;
    CountUp(record.tally.tonicStreak);
    record.belongings.soups[soup] = std::max(record.belongings.soups[soup] - 1, 0);
    // The plan's own projection already counted this soup when it was planned.
    record.schedule.startSoups[soup] = std::max(record.schedule.startSoups[soup] - 1, 0);
}

// Clears every since-rest count but leaves active ailments and both streaks as they are. The
// pocket money is only drawn here; SettlePocketMoney pays it once the player has agreed.
void TakeHoliday(DaughterRecord& record) {
    for (int32_t i = 0; i < 6; ++i) record.attributes.Add(i, kActivities[kHoliday].attributes[i]);
    std::fill(std::begin(record.tally.sinceRest), std::end(record.tally.sinceRest), 0);
    record.holidayTaken = 1;
    FulfilWish(record, kHolidayWish);
    record.pocketMoney = kPocketMoney[std::rand() % static_cast<int32_t>(std::size(kPocketMoney))];
    // Gives kHolidayStaminaLowest up to kHolidayStaminaLowest + kHolidayStaminaSpread - 1.
    record.attributes.Add(AttributeSheet::Stamina, std::rand() % kHolidayStaminaSpread + kHolidayStaminaLowest);
}

// Expects that the caller has already checked money and stamina against the row. For jobs and
// lessons an outcome of 0 counts as a failure just as a disaster does, though their changes are
// still applied.
uint8_t ApplyActivity(DaughterRecord& record, int32_t kind, const ActivityRow& row) {
    switch (CategoryOf(kind)) {
        case Category::Job:
            ApplyStudyOrWork(record, row, true);
            return record.outcome != 0 && record.outcome != kDisaster ? kSucceeded : kFailed;
        case Category::Lesson:
            ApplyStudyOrWork(record, row, false);
            return record.outcome != 0 && record.outcome != kDisaster ? kSucceeded : kFailed;
        case Category::SoupCooking: {
            record.attributes.Add(AttributeSheet::Stamina, row.stamina);
            record.attributes.Add(AttributeSheet::Money, row.money);
            int32_t& stock = record.belongings.soups[kind - kFirstSoupCooking];
            stock = std::min(stock + 1, Belongings::kStockMax);
            return kSucceeded;
        }
        case Category::Temple:
            record.attributes.Add(AttributeSheet::Stamina, row.stamina);
            return kSucceeded;
        case Category::Fasting:
            Fast(record, row);
            return kSucceeded;
        case Category::Tonic:
            TakeTonic(record, row, kind - kFirstTonic);
            return kSucceeded;
        case Category::Visit:
            record.attributes.Add(AttributeSheet::Stamina, row.stamina);
            record.attributes.Add(AttributeSheet::Money, row.money);
            FulfilWish(record, kVisitWish);
            // The cost is paid and the wish fulfilled even when the sage does not receive her this
            // month; only the result differs.
            return SageReceives(kind - kFirstVisit, record.calendar.month) ? kSucceeded : kFailed;
        case Category::Holiday:
            TakeHoliday(record);
            return kSucceeded;
        case Category::None:
            break;
    }
    return kFailed;
}

}  // namespace

namespace raising_rules {

// Starts ailments but never ends one. Strain and body each have a single slot, so when several
// types of one group qualify in the same pass, the highest type number stays.
void CheckAilmentOnset(DaughterRecord& record) {
    const auto sinceRestSum = [&](const Ailments::Effect& effect) {
        int32_t sum = 0;
        for (int32_t kind : effect.onsetKinds) {
            if (const int32_t* count = CountOf(record.tally.sinceRest, kind)) sum += *count;
        }
        return sum;
    };
    Ailments& ailments = record.ailments;
    for (int32_t type = 0; type < Ailments::kStrainTypes + Ailments::kBodyTypes; ++type) {
        // The sum must exceed the threshold; reaching it exactly brings nothing.
        bool brought = sinceRestSum(Ailments::kEffects[type]) > Ailments::kOnsetThreshold;
        if (type == kTonicStreakAilment) brought = brought || record.tally.tonicStreak > kStreakLimit;
        if (type == kFastingStreakAilment) brought = brought || record.tally.fastingStreak > kStreakLimit;
        if (!brought) continue;
        if (type < Ailments::kStrainTypes) {
            ailments.strainActive = 1;
            ailments.strainType = type;
        } else {
            ailments.bodyActive = 1;
            ailments.bodyType = type;
        }
    }
}

// Returns the index into kBlockLuck, not the luck itself, so the caller knows which block fell.
int32_t ThrowDivinationBlocks(DaughterRecord& record) {
    record.attributes.Subtract(AttributeSheet::Money, kBlockThrowCost);
    const int32_t block = std::rand() % static_cast<int32_t>(std::size(kBlockLuck));
    if (kBlockLuck[block] != 0) record.disposition.AddLuck(kBlockLuck[block]);
    return block;
}

// A refusal or too little money changes nothing and returns false; having exactly the amount is
// enough.
bool SettlePocketMoney(DaughterRecord& record, bool agreed) {
    if (!agreed || record.attributes.money < record.pocketMoney) return false;
    record.attributes.Subtract(AttributeSheet::Money, record.pocketMoney);
    record.disposition.AddAffection(kPocketMoneyAffection);
    return true;
}

}  // namespace raising_rules

// Runs one slot of the plan per call. Counting, the ailment check and the daily wear come before
// the activity's own effects, so an activity that fails for lack of money or stamina has still
// used its slot and days.
uint8_t DaughterRecord::RunNextActivity() {
    if (halfMonthStarting) BeginRun(*this);
    if (slotIndex < 0 || slotIndex >= schedule.entryCount || slotIndex >= HalfMonthSchedule::kDays) {
        return kPlanUsedUp;
    }

    // The slot is passed before anything can fail, so a bad entry cannot hold up the plan.
    const int32_t kind = schedule.entries[slotIndex++];
    const ActivityRow* row = RowOf(kind);
    if (row == nullptr) {
        // A kind no table knows (a damaged plan) is skipped as a failure that changes nothing.
        qel::platform::Trace("activity " + std::to_string(kind) + " failure");
        return kFailed;
    }
    currentActivity = kind;
    if (int32_t* count = CountOf(tally.lifetime, kind)) CountUp(*count);
    if (int32_t* count = CountOf(tally.sinceRest, kind)) CountUp(*count);
    restDays -= row->days;
    if (cold) disposition.SubAffection(1);
    if (heatFaint) disposition.SubAffection(1);

    // Follows the affection losses and precedes the draw, so the outcome is judged on the levels
    // as they stand now.
    RecomputeLevels();
    outcome = OutcomeOf(successScore, std::rand() % kOutcomeDraw);

    // The current activity is already in the since-rest counts, and an ailment it brings wears for
    // these same days. The streaks grow only later, in ApplyActivity, so they are seen here from
    // the next activity on.
    CheckAilmentOnset(*this);
    CheckAnnouncements();
    AilmentsWearOn(*this, row->days);

    uint8_t result = kFailed;
    // Costs are negative row values: 30 money against -40 gives -10 and the activity is not
    // applied, while a sum of exactly 0 passes. The 64-bit sum cannot overflow.
    if (int64_t{attributes.money} + row->money >= 0 && int64_t{attributes.stamina} + row->stamina >= 0) {
        if (kind == greeting.likedLesson) greeting.likedDone = 1;
        if (kind == greeting.dislikedLesson) greeting.dislikedDone = 0;
        result = ApplyActivity(*this, kind, *row);
    }
    qel::platform::Trace("activity " + std::to_string(kind) + (result == kSucceeded ? " success" : " failure"));
    return result;
}

// Works once per half month. An invalid kind returns before usedThisHalf is set and so does not
// spend the chance.
void DaughterRecord::UseMagic(int32_t kind) {
    if (magic.usedThisHalf || kind < 0 || kind >= kMagicKinds) return;
    magic.usedThisHalf = 1;
    magic.magicKind = kind;
    // Each of the six attributes pays its own random price of 1 to kMagicCostSpread, whatever the
    // kind of magic.
    for (int32_t i = 0; i < 6; ++i) attributes.Subtract(i, std::rand() % kMagicCostSpread + 1);
    switch (kind) {
        case MagicUse::Zeal: {
            const int32_t gain = std::rand() % kZealStamina.spread + kZealStamina.lowest;
            attributes.Add(AttributeSheet::Stamina, gain);
            // The plan keeps its own stamina projection, so it receives the same gain; Alchemy
            // does likewise for money.
            schedule.planStamina = state_rules::ClampedSum(schedule.planStamina, gain, 0, AttributeSheet::kAttributeMax);
            break;
        }
        case MagicUse::Healing:
            cold = 0;
            heatFaint = 0;
            // Clearing heatFaint alone would not be enough, because BeginRun has already turned it
            // into reduced factors for this half month.
            gainFactor = 1.0;
            wageFactor = 1.0;
            break;
        case MagicUse::Alchemy: {
            const int32_t gain = std::rand() % kAlchemyMoney.spread + kAlchemyMoney.lowest;
            attributes.Add(AttributeSheet::Money, gain);
            schedule.planMoney = state_rules::ClampedSum(schedule.planMoney, gain, 0, AttributeSheet::kMoneyMax);
            break;
        }
        default:
            break;  // taming, joy and fortune act through the levels
    }
    // Must follow the switch, since the price and the effects have changed the values the levels
    // rest on.
    RecomputeLevels();
    UpdateJobAvailability();
}
