#pragma once
// The pseudo-language qps, made from the reference texts by a fixed rule, so that a screen shows at
// a glance which of its words did not come from a catalogue and which box is too narrow:
// - each reference character becomes accented Latin letters (a CJK character two of them, chosen by
//   its code point; an ASCII letter its accented form), two characters making one word;
// - Chinese punctuation becomes its Latin form followed by a space, so lines can break;
// - placeholders {0}..{9} and line breaks stay as they are;
// - the whole is made 40 % longer with filler letters and put in brackets: [ ... ];
// - a text without a letter (a lone mark such as ？ or ▼, a pattern of placeholders and digits) keeps
//   its Latin punctuation and symbols as they are, unbracketed: it has no words to lengthen.
#include <string>

namespace pseudo {

std::string Pseudo(const std::string& utf8);

}  // namespace pseudo
