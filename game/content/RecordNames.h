#pragma once
// The names of the record's values and of the guardians as every screen shows them: the main
// screen's status and hints, the growth chart, the save lists, the opening. One reference each, so
// a name reads the same everywhere.
#include "game/content/Text.h"

namespace content {

// Attributes 0..5, then stamina (6) and money (7), in the record's order.
inline constexpr Text kValueNames[8] = {
    TEXT("record value", "道德"), TEXT("record value", "智慧"), TEXT("record value", "體魄"),
    TEXT("record value", "氣質"), TEXT("record value", "才藝"), TEXT("record value", "魅力"),
    TEXT("record value", "體力"), TEXT("record value", "金錢"),
};

// Guardians 0 crane, 1 turtle, 2 rabbit.
inline constexpr Text kGuardianNames[3] = {
    TEXT("guardian", "仙鶴"),
    TEXT("guardian", "靈龜"),
    TEXT("guardian", "玉兔"),
};

// Court ranks 0..5 (CourtRank::kRankMax the last), as the promotion and the prince's lines name them.
inline constexpr Text kRankNames[6] = {
    TEXT("court rank", "百姓"), TEXT("court rank", "才人"), TEXT("court rank", "美人"),
    TEXT("court rank", "婕妤"), TEXT("court rank", "昭儀"), TEXT("court rank", "貴妃"),
};

}  // namespace content
