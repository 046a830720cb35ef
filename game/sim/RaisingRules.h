#pragma once
// The raising rules of a half month as tables: what each activity gives and costs, how its outcome
// is drawn, what tonics and fasting cure, the guardian's magic, the study rewards and the dates of
// the calendar events. Short functions in game/sim read them; the main screen calls the helpers at
// the end of this file for the parts of its scenes that change the record.
#include <cstdint>
#include <initializer_list>
#include <span>

#include "game/state/StateRules.h"

class DaughterRecord;

namespace raising_rules {

using state_rules::kNone;

// ---------------------------------------------------------------- activities

inline constexpr int32_t kKindCount = 37;
inline constexpr int32_t kFirstLesson = 8;
inline constexpr int32_t kFirstSoupCooking = 18;
inline constexpr int32_t kTemple = 22;
inline constexpr int32_t kFasting = 23;
inline constexpr int32_t kFirstTonic = 24;
inline constexpr int32_t kFirstVisit = 30;
inline constexpr int32_t kHoliday = 36;

enum class Category { Job, Lesson, SoupCooking, Temple, Fasting, Tonic, Visit, Holiday, None };

constexpr Category CategoryOf(int32_t kind) {
    if (kind < 0 || kind >= kKindCount) return Category::None;
    if (kind < kFirstLesson) return Category::Job;
    if (kind < kFirstSoupCooking) return Category::Lesson;
    if (kind < kTemple) return Category::SoupCooking;
    if (kind == kTemple) return Category::Temple;
    if (kind == kFasting) return Category::Fasting;
    if (kind < kFirstVisit) return Category::Tonic;
    if (kind < kHoliday) return Category::Visit;
    return Category::Holiday;
}

// One row of the activity table: deltas of the six attributes, stamina, money, and days taken.
struct ActivityRow {
    int32_t attributes[6];  // virtue, intellect, physique, grace, artistry, charm
    int32_t stamina;
    int32_t money;
    int32_t days;
};

inline constexpr ActivityRow kActivities[kKindCount] = {
    {{0, 0, 1, -1, 0, -1}, -30, 30, 1},      // 0 農耕
    {{1, 0, 0, -1, -1, 0}, -15, 60, 1},      // 1 料理
    {{1, -1, 0, 1, 0, -2}, -20, 30, 2},      // 2 幫傭
    {{1, -1, -1, -1, 1, 0}, -10, 60, 2},     // 3 女紅
    {{-1, -1, 0, 1, -1, 1}, -20, 150, 3},    // 4 表演
    {{-1, -1, 2, 0, -1, 1}, -30, 150, 3},    // 5 狩獵
    {{-1, 1, -1, 0, 1, -1}, -15, 200, 5},    // 6 教學
    {{-1, 0, -1, 2, -1, 2}, -20, 200, 5},    // 7 政務
    {{3, 0, -1, -1, 1, 0}, -5, -10, 1},      // 8 針織
    {{3, 0, 1, 0, -1, -1}, -5, -10, 1},      // 9 鑽研廚藝
    {{0, 5, -1, 3, 0, -1}, -5, -30, 1},      // 10 文學
    {{0, 3, 1, 0, -1, -1}, -5, -30, 1},      // 11 易理
    {{0, 1, -1, 3, 0, -1}, -5, -60, 2},      // 12 禮教
    {{-1, -1, -1, 3, -1, 5}, -5, -60, 2},    // 13 妝扮
    {{0, -1, 0, -1, 5, 3}, -10, -60, 2},     // 14 琴藝
    {{-1, 1, 0, -1, 3, 0}, -10, -60, 2},     // 15 書畫
    {{-1, -1, 5, 3, -1, 3}, -15, -100, 3},   // 16 騎射
    {{-1, -1, 3, 3, 3, 3}, -15, -100, 3},    // 17 舞蹈
    {{0, 0, 0, 0, 0, 0}, -5, -10, 1},        // 18 烹調藥膳 (soup 0)
    {{0, 0, 0, 0, 0, 0}, -5, -10, 1},        // 19 烹調藥膳 (soup 1)
    {{0, 0, 0, 0, 0, 0}, -5, -10, 1},        // 20 烹調藥膳 (soup 2)
    {{0, 0, 0, 0, 0, 0}, -5, -10, 1},        // 21 烹調藥膳 (soup 3)
    {{0, 0, 0, 0, 0, 0}, -10, 0, 3},         // 22 上香
    {{0, 0, 0, 0, 0, 0}, 50, -30, 3},        // 23 齋戒
    {{0, 0, 0, 0, 0, 0}, 30, -50, 1},        // 24 進補 強身湯
    {{0, 0, 0, 0, 0, 0}, 20, -50, 1},        // 25 進補 補血湯
    {{0, 0, 0, 0, 0, 0}, 30, -50, 1},        // 26 進補 降火湯
    {{0, 0, 0, 0, 0, 0}, 20, -50, 1},        // 27 進補 明目湯
    {{0, 0, 0, 0, 0, 0}, 100, -50, 1},       // 28 進補 十全大補湯
    {{0, 0, 0, 0, 0, 0}, 40, -50, 1},        // 29 進補 美白潤膚湯
    {{0, 0, 0, 0, 0, 0}, -20, -50, 1},       // 30 拜訪 嵇鳴琴
    {{0, 0, 0, 0, 0, 0}, -20, -50, 1},       // 31 拜訪 顧丹青
    {{0, 0, 0, 0, 0, 0}, -20, -50, 1},       // 32 拜訪 葛懸壺
    {{0, 0, 0, 0, 0, 0}, -20, -50, 1},       // 33 拜訪 悟澄
    {{0, 0, 0, 0, 0, 0}, -20, -50, 1},       // 34 拜訪 狐仙
    {{0, 0, 0, 0, 0, 0}, -20, -50, 1},       // 35 拜訪 費觀星
    {{-1, -1, -1, -1, -1, -1}, 0, 0, 1},     // 36 休假
};

// The row of a kind, or null for anything outside 0..36 (a damaged plan).
constexpr const ActivityRow* RowOf(int32_t kind) {
    return kind >= 0 && kind < kKindCount ? &kActivities[kind] : nullptr;
}

// ---------------------------------------------------------------- outcome

inline constexpr int32_t kDisaster = 9999;
inline constexpr int32_t kOutcomeDraw = 10;  // r = rand() % 10

// Bands of the success score, scanned from the top: the first band whose lowest score the score
// reaches decides. The outcome is `hit` when r lies on the named side of the pivot, else `miss`.
struct OutcomeBand {
    int32_t lowestScore;
    bool hitAbovePivot;  // r > pivot (else r < pivot)
    int32_t pivot;
    int32_t hit;
    int32_t miss;
};
inline constexpr OutcomeBand kOutcomeBands[4] = {
    {6, true, 6, 1, 2},
    {1, false, 7, 1, 0},
    {-4, false, 3, 1, 0},
    {INT32_MIN, true, 2, kDisaster, 0},
};

constexpr int32_t OutcomeOf(int32_t successScore, int32_t r) {
    for (const OutcomeBand& band : kOutcomeBands) {
        if (successScore < band.lowestScore) continue;
        const bool hit = band.hitAbovePivot ? r > band.pivot : r < band.pivot;
        return hit ? band.hit : band.miss;
    }
    return 0;
}

// ---------------------------------------------------------------- relief: tonics, fasting, holiday

// What each tonic soup cures and which since-rest counts it clears (its stamina is in the table).
struct TonicRow {
    int32_t curesAilment;  // ailment type, or kNone
    int32_t resets[3];     // activity kinds, kNone for none
};
inline constexpr TonicRow kTonics[6] = {
    {5, {15, 14, 6}},
    {0, {10, 17, 4}},
    {1, {13, 11, 12}},
    {2, {8, 3, 7}},
    {kNone, {kNone, kNone, kNone}},
    {4, {16, 0, 5}},
};

inline constexpr int32_t kFastingKeepsCounts[3] = {6, 14, 15};  // fasting leaves these since-rest counts
inline constexpr int32_t kFastingLeavesBodyType = 5;            // 消瘦 is not cured by fasting
inline constexpr int32_t kFastingMood = 3;
inline constexpr int32_t kStreakLimit = 3;  // more tonics or fastings in a row than this bring an ailment
inline constexpr int32_t kTonicStreakAilment = 4;
inline constexpr int32_t kFastingStreakAilment = 5;

inline constexpr int32_t kPocketMoney[5] = {0, 30, 50, 100, 300};
inline constexpr int32_t kHolidayStaminaLowest = 50;
inline constexpr int32_t kHolidayStaminaSpread = 51;  // + rand() % 51

// Wishes the daughter may have (the talk's wish kinds) that an activity fulfils.
inline constexpr int32_t kHolidayWish = 2;
inline constexpr int32_t kVisitWish = 3;
inline constexpr int32_t kWishAffection = 2;

// Sage i receives in months i + 1 and i + 7.
constexpr bool SageReceives(int32_t sage, int32_t month) { return month == sage + 1 || month == sage + 7; }

// ---------------------------------------------------------------- the guardian's magic

inline constexpr int32_t kMagicKinds = 6;
inline constexpr int32_t kMagicCostSpread = 5;  // each attribute loses rand() % 5 + 1
struct RandomGain {
    int32_t lowest;
    int32_t spread;  // lowest + rand() % spread
};
inline constexpr RandomGain kZealStamina = {10, 91};
inline constexpr RandomGain kAlchemyMoney = {10, 291};

// ---------------------------------------------------------------- the end of a half month

inline constexpr int32_t kRestStamina = 30;
inline constexpr int32_t kColdStamina = -20;
inline constexpr int32_t kGiftStamina = 5;  // with gift 2 (避邪玉佩)
struct GiftBlessing {
    int32_t gift;
    int32_t moodGain;
    int32_t luckGain;
};
inline constexpr GiftBlessing kGiftBlessings[2] = {{0, 2, 0}, {3, 0, 2}};
inline constexpr int32_t kStaminaGift = 2;
inline constexpr int32_t kNoHolidayAnnounced = 3;  // half months in a row without a holiday
inline constexpr int32_t kNoHolidayPenaltyFrom = 4;
inline constexpr int32_t kNoHolidayAffection = 2;
inline constexpr int32_t kGreetingKeptTarget = 4;
inline constexpr int32_t kGreetingIgnoredTarget = 2;
inline constexpr int32_t kBigWishRise = 30;

// ---------------------------------------------------------------- announcements

// What a study announcement gives when its line is shown.
enum class Reward { Clothes, Recipes, Keepsake, FortuneInsight, MannersInsight };

// A lifetime count of `lesson` in moreThan+1..upTo raises `announcement` while the reward is not yet
// had. The count ranges and the clothes condition let at most one row of a lesson hold at a time.
struct StudyReward {
    int32_t announcement;
    int32_t lesson;
    int32_t moreThan;
    int32_t upTo;
    Reward reward;
    int32_t item;       // clothes, first recipe, keepsake or insight level
    int32_t secondItem;  // the second recipe, or kNone
    int32_t needsClothesEver;  // clothes that must have been owned once, or kNone
};
inline constexpr int32_t kNoLimit = INT32_MAX;
inline constexpr StudyReward kStudyRewards[16] = {
    {2, 8, 30, kNoLimit, Reward::Clothes, 1, kNone, kNone},
    {3, 8, 40, kNoLimit, Reward::Clothes, 3, kNone, 1},
    {4, 9, 20, kNoLimit, Reward::Recipes, 0, 1, kNone},
    {5, 9, 30, kNoLimit, Reward::Recipes, 2, 3, kNone},
    {6, 10, 40, kNoLimit, Reward::Keepsake, 3, kNone, kNone},
    {7, 11, 10, 20, Reward::FortuneInsight, 0, kNone, kNone},
    {8, 11, 20, 30, Reward::FortuneInsight, 1, kNone, kNone},
    {9, 11, 30, kNoLimit, Reward::FortuneInsight, 2, kNone, kNone},
    {10, 12, 10, 20, Reward::MannersInsight, 0, kNone, kNone},
    {11, 12, 20, 30, Reward::MannersInsight, 1, kNone, kNone},
    {12, 12, 30, kNoLimit, Reward::MannersInsight, 2, kNone, kNone},
    {13, 13, 40, kNoLimit, Reward::Keepsake, 5, kNone, kNone},
    {14, 14, 40, kNoLimit, Reward::Keepsake, 0, kNone, kNone},
    {15, 15, 40, kNoLimit, Reward::Keepsake, 1, kNone, kNone},
    {16, 16, 40, kNoLimit, Reward::Keepsake, 4, kNone, kNone},
    {17, 17, 40, kNoLimit, Reward::Keepsake, 2, kNone, kNone},
};
inline constexpr int32_t kInsightHeldUpTo = 10;  // insight stays -1 while the lesson count is this or less

// ---------------------------------------------------------------- calendar events

struct FestivalDate {
    int32_t month;
    int32_t day;
    int32_t festival;  // 0 春節, 1 端午, 2 中秋
};
inline constexpr FestivalDate kFestivals[3] = {{1, 1, 0}, {5, 1, 1}, {8, 16, 2}};

inline constexpr int32_t kPromotionMonth = 7;
inline constexpr int32_t kPromotionDay = 1;
inline constexpr int32_t kPromotionAge = 16;
inline constexpr int32_t kPromotionGames = 2;  // 0 bell ringing, 1 dance

struct LifeStageDate {
    int32_t age;  // at month 1, day 1
    int32_t stage;
};
inline constexpr LifeStageDate kLifeStages[3] = {{10, 1}, {14, 2}, {20, 3}};

inline constexpr int32_t kEndingAge = 27;

// A set of months 1..12 as bits.
constexpr uint16_t Months(std::initializer_list<int32_t> months) {
    uint16_t mask = 0;
    for (int32_t m : months) mask = static_cast<uint16_t>(mask | (1u << m));
    return mask;
}
struct PrinceWindow {
    int32_t age;
    uint16_t monthsWithGift;
    uint16_t monthsWithout;
};
inline constexpr PrinceWindow kPrinceWindows[6] = {
    {15, Months({1, 2, 3, 4, 5, 6}), Months({1, 6})},
    {17, Months({8, 9, 10, 11, 12}), Months({8, 12})},
    {19, Months({1, 3, 5}), Months({5})},
    {21, Months({2, 4, 6}), Months({2})},
    {23, Months({9, 11}), Months({11})},
    {25, Months({8, 10, 12}), Months({10})},
};
inline constexpr int32_t kPrinceClothes = 7;  // 鳳凰禮服
inline constexpr int32_t kPrinceGift = 4;     // 媚惑胭脂 widens the windows

// ---------------------------------------------------------------- helpers for the scenes

// Brings on the ailments whose conditions hold (later rows win within a slot).
void CheckAilmentOnset(DaughterRecord& record);

// The announcements shown after a successful lesson of this kind (cooking soups count as cooking),
// in the order they are shown; empty for other kinds.
std::span<const int32_t> LessonAnnouncements(int32_t kind);

// Clears a pending announcement and gives what it brings. False (nothing changed) when it was not pending.
bool TakeAnnouncement(DaughterRecord& record, int32_t index);

// One throw of the divination blocks at the temple: 50 money, then rand() % 3 — 0 luck +5, 1 luck +1,
// 2 nothing. Returns the block drawn (0 聖杯, 1 笑杯, 2 蓋杯).
inline constexpr int32_t kBlockThrowCost = 50;
inline constexpr int32_t kBlockLuck[3] = {5, 1, 0};
int32_t ThrowDivinationBlocks(DaughterRecord& record);

// The holiday's pocket money: paid with affection +1 when the guardian agrees and can pay it.
// True when it was paid (she thanks him), false when she leaves without it.
inline constexpr int32_t kPocketMoneyAffection = 1;
bool SettlePocketMoney(DaughterRecord& record, bool agreed);

// The daughter's question at the yearly promotion for her current rank 1..4, and her request to go
// to the festival of the half month (set by FestivalDue), shown in the language in use (UTF-8), or
// null outside those.
const char* PromotionQuestion(const DaughterRecord& record);
const char* FestivalRequest(const DaughterRecord& record);

}  // namespace raising_rules
