// The main screen's status text at the largest values the record holds: every line stays inside
// the status panel, no two lines overlap, and no other ink (the attribute bars, which reach under
// the numbers near 999) crosses a line or covers one of its glyphs' pixels.
#include <gtest/gtest.h>

#include "support/GameHarness.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/shell/Colour16.h"
#include "game/sim/MainGameView.h"
#include "game/state/AttributeSheet.h"
#include "qel/platform/PngFile.h"

using namespace qel::platform;

namespace {

// CheckInk finds the bars by exact match with this value, so it has to equal the colour the bars
// are drawn in. With any other value the bar count would stay at 0 and the check would pass
// without testing anything.
constexpr uint16_t kBarColour = Rgb(200, 56, 56);

// Both edges belong to the box, so boxes that share a single column or row overlap, while one
// ending at x 10 and one starting at x 11 do not.
struct Box {
    long left, top, right, bottom;  // inclusive
    bool Inside(const Box& outer) const {
        return left >= outer.left && top >= outer.top && right <= outer.right && bottom <= outer.bottom;
    }
    bool Overlaps(const Box& other) const {
        return left <= other.right && other.left <= right && top <= other.bottom && other.top <= bottom;
    }
};

class TextBoxTest : public test_support::MainScreenTest {
protected:
    Box SpriteBox(const QelGuider& sprite) {
        const Point<long> at = game->buffer.GetSpriteCoordinate(sprite);
        const QelSprite* s = game->buffer.GetSpritePtr(sprite);
        // The minus one turns a size into an inclusive edge: a sprite at x 100 with width 20 spans
        // 100 to 119.
        return {at.x, at.y, at.x + s->GetWidth() - 1, at.y + s->GetHeight() - 1};
    }

    // The ink pixels of a text sprite's picture that the presented frame does not show as ink,
    // and the pixels that show the bars' colour within a pixel of the ink (a number's leading
    // blanks are not its ink: a bar may run under them).
    void CheckInk(const QelGuider& sprite, const std::string& what) {
        // A failed ASSERT in here returns from this helper only, so the caller's loop still goes
        // on to the next line of text.
        int width = 0, height = 0;
        const uint16_t* frame = host->LastFrame(width, height);
        ASSERT_NE(frame, nullptr);
        const QelPicBlock* pic = game->buffer.GetSpritePtr(sprite)->GetPicPtr();
        ASSERT_NE(pic, nullptr) << what;
        const Box box = SpriteBox(sprite);
        const auto* pixels = reinterpret_cast<const uint16_t*>(pic->GetDataPtr());
        const unsigned char* maskBytes = pic->GetMask();
        ASSERT_NE(maskBytes, nullptr) << what;
        // The mask colour is held as two bytes, low byte first, and is joined into one 16-bit
        // value to compare with whole pixels.
        const uint16_t mask = static_cast<uint16_t>(maskBytes[0] | maskBytes[1] << 8);
        int covered = 0, barPixels = 0;
        // The ink box starts inside out, with left at the right edge and so on, so that the first
        // ink pixel found sets all four sides through min and max.
        Box ink = {box.right, box.bottom, box.left, box.top};
        for (long y = box.top; y <= box.bottom; ++y)
            for (long x = box.left; x <= box.right; ++x) {
                // The picture is indexed from its own top left corner with its width as the row
                // length, while x and y stay in screen coordinates for the frame.
                if (pixels[(y - box.top) * pic->GetWidth() + (x - box.left)] == mask) continue;
                ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x), std::max(ink.bottom, y)};
                // The bounds tests come first so that the frame is not read outside its pixels.
                // Ink that falls off the screen counts as covered.
                if (x < 0 || y < 0 || x >= width || y >= height || frame[y * width + x] != pixels[(y - box.top) * pic->GetWidth() + (x - box.left)])
                    ++covered;
            }
        // The scan takes the whole rectangle around the ink and one pixel more on each side, so a
        // bar that only touches a glyph or shows between two glyphs is counted too.
        for (long y = ink.top - 1; y <= ink.bottom + 1; ++y)
            for (long x = ink.left - 1; x <= ink.right + 1; ++x)
                if (x >= 0 && y >= 0 && x < width && y < height && frame[y * width + x] == kBarColour) ++barPixels;
        EXPECT_EQ(covered, 0) << what << ": ink pixels covered by something else";
        EXPECT_EQ(barPixels, 0) << what << ": a bar crosses the text";
    }
};

TEST_F(TextBoxTest, TheStatusPanelsTextStaysInsideItAndClearOfTheBarsAtEveryExtreme) {
    REQUIRE_GAME_DIR();
    struct Case {
        const char* name;
        int32_t attribute, stamina, money, year, month;
        const char* shot;
    };
    // The cases vary how wide the numbers print, from three-digit attributes and the money limit
    // down to single digits. Only a case that names a picture file writes one.
    constexpr Case kCases[] = {
        {"the largest values", 999, 999, AttributeSheet::kMoneyMax, 18, 12, "textbox_status_largest.png"},
        {"just under the number", 899, 100, 99999, 17, 11, nullptr},
        {"the smallest values", 0, 0, 0, 7, 1, nullptr},
    };
    const Box panel = {MainGameView::kStatusLeft, MainGameView::kStatusTop, MainGameView::kStatusRight,
                       MainGameView::kStatusBottom};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        StartMainScreen("", [&](DaughterRecord& d) {
            for (int32_t i = 0; i < 6; ++i) d.attributes.base[i] = c.attribute;
            d.attributes.stamina = c.stamina;
            d.attributes.money = c.money;
            // The plan gets the same stamina and money as the attributes, so the status text shows
            // the extreme whichever of the two it is taken from.
            d.schedule.planStamina = c.stamina;
            d.schedule.planMoney = c.money;
            d.calendar.SetYear(c.year);
            d.calendar.SetMonth(c.month);
        });
        // CheckInk compares against the last presented frame, so the screen has to run before any
        // line is checked.
        ASSERT_TRUE(RunToTick(2));
        const std::vector<QelGuider> lines = mainView->GetStatusTextSprites();
        ASSERT_EQ(lines.size(), 9u);
        std::vector<Box> boxes;
        for (size_t k = 0; k < lines.size(); ++k) {
            const std::string what = "status line " + std::to_string(k);
            ASSERT_TRUE(lines[k].IsValid()) << what;
            const Box box = SpriteBox(lines[k]);
            EXPECT_TRUE(box.Inside(panel)) << what << " spans " << box.left << ".." << box.right << " x " << box.top
                                           << ".." << box.bottom;
            // Each line is compared with the ones before it, which covers each pair once: nine
            // lines give 0 + 1 + ... + 8 = 36 comparisons.
            for (size_t j = 0; j < boxes.size(); ++j) EXPECT_FALSE(box.Overlaps(boxes[j])) << what << " and " << j;
            boxes.push_back(box);
            CheckInk(lines[k], what);
        }
        if (c.shot) {
            int width = 0, height = 0;
            const uint16_t* frame = host->LastFrame(width, height);
            ASSERT_NE(frame, nullptr);
            // The last argument is the row length in bytes, at two bytes for each 16-bit pixel.
            EXPECT_TRUE(WritePng(test_support::ShotDir() + "/" + c.shot, Rgba555(frame, width, height, width * 2)));
        }
    }
}

}  // namespace
