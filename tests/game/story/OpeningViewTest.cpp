// The opening run headless on the default game data ($QEL_TEST_GAME_DIR, set by ./test.sh):
// the skip by click, the choice of guardian, the unskipped timing and the rising narration.
#include <gtest/gtest.h>

#include "support/GameHarness.h"
#include "support/ShownTextChecks.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/content/OpeningNarration.h"
#include "game/sim/Hints.h"
#include "game/shell/Language.h"
#include "game/shell/GameApp.h"
#include "game/shell/GameIntegration.h"
#include "game/shell/ViewIds.h"
#include "game/sim/GameFlowControl.h"
#include "game/story/OpeningView.h"
#include "qel/anim/QelAnimSet.h"
#include "qel/audio/QelAudio.h"
#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/core/QelString.h"
#include "qel/platform/HeadlessHost.h"
#include "qel/platform/PngFile.h"
#include "qel/platform/TrackPlayer.h"

using namespace qel::platform;
namespace fs = std::filesystem;

namespace {

using Game = test_support::GameObjects;
using test_support::GameDir;
using test_support::ShotDir;

using P = OpeningView::Picture;
constexpr P kArrows[] = {OpeningView::TurtleArrow, OpeningView::RabbitArrow, OpeningView::CraneArrow};
constexpr P kCloseUps[] = {OpeningView::RabbitCloseUp, OpeningView::CraneCloseUp, OpeningView::TurtleCloseUp};

class OpeningTest : public ::testing::Test {
protected:
    // Starts the game objects on the headless host and makes the opening current at tick 0.
    void Start(const std::string& scriptText, bool musicOn = true) {
        test_support::StopObjects(game);
        host = std::make_unique<HeadlessHost>(test_support::Script(scriptText), 3000);
        game = std::make_unique<Game>();
        test_support::StartObjects(*game, *host);
        GameIntegration& inte = game->integration;
        inte.daughter.musicOn = musicOn ? 1 : 0;
        view = static_cast<OpeningView*>(inte.FindView(kOpeningViewId));
        ASSERT_TRUE(inte.PushStatus(kOpeningViewId));
    }

    void TearDown() override { test_support::StopObjects(game); }

    // Routes host messages until `done` holds; false when the host's tick limit came first.
    bool RunUntil(const std::function<bool()>& done) {
        try {
            while (!done()) game->integration.DispatchHostMessage(host->WaitMessage());
        } catch (const HostQuit&) {
            return false;
        }
        return true;
    }
    bool RunToTick(uint32_t tick) {
        return RunUntil([&] { return host->CurrentTick() >= tick; });
    }

    bool Visible(P p) const { return game->buffer.IsSpriteVisible(view->GetPictureSprite(p)) == 1; }
    Point<long> Where(P p) const { return game->buffer.GetSpriteCoordinate(view->GetPictureSprite(p)); }
    size_t VisibleTextLines() const {
        size_t n = 0;
        for (size_t i = 0; i < OpeningView::kTextLineCount; ++i)
            n += game->buffer.IsSpriteVisible(view->GetTextLine(i)) == 1;
        return n;
    }

    // The choice screen: the apparition at (160, 0) and the three arrows, nothing else of the story.
    void ExpectChoiceScreen() {
        EXPECT_EQ(view->GetScene(), OpeningView::kChoiceScene);
        EXPECT_TRUE(Visible(OpeningView::Apparition));
        EXPECT_EQ(Where(OpeningView::Apparition).x, 160);
        EXPECT_EQ(Where(OpeningView::Apparition).y, 0);
        for (P arrow : kArrows) EXPECT_TRUE(Visible(arrow)) << arrow;
        for (P p : kCloseUps) EXPECT_FALSE(Visible(p)) << p;
        EXPECT_FALSE(Visible(OpeningView::Background));
        EXPECT_FALSE(game->buffer.IsSpriteVisible(view->GetSpeechSprite()));
        EXPECT_EQ(VisibleTextLines(), 0u);
    }

