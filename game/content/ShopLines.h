#pragma once
// The shops' words: what the shopkeepers say when the daughter comes in (one greeting per shop,
// shown in the dialog box while the shop is open), the names of the goods, and the keeper's offer
// and refusals.
#include <cstdint>

#include "game/content/Text.h"

namespace content {

// 0 the cloth shop (布莊), 1 the jeweller (金舖), 2 the soup kitchen (膳堂).
inline constexpr int32_t kShopCount = 3;
extern const Text kShopkeeperGreetings[kShopCount];

// The goods by their index in the record's belongings.
extern const Text kJewelNames[12];
extern const Text kClothesNames[10];
extern const Text kSoupNames[6];

// The keeper's offer: {0} the item, {1} its price.
inline constexpr Text kOfferQuestion = TEXT("shop", "{0}要賣{1}兩，您要買嗎？");
inline constexpr Text kFullLine = TEXT("shop", "本項物品已滿");
inline constexpr Text kPoorLine = TEXT("shop", "很抱歉，錢不夠！");

}  // namespace content
