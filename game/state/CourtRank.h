#pragma once
// The daughter's rank at court: 0 commoner, 1..5 the consort ranks.
#include <algorithm>
#include <cstdint>

#include "game/state/RecordLink.h"

class CourtRank {
public:
    static constexpr int32_t kRankMax = 5;
    // UTF-8; convert with qel::platform::Big5 for display.
    static constexpr const char* kRankNames[6] = {"百姓", "才人", "美人", "婕妤", "昭儀", "貴妃"};

    CourtRank() = default;
    virtual ~CourtRank() = default;

    void SetRank(int32_t value) { rank = std::clamp(value, 0, kRankMax); }
    void Promote() { SetRank(rank + 1); }
    // The name of the current rank (UTF-8); a rank outside 0..5 reads as the nearest end.
    const char* RankName() const { return kRankNames[std::clamp(rank, 0, kRankMax)]; }

    int32_t rank = 0;
    RecordLink owner;
};