    std::unique_ptr<HeadlessHost> host;
    std::unique_ptr<Game> game;
    OpeningView* view = nullptr;
};

}  // namespace

TEST_F(OpeningTest, EveryPictureOfTheOpeningIsInItsPackage) {
    REQUIRE_GAME_DIR();
    Start("");
    for (size_t p = 0; p < OpeningView::kPictureCount; ++p)
        EXPECT_TRUE(view->GetPictureSprite(static_cast<P>(p)).IsValid()) << "picture " << p;
    // Only the background shows at first, with the first narration below the screen's bottom.
    for (size_t p = 1; p < OpeningView::kPictureCount; ++p) EXPECT_FALSE(Visible(static_cast<P>(p))) << p;
    EXPECT_TRUE(Visible(OpeningView::Background));
    EXPECT_GT(VisibleTextLines(), 0u);
    EXPECT_EQ(game->buffer.GetSpriteCoordinate(view->GetTextLine(0)).y, 480);
}

TEST_F(OpeningTest, AClickSkipsToTheChoiceAndTheTurtlesArrowStartsHerGame) {
    REQUIRE_GAME_DIR();
    // A skip in scene 0, a click beside the arrows, a right click on one, then the turtle's arrow.
    Start("20 lclick 300 200\n30 lclick 5 5\n31 rclick 379 46\n40 lclick 379 46\n");
    ASSERT_TRUE(RunToTick(21));
    ExpectChoiceScreen();

    ASSERT_TRUE(RunToTick(35));
    EXPECT_EQ(view->GetScene(), OpeningView::kChoiceScene);
    EXPECT_EQ(game->integration.GetCurrentStatus(), static_cast<uint32_t>(kOpeningViewId));
    EXPECT_EQ(game->integration.daughter.attributes.stamina, 0);

    ASSERT_TRUE(RunUntil([&] { return game->integration.GetCurrentStatus() == kMainGameViewId; }));
    // The choice shows for a second, its animation for five more; then the main screen.
    EXPECT_NEAR(static_cast<double>(host->CurrentTick()), 100.0, 2.0);
    const DaughterRecord& d = game->integration.daughter;
    EXPECT_EQ(d.attributes.guardian, 1);
    EXPECT_EQ(d.attributes.base[0], 30);
    EXPECT_EQ(d.attributes.stamina, 120);
    EXPECT_EQ(d.attributes.money, 300);
    EXPECT_EQ(game->integration.GetStatusAt(game->integration.GetStatusDepth() - 1),
              static_cast<uint32_t>(kMainGameViewId));
}

TEST_F(OpeningTest, EachArrowChoosesItsGuardianEvenOnItsMaskColouredCorner) {
    REQUIRE_GAME_DIR();
    struct Case {
        P arrow;
        int32_t guardian;
        int32_t virtue, stamina;
    };
    const Case cases[] = {{OpeningView::CraneArrow, 0, 20, 80}, {OpeningView::RabbitArrow, 2, 10, 100}};
    for (const Case& c : cases) {
        Start("");
        view->OnLButtonDown(0, 300, 200);
        ASSERT_EQ(view->GetScene(), OpeningView::kChoiceScene);
        const Point<long> at = Where(c.arrow);
        // The top-left pixel of the arrow's box: the hit test ignores the mask.
        view->OnLButtonDown(0, at.x, at.y);
        EXPECT_EQ(game->integration.GetCurrentStatus(), static_cast<uint32_t>(kMainGameViewId));
        EXPECT_EQ(game->integration.daughter.attributes.guardian, c.guardian);
        EXPECT_EQ(game->integration.daughter.attributes.base[0], c.virtue);
        EXPECT_EQ(game->integration.daughter.attributes.stamina, c.stamina);
        TearDown();
    }
}

