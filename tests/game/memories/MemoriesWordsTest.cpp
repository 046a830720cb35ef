// The gallery's and the growth chart's words: in the pseudo-language every text they show comes
// from the catalogue and fits its box, with every ending reached, a damaged gallery file and
// histories short and long; in Chinese the tile's lines read as they always did.
#include <gtest/gtest.h>

#include "support/GameHarness.h"
#include "support/ShownWords.h"

#include <fstream>
#include <string>
#include <vector>

#include "game/memories/EndingGallery.h"
#include "game/memories/GalleryView.h"
#include "game/memories/GrowthChart.h"
#include "game/memories/GrowthHistory.h"
#include "game/shell/Language.h"
#include "qel/platform/PngFile.h"

namespace {

class MemoriesWordsTest : public test_support::MainScreenTest {
protected:
    void TearDown() override {
        testing::internal::CaptureStderr();
        lang::UseLanguage("", "zh_TW");
        testing::internal::GetCapturedStderr();
        MainScreenTest::TearDown();
    }
    bool UseQps() {
        testing::internal::CaptureStderr();
        const bool ok = lang::UseLanguage(test_support::GameDir().string(), "qps");
        testing::internal::GetCapturedStderr();
        return ok;
    }
    // Every ending reached, each with another guardian and date, the last in a two-digit month.
    void WriteFullGallery() {
        EndingGallery gallery;
        DaughterRecord record;
        record.NewGame(0);
        for (int32_t e = 0; e < EndingGallery::kEndings; ++e) {
            record.attributes.guardian = e % 3;
            record.calendar.SetMonth(5 + e);
            record.calendar.SetDay(e % 2 ? GameCalendar::kLowerHalf : GameCalendar::kUpperHalf);
            ASSERT_TRUE(gallery.MarkReached(e, record, 1700000000 + 86400 * e));
        }
        std::string error;
        ASSERT_TRUE(gallery.Write(EndingGallery::FilePath(), &error)) << error;
    }
    std::vector<QelOffScreenBuffer::ShownText> OpenGallery() {
        StartMainScreen("");
        EXPECT_TRUE(game->integration.PushStatus(kGalleryViewId));
        EXPECT_TRUE(RunToTick(4));
        return game->buffer.ShownTexts();
    }
    void Keep(const std::string& name) {
        int w = 0, h = 0;
        if (const uint16_t* frame = host->LastFrame(w, h))
            qel::platform::WritePng(test_support::ShotDir() + "/" + name, qel::platform::Rgba555(frame, w, h, w * 2));
    }
};

}  // namespace

TEST_F(MemoriesWordsTest, TheGalleryShowsOnlyCatalogueWordsThatFitWithEveryEndingAndWithADamagedFile) {
    REQUIRE_GAME_DIR();
    ASSERT_TRUE(UseQps());
    WriteFullGallery();
    const auto full = OpenGallery();
    Keep("qps_gallery_full.png");
    // Title, count, hint and three lines on each of the eight tiles, some broken into more rows.
    EXPECT_GE(full.size(), 3u + 3u * EndingGallery::kEndings);
    test_support::ExpectCatalogueWordsThatFit(full, "gallery");

    std::ofstream(EndingGallery::FilePath()) << "qel-ending-gallery 1\nending 9 first x\n";
    testing::internal::CaptureStderr();
    const auto damaged = OpenGallery();
    testing::internal::GetCapturedStderr();
    Keep("qps_gallery_damaged.png");
    EXPECT_EQ(damaged.size(), 4u);  // title, count, the damaged notice, hint
    test_support::ExpectCatalogueWordsThatFit(damaged, "damaged gallery");
}

TEST_F(MemoriesWordsTest, TheGalleryTilesReadInChineseAsTheyAlwaysDid) {
    REQUIRE_GAME_DIR();
    WriteFullGallery();
    std::vector<std::string> shown;
    for (const auto& t : OpenGallery()) shown.push_back(t.utf8);
    for (const char* line : {"回憶畫廊", "8 / 8", "大唐皇帝", "仙鶴　7年5月上", "靈龜　7年6月下", "青樓艷妓", "靈龜　7年12月下",
                             "2023/11/14", "點選看過的結局可再看一次，按右鍵回主選單"})
        EXPECT_NE(std::find(shown.begin(), shown.end(), line), shown.end()) << line;
}

TEST_F(MemoriesWordsTest, TheChartDrawsOnlyCatalogueWordsThatFitForHistoriesShortAndLong) {
    REQUIRE_GAME_DIR();
    ASSERT_TRUE(UseQps());
    StartMainScreen("");
    for (const int years : {0, 1, 6, 14}) {
        SCOPED_TRACE(years);
        DaughterRecord d;
        d.NewGame(1);
        GrowthHistory history;
        if (years > 0) history.Begin(d);
        for (int k = 0; k < years * 24; ++k) {
            for (int32_t a = 0; a < 6; ++a) d.attributes.base[a] = 40 + 60 * a + k;
            d.calendar.Advance();
            history.Record(d);
        }
        QelGuider picture = game->buffer.CreatePic(QelGuider());
        std::vector<growth_chart::Label> labels;
        ASSERT_TRUE(growth_chart::Draw(game->buffer, picture, history, &game->integration.textFont, &labels));
        game->buffer.RemovePic(picture);
        // Title, axis unit, six legend names and six value labels, the ages and the empty notice.
        EXPECT_GE(labels.size(), 14u);
        for (const growth_chart::Label& l : labels) {
            EXPECT_EQ(test_support::FirstCjk(l.utf8), 0u) << "\"" << l.utf8 << "\" did not come from the catalogue";
            EXPECT_GT(l.boxWidth, 0) << l.utf8;
            EXPECT_FALSE(l.Overflows()) << "\"" << l.utf8 << "\" is " << l.width << " wide in " << l.boxWidth;
            EXPECT_TRUE(l.x >= 0 && l.x + l.width <= growth_chart::kWidth) << "\"" << l.utf8 << "\" leaves the chart";
        }
    }
}
