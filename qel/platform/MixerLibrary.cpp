#include "qel/platform/MixerLibrary.h"

#include "qel/platform/RuntimeLibrary.h"

namespace qel::platform {
namespace {

// The soname Debian's SDL2_mixer package installs.
constexpr const char* kMixerSoname = "libSDL2_mixer-2.0.so.0";

const MixerApi* loadedApi = nullptr;

}  // namespace

const MixerApi* LoadMixer(std::string& error) {
    static std::string loadError;
    static const MixerApi* api = []() -> const MixerApi* {
        static MixerApi table;
#ifdef __EMSCRIPTEN__
#define QEL_MIXER_LINKED(name) table.name = &::name;
        QEL_MIXER_FUNCTIONS(QEL_MIXER_LINKED)
#undef QEL_MIXER_LINKED
#else
        // Kept open for the rest of the run: its audio thread may still be running at exit.
        void* library = OpenRuntimeLibrary(kMixerSoname, loadError);
        if (!library) return nullptr;
#define QEL_MIXER_LOOKUP(name)                                                                          \
        table.name = reinterpret_cast<decltype(&::name)>(RuntimeSymbol(library, kMixerSoname, #name, loadError)); \
        if (!table.name) return nullptr;
        QEL_MIXER_FUNCTIONS(QEL_MIXER_LOOKUP)
#undef QEL_MIXER_LOOKUP
#endif
        return &table;
    }();
    loadedApi = api;
    error = loadError;
    return api;
}

const MixerApi* LoadedMixer() { return loadedApi; }

}  // namespace qel::platform
