// The farewell and ending pages run headless on the default game data ($QEL_TEST_GAME_DIR, set by
// ./test.sh): the pages in order with their pictures and lines, their timing, the music by
// ending, the final click that hands over to the staff clip, and an index outside the endings.
#include <gtest/gtest.h>

#include "support/GameHarness.h"
#include "support/ShownTextChecks.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/content/EndingLines.h"
#include "game/content/StartMenuLines.h"
#include "game/shell/GameApp.h"
#include "game/shell/GameIntegration.h"
#include "game/shell/Language.h"
#include "game/shell/ViewIds.h"
#include "game/story/EndingView.h"
#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/platform/HeadlessHost.h"
#include "qel/platform/Speech.h"
#include "qel/platform/TextCodec.h"
#include "qel/platform/Trace.h"
#include "qel/platform/TrackPlayer.h"

using namespace qel::platform;

namespace {

using Game = test_support::GameObjects;
using test_support::GameDir;
using test_support::ShotDir;

constexpr size_t kPages = EndingView::kPageCount;
constexpr size_t kRows = EndingView::kRowsPerPage;

// A drive that records the tracks it is asked to play and its stops; tracks never run out.
struct RecordingDrive : TrackPlayer {
    std::vector<int>* plays;
    int* stops;
    RecordingDrive(std::vector<int>* p, int* s) : plays(p), stops(s) {}
    int Open() override { return 0; }
    void Close() override {}
    void Stop() override { ++*stops; }
    int Play(int from, int) override {
        plays->push_back(from);
        current = from;
        return 0;
    }
    bool CurrentTrack(int& track) override {
        track = current;
        return true;
    }
    int current = 0;
};

// The headless host with a look at the screen once per tick, from inside the nested waits.
class ProbedHost : public HeadlessHost {
public:
    using HeadlessHost::HeadlessHost;
    std::function<void(uint32_t)> probe;
    // Each time the clock moves on, the probe sees the state the last tick left.
    HostMessage WaitMessage() override {
        const uint32_t before = CurrentTick();
        HostMessage m = HeadlessHost::WaitMessage();
        if (probe && CurrentTick() != before) probe(before);
        return m;
    }
};

// What the view shows at one tick.
struct Snapshot {
    uint32_t tick = 0;
    std::array<bool, kPages> pageVisible{};
    std::array<uint32_t, kPages> rowMask{};
    bool clickCue = false;
};

struct TraceLine {
    uint32_t tick;
    std::string text;
};

std::vector<TraceLine> ParseTrace(const std::string& out) {
    std::vector<TraceLine> lines;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() < 2 || line[0] != 'T') continue;
        const size_t space = line.find(' ');
        if (space == std::string::npos) continue;
        lines.push_back({static_cast<uint32_t>(std::stoul(line.substr(1, space - 1))), line.substr(space + 1)});
    }
    return lines;
}

// The tick of the first trace line with this text, or -1.
long TickOf(const std::vector<TraceLine>& lines, const std::string& text) {
    for (const TraceLine& l : lines)
        if (l.text == text) return l.tick;
    return -1;
}

class EndingTest : public ::testing::Test {
protected:
    // Builds the game objects with the start menu under the ending, as after a finished game,
    // and pushes the ending view with the given index before tick 0.
    void Start(int32_t ending, bool musicOn, const std::string& scriptText) {
        StartAtStartMenu(scriptText);
        GameIntegration& inte = game->integration;
        inte.daughter.musicOn = musicOn ? 1 : 0;
        view->endingIndex = ending;
        host->probe = [this](uint32_t tick) { TakeSnapshot(tick); };
        ASSERT_TRUE(inte.PushStatus(kEndingViewId));
    }

