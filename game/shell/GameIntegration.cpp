#include "game/shell/GameIntegration.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "game/memories/GalleryView.h"
#include "game/minigames/BellRingingView.h"
#include "game/minigames/DanceView.h"
#include "game/minigames/DragonBoatView.h"
#include "game/minigames/TileMatchView.h"
#include "game/minigames/ZitherView.h"
#include "game/shell/MovieView.h"
#include "game/shell/Settings.h"
#include "game/shell/SoundEffects.h"
#include "game/shell/ViewIds.h"
#include "game/sim/MainGameView.h"
#include "game/state/StartMenuView.h"
#include "game/story/EndingView.h"
#include "game/story/OpeningView.h"
#include "qel/anim/QelAnimSet.h"
#include "qel/app/QafMessages.h"
#include "qel/audio/QelAudio.h"
#include "qel/image/QelDataGroup.h"
#include "qel/platform/Host.h"
#include "qel/platform/TextCodec.h"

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
    {kGalleryViewId, &Make<GalleryView>},       {kStaffMovieViewId, &Make<StaffMovieView>},
};

}  // namespace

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

void GameIntegration::FollowMusicSetting() { daughter.musicOn = GameSettings().Music() ? 1 : 0; }

bool GameIntegration::Initialize() {
    QelIntegration::Initialize();
    // A package that does not open simply yields no pictures later.
    for (uint32_t i = 0; i < std::size(kPicGroupFiles); ++i) picGroups[i].Open(dataDir + kPicGroupFiles[i]);
    for (uint32_t i = 0; i < std::size(kAnimSetFiles); ++i) animSets[i].Open(dataDir + kAnimSetFiles[i], 0);
    cdPlayer.Open();
    // The effects play on the music's output once it is open: one device, in the effects' own
    // format, so that loading converts nothing.
    if (QelAudio* player = GetAudioPtr(); player && GetSndGroupCount() > 0) {
        sndGroups[0].Open(dataDir + kSoundPackageFile);
        player->Initialize(kSoundChannels, kSoundRate, kSoundBits, 1, 0);
        sounds.Load(player, sndGroups[0]);
    }
    sounds.SetLevels(GameSettings().MusicVolume(), GameSettings().EffectsVolume(), &cdPlayer);
    textFont.Create(qel::platform::Big5("標楷體"), 16, 8, 400);
    return true;
}

void GameIntegration::Exit() {
    textFont.Delete();
    // The effects' device lives on the music's output: close it first.
    sounds.Release();
    if (QelAudio* player = GetAudioPtr()) player->Exit();
    cdPlayer.Close();
}

int32_t GameIntegration::ExcuteMessage(const stQafMsg& msg) {
    constexpr uint32_t kRepeatFlag = 0x40000000u;  // a key held down sends it again
    if (msg.message == WM_KEYDOWN && msg.param1 == 'M' && !(static_cast<uint32_t>(msg.param3) & kRepeatFlag))
        sounds.ToggleMute(&cdPlayer);
    fastForward.OnMessage(msg.message, msg.param1, static_cast<uint32_t>(msg.param3));
    if (msg.message == WM_TIMER) fastForward.Update(GetCurrentStatus(), qel::platform::CurrentHost());
    return QelIntegration::ExcuteMessage(msg);
}

bool GameIntegration::SaveGame(const std::string& path) {
    if (!daughter.Save(path.c_str())) return false;
    // A game that came without a history (none was begun for it) starts one at this save.
    if (growth.Samples().empty()) growth.Begin(daughter);
    std::string error;
    if (!growth.WriteBeside(path, &error)) std::fprintf(stderr, "game: growth history not written: %s\n", error.c_str());
    return true;
}

bool GameIntegration::LoadGame(const std::string& path) {
    if (!daughter.Load(path.c_str())) return false;
    std::string message;
    const GrowthHistory::ReadResult read = growth.ReadBeside(path, daughter, &message);
    if (read == GrowthHistory::ReadResult::Damaged || read == GrowthHistory::ReadResult::OtherSave)
        std::fprintf(stderr, "game: %s\n", message.c_str());
    return true;
}
