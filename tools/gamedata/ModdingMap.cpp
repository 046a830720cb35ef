/*
 * Builds one Markdown text in three tables: pictures and animations, sounds, and music tracks. The
 * picture rows come from Inventory(), with the screen looked up by ScreenOf in kArtScreens; sounds
 * come from kSoundEffects. The music table is gathered first in a map keyed by track number,
 * because main-screen ages, fixed scenes and endings can share a track and must end up in one row.
 * Rows are formatted through Line, and ModdingMap only returns the string, leaving the writing to
 * its caller.
 */
#include "tools/gamedata/ModdingMap.h"

#include <cstdio>
#include <map>
#include <string>

#include "game/content/EndingLines.h"
#include "game/shell/MusicTracks.h"
#include "game/shell/SoundEffects.h"
#include "game/sim/MainMenuTables.h"
#include "game/story/EndingView.h"
#include "tools/gamedata/Inventory.h"

namespace gamedata {

namespace {

// The screen each kind of picture is drawn on; the inventory says which kind each key is.
struct ArtScreen {
    // The key ScreenOf compares with an inventory item's art.
    Art art;
    const char* screen;
};
// The table is searched from the top and the first match wins, so a second row for the same Art
// would never be reached. A new kind of picture needs a row here, or the map prints the fallback
// text for it.
constexpr ArtScreen kArtScreens[] = {
    {Art::SeasonScreen, "main screen: the season's picture"},
    {Art::WindowFrame, "main screen: the window frame"},
    {Art::StartScreen, "start menu: the backdrop"},
    {Art::StartItem, "start menu: an item"},
    {Art::GameIcon, "start menu: the game's mark"},
    {Art::Highlight, "start menu: the highlight of an item or a load-list line"},
    {Art::LoadPanel, "start menu: the load list"},
    {Art::Panel, "main screen: a command panel's background"},
    {Art::Button, "main screen: a command or answer button (_UP and _DOWN)"},
    {Art::Label, "main screen: a luck or mood label of the status panel"},
    {Art::PlanHeader, "main screen: a plan header"},
    {Art::PlanIcon, "main screen: a plan cell's icon"},
    {Art::DialogBox, "main screen: the dialog box"},
    {Art::Portrait, "talks and visits: a portrait"},
    {Art::Costume, "main screen: the daughter in her clothes"},
    {Art::Character, "main screen: a person who comes to talk"},
    {Art::ShopBackdrop, "shops: the backdrop"},
    {Art::SceneBack, "half month's scenes: an activity's background"},
    {Art::ItemIcon, "shops and belongings: an item button"},
    {Art::TileBoard, "tile-matching game"},
    {Art::BankUpper, "dragon-boat race: the upper bank"},
    {Art::BankLower, "dragon-boat race: the lower bank"},
    {Art::ZitherBoard, "zither game"},
    {Art::BellBoard, "bell-ringing game"},
    {Art::DanceBoard, "dance game"},
    {Art::SharedDialog, "mini-games: the shared dialog"},
    {Art::NoteSign, "zither game: the note sign"},
    {Art::ResultPic, "mini-games: the result"},
    {Art::Opening, "opening"},
    {Art::Farewell, "ending: the farewell pages"},
    {Art::Ending, "ending: its pictures, and the gallery of endings"},
    {Art::ActivityActor, "half month's scenes: the daughter at an activity"},
    {Art::TileFlip, "tile-matching game: a tile turning"},
    {Art::River, "dragon-boat race: the river"},
    {Art::Boat, "dragon-boat race: a boat"},
    {Art::ResultAnim, "mini-games: the result"},
    {Art::Sign, "dragon-boat race and dance: the guardian's direction sign"},
    {Art::Bell, "bell-ringing game: a bell"},
    {Art::Dancer, "dance game: a dancer"},
    {Art::Magic, "main screen: the magic effect"},
    {Art::OpeningAnim, "opening"},
    {Art::Divination, "half month's scenes: the divination blocks"},
};

const char* ScreenOf(Art art)
{
    // A kind without a row still gives a printable string, so the map stays a complete table and
    // the gap shows in its last column.
    for (const ArtScreen& row : kArtScreens)
        if (row.art == art)
            return row.screen;
    return "(no screen named)";
}

std::string Line(const char* format, const std::string& a, const std::string& b = "", const std::string& c = "",
                 const std::string& d = "")
{
    // The buffer holds the arguments plus 256 bytes for the format's own text. The format's fixed
    // part has to fit in those spare bytes, since the result is cut to the length snprintf
    // reports. Arguments that the format doesn't use are ignored.
    std::string out(256 + a.size() + b.size() + c.size() + d.size(), '\0');
    const int n = std::snprintf(out.data(), out.size(), format, a.c_str(), b.c_str(), c.c_str(), d.c_str());
    out.resize(n > 0 ? size_t(n) : 0);
    return out;
}

}  // namespace

std::string ModdingMap()
{
    std::string out =
        "# Where each picture, animation, sound and music track shows\n\n"
        "Written by `gamedata --map` from the tables the game and its data tool read; the game data\n"
        "holds a copy (`modding-map.md`). Keys are shown in UTF-8 and stored in Big5.\n\n"
        "## Pictures and animations\n\n"
        "| File in Data/ | Kind | Key | Size | At | Screen |\n|---|---|---|---|---|---|\n";
    for (const InventoryItem& item : Inventory()) {
        const std::string file = item.anim ? kAnimSetFiles[item.index] : kPackageFiles[item.index];
        const std::string size = std::to_string(item.width) + "x" + std::to_string(item.height);
        std::string kind = item.anim ? "animation, " + std::to_string(item.frames) + " frames" : "picture";
        // The row has six columns and Line takes four strings, so it is built in two halves; only
        // the second ends the line.
        out += Line("| %s | %s | `%s` | %s", file, kind, item.key, size) +
               Line(" | %s | %s |\n", std::to_string(item.x) + "," + std::to_string(item.y), ScreenOf(item.art));
    }
    out += "\n## Sounds\n\nAll in `Data/Sound.QSG`; `--trace` prints `sound NAME` when one plays.\n\n"
           "| Key | Trace name |\n|---|---|\n";
    for (const SoundEffectEntry& entry : kSoundEffects)
        out += Line("| `%s` | `%s` |\n", entry.key, entry.traceName);

    out += "\n## Music tracks\n\n`Music/trackNN.ogg`; `--trace` prints `cd play NN` when one starts.\n\n"
           "| Track | Scene |\n|---|---|\n";
    // Ordered by track number, which gives the ascending rows of the printed table.
    std::map<int, std::string> scenes;
    auto add = [&](int track, const std::string& scene) {
        std::string& row = scenes[track];
        row += (row.empty() ? "" : "; ") + scene;
    };
    // Ages are collected per track before they become scenes, so a track used at 12 and 13 reads
    // "main screen at age 12 and 13" instead of giving two entries.
    std::map<int, std::string> ages;
    // A track of 0 means the age has none and is left out.
    for (int age = 10; age <= 25; ++age)
        if (const int track = main_menu::AgeTrack(age))
            ages[track] += (ages[track].empty() ? "" : " and ") + std::to_string(age);
    for (const auto& [track, list] : ages)
        add(track, "main screen at age " + list);
    for (const music_tracks::SceneTrack& row : music_tracks::kSceneTracks)
        add(row.track, row.scene);
    // Endings are added last, so they follow the main screen and the fixed scenes within a row.
    for (int ending = 0; ending < content::kEndingCount; ++ending)
        add(EndingView::Track(ending), std::string("ending ") + EndingView::PicturePrefix(ending));
    for (const auto& [track, scene] : scenes) {
        char name[32];
        // Two digits, so track 2 prints as 02 and matches the file pattern in the heading.
        std::snprintf(name, sizeof name, "%02d", track);
        out += Line("| %s | %s |\n", name, scene);
    }
    return out;
}

}  // namespace gamedata