    // The game objects on the probed host, the start menu current and the record of its plays cleared.
    void StartAtStartMenu(const std::string& scriptText) {
        test_support::StopObjects(game);
        host = std::make_unique<ProbedHost>(test_support::Script(scriptText), 3000);
        game = std::make_unique<Game>();
        test_support::StartObjects(*game, *host, std::make_unique<RecordingDrive>(&plays, &stops));
        GameIntegration& inte = game->integration;
        ASSERT_TRUE(inte.PushStatus(kStartMenuViewId));
        plays.clear();
        stops = 0;
        view = static_cast<EndingView*>(inte.FindView(kEndingViewId));
        ASSERT_NE(view, nullptr);
    }

    void TearDown() override {
        test_support::StopObjects(game);
        EnableTrace(false);
    }

    bool RunToTick(uint32_t tick) { return test_support::RunToTick(*game, *host, tick); }

    // Runs to `tick` with trace lines captured; false when the host's tick limit came first.
    bool TracedRunToTick(uint32_t tick, std::string& out) {
        EnableTrace(true);
        testing::internal::CaptureStdout();
        const bool ok = RunToTick(tick);
        out = testing::internal::GetCapturedStdout();
        EnableTrace(false);
        return ok;
    }

    void TakeSnapshot(uint32_t tick) {
        if (game->integration.GetCurrentStatus() != kEndingViewId) return;
        Snapshot s;
        s.tick = tick;
        s.clickCue = game->buffer.IsSpriteVisible(view->GetClickCue()) == 1;
        for (size_t k = 0; k < kPages; ++k) {
            s.pageVisible[k] = game->buffer.IsSpriteVisible(view->GetPageSprite(k)) == 1;
            for (size_t r = 0; r < kRows; ++r)
                if (game->buffer.IsSpriteVisible(view->GetTextLine(k, r)) == 1) s.rowMask[k] |= 1u << r;
            if (s.pageVisible[k] && shownAt[k] < 0) {
                shownAt[k] = tick;
                pageMatchesPicture[k] = FrameShowsPicture(k);
            }
        }
        // The frame once page 2 has revealed all its rows.
        const long page2Done = shownAt[2] + 10 * static_cast<long>(view->GetLineCount(2));
        if (s.pageVisible[2] && farewellFrame.empty() && static_cast<long>(tick) >= page2Done) {
            int w = 0, h = 0;
            if (const uint16_t* frame = host->LastFrame(w, h)) farewellFrame.assign(frame, frame + w * h);
        }
        snapshots.push_back(s);
    }

    // Whether the presented frame shows picture `key` of the farewell package at the page's place,
    // every pixel outside the picture's mask colour.
    bool FrameShowsPicture(size_t page) {
        if (expectedKeys[page].empty()) return false;
        QelGuider pic = game->buffer.CreatePic(game->integration.PicGroup(0), Utf8ToBig5(expectedKeys[page]).c_str());
        const QelPicBlock* block = game->buffer.GetPicBlockPtr(pic);
        int w = 0, h = 0;
        const uint16_t* frame = host->LastFrame(w, h);
        bool same = block && frame && block->GetWidth() > 0;
        for (long y = 0; same && y < block->GetHeight() && y < h; ++y)
            for (long x = 0; same && x < block->GetWidth() && 70 + x < w; ++x) {
                uint16_t p = 0, mask = 0;
                std::memcpy(&p, block->GetPixel(x, y), 2);
                std::memcpy(&mask, block->GetMask(), 2);
                if (p == mask) continue;
                same = (frame[y * w + 70 + x] & 0x7FFF) == (p & 0x7FFF);
            }
        game->buffer.RemovePic(pic);
        return same;
    }

