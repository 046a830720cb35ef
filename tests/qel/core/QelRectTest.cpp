/*
 * Pins the edge arithmetic of QelRect, whose right and bottom edges belong to the rectangle, and
 * the validity and equality rules of QelGuider. Fields can be assigned directly in reversed order,
 * so several tests show which operations put the edges in order and which take them as they stand.
 * Tables of cases hold inputs beside expected edges and results, and ExpectEdges does the
 * comparing.
 */
#include "qel/core/QelRect.h"

#include <gtest/gtest.h>

#include "qel/core/QelGuider.h"

namespace {

// Plain numbers instead of a QelRect, because the constructor would reorder reversed expectations
// such as {8, 8, 4, 4}.
struct Edges {
    long l, t, r, b;
};

void ExpectEdges(const QelRect& rect, Edges e) {
    EXPECT_EQ(rect.left, e.l);
    EXPECT_EQ(rect.top, e.t);
    EXPECT_EQ(rect.right, e.r);
    EXPECT_EQ(rect.bottom, e.b);
}

}  // namespace

TEST(QelRectTest, ConstructorAndSetRectNormalise) {
    const QelRect rect(10, 20, 5, 8);
    ExpectEdges(rect, {5, 8, 10, 20});
    // Both edges count: 10 - 5 + 1 = 6 wide and 20 - 8 + 1 = 13 high.
    EXPECT_EQ(rect.Width(), 6);
    EXPECT_EQ(rect.Height(), 13);

    QelRect set;
    set.SetRect(-3, 7, -9, -7);
    ExpectEdges(set, {-9, -7, -3, 7});

    QelRect raw;
    // Assigning fields bypasses the normalising constructor. Top and bottom are left at their
    // default of 0, which is why the shift by 2 gives 2 for both.
    raw.left = 30;
    raw.right = 10;
    raw += Point<int>(1, 2);  // += keeps reversed edges
    ExpectEdges(raw, {31, 2, 11, 2});
    raw.NormalizeRect();
    ExpectEdges(raw, {11, 2, 31, 2});
}

