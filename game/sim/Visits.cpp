// A visit to a sage who receives: the keepsake offered for his gift, or his advice when asked.
#include "game/sim/Visits.h"

#include "game/shell/Language.h"
#include "game/sim/RaisingRules.h"
#include "game/state/DaughterRecord.h"

namespace visits {

int32_t SageOfVisit(int32_t kind) {
    return raising_rules::CategoryOf(kind) == raising_rules::Category::Visit ? kind - raising_rules::kFirstVisit : -1;
}

std::string AdviceQuestion(int32_t sage) {
    if (sage < 0 || sage >= kSageCount) return std::string();
    const Sage& s = kSages[sage];
    return lang::Format(lang::Shown(kAdviceQuestion), {lang::Shown(s.subjects[0].name), lang::Shown(s.subjects[1].name)});
}

int32_t SubjectLesson(int32_t sage, int32_t answer) {
    if (sage < 0 || sage >= kSageCount || answer < 0 || answer > 1) return state_rules::kNone;
    return kSages[sage].subjects[answer].lessonKind;
}

}  // namespace visits

bool DaughterRecord::OfferGift(int32_t keepsake) {
    giftOffered = keepsake;
    const int32_t sage = visits::SageOfVisit(currentActivity);
    // Only the keepsake this sage treasures, and only one she still has, brings his gift.
    if (sage < 0 || keepsake != sage || !belongings.keepsakeOwned[keepsake]) return false;
    belongings.keepsakeOwned[keepsake] = 0;
    belongings.giftEver[keepsake] = 1;
    belongings.giftOwned[keepsake] = 1;
    attributes.AddBonus(visits::kSages[sage].attribute, visits::kGiftBonus);
    if (keepsake == visits::kPriceGift) shop.priceFactor = visits::kGiftPriceFactor;
    return true;
}

bool DaughterRecord::AskAdvice(int32_t lessonKind) {
    const int32_t sage = visits::SageOfVisit(currentActivity);
    if (sage < 0 || lessonKind != visits::kSages[sage].rightLesson) return false;
    attributes.Add(visits::kSages[sage].attribute, visits::kAdviceBonus);
    return true;
}
