// One seeded life per ending, each played whole by the life player through the real screens (its
// clicks go through the headless host into the views' input path; it only reads the record).
// Each life must end on the ending its strategy aims at; the views it passed through must come in
// the order the game shows them; the record at the end must meet that ending's conditions and
// fail those of every ending tried before it; in the promotion games no answer may come sooner
// than the player's reaction time after its sign.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameHarness.h"

#include "LifePlayer.h"
#include "game/shell/ViewIds.h"

namespace {

constexpr unsigned kSeed = 1;

// Ticks of the trace lines that start with `what` (after "T<tick> ").
struct Timed {
    uint32_t tick;
    std::string what;
};
std::vector<Timed> Lines(const std::string& trace, const std::vector<std::string>& prefixes) {
    std::vector<Timed> found;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const size_t space = line.find(' ');
        if (line.size() < 2 || line[0] != 'T' || space == std::string::npos) continue;
        const std::string what = line.substr(space + 1);
        for (const std::string& p : prefixes)
            if (what.rfind(p, 0) == 0) found.push_back({static_cast<uint32_t>(std::stoul(line.substr(1, space - 1))), what});
    }
    return found;
}

class EndingLifeTest : public test_support::MainScreenTest, public testing::WithParamInterface<int32_t> {};

TEST_P(EndingLifeTest, ASeededLifeEndsOnItsEnding) {
    REQUIRE_GAME_DIR();
    const life_player::Strategy& strategy = life_player::Strategies().at(static_cast<size_t>(GetParam()));
    ASSERT_EQ(strategy.ending, GetParam());
    const char* keep = std::getenv("QEL_SHOT_DIR");
    const life_player::LifeResult life = life_player::PlayLife(strategy, kSeed, keep ? keep : "");
    const DaughterRecord& d = life.record;
    ASSERT_TRUE(life.finished) << life.failure;
    EXPECT_EQ(life.ending, strategy.ending);
    EXPECT_EQ(d.ChooseEnding(), life.ending);
    EXPECT_EQ(life.halfMonths, 17 * 24);
    EXPECT_EQ(d.calendar.age, 27);

    // The record against the rules: the aimed ending's own conditions hold, every earlier one's fail.
    for (int32_t ending = 0; ending < strategy.ending; ++ending) {
        EXPECT_NE(life_player::MissedConditions(ending, d), "") << "ending " << ending << " would come first";
    }
    EXPECT_EQ(life_player::MissedConditions(strategy.ending, d), "");

    // The views in order: the main screen first; a promotion game only from it and back to it;
    // no festival game (the player declines them); the ending last.
    ASSERT_GE(life.views.size(), 2u);
    EXPECT_EQ(life.views.front(), kMainGameViewId);
    EXPECT_EQ(life.views.back(), kEndingViewId);
    int32_t games = 0;
    for (size_t k = 1; k + 1 < life.views.size(); ++k) {
        const uint32_t v = life.views[k];
        if (v == kMainGameViewId) continue;
        EXPECT_TRUE(v == kBellRingingViewId || v == kDanceViewId) << "view " << v << " at " << k;
        EXPECT_EQ(life.views[k - 1], kMainGameViewId) << k;
        EXPECT_EQ(life.views[k + 1], kMainGameViewId) << k;
        ++games;
    }
    EXPECT_EQ(games, life.promotionsPassed + life.promotionsFailed);
    // The court makes her a 才人 at 14; each promotion passed raises her one rank up to the
    // strategy's goal, where she declines the rest.
    EXPECT_EQ(d.court.rank, std::max(1, strategy.promotionsUpTo));
    EXPECT_EQ(life.promotionsPassed, std::max(1, strategy.promotionsUpTo) - 1);

    // In the promotion games every answer follows its sign by the reaction time at least.
    uint32_t signAt = 0;
    bool signShown = false;
    int32_t answers = 0;
    for (const Timed& line : Lines(life.trace, {"bell sign", "bell struck", "dance sign", "dance right", "dance wrong"})) {
        const bool sign = line.what.rfind("bell sign", 0) == 0 || line.what.rfind("dance sign", 0) == 0;
        if (sign) {
            signAt = line.tick;
            signShown = true;
            continue;
        }
        ++answers;
        EXPECT_TRUE(signShown) << line.what;
        EXPECT_GE(line.tick, signAt + life_player::kReactionTicks) << "T" << line.tick << " " << line.what;
    }
    if (games > 0) {
        EXPECT_GT(answers, 0);
    }
}

std::string EndingName(const testing::TestParamInfo<int32_t>& info) {
    return std::string("Ending") + std::to_string(info.param) + "_" +
           [](std::string s) {
               for (char& c : s)
                   if (c == ' ') c = '_';
               return s;
           }(life_player::Strategies().at(static_cast<size_t>(info.param)).name);
}

INSTANTIATE_TEST_SUITE_P(EveryEnding, EndingLifeTest, testing::Range(0, 8), EndingName);

}  // namespace
