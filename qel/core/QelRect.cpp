/*
 * Does geometry on four edges: moving, containment, overlap, bounding union and file transfer.
 * SetRect and SetTopLeft put reversed edges in order through NormalizeRect; the other methods take
 * the edges as they stand, so containment and overlap answers rely on left <= right and top <=
 * bottom. The pointer overloads only add a null test.
 */
#include "qel/core/QelRect.h"

#include <algorithm>
#include <utility>

#include "qel/core/QelFile.h"

void QelRect::SetRect(long l, long t, long r, long b) {
    left = static_cast<int32_t>(l);
    top = static_cast<int32_t>(t);
    right = static_cast<int32_t>(r);
    bottom = static_cast<int32_t>(b);
    NormalizeRect();
}

void QelRect::NormalizeRect() {
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
}

// Measures the edge distances before moving, so the size survives; normalising first keeps those
// distances from being negative.
void QelRect::SetTopLeft(Point<long> p) {
    NormalizeRect();
    const int32_t w = right - left;
    const int32_t h = bottom - top;
    left = static_cast<int32_t>(p.x);
    top = static_cast<int32_t>(p.y);
    right = left + w;
    bottom = top + h;
}

QelRect& QelRect::operator+=(Point<int> p) { return *this += Point<long>(p); }

QelRect& QelRect::operator+=(Point<long> p) {
    left += static_cast<int32_t>(p.x);
    right += static_cast<int32_t>(p.x);
    top += static_cast<int32_t>(p.y);
    bottom += static_cast<int32_t>(p.y);
    return *this;
}

// Shared edges count as inside, so a rectangle lies within itself.
bool QelRect::IsInside(const QelRect& o) const {
    return left >= o.left && right <= o.right && top >= o.top && bottom <= o.bottom;
}

bool QelRect::IsInclude(const QelRect& o) const { return o.IsInside(*this); }

// Each edge is computed from the same edge of a and b, so either may be this rectangle. Spans 0 to
// 10 and 10 to 20 give left == right and the answer false.
bool QelRect::IntersectRect(const QelRect& a, const QelRect& b) {
    left = std::max(a.left, b.left);
    top = std::max(a.top, b.top);
    right = std::min(a.right, b.right);
    bottom = std::min(a.bottom, b.bottom);
    return left < right && top < bottom;
}

bool QelRect::IntersectRect(const QelRect* a, const QelRect* b) {
    // With a null operand this rectangle keeps its old edges.
    if (!a || !b) return false;
    return IntersectRect(*a, *b);
}

// The result is the bounding box, including any gap between the two.
bool QelRect::UnionRect(const QelRect& a, const QelRect& b) {
    left = std::min(a.left, b.left);
    top = std::min(a.top, b.top);
    right = std::max(a.right, b.right);
    bottom = std::max(a.bottom, b.bottom);
    return left < right && top < bottom;
}

bool QelRect::UnionRect(const QelRect* a, const QelRect* b) {
    if (!a || !b) return false;
    return UnionRect(*a, *b);
}

bool QelRect::SubtractRect(const QelRect&, const QelRect&) {
    Reset();
    return false;
}

unsigned long QelRect::Save(QelFile& file) const {
    file << static_cast<int>(left) << static_cast<int>(top) << static_cast<int>(right)
         << static_cast<int>(bottom);
    return saveBytes;
}

unsigned long QelRect::Load(QelFile& file) {
    int l = left, t = top, r = right, b = bottom;
    file >> l >> t >> r >> b;
    left = l;
    top = t;
    right = r;
    bottom = b;
    return saveBytes;
}
