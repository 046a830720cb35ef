#include "qel/core/QelAreaList.h"

#include <utility>

namespace {

// Whether a and b touch and the box around them costs no more to cover than the two.
bool Joined(const QelAreaList::Area& a, const QelAreaList::Area& b) {
    return a.Touches(b) && a.Box(b).Pixels() <= a.Pixels() + b.Pixels() + QelAreaList::kAreaCost;
}

}  // namespace

void QelAreaList::Add(long left, long top, long right, long bottom) {
    Area area{left, top, right, bottom};
    if (area.Empty()) return;
    // An area inside one already listed adds nothing.
    for (const Area& a : areas)
        if (a.Contains(area)) return;
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < areas.size(); ++i) {
            if (!Joined(areas[i], area)) continue;
            area = area.Box(areas[i]);
            areas[i] = areas.back();  // the order of the areas does not matter
            areas.pop_back();
            merged = true;
            break;
        }
    }
    if (areas.size() >= kMostAreas) {
        for (const Area& a : areas) area = area.Box(a);
        areas.clear();
    }
    areas.push_back(area);
}

bool QelAreaList::Overlaps(const Area& area) const {
    for (const Area& a : areas)
        if (a.Overlaps(area)) return true;
    return false;
}

std::vector<QelAreaList::Area> QelAreaList::Take() {
    std::vector<Area> out = std::move(areas);
    areas.clear();
    return out;
}
