#pragma once
// Fonts for the system's texts: a face found through fontconfig and rasterised by FreeType into
// monochrome (lit / unlit) pixels. Text comes in two forms:
// - Big5, set in cells: every character gets a cell of (its byte count) x (the font's maximum
//   character width), so a line of n bytes is n cells of that width, the way the text pictures
//   are sized. Only the face itself draws it.
// - UTF-8, set with the faces' own advances and kerning in a cell of the same height and
//   baseline: Latin, Greek, Cyrillic and general punctuation by the Latin face (SetLatinFace),
//   when one is set, every other character by the font's own face; a character neither has is
//   drawn by a face that has it (found through fontconfig), and one that no face has as a box.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "qel/core/QelExport.h"

namespace qel::platform {

// The measures of a font: height, ascent, descent and character widths.
struct TextMetrics {
    int height = 0;        // cell height: ascent + descent
    int ascent = 0;        // baseline distance from the top of the cell
    int descent = 0;
    int maxCharWidth = 0;  // width of a one-byte cell; a two-byte character takes two
    int aveCharWidth = 0;
    int weight = 0;
};

// A line of rendered text, one byte per pixel: 1 lit, 0 unlit. Rows top to bottom.
struct MonoBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bits;

    bool Lit(int x, int y) const { return bits[static_cast<size_t>(y) * width + x] != 0; }
};

// A font face found through fontconfig and rasterised by FreeType.
class QEL_API Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Makes the font. The face name is Big5 (or UTF-8); "標楷體" maps to the installed Kai face,
    // whose small cells (a table in Font.cpp: 12 to 14 pixels) a face with hand-tuned bitmaps draws.
    // A width of 0 means half the height. Weights of 600 and above are drawn bold, by emboldening
    // the outlines when the face has no bold style. False when no face could be loaded.
    bool Create(const char* faceName, int height, int width, int weight, bool italic = false,
                bool underline = false, bool strikeout = false);
    void Delete();
    bool IsCreated() const;

    TextMetrics GetTextMetrics() const;
    // Family name of the face actually loaded (UTF-8), empty when not created.
    std::string GetFamily() const;

    // Width in pixels that a line of `len` Big5 bytes takes: len x maxCharWidth.
    int LineWidth(size_t len) const;
    // Draws a line of Big5 text into `out`, resized to LineWidth(len) x height and cleared first.
    void RenderLine(const char* big5, size_t len, MonoBitmap& out) const;
    // Draws the line's lit pixels into an existing bitmap with the cell's top-left corner at (x, y);
    // pixels outside the bitmap are dropped.
    void DrawLine(const char* big5, size_t len, int x, int y, MonoBitmap& into) const;

    // Width in pixels of a line of UTF-8 text: the advances of its characters (from whichever face
    // draws each) with the kerning between them. Invalid bytes count as U+FFFD; control
    // characters take no room.
    int Utf8Width(std::string_view utf8) const;
    // Draws a line of UTF-8 text into `out`, resized to Utf8Width(utf8) x height and cleared first.
    void RenderUtf8(std::string_view utf8, MonoBitmap& out) const;
    // Draws the line's lit pixels into an existing bitmap with the line's top-left corner at
    // (x, y); pixels outside the bitmap are dropped.
    void DrawUtf8(std::string_view utf8, int x, int y, MonoBitmap& into) const;
    // Family name (UTF-8) of the face that draws `codePoint` on the UTF-8 path: this font's own,
    // a fallback face's, or empty when none draws it (a control character, or one no face has,
    // which is drawn as a box).
    std::string FamilyFor(uint32_t codePoint) const;
    // Family (UTF-8) of the Latin face this font draws with and its size in pixels per em; empty
    // and 0 when it has none.
    std::string GetLatinFamily() const;
    int GetLatinPixelSize() const;

private:
    struct Impl;
    struct Request;
    static std::unique_ptr<Impl> Load(const Request& request);
    // The loaded face, loading it first when Create left that for later.
    const Impl* Ready() const;
    mutable std::unique_ptr<Impl> impl;
    mutable std::unique_ptr<Request> request;  // set while the face is still to be read
};

// Names the family (found through fontconfig) that draws Latin, Latin Extended, Greek, Cyrillic
// and general punctuation on the UTF-8 path of every font created after the call, sized so that
// its capitals and descenders fit the font's cell on the font's own baseline. Empty (the default):
// the font's own face draws them. A family that is not installed counts as empty. The Big5 path
// never uses it.
QEL_API void SetLatinFace(std::string_view family);
// The family last given to SetLatinFace.
std::string LatinFace();

// The font a device context uses when none is selected: the Kai face, 16 x 8, weight 400.
Font& DefaultFont();

}  // namespace qel::platform
