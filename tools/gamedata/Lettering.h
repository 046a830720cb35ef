#pragma once
// Words drawn into the pictures in the painting language (see Wording.h). The reference's words
// are drawn exactly as given, so its pictures stay as they are. Another language's words are set
// from UTF-8 and made to fit their place: smaller, step by step, down to kSmallestLetters; then on
// two lines broken at a space; a text that fits neither way is drawn at the floor and noted as a
// misfit, which fails the data tool.
#include "game/content/Text.h"
#include "tools/gamedata/Canvas.h"

namespace gamedata {

// The smallest size a word is shrunk to: below it the accented letters no longer read.
constexpr int kSmallestLetters = 9;

// The room a text has: its width, and the height two lines may take (centred on the line as the
// reference sets it); a height under two lines of the floor allows one line only.
struct Room {
    double width = 0, height = 0;
};

struct Ink {
    Rgb colour;
    Align align = Align::Center;
    bool bold = true;
    bool outlined = false;  // with a halo of `halo` one pixel round
    Rgb halo = {};
};

// Whether the painting language sets `text` on one line `width` wide, at `size` or smaller.
bool FitsOneLine(const content::Text& text, int size, const Ink& ink, double width);

// Draws `text` with its reference line's top-left (or centre, or right) at (x, y), `size` high.
// Returns the drawn width of the widest line.
int Letter(Canvas& c, double x, double y, const content::Text& text, int size, const Ink& ink, Room room);

}  // namespace gamedata
