#pragma once
// A short list of rectangles that together cover what changed (inclusive coordinates). Two areas
// that overlap or touch become the box around them, unless covering that box costs more than
// covering the two apart; areas apart stay apart. Past a handful of areas the list is one box
// around them all.
#include <cstddef>
#include <vector>

class QelAreaList {
public:
    struct Area {
        long left, top, right, bottom;
        bool Empty() const { return left > right || top > bottom; }
        long long Pixels() const { return Empty() ? 0 : (long long)(right - left + 1) * (bottom - top + 1); }
        bool Contains(const Area& o) const { return left <= o.left && top <= o.top && right >= o.right && bottom >= o.bottom; }
        bool Overlaps(const Area& o) const { return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom; }
        // Overlaps or shares an edge.
        bool Touches(const Area& o) const {
            return left <= o.right + 1 && o.left <= right + 1 && top <= o.bottom + 1 && o.top <= bottom + 1;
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
