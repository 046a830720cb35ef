/*
 * Draws antialiased shapes and text into an RGBA pixel buffer whose colours are not premultiplied
 * by alpha. Polygons, lines and curves end in CoverSpans, which works out how much of each pixel
 * is covered; ellipses and text find their coverage themselves, and all of them composite through
 * Blend, which also clips. Grain and Tint change stored colours directly and leave alpha alone.
 * Rng and HashText give numbers that depend only on their seed or text, so a drawing made from
 * them can be repeated.
 */
#include "tools/gamedata/Canvas.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>

#include "qel/platform/Font.h"
#include "qel/platform/TextCodec.h"

namespace gamedata {
namespace {

double Clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Text is rasterised monochrome at this many times its size and box-filtered down.
constexpr int kTextOversample = 3;
// Brush strokes this small blur into blots when filtered down: Big5 text up to this size is drawn
// one pixel a pixel, by the face the font layer keeps for small cells.
constexpr int kCrispLetters = 12;

struct RenderedText {
    int width = 0, height = 0;
    std::vector<uint8_t> cover;  // 0..255 per pixel
};

// FreeType faces are shared process-wide, so all rasterising goes through one lock.
RenderedText RenderText(const std::string& utf8, int size, bool bold, Glyphs glyphs)
{
    // The fonts live as long as the process and are made on first use; the lock covers the map as
    // well as the rasterising.
    static std::mutex lock;
    static std::map<std::pair<int, bool>, std::unique_ptr<qel::platform::Font>> fonts;
    std::lock_guard<std::mutex> guard(lock);
    // The small face's bitmaps are tuned in one weight: emboldened they run together.
    const bool crisp = glyphs == Glyphs::Big5Cells && size <= kCrispLetters;
    const int oversample = crisp ? 1 : kTextOversample;
    // The negative size keeps a crisp font apart from the oversampled one of the same nominal
    // size: at 12, key -12 is created 12 high and key 12 is created 36 high. Bold crisp text
    // shares the plain entry.
    auto& font = fonts[{crisp ? -size : size, bold && !crisp}];
    // A font that could not be created stays in the map, so later calls return an empty result
    // without trying again.
    if (!font) {
        font = std::make_unique<qel::platform::Font>();
        font->Create("AR PL UKai TW", size * oversample, 0, bold && !crisp ? 700 : 400);
    }
    RenderedText out;
    if (!font->IsCreated() || utf8.empty()) return out;
    qel::platform::MonoBitmap mono;
    if (glyphs == Glyphs::Unicode) {
        font->RenderUtf8(utf8, mono);
    } else {
        std::string big5 = qel::platform::Utf8ToBig5(utf8);
        font->RenderLine(big5.data(), big5.size(), mono);
    }
    // Rounds up so that a partly filled last column or row is kept: 10 columns at 3 times the size
    // become 4.
    out.width = (mono.width + oversample - 1) / oversample;
    out.height = (mono.height + oversample - 1) / oversample;
    out.cover.assign(size_t(out.width) * out.height, 0);
    // Each lit sample adds 255 / 9 = 28, so a full 3 x 3 block reaches 252 and cannot overflow the
    // byte. Without oversampling a lit pixel is 255 at once.
    for (int y = 0; y < mono.height; ++y)
        for (int x = 0; x < mono.width; ++x)
            if (mono.Lit(x, y))
                out.cover[size_t(y / oversample) * out.width + x / oversample] += 255 / (oversample * oversample);
    return out;
}

}  // namespace

Rgb Mix(Rgb a, Rgb b, double t)
{
    // With the clamp, a factor outside 0..1 gives one of the two colours instead of a channel out
    // of range.
    t = Clamp01(t);
    return RGB(int(std::lround(a.r + (b.r - a.r) * t)), int(std::lround(a.g + (b.g - a.g) * t)),
               int(std::lround(a.b + (b.b - a.b) * t)));
}

Rgb Shade(Rgb c, double f)
{
    // Up to 1 the factor darkens towards black; above 1 its excess is the share of white, so 1.25
    // takes a channel of 100 to 139, and 2 or more gives white.
    if (f <= 1) return RGB(int(c.r * f), int(c.g * f), int(c.b * f));
    return Mix(c, RGB(255, 255, 255), f - 1);
}

// All bytes zero means fully transparent, which Blend treats as having no colour of its own.
Canvas::Canvas(int width, int height) : w(width), h(height), px(size_t(width) * height * 4, 0) {}

Canvas::Canvas(int width, int height, Rgb fill) : Canvas(width, height)
{
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = fill.r;
        px[i + 1] = fill.g;
        px[i + 2] = fill.b;
        px[i + 3] = 255;
    }
}

