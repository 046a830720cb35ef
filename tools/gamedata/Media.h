#pragma once
// Music tracks (Ogg Vorbis), the sound effects and the two title clips (AVI), made by code.
#include <cstdint>
#include <string>
#include <vector>

#include "game/content/Text.h"
#include "game/shell/SoundEffects.h"

namespace gamedata {

constexpr int kFirstTrack = 2;
constexpr int kLastTrack = 16;

// Composes and encodes track `track` (2..16); false with a message on failure.
bool WriteTrack(int track, const std::string& path, std::string& error);
// The logo title card (`staff` false) or the scrolling credits, in the thread's painting language.
bool WriteClip(bool staff, const std::string& path, std::string& error);
// The texts a clip shows.
std::vector<content::Text> ClipWords(bool staff);
// One effect's samples: 44.1 kHz mono 16-bit, as the package stores them.
std::vector<int16_t> DrawEffect(SoundEffect effect);
// Every effect in one sound package at `path`, written atomically.
bool WriteSoundPackage(const std::string& path, std::string& error);

}  // namespace gamedata
