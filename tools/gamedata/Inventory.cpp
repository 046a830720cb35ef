/*
 * Builds the one list that describes the game's pictures and animations: for each, the package or
 * set it belongs to, its key, size, screen place, and which painter with which numbers makes it.
 * The constant tables hold the rows that repeat; Build() walks them in a fixed order, adds the
 * one-off entries by hand, and turns each into an InventoryItem through Pic() or Anim(). Several
 * painters get a row's position in its table as their argument, so the order of those tables is
 * data too. Inventory() runs Build() on its first call and hands out the same list afterwards.
 */
#include "tools/gamedata/Inventory.h"

#include <string_view>

namespace gamedata {

// The position in this array is the package number that Pic() stores in an item's index, so it has
// to agree with the values of enum Pkg below: entry 5 is GamePic.QPG and kGamePic is 5. Inserting
// a name in the middle shifts the packages after it.
const char* const kPackageFiles[kPicturePackages] = {
    "IO.QPG",      "AnimBack.QPG",   "PicHead1.QPG", "PicHead2.QPG",
    "PicHead3.QPG", "GamePic.QPG",   "ImprovPic.QPG", "TestPic.QPG",
    "GenePic.QPG", "ItemButton.QPG", "StartPic.QPG", "MainMenu.QPG"};
// Numbered separately from the picture packages: 3 is GeneAnim.QAS here but PicHead2.QPG above. An
// item's anim flag tells which of the two arrays its index belongs to.
const char* const kAnimSetFiles[kAnimationSets] = {"Anim0001.QAS",  "GameAnim.QAS", "ImprovAnim.QAS",
                                                   "GeneAnim.QAS",  "TestAnim.QAS", "StartAnim.QAS",
                                                   "Anim0002.QAS"};

namespace {

// Package and set indices, as the game opens them.
enum Pkg { kIO = 0, kAnimBack = 1, kPicHead1 = 2, kGamePic = 5, kImprovPic = 6, kGenePic = 8,
           // kPicHead1 stands for a run of three packages. The portrait loop adds the age band to
           // it, so 2, 3 and 4 must remain PicHead1, PicHead2 and PicHead3 in that order.
           kItemButton = 9, kStartPic = 10, kMainMenu = 11 };
// These values follow the order of kAnimSetFiles in the same way. They are plain ints once passed
// to Anim(), so the compiler will not notice a package constant given where a set is meant.
enum Set { kAnim0001 = 0, kGameAnim = 1, kImprovAnim = 2, kGeneAnim = 3, kStartAnim = 5,
           kAnim0002 = 6 };

// The season's position goes to the painter as its first number, and its character becomes part of
// the picture keys, so both the order and the spelling matter.
constexpr std::string_view kSeasons[4] = {"春", "夏", "秋", "冬"};

// Command panels of the main screen: background key and the title painted on it.
struct PanelRow { std::string_view key; content::Text title; };
// The panels share one place and size, 151 by 261 at (470, 200), which spans x 470 to 621 and y
// 200 to 461. The button coordinates in the next table are screen positions chosen to fall inside
// that area, not offsets from the panel.
constexpr PanelRow kPanels[] = {
    {"系統選項", TEXT("panel title", "指令")}, {"談話選項", TEXT("panel title", "談話")}, {"學習選項", TEXT("panel title", "學習")}, {"結束選項", TEXT("panel title", "選擇")},
    {"勞動選項", TEXT("panel title", "勞動")}, {"物品選項", TEXT("panel title", "物品")}, {"購買選項", TEXT("panel title", "購買")}, {"筊杯選項", TEXT("panel title", "擲筊")},
    {"查看選項", TEXT("panel title", "查看")}, {"更衣選項", TEXT("panel title", "衣櫥")}, {"儲存選項", TEXT("panel title", "存取進度")}, {"屬性成長表", TEXT("panel title", "成長表")}};

// Button pairs: key (the pictures are key_UP and key_DOWN), label, size, where drawn, tone. The
// menu grid's are 60 wide, so that its right column (x 553) ends inside the panel's parchment.
struct ButtonRow { std::string_view key; content::Text label; int w, h, x, y, tone; };
// Rows with the same x and y belong to different menus, such as 談話 and 傾聽願望 at (480, 276). The key
// has to be unique while the label need not be: 確定1 and 確定 both read 確定, and 確定2 reads 執行. Columns
// start at 480 and 553, so a 60 wide button leaves a gap of 13, and rows are 38 apart for a height
// of 32.
constexpr ButtonRow kButtons[] = {
    {"談話", TEXT("command button", "談話"), 60, 32, 480, 276, 0}, {"魔法", TEXT("command button", "魔法"), 60, 32, 553, 276, 0},
    {"學習", TEXT("command button", "學習"), 60, 32, 480, 314, 0}, {"勞動", TEXT("command button", "勞動"), 60, 32, 553, 314, 0},
    {"特殊", TEXT("command button", "特殊"), 60, 32, 480, 352, 0}, {"系統", TEXT("command button", "系統"), 60, 32, 553, 352, 0},
    {"傾聽願望", TEXT("command button", "傾聽願望"), 60, 32, 480, 276, 1}, {"閒話家常", TEXT("command button", "閒話家常"), 60, 32, 553, 276, 1},
    {"詢問近況", TEXT("command button", "詢問近況"), 60, 32, 480, 314, 1},
    {"奮發", TEXT("command button", "奮發"), 60, 32, 480, 276, 2}, {"馴服", TEXT("command button", "馴服"), 60, 32, 553, 276, 2},
    {"治療", TEXT("command button", "治療"), 60, 32, 480, 314, 2}, {"快樂", TEXT("command button", "快樂"), 60, 32, 553, 314, 2},
    {"幸運", TEXT("command button", "幸運"), 60, 32, 480, 352, 2}, {"煉金", TEXT("command button", "煉金"), 60, 32, 553, 352, 2},
    {"針織", TEXT("command button", "針織"), 60, 32, 480, 238, 3}, {"廚藝", TEXT("command button", "廚藝"), 60, 32, 553, 238, 3},
    {"文學", TEXT("command button", "文學"), 60, 32, 480, 276, 3}, {"易理", TEXT("command button", "易理"), 60, 32, 553, 276, 3},
    {"禮教", TEXT("command button", "禮教"), 60, 32, 480, 314, 3}, {"妝扮", TEXT("command button", "妝扮"), 60, 32, 553, 314, 3},
    {"琴藝", TEXT("command button", "琴藝"), 60, 32, 480, 352, 3}, {"書畫", TEXT("command button", "書畫"), 60, 32, 553, 352, 3},
    {"騎射", TEXT("command button", "騎射"), 60, 32, 480, 390, 3}, {"舞蹈", TEXT("command button", "舞蹈"), 60, 32, 553, 390, 3},
    {"鑽研廚藝", TEXT("command button", "鑽研廚藝"), 60, 32, 480, 276, 3}, {"烹調藥膳", TEXT("command button", "烹調藥膳"), 60, 32, 553, 276, 3},
    {"農耕", TEXT("command button", "農耕"), 60, 32, 480, 276, 4}, {"料理", TEXT("command button", "料理"), 60, 32, 553, 276, 4},
    {"幫傭", TEXT("command button", "幫傭"), 60, 32, 480, 314, 4}, {"女紅", TEXT("command button", "女紅"), 60, 32, 553, 314, 4},
    {"表演", TEXT("command button", "表演"), 60, 32, 480, 352, 4}, {"狩獵", TEXT("command button", "狩獵"), 60, 32, 553, 352, 4},
    {"教學", TEXT("command button", "教學"), 60, 32, 480, 390, 4}, {"政務", TEXT("command button", "政務"), 60, 32, 553, 390, 4},
    {"上香", TEXT("command button", "上香"), 60, 32, 480, 276, 5}, {"齋戒", TEXT("command button", "齋戒"), 60, 32, 553, 276, 5},
    {"進補", TEXT("command button", "進補"), 60, 32, 480, 314, 5}, {"拜訪", TEXT("command button", "拜訪"), 60, 32, 553, 314, 5},
    {"休假", TEXT("command button", "休假"), 60, 32, 480, 352, 5}, {"物品", TEXT("command button", "物品"), 60, 32, 553, 352, 5},
    {"嵇鳴琴", TEXT("command button", "嵇鳴琴"), 60, 32, 480, 276, 5}, {"顧丹青", TEXT("command button", "顧丹青"), 60, 32, 553, 276, 5},
    {"葛懸壺", TEXT("command button", "葛懸壺"), 60, 32, 480, 314, 5}, {"悟澄", TEXT("command button", "悟澄"), 60, 32, 553, 314, 5},
    {"狐仙", TEXT("command button", "狐仙"), 60, 32, 480, 352, 5}, {"費觀星", TEXT("command button", "費觀星"), 60, 32, 553, 352, 5},
    {"查看", TEXT("command button", "查看"), 60, 32, 480, 276, 1}, {"購買", TEXT("command button", "購買"), 60, 32, 553, 276, 1},
    {"獎賞", TEXT("command button", "獎賞"), 60, 32, 480, 314, 1}, {"更衣", TEXT("command button", "更衣"), 60, 32, 553, 314, 1},
    {"布莊", TEXT("command button", "布莊"), 60, 32, 480, 276, 1}, {"金舖", TEXT("command button", "金舖"), 60, 32, 553, 276, 1},
    {"膳堂", TEXT("command button", "膳堂"), 60, 32, 480, 314, 1},
    {"儲存", TEXT("command button", "儲存"), 60, 32, 480, 276, 0}, {"載入", TEXT("command button", "載入"), 60, 32, 553, 276, 0},
    {"音樂", TEXT("command button", "音樂"), 60, 32, 480, 314, 0}, {"結束", TEXT("command button", "結束"), 60, 32, 553, 314, 0},
    {"成長", TEXT("command button", "成長"), 60, 32, 480, 352, 1}, {"設定", TEXT("command button", "設定"), 60, 32, 553, 352, 0},
    {"開啟", TEXT("command button", "開啟"), 60, 32, 480, 276, 0}, {"關閉", TEXT("command button", "關閉"), 60, 32, 553, 276, 0},
    {"確定1", TEXT("command button", "確定"), 60, 32, 480, 276, 2}, {"取消1", TEXT("command button", "取消"), 60, 32, 553, 276, 0},
    {"繼續", TEXT("command button", "繼續"), 60, 32, 480, 276, 1}, {"離開", TEXT("command button", "離開"), 60, 32, 553, 276, 0},
    {"切頁鈕", TEXT("command button", "返回"), 80, 30, 530, 424, 0},
    {"確定2", TEXT("command button", "執行"), 64, 26, 40, 430, 2}, {"取消2", TEXT("command button", "取消"), 64, 26, 170, 430, 0},
    {"答應", TEXT("command button", "答應"), 68, 32, 60, 320, 2}, {"拒絕", TEXT("command button", "拒絕"), 68, 32, 200, 320, 0},
    {"認同", TEXT("command button", "認同"), 68, 32, 60, 320, 2}, {"反對", TEXT("command button", "反對"), 68, 32, 200, 320, 0},
    {"鼓勵", TEXT("command button", "鼓勵"), 68, 32, 60, 320, 2}, {"責備", TEXT("command button", "責備"), 68, 32, 200, 320, 0},
    {"確定", TEXT("command button", "確定"), 68, 32, 60, 320, 2}, {"取消", TEXT("command button", "取消"), 68, 32, 200, 320, 0},
};

// Luck and mood labels of the status panel: key, tone (0 best .. 4 worst), row.
struct LabelRow { std::string_view key; int tone, row; content::Text name; };
// The row gives the vertical place as well as the kind of label: Build() puts row 0 at y 30 and
// row 1 at y 60. The five tones run from best to worst in both rows, so a painter can colour luck
// and mood by the same scale.
constexpr LabelRow kLabels[] = {
    {"大吉", 0, 0, TEXT("luck", "大吉")}, {"吉", 1, 0, TEXT("luck", "吉")}, {"普通", 2, 0, TEXT("luck", "普通")}, {"凶", 3, 0, TEXT("luck", "凶")}, {"大凶", 4, 0, TEXT("luck", "大凶")},
    {"娛悅", 0, 1, TEXT("mood", "娛悅")}, {"開朗", 1, 1, TEXT("mood", "開朗")}, {"平常", 2, 1, TEXT("mood", "平常")}, {"憂鬱", 3, 1, TEXT("mood", "憂鬱")}, {"頹喪", 4, 1, TEXT("mood", "頹喪")}};

// Menu keys of the activities, drawn as small icons in the plan's day cells with their tag.
struct PlanIconRow { std::string_view key; content::Text tag; };
// The key names the activity and the tag is what gets painted, and they differ where the name is
// too long for a 38 pixel cell: 鑽研廚藝 is tagged 廚藝 and 烹調藥膳 is tagged 藥膳. The row's position is the
// painter's number for the icon, so moving a row changes what the painter is asked for.
constexpr PlanIconRow kPlanIcons[] = {
    {"農耕", TEXT("plan tag", "農耕")}, {"料理", TEXT("plan tag", "料理")}, {"幫傭", TEXT("plan tag", "幫傭")}, {"女紅", TEXT("plan tag", "女紅")},
    {"表演", TEXT("plan tag", "表演")}, {"狩獵", TEXT("plan tag", "狩獵")}, {"教學", TEXT("plan tag", "教學")}, {"政務", TEXT("plan tag", "政務")},
    {"針織", TEXT("plan tag", "針織")}, {"鑽研廚藝", TEXT("plan tag", "廚藝")}, {"文學", TEXT("plan tag", "文學")}, {"易理", TEXT("plan tag", "易理")},
    {"禮教", TEXT("plan tag", "禮教")}, {"妝扮", TEXT("plan tag", "妝扮")}, {"琴藝", TEXT("plan tag", "琴藝")}, {"書畫", TEXT("plan tag", "書畫")},
    {"騎射", TEXT("plan tag", "騎射")}, {"舞蹈", TEXT("plan tag", "舞蹈")}, {"烹調藥膳", TEXT("plan tag", "藥膳")}, {"上香", TEXT("plan tag", "上香")},
    {"齋戒", TEXT("plan tag", "齋戒")}, {"進補", TEXT("plan tag", "進補")}, {"拜訪", TEXT("plan tag", "拜訪")}, {"休假", TEXT("plan tag", "休假")},
};

// Costume suffixes: key part, clothes style (0..9 as worn, 10..12 body ailments 3..5).
struct CostumeRow { std::string_view suffix; int style; bool band0; };
// band0 says whether the youngest age band has the garment too; the older two bands get each row.
// Four rows are false, so band 0 has 8 costumes and the others 12 each, 32 together. The style is
// passed on as a number of its own, so these rows may be reordered freely.
constexpr CostumeRow kCostumes[] = {
    {"胡服", 0, true}, {"夏服1", 1, true}, {"夏服2", 2, false}, {"冬裝1", 3, true},
    {"冬裝2", 4, false}, {"冬裝3", 5, false}, {"禮服1", 6, true}, {"禮服2", 7, false},
    {"開始服裝", 8, true}, {"健壯", 10, true}, {"肥胖", 11, true}, {"消瘦", 12, true}};
// Indexed by age band and joined directly to a costume suffix, as in 10～14胡服. The window frame
// keys spell out their ages separately, with 歲 at the end, so a change here does not reach them.
constexpr std::string_view kBandPrefix[3] = {"10～14", "14～20", "20～26"};

// People placed beside the dialog box: key, person kind (see Figures).
struct CharacterRow { std::string_view key; int person; content::Text name; };
// The person number is the one Other() takes in Figures.h. The sages hold 5 to 10, and the
// visiting rows of kActors repeat these numbers in their last column, so the two tables must
// change together.
constexpr CharacterRow kCharacters[] = {
    {"蕭元晟", 0, TEXT("person", "蕭元晟")}, {"蕭景曜", 1, TEXT("person", "蕭景曜")}, {"布莊老闆", 2, TEXT("person", "布莊老闆")}, {"金舖老闆", 3, TEXT("person", "金舖老闆")}, {"膳房老闆", 4, TEXT("person", "膳房老闆")},
    {"嵇鳴琴", 5, TEXT("person", "嵇鳴琴")}, {"顧丹青", 6, TEXT("person", "顧丹青")}, {"葛懸壺", 7, TEXT("person", "葛懸壺")}, {"悟澄", 8, TEXT("person", "悟澄")}, {"狐仙", 9, TEXT("person", "狐仙")}, {"費觀星", 10, TEXT("person", "費觀星")}};

// Activity scene backgrounds (scene region of the main screen) and their place names.
struct SceneRow { std::string_view key; content::Text place; };
// The position in this table is the scene number used by the actors below and by the backdrop
// painter. A row inserted in the middle would move later actors to the wrong scene; 筊杯_底圖, for
// example, has to stay at 16.
constexpr SceneRow kScenes[] = {
    {"農耕_底圖", TEXT("scene sign", "農田")}, {"廚藝料理_底圖", TEXT("scene sign", "廚房")}, {"幫傭_底圖", TEXT("scene sign", "府邸")},
    {"針織女紅_底圖", TEXT("scene sign", "繡房")}, {"表演_底圖", TEXT("scene sign", "戲台")}, {"騎射_底圖", TEXT("scene sign", "獵場")},
    {"授業_底圖", TEXT("scene sign", "學堂")}, {"政務_底圖", TEXT("scene sign", "官署")}, {"文學易理禮教_底圖", TEXT("scene sign", "書院")},
    {"妝扮_底圖", TEXT("scene sign", "妝台")}, {"琴藝_底圖", TEXT("scene sign", "琴亭")}, {"書畫_底圖", TEXT("scene sign", "畫室")}, {"舞蹈_底圖", TEXT("scene sign", "舞坊")},
    {"上香齋戒_底圖", TEXT("scene sign", "寺廟")}, {"進補_底圖", TEXT("scene sign", "膳房")}, {"拜訪_底圖", TEXT("scene sign", "山居")},
    {"筊杯_底圖", TEXT("scene sign", "神案")}};
// Screen rectangle of the scene, x 20 to 451 and y 200 to 461, the same height and top as the
// command panel beside it. The shop backdrops use it as well, and an actor's x is counted from its
// left edge.
constexpr int kSceneX = 20, kSceneY = 200, kSceneW = 431, kSceneH = 261;

// Actors of the activity scenes: key, scene, role, outcome (0 success, 1 failure, 2 plain), x.
// Roles: 0 daughter, 1 old man, 2 woman, 3 man, 4 fox, 5 target, 6 second woman, 7 sage,
// 8 sage away, 9 divination blocks.
struct ActorRow { std::string_view key; int scene, role, outcome, x, param; };
// The outcome comes from its column and not from the key: 拜訪_芮綺雲 has no suffix yet carries outcome
// 1. Hunting has no backdrop of its own and plays in scene 5 with riding and archery. The last
// column is an extra number for the painter: the person for roles 7 and 8, and which of three
// falls for the divination blocks. Keep it below 100, because Build() packs it into one number
// with the outcome.
constexpr ActorRow kActors[] = {
    {"農耕_芮綺雲_成功", 0, 0, 0, 200, 0}, {"農耕_芮綺雲_失敗", 0, 0, 1, 200, 0},
    {"農耕_老人", 0, 1, 2, 60, 0},
    {"廚藝料理_芮綺雲_成功", 1, 0, 0, 200, 0}, {"廚藝料理_芮綺雲_失敗", 1, 0, 1, 200, 0},
    {"廚藝料理_女人", 1, 2, 2, 60, 0}, {"廚藝料理_男人", 1, 3, 2, 330, 0},
    {"幫傭_芮綺雲_成功", 2, 0, 0, 200, 0}, {"幫傭_芮綺雲_失敗", 2, 0, 1, 200, 0},
    {"針織女紅_芮綺雲_成功", 3, 0, 0, 200, 0}, {"針織女紅_芮綺雲_失敗", 3, 0, 1, 200, 0},
    {"表演_芮綺雲_成功", 4, 0, 0, 200, 0}, {"表演_芮綺雲_失敗", 4, 0, 1, 200, 0},
    {"表演_女人", 4, 2, 2, 60, 0},
    {"狩獵_芮綺雲_成功", 5, 0, 0, 200, 1}, {"狩獵_狐狸_成功", 5, 4, 0, 330, 0},
    {"狩獵_狐狸_失敗", 5, 4, 1, 330, 0},
    {"騎射_芮綺雲_成功", 5, 0, 0, 200, 0}, {"騎射_芮綺雲_失敗", 5, 0, 1, 200, 0},
    {"騎射_靶_中", 5, 5, 0, 340, 0}, {"騎射_靶_不中", 5, 5, 1, 340, 0},
    {"授業_芮綺雲_成功", 6, 0, 0, 200, 0}, {"授業_芮綺雲_失敗", 6, 0, 1, 200, 0},
    {"授業_男人", 6, 3, 2, 330, 0}, {"授業_女人", 6, 2, 2, 60, 0},
    {"政務_芮綺雲_成功", 7, 0, 0, 200, 0}, {"政務_芮綺雲_失敗", 7, 0, 1, 200, 0},
    {"文學易理禮教_芮綺雲_成功", 8, 0, 0, 200, 0}, {"文學易理禮教_芮綺雲_失敗", 8, 0, 1, 200, 0},
    {"文學易理禮教_男人", 8, 3, 2, 330, 0}, {"文學易理禮教_女人一", 8, 2, 2, 40, 0},
    {"文學易理禮教_女人二", 8, 6, 2, 110, 0}, {"文學易理禮教_老人", 8, 1, 2, 300, 1},
    {"妝扮_芮綺雲_成功", 9, 0, 0, 200, 0}, {"妝扮_芮綺雲_失敗", 9, 0, 1, 200, 0},
    {"琴藝_芮綺雲_成功", 10, 0, 0, 200, 0}, {"琴藝_芮綺雲_失敗", 10, 0, 1, 200, 0},
    {"書畫_芮綺雲_成功", 11, 0, 0, 200, 0}, {"書畫_芮綺雲_失敗", 11, 0, 1, 200, 0},
    {"舞蹈_芮綺雲_成功", 12, 0, 0, 200, 0}, {"舞蹈_芮綺雲_失敗", 12, 0, 1, 200, 0},
    {"上香齋戒_芮綺雲", 13, 0, 2, 200, 0}, {"上香齋戒_女人", 13, 2, 2, 60, 0},
    {"上香齋戒_老人", 13, 1, 2, 330, 0},
    {"進補_芮綺雲", 14, 0, 2, 200, 0},
    {"拜訪_芮綺雲_成功", 15, 0, 0, 120, 0}, {"拜訪_芮綺雲", 15, 0, 1, 120, 0},
    {"拜訪_嵇鳴琴", 15, 7, 2, 300, 5}, {"拜訪_顧丹青", 15, 7, 2, 300, 6},
    {"拜訪_葛懸壺", 15, 7, 2, 300, 7}, {"拜訪_悟澄", 15, 7, 2, 300, 8},
    {"拜訪_狐仙", 15, 7, 2, 300, 9}, {"拜訪_費觀星", 15, 7, 2, 300, 10},
    {"拜訪_嵇鳴琴_失敗", 15, 8, 1, 290, 5}, {"拜訪_顧丹青_失敗", 15, 8, 1, 290, 6},
    {"拜訪_葛懸壺_失敗", 15, 8, 1, 290, 7}, {"拜訪_悟澄_失敗", 15, 8, 1, 290, 8},
    {"拜訪_狐仙_失敗", 15, 8, 1, 290, 9}, {"拜訪_費觀星_失敗", 15, 8, 1, 290, 10},
    {"筊杯_聖杯", 16, 9, 2, 150, 0}, {"筊杯_笑杯", 16, 9, 2, 150, 1},
    {"筊杯_蓋杯", 16, 9, 2, 150, 2}};

// Item icons (button pairs of the item package): key, category, index, name shown.
// Categories: 0 soup, 1 keepsake, 2 gift, 3 jewel, 4 clothes.
struct ItemRow { std::string_view key; int category, index; content::Text name; };
// Key and shown name are independent: the soups have keys such as 胖胖藥 but are shown as 強身湯.
// Category and index choose the drawing, so two keys may share one: 銀鵲髮冠 and 銀雀髮冠 are both jewel
// 0, and 珠花髮冠 and 朱花髮冠 both jewel 2. For clothes the index is the style number, matching kCostumes
// for styles 0 to 8.
constexpr ItemRow kItems[] = {
    {"胖胖藥", 0, 0, TEXT("item", "強身湯")}, {"快樂丸", 0, 1, TEXT("item", "補血湯")}, {"剉刀", 0, 2, TEXT("item", "降火湯")},
    {"安眠藥", 0, 3, TEXT("item", "明目湯")}, {"大雕藥酒", 0, 4, TEXT("item", "十全大補湯")}, {"洩藥", 0, 5, TEXT("item", "美白潤膚湯")},
    {"廣陵散樂譜", 1, 0, TEXT("item", "廣陵散樂譜")}, {"沐皇后圖", 1, 1, TEXT("item", "沐皇后圖")},
    {"體療手札", 1, 2, TEXT("item", "體療手札")}, {"佛經譯本", 1, 3, TEXT("item", "佛經譯本")}, {"小白狐", 1, 4, TEXT("item", "小白狐")},
    {"易容手札", 1, 5, TEXT("item", "易容手札")},
    {"綠綺古琴", 2, 0, TEXT("item", "綠綺古琴")}, {"諸子百家集", 2, 1, TEXT("item", "諸子百家集")},
    {"避邪玉佩", 2, 2, TEXT("item", "避邪玉佩")}, {"菩提佛珠", 2, 3, TEXT("item", "菩提佛珠")}, {"媚惑胭脂", 2, 4, TEXT("item", "媚惑胭脂")},
    {"天命銅鏡", 2, 5, TEXT("item", "天命銅鏡")},
    {"銀鵲髮冠", 3, 0, TEXT("item", "銀鵲髮冠")}, {"金鳳髮冠", 3, 1, TEXT("item", "金鳳髮冠")}, {"珠花髮冠", 3, 2, TEXT("item", "珠花髮冠")},
    {"銀雀髮冠", 3, 0, TEXT("item", "銀雀髮冠")}, {"朱花髮冠", 3, 2, TEXT("item", "朱花髮冠")},
    {"銀髮釵", 3, 3, TEXT("item", "銀髮釵")}, {"金髮釵", 3, 4, TEXT("item", "金髮釵")}, {"翠玉髮釵", 3, 5, TEXT("item", "翠玉髮釵")},
    {"金花耳環", 3, 6, TEXT("item", "金花耳環")}, {"翠玉耳環", 3, 7, TEXT("item", "翠玉耳環")}, {"珍珠耳環", 3, 8, TEXT("item", "珍珠耳環")},
    {"金箔花鈿", 3, 9, TEXT("item", "金箔花鈿")}, {"翠玉花鈿", 3, 10, TEXT("item", "翠玉花鈿")}, {"血玉花鈿", 3, 11, TEXT("item", "血玉花鈿")},
    {"胡服", 4, 0, TEXT("item", "胡服")}, {"夏服1", 4, 1, TEXT("item", "自製夏服")}, {"夏服2", 4, 2, TEXT("item", "薄紗涼裝")},
    {"冬裝1", 4, 3, TEXT("item", "自製冬裝")}, {"冬裝2", 4, 4, TEXT("item", "絲綢冬裝")}, {"冬裝3", 4, 5, TEXT("item", "毛毬冬裝")},
    {"禮服1", 4, 6, TEXT("item", "朱雀禮服")}, {"禮服2", 4, 7, TEXT("item", "鳳凰禮服")}, {"百姓開始衣服", 4, 8, TEXT("item", "百姓衣服")},
    {"宮廷開始衣服", 4, 9, TEXT("item", "宮廷衣服")}};

// Mah-jong faces of the tile game, in face-kind order.
constexpr std::string_view kTileFaces[12] = {"白板", "紅中", "青發", "一萬", "二萬", "三萬",
                                             "一筒", "二筒", "三筒", "一鳥", "二索", "三索"};
// Same order as the guardian numbers in Figures.h: crane, turtle, rabbit. The list of shop keys
// inside Build() follows this order too, and the position is what the painters receive.
constexpr std::string_view kGuardians[3] = {"仙鶴", "靈龜", "玉兔"};

// Opening pictures: key, size, position, masked.
struct OpeningRow { std::string_view key; int w, h, x, y; };
// The painter gets the row's position as its only number, so a new picture belongs at the end
// unless the painter changes with it. The three arrow pictures are 66 apart (217, 283, 349), which
// leaves 6 pixels between signs 60 wide.
constexpr OpeningRow kOpening[] = {
    {"開頭_底圖", 640, 480, 0, 0},        {"開頭_蟠桃特寫", 256, 320, 192, 0},
    {"開頭_靈龜特寫", 240, 170, 140, 300}, {"開頭_玉兔特寫", 240, 200, 0, 0},
    {"開頭_仙鶴特寫", 240, 170, 70, 150},  {"開頭_顯靈", 320, 320, 160, 0},
    {"開頭_選擇仙鶴", 500, 300, 70, 160},  {"開頭_選擇靈龜", 500, 300, 70, 160},
    {"開頭_選擇玉兔", 500, 300, 70, 160},  {"開頭_睡覺_淡出", 256, 320, 192, 0},
    {"開頭_底圖_全黑", 640, 480, 0, 0},   {"開頭_偷吃_淡出", 256, 320, 192, 0},
    {"開頭_箭頭_靈龜", 60, 60, 349, 16},   {"開頭_箭頭_玉兔", 60, 60, 283, 16},
    {"開頭_箭頭_仙鶴", 60, 60, 217, 16},   {"開頭_選擇夜空", 320, 160, 160, 320}};

// The position is the ending's number for the painter, and the name begins the keys of its five
// pages, such as 大唐皇帝_1 to 大唐皇帝_5.
constexpr std::string_view kEndings[8] = {"大唐皇帝", "正宮太后", "後宮寵妃", "天界仙女",
                                          "魔界妖女", "出家為尼", "打入冷宮", "青樓艷妓"};

// The tables hold string_view, which does not turn into std::string by itself and has no operator+
// with it in the language versions before C++26, so keys are converted here before they are
// joined.
std::string S(std::string_view v) { return std::string(v); }

// Makes a still picture's entry. The meaning of a, b and c depends on the art value: for
// Art::Costume they start with band and style, for Art::Button a is the tone and b the pressed
// state. They are plain ints, so swapped arguments compile without complaint.
InventoryItem Pic(int package, std::string key, int w, int h, int x, int y, Art art, int a = 0,
                  int b = 0, int c = 0, content::Text label = {})
{
    // The animation fields anim, frames, loop and z are not set here and keep the values
    // InventoryItem starts with; Anim() fills them in afterwards.
    InventoryItem it;
    it.index = package;
    it.key = std::move(key);
    it.width = w;
    it.height = h;
    it.x = x;
    it.y = y;
    it.art = art;
    it.a = a;
    it.b = b;
    it.c = c;
    it.label = label;
    return it;
}

// Takes the common fields from Pic() and adds the animation's own. There is no label parameter, so
// animation entries carry the empty default label. Note the order of the int arguments: z stands
// before frames and loop.
InventoryItem Anim(int set, std::string key, int w, int h, int x, int y, int z, int frames, int loop,
                   Art art, int a = 0, int b = 0, int c = 0)
{
    InventoryItem it = Pic(set, std::move(key), w, h, x, y, art, a, b, c);
    // From here on index means a set in kAnimSetFiles instead of a package in kPackageFiles, so
    // code reading an item must look at this flag before it uses index.
    it.anim = true;
    it.frames = frames;
    it.loop = loop;
    it.z = z;
    return it;
}

// A key need not be unique in the whole list. 小遊戲_成功 is both a picture of the main menu package
// and an animation of the GeneAnim set, and the portrait keys repeat in three packages. An entry
// is told apart by anim, index and key together, and a new one must not repeat that combination.
std::vector<InventoryItem> Build()
{
    std::vector<InventoryItem> v;
    // Adds the released and the pressed picture, which differ only in the key's ending and in the
    // painter's second number, 0 or 1. The lambda's own b therefore lands in the item's c: an item
    // icon ends up with a = category, b = pressed, c = index.
    auto pair = [&](int package, std::string key, int w, int h, int x, int y, Art art, int a, int b,
                    content::Text label) {
        // The ending also keeps buttons apart from other pictures of the same package: 農耕 is a
        // plan icon and 嵇鳴琴 a character, while their buttons are 農耕_UP and 嵇鳴琴_UP.
        v.push_back(Pic(package, key + "_UP", w, h, x, y, art, a, 0, b, label));
        v.push_back(Pic(package, key + "_DOWN", w, h, x, y, art, a, 1, b, label));
    };

    // Start menu.
    v.push_back(Pic(kMainMenu, "主畫面", 640, 480, 0, 0, Art::StartScreen));
    // Has the size of a start menu entry, 107 by 36, and the same left edge, so it covers one
    // exactly when moved to it. Change the entries' size and this must follow.
    v.push_back(Pic(kMainMenu, "字框", 107, 36, 21, 255, Art::Highlight, 0));
    // The window's icon; the game sets it when the window opens.
    v.push_back(Pic(kMainMenu, "圖示", 64, 64, 0, 0, Art::GameIcon));
    v.push_back(Pic(kMainMenu, "繼續遊戲", 107, 36, 21, 218, Art::StartItem, 0, 0, 0, TEXT("start menu", "繼續遊戲")));
    v.push_back(Pic(kMainMenu, "設定", 107, 36, 21, 440, Art::StartItem, 0, 0, 0, TEXT("start menu", "設定")));
    v.push_back(Pic(kMainMenu, "Load_底圖", 400, 272, 120, 120, Art::LoadPanel));
    // The second highlight, 157 by 35, for the load panel: its place (162, 138) is a screen
    // position 42 right of and 18 below the panel's corner at (120, 120).
    v.push_back(Pic(kMainMenu, "字框2", 157, 35, 162, 138, Art::Highlight, 1));

    // Main screen: seasons, window frames, panels, buttons, labels, plan, dialog.
    for (int s = 0; s < 4; ++s) {
        v.push_back(Pic(kMainMenu, "主畫面_" + S(kSeasons[s]), 640, 480, 0, 0, Art::SeasonScreen, s));
        v.push_back(Pic(kMainMenu, "視窗背景_" + S(kSeasons[s]) + "_10～14歲", 640, 480, 0, 0,
                        Art::WindowFrame, s, 0));
        // The two older age bands share this frame, so a season has two frames and not three; the
        // painter's second number is 0 for the youngest band and 1 here.
        v.push_back(Pic(kMainMenu, "視窗背景_" + S(kSeasons[s]) + "_14～20&20～26歲", 640, 480, 0, 0,
                        Art::WindowFrame, s, 1));
    }
    for (const PanelRow& p : kPanels)
        v.push_back(Pic(kMainMenu, S(p.key), 151, 261, 470, 200, Art::Panel, 0, 0, 0, p.title));
    for (const ButtonRow& b : kButtons)
        pair(kMainMenu, S(b.key), b.w, b.h, b.x, b.y, Art::Button, b.tone, 0, b.label);
    for (const LabelRow& l : kLabels)
        v.push_back(Pic(kMainMenu, S(l.key), 56, 24, 380, 30 + 30 * l.row, Art::Label, l.tone, l.row,
                        0, l.name));
    v.push_back(Pic(kMainMenu, "行程表上半月", 211, 24, 30, 330, Art::PlanHeader, 0, 0, 0, TEXT("plan header", "上半月行程")));
    v.push_back(Pic(kMainMenu, "行程表下半月", 211, 24, 30, 330, Art::PlanHeader, 1, 0, 0, TEXT("plan header", "下半月行程")));
    // The column repeats after five icons, giving x 32, 72, 112, 152 and 192, so the last ends at
    // 230, inside the header that spans 30 to 241. The sixth icon is back at x 32. y stays at 356,
    // just under the header's lower edge at 354.
    for (size_t i = 0; i < std::size(kPlanIcons); ++i)
        v.push_back(Pic(kMainMenu, S(kPlanIcons[i].key), 38, 24, 32 + 40 * (int(i) % 5), 356,
                        Art::PlanIcon, int(i), 0, 0, kPlanIcons[i].tag));
    v.push_back(Pic(kMainMenu, "對話框", 299, 159, 22, 202, Art::DialogBox));
    v.push_back(Pic(kMainMenu, "小遊戲_成功", 200, 120, 220, 60, Art::ResultPic, 0));
    v.push_back(Pic(kMainMenu, "小遊戲_失敗", 200, 120, 220, 60, Art::ResultPic, 1));
    // The figure starts at x 322, right after the dialog box, which spans 22 to 321. Widening the
    // box means moving the characters too.
    for (const CharacterRow& c : kCharacters)
        v.push_back(Pic(kMainMenu, S(c.key), 124, 158, 322, 202, Art::Character, c.person, 0, 0,
                        c.name));
    for (int g = 0; g < 3; ++g) {
        static constexpr std::string_view shop[3] = {"商店_鶴", "商店_龜", "商店_兔"};
        v.push_back(Pic(kMainMenu, S(shop[g]), kSceneW, kSceneH, kSceneX, kSceneY, Art::ShopBackdrop, g));
        // The same backdrop under the same key goes into a second package, so a change to one of
        // these two lines normally belongs in both.
        v.push_back(Pic(kAnimBack, S(shop[g]), kSceneW, kSceneH, kSceneX, kSceneY, Art::ShopBackdrop, g));
    }
    // Costumes by age band, garment and body ailment.
    for (int band = 0; band < 3; ++band)
        for (const CostumeRow& c : kCostumes)
            if (band > 0 || c.band0)
                v.push_back(Pic(kMainMenu, S(kBandPrefix[band]) + S(c.suffix), 206, 261, 245, 200,
                                Art::Costume, band, c.style));

    // Portraits: five moods by affection, and every combination of the two ailment slots.
    static constexpr std::string_view strainDigits[4] = {"000", "100", "010", "001"};
    // Each band gets 20 portraits in its own package: 5 moods and 15 ailment combinations. The
    // keys are the same in the three packages, so only the package tells the bands apart. A key
    // holds seven digits: one for the mood, three for strain and three for body.
    for (int band = 0; band < 3; ++band) {
        for (int level = 0; level < 5; ++level)
            v.push_back(Pic(kPicHead1 + band, "肖像" + std::to_string(4 - level) + "000000", 151, 161,
                            470, 20, Art::Portrait, band, 4 - level, 0));
        // Each slot sets one of its three digits or none, and ailing portraits use mood 2. Strain
        // 2 with body 1 gives 肖像2010100 and the number 2 * 4 + 1 = 9. The pair 0, 0 is skipped
        // because it would make 肖像2000000, which the mood loop above has already added.
        for (int strain = 0; strain < 4; ++strain)
            for (int body = 0; body < 4; ++body)
                if (strain || body)
                    v.push_back(Pic(kPicHead1 + band,
                                    "肖像2" + S(strainDigits[strain]) + S(strainDigits[body]), 151,
                                    161, 470, 20, Art::Portrait, band, 2, strain * 4 + body));
    }

    // Scene backgrounds and the actors playing in them.
    for (size_t i = 0; i < std::size(kScenes); ++i)
        v.push_back(Pic(kAnimBack, S(kScenes[i].key), kSceneW, kSceneH, kSceneX, kSceneY,
                        Art::SceneBack, int(i), 0, 0, kScenes[i].place));
    // Outcome and extra number travel to the painter as one value, outcome * 100 + param: the
    // failed visit to 費觀星 is 1 * 100 + 10 = 110, and the old man of scene 8 is 2 * 100 + 1 = 201.
    for (const ActorRow& a : kActors) {
        bool blocks = a.role == 9;
        // The condition groups as (blocks || a.role == 0) ? 140 : 100, since || binds tighter than
        // the conditional operator.
        int width = blocks || a.role == 0 ? 140 : 100;  // the daughter's props reach out to the side
        // The daughter and the blocks get 6 frames, the others 4. The target, the absent sage and
        // the blocks play once and do not loop. The blocks are 120 tall from y 320 and end at 440,
        // the other actors 150 tall from y 300 and end at 450, so both stay above the scene's
        // lower edge at 461.
        v.push_back(Anim(kAnim0001, S(a.key), width, blocks ? 120 : 150, kSceneX + a.x,
                         blocks ? 320 : 300, 35000, a.role == 0 || a.role == 9 ? 6 : 4,
                         a.role == 9 || a.role == 5 || a.role == 8 ? 0 : 1, Art::ActivityActor,
                         a.scene, a.role, a.outcome * 100 + a.param));
    }
    v.push_back(Anim(kGameAnim, "魔法效果", 200, 200, 130, 230, 30000, 8, 0, Art::Magic));
    // The same effect is entered in two sets with equal numbers; keep the two lines alike.
    v.push_back(Anim(kAnim0002, "魔法效果", 200, 200, 130, 230, 30000, 8, 0, Art::Magic));

    // Item icons and the save slot button.
    for (const ItemRow& it : kItems) {
        // Garments get an upright picture of 120 by 160, the other categories a square of 58. Both
        // start at the same corner (475, 205), so the larger one reaches down to y 365.
        bool clothes = it.category == 4;
        pair(kItemButton, S(it.key), clothes ? 120 : 58, clothes ? 160 : 58, 475, 205, Art::ItemIcon,
             it.category, it.index, it.name);
    }
    // Tone 6 lies outside the 0 to 5 used in kButtons and marks this button alone for the painter.
    // Its label is empty, so the picture itself brings no text.
    pair(kItemButton, "儲存載入", 125, 24, 475, 213, Art::Button, 6, 0, {});

    // Tile matching. A missed pair turns back with its faces held for the first seven frames
    // (one frame a tick), so the player has 700 ms to remember both.
    constexpr int kTileTurnBackFrames = 11;
    v.push_back(Pic(kGamePic, "小遊戲_翻牌_底圖", 640, 480, 0, 0, Art::TileBoard, 0, 0, 0, TEXT("mini-game board", "新春翻牌")));
    for (int f = 0; f < 12; ++f) {
        // The face number f is the position in kTileFaces, and the last number is the direction: 0
        // turns the face up, 1 turns it back. Turning up takes 5 frames; of the 11 for turning
        // back, the 7 held ones leave 4 for the movement.
        v.push_back(Anim(kGameAnim, "小遊戲_翻牌_" + S(kTileFaces[f]) + "_正翻", 80, 100, 0, 0, 50000,
                         5, 0, Art::TileFlip, f, 0));
        v.push_back(Anim(kGameAnim, "小遊戲_翻牌_" + S(kTileFaces[f]) + "_反翻", 80, 100, 0, 0, 50000,
                         kTileTurnBackFrames, 0, Art::TileFlip, f, 1));
    }
    // Dragon-boat race.
    v.push_back(Pic(kGamePic, "小遊戲_龍舟_上岸", 640, 130, 0, 0, Art::BankUpper));
    v.push_back(Pic(kGamePic, "小遊戲_龍舟_下岸", 640, 160, 0, 320, Art::BankLower));
    // The river covers y 125 to 325 and so reaches 5 pixels under each bank, the upper one ending
    // at 130 and the lower one starting at 320. That overlap leaves no gap between water and
    // shore.
    v.push_back(Anim(kGameAnim, "小遊戲_龍舟_河流", 640, 200, 0, 125, 80000, 4, 1, Art::River));
    v.push_back(Anim(kGameAnim, "小遊戲_龍舟_芮船", 150, 64, 490, 160, 60000, 4, 1, Art::Boat, 0));
    v.push_back(Anim(kGameAnim, "小遊戲_龍舟_他船", 150, 64, 490, 240, 60000, 4, 1, Art::Boat, 1));
    // Zither, bells and dance.
    v.push_back(Pic(kGamePic, "小遊戲_古箏_底圖", 640, 480, 0, 0, Art::ZitherBoard, 0, 0, 0, TEXT("mini-game board", "中秋撫琴")));
    v.push_back(Pic(kImprovPic, "晉升_敲鐘_底圖", 640, 480, 0, 0, Art::BellBoard, 0, 0, 0, TEXT("mini-game board", "晉升考驗：敲鐘")));
    v.push_back(Pic(kImprovPic, "晉升_舞蹈_底圖", 640, 480, 0, 0, Art::DanceBoard, 0, 0, 0, TEXT("mini-game board", "晉升考驗：舞蹈")));
    for (int n = 9; n >= 1; --n) {
        // The bells are numbered like a numeric keypad read from the end: 9 at the upper left, 1
        // at the lower right. Bell 9 is cell 0 and lands at (141, 38); bell 7 is cell 2, at (391,
        // 38); bell 1 is cell 8, column 2 and row 2, at (391, 278).
        int cell = 9 - n, col = cell % 3, row = cell / 3;
        v.push_back(Anim(kImprovAnim, "晉升_敲鐘_A" + std::to_string(n), 90, 100,
                         170 + 125 * col - 29, 75 + 120 * row - 37, 50000, 5, 0, Art::Bell, n));
    }
    v.push_back(Anim(kImprovAnim, "晉升_舞蹈_芮跳_對", 100, 170, 270, 250, 40000, 6, 1, Art::Dancer, 0, 0));
    // The wrong step plays once, while the right one above loops. Both are drawn at the same place
    // and size, so one can replace the other without a jump.
    v.push_back(Anim(kImprovAnim, "晉升_舞蹈_芮跳_錯", 100, 170, 270, 250, 40000, 6, 0, Art::Dancer, 0, 1));
    // The front pair stands high enough that their feet stay clear of the title plaque (y 440).
    static constexpr int dancerX[6] = {40, 150, 400, 510, 95, 455}, dancerY[6] = {190, 215, 215, 190, 262, 262};
    // Number 0 is the daughter, so the other dancers count from 1 and read the arrays at d - 1.
    // The front pair is 5 and 6: their pictures start at y 262, are 170 tall and end at 432, 8
    // pixels above the plaque.
    for (int d = 1; d <= 6; ++d)
        v.push_back(Anim(kImprovAnim, "晉升_舞蹈_他跳_" + std::to_string(d), 100, 170, dancerX[d - 1],
                         dancerY[d - 1], 45000, 6, 1, Art::Dancer, d, 0));
    // Shared pictures, result animations and the guardians' direction signs.
    v.push_back(Pic(kGenePic, "共用_對話框", 220, 100, 220, 180, Art::SharedDialog));
    v.push_back(Pic(kGenePic, "共用_音樂_指示符號", 32, 32, 55, 120, Art::NoteSign));
    v.push_back(Anim(kGeneAnim, "小遊戲_成功", 300, 180, 170, 150, 5000, 6, 0, Art::ResultAnim, 0));
    v.push_back(Anim(kGeneAnim, "小遊戲_失敗", 300, 180, 170, 150, 5000, 6, 0, Art::ResultAnim, 1));
    // Twelve signs: three guardians, two sides, two games. The game chooses the key's beginning
    // and the height, y 12 for the boats and 60 for the dance. Guardian 1, side 1, game 0 gives
    // 共用_龍舟_指示圖_靈龜_右.
    for (int g = 0; g < 3; ++g)
        for (int side = 0; side < 2; ++side)
            for (int game = 0; game < 2; ++game)
                v.push_back(Anim(kGeneAnim,
                                 std::string(game == 0 ? "共用_龍舟_指示圖_" : "共用_舞蹈_指示圖_") +
                                     S(kGuardians[g]) + (side == 0 ? "_左" : "_右"),
                                 100, 100, 270, game == 0 ? 12 : 60, 10000, 4, 1, Art::Sign, g, side, game));

    // Opening.
    for (size_t i = 0; i < std::size(kOpening); ++i) {
        const OpeningRow& o = kOpening[i];
        v.push_back(Pic(kStartPic, S(o.key), o.w, o.h, o.x, o.y, Art::Opening, int(i)));
    }
    v.push_back(Anim(kStartAnim, "開頭_睡覺", 256, 320, 192, 0, 20000, 4, 1, Art::OpeningAnim, 0));
    v.push_back(Anim(kStartAnim, "開頭_蟠桃掉落", 256, 320, 192, 0, 20000, 8, 0, Art::OpeningAnim, 1));
    v.push_back(Anim(kStartAnim, "開頭_偷吃蟠桃", 256, 320, 192, 0, 20000, 6, 1, Art::OpeningAnim, 2));
    // These carry on the opening's numbering after the three above, so the guardians get 3, 4 and
    // 5. Their keys, sizes and places equal those of the still pictures 開頭_選擇仙鶴 and its two
    // siblings in kOpening; only the animation flag and index tell them apart.
    for (int g = 0; g < 3; ++g)
        v.push_back(Anim(kStartAnim, "開頭_選擇" + S(kGuardians[g]), 500, 300, 70, 160, 20000, 8, 0,
                         Art::OpeningAnim, 3 + g));

    // Farewell and endings.
    for (int p = 1; p <= 3; ++p)
        v.push_back(Pic(kIO, "裸女_" + std::to_string(p), 500, 260, 70, 0, Art::Farewell, p));
    // Pages count from 1 in the key and in the painter's second number, while the ending counts
    // from 0. Eight endings of five pages make 40 pictures.
    for (int e = 0; e < 8; ++e)
        for (int p = 1; p <= 5; ++p)
            v.push_back(Pic(kIO, S(kEndings[e]) + "_" + std::to_string(p), 500, 260, 70, 0, Art::Ending,
                            e, p));
    return v;
}

}  // namespace

// The reference stays valid for the rest of the normal run, and callers cannot alter the list
// through it.
const std::vector<InventoryItem>& Inventory()
{
    // A local static is initialised once, on the first call, even when several threads arrive
    // together. Build() is therefore not repeated, and pointers to items remain good because the
    // vector does not grow later.
    static const std::vector<InventoryItem> items = Build();
    return items;
}

}  // namespace gamedata
