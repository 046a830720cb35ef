/*
 * Finds the areas in which two 16-bit pictures differ and remembers the answer for each pair of
 * pixel blocks. Between checks that the pictures can be compared, looks the pair up and calls
 * Compare only for a new or expired pair. The cache watches the blocks through weak references, so
 * it does not keep their pixels alive.
 */
#include "qel/image/QelPictureDifferences.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "qel/image/QelPicBlock.h"

// Relies on the checks in Between: same size, and two bytes a pixel.
std::vector<QelPictureDifferences::Area> QelPictureDifferences::Compare(const QelPicBlock& before,
                                                                        const QelPicBlock& after) {
    QelAreaList areas;
    const long width = before.GetWidth(), height = before.GetHeight();
    const size_t rowBytes = static_cast<size_t>(width) * 2;
    for (long bandTop = 0; bandTop < height; bandTop += kBandRows) {
        // A top of -1 marks a band without differences, and left starts at width so that the first
        // differing row sets it.
        Area band{width, -1, -1, -1};
        for (long y = bandTop; y < std::min(height, bandTop + kBandRows); ++y) {
            const unsigned char* a = before.GetPixel(0, y);
            const unsigned char* b = after.GetPixel(0, y);
            if (std::memcmp(a, b, rowBytes) == 0) continue;
            // The row is known to differ, so both searches stop without a bounds check.
            long first = 0, last = width - 1;
            while (std::memcmp(a + first * 2, b + first * 2, 2) == 0) ++first;
            while (std::memcmp(a + last * 2, b + last * 2, 2) == 0) --last;
            if (band.top < 0) band.top = y;
            band.bottom = y;
            band.left = std::min(band.left, first);
            band.right = std::max(band.right, last);
        }
        if (band.top >= 0) areas.Add(band);
    }
    return areas.Take();
}

// Null means the pair cannot be answered, while an empty list means the pictures are alike. The
// order matters for the key, so a swapped pair is worked out separately.
const std::vector<QelPictureDifferences::Area>* QelPictureDifferences::Between(const QelPicBlock& before,
                                                                              const QelPicBlock& after) {
    const auto& beforePixels = before.SharedPixelBlock();
    const auto& afterPixels = after.SharedPixelBlock();
    if (!beforePixels || !afterPixels || before.GetType() != QelPicBlock::Color16 ||
        after.GetType() != QelPicBlock::Color16 || before.GetWidth() != after.GetWidth() ||
        before.GetHeight() != after.GetHeight() || before.GetDataPtr() != beforePixels.get() ||
        after.GetDataPtr() != afterPixels.get() || std::memcmp(before.GetMask(), after.GetMask(), 2) != 0)
        return nullptr;
    if (beforePixels == afterPixels) return &none;
    const Pair pair{beforePixels.get(), afterPixels.get()};
    // Both weak references alive: neither block was freed, so neither address was reused.
    if (auto it = known.find(pair); it != known.end() && !it->second.before.expired() && !it->second.after.expired())
        return &it->second.areas;
    // Emptying the whole cache ends the life of lists returned earlier, which is why a result
    // holds only until the next call.
    if (known.size() >= kMostPairs) known.clear();
    // An expired entry under the same addresses is found again here and overwritten.
    Known& entry = known[pair];
    entry = {Watch(beforePixels), Watch(afterPixels), Compare(before, after)};
    return &entry.areas;
}