void Canvas::Clear() { std::fill(px.begin(), px.end(), 0); }

// Puts a colour over the pixel. On an opaque 100, a 200 at alpha 0.5 gives 150; on a transparent
// pixel the new colour is taken whole and only the alpha becomes 128. Points off the canvas are
// ignored, so callers need not clip, but alpha must not exceed 1 or the weights leave their range.
void Canvas::Blend(int x, int y, Rgb c, double alpha)
{
    if (x < 0 || y < 0 || x >= w || y >= h || alpha <= 0) return;
    uint8_t* p = &px[(size_t(y) * w + x) * 4];
    double a = p[3] / 255.0;
    double na = alpha + a * (1 - alpha);
    if (na <= 0) return;
    // Dividing by the resulting alpha keeps the stored colour unpremultiplied; the two weights add
    // up to 1.
    double keep = a * (1 - alpha) / na, add = alpha / na;
    p[0] = uint8_t(std::lround(p[0] * keep + c.r * add));
    p[1] = uint8_t(std::lround(p[1] * keep + c.g * add));
    p[2] = uint8_t(std::lround(p[2] * keep + c.b * add));
    p[3] = uint8_t(std::lround(na * 255));
}

void Canvas::FillRect(double x0, double y0, double x1, double y1, Rgb c, double alpha)
{
    // Going through the polygon filler gives fractional edges partial coverage.
    FillPolygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, c, alpha);
}

void Canvas::VerticalGradient(double x0, double y0, double x1, double y1, Rgb top, Rgb bottom)
{
    int ya = std::max(0, int(y0)), yb = std::min(h, int(std::ceil(y1)));
    for (int y = ya; y < yb; ++y) {
        // The lower bound of 1 avoids dividing by zero for a flat box. Over a height of 4 the rows
        // take 0, 0.25, 0.5 and 0.75 of the way, so the last stays short of the bottom colour.
        Rgb c = Mix(top, bottom, (y - y0) / std::max(1.0, y1 - y0));
        FillRect(x0, y, x1, y + 1, c);
    }
}

void Canvas::FillEllipse(double cx, double cy, double rx, double ry, Rgb c, double alpha)
{
    if (rx <= 0 || ry <= 0) return;
    int xa = std::max(0, int(cx - rx - 1)), xb = std::min(w - 1, int(cx + rx + 1));
    int ya = std::max(0, int(cy - ry - 1)), yb = std::min(h - 1, int(cy + ry + 1));
    double r = std::min(rx, ry);
    for (int y = ya; y <= yb; ++y)
        for (int x = xa; x <= xb; ++x) {
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            double d = std::sqrt(dx * dx + dy * dy);
            // Estimates the distance to the edge in pixels from the smaller radius, with half
            // coverage on the edge itself. In a circle of radius 10, a pixel centre 10.2 away has
            // d = 1.02 and coverage 0.3.
            double cover = Clamp01((1 - d) * r + 0.5);
            if (cover > 0) Blend(x, y, c, cover * alpha);
        }
}

void Canvas::Ring(double cx, double cy, double rx, double ry, double width, Rgb c)
{
    std::vector<Pt> pts;
    // The 49th point repeats the first, because Polyline does not close its path.
    for (int i = 0; i <= 48; ++i) {
        double t = i * 2 * M_PI / 48;
        pts.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
    }
    Polyline(pts, width, c);
}