// The pointer on an arrow describes its guardian under the apparition: the name, a sentence on
// its temperament and the start values in which the guardians differ; off the arrows the lines
// go, and the choice itself is unchanged.
TEST_F(OpeningTest, AnArrowUnderThePointerDescribesItsGuardian) {
    REQUIRE_GAME_DIR();
    Start("");
    view->OnLButtonDown(0, 300, 200);
    ASSERT_EQ(view->GetScene(), OpeningView::kChoiceScene);
    const unsigned char light[2] = {0xDF, 0xA7};
    struct Case {
        P arrow;
        int32_t guardian;
        const char* name;
    };
    const Case kCases[] = {{OpeningView::CraneArrow, 0, "仙鶴"}, {OpeningView::TurtleArrow, 1, "靈龜"},
                           {OpeningView::RabbitArrow, 2, "玉兔"}};
    for (const Case& c : kCases) {
        const Point<long> at = Where(c.arrow);
        view->OnMouseMove(0, at.x + 30, at.y + 30);
        EXPECT_EQ(view->GetDescribedGuardian(), c.guardian) << c.name;
        const std::string lines[OpeningView::kDescriptionLines] = {c.name, hints::GuardianTemperament(c.guardian),
                                                                   hints::GuardianStartValues(c.guardian)};
        for (size_t i = 0; i < OpeningView::kDescriptionLines; ++i) {
            EXPECT_TRUE(game->buffer.IsSpriteVisible(view->GetDescriptionLine(i))) << c.name << " line " << i;
            EXPECT_TRUE(test_support::SpriteShowsText(*game, view->GetDescriptionLine(i), lines[i], light))
                << c.name << " line " << i;
        }
        if (c.guardian == 0) {
            int width = 0, height = 0;
            const uint16_t* frame = host->LastFrame(width, height);
            ASSERT_NE(frame, nullptr);
            EXPECT_TRUE(WritePng(ShotDir() + "/opening_guardian_choice.png", Rgba555(frame, width, height, width * 2)));
        }
    }
    view->OnMouseMove(0, 5, 5);
    EXPECT_EQ(view->GetDescribedGuardian(), -1);
    for (size_t i = 0; i < OpeningView::kDescriptionLines; ++i)
        EXPECT_FALSE(game->buffer.IsSpriteVisible(view->GetDescriptionLine(i))) << i;
    const Point<long> rabbit = Where(OpeningView::RabbitArrow);
    view->OnMouseMove(0, rabbit.x + 30, rabbit.y + 30);
    view->OnLButtonDown(0, rabbit.x + 30, rabbit.y + 30);
    EXPECT_EQ(game->integration.daughter.attributes.guardian, 2);
    EXPECT_EQ(view->GetDescribedGuardian(), -1);
}

