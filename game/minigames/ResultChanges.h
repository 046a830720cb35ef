#pragma once
// The line under a mini-game's result that says what the result changed in the record, in the
// language in use: the six attributes grouped by size of change, largest rise first ("智慧+5 氣質+3
// 體魄魅力-1"), or "六項屬性各+5" when all six moved alike, then the money.
#include <string>

class AttributeSheet;

std::string ResultChanges(const AttributeSheet& before, const AttributeSheet& after);