// Fills by the even-odd rule, so areas where the outline overlaps itself twice stay empty. The
// last point joins the first, and either winding direction works.
void Canvas::CoverSpans(const std::vector<Pt>& pts, Rgb c, double alpha)
{
    if (pts.size() < 3) return;
    double minY = pts[0].y, maxY = pts[0].y, minX = pts[0].x, maxX = pts[0].x;
    for (const Pt& p : pts) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    int ya = std::max(0, int(std::floor(minY))), yb = std::min(h - 1, int(std::ceil(maxY)));
    int xa = std::max(0, int(std::floor(minX))), xb = std::min(w - 1, int(std::ceil(maxX)));
    // A polygon wholly to the left or right of the canvas would otherwise give the row buffer a
    // negative size.
    if (xa > xb) return;
    constexpr int kSub = 4;
    std::vector<double> row(size_t(xb - xa + 2));
    std::vector<double> xs;
    for (int y = ya; y <= yb; ++y) {
        std::fill(row.begin(), row.end(), 0.0);
        bool any = false;
        for (int s = 0; s < kSub; ++s) {
            // Samples at 0.125, 0.375, 0.625 and 0.875 of the pixel's height, each worth a quarter
            // of its coverage.
            double sy = y + (s + 0.5) / kSub;
            xs.clear();
            for (size_t i = 0; i < pts.size(); ++i) {
                const Pt& a = pts[i];
                const Pt& b = pts[(i + 1) % pts.size()];
                // The half-open test counts a vertex shared by two edges once where the outline
                // passes through it, which keeps the crossings in pairs. It also skips horizontal
                // edges, so the division below is never by zero.
                if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
                    xs.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
            }
            std::sort(xs.begin(), xs.end());
            for (size_t i = 0; i + 1 < xs.size(); i += 2) {
                double l = std::max(double(xa), xs[i]), r = std::min(double(xb + 1), xs[i + 1]);
                for (int x = int(std::floor(l)); x < r && x <= xb; ++x) {
                    // Across the row the coverage is exact, not sampled: a span from 2.25 to 4.5
                    // covers pixels 2, 3 and 4 by 0.75, 1 and 0.5.
                    double cover = std::min(r, x + 1.0) - std::max(l, double(x));
                    if (cover > 0) {
                        row[size_t(x - xa)] += cover / kSub;
                        any = true;
                    }
                }
            }
        }
        if (!any) continue;
        for (int x = xa; x <= xb; ++x)
            if (row[size_t(x - xa)] > 0) Blend(x, y, c, std::min(1.0, row[size_t(x - xa)]) * alpha);
    }
}

void Canvas::FillPolygon(const std::vector<Pt>& pts, Rgb c, double alpha) { CoverSpans(pts, c, alpha); }

void Canvas::FillRoundRect(double x0, double y0, double x1, double y1, double radius, Rgb c,
                           double alpha)
{
    // Limits the radius to half the shorter side, so that opposite corners cannot cross.
    radius = std::min({radius, (x1 - x0) / 2, (y1 - y0) / 2});
    std::vector<Pt> pts;
    const Pt corners[4] = {{x1 - radius, y0 + radius}, {x1 - radius, y1 - radius},
                           {x0 + radius, y1 - radius}, {x0 + radius, y0 + radius}};
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= 6; ++i) {
            // With y pointing down, the angles run clockwise from straight up in steps of 15
            // degrees. The corners are listed in the same order from the top right, so the points
            // form one outline.
            double t = (-90 + 90 * k + 15 * i) * M_PI / 180;
            pts.push_back({corners[k].x + radius * std::cos(t), corners[k].y + radius * std::sin(t)});
        }
    CoverSpans(pts, c, alpha);
}

void Canvas::Line(double x0, double y0, double x1, double y1, double width, Rgb c, double alpha)
{
    double dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
    // A line without length has no direction to divide by, so it becomes a round dot.
    if (len < 1e-6) {
        FillEllipse(x0, y0, width / 2, width / 2, c, alpha);
        return;
    }
    // This is the normal scaled to half the width: a horizontal line of width 2 gets corners 1
    // above and 1 below it. The ends are cut flat.
    double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    CoverSpans({{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}}, c,
               alpha);
}

void Canvas::Polyline(const std::vector<Pt>& pts, double width, Rgb c, double alpha)
{
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        Line(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, width, c, alpha);
        // The flat ends of wider segments leave a notch at a bend, which a dot fills. The dot
        // blends over both segments, so with alpha below 1 the joint comes out denser.
        if (width > 2.5 && i + 2 < pts.size())
            FillEllipse(pts[i + 1].x, pts[i + 1].y, width / 2, width / 2, c, alpha);
    }
}

void Canvas::Curve(Pt a, Pt m, Pt b, double width, Rgb c)
{
    std::vector<Pt> pts;
    for (int i = 0; i <= 16; ++i) {
        double t = i / 16.0, u = 1 - t;
        // A quadratic Bezier curve: m pulls the line without lying on it, and the midpoint is a
        // quarter a, half m and a quarter b.
        pts.push_back({u * u * a.x + 2 * u * t * m.x + t * t * b.x,
                       u * u * a.y + 2 * u * t * m.y + t * t * b.y});
    }
    Polyline(pts, width, c);
}

void Canvas::FrameRect(double x0, double y0, double x1, double y1, double width, Rgb c)
{
    FillRect(x0, y0, x1, y0 + width, c);
    FillRect(x0, y1 - width, x1, y1, c);
    // The sides stop short of the top and bottom bars, so no corner is painted twice.
    FillRect(x0, y0 + width, x0 + width, y1 - width, c);
    FillRect(x1 - width, y0 + width, x1, y1 - width, c);
}

