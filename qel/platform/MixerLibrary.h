#pragma once
// The sound mixer library, opened when music is first started rather than at program start: a
// run that plays no music (every headless run) never loads it and the many libraries it brings.
// The browser build links it in.
#include <SDL_mixer.h>

#include <string>

namespace qel::platform {

#define QEL_MIXER_FUNCTIONS(X)                                                                      \
    X(Mix_OpenAudio) X(Mix_CloseAudio) X(Mix_Init) X(Mix_Quit) X(Mix_QuerySpec) X(Mix_LoadMUS)      \
    X(Mix_FreeMusic) X(Mix_PlayMusic) X(Mix_HaltMusic) X(Mix_PlayingMusic) X(Mix_VolumeMusic)       \
    X(Mix_AllocateChannels) X(Mix_ReserveChannels) X(Mix_HaltChannel) X(Mix_Playing)               \
    X(Mix_QuickLoad_RAW) X(Mix_PlayChannel) X(Mix_FreeChunk) X(Mix_Volume) X(Mix_SetPanning)

struct MixerApi {
#define QEL_MIXER_MEMBER(name) decltype(&::name) name = nullptr;
    QEL_MIXER_FUNCTIONS(QEL_MIXER_MEMBER)
#undef QEL_MIXER_MEMBER
};

// Opens the library once; null, with the reason in `error`, when it or a function is missing.
const MixerApi* LoadMixer(std::string& error);
// The functions once LoadMixer has succeeded, else null; never opens the library.
const MixerApi* LoadedMixer();

}  // namespace qel::platform
