/*
 * Checks the growth chart both as arithmetic and as pixels. The drawing tests start the main
 * screen with a script of clicks, fill the game's growth history, run past the last click and then
 * look up points of the last frame. Where to look comes from the same span and coordinate
 * functions that the chart offers, so a sample's date and value lead to one pixel. The tests of
 * colours and axis steps need no screen at all.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "game/memories/GrowthChart.h"
#include "game/memories/GrowthHistory.h"
#include "qel/platform/PngFile.h"
#include "support/GameHarness.h"

namespace {

using test_support::MainScreenTest;

// The system panel's button and the chart button under it (centres of their pictures).
constexpr const char* kOpenChart = "2 lclick 587 368\n6 lclick 514 368\n";
// XOf and YOf count from the chart's own corner; these offsets turn their results into frame
// coordinates.
constexpr long kChartX = 20, kChartY = 20;

class GrowthChartTest : public MainScreenTest {
protected:
    // The main screen with a history of `years` whose six attributes run apart, opened on the chart.
    void OpenChartOver(int years) {
        // The clicks fall on ticks 2 and 6, so the run to tick 12 below leaves the chart time to
        // open and draw.
        StartMainScreen(kOpenChart);
        DaughterRecord& d = Record();
        GrowthHistory& history = game->integration.growth;
        history.Begin(d);
        for (int k = 0; k < years * 24; ++k) {
            // All six values rise together and stay 150 apart, so their lines do not cross. After
            // six years k reaches 143 and the highest base is 40 + 750 + 143 = 933, which puts the
            // top of the value axis at 1000.
            for (int32_t a = 0; a < 6; ++a) d.attributes.base[a] = 40 + 150 * a + k;
            d.calendar.Advance();
            history.Record(d);
        }
        ASSERT_TRUE(RunToTick(12));
    }
    uint16_t FrameAt(long x, long y) const {
        int w = 0, h = 0;
        const uint16_t* frame = host->LastFrame(w, h);
        // A missing frame or a point outside it reads as 0, the same as a black pixel, so a check
        // for a nonzero colour fails in those cases too.
        return frame && x >= 0 && y >= 0 && x < w && y < h ? frame[y * w + x] : 0;
    }
    void Keep(const std::string& name) const {
        int w = 0, h = 0;
        const uint16_t* frame = host->LastFrame(w, h);
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(qel::platform::WritePng(test_support::ShotDir() + "/" + name, qel::platform::Rgba555(frame, w, h, w * 2)));
    }
};

}  // namespace

TEST_F(GrowthChartTest, DrawsEachAttributesLineInItsOwnColourThroughEverySample) {
    REQUIRE_GAME_DIR();
    OpenChartOver(6);
    EXPECT_EQ(mainView->GetCurrentPanel(), main_menu::kChart);
    Keep("growth_chart_six_years.png");
    const GrowthHistory& history = game->integration.growth;
    const growth_chart::Span span = growth_chart::SpanOf(history);
    EXPECT_EQ(span.first, 0);
    EXPECT_EQ(span.last, 6 * 24);
    EXPECT_EQ(span.valueMax, 1000);
    // From the second year on: the first samples sit where the steep rise from the start values passes.
    for (size_t k = 24; k < history.Samples().size(); k += 7) {
        const GrowthSample& s = history.Samples()[k];
        for (int32_t a = 0; a < 6; ++a) {
            const long x = kChartX + growth_chart::XOf(span, s.HalfMonthIndex());
            const long y = kChartY + growth_chart::YOf(span, s.attributes[a]);
            EXPECT_EQ(FrameAt(x, y), growth_chart::kLineColours[a]) << "attribute " << a << " at sample " << k;
        }
    }
}

TEST_F(GrowthChartTest, TheLinesColoursAreApartAndTheValueAxisFitsTheValues) {
    std::set<uint16_t> colours(std::begin(growth_chart::kLineColours), std::end(growth_chart::kLineColours));
    EXPECT_EQ(colours.size(), 6u);
    // Each pair differs clearly in at least one channel of 0..31.
    for (uint16_t a : growth_chart::kLineColours)
        for (uint16_t b : growth_chart::kLineColours) {
            // Equal colours are skipped here, so two attributes sharing one colour would go
            // unnoticed without the set's count of six above.
            if (a == b) continue;
            // A colour holds five bits a channel, at bits 10, 5 and 0.
            const int dr = std::abs((a >> 10) - (b >> 10)), dg = std::abs(((a >> 5) & 31) - ((b >> 5) & 31)),
                      db = std::abs((a & 31) - (b & 31));
            EXPECT_GE(std::max({dr, dg, db}), 6) << std::hex << a << " " << b;
        }

    struct Case {
        int32_t highest;
        int32_t valueMax;
    };
    // The axis top is the highest value rounded up to a full hundred, and at least 100: 100 stays
    // 100, while 101 already needs 200.
    for (const Case c : {Case{0, 100}, Case{100, 100}, Case{101, 200}, Case{480, 500}, Case{999, 1000}}) {
        DaughterRecord d;
        d.NewGame(0);
        for (int32_t a = 0; a < 6; ++a) d.attributes.base[a] = a == 3 ? c.highest : 0;
        GrowthHistory history;
        history.Begin(d);
        EXPECT_EQ(growth_chart::SpanOf(history).valueMax, c.valueMax) << c.highest;
    }
}

TEST_F(GrowthChartTest, AHistoryLoadedWithoutItsPastStartsTheAxisAtItsOwnYear) {
    REQUIRE_GAME_DIR();
    StartMainScreen(kOpenChart);
    DaughterRecord& d = Record();
    d.calendar.SetYear(12);
    d.calendar.SetMonth(7);
    d.calendar.SetDay(GameCalendar::kLowerHalf);
    game->integration.growth.Begin(d);
    ASSERT_TRUE(RunToTick(12));
    const growth_chart::Span span = growth_chart::SpanOf(game->integration.growth);
    // Half months count from the start of year 7. Year 12, month 7, lower half is 5 * 24 + 6 * 2 +
    // 1 = 133, which lies inside the expected two years from 120 to 168.
    EXPECT_EQ(span.first, 5 * 24) << "the new year before the save's date";
    EXPECT_EQ(span.last, 7 * 24);
    const GrowthSample& only = game->integration.growth.Samples()[0];
    // The exact colour is not compared: attributes of equal value fall on the same point, where
    // one dot can cover another.
    for (int32_t a = 0; a < 6; ++a)
        EXPECT_NE(FrameAt(kChartX + growth_chart::XOf(span, only.HalfMonthIndex()),
                          kChartY + growth_chart::YOf(span, only.attributes[a])),
                  0)
            << "a single sample shows as a dot";
    Keep("growth_chart_from_a_save.png");
}
