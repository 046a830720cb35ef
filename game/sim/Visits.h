#pragma once
// The six sages: when each receives, the keepsake he treasures and the gift he returns for it,
// and the two subjects he may be asked about. DaughterRecord::OfferGift and AskAdvice (declared
// with the record) are defined in Visits.cpp.
#include <cstdint>
#include <string>

#include "game/content/Text.h"
#include "game/state/AttributeSheet.h"
#include "game/state/StateRules.h"

class DaughterRecord;

namespace visits {

inline constexpr int32_t kSageCount = 6;  // visit kinds 30..35 are sages 0..5 (raising_rules)
inline constexpr int32_t kGiftBonus = 100;
inline constexpr int32_t kAdviceBonus = 10;
inline constexpr int32_t kPriceGift = 5;  // 天命銅鏡: shop prices × 0.6 from then on
inline constexpr double kGiftPriceFactor = 0.6;

struct Subject {
    content::Text name;  // as the question names it
    int32_t lessonKind;
};

// Sage i treasures keepsake i and returns gift i; when he receives is raising_rules::SageReceives.
struct Sage {
    const char* name;       // UTF-8; also the key of his portrait and the stem of his animations
    int32_t attribute;      // raised by his gift's bonus and his advice
    Subject subjects[2];    // 確定 asks about the first, 取消 about the second
    int32_t rightLesson;    // the subject he is master of
};

inline constexpr Sage kSages[kSageCount] = {
    {"嵇鳴琴", AttributeSheet::Artistry, {{TEXT("visit: subject", "琴藝"), 14}, {TEXT("visit: subject", "書畫"), 15}}, 14},
    {"顧丹青", AttributeSheet::Intellect, {{TEXT("visit: subject", "書畫"), 15}, {TEXT("visit: subject", "易理"), 11}}, 15},
    {"葛懸壺", AttributeSheet::Physique, {{TEXT("visit: subject", "琴藝"), 14}, {TEXT("visit: subject", "舞蹈"), 17}}, 17},
    {"悟澄", AttributeSheet::Virtue, {{TEXT("visit: subject", "文學"), 10}, {TEXT("visit: subject", "禮教"), 12}}, 10},
    {"狐仙", AttributeSheet::Charm, {{TEXT("visit: subject", "妝扮"), 13}, {TEXT("visit: subject", "舞蹈"), 17}}, 13},
    {"費觀星", AttributeSheet::Grace, {{TEXT("visit: subject", "妝扮"), 13}, {TEXT("visit: subject", "易理"), 11}}, 11},
};

inline constexpr content::Text kGiftQuestion = TEXT("visit: question", "要帶什麼禮物嗎？");
// The question of the advice, {0} and {1} the subjects of the two buttons, each on its own line.
inline constexpr content::Text kAdviceQuestion = TEXT("visit: question", "要請教何事呢？\n確定：{0}\n取消：{1}");

// The sage a visit kind goes to, or -1 for any other kind.
int32_t SageOfVisit(int32_t kind);
// The advice question with the sage's two subjects, shown in the language in use (UTF-8); empty
// for no sage.
std::string AdviceQuestion(int32_t sage);
// The lesson kind of the subject the answer (0 確定, 1 取消) asks about, or kNone.
int32_t SubjectLesson(int32_t sage, int32_t answer);

}  // namespace visits
