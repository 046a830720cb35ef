#pragma once
// The growth chart: the six attributes of a growth history as coloured lines over the years,
// with axes, a mark and the age at every new year, and a legend with the attributes' names.
// Drawn into one picture of the compositor; the labels are the compositor's text sprites
// pasted into it.
#include <cstdint>
#include <string>
#include <vector>

#include "qel/core/QelGuider.h"

class GrowthHistory;
class QelOffScreenBuffer;
namespace qel::platform {
class Font;
}

namespace growth_chart {

inline constexpr long kWidth = 430, kHeight = 440;
// The plot area inside the picture.
inline constexpr long kPlotLeft = 46, kPlotTop = 40, kPlotRight = kWidth - 16, kPlotBottom = kHeight - 100;
// The value axis ends at the first of these at or above the highest value charted, so that the
// small values of the first years do not lie flat on the axis.
inline constexpr int32_t kValueScales[] = {100, 200, 500, 1000};

// 5-5-5 colours of the six attributes' lines (virtue .. charm): hues apart from each other and
// from the ink and paper, told apart also by eyes weak in red and green.
extern const uint16_t kLineColours[6];

// The half months the chart's x axis covers: from the new year at or before the first sample to
// a new year at or after the last, two years at least.
struct Span {
    int32_t first, last;  // half-month indexes
    int32_t valueMax;     // the top of the value axis
};
Span SpanOf(const GrowthHistory& history);
// The pixel of a sample (its half-month index and value) inside the picture.
long XOf(const Span& span, int32_t halfMonth);
long YOf(const Span& span, int32_t value);

// A label as the chart drew it into its picture: the text (UTF-8), its place and size in the
// picture, and the width it had room for. The labels live only in the picture, so a caller that
// checks them (for overflows, or for words that did not come from the catalogue) asks Draw for them.
struct Label {
    std::string utf8;
    long x = 0, y = 0, width = 0, height = 0, boxWidth = 0;
    bool Overflows() const { return width > boxWidth; }
};

// Makes `picture` (a picture of the compositor) the chart of `history`, its words in the language
// in use; `labels`, when given, receives every label drawn. False when the picture does not exist.
bool Draw(QelOffScreenBuffer& osb, const QelGuider& picture, const GrowthHistory& history, qel::platform::Font* font,
          std::vector<Label>* labels = nullptr);

}  // namespace growth_chart
