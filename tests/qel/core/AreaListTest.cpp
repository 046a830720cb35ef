// The list of changed areas: areas that overlap or touch become their box when that costs no more
// than covering them apart; others stay apart; past its most areas the list is one box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qel/core/QelAreaList.h"
#include "AreaText.h"

namespace {

using Area = QelAreaList::Area;

TEST(AreaList, AreasAreJoinedWhereTheirBoxCostsNoMoreThanTheTwo) {
    static_assert(QelAreaList::kAreaCost == 1024, "the cases are sized for this cost of an area");
    struct Case {
        const char* name;
        std::vector<Area> added;
        std::vector<Area> expected;  // in the list's order
    };
    const Case cases[] = {
        {"empty areas", {{5, 5, 4, 9}, {0, 3, 9, 2}}, {}},
        {"overlapping", {{0, 0, 9, 9}, {5, 5, 14, 14}}, {{0, 0, 14, 14}}},
        {"touching side by side", {{0, 0, 9, 9}, {10, 0, 19, 9}}, {{0, 0, 19, 9}}},
        {"inside another", {{0, 0, 99, 99}, {10, 10, 20, 20}}, {{0, 0, 99, 99}}},
        {"apart", {{0, 0, 9, 9}, {30, 30, 39, 39}}, {{0, 0, 9, 9}, {30, 30, 39, 39}}},
        {"touching, but a costly box", {{0, 0, 99, 9}, {100, 0, 109, 99}}, {{0, 0, 99, 9}, {100, 0, 109, 99}}},
        {"a third joins two", {{0, 0, 9, 9}, {20, 0, 29, 9}, {10, 0, 19, 9}}, {{0, 0, 29, 9}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QelAreaList list;
        for (const Area& a : c.added) list.Add(a);
        const std::vector<Area>& got = list.Areas();
        ASSERT_EQ(got.size(), c.expected.size()) << Show(got);
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].left, c.expected[i].left) << Show(got);
            EXPECT_EQ(got[i].top, c.expected[i].top) << Show(got);
            EXPECT_EQ(got[i].right, c.expected[i].right) << Show(got);
            EXPECT_EQ(got[i].bottom, c.expected[i].bottom) << Show(got);
        }
    }
}

TEST(AreaList, PastItsMostAreasTheListIsOneBoxAroundThemAll) {
    QelAreaList list;
    for (size_t i = 0; i < QelAreaList::kMostAreas; ++i) list.Add(long(i) * 100, 0, long(i) * 100 + 9, 9);
    ASSERT_EQ(list.Areas().size(), QelAreaList::kMostAreas);
    EXPECT_FALSE(list.Overlaps({15, 0, 20, 9}));
    EXPECT_TRUE(list.Overlaps({9, 9, 9, 9}));
    list.Add(0, 500, 9, 509);
    ASSERT_EQ(list.Areas().size(), 1u);
    const Area box = list.Areas().front();
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, long(QelAreaList::kMostAreas - 1) * 100 + 9);
    EXPECT_EQ(box.bottom, 509);
    EXPECT_TRUE(list.Take().size() == 1 && list.Empty());
}

// Sprites far off screen reach across the whole 32-bit range: their areas are counted in 64 bits,
// held at the most, and still join and contain as any other areas do.
TEST(AreaList, AreasAcrossThe32BitRangeAreCountedWithoutOverflow) {
    const long lo = -2147483648L, hi = 2147483647L;
    struct Case {
        const char* name;
        Area area;
        long long pixels;
    };
    const Case cases[] = {
        {"small", {0, 0, 9, 9}, 100},
        {"one row across", {lo, 0, hi, 0}, 1LL << 32},
        {"a column down", {5, lo, 5, hi}, 1LL << 32},
        {"both ways across", {lo, lo, hi, hi}, QelAreaList::kMostPixels},
        {"empty far out", {hi, hi, lo, lo}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.area.Pixels(), c.pixels);
    }

    QelAreaList list;
    list.Add(0, 0, 2, 2);
    list.Add(lo, lo, hi, hi);
    ASSERT_EQ(list.Areas().size(), 1u) << Show(list.Areas());
    EXPECT_EQ(list.Areas().front().left, lo);
    EXPECT_EQ(list.Areas().front().bottom, hi);
    // A row along the top edge and one just below it touch across the full width.
    QelAreaList rows;
    rows.Add(lo, 0, hi, 0);
    rows.Add(lo, 1, hi, 1);
    ASSERT_EQ(rows.Areas().size(), 1u) << Show(rows.Areas());
    EXPECT_EQ(rows.Areas().front().bottom, 1);
}

}  // namespace
