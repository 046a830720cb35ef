// The mini-games' words in the pseudo-language: at the start prompt, during a round and at the
// result, every text each of the five games shows comes from the catalogue and fits its box; the
// widest result line and changes lines fit too.
#include <gtest/gtest.h>

#include "support/GameHarness.h"
#include "support/ShownWords.h"

#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/content/MiniGameLines.h"
#include "game/minigames/BellRingingView.h"
#include "game/minigames/DanceView.h"
#include "game/minigames/DragonBoatView.h"
#include "game/minigames/ResultChanges.h"
#include "game/minigames/TileMatchView.h"
#include "game/minigames/ZitherView.h"
#include "game/shell/Language.h"
#include "game/shell/ShownText.h"
#include "qel/app/QafMessages.h"
#include "qel/platform/PngFile.h"

using namespace qel::platform;

namespace {

using Texts = std::vector<QelOffScreenBuffer::ShownText>;

class MiniGameWordsTest : public test_support::MainScreenTest {
protected:
    void SetUp() override {
        MainScreenTest::SetUp();
        if (test_support::GameDir().empty()) return;
        testing::internal::CaptureStderr();
        inQps = lang::UseLanguage(test_support::GameDir().string(), "qps");
        testing::internal::GetCapturedStderr();
    }
    void TearDown() override {
        testing::internal::CaptureStderr();
        lang::UseLanguage("", "zh_TW");
        testing::internal::GetCapturedStderr();
        MainScreenTest::TearDown();
    }
    void Keep(const std::string& name) {
        int width = 0, height = 0;
        const uint16_t* frame = host->LastFrame(width, height);
        if (frame) WritePng(test_support::ShotDir() + "/" + name, Rgba555(frame, width, height, width * 2));
    }
    bool inQps = false;
};

// A game, how long its round runs at most, and when what it shows is its result: the result
// screen of the tile game, the boat race and the zither; the last second of the promotion games,
// which hand their result to the main screen.
struct GameCase {
    const char* name;
    uint32_t viewId;
    uint32_t roundTicks;
    std::function<bool(GameIntegration&)> showsResult;
};

template <typename View>
View* Find(GameIntegration& inte, uint32_t id) {
    return static_cast<View*>(inte.FindView(id));
}

}  // namespace

