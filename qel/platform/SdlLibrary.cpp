#define QEL_SDL_NO_REDIRECT
#include "qel/platform/SdlLibrary.h"

#include <cstdio>
#include <cstdlib>

#include "qel/platform/RuntimeLibrary.h"

namespace qel::platform {
namespace {

// The soname Debian's SDL2 package installs.
constexpr const char* kSdlSoname = "libSDL2-2.0.so.0";

const SdlApi* loadedApi = nullptr;

}  // namespace

const SdlApi* LoadSdl(std::string& error) {
    static std::string loadError;
    static const SdlApi* api = []() -> const SdlApi* {
        static SdlApi table;
#ifdef __EMSCRIPTEN__
#define QEL_SDL_LINKED(name) table.name = &::name;
        QEL_SDL_FUNCTIONS(QEL_SDL_LINKED)
#undef QEL_SDL_LINKED
#else
        // Kept open for the rest of the run: its threads may still be running at exit.
        void* library = OpenRuntimeLibrary(kSdlSoname, loadError);
        if (!library) return nullptr;
#define QEL_SDL_LOOKUP(name)                                                                                  \
        table.name = reinterpret_cast<decltype(&::name)>(RuntimeSymbol(library, kSdlSoname, #name, loadError)); \
        if (!table.name) return nullptr;
        QEL_SDL_FUNCTIONS(QEL_SDL_LOOKUP)
#undef QEL_SDL_LOOKUP
#endif
        return &table;
    }();
    loadedApi = api;
    error = loadError;
    return api;
}

const SdlApi& SdlFunctions() {
    if (!loadedApi) {
        // Every entry point loads the library before its first call; reaching here is a fault
        // of the program, which ends with a message rather than through a null call.
        std::string error;
        if (!LoadSdl(error)) {
            std::fprintf(stderr, "game: %s\n", error.c_str());
            std::abort();
        }
    }
    return *loadedApi;
}

}  // namespace qel::platform
