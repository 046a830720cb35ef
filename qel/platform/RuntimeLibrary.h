#pragma once
// Libraries opened while the program runs rather than at its start (the clip libraries, the
// sound mixer), each once and for the rest of the run, with messages that say what is missing.
#include <string>

namespace qel::platform {

// The library of that soname, opened now or before; null with "cannot load SONAME: why" in `error`.
void* OpenRuntimeLibrary(const char* soname, std::string& error);
// The address of `name` in a library OpenRuntimeLibrary gave; null with "SONAME has no NAME".
void* RuntimeSymbol(void* library, const char* soname, const char* name, std::string& error);

}  // namespace qel::platform
