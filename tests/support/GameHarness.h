#pragma once
// What the game's tests share: the four program objects a test builds for itself, wired on a
// headless host the way the program starts them, where the default game data and the kept
// screenshots are, and small helpers for traces and shots.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/shell/GameApp.h"
#include "game/shell/GameIntegration.h"
#include "game/shell/Settings.h"
#include "game/shell/ViewIds.h"
#include "game/sim/GameFlowControl.h"
#include "game/sim/MainGameView.h"
#include "qel/audio/QelAudio.h"
#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/platform/HeadlessHost.h"
#include "qel/platform/TextCodec.h"
#include "qel/platform/Trace.h"
#include "qel/platform/TrackPlayer.h"
#include "qel/platform/WaveOut.h"

namespace test_support {

// The program's objects, in the order the program builds them. The sound player writes to a
// counting device, as in the program's headless runs.
struct GameObjects {
    GameObjects() { audio.SetWaveOutSystem(&waveOut); }
    qel::platform::CountingWaveOutSystem waveOut{{{"counting", qel::platform::AllStandardFormats, 2}}};
    GameIntegration integration;
    GameFlowControl flow;
    QelOffScreenBuffer buffer;
    QelAudio audio;
};

// The default game data ./test.sh builds ($QEL_TEST_GAME_DIR); empty when not set.
inline std::filesystem::path GameDir() {
    const char* dir = std::getenv("QEL_TEST_GAME_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::path();
}

// Where screenshots of a test go: $QEL_SHOT_DIR to keep them, else the temporary directory.
inline std::string ShotDir() {
    const char* dir = std::getenv("QEL_SHOT_DIR");
    return dir ? dir : std::filesystem::temp_directory_path().string();
}

// A headless host that also runs a probe once, at the first request for a message at or after
// `probeTick`, inside the nested loops of waits too.
class ProbingHost : public qel::platform::HeadlessHost {
public:
    using HeadlessHost::HeadlessHost;
    qel::platform::HostMessage WaitMessage() override {
        if (probe && CurrentTick() >= probeTick) {
            auto run = std::move(probe);
            probe = nullptr;
            run();
        }
        return HeadlessHost::WaitMessage();
    }
    uint32_t probeTick = 0;
    std::function<void()> probe;
};

// A parsed headless script; a malformed one fails the test that gave it.
inline std::vector<qel::platform::ScriptEvent> Script(const std::string& text) {
    std::vector<qel::platform::ScriptEvent> events;
    std::string error;
    EXPECT_TRUE(qel::platform::ParseScript(text, events, &error)) << error;
    return events;
}

// Wires the objects on `host` as the program starts them: the views built and initialised over
// the default game data (a directory without it when there is none), the 640 x 480 frame and the
// 100 ms timer. The music goes to `drive`, or nowhere when it is null. No view is pushed yet.
inline void StartObjects(GameObjects& game, qel::platform::Host& host,
                         std::unique_ptr<qel::platform::TrackPlayer> drive = nullptr) {
    qel::platform::SetCurrentHost(&host);
    GameIntegration& inte = game.integration;
    inte.cdPlayer.SetDevice(drive ? std::move(drive) : qel::platform::CreateSilentTrackPlayer());
    CStdView wiring(inte, game.flow, game.buffer, game.audio);
    const std::filesystem::path data =
        GameDir().empty() ? std::filesystem::temp_directory_path() / "no-game-data" : GameDir() / "Data";
    inte.dataDir = (data.string() + "/").c_str();
    inte.Initialize();
    game.flow.Initialize();
    game.buffer.Initialize(QelPicBlock::Color16, QelOffScreenBuffer::ShowSectionScreen, 640, 480, &host);
    game.buffer.SetMainVisibleRect(0, 0, 639, 479);
    host.StartTimer(1, 100);
    inte.SetTimerClick(100, 1, 1, 1, 1);
    game.buffer.SetTimerClick(100);
}

// The end of a run as the program ends it: the views' Exit, then the animation sets closed while
// the compositor still exists; the host is no longer current.
inline void StopObjects(std::unique_ptr<GameObjects>& game) {
    if (game) {
        game->integration.Exit();
        for (uint32_t i = 0; i < game->integration.GetAnimSetCount(); ++i) game->integration.AnimSet(i).Close();
        game.reset();
    }
    qel::platform::SetCurrentHost(nullptr);
}

// Delivers the host's messages until its clock reaches `tick`. A handler that waits runs nested
// loops, so this returns only when the outermost handler has returned. False when the script or
// the tick limit ended the run.
inline bool RunToTick(GameObjects& game, qel::platform::HeadlessHost& host, uint32_t tick) {
    try {
        while (host.CurrentTick() < tick) game.integration.DispatchHostMessage(host.WaitMessage());
    } catch (const qel::platform::HostQuit&) {
        return false;
    }
    return true;
}

// Runs `body` with trace lines on and returns what it printed.
inline std::string Traced(const std::function<void()>& body) {
    qel::platform::EnableTrace(true);
    testing::internal::CaptureStdout();
    body();
    std::string out = testing::internal::GetCapturedStdout();
    qel::platform::EnableTrace(false);
    return out;
}

// A file's bytes (empty when it cannot be read), to compare shots.
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A fresh working directory for the life of a test (the save files land there); the old one is
// current again, and the directory gone, when it is destroyed.
class WorkDir {
public:
    explicit WorkDir(const std::string& name)
        : path_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))),
          previous_(std::filesystem::current_path()) {
        std::filesystem::create_directories(path_);
        std::filesystem::current_path(path_);
    }
    ~WorkDir() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    WorkDir(const WorkDir&) = delete;
    WorkDir& operator=(const WorkDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_, previous_;
};

