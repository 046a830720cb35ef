#pragma once
// What the six sages say when the daughter visits and is received: his delight at the keepsake he
// treasures and the gift he returns for it, or his greeting before she asks for advice; and the
// two lines every sage uses to give or refuse advice. UTF-8; convert to Big5 for display.
#include <cstdint>

namespace content {

struct SageLines {
    const char* delight;     // the keepsake he treasures is offered
    const char* returnGift;  // he gives his gift in return
    const char* greeting;    // no exchange: he greets her before the question
};

// Sages 0..5: 嵇鳴琴, 顧丹青, 葛懸壺, 悟澄, 狐仙, 費觀星.
inline constexpr int32_t kSageLineCount = 6;
extern const SageLines kSageLines[kSageLineCount];

// She asked about the subject he is master of, or about another one.
extern const char* const kAdviceAgreed;
extern const char* const kAdviceDeclined;

}  // namespace content
