#pragma once
// Music tracks (Ogg Vorbis) and the two title clips (AVI), made by code.
#include <string>

namespace gamedata {

constexpr int kFirstTrack = 2;
constexpr int kLastTrack = 16;

// Composes and encodes track `track` (2..16); false with a message on failure.
bool WriteTrack(int track, const std::string& path, std::string& error);
// The logo title card (`staff` false) or the scrolling credits.
bool WriteClip(bool staff, const std::string& path, std::string& error);

}  // namespace gamedata
