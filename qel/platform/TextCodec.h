#pragma once
// Conversion between the UTF-8 of source files and terminals and the Big5 (code page 950) that
// every stored and shown text of the system uses. Built on iconv ("CP950").
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qel/core/QelExport.h"

namespace qel::platform {

// UTF-8 to Big5. Characters Big5 cannot hold become '?' and set *ok to false when ok is given.
QEL_API std::string Utf8ToBig5(const std::string& utf8, bool* ok = nullptr);
// Big5 to UTF-8. Invalid sequences become U+FFFD.
QEL_API std::string Big5ToUtf8(const std::string& big5);
// Big5 text to Unicode code points, one per character (for the font layer).
std::vector<uint32_t> Big5ToCodePoints(const char* big5, size_t len);

// The code point of the UTF-8 sequence at the start of `utf8` (not empty), with its byte count
// in *length. A byte that does not begin a valid sequence (a stray continuation byte, an overlong
// form, a surrogate, a value past U+10FFFF, a cut-off sequence) gives U+FFFD and a length of 1.
uint32_t DecodeUtf8(std::string_view utf8, size_t* length);
// UTF-8 text to code points, invalid bytes as U+FFFD (for the font layer's UTF-8 path).
std::vector<uint32_t> Utf8ToCodePoints(std::string_view utf8);

// `utf8` with every byte that is not part of a valid sequence replaced by U+FFFD.
std::string ValidUtf8(std::string_view utf8);

// A cached conversion of a UTF-8 literal written in code: converted once, then kept for the
// life of the program. The pointer stays valid.
QEL_API const char* Big5(const char* utf8Literal);

}  // namespace qel::platform
