/*
 * Defines the shopkeepers' greetings, one per shop, in the order of the shop numbers.
 */
#include "game/content/ShopLines.h"

namespace content {

const char* const kShopkeeperGreetings[kShopCount] = {
    "小姑娘來看衣裳啊？上好的料子都在這兒，挑件喜歡的吧。",
    "歡迎光臨！小店的首飾件件精巧，戴上一定更添光彩。",
    "來碗湯補補身子吧！本店的藥膳可是遠近馳名的。",
};

}  // namespace content
