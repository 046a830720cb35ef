#pragma once
// The settings page's words: its title, each row's name and the values the rows show.
#include "game/content/Text.h"

namespace content {

inline constexpr Text kSettingsTitle = TEXT("settings page", "設定");
// TRANSLATORS: the rows' names, in a column 200 pixels wide.
inline constexpr Text kSettingsWindowRow = TEXT("settings page: row", "畫面");
inline constexpr Text kSettingsScaleRow = TEXT("settings page: row", "視窗大小");
inline constexpr Text kSettingsMusicVolumeRow = TEXT("settings page: row", "音樂音量");
inline constexpr Text kSettingsEffectsVolumeRow = TEXT("settings page: row", "音效音量");
inline constexpr Text kSettingsLanguageRow = TEXT("settings page: row", "語言");
inline constexpr Text kSettingsSpeechRow = TEXT("settings page: row", "朗讀");
inline constexpr Text kSettingsGamepadRow = TEXT("settings page: row", "遊戲手把");
inline constexpr Text kSettingsFastForwardRow = TEXT("settings page: row", "快轉速度");
inline constexpr Text kSettingsBack = TEXT("settings page", "返回");

// TRANSLATORS: the values, between two arrows in a box 170 pixels wide.
inline constexpr Text kSettingsWindowed = TEXT("settings page: value", "視窗");
inline constexpr Text kSettingsFullscreen = TEXT("settings page: value", "全螢幕");
inline constexpr Text kSettingsAutomatic = TEXT("settings page: value", "自動");
// TRANSLATORS: {0} is the window's size as a multiple of 640 x 480.
inline constexpr Text kSettingsScaleValue = TEXT("settings page: value", "{0} 倍");
// TRANSLATORS: {0} is the language the desktop's settings give, by its own name.
inline constexpr Text kSettingsAutomaticLanguage = TEXT("settings page: value", "自動（{0}）");
inline constexpr Text kSettingsOn = TEXT("settings page: value", "開");
inline constexpr Text kSettingsOff = TEXT("settings page: value", "關");
// TRANSLATORS: {0} is how many times faster the scenes run while hurried.
inline constexpr Text kSettingsFastForwardValue = TEXT("settings page: value", "{0} 倍速");
// TRANSLATORS: the keys, on one line along the page's foot.
inline constexpr Text kSettingsKeys = TEXT("settings page", "↑↓：選擇　←→：調整　Esc：返回");

}  // namespace content
