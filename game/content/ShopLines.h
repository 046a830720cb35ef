#pragma once
// What the shopkeepers say when the daughter comes in: one greeting per shop, shown in the dialog
// box while the shop is open. UTF-8; convert to Big5 for display.
#include <cstdint>

namespace content {

// 0 the cloth shop (布莊), 1 the jeweller (金舖), 2 the soup kitchen (膳堂).
inline constexpr int32_t kShopCount = 3;
extern const char* const kShopkeeperGreetings[kShopCount];

}  // namespace content
