#include "game/shell/GameIntegration.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <ctime>
#include <memory>

#include "game/memories/GalleryView.h"
#include "game/memories/SaveWithHistory.h"
#include "game/minigames/BellRingingView.h"
#include "game/minigames/DanceView.h"
#include "game/minigames/DragonBoatView.h"
#include "game/minigames/TileMatchView.h"
#include "game/minigames/ZitherView.h"
#include "game/shell/GameView.h"
#include "game/shell/Language.h"
#include "game/shell/MovieView.h"
#include "game/shell/Settings.h"
#include "game/shell/SettingsView.h"
#include "game/shell/SoundEffects.h"
#include "game/shell/ViewIds.h"
#include "game/sim/GameFlowControl.h"
#include "game/sim/MainGameView.h"
#include "game/state/StartMenuView.h"
#include "game/story/EndingView.h"
#include "game/story/OpeningView.h"
#include "qel/anim/QelAnimSet.h"
#include "qel/app/QafMessages.h"
#include "qel/audio/QelAudio.h"
#include "qel/image/QelDataGroup.h"
#include "game/state/SaveFile.h"
#include "qel/platform/Host.h"
#include "qel/platform/TextCodec.h"
#include "qel/platform/Trace.h"

namespace {

struct ViewEntry {
    uint32_t id;
    QelView* (*make)();
};

template <class V>
QelView* Make() {
    return new V();
}

// The views in the order they are built; the last one built is current until the first push.
constexpr ViewEntry kViews[] = {
    {kLogoMovieViewId, &Make<LogoMovieView>},   {kOpeningViewId, &Make<OpeningView>},
    {kStartMenuViewId, &Make<StartMenuView>},   {kMainGameViewId, &Make<MainGameView>},
    {kTileMatchViewId, &Make<TileMatchView>},   {kDragonBoatViewId, &Make<DragonBoatView>},
    {kZitherViewId, &Make<ZitherView>},         {kBellRingingViewId, &Make<BellRingingView>},
    {kDanceViewId, &Make<DanceView>},           {kEndingViewId, &Make<EndingView>},
    {kGalleryViewId, &Make<GalleryView>},       {kSettingsViewId, &Make<SettingsView>},
    {kStaffMovieViewId, &Make<StaffMovieView>},
};

// The keyboard key each pad key stands for on a screen written for the keyboard; X and Y have none.
struct PadTwin {
    uint32_t pad;
    uint32_t key;
};
constexpr PadTwin kPadTwins[] = {
    {VK_GAMEPAD_A, VK_RETURN},          {VK_GAMEPAD_B, VK_ESCAPE},
    {VK_GAMEPAD_DPAD_UP, VK_UP},        {VK_GAMEPAD_DPAD_DOWN, VK_DOWN},
    {VK_GAMEPAD_DPAD_LEFT, VK_LEFT},    {VK_GAMEPAD_DPAD_RIGHT, VK_RIGHT},
    {VK_GAMEPAD_LEFT_SHOULDER, VK_LEFT}, {VK_GAMEPAD_RIGHT_SHOULDER, VK_RIGHT},
    {VK_GAMEPAD_MENU, VK_RETURN},       {VK_GAMEPAD_VIEW, GameView::kHelpKey},
};

}  // namespace

uint32_t GameIntegration::KeyForView(const QelView* view, uint32_t key) {
    const PadTwin* twin = nullptr;
    for (const PadTwin& t : kPadTwins)
        if (t.pad == key) twin = &t;
    if (!twin) return key;
    const auto* gameView = dynamic_cast<const GameView*>(view);
    return gameView && gameView->TakesPadKey(key) ? key : twin->key;
}