TEST_F(MiniGameWordsTest, EveryGameShowsOnlyCatalogueWordsThatFitAtItsStartInItsRoundAndAtItsResult) {
    REQUIRE_GAME_DIR();
    ASSERT_TRUE(inQps);
    const GameCase cases[] = {
        {"tiles", kTileMatchViewId, TileMatchView::kTickLimit + 10,
         [](GameIntegration& i) {
             auto* v = Find<TileMatchView>(i, kTileMatchViewId);
             return v->GetState() == TileMatchView::Finished && v->IsWaitingForClick();
         }},
        {"boat", kDragonBoatViewId, 1000,
         [](GameIntegration& i) {
             auto* v = Find<DragonBoatView>(i, kDragonBoatViewId);
             return v->GetState() == DragonBoatView::Finished && i.IsWaiting();
         }},
        {"zither", kZitherViewId, ZitherView::kGameTicks + 10,
         [](GameIntegration& i) {
             auto* v = Find<ZitherView>(i, kZitherViewId);
             return v->GetState() == ZitherView::kFinished && i.IsWaiting();
         }},
        {"bells", kBellRingingViewId, BellRingingView::kGameTicks,
         [](GameIntegration& i) {
             return Find<BellRingingView>(i, kBellRingingViewId)->GetTicksUsed() == BellRingingView::kGameTicks - 5;
         }},
        {"dance", kDanceViewId, DanceView::kGameTicks,
         [](GameIntegration& i) {
             return Find<DanceView>(i, kDanceViewId)->GetRound().ticksUsed == DanceView::kGameTicks - 5;
         }},
    };
    constexpr uint32_t kStartTick = 8, kRoundTick = 40;
    for (const GameCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartMainScreen("", {}, 5);
        ASSERT_TRUE(game->integration.PushStatus(c.viewId));
        ASSERT_TRUE(RunToTick(kStartTick));
        const Texts start = game->buffer.ShownTexts();
        test_support::ExpectCatalogueWordsThatFit(start, std::string(c.name) + " start");
        // The prompt, its help tip and the click cue, and the countdown of the games that have one.
        EXPECT_GE(start.size(), 3u);
        std::set<std::string> shownWords;
        for (const auto& t : start) {
            std::istringstream words(t.utf8);
            for (std::string w; words >> w;) shownWords.insert(w);
        }
        std::istringstream promptWords(lang::Shown(content::kMiniGameStartPrompt));
        for (std::string w; promptWords >> w;) EXPECT_EQ(shownWords.count(w), 1u) << "the prompt's word " << w;
        Keep(std::string("qps_") + c.name + "_start.png");

        game->integration.DispatchHostMessage(HostMessage{WM_LBUTTONDOWN, MK_LBUTTON, 320, 240});
        ASSERT_TRUE(RunToTick(kRoundTick));
        test_support::ExpectCatalogueWordsThatFit(game->buffer.ShownTexts(), std::string(c.name) + " round");
        Keep(std::string("qps_") + c.name + "_round.png");

        // Looked at on the first tick the result shows, inside the result's wait where there is one.
        Texts result;
        bool seen = false;
        std::function<void()> watch = [&] {
            if (c.showsResult(game->integration)) {
                seen = true;
                result = game->buffer.ShownTexts();
                Keep(std::string("qps_") + c.name + "_result.png");
                return;
            }
            host->probeTick = host->CurrentTick() + 1;
            host->probe = watch;
        };
        host->probeTick = kRoundTick + 1;
        host->probe = watch;
        RunToTick(kRoundTick + c.roundTicks);
        ASSERT_TRUE(seen);
        test_support::ExpectCatalogueWordsThatFit(result, std::string(c.name) + " result");
        if (c.viewId == kTileMatchViewId || c.viewId == kZitherViewId || c.viewId == kDragonBoatViewId) {
            EXPECT_FALSE(result.empty());
        }
    }
}

// The result line with the most money the tiles can pay, and the changes lines of the results the
// festival games give, including one where a cap breaks the six into groups, fit their boxes.
TEST_F(MiniGameWordsTest, TheWidestResultAndChangesLinesFitTheirBoxes) {
    REQUIRE_GAME_DIR();
    ASSERT_TRUE(inQps);
    StartMainScreen("", {}, 5);
    qel::platform::Font& font = game->integration.textFont;
    const lang::Script script = lang::Current().script;
    // Set as the dialog sets it: two rows at most, each within the row's box.
    const auto fitsRows = [&](const std::string& text, long box) {
        const std::vector<std::string> rows = BreakShownLines(text, script, box, 0, font);
        bool fits = rows.size() <= 2;
        for (const std::string& row : rows) fits = fits && font.Utf8Width(row) <= box;
        return fits;
    };
    const std::string result = lang::Format(lang::Shown(content::kTileMatchResult), {"570"});
    EXPECT_TRUE(fitsRows(result, MiniGameView::kSpacedLineBoxWidth)) << result;

    struct Change {
        int32_t attributes[6];
        int32_t money;
    };
    const AttributeSheet before = Record().attributes;
    const Change changes[] = {
        {{5, 5, 5, 5, 5, 5}, 300}, {{-1, -1, -1, -1, -1, -1}, 0}, {{5, 5, 5, 5, 5, 5}, 600},
        {{-1, -1, -1, -1, -1, -1}, 120}, {{0, 0, 0, 0, 0, 0}, 0},
        // Capped at the top or held at zero: the changed ones listed by name.
        {{5, 5, 5, 5, 5, 0}, 600}, {{0, -1, -1, -1, -1, -1}, 120}, {{5, 0, 5, 0, 5, 0}, 300},
    };
    for (const Change& c : changes) {
        AttributeSheet after = before;
        for (int32_t i = 0; i < 6; ++i) after.base[i] += c.attributes[i];
        after.money += c.money;
        const std::string line = ResultChanges(before, after);
        EXPECT_EQ(test_support::FirstCjk(line), 0u) << line;
        EXPECT_TRUE(fitsRows(line, MiniGameView::kChangesBoxWidth)) << line;

    }
}
