/*
 * Holds the process-wide host pointer, which it doesn't own, and does the rectangle arithmetic for
 * updating only part of a frame.
 */
#include "qel/platform/Host.h"

#include <algorithm>
#include <cstring>

namespace qel::platform {
namespace {
Host* currentHost = nullptr;
}
Host* CurrentHost() { return currentHost; }
void SetCurrentHost(Host* host) { currentHost = host; }

FrameArea BoxAround(const FrameArea& a, const FrameArea& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    // Any gap between the two is included: x 10, w 20 and x 50, w 5 give x 10, w 45.
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    return {left, top, std::max(a.x + a.w, b.x + b.w) - left, std::max(a.y + a.h, b.y + b.h) - top};
}

FrameArea CopyFrameArea(const uint16_t* pixels, int width, int height, int pitchBytes, const FrameArea& area,
                        uint16_t* into, int intoWidth) {
    // An area at x -10, w 30 is cut to x 0, w 20.
    const int left = std::max(area.x, 0), top = std::max(area.y, 0);
    const int right = std::min(area.x + area.w, width), bottom = std::min(area.y + area.h, height);
    if (left >= right || top >= bottom) return {};
    // Source rows step in bytes, since the pitch may include padding; target rows step in whole
    // pixels.
    for (int y = top; y < bottom; ++y)
        std::memcpy(into + static_cast<size_t>(y) * intoWidth + left,
                    reinterpret_cast<const uint8_t*>(pixels) + static_cast<size_t>(y) * pitchBytes + left * 2,
                    static_cast<size_t>(right - left) * 2);
    return {left, top, right - left, bottom - top};
}
}  // namespace qel::platform