GameIntegration::GameIntegration() {
    for (const ViewEntry& entry : kViews) {
        QelView* view = entry.make();
        view->SetIntegrationStatus(entry.id);
        view->SetIntegrationPtr(this);
        AddView(view);
    }
    AllocateResourceArrays(1, kPicGroupSlots, 1, kAnimSetSlots);
    dataDir = "Data\\";
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

void GameIntegration::TakeMusicSettingForNewGame() { daughter.musicOn = GameSettings().Music() ? 1 : 0; }

bool GameIntegration::MusicPlays() const { return daughter.musicOn != 0 && GameSettings().Music(); }

bool GameIntegration::Initialize() {
    QelIntegration::Initialize();
    // A package that does not open simply yields no pictures later.
    for (uint32_t i = 0; i < std::size(kPicGroupFiles); ++i) picGroups[i].Open(dataDir + kPicGroupFiles[i]);
    for (uint32_t i = 0; i < std::size(kAnimSetFiles); ++i) animSets[i].Open(dataDir + kAnimSetFiles[i], 0);
    UseLanguageData(lang::Current().code);
    cdPlayer.Open();
    // The effects play on the music's output once it is open: one device, in the effects' own
    // format, so that loading converts nothing.
    if (QelAudio* player = GetAudioPtr(); player && GetSndGroupCount() > 0) {
        sndGroups[0].Open(dataDir + kSoundPackageFile);
        player->Initialize(kSoundChannels, kSoundRate, kSoundBits, 1, 0);
        sounds.Load(player, sndGroups[0]);
    }
    sounds.SetLevels(GameSettings().MusicVolume(), GameSettings().EffectsVolume(), &cdPlayer);
    fastForward.SetTicksPerFrame(static_cast<uint32_t>(GameSettings().FastForward()));
    textFont.Create(qel::platform::Big5("標楷體"), 16, 8, 400);
    // Enter and Space answer a question with its left button and go on from a line; Escape
    // declines, goes back or stays.
    BindKeyToButton(VK_RETURN, LeftButton);
    BindKeyToButton(VK_SPACE, LeftButton);
    BindKeyToButton(VK_ESCAPE, RightButton);
    return true;
}

int GameIntegration::UseLanguageData(const std::string& code) {
    static_assert(std::size(kPicGroupFiles) == LanguageData::kPackages && std::size(kAnimSetFiles) == LanguageData::kAnimSets);
    if (!picGroups || !animSets) return 0;
    const std::string own = code == lang::Languages().front().code ? std::string() : code;
    return languageData.Open(static_cast<const char*>(dataDir), own, kPicGroupFiles, kAnimSetFiles, picGroups.get(),
                             animSets.get() + kLanguageAnimSlot);
}

short GameIntegration::AnimSlotFor(uint32_t set, const char* key) const {
    if (animSets && languageData.HasAnim(animSets.get() + kLanguageAnimSlot, set, key))
        return static_cast<short>(kLanguageAnimSlot + set);
    return static_cast<short>(set);
}

std::string GameIntegration::ClipFor(const char* file) const {
    const std::string own = LanguageData::ClipPath(languageData.Code(), file);
    return own.empty() ? std::string(file) : own;
}

void GameIntegration::Exit() {
    textFont.Delete();
    // The effects' device lives on the music's output: close it first.
    sounds.Release();
    if (QelAudio* player = GetAudioPtr()) player->Exit();
    cdPlayer.Close();
}

int32_t GameIntegration::ExcuteMessage(const stQafMsg& received) {
    stQafMsg msg = received;
    if (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) msg.param1 = KeyForView(currentView, msg.param1);
    constexpr uint32_t kRepeatFlag = 0x40000000u;  // a key held down sends it again
    if (msg.message == WM_KEYDOWN && msg.param1 == 'M' && !(static_cast<uint32_t>(msg.param3) & kRepeatFlag))
        sounds.ToggleMute(&cdPlayer);
    if (msg.message == WM_KEYDOWN && msg.param1 == 'V' && !(static_cast<uint32_t>(msg.param3) & kRepeatFlag))
        readAloud.Toggle();
    fastForward.OnMessage(msg.message, msg.param1, static_cast<uint32_t>(msg.param3));
    if (msg.message == WM_TIMER) fastForward.Update(GetCurrentStatus(), qel::platform::CurrentHost());
    switch (msg.message) {
        case WM_CLOSE:
            if (!progress.HasUnsavedProgress(daughter) && !HalfMonthRuns()) {
                qel::platform::Trace("close");
                LeaveProgram(false);
            } else if (leaveRequested) {
                // Asked again before the question could be shown: leave, keeping what can be kept.
                qel::platform::Trace("close again");
                LeaveProgram(true);
            } else {
                qel::platform::Trace("close asked");
                leaveRequested = true;
            }
            return 0;
        case WM_ENDSESSION:
            qel::platform::Trace("end session");
            LeaveProgram(true);
            return 0;
        case WM_KEYDOWN:
            // The opening spends most of its time inside timed waits, which take the keys: its
            // Escape is noted here so that it skips as soon as the scene lets it.
            if (msg.param1 == VK_ESCAPE && currentStatus == kOpeningViewId && IsKeyboardEnabled())
                if (auto* opening = dynamic_cast<OpeningView*>(currentView)) opening->RequestSkip();
            break;
        default: break;
    }
    return QelIntegration::ExcuteMessage(msg);
}

bool GameIntegration::HalfMonthRuns() const {
    const auto* flow = dynamic_cast<const GameFlowControl*>(GetGameFlowControlPtr());
    return flow && flow->IsRunning();
}

void GameIntegration::HalfMonthBegins() {
    progress.SetInGame(true);
    progress.BeginTransition(daughter);
}

void GameIntegration::PlanningBegins() {
    if (!progress.IsInGame()) return;
    progress.EndTransition();
    std::string error;
    if (WriteAutosave(&error))
        qel::platform::Trace("autosave ok");
    else
        qel::platform::Trace("autosave failed: " + error);
}

bool GameIntegration::WriteAutosave(std::string* error) {
    // The growth history goes with it, as with a slot: up to the date of the record kept, since in
    // the middle of a half month it may hold a sample the kept record has not reached.
    const SavedProgress::KeptDate kept = progress.KeptDateOf(daughter);
    const GrowthHistory history = growth.Until(kept.year, kept.month, kept.day);
    return progress.WriteAutosave(
        daughter, error, [&](const std::string& path, const std::string& bytes, std::string* why) {
            return WriteSaveAndHistory(path, bytes, history.Samples().empty() ? nullptr : &history, why);
        });
}

bool GameIntegration::WriteSaveAndHistory(const std::string& path, const std::string& bytes,
                                          const GrowthHistory* history, std::string* error) {
    if (!save_file::SavingAllowed()) {
        if (error) *error = std::string(kSaveFolderInUse);
        return false;
    }
    std::string why;
    const bool saved = memories::WriteSaveWithHistory(path, bytes, history, &why);
    if (saved && !why.empty()) std::fprintf(stderr, "game: %s\n", why.c_str());  // the next start settles it
    if (!saved && error) *error = why;
    return saved;
}

void GameIntegration::LeaveProgram(bool keep) {
    if (keep && progress.HasUnsavedProgress(daughter)) {
        std::string error;
        const bool ok = WriteAutosave(&error);
        qel::platform::Trace(ok ? std::string("autosave ok") : "autosave failed: " + error);
        if (!ok) std::fprintf(stderr, "game: the autosave could not be written: %s\n", error.c_str());
    }
    // The music and the sound effects are closed in their order by Exit, once the loop has ended.
    if (qel::platform::Host* host = qel::platform::CurrentHost()) host->RequestQuit(0);
}

bool GameIntegration::SaveGame(const std::string& path) {
    const std::string bytes = save_file::RecordBytes(daughter);
    if (bytes.size() != save_file::kFileBytes) return false;
    // A game that came without a history (none was begun for it) starts one at this save.
    GrowthHistory begun;
    if (growth.Samples().empty()) begun.Begin(daughter);
    const GrowthHistory& history = growth.Samples().empty() ? begun : growth;
    std::string error;
    if (!WriteSaveAndHistory(path, bytes, &history, &error)) {
        std::fprintf(stderr, "game: save %s failed: %s\n", path.c_str(), error.c_str());
        return false;
    }
    if (growth.Samples().empty()) growth = begun;
    return true;
}

bool GameIntegration::LoadGame(const std::string& path) {
    if (!daughter.Load(path.c_str())) return false;
    // A write stopped between the save and its history left the history pending: the game that
    // holds the folder puts it in place (or drops it) before reading.
    if (save_file::SavingAllowed())
        if (const std::string settled = memories::SettlePendingHistory(path); !settled.empty())
            std::fprintf(stderr, "game: %s\n", settled.c_str());
    std::string message;
    const GrowthHistory::ReadResult read = growth.ReadBeside(path, daughter, &message);
    if (read == GrowthHistory::ReadResult::Damaged || read == GrowthHistory::ReadResult::OtherSave)
        std::fprintf(stderr, "game: %s\n", message.c_str());
    return true;
}