TEST_F(OpeningTest, UnskippedTheArrowsComeAfterAbout1041TicksAndTheNarrationRisesAndGoes) {
    REQUIRE_GAME_DIR();
    const std::string dir = ShotDir();
    Start("60 shot " + dir + "/opening_scene0.png\n" + "480 shot " + dir + "/opening_scene6.png\n" + "640 shot " +
          dir + "/opening_scene8.png\n" + "1000 shot " + dir + "/opening_scene10.png\n" + "1050 shot " + dir +
          "/opening_choice.png\n");

    // Scene 0's n lines rise (20 n + 180) / 100 pixels a tick; at tick t the view has had t + 1 ticks.
    Array<QelString> lines;
    ASSERT_TRUE(CutString(QelString(OpeningNarrationText(0)), lines, kOpeningNarrationWidth, 0));
    const long n = static_cast<long>(lines.GetSize());
    ASSERT_GE(n, 2);
    const double speed = (20.0 * n + 180.0) / 100.0;
    ASSERT_TRUE(RunToTick(10));
    EXPECT_EQ(game->buffer.GetSpriteCoordinate(view->GetTextLine(0)).y, 480 - static_cast<long>(11 * speed));
    EXPECT_EQ(game->buffer.GetSpriteCoordinate(view->GetTextLine(1)).y, 500 - static_cast<long>(11 * speed));
    // The first line's letters reach the screen in the narration's colour, over the background.
    int w = 0, h = 0;
    const uint16_t* frame = host->LastFrame(w, h);
    ASSERT_NE(frame, nullptr);
    int lit = 0;
    for (int y = 320; y < h; ++y)
        for (int x = 0; x < w; ++x) lit += (frame[y * w + x] & 0x7FFF) == (0xA7DF & 0x7FFF);
    EXPECT_GT(lit, 100);
    // The last line goes once it has risen 20 n + 140 pixels, before the scene's 100 ticks are up.
    uint32_t gone = 1;
    while (gone * speed < 20.0 * n + 140.0) ++gone;
    ASSERT_LT(gone, 100u);
    ASSERT_TRUE(RunToTick(gone - 2));
    EXPECT_EQ(game->buffer.IsSpriteVisible(view->GetTextLine(n - 1)), 1);
    ASSERT_TRUE(RunToTick(gone - 1));
    EXPECT_EQ(VisibleTextLines(), 0u);
    EXPECT_EQ(view->GetScene(), 0);

    ASSERT_TRUE(RunUntil([&] { return view->GetScene() == 6; }));
    EXPECT_TRUE(game->buffer.IsSpriteVisible(view->GetSpeechSprite()));
    for (P p : kCloseUps) EXPECT_TRUE(Visible(p)) << p;

    ASSERT_TRUE(RunUntil([&] { return view->GetScene() == OpeningView::kChoiceScene; }));
    // The view was made current before tick 0, so tick t is its (t + 1)-th tick.
    const uint32_t ticksSinceEnable = host->CurrentTick() + 1;
    std::cout << "opening: the arrows were shown at tick " << host->CurrentTick() << ", " << ticksSinceEnable
              << " ticks after the opening began, without a click\n";
    // 100 + 140 + 100 + 100 + 10 + 10 + 50 + 80 + 100 + 1 + 350 ticks of scenes 0 ... 10.
    EXPECT_EQ(ticksSinceEnable, 1041u);
    ExpectChoiceScreen();
    // Nothing is chosen until an arrow is clicked.
    ASSERT_TRUE(RunToTick(1100));
    EXPECT_EQ(view->GetScene(), OpeningView::kChoiceScene);
    EXPECT_EQ(game->integration.GetCurrentStatus(), static_cast<uint32_t>(kOpeningViewId));
}

