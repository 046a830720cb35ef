/*
 * Carries the record into each new half month and keeps levels, points and success score in step
 * with the parts they come from. The parts' back links are seated on this record, so a change to
 * luck, mood or affection returns here through RecomputeLevels. StartHalfMonth sets the order:
 * plan, sickness, jobs and shops, then new luck and mood. The calendar must already stand on the
 * new half month, since season, age and age band drive these steps.
 */
#include "game/state/DaughterRecord.h"

#include <algorithm>
#include <iterator>
#include <cstdlib>

namespace {

// The magic that makes one scale count as its best level for the rest of the half month.
struct MagicOverride {
    int32_t magicKind;
    Disposition::Scale scale;
};
constexpr MagicOverride kMagicOverrides[3] = {
    {MagicUse::Taming, Disposition::Affection},
    {MagicUse::Joy, Disposition::Mood},
    {MagicUse::Fortune, Disposition::Luck},
};
constexpr int32_t kBestLevel = 0;

// Clothes absent from the table give 0, which leaves the base chance as it is.
template <std::size_t N>
int32_t ModifierOf(const DaughterRecord::ClothesModifier (&table)[N], int32_t clothes) {
    for (const auto& entry : table) {
        if (entry.clothes == clothes) return entry.modifier;
    }
    return 0;
}

}  // namespace

DaughterRecord::DaughterRecord() { SeatParts(); }

// The default constructor seats the links first; the assignment then copies values around them.
DaughterRecord::DaughterRecord(const DaughterRecord& other) : DaughterRecord() { *this = other; }

// The parts' links are not copied (RecordLink), so each record keeps pointing at itself.
DaughterRecord& DaughterRecord::operator=(const DaughterRecord& other) = default;

// A part with an owner link must be listed here: with an unseated link, Disposition and
// GameCalendar silently skip their work on the record.
void DaughterRecord::SeatParts() {
    attributes.owner.Seat(this);
    schedule.owner.Seat(this);
    belongings.owner.Seat(this);
    disposition.owner.Seat(this);
    calendar.owner.Seat(this);
    shop.owner.Seat(this);
    court.owner.Seat(this);
    greeting.owner.Seat(this);
    talk.owner.Seat(this);
    announcements.owner.Seat(this);
}

bool DaughterRecord::NewGame(int32_t guardian) {
    if (guardian < AttributeSheet::Crane || guardian > AttributeSheet::Rabbit) return false;
    // Everything of a previous game in this session goes, not only the fields a new game sets.
    *this = DaughterRecord();
    attributes.StartFor(guardian);
    // The level tables differ per guardian, so levels are derived after the guardian is set.
    RecomputeLevels();
    return true;
}

void DaughterRecord::RecomputeLevels() {
    const int32_t g = attributes.guardian;
    // The three arrays follow the order of Disposition::Scale, so one scale value indexes them
    // all.
    int32_t* levels[3] = {&luckLevel, &moodLevel, &affectionLevel};
    int32_t* points[3] = {&disposition.luckPoints, &disposition.moodPoints, &disposition.affectionPoints};
    const int32_t values[3] = {disposition.luck, disposition.mood, disposition.affection};
    for (int scale = Disposition::Luck; scale <= Disposition::Affection; ++scale) {
        *levels[scale] = Disposition::LevelOf(g, static_cast<Disposition::Scale>(scale), values[scale]);
    }
    // The override replaces the level before points are taken, so the score gains too: a crane's
    // luck of 10 is level 2 for 1 point, but counts as level 0 for 3 points under Fortune. The
    // scale value itself stays unchanged.
    for (const MagicOverride& entry : kMagicOverrides) {
        if (entry.magicKind == magic.magicKind) *levels[entry.scale] = kBestLevel;
    }
    for (int scale = Disposition::Luck; scale <= Disposition::Affection; ++scale) {
        *points[scale] = Disposition::PointsOf(*levels[scale]);
    }
    // Ranges from -6 (three worst levels) to 9 (three best), or up to 14 with suited clothes. It
    // reflects the clothes and activity of this moment, so a later change to either needs another
    // call.
    successScore = disposition.luckPoints + disposition.moodPoints + disposition.affectionPoints;
    if (ClothesSuit(currentActivity)) successScore += kSuitedClothesBonus;
}

