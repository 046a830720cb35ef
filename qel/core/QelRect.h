#pragma once
// Rectangle with four inclusive 32-bit edges: width = right - left + 1. The constructor and SetRect
// normalise reversed corners; direct writes, += and Intersect/Union results are kept as they are.
#include <cstdint>

#include "qel/core/QelExport.h"
#include "qel/core/Point.h"

class QelFile;

// A rectangle with four inclusive 32-bit edges.
class QEL_API QelRect {
public:
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    QelRect() = default;
    QelRect(long l, long t, long r, long b) { SetRect(l, t, r, b); }

    void SetRect(long l, long t, long r, long b);
    void Reset() { left = top = right = bottom = 0; }
    void NormalizeRect();

    Point<long> TopLeft() const { return {left, top}; }
    Point<long> BottomRight() const { return {right, bottom}; }
    void SetTopLeft(Point<long> p);

    QelRect& operator+=(Point<int> p);
    QelRect& operator+=(Point<long> p);

    long Width() const { return static_cast<long>(right) - left + 1; }
    long Height() const { return static_cast<long>(bottom) - top + 1; }

    bool PtInRect(long x, long y) const { return left <= x && x <= right && top <= y && y <= bottom; }
    bool PtInRect(Point<long> p) const { return PtInRect(p.x, p.y); }
    bool PtInRect(Point<int> p) const { return PtInRect(static_cast<long>(p.x), static_cast<long>(p.y)); }
    bool IsPointInRect(long x, long y) const { return PtInRect(x, y); }
    bool IsPointInRect(Point<long> p) const { return PtInRect(p); }
    bool IsPointInRect(Point<int> p) const { return PtInRect(p); }

    // This rectangle lies within `other`.
    bool IsInside(const QelRect& other) const;
    // `other` lies within this rectangle.
    bool IsInclude(const QelRect& other) const;

    // Always writes the result; true only when it has left < right and top < bottom.
    bool IntersectRect(const QelRect& a, const QelRect& b);
    bool IntersectRect(const QelRect* a, const QelRect* b);
    bool UnionRect(const QelRect& a, const QelRect& b);
    bool UnionRect(const QelRect* a, const QelRect* b);
    // Not supported: clears this rectangle and returns false.
    bool SubtractRect(const QelRect& a, const QelRect& b);

    bool operator==(const QelRect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const QelRect& o) const { return !(*this == o); }

    static constexpr unsigned long saveBytes = 16;
    unsigned long GetSaveBytes() const { return saveBytes; }
    // left, top, right, bottom as 4 bytes each; Load does not normalise. Both return 16.
    unsigned long Save(QelFile& file) const;
    unsigned long Load(QelFile& file);
};
