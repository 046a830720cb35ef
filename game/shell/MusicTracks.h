#pragma once
// The CD tracks (Music/trackNN.ogg) the scenes play, one name a track, so the views and the
// modder's map read the same numbers. The main screen's tracks follow her age (main_menu::AgeTrack)
// and each ending has its own (EndingView::Track).
namespace music_tracks {

inline constexpr unsigned char kStartMenu = 14;  // also the gallery of endings
inline constexpr unsigned char kOpening = 15;
inline constexpr unsigned char kTileMatch = 10;
inline constexpr unsigned char kZither = 11;
inline constexpr unsigned char kDragonBoat = 12;
inline constexpr unsigned char kPromotion = 13;  // the bell ringing and the dance

struct SceneTrack {
    unsigned char track;
    const char* scene;  // English, for the modder's map
};
inline constexpr SceneTrack kSceneTracks[] = {
    {kStartMenu, "start menu and the gallery of endings"},
    {kOpening, "opening"},
    {kTileMatch, "tile-matching game"},
    {kZither, "zither game"},
    {kDragonBoat, "dragon-boat race"},
    {kPromotion, "promotion games: bell ringing and dance"},
};

}  // namespace music_tracks