    // The Big5 bytes a row's picture would hold for `utf8`, rendered the way the view renders.
    std::vector<unsigned char> Rendered(const content::Text& text) {
        const char* utf8 = text.source;
        QelGuider sprite = game->buffer.CreateSprite(QelGuider(), 0);
        const unsigned char white[4] = {0xFF, 0xFF, 0xFF, 0xFF};
        game->buffer.SetText(sprite, Utf8ToBig5(utf8).c_str(), white, &game->integration.textFont);
        const QelPicBlock* block = game->buffer.GetSpritePtr(sprite)->GetPicPtr();
        std::vector<unsigned char> bytes(block->GetDataPtr(), block->GetDataPtr() + block->GetSize());
        game->buffer.RemoveSprite(sprite);
        return bytes;
    }
    std::vector<unsigned char> RowBytes(size_t page, size_t row) {
        const QelSprite* s = game->buffer.GetSpritePtr(view->GetTextLine(page, row));
        if (!s || !s->GetPicPtr()) return {};
        const QelPicBlock* block = s->GetPicPtr();
        return {block->GetDataPtr(), block->GetDataPtr() + block->GetSize()};
    }

    // The run's pages against the timing they should have: each fades in for two seconds, shows
    // alone with its picture on the screen, reveals its rows one a second and is followed by the next.
    void ExpectPages(const std::array<int32_t, kPages>& seconds, const std::vector<TraceLine>& trace) {
        size_t latest = 0;
        for (const Snapshot& s : snapshots) {
            int shown = -1, count = 0;
            for (size_t k = 0; k < kPages; ++k)
                if (s.pageVisible[k]) shown = static_cast<int>(k), ++count;
            ASSERT_LE(count, 1) << "tick " << s.tick;
            if (shown < 0) continue;
            ASSERT_GE(static_cast<size_t>(shown), latest) << "tick " << s.tick;
            latest = static_cast<size_t>(shown);
        }
        EXPECT_EQ(latest, kPages - 1);
        long start = 0;
        for (size_t k = 0; k < kPages; ++k) {
            if (!expectedKeys[k].empty()) {
                EXPECT_TRUE(pageMatchesPicture[k]) << "page " << k << " " << expectedKeys[k];
            }
            EXPECT_EQ(TickOf(trace, "ending page " + std::to_string(k)), start) << "page " << k;
            EXPECT_EQ(shownAt[k], start + 20) << "page " << k;
            start += 10 * seconds[k];
        }
        // Rows come one a second up to the row after the page's last line; no other page's row shows.
        for (const Snapshot& s : snapshots)
            for (size_t k = 0; k < kPages; ++k) {
                if (!s.pageVisible[k]) continue;
                const long last =
                    std::min<long>((static_cast<long>(s.tick) - shownAt[k]) / 10, view->GetLineCount(k));
                EXPECT_EQ(s.rowMask[k], (2u << last) - 1) << "page " << k << " tick " << s.tick;
                for (size_t other = 0; other < kPages; ++other) {
                    if (other == k) continue;
                    EXPECT_EQ(s.rowMask[other], 0u) << "page " << k << " tick " << s.tick;
                }
            }
    }

    std::unique_ptr<ProbedHost> host;
    std::unique_ptr<Game> game;
    EndingView* view = nullptr;
    std::vector<int> plays;
    int stops = 0;
    std::vector<Snapshot> snapshots;
    std::array<long, kPages> shownAt{-1, -1, -1, -1, -1, -1, -1, -1};
    std::array<std::string, kPages> expectedKeys;
    std::array<bool, kPages> pageMatchesPicture{};
    std::vector<uint16_t> farewellFrame;
};

// Clicks at 300 and at `lastPageTick` (while the last page shows) come before the final wait and
// must not end the sequence; the one at 600 does. `early` and `late` are script lines before tick
// 300 and between 300 and `lastPageTick`.
std::string ClickScript(const std::string& early, const std::string& late, uint32_t lastPageTick) {
    return early + "300 lclick 320 240\n" + late + std::to_string(lastPageTick) +
           " lclick 320 240\n600 lclick 320 240\n";
}

}  // namespace

