/*
 * Wraps dlopen and dlsym, turning a null result into a message; `error` is left untouched on
 * success.
 */
#include "qel/platform/RuntimeLibrary.h"

#include <dlfcn.h>

namespace qel::platform {

void* OpenRuntimeLibrary(const char* soname, std::string& error) {
    void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // Read once, straight after the failure: dlerror clears its message and may return null.
        const char* why = dlerror();
        error = std::string("cannot load ") + soname + (why ? std::string(": ") + why : "");
    }
    return library;
}

void* RuntimeSymbol(void* library, const char* soname, const char* name, std::string& error) {
    void* symbol = library ? dlsym(library, name) : nullptr;
    // A null library ends here too, without reaching dlsym.
    if (!symbol) error = std::string(soname) + " has no " + name;
    return symbol;
}

}  // namespace qel::platform
