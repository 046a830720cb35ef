#pragma once
// The ids under which the game's views are registered and switched.
#include <cstdint>

enum GameViewId : uint32_t {
    kLogoMovieViewId = 10001,
    kOpeningViewId = 10002,
    kStartMenuViewId = 10003,
    kMainGameViewId = 10006,
    kTileMatchViewId = 10007,
    kDragonBoatViewId = 10008,
    kZitherViewId = 10009,
    kBellRingingViewId = 10010,
    kDanceViewId = 10011,
    kEndingViewId = 10012,
    kStaffMovieViewId = 10014,
    kGalleryViewId = 10015,
    kSettingsViewId = 10016,
};
