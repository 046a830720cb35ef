#pragma once
// Breaking Big5 text into lines of a given width the way Chinese text is set: two-byte
// characters and runs of ASCII letters and digits stay whole, no line begins with closing
// punctuation (，。、；：？！」』）… and the like) and none ends with opening punctuation
// (「『（ and the like). A newline always breaks.
#include <string>
#include <string_view>
#include <vector>

namespace qel::util {

// The lines of `big5` at most `width` bytes wide (a Chinese character takes two). Where the
// rules cannot be kept without leaving a line empty, the line breaks where it fills. Spaces at
// a break are dropped. A width below 2 is taken as 2.
std::vector<std::string> BreakLines(std::string_view big5, long width);

}  // namespace qel::util
