#pragma once
// The opaque pixels of a colour-keyed 16-bit picture as runs, row by row. A picture read from a
// file gets this form once, when it is read; a masked paste of it then copies the runs and skips
// the transparent stretches between them without looking at a single pixel there. A picture that
// is drawn on afterwards drops the form and is pasted pixel by pixel again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "qel/core/QelExport.h"
#include "qel/core/QelAreaList.h"

class QelPicBlock;

// The opaque pixels of a colour-keyed 16-bit picture as runs, for fast masked pastes.
class QEL_API QelOpaqueRuns {
public:
    // Columns [start, start + length) of one row hold no mask colour.
    struct Run {
        uint16_t start;
        uint16_t length;
    };

    // The runs of a 16-bit picture's pixels that differ from its mask colour; null for other
    // pictures (other depths, no pixels, wider than a run can say) and, when onlyWhereFaster,
    // for pictures that the pixel-by-pixel paste draws about as fast on this processor.
    static std::unique_ptr<QelOpaqueRuns> Build(const QelPicBlock& picture, bool onlyWhereFaster = true);

    // The masked paste of source rectangle (sx1, sy1)-(sx2, sy2), already clipped to both
    // pictures, with its top left at (x, y) of dst; mirrored as the flags say. Pixels of the mask
    // colour leave dst as it was.
    void Paste(QelPicBlock& dst, const QelPicBlock& source, long x, long y, long sx1, long sy1, long sx2, long sy2,
               bool hReverse, bool vReverse) const;
    // The same paste, unmirrored, over the colour `fill`: every destination pixel is written,
    // with `fill` where the source has its mask colour.
    void PasteOver(QelPicBlock& dst, const QelPicBlock& source, long x, long y, long sx1, long sy1, long sx2,
                   long sy2, uint16_t fill) const;

    long RowCount() const { return static_cast<long>(rowStart.size()) - 1; }
    // A large rectangle of opaque pixels, inclusive (empty, right < left, when there is none):
    // of the rectangles each row's longest run covers, the largest. What lies behind it in a
    // composed frame is hidden.
    using Box = QelAreaList::Area;
    const Box& OpaqueBox() const { return opaqueBox; }
    const Run* RowBegin(long row) const { return runs.data() + rowStart[size_t(row)]; }
    const Run* RowEnd(long row) const { return runs.data() + rowStart[size_t(row) + 1]; }

private:
    std::vector<uint32_t> rowStart;  // runs of row r: runs[rowStart[r] .. rowStart[r + 1])
    std::vector<Run> runs;
    Box opaqueBox{0, 0, -1, -1};

    void FindOpaqueBox();
};