int Canvas::TextWidth(const std::string& utf8, int size, bool bold, Glyphs glyphs)
{
    // Renders the text in full, so the width agrees with what Text returns for the same arguments.
    return RenderText(utf8, size, bold, glyphs).width;
}

int Canvas::Text(double x, double y, const std::string& utf8, int size, Rgb c, Align align, bool bold, Glyphs glyphs)
{
    RenderedText t = RenderText(utf8, size, bold, glyphs);
    // x is the left edge, the centre or the right edge according to the alignment; y is the top of
    // the bitmap.
    double left = align == Align::Left ? x : (align == Align::Center ? x - t.width / 2.0 : x - t.width);
    int ix = int(std::lround(left)), iy = int(std::lround(y));
    for (int yy = 0; yy < t.height; ++yy)
        for (int xx = 0; xx < t.width; ++xx) {
            uint8_t cv = t.cover[size_t(yy) * t.width + xx];
            // Dividing by 230 and capping makes a full oversampled pixel, which reaches only 252,
            // entirely opaque.
            if (cv) Blend(ix + xx, iy + yy, c, std::min(1.0, cv / 230.0));
        }
    return t.width;
}

int Canvas::OutlinedText(double x, double y, const std::string& utf8, int size, Rgb c, Rgb halo,
                         Align align, bool bold, Glyphs glyphs)
{
    // Eight copies shifted by one pixel make the halo. They must come before the text itself,
    // which would otherwise be covered.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx || dy) Text(x + dx, y + dy, utf8, size, halo, align, bold, glyphs);
    return Text(x, y, utf8, size, c, align, bold, glyphs);
}

void Canvas::Draw(const Canvas& src, double x, double y, bool mirror, double scale, double alpha)
{
    int dw = int(std::lround(src.w * scale)), dh = int(std::lround(src.h * scale));
    int ox = int(std::lround(x)), oy = int(std::lround(y));
    for (int yy = 0; yy < dh; ++yy) {
        // Takes the nearest source pixel without smoothing: at scale 2, rows 0 and 1 both read
        // source row 0.
        int sy = std::min(src.h - 1, int(yy / scale));
        for (int xx = 0; xx < dw; ++xx) {
            int sx = std::min(src.w - 1, int(xx / scale));
            if (mirror) sx = src.w - 1 - sx;
            const uint8_t* p = src.Pixel(sx, sy);
            if (p[3]) Blend(ox + xx, oy + yy, RGB(p[0], p[1], p[2]), p[3] / 255.0 * alpha);
        }
    }
}

void Canvas::Grain(int x0, int y0, int x1, int y1, double amount, uint32_t seed)
{
    for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(w, x1); ++x) {
            // The noise comes from position and seed alone, so the same call gives the same grain;
            // the unsigned products are meant to wrap.
            uint32_t k = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ seed * 83492791u;
            k ^= k >> 13;
            k *= 0x5bd1e995u;
            k ^= k >> 15;
            // Maps the low byte to -amount..+amount. One offset serves all three channels, so the
            // grain changes brightness rather than adding colour specks.
            double j = ((k & 0xFF) / 255.0 - 0.5) * 2 * amount;
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            for (int i = 0; i < 3; ++i) p[i] = uint8_t(std::clamp(int(p[i] + j), 0, 255));
        }
}

void Canvas::Tint(Rgb c, double amount)
{
    for (size_t i = 0; i < px.size(); i += 4) {
        // Transparent pixels have no visible colour to tint.
        if (!px[i + 3]) continue;
        Rgb m = Mix(RGB(px[i], px[i + 1], px[i + 2]), c, amount);
        px[i] = m.r;
        px[i + 1] = m.g;
        px[i + 2] = m.b;
    }
}

// The SplitMix64 generator: the state advances by a fixed step and the output is a scrambled copy,
// so equal seeds give equal sequences.
uint64_t Rng::Next()
{
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// Keeps the top 53 bits, as many as a double holds exactly, and scales them by 2 to the power -53,
// so the result is at least 0 and below 1.
double Rng::Uniform() { return (Next() >> 11) * (1.0 / 9007199254740992.0); }
double Rng::Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
// Gives 0 to n - 1. For n of 0 or less it returns 0 without drawing, so the sequence does not
// advance.
int Rng::Int(int n) { return n <= 0 ? 0 : int(Next() % uint64_t(n)); }

uint64_t HashText(const std::string& s)
{
    uint64_t hsh = 1469598103934665603ull;
    // Reading bytes as unsigned keeps the hash the same whether or not plain char is signed.
    // Multiplying after each byte makes their order count.
    for (unsigned char ch : s) hsh = (hsh ^ ch) * 1099511628211ull;
    return hsh;
}

}  // namespace gamedata
