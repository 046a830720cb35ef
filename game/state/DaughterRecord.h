#pragma once
// The game's whole model: the girl being raised, her guardian, calendar, belongings and the pending
// events of the current half month. One instance lives in the game integration object; views read
// and change it directly, every value through an operation that clamps it.
#include <cstdint>
#include <string>

#include "game/state/ActivityTally.h"
#include "game/state/Announcements.h"
#include "game/state/AttributeSheet.h"
#include "game/state/Belongings.h"
#include "game/state/Conditions.h"
#include "game/state/Conversation.h"
#include "game/state/CourtRank.h"
#include "game/state/Disposition.h"
#include "game/state/GameCalendar.h"
#include "game/state/HalfMonthSchedule.h"
#include "game/state/ShopStock.h"
#include "game/state/StateRules.h"
#include "qel/core/QelString.h"

class DaughterRecord {
public:
    static constexpr int32_t kDisaster = 9999;  // the outcome of a disastrous activity

    // Clothes that suit an activity: +5 to the success score while worn for it.
    struct SuitedClothes {
        int32_t clothes;
        int32_t activity;
    };
    static constexpr SuitedClothes kSuitedClothes[4] = {{0, 5}, {0, 16}, {6, 4}, {6, 17}};
    static constexpr int32_t kSuitedClothesBonus = 5;

    // Sickness chances in percent and the clothes that lower them.
    struct ClothesModifier {
        int32_t clothes;
        int32_t modifier;
    };
    static constexpr int32_t kColdChanceWinter = 25;
    static constexpr int32_t kColdChanceOtherwise = 10;
    static constexpr ClothesModifier kWinterClothes[3] = {{3, -10}, {4, -20}, {5, -30}};
    static constexpr int32_t kHeatChanceSpring = 20;
    static constexpr int32_t kHeatChanceSummer = 30;
    static constexpr ClothesModifier kSummerClothes[2] = {{1, -10}, {2, -20}};
    static constexpr int32_t kProtectingGift = 2;  // 避邪玉佩 keeps both sicknesses away

    // Jobs opened by effective attributes (job 1, 4, 5, 6, 7); the others follow the age band.
    struct JobRequirement {
        int32_t job;
        int32_t attribute;
        int32_t moreThan;  // effective value must exceed this
        int32_t olderThan;  // age must exceed this (0: any age)
    };
    static constexpr JobRequirement kJobRequirements[5] = {
        {1, AttributeSheet::Virtue, 50, 0},      {4, AttributeSheet::Charm, 50, 0},
        {5, AttributeSheet::Physique, 50, 0},    {6, AttributeSheet::Intellect, 80, 14},
        {7, AttributeSheet::Artistry, 100, 14},
    };
    static constexpr int32_t kChildJobs[2] = {0, 2};  // closed from age band 1 on

    static constexpr int32_t kPalaceAge = 14;
    static constexpr int32_t kPalaceRank = 1;

    DaughterRecord();
    DaughterRecord(const DaughterRecord& other);
    DaughterRecord& operator=(const DaughterRecord& other);
    virtual ~DaughterRecord() = default;

    // A new game for guardian 0..2: the whole record back to its construction values, then the
    // guardian's start attributes, stamina and money. False (nothing changed) for another guardian.
    bool NewGame(int32_t guardian);
    // Levels and points of the three scales, the magic's override and the success score.
    void RecomputeLevels();
    // Run at the start of every half month.
    void UpdateJobAvailability();
    void UpdateShopStock();
    void DrawSickness();
    // At month 1, day 1 of the year she turns 14: court clothes in, commoner clothes out, rank 1.
    // True when it happened now. Called by the end of a half month after the calendar advance.
    bool EnterPalace();
    // The start of a half month: new plan, sickness, jobs, shops, luck and mood.
    void StartHalfMonth();
    // True when the clothes worn suit the given activity.
    bool ClothesSuit(int32_t activity) const;

    // The save file (rui%02d.sav); both report failure without changing anything on disk or here.
    bool Save(const char* path) const;
    bool Load(const char* path);

    // Defined with the raising rules in game/sim.
    uint8_t RunNextActivity();  // 1 success, 0 failure, 255 the plan is used up
    void EndHalfMonth();
    void CheckAnnouncements();
    void UseMagic(int32_t kind);
    bool PromotionDue();
    bool FestivalDue();
    int32_t LifeStage() const;
    bool MeetPrince();  // fills scratch[0] and scratch[1] with the two meeting lines (shown, UTF-8)
    bool OfferGift(int32_t keepsake);
    bool AskAdvice(int32_t lessonKind);
    int32_t ChooseEnding() const;

    // Header fields.
    int32_t luckLevel = 0;
    int32_t moodLevel = 0;
    int32_t affectionLevel = 0;
    int32_t fortuneInsight = -1;
    int32_t mannersInsight = -1;
    uint8_t miniGameResult = 0;
    int32_t outcome = 0;
    int32_t currentActivity = 0;
    int32_t slotIndex = 0;
    int32_t restDays = 0;
    int32_t successScore = 0;
    uint8_t halfMonthStarting = 0;
    uint8_t holidayTaken = 0;
    double gainFactor = 1.0;
    double wageFactor = 1.0;
    int32_t pocketMoney = 0;
    int32_t giftOffered = state_rules::kNone;
    std::string scratch[2];
    uint8_t cold = 0;
    uint8_t heatFaint = 0;
    int32_t periodsWithoutHoliday = 0;
    int32_t metPrinceThisYear = 0;
    int32_t princeMeetings = 0;
    uint8_t musicOn = 1;

    // The parts.
    AttributeSheet attributes;
    HalfMonthSchedule schedule;
    ActivityTally tally;
    Belongings belongings;
    Disposition disposition;
    Ailments ailments;
    GameCalendar calendar;
    MagicUse magic;
    ShopStock shop;
    CourtRank court;
    GreetingState greeting;
    TalkState talk;
    Announcements announcements;

private:
    void SeatParts();
};