TEST_F(EndingTest, EachEndingShowsItsPagesLinesAndMusicThenAClickGoesToTheStaffClip) {
    REQUIRE_GAME_DIR();
    struct Case {
        int32_t ending;
        bool musicOn;
        int track;  // 0: none
        const char* prefix;
        bool fortunate;
    };
    constexpr Case kCases[] = {
        {2, true, 15, "後宮寵妃", true},
        {6, true, 16, "打入冷宮", false},
        {0, true, 14, "大唐皇帝", true},
        {4, false, 0, "魔界妖女", false},
    };
    const auto fortunate = content::EndingPageLines(1);
    const auto unfortunate = content::EndingPageLines(7);
    for (const Case& c : kCases) {
        SCOPED_TRACE("ending " + std::to_string(c.ending));
        const std::string shots = ShotDir() + "/ending" + std::to_string(c.ending);
        Start(c.ending, c.musicOn,
              ClickScript("290 shot " + shots + "_farewell3.png\n", "500 shot " + shots + "_page6.png\n", 545));
        expectedKeys = {"裸女_1", "裸女_2", "裸女_3"};
        for (size_t k = 3; k < kPages; ++k) expectedKeys[k] = std::string(c.prefix) + "_" + std::to_string(k - 2);

        // Page 2 ends with the verdict pair of the ending's group, page 6 with the ending's own line.
        const auto& group = c.fortunate ? fortunate : unfortunate;
        EXPECT_EQ(RowBytes(2, 5), Rendered(group[0].text));
        EXPECT_EQ(RowBytes(2, 6), Rendered(group[1].text));
        EXPECT_EQ(RowBytes(6, 2), Rendered(content::EndingPageLines(c.ending)[4].text));
        const std::array<int32_t, kPages> counts = {5, 4, 8, 0, 3, 0, 3, 0};
        for (size_t k = 0; k < kPages; ++k) EXPECT_EQ(view->GetLineCount(k), counts[k]) << "page " << k;

        std::string out;
        ASSERT_TRUE(TracedRunToTick(1000, out)) << out;
        const std::vector<TraceLine> trace = ParseTrace(out);
        EXPECT_EQ(out.find("missing"), std::string::npos) << out;
        EXPECT_EQ(TickOf(trace, "ending view " + std::to_string(c.ending)), 0) << out;
        ExpectPages({9, 8, 12, 4, 7, 4, 7, 4}, trace);

        // Only the click after the last page pushed the staff clip, which went back to the start menu.
        EXPECT_EQ(TickOf(trace, "view 10014"), 600) << out;
        // The click cue shows from the end of the last page until that click, never before.
        // The last page shows its rows (a silent one at least) a second each, then waits a second.
        const long lastRows = std::min<long>(std::max(view->GetLineCount(kPages - 1), 0), kRows - 1) + 1;
        const long lastPageDone = shownAt[kPages - 1] + 10 * lastRows + 10;
        size_t cued = 0;
        for (const Snapshot& s : snapshots) {
            const long t = static_cast<long>(s.tick);
            if (t < lastPageDone - 1) EXPECT_FALSE(s.clickCue) << "tick " << t;
            if (t > lastPageDone + 1 && t < 600) EXPECT_TRUE(s.clickCue) << "tick " << t;
            cued += s.clickCue;
        }
        EXPECT_GT(cued, 0u);
        EXPECT_EQ(game->integration.GetCurrentStatus(), static_cast<uint32_t>(kStartMenuViewId));
        // The ending's track from Enable on, stopped when the view went; then the start menu's own.
        const std::vector<int> expectedPlays = c.track ? std::vector<int>{c.track, 14} : std::vector<int>{14};
        EXPECT_EQ(plays, expectedPlays);
        EXPECT_GE(stops, 1);
        TearDown();
        snapshots.clear();
        shownAt.fill(-1);
        pageMatchesPicture.fill(false);
    }
}

