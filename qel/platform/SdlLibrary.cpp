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

bool FillSdl([[maybe_unused]] void* library, SdlApi& table, [[maybe_unused]] std::string& error) {
#ifdef __EMSCRIPTEN__
#define QEL_SDL_TAKE(name) table.name = &::name;
#else
#define QEL_SDL_TAKE(name) \
    if (!LookUpFunction(library, kSdlSoname, #name, table.name, error)) return false;
#endif
    QEL_SDL_FUNCTIONS(QEL_SDL_TAKE)
#undef QEL_SDL_TAKE
    return true;
}

}  // namespace

const SdlApi* LoadSdl(std::string& error) {
    loadedApi = LoadRuntimeApi<SdlApi>(kSdlSoname, FillSdl, error);
    return loadedApi;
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
