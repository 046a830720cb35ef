#pragma once
// A short list of rectangles that together cover what changed (inclusive coordinates). Two areas
// that overlap or touch become the box around them, unless covering that box costs more than
// covering the two apart; areas apart stay apart. Past a handful of areas the list is one box
// around them all.
#include <cstddef>
#include <vector>

#include "qel/core/QelExport.h"

class QEL_API QelAreaList {
public:
    // What an area's pixel count is held at: more than any screen, and far inside 64 bits.
    static constexpr long long kMostPixels = 1LL << 60;

    // One rectangle of the list (inclusive coordinates).
    struct Area {
        long left, top, right, bottom;
        bool Empty() const { return left > right || top > bottom; }
        // Counted in 64 bits and held at kMostPixels: sprites far off screen span up to 2^32 a
        // side, and two such counts plus kAreaCost must still add up without overflowing.
        long long Pixels() const {
            if (Empty()) return 0;
            const long long width = (long long)right - left + 1, height = (long long)bottom - top + 1;
            return height > kMostPixels / width ? kMostPixels : width * height;
        }
        bool Contains(const Area& o) const { return left <= o.left && top <= o.top && right >= o.right && bottom >= o.bottom; }
        bool Overlaps(const Area& o) const { return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom; }
        // Overlaps or shares an edge.
        bool Touches(const Area& o) const {
            return left <= (long long)o.right + 1 && o.left <= (long long)right + 1 && top <= (long long)o.bottom + 1 &&
                   o.top <= (long long)bottom + 1;
        }
        // The smallest area holding both.
        Area Box(const Area& o) const {
            return {left < o.left ? left : o.left, top < o.top ? top : o.top, right > o.right ? right : o.right,
                    bottom > o.bottom ? bottom : o.bottom};
        }
    };

    // What a separate area costs beyond its pixels, in pixels: a box may take this many more
    // than the two areas it replaces.
    static constexpr long long kAreaCost = 1024;
    static constexpr size_t kMostAreas = 32;

    void Add(long left, long top, long right, long bottom);
    void Add(const Area& area) { Add(area.left, area.top, area.right, area.bottom); }
    void Clear() { areas.clear(); }
    bool Empty() const { return areas.empty(); }
    // Whether any area overlaps `area`.
    bool Overlaps(const Area& area) const;

    const std::vector<Area>& Areas() const { return areas; }
    // Hands the areas over and leaves the list empty.
    std::vector<Area> Take();
    // Removes the areas `drop` says.
    template <class Drop>
    void RemoveIf(Drop drop) {
        std::erase_if(areas, drop);
    }

private:
    std::vector<Area> areas;
};
