#pragma once
// Text from files (package names, animation names, settings keys and values) made safe to print
// on a terminal: a control character or a byte that is not part of valid UTF-8 could move the
// cursor, clear the screen or change the terminal's state, so each is shown as \xNN instead.
#include <string>
#include <string_view>

#include "qel/core/QelExport.h"

namespace qel::util {

// `text` with every C0 and C1 control character, DEL, backslash and invalid UTF-8 byte written
// as an escape (\xNN; a backslash as \\); valid printable UTF-8 passes as it is.
QEL_API std::string PrintableText(std::string_view text);

}  // namespace qel::util
