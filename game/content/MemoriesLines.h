#pragma once
// The texts of the growth chart and the ending gallery, shown through lang::Shown.
#include "game/content/Text.h"

namespace content {

inline constexpr Text kGrowthChartTitle = TEXT("growth chart", "成長曲線");
// The unit under the age axis.
inline constexpr Text kGrowthChartAgeAxis = TEXT("growth chart", "歲");
inline constexpr Text kGrowthChartEmpty = TEXT("growth chart", "尚無紀錄");

inline constexpr Text kGalleryTitle = TEXT("gallery", "回憶畫廊");
inline constexpr Text kGalleryHint = TEXT("gallery", "點選看過的結局可再看一次，按右鍵回主選單");
inline constexpr Text kGalleryDamaged = TEXT("gallery", "畫廊檔案已損壞，已另存備份並重新開始");
// TRANSLATORS: in the title row: {0} the endings reached so far, {1} all endings (8).
inline constexpr Text kGalleryReachedCount = TEXT("gallery: endings reached", "{0} / {1}");
// A reached ending's tile: the guardian and the half month of the game it was first reached in,
// by the half (the first, then the second), and the day it was first reached on this computer.
// TRANSLATORS: {0} the guardian's name, {1} the year of the game, {2} the month (digits); the line
// has a tile's width, 140 pixels.
inline constexpr Text kGalleryReachedIn[2] = {
    TEXT("gallery: reached in the first half of a month", "{0}　{1}年{2}月上"),
    TEXT("gallery: reached in the second half of a month", "{0}　{1}年{2}月下"),
};
// TRANSLATORS: the day an ending was first reached: {0} the year, {1} the month, {2} the day
// (month and day in two digits).
inline constexpr Text kGalleryFirstDay = TEXT("gallery: date first reached", "{0}/{1}/{2}");

}  // namespace content
