// Where two pictures sharing kept pixels differ: the bands of rows holding a difference, each
// narrowed to its differing rows and columns, touching ones joined; refused for pictures that cannot be told apart
// once and for all; and never an old answer for new pixels at an old address.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "ImageTestSupport.h"
#include "qel/core/AreaText.h"
#include "qel/image/QelPictureDifferences.h"

namespace {

using Area = QelPictureDifferences::Area;
constexpr uint16_t Base = 0x0210, Other = 0x7FFF, Mask = 0x7C1F;

// A 16 x 20 picture of Base with the given pixels set to Other, masked with Mask, its pixels
// made shareable as a kept copy's are; `shown` shares them as a picture served from it does.
struct Kept {
    QelPicBlock kept, shown;
    explicit Kept(const std::vector<std::pair<long, long>>& others, long width = 16, long height = 20,
                  uint16_t mask = Mask) {
        kept = QelPicBlock(QelPicBlock::Color16, width, height);
        kept.SetMask(Colour16(mask).data());
        for (long y = 0; y < height; ++y)
            for (long x = 0; x < width; ++x) std::memcpy(kept.GetPixel(x, y), &Base, 2);
        for (auto [x, y] : others) std::memcpy(kept.GetPixel(x, y), &Other, 2);
        kept.MakePixelsShareable();
        shown.ShareKeptPixels(kept);
    }
};

bool Same(const std::vector<Area>& a, const std::vector<Area>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].left != b[i].left || a[i].top != b[i].top || a[i].right != b[i].right || a[i].bottom != b[i].bottom)
            return false;
    return true;
}

TEST(PictureDifferences, EachBandOfRowsWithADifferenceGivesTheBoxOfItsDifferences) {
    static_assert(QelPictureDifferences::kBandRows == 8, "the cases count bands of 8 rows");
    struct Case {
        const char* name;
        std::vector<std::pair<long, long>> others;  // of the second picture; the first is all Base
        std::vector<Area> expected;
    };
    const Case cases[] = {
        {"alike", {}, {}},
        {"one pixel", {{5, 3}}, {{5, 3, 5, 3}}},
        {"two pixels of one band", {{9, 1}, {2, 6}}, {{2, 1, 9, 6}}},
        {"two bands", {{2, 1}, {9, 12}}, {{2, 1, 2, 1}, {9, 12, 9, 12}}},
        {"a band's first and last rows", {{0, 8}, {15, 15}}, {{0, 8, 15, 15}}},
        {"the last, short band", {{7, 19}}, {{7, 19, 7, 19}}},
        {"corners", {{0, 0}, {15, 19}}, {{0, 0, 0, 0}, {15, 19, 15, 19}}},
        {"bands that touch, joined", {{3, 7}, {4, 8}}, {{3, 7, 4, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QelPictureDifferences differences;
        const Kept before({}), after(c.others);
        const std::vector<Area>* out = differences.Between(before.shown, after.shown);
        ASSERT_NE(out, nullptr);
        EXPECT_TRUE(Same(*out, c.expected)) << Show(*out);
        // Asked again, the kept answer is the same.
        out = differences.Between(before.shown, after.shown);
        ASSERT_NE(out, nullptr);
        EXPECT_TRUE(Same(*out, c.expected)) << Show(*out);
    }
}

TEST(PictureDifferences, PicturesThatCannotBeComparedOnceAndForAllAreRefused) {
    const Kept base({});
    QelPicBlock own = base.kept;  // a copy has pixels of its own, which may change
    const Kept wider({}, 17), otherMask({}, 16, 20, 0x0001);
    QelPicBlock written = base.shown;
    written.ShareKeptPixels(base.kept);
    written.DropOpaqueRuns();  // what a writer does first: the pixels become its own
    QelPicBlock deep(QelPicBlock::Color8, 16, 20);
    deep.MakePixelsShareable();
    QelPicBlock deepShown;
    deepShown.ShareKeptPixels(deep);
    const std::pair<const char*, const QelPicBlock*> cases[] = {
        {"pixels of its own", &own},       {"another size", &wider.shown}, {"another mask colour", &otherMask.shown},
        {"written since", &written},       {"8-bit", &deepShown},
    };
    QelPictureDifferences differences;
    for (const auto& [name, other] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(differences.Between(base.shown, *other), nullptr);
        EXPECT_EQ(differences.Between(*other, base.shown), nullptr);
    }
    EXPECT_EQ(differences.PairsKnown(), 0u);
}

TEST(PictureDifferences, NewPixelsAtTheAddressOfFreedOnesAreComparedAfresh) {
    // Blocks of one size freed and allocated again tend to come back at the same address: the
    // answer must follow the pixels, not the address.
    QelPictureDifferences differences;
    const Kept before({});
    for (long x = 0; x < 12; ++x) {
        SCOPED_TRACE(x);
        const Kept after({{x, 4}});
        const std::vector<Area>* out = differences.Between(before.shown, after.shown);
        ASSERT_NE(out, nullptr);
        EXPECT_TRUE(Same(*out, {{x, 4, x, 4}})) << Show(*out);
    }
}

}  // namespace
