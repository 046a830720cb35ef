/*
 * Paints a history of samples as a chart of six lines into a picture given by the caller. Draw
 * asks SpanOf for the range of time and values, and XOf and YOf place everything in the plot by
 * that one span, so grid, labels and lines agree. Painting runs from back to front: paper and
 * border, grid, axes, lines, legend. Shapes go through Put, while texts are rendered by a
 * short-lived hidden sprite and pasted in. A caller that passes `labels` gets the place of each
 * pasted text.
 */
#include "game/memories/GrowthChart.h"

#include <algorithm>
#include <iterator>
#include <cstdlib>
#include <string>

#include "game/content/MemoriesLines.h"
#include "game/content/RecordNames.h"
#include "game/memories/GrowthHistory.h"
#include "game/shell/Colour16.h"
#include "game/shell/Language.h"
#include "game/shell/ShownText.h"
#include "game/state/GameCalendar.h"
#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/compositor/QelSprite.h"
#include "qel/image/QelPicBlock.h"
#include "qel/platform/TextCodec.h"

namespace growth_chart {
namespace {

constexpr uint16_t kPaper = Rgb(246, 238, 218);
constexpr uint16_t kBorder = Rgb(120, 72, 40);
constexpr uint16_t kInk = Rgb(72, 40, 24);
constexpr uint16_t kGrid = Rgb(222, 208, 180);
constexpr uint16_t kTextMask = Rgb(255, 0, 255);

constexpr int32_t kHalfMonthsPerYear = 24;
constexpr int32_t kGridLines = 5;
// The legend clears the texts under the plot: the ages start at +8 and the unit at +24, which with
// 16-pixel glyphs ends at +40.
constexpr long kLegendTop = kPlotBottom + 44, kLegendRow = 24, kLegendColumn = 130, kSwatch = 22;
constexpr long kGlyphWidth = 8, kGlyphHeight = 16;
constexpr long kBorderWidth = 3, kTitleX = 14, kTitleY = 12, kValueLabelGap = 6;
// A legend name has its column but the swatch and the gaps around it.
constexpr long kLegendNameGap = 6, kLegendNameBox = kLegendColumn - kSwatch - 2 * kLegendNameGap;

void Put(QelPicBlock& pic, long x, long y, uint16_t colour) {
    // Clipping here lets FillRect and Line run over the picture's edge without writing outside its
    // pixels.
    if (x < 0 || y < 0 || x >= pic.GetWidth() || y >= pic.GetHeight()) return;
    const auto bytes = PixelBytes(colour);
    unsigned char* p = pic.GetPixel(x, y);
    p[0] = bytes[0];
    p[1] = bytes[1];
}

void FillRect(QelPicBlock& pic, long left, long top, long right, long bottom, uint16_t colour) {
    for (long y = top; y <= bottom; ++y)
        for (long x = left; x <= right; ++x) Put(pic, x, y, colour);
}

// A line `thickness` pixels wide (grown downwards and to the right), end points included.
void Line(QelPicBlock& pic, long x0, long y0, long x1, long y1, uint16_t colour, int thickness) {
    // Bresenham's line with dy kept negative, which serves all directions. From (0, 0) to (3, 1)
    // err starts at 3 - 1 = 2, and the points are (0, 0), (1, 0), (2, 1), (3, 1).
    const long dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const long sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    long err = dx + dy;
    for (;;) {
        FillRect(pic, x0, y0, x0 + thickness - 1, y0 + thickness - 1, colour);
        if (x0 == x1 && y0 == y1) break;
        // Taken once before both tests, as the first one changes err; a step may move in x and y
        // together.
        const long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

enum class Align { Left, Right, Centre };

// Text rendered by a hidden text sprite of the compositor and pasted into the chart, in a box of
// `boxWidth` pixels; x is its left edge, its right edge, or its middle. Chinese is centred by its
// cells, as it always was; other languages by the measured width.
void Text(QelOffScreenBuffer& osb, QelPicBlock& pic, const std::string& utf8, long x, long y, qel::platform::Font* font,
          long boxWidth, std::vector<Label>* labels, Align align = Align::Left) {
    QelGuider sprite = osb.CreateSprite(QelGuider(), 0);
    if (!sprite.IsValid()) return;
    // Hidden because it serves only to render the text; it is removed again below, whether or not
    // it got a picture.
    osb.SetSpriteVisible(sprite, false);
    const auto ink = PixelBytes(kInk), mask = PixelBytes(kTextMask);
    const lang::Script script = lang::Current().script;
    ShowText(osb, sprite, utf8, ink.data(), mask.data(), font, script, boxWidth);
    if (const QelSprite* s = osb.GetSpritePtr(sprite); s && s->GetPicPtr()) {
        const QelPicBlock& label = *s->GetPicPtr();
        const long width = label.GetWidth();
        long left = x;
        // The box is only a limit; alignment goes by the rendered width. For centred Chinese the
        // Big5 bytes count as 8 pixels each: three characters are 6 bytes, so the text starts 6 *
        // 8 / 2 = 24 pixels left of x.
        if (align == Align::Right) left = x - width;
        if (align == Align::Centre)
            left = x - (script == lang::Script::ChineseCells
                            ? static_cast<long>(qel::platform::Utf8ToBig5(utf8).size()) * kGlyphWidth / 2
                            : width / 2);
        pic.Paste(label, left, y, true, false, false, true, false);
        if (labels) labels->push_back(Label{utf8, left, y, width, label.GetHeight(), boxWidth});
    }
    osb.RemoveSprite(sprite);
}

// The division drops the remainder: half-month 50 gives 2 * 24 = 48.
int32_t YearStartAtOrBefore(int32_t halfMonth) { return halfMonth / kHalfMonthsPerYear * kHalfMonthsPerYear; }

}  // namespace

// Indexed like the attributes of a sample and like kValueNames, so a line and its legend entry
// share a colour.
const uint16_t kLineColours[6] = {
    Rgb(213, 94, 0),    // vermilion
    Rgb(0, 114, 178),   // blue
    Rgb(0, 158, 115),   // bluish green
    Rgb(204, 121, 167), // reddish purple
    Rgb(230, 159, 0),   // orange
    Rgb(86, 180, 233),  // sky blue
};

Span SpanOf(const GrowthHistory& history) {
    const auto& samples = history.Samples();
    // Relies on samples in order of time: the front is taken as the earliest and the back as the
    // latest.
    const int32_t first = samples.empty() ? 0 : YearStartAtOrBefore(samples.front().HalfMonthIndex());
    const int32_t lastSample = samples.empty() ? first : samples.back().HalfMonthIndex();
    // At least two years are shown, and the end is rounded up to a full year. Samples from 30 to
    // 80 give first = 24, last = max(72, 80) = 80, then 103 / 24 * 24 = 96. An empty history gives
    // 0 to 48.
    int32_t last = std::max(first + 2 * kHalfMonthsPerYear, lastSample);
    last = (last + kHalfMonthsPerYear - 1) / kHalfMonthsPerYear * kHalfMonthsPerYear;
    int32_t highest = 0;
    for (const GrowthSample& s : samples) highest = std::max(highest, *std::max_element(s.attributes.begin(), s.attributes.end()));
    // The last scale stands when a value is above them all. The loop takes the first scale that
    // fits, so kValueScales must ascend.
    int32_t valueMax = kValueScales[std::size(kValueScales) - 1];
    for (int32_t scale : kValueScales) {
        if (scale >= highest) {
            valueMax = scale;
            break;
        }
    }
    return {first, last, valueMax};
}

long XOf(const Span& span, int32_t halfMonth) {
    const long width = kPlotRight - kPlotLeft;
    // Multiplied before dividing, or the whole-number quotient would be 0 up to the very end. In a
    // span of 0 to 48, half-month 12 lies a quarter of the way along.
    return kPlotLeft + width * (halfMonth - span.first) / std::max(span.last - span.first, 1);
}

long YOf(const Span& span, int32_t value) {
    const long height = kPlotBottom - kPlotTop;
    // Rows count downwards, so a value is taken off the bottom. One above the scale is drawn on
    // the top edge.
    return kPlotBottom - height * std::clamp(value, 0, span.valueMax) / std::max(span.valueMax, 1);
}

bool Draw(QelOffScreenBuffer& osb, const QelGuider& picture, const GrowthHistory& history, qel::platform::Font* font,
          std::vector<Label>* labels) {
    QelPicBlock* pic = osb.GetPicBlockPtr(picture);
    if (!pic) return false;
    pic->Reset(QelPicBlock::Color16, kWidth, kHeight, PixelBytes(kPaper).data());
    FillRect(*pic, 0, 0, kWidth - 1, 2, kBorder);
    FillRect(*pic, 0, kHeight - 3, kWidth - 1, kHeight - 1, kBorder);
    FillRect(*pic, 0, 0, 2, kHeight - 1, kBorder);
    FillRect(*pic, kWidth - 3, 0, kWidth - 1, kHeight - 1, kBorder);

    const Span span = SpanOf(history);
    const auto& samples = history.Samples();
    Text(osb, *pic, lang::Shown(content::kGrowthChartTitle), kTitleX, kTitleY, font, kWidth - 2 * kTitleX, labels);

    // Value grid and its labels.
    for (int32_t k = 0; k <= kGridLines; ++k) {
        const int32_t v = span.valueMax * k / kGridLines;
        const long y = YOf(span, v);
        // Zero gets a label but no grid line, since the axis runs there.
        if (v > 0) Line(*pic, kPlotLeft + 1, y, kPlotRight, y, kGrid, 1);
        Text(osb, *pic, std::to_string(v), kPlotLeft - kValueLabelGap, y - kGlyphHeight / 2, font,
             kPlotLeft - kValueLabelGap - kBorderWidth, labels, Align::Right);
    }
    // Year marks: a grid line and a tick at every new year, labelled with the age then.
    const int32_t years = (span.last - span.first) / kHalfMonthsPerYear;
    // Beyond ten years only every second mark has its age, which gives the labels twice the room.
    const int32_t labelEvery = years > 10 ? 2 : 1;
    // Half-month 0 counts as year 7, so a span starting at 24 begins with year 8, plus the age
    // offset.
    const int32_t firstAge = span.first / kHalfMonthsPerYear + 7 + GameCalendar::kAgeOffset;
    // An age has the room between its mark and the next labelled one.
    const long ageBox = XOf(span, span.first + labelEvery * kHalfMonthsPerYear) - XOf(span, span.first);
    for (int32_t k = 0; k <= years; ++k) {
        const long x = XOf(span, span.first + k * kHalfMonthsPerYear);
        if (k > 0) Line(*pic, x, kPlotTop, x, kPlotBottom - 1, kGrid, 1);
        Line(*pic, x, kPlotBottom, x, kPlotBottom + 5, kInk, 1);
        if (k % labelEvery == 0) {
            Text(osb, *pic, std::to_string(firstAge + k), x, kPlotBottom + 8, font, ageBox, labels, Align::Centre);
        }
    }
    // The unit has the row under the ages to itself.
    Text(osb, *pic, lang::Shown(content::kGrowthChartAgeAxis), kPlotRight, kPlotBottom + 24, font,
         kPlotRight - kPlotLeft, labels, Align::Right);
    // Axes over the grid.
    Line(*pic, kPlotLeft, kPlotTop, kPlotLeft, kPlotBottom, kInk, 2);
    Line(*pic, kPlotLeft, kPlotBottom, kPlotRight, kPlotBottom, kInk, 2);

    // The six lines; a history of one sample shows as dots.
    for (int32_t a = 0; a < 6; ++a) {
        for (size_t k = 0; k < samples.size(); ++k) {
            const long x = XOf(span, samples[k].HalfMonthIndex()), y = YOf(span, samples[k].attributes[a]);
            if (k == 0) {
                // A dot of 4 by 4 pixels, one more on each side than the two-pixel line that
                // starts here.
                FillRect(*pic, x - 1, y - 1, x + 2, y + 2, kLineColours[a]);
                continue;
            }
            // Joined straight to the sample before it, however many half-months lie between. Where
            // lines meet, the later attribute covers the earlier.
            const long px = XOf(span, samples[k - 1].HalfMonthIndex()), py = YOf(span, samples[k - 1].attributes[a]);
            Line(*pic, px, py, x, y, kLineColours[a], 2);
        }
    }
    if (samples.empty())
        Text(osb, *pic, lang::Shown(content::kGrowthChartEmpty), (kPlotLeft + kPlotRight) / 2, (kPlotTop + kPlotBottom) / 2,
             font, kPlotRight - kPlotLeft, labels, Align::Centre);

    // Legend: two rows of three, a swatch of the line's colour and the attribute's name.
    for (int32_t a = 0; a < 6; ++a) {
        // Attribute 4 is column 1 of row 1: 130 pixels right of the plot's left edge and 24 below
        // the legend's top.
        const long x = kPlotLeft + (a % 3) * kLegendColumn, y = kLegendTop + (a / 3) * kLegendRow;
        // Four rows high, with six above and six below, so the swatch sits in the middle of the
        // 16-pixel text.
        FillRect(*pic, x, y + 6, x + kSwatch - 1, y + 9, kLineColours[a]);
        Text(osb, *pic, lang::Shown(content::kValueNames[a]), x + kSwatch + kLegendNameGap, y, font, kLegendNameBox,
             labels);
    }
    return true;
}

}  // namespace growth_chart
