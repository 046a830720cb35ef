#pragma once
// An RGBA drawing surface for the generated art: anti-aliased shapes, gradients, Kai-font text
// and compositing of one canvas onto another. Everything is deterministic.
#include <cstdint>
#include <string>
#include <vector>

namespace gamedata {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};
constexpr Rgb RGB(int r, int g, int b)
{
    return Rgb{uint8_t(r), uint8_t(g), uint8_t(b)};
}
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Shade(Rgb c, double factor);  // < 1 darker, > 1 lighter

struct Pt {
    double x = 0, y = 0;
};

enum class Align { Left, Center, Right };
// How text is set: the reference's Big5 cells (its pictures stay as they are), or each character
// of any script from the faces' own advances, as the other languages' words are.
enum class Glyphs { Big5Cells, Unicode };

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height);                // fully transparent
    Canvas(int width, int height, Rgb fill);      // opaque

    int Width() const { return w; }
    int Height() const { return h; }
    const uint8_t* Pixel(int x, int y) const { return &px[(size_t(y) * w + x) * 4]; }

    // Coverage-weighted "over" compositing of one pixel; alpha 0..1.
    void Blend(int x, int y, Rgb c, double alpha);
    void Clear();

    void FillRect(double x0, double y0, double x1, double y1, Rgb c, double alpha = 1.0);
    void VerticalGradient(double x0, double y0, double x1, double y1, Rgb top, Rgb bottom);
    void FillEllipse(double cx, double cy, double rx, double ry, Rgb c, double alpha = 1.0);
    void Ring(double cx, double cy, double rx, double ry, double width, Rgb c);
    void FillPolygon(const std::vector<Pt>& pts, Rgb c, double alpha = 1.0);
    void FillRoundRect(double x0, double y0, double x1, double y1, double radius, Rgb c,
                       double alpha = 1.0);
    void Line(double x0, double y0, double x1, double y1, double width, Rgb c, double alpha = 1.0);
    void Polyline(const std::vector<Pt>& pts, double width, Rgb c, double alpha = 1.0);
    // Quadratic Bezier stroked as a polyline.
    void Curve(Pt a, Pt control, Pt b, double width, Rgb c);
    void FrameRect(double x0, double y0, double x1, double y1, double width, Rgb c);

    // Text in the Kai face, `size` pixels high, anti-aliased; y is the top of the line. Big5 text
    // of 12 pixels or less is drawn crisp instead, in the font layer's small face.
    // Returns the drawn width.
    int Text(double x, double y, const std::string& utf8, int size, Rgb c, Align align = Align::Left,
             bool bold = false, Glyphs glyphs = Glyphs::Big5Cells);
    // Text with a contrasting halo so it reads on any background.
    int OutlinedText(double x, double y, const std::string& utf8, int size, Rgb c, Rgb halo,
                     Align align = Align::Center, bool bold = true, Glyphs glyphs = Glyphs::Big5Cells);
    static int TextWidth(const std::string& utf8, int size, bool bold = false, Glyphs glyphs = Glyphs::Big5Cells);

    // Pastes `src` with its alpha at (x, y), optionally mirrored and scaled.
    void Draw(const Canvas& src, double x, double y, bool mirror = false, double scale = 1.0,
              double alpha = 1.0);
    // Deterministic grain: brightness jitter of +-amount within the rectangle.
    void Grain(int x0, int y0, int x1, int y1, double amount, uint32_t seed);
    // Multiplies the colour of every opaque pixel (tints, greying).
    void Tint(Rgb c, double amount);

private:
    void CoverSpans(const std::vector<Pt>& pts, Rgb c, double alpha);
    int w = 0, h = 0;
    std::vector<uint8_t> px;  // RGBA, straight alpha
};

// Small deterministic generator for the art and music.
class Rng {
public:
    explicit Rng(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) {}
    uint64_t Next();
    double Uniform();                    // [0, 1)
    double Range(double lo, double hi);  // [lo, hi)
    int Int(int n);                      // [0, n)

private:
    uint64_t state;
};
uint64_t HashText(const std::string& s);

}  // namespace gamedata