// An ending the table does not have: the farewell pages with their fourteen lines, then five
// empty pages, no music and no missing picture; the final click still goes to the staff clip.
TEST_F(EndingTest, AnIndexOutsideTheEndingsShowsTheFarewellOnlyInSilence) {
    REQUIRE_GAME_DIR();
    for (int32_t ending : {-1, 8}) {
        SCOPED_TRACE("ending " + std::to_string(ending));
        Start(ending, true, ClickScript("", ending == 8 ? "400 shot " + ShotDir() + "/ending_unknown_page6.png\n" : "", 455));
        expectedKeys = {"裸女_1", "裸女_2", "裸女_3"};
        for (size_t k = 3; k < kPages; ++k) EXPECT_FALSE(view->GetPagePicture(k).IsValid()) << "page " << k;
        for (const content::EndingPageLine& line : content::FarewellLines())
            EXPECT_EQ(RowBytes(line.page, line.row), Rendered(line.text)) << line.page << "/" << line.row;
        for (const content::EndingPageLine& line : content::EndingPageLines(0))
            EXPECT_TRUE(RowBytes(line.page, line.row).empty()) << line.page << "/" << line.row;

        std::string out;
        ASSERT_TRUE(TracedRunToTick(1000, out)) << out;
        const std::vector<TraceLine> trace = ParseTrace(out);
        EXPECT_EQ(out.find("missing"), std::string::npos) << out;
        ExpectPages({9, 8, 9, 4, 4, 4, 4, 4}, trace);
        EXPECT_EQ(TickOf(trace, "view 10014"), 600) << out;
        EXPECT_EQ(game->integration.GetCurrentStatus(), static_cast<uint32_t>(kStartMenuViewId));
        EXPECT_EQ(plays, std::vector<int>{14}) << "only the start menu's track";
        TearDown();
        snapshots.clear();
        shownAt.fill(-1);
        pageMatchesPicture.fill(false);
    }
}

// Every line survives the trip to Big5 and fits its row between x 20 and the screen's right edge.
TEST(EndingLines, EveryLineConvertsToBig5AndFitsItsRow) {
    std::vector<content::EndingPageLine> all(content::FarewellLines().begin(), content::FarewellLines().end());
    for (int32_t e = 0; e < content::kEndingCount; ++e) {
        const auto lines = content::EndingPageLines(e);
        all.insert(all.end(), lines.begin(), lines.end());
    }
    for (const content::EndingPageLine& line : all) {
        bool ok = true;
        const std::string big5 = Utf8ToBig5(line.text.source, &ok);
        EXPECT_TRUE(ok) << line.text.source;
        EXPECT_EQ(Big5ToUtf8(big5), line.text.source);
        EXPECT_FALSE(big5.empty()) << line.page << "/" << line.row;
        EXPECT_LE(content::kEndingRowX + 8 * static_cast<long>(big5.size()), 640) << line.text.source;
    }
}

