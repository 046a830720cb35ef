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

}  // namespace content
