#pragma once
// What the six sages say when the daughter visits and is received: his delight at the keepsake he
// treasures and the gift he returns for it, or his greeting before she asks for advice; and the
// two lines every sage uses to give or refuse advice, shown through lang::Shown.
#include <cstdint>

#include "game/content/Text.h"

namespace content {

struct SageLines {
    Text delight;        // the keepsake he treasures is offered
    Text returnGift;  // he gives his gift in return
    Text greeting;      // no exchange: he greets her before the question
};

// Sages 0..5: 嵇鳴琴, 顧丹青, 葛懸壺, 悟澄, 狐仙, 費觀星.
inline constexpr int32_t kSageLineCount = 6;
extern const SageLines kSageLines[kSageLineCount];

// She asked about the subject he is master of, or about another one.
extern const Text kAdviceAgreed;
extern const Text kAdviceDeclined;

}  // namespace content
