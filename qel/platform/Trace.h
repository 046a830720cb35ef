#pragma once
// Trace lines: one line per notable event, "T<tick> <text>", UTF-8 on standard output.
// Silent unless switched on (game --trace).
#include <string>

#include "qel/core/QelExport.h"

namespace qel::platform {

// Switches the trace lines on or off, and tells whether they are on.
QEL_API void EnableTrace(bool on);
bool IsTraceEnabled();
// Prints "T<tick> " + text when tracing is on; text is UTF-8.
QEL_API void Trace(const std::string& text);
// The same for a text held in Big5 (keys, captions): converted to UTF-8 first.
QEL_API void TraceBig5(const std::string& prefix, const char* big5);
// A picture or animation asked for and not found: "missing <what> <key>". Counted whether or not
// tracing is on, so that a run can check it met none.
QEL_API void TraceMissing(const std::string& what, const char* big5Key);
QEL_API unsigned long long MissingCount();

}  // namespace qel::platform
