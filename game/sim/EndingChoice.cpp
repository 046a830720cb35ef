// The choice of the daughter's future when she has grown up: an ordered series of tests over her
// court rank, the sages' gifts she owns, her effective attributes and her meetings with the prince.
#include <algorithm>
#include <iterator>

#include "game/state/DaughterRecord.h"

namespace {

constexpr int32_t kNoLimit = -1;

// One test of the series; every comparison is strict. A gift index of -1 asks for no gift.
struct EndingTest {
    int32_t ending;
    int32_t minRank;
    int32_t gifts[2];
    int32_t above[6];  // each effective attribute must be greater than this
    int32_t minMeetings;
};

constexpr EndingTest kEndingTests[] = {
    {0, 5, {5, 1}, {900, 900, 900, 900, 900, 900}, 3},
    {1, 5, {2, kNoLimit}, {800, 800, 800, 800, 800, 800}, 1},
    {2, 4, {0, kNoLimit}, {600, 600, 600, 600, 600, 600}, 1},
    {3, 0, {3, kNoLimit}, {800, 500, 500, 500, 500, 500}, 0},
    {4, 0, {4, kNoLimit}, {500, 500, 500, 500, 500, 800}, 0},
    {5, 1, {kNoLimit, kNoLimit}, {400, 400, 400, 400, 400, 400}, 0},
};
constexpr int32_t kColdPalaceEnding = 6;
constexpr int32_t kColdPalaceBelow = 400;
constexpr int32_t kCourtesanEnding = 7;

bool Passes(const DaughterRecord& record, const EndingTest& test, const int32_t (&e)[6]) {
    if (record.court.rank < test.minRank || record.princeMeetings < test.minMeetings) return false;
    for (int32_t gift : test.gifts) {
        if (gift != kNoLimit && !record.belongings.giftOwned[gift]) return false;
    }
    for (int32_t i = 0; i < 6; ++i) {
        if (e[i] <= test.above[i]) return false;
    }
    return true;
}

}  // namespace

int32_t DaughterRecord::ChooseEnding() const {
    int32_t e[6];
    for (int32_t i = 0; i < 6; ++i) e[i] = attributes.Effective(i);
    for (const EndingTest& test : kEndingTests) {
        if (Passes(*this, test, e)) return test.ending;
    }
    const bool allLow = std::all_of(std::begin(e), std::end(e), [](int32_t v) { return v < kColdPalaceBelow; });
    if (court.rank >= 1 && allLow && e[AttributeSheet::Charm] < e[AttributeSheet::Virtue]) return kColdPalaceEnding;
    return kCourtesanEnding;
}
