#pragma once
// The texts of the growth chart and the ending gallery. UTF-8; convert to Big5 for display.
namespace content {

inline constexpr const char* kGrowthChartTitle = "成長曲線";
inline constexpr const char* kGrowthChartAgeAxis = "歲";
inline constexpr const char* kGrowthChartEmpty = "尚無紀錄";

inline constexpr const char* kGalleryTitle = "回憶畫廊";
inline constexpr const char* kGalleryHint = "點選看過的結局可再看一次，按右鍵回主選單";
inline constexpr const char* kGalleryDamaged = "畫廊檔案已損壞，已另存備份並重新開始";

}  // namespace content
