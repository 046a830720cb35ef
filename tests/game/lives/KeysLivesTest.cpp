// A whole seeded life played without the mouse: once by the keyboard only (the arrows walk the
// main screen's focus, Enter chooses, Escape is the right button, the promotion games by their
// keys) and once by the pad only (the D-pad, A, B and the shoulders as the pad's own key
// messages). Each must reach the ending its strategy aims at through the same screens as the
// mouse life, having sent no message of any other input.
#include <gtest/gtest.h>

#include <string>

#include "support/GameHarness.h"

#include "LifePlayer.h"
#include "game/shell/ViewIds.h"

namespace {

constexpr unsigned kSeed = 1;

struct Case {
    const char* name;
    life_player::InputMode mode;
    int32_t ending;  // the strategy played: the one that aims at this ending
};

const Case kCases[] = {
    {"KeysOnly", life_player::InputMode::Keys, 5},
    {"PadOnly", life_player::InputMode::Pad, 5},
};

class KeysLifeTest : public test_support::MainScreenTest, public testing::WithParamInterface<Case> {};

TEST_P(KeysLifeTest, ASeededLifeWithoutTheMouseEndsOnItsEnding) {
    REQUIRE_GAME_DIR();
    const Case& c = GetParam();
    const life_player::Strategy& strategy = life_player::Strategies().at(static_cast<size_t>(c.ending));
    const life_player::LifeResult life = life_player::PlayLife(strategy, kSeed, "", c.mode);
    const DaughterRecord& d = life.record;
    ASSERT_TRUE(life.finished) << life.failure;
    EXPECT_EQ(life.ending, strategy.ending);
    EXPECT_EQ(d.ChooseEnding(), life.ending);
    EXPECT_EQ(life.halfMonths, 17 * 24);
    EXPECT_EQ(d.calendar.age, 27);
    EXPECT_EQ(life_player::MissedConditions(strategy.ending, d), "");

    // Only the mode's own input was sent, and plenty of it.
    EXPECT_EQ(life.mouseMessages, 0);
    const bool pad = c.mode == life_player::InputMode::Pad;
    EXPECT_EQ(pad ? life.keyPresses : life.padPresses, 0);
    EXPECT_GT(pad ? life.padPresses : life.keyPresses, 17 * 24);

    // The screens as the mouse life passes them: the main screen, promotion games from it and
    // back to it, the ending last; each promotion passed raises her a rank up to the goal.
    ASSERT_GE(life.views.size(), 2u);
    EXPECT_EQ(life.views.front(), kMainGameViewId);
    EXPECT_EQ(life.views.back(), kEndingViewId);
    int32_t games = 0;
    for (size_t k = 1; k + 1 < life.views.size(); ++k) {
        if (life.views[k] == kMainGameViewId) continue;
        EXPECT_TRUE(life.views[k] == kBellRingingViewId || life.views[k] == kDanceViewId) << life.views[k];
        ++games;
    }
    EXPECT_EQ(games, life.promotionsPassed + life.promotionsFailed);
    EXPECT_EQ(d.court.rank, std::max(1, strategy.promotionsUpTo));
    // The focus was walked by arrows: the trace names where it went and what Enter chose.
    EXPECT_NE(life.trace.find("focus run"), std::string::npos);
    EXPECT_NE(life.trace.find("choose run"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(WithoutTheMouse, KeysLifeTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
