#pragma once
// What the check of the game data says of each fault it finds, on stderr, in `gamedata --check`
// and in the error box the game shows before it stops. {0} is always the file ("Data/MainMenu.QPG",
// "Music/track02.ogg"); the names of pictures, animations and sounds are filled in as the data
// holds them.
#include "game/content/Text.h"

namespace content {

inline constexpr Text kDataMissing = TEXT("data check", "{0}: missing");
inline constexpr Text kDataUnreadable = TEXT("data check", "{0}: damaged, cannot be read");
// {1}: the picture's key.
inline constexpr Text kDataPictureDamaged = TEXT("data check", "{0}: picture {1} is damaged");
// {1}: the animation's name.
inline constexpr Text kDataAnimationDamaged = TEXT("data check", "{0}: animation {1} is damaged");
// {1}: the frame's number, {2}: the animation's name.
inline constexpr Text kDataFrameDamaged = TEXT("data check", "{0}: frame {1} of animation {2} is damaged");
inline constexpr Text kDataNoPicture = TEXT("data check", "{0}: no picture {1}");
inline constexpr Text kDataNoAnimation = TEXT("data check", "{0}: no animation {1}");
inline constexpr Text kDataNotClip = TEXT("data check", "{0}: damaged, not an AVI clip");
inline constexpr Text kDataNotTrack = TEXT("data check", "{0}: damaged, not an Ogg track");
inline constexpr Text kDataNoSound = TEXT("data check", "{0}: no sound {1}");
inline constexpr Text kDataSoundDamaged = TEXT("data check", "{0}: sound {1} is damaged");

}  // namespace content
