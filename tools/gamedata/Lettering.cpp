/*
 * Measures a text at falling sizes until it fits its room, then draws it. Words that the painting
 * language leaves unchanged skip all measuring. For the rest, Letter tries one line at each size,
 * then two lines at each size, and last draws at the floor size and records a misfit if a notes
 * collector is set. Both drawing and measuring take bold and outline from the same Ink, so the
 * width tested matches the style painted.
 */
#include "tools/gamedata/Lettering.h"

#include <algorithm>
#include <string>

#include "tools/gamedata/Wording.h"

namespace gamedata {
namespace {

int Draw(Canvas& c, double x, double y, const std::string& words, int size, const Ink& ink, Glyphs glyphs)
{
    if (ink.outlined) return c.OutlinedText(x, y, words, size, ink.colour, ink.halo, ink.align, ink.bold, glyphs);
    return c.Text(x, y, words, size, ink.colour, ink.align, ink.bold, glyphs);
}

int Width(const std::string& words, int size, const Ink& ink)
{
    // The halo adds one pixel on the left and one on the right.
    return Canvas::TextWidth(words, size, ink.bold, Glyphs::Unicode) + (ink.outlined ? 2 : 0);
}

// The break at a space that makes the wider of the two lines narrowest; npos without a space.
size_t BestBreak(const std::string& words, int size, const Ink& ink, int& widest)
{
    size_t best = std::string::npos;
    widest = 0;
    for (size_t at = words.find(' '); at != std::string::npos; at = words.find(' ', at + 1)) {
        const int w = std::max(Width(words.substr(0, at), size, ink), Width(words.substr(at + 1), size, ink));
        // The strict comparison keeps the earliest break on a tie.
        if (best == std::string::npos || w < widest) {
            best = at;
            widest = w;
        }
    }
    return best;
}

}  // namespace

bool FitsOneLine(const content::Text& text, int size, const Ink& ink, double width)
{
    const std::string words = PaintingLanguage::Words().Shown(text);
    if (!PaintingLanguage::Words().Differs(text)) return true;
    // Only the smallest permitted size matters here; a size already under kSmallestLetters is
    // kept, not raised.
    return Width(words, std::min(size, kSmallestLetters), ink) <= width;
}

int Letter(Canvas& c, double x, double y, const content::Text& text, int size, const Ink& ink, Room room)
{
    const std::string words = Shown(text);
    if (!PaintingLanguage::Words().Differs(text)) return Draw(c, x, y, words, size, ink, Glyphs::Big5Cells);

    // Shrunk letters stay centred on the reference line: with y 20 and size 16 the middle is 28,
    // so size 10 starts at 23.
    const double middle = y + size / 2.0;
    for (int s = size; s >= std::min(size, kSmallestLetters); --s)
        if (Width(words, s, ink) <= room.width) return Draw(c, x, middle - s / 2.0, words, s, ink, Glyphs::Unicode);
    for (int s = size; s >= std::min(size, kSmallestLetters); --s) {
        // A room 20 high skips size 11 (22 px) and accepts 10.
        if (2 * s > room.height) continue;
        int widest = 0;
        const size_t cut = BestBreak(words, s, ink, widest);
        // Without a space no smaller size can help, so go straight to the misfit.
        if (cut == std::string::npos) break;
        if (widest > room.width) continue;
        Draw(c, x, middle - s, words.substr(0, cut), s, ink, Glyphs::Unicode);
        Draw(c, x, middle, words.substr(cut + 1), s, ink, Glyphs::Unicode);
        return widest;
    }
    const int floor = std::min(size, kSmallestLetters);
    if (PaintNotes* notes = PaintingLanguage::Notes())
        notes->misfits.push_back("\"" + words + "\" (" + text.context + ": " + text.source + ") needs " +
                                 std::to_string(Width(words, floor, ink)) + " px at " + std::to_string(floor) +
                                 " px; its place has " + std::to_string(int(room.width)) + " x " +
                                 std::to_string(int(room.height)) + " px");
    return Draw(c, x, middle - floor / 2.0, words, floor, ink, Glyphs::Unicode);
}

}  // namespace gamedata
