#pragma once
// Libraries opened while the program runs rather than at its start (SDL, the clip libraries, the
// sound mixer), each once and for the rest of the run, with messages that say what is missing.
#include <string>

namespace qel::platform {

// The library of that soname, opened now or before; null with "cannot load SONAME: why" in `error`.
void* OpenRuntimeLibrary(const char* soname, std::string& error);
// The address of `name` in a library OpenRuntimeLibrary gave; null with "SONAME has no NAME".
void* RuntimeSymbol(void* library, const char* soname, const char* name, std::string& error);

// Sets `function` to `name` of the library; false, with the message, when it has none.
template <class Function>
bool LookUpFunction(void* library, const char* soname, const char* name, Function& function, std::string& error) {
    function = reinterpret_cast<Function>(RuntimeSymbol(library, soname, name, error));
    return function != nullptr;
}

// A table of one library's functions, made at the first call by `fill(library, table, error)` and
// kept for the run: every call gives the same table, or null with the same message. The library
// is kept open, as threads of its own may still run at exit. In the browser the libraries are
// linked in: `fill` gets no library and takes the functions as they are.
template <class Api, class Fill>
const Api* LoadRuntimeApi(const char* soname, Fill fill, std::string& error) {
    static std::string loadError;
    static const Api* api = [&]() -> const Api* {
        static Api table;
        void* library = nullptr;
#ifndef __EMSCRIPTEN__
        library = OpenRuntimeLibrary(soname, loadError);
        if (!library) return nullptr;
#endif
        return fill(library, table, loadError) ? &table : nullptr;
    }();
    error = loadError;
    return api;
}

}  // namespace qel::platform