// The rows the page table gives text to, and no others: the farewell on pages 0..2, and per ending
// the verdict pair of its group, the two common lines and a line of its own.
TEST(EndingLines, EveryRowOfThePageTableHasItsLine) {
    using Place = std::pair<int32_t, int32_t>;
    std::vector<Place> farewell;
    for (const content::EndingPageLine& line : content::FarewellLines()) farewell.emplace_back(line.page, line.row);
    std::sort(farewell.begin(), farewell.end());
    const std::vector<Place> expectedFarewell = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 0}, {1, 1},
                                                 {1, 2}, {1, 3}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}};
    EXPECT_EQ(farewell, expectedFarewell);

    const Place kEndingPlaces[] = {{2, 5}, {2, 6}, {2, 7}, {4, 2}, {6, 2}};
    const auto common = content::EndingPageLines(0);
    std::vector<std::string> own;
    for (int32_t e = 0; e < content::kEndingCount; ++e) {
        const auto lines = content::EndingPageLines(e);
        const auto first = content::EndingPageLines(content::IsFortunateEnding(e) ? 0 : 4);
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(Place(lines[i].page, lines[i].row), kEndingPlaces[i]) << "ending " << e;
        // The verdict pair follows the group, the two common lines are the same for all.
        EXPECT_STREQ(lines[0].text.source, first[0].text.source) << "ending " << e;
        EXPECT_STREQ(lines[1].text.source, first[1].text.source) << "ending " << e;
        EXPECT_STREQ(lines[2].text.source, common[2].text.source) << "ending " << e;
        EXPECT_STREQ(lines[3].text.source, common[3].text.source) << "ending " << e;
        own.emplace_back(lines[4].text.source);
    }
    // Two distinct verdict pairs and eight distinct lines of the endings' own.
    EXPECT_STRNE(content::EndingPageLines(0)[0].text.source, content::EndingPageLines(7)[0].text.source);
    EXPECT_STRNE(content::EndingPageLines(0)[1].text.source, content::EndingPageLines(7)[1].text.source);
    std::sort(own.begin(), own.end());
    EXPECT_EQ(std::adjacent_find(own.begin(), own.end()), own.end());
}

// In a spaced language every page keeps its timing and its rows: each farewell line, verdict,
// ending line and the click cue shows in the language, inside its row, for an ending of each group.
TEST_F(EndingTest, InQpsEveryPageShowsOnlyLatinTextInsideItsRows) {
    REQUIRE_GAME_DIR();
    ASSERT_TRUE(lang::UseLanguage(GameDir().string(), "qps"));
    for (int32_t ending : {1, 7}) {
        SCOPED_TRACE("ending " + std::to_string(ending));
        Start(ending, false, ClickScript("", "", 545));
        std::string unfit;
        size_t textsSeen = 0;
        host->probe = [&](uint32_t tick) {
            TakeSnapshot(tick);
            textsSeen += game->buffer.ShownTexts().size();
            if (unfit.size() < 2000) unfit += test_support::UnfitTexts(game->buffer);
        };
        std::string out;
        ASSERT_TRUE(TracedRunToTick(1000, out)) << out;
        ExpectPages({9, 8, 12, 4, 7, 4, 7, 4}, ParseTrace(out));
        EXPECT_EQ(TickOf(ParseTrace(out), "view 10014"), 600) << out;
        EXPECT_GT(textsSeen, 100u);
        EXPECT_EQ(unfit, "");
        TearDown();
        snapshots.clear();
        shownAt.fill(-1);
        pageMatchesPicture.fill(false);
    }
    lang::UseLanguage(GameDir().string(), "zh_TW");
}