// Scene 10's narration is cut at 50 bytes; its 24 lines (one of them the empty line a full line
// leaves before a newline) rise (20 * 24 + 180) / 300 = 2.2 pixels a tick, and every tick of the
// scene puts each line where that speed says until it goes above y 320.
TEST_F(OpeningTest, SceneTenRisesItsTwentyFourLinesAtTheirOwnSpeedEveryTickOfTheScene) {
    REQUIRE_GAME_DIR();
    Start("");
    ASSERT_TRUE(RunUntil([&] { return view->GetScene() == 10; }));
    // PlayScene(10) has just laid the narration out, with `scroll` 0, at this tick.
    const uint32_t laidOut = host->CurrentTick();

    Array<QelString> cut;
    ASSERT_TRUE(CutString(QelString(OpeningNarrationText(10)), cut, kOpeningNarrationWidth, 0));
    const long n = static_cast<long>(cut.GetSize());
    EXPECT_EQ(n, 24);
    unsigned long empty = 0;
    for (unsigned long i = 0; i < cut.GetSize(); ++i) empty += cut[i].GetLength() == 0;
    EXPECT_EQ(empty, 1u);
    EXPECT_EQ(VisibleTextLines(), static_cast<size_t>(n));
    constexpr int32_t kSceneTicks = 300;
    const double speed = (20.0 * n + 180.0) / kSceneTicks;
    EXPECT_DOUBLE_EQ(view->GetScrollSpeed(), speed);
    EXPECT_DOUBLE_EQ(view->GetScrollSpeed(), 2.2);

    // Where line i stands after `ticks` ticks of the scene; -1 once it is hidden.
    auto expectedY = [&](long i, uint32_t ticks) -> long {
        const long offset = 480 + 20 * i;
        const double rise = ticks * speed;
        return rise >= offset - 320 ? -1 : offset - static_cast<long>(rise);
    };
    auto shownY = [&](long i) -> long {
        const QelGuider& line = view->GetTextLine(static_cast<size_t>(i));
        return game->buffer.IsSpriteVisible(line) == 1 ? game->buffer.GetSpriteCoordinate(line).y : -1;
    };
    for (long i = 0; i < n; ++i) EXPECT_EQ(shownY(i), expectedY(i, 0)) << "line " << i;
    int wrong = 0;
    uint32_t lastShown = 0;
    for (uint32_t t = 1; t < kSceneTicks; ++t) {
        ASSERT_TRUE(RunToTick(laidOut + t));
        ASSERT_EQ(view->GetScene(), 10) << "tick " << t << " of the scene";
        for (long i = 0; i < n; ++i) {
            const long y = shownY(i);
            if (y >= 0) lastShown = t;
            if (y != expectedY(i, t) && ++wrong <= 5)
                ADD_FAILURE() << "tick " << t << " line " << i << ": y " << y << ", not " << expectedY(i, t);
        }
    }
    EXPECT_EQ(wrong, 0);
    // The last line goes after 300 * (20 n + 140) / (20 n + 180) ticks, inside the scene.
    EXPECT_EQ(lastShown, static_cast<uint32_t>(kSceneTicks * (20.0 * n + 140.0) / (20.0 * n + 180.0)));
    ASSERT_TRUE(RunToTick(laidOut + kSceneTicks));
    EXPECT_EQ(view->GetScene(), OpeningView::kChoiceScene);
}

TEST_F(OpeningTest, AClickInSceneFourGoesStraightToTheChoice) {
    REQUIRE_GAME_DIR();
    Start("");
    ASSERT_TRUE(RunUntil([&] { return view->GetScene() == 4; }));
    EXPECT_TRUE(Visible(OpeningView::RabbitCloseUp));
    view->OnLButtonDown(0, 600, 400);
    ExpectChoiceScreen();
    EXPECT_FALSE(Visible(OpeningView::PeachCloseUp));
    ASSERT_TRUE(RunToTick(host->CurrentTick() + 20));
    EXPECT_EQ(view->GetScene(), OpeningView::kChoiceScene);
}

TEST_F(OpeningTest, TrackFifteenPlaysOnlyWithMusicOn) {
    REQUIRE_GAME_DIR();
    for (bool on : {true, false}) {
        Start("", on);
        EXPECT_EQ(game->integration.cdPlayer.GetTrack(), on ? 15 : 2) << on;
        TearDown();
    }
}

// In a spaced language the story keeps its ticks: every scene starts on the tick it starts on in
// Chinese, the narration broken in pixels rising at the speed its own line count gives; every
// text of every scene, the skip cue and the turtle's words are in the language and in their boxes.
TEST_F(OpeningTest, InQpsEverySceneStartsOnItsTickWithOnlyLatinTextInsideItsBoxes) {
    REQUIRE_GAME_DIR();
    using SceneStart = std::pair<uint32_t, int32_t>;
    std::vector<SceneStart> starts[2];
    std::string unfit;
    size_t textsSeen = 0;
    const char* const kLanguages[2] = {"zh_TW", "qps"};
    for (int l = 0; l < 2; ++l) {
        ASSERT_TRUE(lang::UseLanguage(GameDir().string(), kLanguages[l]));
        Start("");
        int32_t scene = -1;
        ASSERT_TRUE(RunUntil([&] {
            if (view->GetScene() != scene) {
                scene = view->GetScene();
                starts[l].emplace_back(host->CurrentTick(), scene);
            }
            if (l == 1) {
                textsSeen += game->buffer.ShownTexts().size();
                if (unfit.size() < 2000) unfit += test_support::UnfitTexts(game->buffer);
            }
            return scene == OpeningView::kChoiceScene;
        }));
        if (l == 1) {
            // Scene 10's narration takes more lines in qps than Chinese's 24 and rises faster for it.
            EXPECT_GT(view->GetScrollSpeed(), 2.2);
            EXPECT_LE(view->GetScrollSpeed() * 300, 20.0 * OpeningView::kTextLineCount + 180.0);
        }
        TearDown();
    }
    lang::UseLanguage(GameDir().string(), "zh_TW");
    EXPECT_EQ(starts[1], starts[0]);
    EXPECT_EQ(starts[0].size(), 12u);
    EXPECT_GT(textsSeen, 1000u);
    EXPECT_EQ(unfit, "");
}

