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
#include "game/shell/ViewIds.h"
#include "game/sim/MainGameView.h"
#include "game/state/StartMenuView.h"
#include "game/story/EndingView.h"
#include "game/story/OpeningView.h"
#include "qel/anim/QelAnimSet.h"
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
    textFont.Create(qel::platform::Big5("標楷體"), 16, 8, 400);
    return true;
}

void GameIntegration::Exit() {
    textFont.Delete();
    cdPlayer.Close();
}

int32_t GameIntegration::ExcuteMessage(const stQafMsg& msg) {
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