// The whole road: the main screen's last half month, at age 27, hands her ending to the view,
// which plays over a screen the main view has left empty and goes back to the start menu.
TEST_F(EndingTest, TheLastHalfMonthOfAGameEndsInTheEndingAndTheStartMenu) {
    REQUIRE_GAME_DIR();
    std::srand(1);
    // The run button, then clicks through the half month's notices; they end long before the
    // ending's last page, and the click at 700 comes after it.
    std::string script = "2 lclick 50 440\n";
    for (int t = 10; t < 40; t += 2) script += std::to_string(t) + " lclick 200 100\n";
    script += "285 shot " + ShotDir() + "/ending_after_game_farewell3.png\n700 lclick 320 240\n";
    StartAtStartMenu(script);
    GameIntegration& inte = game->integration;
    inte.daughter.NewGame(0);
    inte.daughter.StartHalfMonth();
    // The last half month before 27, with the monk's gift and the attributes of the immortal.
    inte.daughter.calendar.SetYear(23);
    inte.daughter.calendar.SetMonth(12);
    inte.daughter.calendar.SetDay(16);
    inte.daughter.belongings.giftOwned[3] = 1;
    inte.daughter.attributes.base[0] = 820;
    for (int32_t i = 1; i < 6; ++i) inte.daughter.attributes.base[i] = 510;
    inte.daughter.musicOn = 1;
    ASSERT_TRUE(inte.PushStatus(kMainGameViewId));
    host->probe = [this](uint32_t tick) { TakeSnapshot(tick); };

    std::string out;
    ASSERT_TRUE(TracedRunToTick(1100, out)) << out;
    const std::vector<TraceLine> trace = ParseTrace(out);
    EXPECT_EQ(out.find("missing"), std::string::npos) << out;
    const long chosen = TickOf(trace, "ending 3");
    const long started = TickOf(trace, "ending view 3");
    ASSERT_GE(chosen, 0) << out;
    ASSERT_GE(started, chosen) << out;
    EXPECT_LT(started, 60) << out;
    EXPECT_GE(TickOf(trace, "cd play 15"), chosen) << out;
    EXPECT_EQ(TickOf(trace, "ending page 7"), started + 510) << out;
    EXPECT_EQ(TickOf(trace, "view 10014"), 700) << out;
    EXPECT_EQ(inte.GetCurrentStatus(), static_cast<uint32_t>(kStartMenuViewId));

    // While the farewell shows, the screen outside the page picture and the rows is black: nothing
    // of the main screen is left behind it.
    int w = 0, h = 0;
    ASSERT_NE(host->LastFrame(w, h), nullptr);
    const std::vector<uint16_t> atFarewell = farewellFrame;
    ASSERT_EQ(atFarewell.size(), static_cast<size_t>(w) * h);
    for (int y = 0; y < 260; ++y)
        for (int x : {0, 69, 570, 639}) EXPECT_EQ(atFarewell[y * w + x] & 0x7FFF, 0) << x << "," << y;
}

// Read aloud, each page with lines is said once as it appears, its rows in order, and the pages
// come on the same ticks as with the mode off; a page without lines says nothing. The start menu
// after it says its highlighted item.
TEST_F(EndingTest, ReadAloudSaysEachPageWithItsRowsAtTheSameTicks) {
    REQUIRE_GAME_DIR();
    const int32_t ending = 2;
    std::array<std::string, kPages> pageText{};
    const std::span<const content::EndingPageLine> farewell = content::FarewellLines();
    const auto ownLines = content::EndingPageLines(ending);
    const std::span<const content::EndingPageLine> own = ownLines;
    for (size_t row = 0; row < kRows; ++row)
        for (const std::span<const content::EndingPageLine> lines : {farewell, own})
            for (const content::EndingPageLine& line : lines)
                if (line.row == static_cast<int32_t>(row))
                    pageText[line.page] += (pageText[line.page].empty() ? "" : " ") + lang::Shown(line.text);
    std::vector<std::string> pagesSaid;
    for (const std::string& text : pageText)
        if (!text.empty()) pagesSaid.push_back(text);
    ASSERT_EQ(pagesSaid.size(), 5u);
    // After the staff clip, the start menu's highlighted item.
    pagesSaid.push_back(lang::Shown(content::kStartMenuItemNames[0].name));

    std::string silentTrace;
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        qel::platform::CountingSpeech speech;
        Start(ending, false, ClickScript("", "", 545));
        game->integration.readAloud.SetOutput(&speech);
        game->integration.readAloud.SetOn(on);
        std::string out;
        ASSERT_TRUE(TracedRunToTick(1000, out)) << out;
        game->integration.readAloud.SetOn(false);
        std::vector<std::string> said;
        for (const auto& u : speech.Said()) said.push_back(u.text);
        EXPECT_EQ(said, on ? pagesSaid : std::vector<std::string>{});
        std::string unsaid;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);)
            if (line.find(" say \"") == std::string::npos) unsaid += line + "\n";
        if (on)
            EXPECT_EQ(unsaid, silentTrace);
        else
            silentTrace = unsaid;
        TearDown();
        snapshots.clear();
        shownAt.fill(-1);
    }
}
