#pragma once
// Breaking Big5 text into lines of a given width the way Chinese text is set: two-byte
// characters and runs of ASCII letters and digits stay whole, no line begins with closing
// punctuation (，。、；：？！」』）… and the like) and none ends with opening punctuation
// (「『（ and the like). A newline always breaks.
//
// Beside it, for languages written with spaces: UTF-8 text broken at spaces into lines no wider
// than a width in pixels, as a given measure (the font's) finds them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "qel/core/QelExport.h"

namespace qel::util {

// The lines of `big5` at most `width` bytes wide (a Chinese character takes two). Where the
// rules cannot be kept without leaving a line empty, the line breaks where it fills. Spaces at
// a break are dropped. A width below 2 is taken as 2.
QEL_API std::vector<std::string> BreakLines(std::string_view big5, long width);

// The width in pixels a line of UTF-8 text takes.
using MeasureText = std::function<long(std::string_view utf8)>;

// The lines of `utf8` at most `widthPx` wide as `measure` finds them. Lines break at spaces and
// the spaces at a break are dropped; a word is cut (between characters, never before a
// combining mark) only when it alone is wider than a line. A newline always breaks; an empty
// text is one empty line. Every line holds at least one character, however narrow the width.
QEL_API std::vector<std::string> BreakWords(std::string_view utf8, long widthPx, const MeasureText& measure);

}  // namespace qel::util
