/*
 * Holds the shops' greetings and the goods' names as constant tables read by index. The header
 * must be included here: its extern declarations give these const arrays the external linkage they
 * would otherwise lack.
 */
#include "game/content/ShopLines.h"

namespace content {

const Text kShopkeeperGreetings[kShopCount] = {
    TEXT("shopkeeper", "小姑娘來看衣裳啊？上好的料子都在這兒，挑件喜歡的吧。"),
    TEXT("shopkeeper", "歡迎光臨！小店的首飾件件精巧，戴上一定更添光彩。"),
    TEXT("shopkeeper", "來碗湯補補身子吧！本店的藥膳可是遠近馳名的。"),
};

// A name's position is its item's index, so kJewelNames[3] is 銀髮釵; inserting one midway would
// rename every later item.
const Text kJewelNames[12] = {
    TEXT("jewel", "銀雀髮冠"), TEXT("jewel", "金鳳髮冠"), TEXT("jewel", "朱花髮冠"), TEXT("jewel", "銀髮釵"),
    TEXT("jewel", "金髮釵"),   TEXT("jewel", "翠玉髮釵"), TEXT("jewel", "金花耳環"), TEXT("jewel", "翠玉耳環"),
    TEXT("jewel", "珍珠耳環"), TEXT("jewel", "金箔花鈿"), TEXT("jewel", "翠玉花鈿"), TEXT("jewel", "血玉花鈿"),
};

const Text kClothesNames[10] = {
    TEXT("clothes", "胡服"),     TEXT("clothes", "窄袖涼裝"), TEXT("clothes", "薄紗涼裝"),
    TEXT("clothes", "棉紗冬裝"), TEXT("clothes", "絲綢冬裝"), TEXT("clothes", "毛毬冬裝"),
    TEXT("clothes", "朱雀禮服"), TEXT("clothes", "鳳凰禮服"), TEXT("clothes", "百姓開始衣服"),
    TEXT("clothes", "宮廷開始衣服"),
};

const Text kSoupNames[6] = {
    TEXT("soup", "強身湯"),     TEXT("soup", "補血湯"), TEXT("soup", "降火湯"),
    TEXT("soup", "明目湯"),     TEXT("soup", "十全大補湯"), TEXT("soup", "美白潤膚湯"),
};

}  // namespace content
