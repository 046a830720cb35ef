#include "qel/platform/Host.h"

#include <algorithm>

namespace qel::platform {
namespace {
Host* currentHost = nullptr;
}
Host* CurrentHost() { return currentHost; }
void SetCurrentHost(Host* host) { currentHost = host; }

FrameArea BoxAround(const FrameArea& a, const FrameArea& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    return {left, top, std::max(a.x + a.w, b.x + b.w) - left, std::max(a.y + a.h, b.y + b.h) - top};
}

void Host::PresentAreas(const uint16_t* pixels, int width, int height, int pitchBytes, const FrameArea* areas,
                        size_t count) {
    FrameArea box;
    for (size_t i = 0; i < count; ++i) box = BoxAround(box, areas[i]);
    PresentChanged(pixels, width, height, pitchBytes, box);
}
}  // namespace qel::platform
