#pragma once
// The game's one way to show a text and to break it into lines, for the script of the language
// in use. Chinese keeps its Big5 cells and byte-counted breaking, so its screens stay as they
// are, pixel for pixel; languages written with spaces go through the font's UTF-8 path and break
// between words, measured in pixels. Either way the sprite keeps the box it was placed in, so a
// text wider than its box shows as an overflow in the text audit.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "game/shell/Language.h"
#include "qel/core/QelGuider.h"

class QelOffScreenBuffer;
namespace qel::platform {
class Font;
}

// The family that draws Latin, Greek and Cyrillic letters on the word-spaced path (fonts-dejavu-core).
inline constexpr const char* kLatinFace = "DejaVu Serif";

// Shows `utf8` in `sprite` in `colour` over `mask` (null: the compositor's defaults) with `font`,
// and records `boxWidthPx` (0: no box) as the width the placer fits it in. ChineseCells draws the
// Big5 form (a character Big5 cannot hold shows as '?'); SpacedWords draws the UTF-8.
bool ShowText(QelOffScreenBuffer& osb, const QelGuider& sprite, std::string_view utf8, const unsigned char* colour,
              const unsigned char* mask, qel::platform::Font* font, lang::Script script, long boxWidthPx);

// The lines (UTF-8) of `utf8` for a box: ChineseCells breaks the Big5 form at
// `chineseBytesPerLine` bytes by the Chinese rules, SpacedWords at spaces within `boxWidthPx`
// pixels of `font`. A newline always breaks.
std::vector<std::string> BreakShownLines(std::string_view utf8, lang::Script script, long boxWidthPx,
                                         long chineseBytesPerLine, const qel::platform::Font& font);

// The small face's cell height: Chinese keeps its 12-pixel cell; a spaced language takes 13 pixels,
// whose Latin letters are 11 pixels high (the 12-pixel cell's are 7, too small to read).
inline constexpr long kChineseSmallCellHeight = 12, kSpacedSmallCellHeight = 13;
long SmallCellHeight(lang::Script script);

// The rows of a caption of `pieces` (an empty one is left out) in at most `rows` rows of a box:
// each piece starts a row, and in a spaced language a piece wider than the box takes as many rows
// as it needs between words. When they need more rows than there are, each piece keeps one row,
// whole, so that the wide one shows as an overflow; Chinese always keeps one row a piece.
std::vector<std::string> CaptionRows(std::initializer_list<std::string_view> pieces, lang::Script script,
                                     long boxWidthPx, size_t rows, const qel::platform::Font& font);
