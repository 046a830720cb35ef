/*
 * Checks the growing arrays, the ring container and the table of error texts through their public
 * calls alone. The array tests follow size and capacity separately: appends raise the capacity in
 * steps of the grow value, while removal, resizing and assignment change what Contents returns.
 * The ring tests depend on a cursor that nearly every call moves or reads, so the order of calls
 * inside a test is part of what it checks. WalkBack turns a ring into a vector for comparison and
 * moves that cursor as it does so.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qel/core/Array.h"
#include "qel/core/Cycle.h"
#include "qel/core/QelString.h"
#include "qel/core/TreeErr.h"
#include "qel/core/UCharArray.h"

namespace {

std::vector<int> Contents(const Array<int>& a) { return {a.begin(), a.end()}; }

// Takes only the first GetSize bytes, so capacity that is reserved but not in use never shows up
// in a comparison.
std::vector<unsigned char> Contents(const UCharArray& a) {
    return {a.GetData(), a.GetData() + a.GetSize()};
}

// Values from the head along the previous-node links.
template <class T>
std::vector<T> WalkBack(Cycle<T>& ring) {
    std::vector<T> out;
    ring.GotoAddress(Cycle<T>::gotoHead);
    // A ring has no end to stop at, so the loop counts GetSize steps. After a full turn the cursor
    // is back on the head. On an empty ring the body does not run and GetInfo is not dereferenced.
    for (unsigned long i = 0; i < ring.GetSize(); ++i) {
        out.push_back(*ring.GetInfo());
        ring.Prev();
    }
    return out;
}

}  // namespace

TEST(UCharArrayTest, GrowthInStepsOfGrow) {
    UCharArray a;
    EXPECT_EQ(a.GetGrow(), 10u);
    a.Append(1);
    EXPECT_EQ(a.GetMaxSize(), 10u);
    // These ten bytes bring the size to 11, one more than the first step of 10 holds, so the
    // capacity goes to 20. FreeExtra then cuts it to the 11 in use.
    for (unsigned char i = 2; i <= 11; ++i) a.Append(i);
    EXPECT_EQ(a.GetSize(), 11u);
    EXPECT_EQ(a.GetMaxSize(), 20u);
    a.FreeExtra();
    EXPECT_EQ(a.GetMaxSize(), 11u);
    EXPECT_EQ(a[10], 11);

    UCharArray b;
    const std::vector<unsigned char> many(25, 7);
    // 25 bytes do not fit an empty array, and the growth is rounded up to whole steps of 10, which
    // gives 30 and not 25.
    b.Append(many.data(), many.size());
    EXPECT_EQ(b.GetMaxSize(), 30u);
    b.SetGrow(0);  // ignored
    EXPECT_EQ(b.GetGrow(), 10u);
    b.SetGrow(4);
    b.Append(many.data(), 6);  // 5 free: grows by 6 rounded up to 8
    EXPECT_EQ(b.GetMaxSize(), 33u);
    // The source is the same buffer that must grow: 31 bytes are in use and 33 reserved, so 31
    // more do not fit. The old bytes have to stay readable until they are copied, or the second
    // half would not be all sevens.
    b.Append(b);  // appending itself
    EXPECT_EQ(b.GetSize(), 62u);
    EXPECT_EQ(Contents(b), std::vector<unsigned char>(62, 7));
}

TEST(UCharArrayTest, ConstructResizeRemoveSwap) {
    const unsigned char fill = 9;
    UCharArray filled(fill, 3);
    EXPECT_EQ(Contents(filled), (std::vector<unsigned char>{9, 9, 9}));
    EXPECT_EQ(filled.GetMaxSize(), 3u);

    const unsigned char src[] = {1, 2, 3, 4};
    UCharArray a(src, 4);
    UCharArray copy(a);
    EXPECT_TRUE(copy == a);
    // A value other than the default 10 is set first, so that the check after the assignment can
    // tell a kept grow from a reset one.
    copy.SetGrow(3);
    copy = filled;
    EXPECT_EQ(copy.GetGrow(), 3u);  // assignment keeps grow
    EXPECT_TRUE(copy != a);

    EXPECT_TRUE(a.Remove(1));
    EXPECT_EQ(Contents(a), (std::vector<unsigned char>{1, 3, 4}));
    // One removal has left three elements, so index 3 equals the size and is refused. The same
    // bound makes Swap(1, 3) fail below.
    EXPECT_FALSE(a.Remove(3));
    EXPECT_TRUE(a.Swap(0, 2));
    EXPECT_EQ(Contents(a), (std::vector<unsigned char>{4, 3, 1}));
    EXPECT_FALSE(a.Swap(1, 3));
    // Without an index the last element goes, here the 1.
    EXPECT_TRUE(a.Remove());
    EXPECT_EQ(Contents(a), (std::vector<unsigned char>{4, 3}));

    EXPECT_TRUE(a.ReSize(5));
    // Only the two old bytes are compared after growing to 5. The test says nothing about the
    // values of the three new ones.
    EXPECT_EQ(a.GetSize(), 5u);
    EXPECT_EQ(a[0], 4);
    EXPECT_EQ(a[1], 3);
    EXPECT_TRUE(a.ReSize(1));
    EXPECT_EQ(Contents(a), (std::vector<unsigned char>{4}));
    a.Fill(6);
    EXPECT_EQ(a[0], 6);
    // The cast selects the assignment from a single byte, which leaves an array of exactly that
    // byte.
    a = static_cast<unsigned char>(8);
    EXPECT_EQ(Contents(a), (std::vector<unsigned char>{8}));
    // Empty gives up the storage as well as the contents, so the capacity is 0 too. The array
    // stays usable: Remove reports false, and Reset fills it again.
    a.Empty();
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(a.GetMaxSize(), 0u);
    EXPECT_FALSE(a.Remove());
    EXPECT_TRUE(a.Reset(src, 2));
    EXPECT_EQ(Contents(a), (std::vector<unsigned char>{1, 2}));
    EXPECT_EQ(a.GetException(), 0);
}

TEST(ArrayTest, GrowsAndHoldsObjects) {
    Array<int> a;
    for (int i = 0; i < 11; ++i) a.Append(i);
    EXPECT_EQ(a.GetMaxSize(), 20u);
    a.FreeExtra();
    EXPECT_EQ(a.GetMaxSize(), 11u);
    EXPECT_TRUE(a.Remove(0));
    EXPECT_EQ(Contents(a), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // Ten elements appended to themselves make 20, and index 19 is the last of the second run,
    // again 10.
    a.Append(a);
    EXPECT_EQ(a.GetSize(), 20u);
    EXPECT_EQ(a[19], 10);

    Array<QelString> words;
    words.Append(QelString("one"));
    words.Append(QelString("two"));
    words.Append(QelString("three"));
    // The copy is made before the removal, so finding "two" still in it shows that the two arrays
    // do not share elements.
    Array<QelString> copy(words);
    EXPECT_TRUE(copy == words);
    EXPECT_TRUE(words.Remove(1));
    EXPECT_STREQ(words[1].c_str(), "three");
    EXPECT_STREQ(copy[1].c_str(), "two");
    EXPECT_TRUE(words.ReSize(4));
    EXPECT_TRUE(words[3].IsEmpty());  // new elements are default-constructed
    words = QelString("only");
    EXPECT_EQ(words.GetSize(), 1u);
    const Array<QelString> filled(QelString("x"), 3);
    EXPECT_STREQ(filled[2].c_str(), "x");
}

TEST(CycleTest, InsertAndAddPlaceAroundTheCursor) {
    Cycle<int> ring;
    // With no node to stand on, GetInfo and Next give null, and Remove returns 0, the number of
    // nodes left.
    EXPECT_EQ(ring.GetInfo(), nullptr);
    EXPECT_EQ(ring.Next(), nullptr);
    EXPECT_EQ(ring.Remove(), 0u);
    // Insert puts the new node on the previous side of the cursor and moves the cursor onto it.
    // With 1 as head, 2 lands before 1 and 3 before 2, so walking back reads 1, 2, 3. If the
    // cursor stayed on 1, the walk would give 1, 3, 2.
    EXPECT_EQ(ring.Insert(1), 1u);
    EXPECT_EQ(ring.Insert(2), 2u);
    EXPECT_EQ(ring.Insert(3), 3u);
    EXPECT_EQ(WalkBack(ring), (std::vector<int>{1, 2, 3}));

    Cycle<int> added;
    added.Add(1);
    added.Add(2);
    added.Add(3);
    // Add places after the cursor: walking forward from the head gives insertion order.
    added.GotoAddress(Cycle<int>::gotoHead);
    EXPECT_EQ(*added.GetInfo(), 1);
    EXPECT_EQ(*added.Next(), 2);
    EXPECT_EQ(*added.Next(), 3);
    // The step after 3 wraps round to 1. Prev undoes it and lands on 3, and PrevRef moves once
    // more to 2.
    EXPECT_EQ(*added.Next(), 1);
    EXPECT_EQ(*added.Prev(), 3);
    EXPECT_EQ(added.PrevRef(), 2);
}

TEST(CycleTest, CopyKeepsOrderAndRemoveMovesHead) {
    Cycle<std::string> ring;
    ring.Insert("A");
    ring.Insert("B");
    ring.Insert("C");
    Cycle<std::string> copy(ring);
    EXPECT_EQ(WalkBack(copy), (std::vector<std::string>{"A", "B", "C"}));
    Cycle<std::string> assigned;
    // The target already holds a node, so the assignment must drop "Z" and not add to it.
    assigned.Insert("Z");
    assigned = ring;
    EXPECT_EQ(WalkBack(assigned), (std::vector<std::string>{"A", "B", "C"}));

    // Removing the head moves the cursor and the head to the next node.
    ring.GotoAddress(Cycle<std::string>::gotoHead);
    // NextRef moves the cursor as well as returning the value, so the Prev below is needed to
    // stand on the head again before Remove. Insertion went backwards, so the node after "A" is
    // "C".
    const std::string following = ring.NextRef();
    ring.Prev();
    EXPECT_EQ(ring.Remove(), 2u);
    EXPECT_EQ(ring.GetInfoRef(), following);
    ring.GotoAddress(Cycle<std::string>::gotoHead);
    EXPECT_EQ(ring.GetInfoRef(), following);

    EXPECT_EQ(ring.Remove(), 1u);
    // Both calls move the cursor, yet they return the same element because only "B" is left.
    EXPECT_EQ(*ring.Next(), *ring.Next());  // one node points to itself
    EXPECT_EQ(ring.Remove(), 0u);
    EXPECT_EQ(ring.GetInfo(), nullptr);
    EXPECT_EQ(ring.GetInfoRef(), "");
}

TEST(CycleTest, Bookmarks) {
    VoidPtrCycle ring;
    int a = 1, b = 2, c = 3;
    ring.Insert(&a);
    // Keeps the address of the node, not of the int a, for the overload of GotoAddress that takes
    // a pointer.
    void* nodeA = ring.GetAddress();
    ring.Insert(&b);
    EXPECT_TRUE(ring.RememberAddress(0));
    ring.Insert(&c);
    // Number 8 can be neither set nor cleared here, yet GotoAddress accepts it below and lands on
    // the node of c.
    EXPECT_FALSE(ring.RememberAddress(8));
    EXPECT_FALSE(ring.ForgetAddress(8));
    EXPECT_EQ(ring.GetInfoRef(), &c);  // refused bookmark changed nothing
    // The ul suffix picks the overload for bookmark numbers. A plain 0 could also convert to a
    // null pointer.
    EXPECT_FALSE(ring.GotoAddress(1ul));  // never set
    EXPECT_FALSE(ring.GotoAddress(10ul));
    EXPECT_TRUE(ring.GotoAddress(8ul));
    EXPECT_EQ(ring.GetInfoRef(), &c);
    EXPECT_TRUE(ring.GotoAddress(0ul));
    EXPECT_EQ(ring.GetInfoRef(), &b);
    EXPECT_TRUE(ring.GotoAddress(nodeA));
    EXPECT_EQ(ring.GetInfoRef(), &a);
    EXPECT_FALSE(ring.GotoAddress(static_cast<void*>(nullptr)));

    // Removing a bookmarked node clears the bookmark.
    EXPECT_TRUE(ring.GotoAddress(0ul));
    ring.Remove();
    EXPECT_FALSE(ring.GotoAddress(0ul));

    ring.RememberAddress(3);
    EXPECT_TRUE(ring.ForgetAddress(3));
    EXPECT_FALSE(ring.GotoAddress(3ul));

    // A new head changes where walks start.
    ring.GotoAddress(nodeA);
    // The ring now holds a and c, so this step reaches c, which becomes the head. The next step
    // leaves it again, so that gotoHead has a real move to make.
    ring.Next();
    ring.MoveHeadHere();
    void* here = ring.GetAddress();
    ring.Next();
    ring.GotoAddress(Cycle<void*>::gotoHead);
    EXPECT_EQ(ring.GetAddress(), here);
    ring.Empty();
    EXPECT_EQ(ring.GetSize(), 0u);
    EXPECT_EQ(ring.GetInfoRef(), nullptr);
    EXPECT_EQ(ring.Add(nullptr), 1u);  // a null pointer is stored like any other
    // GetInfo points to the stored element, so it is not null even when the element itself is a
    // null pointer. The assertion stops the test before the dereference if it is.
    ASSERT_NE(ring.GetInfo(), nullptr);
    EXPECT_EQ(*ring.GetInfo(), nullptr);
}

TEST(TreeErrTest, Texts) {
    // Texts are looked up by position, so these three samples notice an entry added or dropped
    // ahead of them.
    EXPECT_STREQ(TREE_ERR[0], "No Last Error.");
    EXPECT_STREQ(TREE_ERR[5], "Root CANNOT be Removed !");
    EXPECT_STREQ(TREE_ERR[10], "Unexpected Error.");
}