bool DaughterRecord::ClothesSuit(int32_t activity) const {
    return std::any_of(std::begin(kSuitedClothes), std::end(kSuitedClothes), [&](const SuitedClothes& s) {
        return s.clothes == belongings.clothesWorn && s.activity == activity;
    });
}

void DaughterRecord::UpdateJobAvailability() {
    if (calendar.ageBand != 0) {
        for (int32_t job : kChildJobs) tally.SetJobOpen(job, 0);
    }
    for (const JobRequirement& need : kJobRequirements) {
        // Both limits are strict: job 6 needs an intellect of at least 81 and an age of at least
        // 15. A job closes again when the attribute falls back.
        const bool open = calendar.age > need.olderThan && attributes.Effective(need.attribute) > need.moreThan;
        tally.SetJobOpen(need.job, open ? 1 : 0);
    }
}

// Age band 2 matches neither branch and keeps the stock as it stands.
void DaughterRecord::UpdateShopStock() {
    if (calendar.ageBand == 0) {
        shop.SetStartStock();
    } else if (calendar.ageBand == 1) {
        shop.SetCourtStock();
    }
}

// An existing sickness is not rolled again; here only the protecting gift ends one.
void DaughterRecord::DrawSickness() {
    if (!cold) {
        const int32_t chance = calendar.season == GameCalendar::Winter
                                   ? kColdChanceWinter + ModifierOf(kWinterClothes, belongings.clothesWorn)
                                   : kColdChanceOtherwise;
        // Clothes 5 in winter give 25 - 30 = -5, which no roll of 0..99 is below, so she cannot
        // catch a cold.
        cold = std::rand() % 100 < chance ? 1 : 0;
    }
    if (!heatFaint) {
        int32_t chance = 0;
        if (calendar.season == GameCalendar::Spring) {
            chance = kHeatChanceSpring;
        } else if (calendar.season == GameCalendar::Summer) {
            chance = kHeatChanceSummer + ModifierOf(kSummerClothes, belongings.clothesWorn);
        }
        heatFaint = std::rand() % 100 < chance ? 1 : 0;
    }
    // Comes after the rolls and before the announcements, so it also cures an older sickness and
    // nothing is announced.
    if (belongings.giftOwned[kProtectingGift]) {
        cold = 0;
        heatFaint = 0;
    }
    if (cold) announcements.Raise(Announcements::kCold);
    if (heatFaint) announcements.Raise(Announcements::kHeatFaint);
}

bool DaughterRecord::EnterPalace() {
    if (calendar.month != 1 || calendar.day != GameCalendar::kUpperHalf || calendar.age != kPalaceAge) return false;
    belongings.clothesEver[Belongings::kCourtClothes] = 1;
    belongings.clothesOwned[Belongings::kCourtClothes] = 1;
    belongings.clothesOwned[Belongings::kCommonerClothes] = 0;
    court.SetRank(kPalaceRank);
    return true;
}

void DaughterRecord::StartHalfMonth() {
    halfMonthStarting = 1;
    schedule.Reset();
    DrawSickness();
    UpdateJobAvailability();
    UpdateShopStock();
    disposition.RedrawLuck();
    disposition.RedrawMood();
    // Follows RedrawMood, which would overwrite the ailments' effect. Two active ailments both
    // count, and a type without an effect entry is skipped.
    if (ailments.strainActive) {
        if (const Ailments::Effect* effect = Ailments::EffectOf(ailments.strainType)) {
            disposition.AddMood(effect->moodPerHalf);
        }
    }
    if (ailments.bodyActive) {
        if (const Ailments::Effect* effect = Ailments::EffectOf(ailments.bodyType)) {
            disposition.AddMood(effect->moodPerHalf);
        }
    }
}