// By keys: Enter between the scenes is the click that skips, the arrows move a framed focus
// over the three arrows left to right (describing the focused guardian as the pointer does),
// and Enter chooses the focused one; the pointer takes the focus back, frame and all.
TEST_F(OpeningTest, ByKeysEnterSkipsTheArrowKeysFocusAnArrowAndEnterChoosesIt) {
    REQUIRE_GAME_DIR();
    struct Case {
        std::vector<uint32_t> keys;  // after Enter skipped to the choice
        int32_t focused;             // the guardian focused after them
    };
    const Case kCases[] = {
        {{0x27}, 0},                    // the first arrow key: the leftmost arrow, the crane's
        {{0x27, 0x27}, 2},              // then the rabbit's
        {{0x27, 0x27, 0x27, 0x27}, 1},  // the turtle's, and nothing further right
        {{0x27, 0x27, 0x27, 0x25}, 2},  // and back left
        {{0x0D}, 0},                    // Enter with no focus yet only shows it
        {{0x28}, 0},                    // up and down find nothing beside the first: it stays
    };
    for (const Case& c : kCases) {
        Start("");
        GameIntegration& inte = game->integration;
        const auto key = [&](uint32_t code) { inte.DispatchHostMessage(HostMessage{WM_KEYDOWN, code, 0, 0}); };
        key(0x0D);
        ASSERT_EQ(view->GetScene(), OpeningView::kChoiceScene);
        EXPECT_FALSE(view->IsFocusFrameShown());
        for (uint32_t code : c.keys) key(code);
        EXPECT_EQ(view->GetFocusedGuardian(), c.focused);
        EXPECT_EQ(view->GetDescribedGuardian(), c.focused);
        EXPECT_TRUE(view->IsFocusFrameShown());
        if (c.keys.size() == 2) {
            int width = 0, height = 0;
            const uint16_t* frame = host->LastFrame(width, height);
            ASSERT_NE(frame, nullptr);
            EXPECT_TRUE(WritePng(ShotDir() + "/focus_guardian_choice.png", Rgba555(frame, width, height, width * 2)));
        }
        key(0x0D);
        EXPECT_EQ(game->integration.GetCurrentStatus(), static_cast<uint32_t>(kMainGameViewId));
        EXPECT_EQ(game->integration.daughter.attributes.guardian, c.focused);
        TearDown();
    }
    // The pointer over the turtle's arrow takes the focus from the keys: the frame goes.
    Start("");
    view->OnLButtonDown(0, 300, 200);
    game->integration.DispatchHostMessage(HostMessage{WM_KEYDOWN, 0x27, 0, 0});
    EXPECT_TRUE(view->IsFocusFrameShown());
    const Point<long> turtle = Where(OpeningView::TurtleArrow);
    view->OnMouseMove(0, turtle.x + 30, turtle.y + 30);
    EXPECT_FALSE(view->IsFocusFrameShown());
    EXPECT_EQ(view->GetDescribedGuardian(), 1);
    game->integration.DispatchHostMessage(HostMessage{WM_KEYDOWN, 0x25, 0, 0});
    EXPECT_EQ(view->GetFocusedGuardian(), 2);
}
