#include "game/shell/GameApp.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "game/shell/GameIntegration.h"
#include "game/shell/MovieView.h"
#include "game/shell/ViewIds.h"
#include "game/sim/GameFlowControl.h"
#include "game/state/RecordJson.h"
#include "qel/audio/QelAudio.h"
#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/platform/HeadlessHost.h"
#include "qel/platform/MoviePlayer.h"
#include "qel/platform/SdlHost.h"
#include "qel/platform/Trace.h"
#include "qel/platform/TrackPlayer.h"

namespace {

constexpr uint32_t kTimerId = 1;
constexpr uint32_t kTimerMs = 100;

bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

bool WriteState(const std::string& path, const DaughterRecord& record) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << RecordToJson(record) << '\n';
    return static_cast<bool>(out);
}

}  // namespace

CStdView::CStdView(GameIntegration& inte, GameFlowControl& flow, QelOffScreenBuffer& buf, QelAudio& aud)
    : integration(inte), flowControl(flow), buffer(buf), audio(aud) {
    integration.SetGameFlowControlPtr(&flowControl);
    integration.SetOffScreenBufferPtr(&buffer);
    integration.SetAudioPtr(&audio);
}

void CStdView::OnInitialUpdate(qel::platform::Host& host) {
    integration.Initialize();
    flowControl.Initialize();
    buffer.Initialize(QelPicBlock::Color16, QelOffScreenBuffer::ShowSectionScreen, 640, 480, &host);
    buffer.SetMainVisibleRect(0, 0, 639, 479);
    host.StartTimer(kTimerId, kTimerMs);
    integration.SetTimerClick(kTimerMs, 1, 1, 1, 1);
    buffer.SetTimerClick(kTimerMs);
    auto* logo = static_cast<MovieView*>(integration.FindView(kLogoMovieViewId));
    auto* staff = static_cast<MovieView*>(integration.FindView(kStaffMovieViewId));
    logo->SetMovieFile("LOGO.AVI");
    staff->SetMovieFile("STAFF.AVI");
    logo->SetMoviePlayer(qel::platform::CreateMoviePlayer(&host));
    staff->SetMoviePlayer(qel::platform::CreateMoviePlayer(&host));
    integration.PushStatus(kLogoMovieViewId);
}

void CStdView::RunMessageLoop(qel::platform::Host& host) {
    for (;;) integration.DispatchHostMessage(host.WaitMessage());
}

int CGameApp::Run(const RunOptions& options, GameIntegration& integration, GameFlowControl& flowControl,
                  QelOffScreenBuffer& buffer, QelAudio& audio) {
    using namespace qel::platform;
    // The game directory holds Data/, Music/, the clips and the saves; everything is relative to it.
    if (!options.dataDir.empty() && chdir(options.dataDir.c_str()) != 0) {
        std::fprintf(stderr, "game: cannot enter the game directory %s: %s\n", options.dataDir.c_str(),
                     std::strerror(errno));
        return 1;
    }
    if (options.seed) std::srand(*options.seed);
    EnableTrace(options.trace);

    std::unique_ptr<Host> host;
    if (options.headless) {
        std::vector<ScriptEvent> script;
        if (!options.scriptFile.empty()) {
            std::string text, error;
            if (!ReadFile(options.scriptFile, text)) {
                std::fprintf(stderr, "game: cannot read script %s\n", options.scriptFile.c_str());
                return 2;
            }
            if (!ParseScript(text, script, &error)) {
                std::fprintf(stderr, "game: %s: %s\n", options.scriptFile.c_str(), error.c_str());
                return 2;
            }
        } else if (options.ticks == 0) {
            std::fprintf(stderr, "game: --headless needs --script FILE or --ticks N\n");
            return 2;
        }
        host = std::make_unique<HeadlessHost>(std::move(script), options.ticks);
        integration.cdPlayer.SetDevice(CreateSilentTrackPlayer());
    } else {
        SdlHostOptions hostOptions;
        hostOptions.scale = options.scale;
        hostOptions.fullscreen = options.fullscreen;
        auto sdl = std::make_unique<SdlHost>(hostOptions);
        std::string error;
        if (!sdl->Open(&error)) {
            std::fprintf(stderr, "game: %s\n", error.c_str());
            return 1;
        }
        host = std::move(sdl);
        integration.cdPlayer.SetDevice(CreateMixerTrackPlayer("Music"));
    }
    SetCurrentHost(host.get());

    int status = 0;
    CStdView view(integration, flowControl, buffer, audio);
    try {
        view.OnInitialUpdate(*host);
        view.RunMessageLoop(*host);
    } catch (const HostQuit& quit) {
        status = quit.status;
    }
    // Closing the window ends the program the orderly way: the integration closes the font and
    // the music; the static objects are destroyed after main returns.
    integration.Exit();
    // The animation sets hand their pictures back to the compositor, which is destroyed before
    // the integration at exit: close them while it still stands.
    for (uint32_t i = 0; i < integration.GetAnimSetCount(); ++i) integration.AnimSet(i).Close();
    if (!options.dumpStateFile.empty() && !WriteState(options.dumpStateFile, integration.daughter)) {
        std::fprintf(stderr, "game: cannot write %s\n", options.dumpStateFile.c_str());
        status = status ? status : 1;
    }
    SetCurrentHost(nullptr);
    return status;
}
