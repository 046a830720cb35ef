#pragma once
// Every picture and animation key the game's screens ask for, with the package or set that holds
// it, its size, where it is drawn and how it is painted. The data tool paints from this list and
// the data test checks the written files against it.
#include <string>
#include <vector>

#include "game/content/Text.h"

namespace gamedata {

enum class Art {
    // pictures
    SeasonScreen, WindowFrame, StartScreen, StartItem, GameIcon, Highlight, LoadPanel, Panel, Button, Label, PlanHeader,
    PlanIcon, DialogBox, Portrait, Costume, Character, ShopBackdrop, SceneBack, ItemIcon, TileBoard,
    BankUpper, BankLower, ZitherBoard, BellBoard, DanceBoard, SharedDialog, NoteSign, ResultPic,
    Opening, Farewell, Ending,
    // animations
    ActivityActor, TileFlip, River, Boat, ResultAnim, Sign, Bell, Dancer, Magic, OpeningAnim,
    Divination,
};

struct InventoryItem {
    bool anim = false;
    int index = 0;        // picture package index, or animation set index
    std::string key;      // UTF-8; stored as Big5
    int width = 0, height = 0;  // of the picture, or of every frame
    int x = 0, y = 0;     // where the screen draws it (an animation's base position)
    Art art = Art::Panel;
    int a = 0, b = 0, c = 0;  // painting parameters, meaning by Art
    content::Text label{};  // the text painted on it, if any (context null for none)
    int frames = 1;       // animations: 4 to 8
    int loop = 0;         // animations: play mode, 0 once, 1 loop
    int z = 0;            // animations: sprite depth
};

const std::vector<InventoryItem>& Inventory();

constexpr int kPicturePackages = 12;
constexpr int kAnimationSets = 7;
extern const char* const kPackageFiles[kPicturePackages];
extern const char* const kAnimSetFiles[kAnimationSets];

}  // namespace gamedata
