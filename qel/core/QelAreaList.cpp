#include "qel/core/QelAreaList.h"

#include <algorithm>
#include <utility>

namespace {

QelAreaList::Area Box(const QelAreaList::Area& a, const QelAreaList::Area& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// Whether a and b overlap or touch and the box around them costs no more to cover than the two.
bool Joined(const QelAreaList::Area& a, const QelAreaList::Area& b) {
    const bool near = a.left <= b.right + 1 && b.left <= a.right + 1 && a.top <= b.bottom + 1 && b.top <= a.bottom + 1;
    return near && Box(a, b).Pixels() <= a.Pixels() + b.Pixels() + QelAreaList::kAreaCost;
}

}  // namespace

void QelAreaList::Add(long left, long top, long right, long bottom) {
    Area area{left, top, right, bottom};
    if (area.Empty()) return;
    // An area inside one already listed adds nothing.
    for (const Area& a : areas)
        if (a.left <= area.left && a.top <= area.top && a.right >= area.right && a.bottom >= area.bottom) return;
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < areas.size(); ++i) {
            if (!Joined(areas[i], area)) continue;
            area = Box(areas[i], area);
            areas[i] = areas.back();  // the order of the areas does not matter
            areas.pop_back();
            merged = true;
            break;
        }
    }
    if (areas.size() >= kMostAreas) {
        for (const Area& a : areas) area = Box(a, area);
        areas.clear();
    }
    areas.push_back(area);
}

bool QelAreaList::Overlaps(const Area& area) const {
    for (const Area& a : areas)
        if (a.left <= area.right && area.left <= a.right && a.top <= area.bottom && area.top <= a.bottom) return true;
    return false;
}

QelAreaList::Area QelAreaList::Bounds() const {
    if (areas.empty()) return {0, 0, -1, -1};
    Area box = areas.front();
    for (const Area& a : areas) box = Box(box, a);
    return box;
}

std::vector<QelAreaList::Area> QelAreaList::Take() {
    std::vector<Area> out = std::move(areas);
    areas.clear();
    return out;
}
