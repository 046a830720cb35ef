// The gallery by keys: the arrows move a framed focus over the eight tiles in their two rows,
// Enter or Space replays the focused ending when it was reached (as a click on it does), Escape
// or Backspace leaves as the right button does, and the pointer takes the focus, frame and all.
#include <gtest/gtest.h>

#include "support/GameHarness.h"

#include <string>
#include <vector>

#include "game/memories/EndingGallery.h"
#include "game/memories/GalleryView.h"
#include "game/shell/ViewIds.h"
#include "qel/app/QafMessages.h"
#include "qel/platform/PngFile.h"

using qel::platform::HostMessage;
using test_support::Traced;

namespace {

// Drives the gallery with host messages and reads the result from the view, the current status and
// the trace output.
class GalleryFocusTest : public test_support::MainScreenTest {
protected:
    // Endings 1 and 5 reached, the gallery opened over the main screen.
    void OpenGallery() {
        EndingGallery gallery;
        DaughterRecord record;
        record.NewGame(0);
        ASSERT_TRUE(gallery.MarkReached(1, record, 1700000000));
        ASSERT_TRUE(gallery.MarkReached(5, record, 1700086400));
        std::string error;
        // The gallery goes to the game's own file before the main screen starts, so that the view
        // opened later shows endings 1 and 5 as reached.
        ASSERT_TRUE(gallery.Write(EndingGallery::FilePath(), &error)) << error;
        StartMainScreen("");
        ASSERT_TRUE(game->integration.PushStatus(kGalleryViewId));
        // The pushed view gets some ticks to come up before it is looked up and sent keys.
        ASSERT_TRUE(RunToTick(4));
        view = static_cast<GalleryView*>(game->integration.FindView(kGalleryViewId));
    }
    // The message is dispatched directly, and the tests read the view's state right after it
    // without running a tick.
    void Key(uint32_t key) { game->integration.DispatchHostMessage(HostMessage{WM_KEYDOWN, key, 0, 0}); }
    // Set by OpenGallery. The tests tear the game down between rounds, so a pointer from an
    // earlier round must not be used.
    GalleryView* view = nullptr;
};

TEST_F(GalleryFocusTest, TheArrowsMoveOverTheTilesAndEnterReplaysAReachedEnding) {
    REQUIRE_GAME_DIR();
    struct Case {
        const char* name;
        std::vector<uint32_t> keys;
        int32_t focused;
        bool chooseReplays;  // Enter then replays the focused ending
    };
    // Tiles are numbered 0 to 3 in the first row and 4 to 7 in the second, and the first key only
    // shows the focus on tile 0. The path to the last tile goes 0, 4, 5, 6, 7 and then stays at 7,
    // as the row does not wrap. Enter replays only on 1 and 5, the reached endings.
    const Case kCases[] = {
        {"the first arrow focuses the first tile", {VK_DOWN}, 0, false},
        {"right along the first row", {VK_RIGHT, VK_RIGHT}, 1, true},
        {"down to the second row", {VK_RIGHT, VK_RIGHT, VK_DOWN}, 5, true},
        {"nothing below the second row", {VK_RIGHT, VK_RIGHT, VK_DOWN, VK_DOWN}, 5, true},
        {"to the last tile", {VK_RIGHT, VK_DOWN, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT}, 7, false},
        {"Space too only shows the focus first", {VK_SPACE}, 0, false},
    };
    for (const Case& c : kCases) {
        OpenGallery();
        EXPECT_FALSE(view->IsFocusFrameShown()) << c.name;
        for (uint32_t key : c.keys) Key(key);
        EXPECT_EQ(view->GetFocusedEnding(), c.focused) << c.name;
        EXPECT_TRUE(view->IsFocusFrameShown()) << c.name;
        if (c.focused == 5) {
            int w = 0, h = 0;
            if (const uint16_t* frame = host->LastFrame(w, h))
                qel::platform::WritePng(test_support::ShotDir() + "/focus_gallery.png", qel::platform::Rgba555(frame, w, h, w * 2));
        }
        const std::string out = Traced([&] { Key(VK_RETURN); });
        EXPECT_EQ(Status(), c.chooseReplays ? static_cast<uint32_t>(kEndingViewId) : static_cast<uint32_t>(kGalleryViewId))
            << c.name << "\n" << out;
        // The comparison works both ways: the trace must name the focused ending when a replay is
        // due, and must not when it is not.
        EXPECT_EQ(out.find("gallery replay " + std::to_string(c.focused)) != std::string::npos, c.chooseReplays)
            << c.name << "\n" << out;
        // Rebuilding the fixture by hand gives each case a fresh game. The closing SetUp also
        // leaves a live fixture for the TearDown that the test framework calls at the end.
        TearDown();
        SetUp();
    }
}

TEST_F(GalleryFocusTest, EscapeLeavesAndThePointerTakesTheFocus) {
    REQUIRE_GAME_DIR();
    for (const uint32_t back : {VK_ESCAPE, VK_BACK}) {
        OpenGallery();
        Key(VK_RIGHT);
        ASSERT_TRUE(view->IsFocusFrameShown());
        const QelRect tile = GalleryView::TileRect(6);
        // The point lies 10 pixels inside the tile's corner. Moving there hides the frame but puts
        // the focus on tile 6, and the Left key then goes on from that tile to 5.
        game->integration.DispatchHostMessage(HostMessage{WM_MOUSEMOVE, 0, static_cast<int32_t>(tile.left + 10),
                                                          static_cast<int32_t>(tile.top + 10)});
        EXPECT_FALSE(view->IsFocusFrameShown());
        EXPECT_EQ(view->GetFocusedEnding(), 6);
        Key(VK_LEFT);
        EXPECT_EQ(view->GetFocusedEnding(), 5);
        Key(back);
        // The gallery was pushed over the main screen, so leaving it has to bring that status
        // back.
        EXPECT_EQ(Status(), static_cast<uint32_t>(kMainGameViewId)) << back;
        TearDown();
        SetUp();
    }
}

}  // namespace