// True when the text sprite shows exactly `utf8` as the game's Kai font of 16 x 8 draws it in
// colour 0 (black), or in the 5-5-5 colour given as its two bytes.
inline bool SpriteShowsText(GameObjects& game, const QelGuider& sprite, const std::string& utf8,
                            const unsigned char* colour = nullptr) {
    bool ok = true;
    const std::string big5 = qel::platform::Utf8ToBig5(utf8, &ok);
    EXPECT_TRUE(ok) << utf8;
    QelOffScreenBuffer& buffer = game.buffer;
    QelGuider expected = buffer.CreateSprite(QelGuider(), 1);
    const unsigned char black[2] = {0, 0};
    buffer.SetText(expected, big5.c_str(), colour ? colour : black, &game.integration.textFont);
    const QelPicBlock* want = buffer.GetSpritePtr(expected)->GetPicPtr();
    const QelPicBlock* got = buffer.GetSpritePtr(sprite)->GetPicPtr();
    const bool same = want && got && want->GetWidth() == got->GetWidth() && want->GetHeight() == got->GetHeight() &&
                      want->GetSize() == got->GetSize() &&
                      std::memcmp(want->GetDataPtr(), got->GetDataPtr(), want->GetSize()) == 0;
    buffer.RemoveSprite(expected);
    return same;
}

// A test of the running game: a working directory of its own, and the program objects on a probing
// headless host with a new game on the main screen (StartMainScreen). A test's fixture derives from
// it and adds the views it looks at.
class MainScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        work = std::make_unique<WorkDir>("gametest");
        GameSettings() = Settings();  // the program's settings are process-wide: each test starts from the defaults
    }
    void TearDown() override {
        StopObjects(game);
        host.reset();
        qel::platform::EnableTrace(false);
        work.reset();
        GameSettings() = Settings();
    }

    // A new game for `guardian` (the random generator seeded with `seed` first, or with 1), the
    // half month started, `prepare` given the record, then the main screen made current.
    void StartMainScreen(const std::string& scriptText, const std::function<void(DaughterRecord&)>& prepare = {},
                         std::optional<unsigned> seed = std::nullopt, int32_t guardian = 0,
                         uint32_t tickLimit = 5000) {
        StopObjects(game);
        host = std::make_unique<ProbingHost>(Script(scriptText), tickLimit);
        game = std::make_unique<GameObjects>();
        StartObjects(*game, *host);
        GameIntegration& inte = game->integration;
        // Unseeded, the game seeds from the clock: every test's run draws alike from a fixed seed.
        std::srand(seed.value_or(1));
        inte.daughter.NewGame(guardian);
        inte.daughter.StartHalfMonth();
        if (prepare) prepare(inte.daughter);
        mainView = static_cast<MainGameView*>(inte.FindView(kMainGameViewId));
        ASSERT_TRUE(inte.PushStatus(kMainGameViewId));
    }

    bool RunToTick(uint32_t tick) { return test_support::RunToTick(*game, *host, tick); }
    DaughterRecord& Record() { return game->integration.daughter; }
    uint32_t Status() const { return game->integration.GetCurrentStatus(); }

    std::unique_ptr<WorkDir> work;  // save files land here
    std::unique_ptr<ProbingHost> host;
    std::unique_ptr<GameObjects> game;
    MainGameView* mainView = nullptr;
};

}  // namespace test_support

#define REQUIRE_GAME_DIR() \
    if (test_support::GameDir().empty()) GTEST_SKIP() << "QEL_TEST_GAME_DIR is not set (./test.sh sets it)";