TEST(QelRectTest, PointTestIsInclusiveOnAllEdges) {
    const QelRect rect(10, 20, 30, 40);
    struct Case {
        long x, y;
        bool inside;
    };
    // The four corners and an inner point lie inside; one step beyond each side lies outside.
    constexpr Case cases[] = {{10, 20, true},  {30, 40, true},  {30, 20, true},  {10, 40, true},
                              {20, 30, true},  {9, 20, false},  {31, 40, false}, {10, 19, false},
                              {30, 41, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(rect.PtInRect(c.x, c.y), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(rect.PtInRect(Point<long>(c.x, c.y)), c.inside);
        EXPECT_EQ(rect.IsPointInRect(Point<int>(static_cast<int>(c.x), static_cast<int>(c.y))), c.inside);
    }
}

TEST(QelRectTest, SetTopLeftNormalisesThenMoves) {
    QelRect rect;
    rect.left = 30;
    rect.top = 40;
    rect.right = 10;
    rect.bottom = 20;
    // The edges are first ordered to {10, 20, 30, 40}. The move then keeps the differences of 20,
    // so the far corner lands on 120, 70.
    rect.SetTopLeft(Point<long>(100, 50));
    ExpectEdges(rect, {100, 50, 120, 70});
    EXPECT_EQ(rect.TopLeft(), Point<long>(100, 50));
    EXPECT_EQ(rect.BottomRight(), Point<long>(120, 70));
}

TEST(QelRectTest, IntersectAndUnionWriteAndReportStrictly) {
    struct Case {
        QelRect a, b;
        Edges intersection;
        bool intersects;
        Edges unionEdges;
        bool unionProper;
    };
    // An intersection takes the larger left and top and the smaller right and bottom, a union the
    // opposite. The result is true only if right > left and bottom > top, so a shared edge from 10
    // to 10 counts as no overlap although it holds a column of pixels.
    const Case cases[] = {
        // overlapping
        {QelRect(0, 0, 10, 10), QelRect(5, 5, 20, 20), {5, 5, 10, 10}, true, {0, 0, 20, 20}, true},
        // touching along one edge: one pixel wide, reported false
        {QelRect(0, 0, 10, 10), QelRect(10, 0, 20, 10), {10, 0, 10, 10}, false, {0, 0, 20, 10}, true},
        // apart: the reversed result is still written
        {QelRect(0, 0, 4, 4), QelRect(8, 8, 9, 9), {8, 8, 4, 4}, false, {0, 0, 9, 9}, true},
        // single pixels
        {QelRect(3, 3, 3, 3), QelRect(3, 3, 3, 3), {3, 3, 3, 3}, false, {3, 3, 3, 3}, false},
    };
    for (const Case& c : cases) {
        // The start value matches no expected edge, so a result that was not written when false is
        // returned would show.
        QelRect result(99, 99, 99, 99);
        EXPECT_EQ(result.IntersectRect(c.a, c.b), c.intersects);
        ExpectEdges(result, c.intersection);
        EXPECT_EQ(result.IntersectRect(&c.a, &c.b), c.intersects);
        EXPECT_EQ(result.UnionRect(c.a, c.b), c.unionProper);
        ExpectEdges(result, c.unionEdges);
        EXPECT_EQ(result.UnionRect(&c.a, &c.b), c.unionProper);
    }
    QelRect result(1, 2, 3, 4);
    // A null source stops the call before the target, here also the other source, is changed.
    EXPECT_FALSE(result.IntersectRect(nullptr, &result));
    ExpectEdges(result, {1, 2, 3, 4});
}

TEST(QelRectTest, InsideAndInclude) {
    const QelRect outer(0, 0, 100, 100);
    const QelRect inner(10, 10, 20, 20);
    const QelRect straddling(90, 90, 110, 110);
    EXPECT_TRUE(inner.IsInside(outer));
    EXPECT_FALSE(outer.IsInside(inner));
    EXPECT_TRUE(outer.IsInclude(inner));
    EXPECT_FALSE(inner.IsInclude(outer));
    // Overlap is not enough: 110 lies beyond the outer edge at 100.
    EXPECT_FALSE(straddling.IsInside(outer));
    EXPECT_FALSE(outer.IsInclude(straddling));
    // A rectangle lies inside itself, so equal edges pass in both directions.
    EXPECT_TRUE(outer.IsInside(outer));
    EXPECT_TRUE(outer.IsInclude(outer));
}

TEST(QelRectTest, SubtractClears) {
    QelRect rect(1, 2, 3, 4);
    // Neither source shows in the result: the old edges are replaced by zeros and the call returns
    // false.
    EXPECT_FALSE(rect.SubtractRect(QelRect(0, 0, 10, 10), QelRect(0, 0, 5, 5)));
    ExpectEdges(rect, {0, 0, 0, 0});
}

TEST(QelGuiderTest, ValidityAndEqualityIgnoreTheOtherFields) {
    int slotA = 0, slotB = 0;
    QelGuider a;
    EXPECT_FALSE(a.IsValid());
    a.object = &slotA;
    EXPECT_TRUE(a.IsValid());  // id 0 does not matter
    a.id = 3;
    QelGuider b = a;
    b.aux = 7;
    EXPECT_TRUE(a == b);  // aux is not compared
    b.object = &slotB;
    EXPECT_TRUE(a != b);
    b.object = &slotA;
    // The pointer is the same again but the id is not. Both must match, so a new object at a
    // reused address is not taken for the old one.
    b.id = 4;
    EXPECT_TRUE(a != b);
    b.Reset();
    EXPECT_EQ(b.id, 0u);
    EXPECT_EQ(b.object, nullptr);
    EXPECT_EQ(b.aux, 0);
    // The saved size stays 4 + 2 after a reset and leaves the pointer out.
    EXPECT_EQ(b.GetSaveBytes(), 6u);
}
