#pragma once
// The game's integration object: builds and owns every view of the game, opens the picture
// packages and animation sets, and holds the daughter's record, the music player and the font.
#include <cstdint>

#include <string>

#include "game/memories/GrowthHistory.h"
#include "game/shell/CdPlayer.h"
#include "game/shell/FastForward.h"
#include "game/shell/GameSounds.h"
#include "game/shell/ReadAloud.h"
#include "game/shell/LanguageData.h"
#include "game/state/DaughterRecord.h"
#include "game/state/SavedProgress.h"
#include "qel/anim/QelAnimSet.h"
#include "qel/app/QelIntegration.h"
#include "qel/image/QelDataGroup.h"
#include "qel/core/QelString.h"
#include "qel/platform/Font.h"

class GameIntegration : public QelIntegration {
public:
    // Picture packages and animation sets by their fixed index.
    static constexpr uint32_t kPicGroupSlots = 20;
    // A language's own animation sets (see LanguageData) take the slots from kLanguageAnimSlot on,
    // set i in kLanguageAnimSlot + i, so its runs are ticked and found like the reference's.
    static constexpr uint32_t kLanguageAnimSlot = 10;
    static constexpr uint32_t kAnimSetSlots = kLanguageAnimSlot + LanguageData::kAnimSets;
    static constexpr const char* kPicGroupFiles[] = {
        "IO.QPG",      "AnimBack.QPG",  "PicHead1.QPG", "PicHead2.QPG", "PicHead3.QPG",   "GamePic.QPG",
        "ImprovPic.QPG", "TestPic.QPG", "GenePic.QPG",  "ItemButton.QPG", "StartPic.QPG", "MainMenu.QPG",
    };
    static constexpr const char* kAnimSetFiles[] = {
        "Anim0001.QAS", "GameAnim.QAS", "ImprovAnim.QAS", "GeneAnim.QAS", "TestAnim.QAS", "StartAnim.QAS",
        "Anim0002.QAS",
    };

    // Constructs every view in order, registers it, allocates the resource arrays and seeds the
    // random generator with the clock.
    GameIntegration();

    bool Initialize() override;
    void Exit() override;
    // Turns pad keys into the keys the current view reads (KeyForView). Watches the fast-forward keys before the framework routes a message (waits swallow keys),
    // and applies fast-forward on every tick for the view then current. The mute key (M) works on
    // every screen, inside waits too; the key goes on to the view. Takes the requests to end the
    // program (window close, end of the session) and the Escape of the opening before the views.
    int32_t ExcuteMessage(const stQafMsg& msg) override;
    // The key `view` is given for `key`: a pad key becomes its keyboard twin (A Enter, B Escape,
    // the D-pad the arrows, ...) unless the view takes that pad key itself; other keys as they are.
    static uint32_t KeyForView(const QelView* view, uint32_t key);

    // The record saved to `path` with its growth history beside it, as one: false (the old save
    // and history kept, the reason on stderr) when either could not be written or another game
    // holds the save folder.
    bool SaveGame(const std::string& path);
    // The record loaded from `path`, then the growth history beside it (a pending one settled
    // first, unless another game holds the folder), or one that starts at the loaded date. False (record and history as they were) when the save was refused.
    bool LoadGame(const std::string& path);
    // A half month begins (a new game, a load, the next half month): the game is in play, and
    // until its planning begins what a save keeps is the record as it stands now.
    void HalfMonthBegins();
    // Her lines are said and the player plans: the autosave is written. A failed autosave arms
    // its notice and play goes on.
    void PlanningBegins();
    // Writes the autosave (what SavedProgress keeps) and the growth history beside it, as one.
    bool WriteAutosave(std::string* error);
    // Why every save fails while another game holds the save folder.
    static constexpr const char* kSaveFolderInUse = "the save folder is in use by another game; this game does not save";
    // Ends the program now (status 0); with `keep` the autosave is written first when progress
    // would be lost. Returns only when there is no host to end (unit tests).
    void LeaveProgram(bool keep);
    // Set by a close request while progress would be lost or a half month runs; the main screen
    // asks the player as soon as it is idle (between the run's steps), and clears it.
    bool leaveRequested = false;
    // Whether the flow controller is carrying out a half month's plan.
    bool HalfMonthRuns() const;

    // Opens the pictures, animations and clips of the language `code` that gamedata drew, to be
    // looked up before the reference's; the views built after show them. The reference language,
    // or one without files of its own, shows the reference's. A language file that cannot be read
    // is refused with a message and the reference's is shown. Returns the number refused.
    int UseLanguageData(const std::string& code);
    const std::string& LanguageDataCode() const { return languageData.Code(); }
    // The language's picture package `group` when it holds `key` (Big5), else null.
    QelPicGroup* LanguagePicGroup(uint32_t group, const char* key) { return languageData.PicturesWith(group, key); }
    // The slot of the animation `key` of set `set`: the language's when it holds it, else `set`.
    short AnimSlotFor(uint32_t set, const char* key) const;
    // The clip `file` ("LOGO.AVI") as the language has it, or the reference's.
    std::string ClipFor(const char* file) const;

    QelPicGroup& PicGroup(uint32_t index) { return picGroups[index]; }
    QelAnimSet& AnimSet(uint32_t index) { return animSets[index]; }
    // A new game's music switch starts as the player's setting. A loaded record keeps its own.
    void TakeMusicSettingForNewGame();
    // Whether a view plays its music: the record's switch, under the player's setting as a master
    // switch that silences without touching the record.
    bool MusicPlays() const;

    QelString dataDir;
    DaughterRecord daughter;
    CdPlayer cdPlayer;
    GameSounds sounds;
    ReadAloud readAloud;
    SavedProgress progress;
    qel::platform::Font textFont;
    FastForward fastForward;
    GrowthHistory growth;

private:
    // A save's bytes and its history written as one, unless another game holds the save folder.
    bool WriteSaveAndHistory(const std::string& path, const std::string& bytes, const GrowthHistory* history,
                             std::string* error);
    LanguageData languageData;
};
