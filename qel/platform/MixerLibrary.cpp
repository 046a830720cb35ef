/*
 * Fills a table of mixer function pointers on request and keeps the result, so later callers can
 * get it without opening anything.
 */
#include "qel/platform/MixerLibrary.h"

#include "qel/platform/RuntimeLibrary.h"

namespace qel::platform {
namespace {

// The soname Debian's SDL2_mixer package installs.
constexpr const char* kMixerSoname = "libSDL2_mixer-2.0.so.0";

const MixerApi* loadedApi = nullptr;

bool FillMixer([[maybe_unused]] void* library, MixerApi& table, [[maybe_unused]] std::string& error) {
#ifdef __EMSCRIPTEN__
#define QEL_MIXER_TAKE(name) table.name = &::name;
#else
// The first name not found ends FillMixer with false, so a partly filled table counts as failure.
#define QEL_MIXER_TAKE(name) \
    if (!LookUpFunction(library, kMixerSoname, #name, table.name, error)) return false;
#endif
    QEL_MIXER_FUNCTIONS(QEL_MIXER_TAKE)
#undef QEL_MIXER_TAKE
    return true;
}

}  // namespace

const MixerApi* LoadMixer(std::string& error) {
    loadedApi = LoadRuntimeApi<MixerApi>(kMixerSoname, FillMixer, error);
    return loadedApi;
}

// Stays null until LoadMixer has been called.
const MixerApi* LoadedMixer() { return loadedApi; }

}  // namespace qel::platform
