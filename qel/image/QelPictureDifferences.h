#pragma once
// Where two 16-bit pictures of one size differ, for pictures whose pixels are shared with a kept
// copy of a picture read from a file: such pixels do not change while they are shared (a
// picture about to change them takes a copy of its own first), so the answer for a pair is
// worked out once and holds while both sets of pixels live. The answer is a few areas, one for
// each band of rows that holds a difference, narrowed to the rows and columns that differ in it,
// and bands joined where one area costs less to cover than two (QelAreaList): an animation frame
// followed by one that moves an arm changes little more than the arm.
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "qel/core/QelExport.h"
#include "qel/core/QelAreaList.h"

class QelPicBlock;

// Where two 16-bit pictures sharing kept pixels differ, worked out once a pair.
class QEL_API QelPictureDifferences {
public:
    // An area of the pictures, inclusive.
    using Area = QelAreaList::Area;
    static constexpr long kBandRows = 8;
    static constexpr size_t kMostPairs = 4096;

    // The areas where `before` and `after` differ (none when they are alike), valid until the
    // next call; null when that cannot be told without looking at every pixel each time:
    // pictures that do not both share kept pixels, or differ in size, depth or mask colour.
    const std::vector<Area>* Between(const QelPicBlock& before, const QelPicBlock& after);

    size_t PairsKnown() const { return known.size(); }

private:
    struct Pair {
        const unsigned char* before;
        const unsigned char* after;
        bool operator==(const Pair&) const = default;
    };
    struct PairHash {
        size_t operator()(const Pair& p) const {
            return std::hash<const void*>()(p.before) * 31 + std::hash<const void*>()(p.after);
        }
    };
    struct Known {
        std::weak_ptr<const void> before, after;  // the pixel blocks, watched, not held
        std::vector<Area> areas;
    };
    static std::weak_ptr<const void> Watch(const std::shared_ptr<unsigned char[]>& pixels) {
        return std::shared_ptr<const void>(pixels, pixels.get());
    }
    static std::vector<Area> Compare(const QelPicBlock& before, const QelPicBlock& after);

    std::unordered_map<Pair, Known, PairHash> known;
    const std::vector<Area> none{};
};
