#include "game/shell/GameApp.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/content/StartUpLines.h"
#include "game/shell/DataCheck.h"
#include "game/shell/GameIntegration.h"
#include "game/shell/Monkey.h"
#include "game/shell/Language.h"
#include "game/shell/Settings.h"
#include "game/shell/UserDirectories.h"
#include "game/shell/MovieView.h"
#include "game/shell/ViewIds.h"
#include "game/shell/ShownText.h"
#include "game/sim/GameFlowControl.h"
#include "game/state/RecordJson.h"
#include "game/state/SaveFile.h"
#include "qel/audio/QelAudio.h"
#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/platform/Font.h"
#include "qel/platform/FolderLock.h"
#include "qel/platform/HeadlessHost.h"
#include "qel/platform/MessageWindow.h"
#include "qel/platform/MoviePlayer.h"
#include "qel/platform/PngFile.h"
#include "qel/platform/SessionSignals.h"
#include "qel/platform/Speech.h"
#include "qel/platform/TextCodec.h"
#include "qel/platform/SdlHost.h"
#include "qel/platform/StreamedFiles.h"
#include "qel/platform/Trace.h"
#include "qel/platform/TrackPlayer.h"
#include "qel/util/AtomicFile.h"
#include "qel/platform/WaveOut.h"

namespace {

constexpr uint32_t kTimerId = 1;
constexpr uint32_t kTimerMs = 100;
// The window icon: a picture of the main menu package.
constexpr uint32_t kIconGroup = 11;
constexpr const char* kIconKey = "圖示";

// A 5-5-5 picture with a mask colour as RGBA, the mask transparent. Empty for other pictures.
qel::platform::RgbaImage ToRgba(const QelPicBlock* block) {
    qel::platform::RgbaImage image;
    if (!block || block->GetType() != QelPicBlock::Color16 || !block->GetDataPtr()) return image;
    image.width = static_cast<int>(block->GetWidth());
    image.height = static_cast<int>(block->GetHeight());
    const unsigned char* data = block->GetDataPtr();
    const unsigned char* mask = block->GetMask();
    const size_t count = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
    image.pixels.resize(count * 4);
    for (size_t i = 0; i < count; ++i) {
        const unsigned c = data[2 * i] | data[2 * i + 1] << 8;
        const bool hole = mask && data[2 * i] == mask[0] && data[2 * i + 1] == mask[1];
        uint8_t* out = &image.pixels[4 * i];
        out[0] = static_cast<uint8_t>((c >> 10 & 31) * 255 / 31);
        out[1] = static_cast<uint8_t>((c >> 5 & 31) * 255 / 31);
        out[2] = static_cast<uint8_t>((c & 31) * 255 / 31);
        out[3] = hole ? 0 : 255;
    }
    return image;
}

bool WriteState(const std::string& path, const DaughterRecord& record, std::string* error) {
    return qel::util::WriteFileAtomically(path, RecordToJson(record) + '\n', error);
}

bool HasGameData() {
    std::error_code ec;
    return std::filesystem::is_directory("Data", ec);
}

// The data tool as the player can run it: the one built or installed beside the game, else by name.
std::string GameDataCommand() {
    const std::string programDir = user_dirs::ProgramDirectory();
    std::error_code ec;
    if (!programDir.empty() && std::filesystem::is_regular_file(programDir + "/gamedata", ec))
        return programDir + "/gamedata";
    return "gamedata";
}

// "a", "a or b", "a, b or c".
std::string PlacesText(const std::vector<std::string>& places) {
    std::string text;
    for (size_t i = 0; i < places.size(); ++i)
        text = i == 0 ? places[i]
                      : lang::Format(lang::Shown(i + 1 == places.size() ? content::kPlacesLastJoin : content::kPlacesJoin),
                                     {text, places[i]});
    return text;
}

std::string GameTitle() { return lang::Shown(content::kGameTitle); }

// A start without game data, in three lines: where the game looked and the command that writes
// the data into `target`, the directory it would find it in. The full list of what a directory
// lacks is for `gamedata --check`.
std::string NoDataMessage(const std::vector<std::string>& looked, const std::string& target) {
    return "game: " + lang::Format(lang::Shown(content::kNoDataWhere), {PlacesText(looked)}) + "\n" + "game: " +
           lang::Format(lang::Shown(content::kNoDataCommand), {GameDataCommand() + " " + target}) + "\n" + "game: " +
           lang::Shown(content::kNoDataPlayScript) + "\n";
}

// The directory the program was started in: relative paths given on the command line are taken
// from there, not from the game directory it moves into.
std::string CallerDirectory() {
    std::vector<char> buffer(4096);
    while (!::getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE) return std::string();
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

std::string FromCaller(const std::string& caller, const std::string& path) {
    if (path.empty() || path.front() == '/' || caller.empty()) return path;
    return caller + "/" + path;
}

// Makes the save folder and takes it for this game. A second game on a folder another holds plays
// on without saving (waiting would leave a player with no window and no word); the holder moves
// the saves earlier versions left elsewhere and tidies what a killed game left. It is then the
// folder every player file goes to.
void PrepareSaveDirectory(const user_dirs::GameDirectories& dirs) {
    static qel::platform::FolderLock saveFolderLock;  // held until the program ends
    std::error_code ec;
    std::filesystem::create_directories(dirs.saveDir, ec);
    if (ec)
        std::fprintf(stderr, "game: cannot make the save folder %s: %s\n", dirs.saveDir.c_str(),
                     ec.message().c_str());
    std::string lockError;
    const qel::platform::FolderLock::Result lock = saveFolderLock.Acquire(dirs.saveDir, &lockError);
    save_file::SetSavingAllowed(lock != qel::platform::FolderLock::Result::InUse);
    if (lock == qel::platform::FolderLock::Result::InUse) {
        std::fprintf(stderr, "game: the save folder %s is in use by another game; this game runs without saving "
                     "(the slots, the autosave and the ending gallery are left as they are)\n", dirs.saveDir.c_str());
        qel::platform::Trace("save folder in use");
    } else {
        if (lock == qel::platform::FolderLock::Result::Failed)
            std::fprintf(stderr, "game: %s; saving goes on unguarded\n", lockError.c_str());
        for (const auto& line : user_dirs::MoveOldSaves(dirs.oldSaveDir, dirs.saveDir))
            std::fprintf(stderr, "game: %s\n", line.c_str());
        for (const auto& line : user_dirs::TidySaveFolder(dirs.saveDir)) std::fprintf(stderr, "game: %s\n", line.c_str());
    }
    save_file::SetSaveDirectory(dirs.saveDir);
}

// F11 during the run is the player's choice of mode: the next start keeps it.
void KeepFullscreenChoice(bool fullscreen) {
    Settings& settings = GameSettings();
    settings.SetFullscreen(fullscreen);
    std::string error;
    if (!settings.Save(&error)) std::fprintf(stderr, "game: cannot keep the settings: %s\n", error.c_str());
}

// Where the catalogues are: the game directory's Locale/, or, when it has none (no data written
// yet), the ones the build or the installation keeps beside the program, so that even the message
// that there is no data speaks the player's language. "" is the current (game) directory.
std::string CatalogueDirectory() {
    std::error_code ec;
    if (std::filesystem::is_directory("Locale", ec)) return "";
    const std::string programDir = user_dirs::ProgramDirectory();
    if (programDir.empty()) return "";
    const std::string name = user_dirs::kProgramName;
    for (const std::string& dir : {programDir + "/share/" + name, programDir + "/../share/" + name})
        if (std::filesystem::is_directory(dir + "/Locale", ec)) return dir;
    return "";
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
    if (!host.IsHeadless()) {
        QelGuider icon = buffer.CreatePic(integration.PicGroup(kIconGroup), qel::platform::Big5(kIconKey));
        if (icon.IsValid()) {
            host.SetIcon(ToRgba(buffer.GetPicBlockPtr(icon)));
            buffer.RemovePic(icon);
        }
    }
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
    const std::string caller = CallerDirectory();
    const std::string scriptFile = FromCaller(caller, options.scriptFile);
    const std::string dumpStateFile = FromCaller(caller, options.dumpStateFile);
    user_dirs::GameDirectories dirs = user_dirs::FindGameDirectories(options, user_dirs::ProgramDirectory());
    // The player's folders are named before the game directory becomes the current one.
    dirs.saveDir = FromCaller(caller, dirs.saveDir);
    dirs.screenshotDir = FromCaller(caller, dirs.screenshotDir);
    dirs.settingsFile = FromCaller(caller, dirs.settingsFile);
    // The game directory holds Data/, Music/ and the clips; the game opens them relative to it.
    if (!dirs.dataDir.empty() && chdir(dirs.dataDir.c_str()) != 0) {
        std::fprintf(stderr, "game: cannot enter the game directory %s: %s\n", dirs.dataDir.c_str(),
                     std::strerror(errno));
        return 1;
    }
    // The game directory is the current one now: its Locale/ holds the catalogues, and even a
    // start without data speaks the player's language when they are there.
    Settings& settings = GameSettings();
    settings.Load(dirs.settingsFile);
    const std::string catalogues = CatalogueDirectory();
    lang::UseLanguage(catalogues,
                      lang::ResolveLanguage(options.language.empty() ? settings.Language() : options.language, catalogues));
    // Without game data the game says where it looked and how to write the data there, instead of
    // opening an empty window. A headless run found nowhere else uses the current directory.
    if (!HasGameData() || (!options.headless && dirs.dataDir.empty())) {
        std::vector<std::string> looked;
        std::string target;
        if (!dirs.dataDir.empty()) {
            target = CallerDirectory();  // the named directory, entered above, as a whole path
            looked.push_back(target);
        } else {
            looked = dirs.dataTried;
            if (options.headless && !caller.empty()) looked.push_back(caller);
            // Where ./play.sh writes it, and so where a start without --data-dir finds it.
            target = dirs.dataTried.empty() ? caller : dirs.dataTried.back();
        }
        const std::string message = NoDataMessage(looked, target);
        std::fputs(message.c_str(), stderr);
        if (!options.headless) {
            EndAtOnceOnSessionEnd();  // nothing to save: the end of the session ends the box too
            ShowErrorWindow(GameTitle(), message);
        }
        return 1;
    }
    InstallSessionEndHandlers();
    for (const auto& warning : settings.Warnings()) std::fprintf(stderr, "game: %s\n", warning.c_str());
    // Latin letters in a serif whose strokes sit well beside the Kai brush; Chinese keeps the Kai face.
    qel::platform::SetLatinFace(kLatinFace);
    if (options.seed) std::srand(*options.seed);
    EnableTrace(options.trace);
    std::unique_ptr<Host> host;
    std::unique_ptr<Monkey> monkey;
    HeadlessHost* monkeyHost = nullptr;
    if (options.headless) {
        std::vector<ScriptEvent> script;
        if (!scriptFile.empty()) {
            std::string error;
            if (!LoadScriptFile(scriptFile, caller, script, &error)) {
                std::fprintf(stderr, "game: %s\n", error.c_str());
                return 2;
            }
            const bool quits = std::any_of(script.begin(), script.end(),
                                           [](const ScriptEvent& ev) { return ev.verb == ScriptEvent::Verb::Quit; });
            if (!quits && options.ticks == 0) {
                std::fprintf(stderr, "game: %s has no quit line: end it with one or give --ticks N\n",
                             options.scriptFile.c_str());
                return 2;
            }
        } else if (options.ticks == 0 && options.monkey == 0) {
            std::fprintf(stderr, "game: --headless needs --script FILE or --ticks N\n");
            return 2;
        }
        auto headless = std::make_unique<HeadlessHost>(std::move(script), options.monkey ? options.monkey : options.ticks);
        if (options.monkey) {
            monkey = std::make_unique<Monkey>(integration, options.seed.value_or(1));
            headless->SetInputSource([&m = *monkey](uint32_t tick, std::vector<ScriptEvent>& events) {
                return m.OnTick(tick, events);
            });
            monkeyHost = headless.get();
        }
        host = std::move(headless);
        integration.cdPlayer.SetDevice(CreateSilentTrackPlayer());
        // Effects go to a device that counts what it is given; the trace says which played when.
        static CountingWaveOutSystem countingWaveOut({{"counting", AllStandardFormats, 2}});
        audio.SetWaveOutSystem(&countingWaveOut);
        // What would be said goes to the trace only.
        static CountingSpeech countingSpeech;
        integration.readAloud.SetOutput(&countingSpeech);
    } else {
        SdlHostOptions hostOptions;
        hostOptions.title = GameTitle();
        // Options given on the command line win over the settings for this run.
        hostOptions.scale = options.scale ? options.scale : settings.Scale();
        hostOptions.fullscreen = options.fullscreen || (settings.Fullscreen() && !options.windowed);
        hostOptions.screenshotDir = dirs.screenshotDir;
        hostOptions.fullscreenToggled = KeepFullscreenChoice;
        hostOptions.gamepad = settings.Gamepad();
        auto sdl = std::make_unique<SdlHost>(hostOptions);
        std::string error;
        if (!sdl->Open(&error)) {
            std::fprintf(stderr, "game: %s\n", error.c_str());
            return 1;
        }
        host = std::move(sdl);
        integration.cdPlayer.SetDevice(CreateMixerTrackPlayer("Music"));
        integration.readAloud.SetOutput(CreateEspeakSpeech);
    }
    integration.readAloud.SetOn(settings.Speech());
    // The quick check of the game data: without its pictures the game would show screens that
    // cannot be played, so it says what is wrong and stops; without music or a clip it plays on.
    bool dataUsable = true;
    // The window shows the first faults only, so that it fits on the screen; stderr has them all.
    constexpr int kProblemsShown = 12;
    std::string problems;
    int problemCount = 0;
    // The page's data was checked when the site was built (web.sh), and arrives while the game
    // runs: reading every picture's header here would wait for all of it.
    const std::vector<DataProblem> found =
        qel::platform::DataStreamsIn() ? std::vector<DataProblem>{} : CheckGameData("", {}, false);
    for (const DataProblem& problem : found) {
        std::fprintf(stderr, "game: %s\n", problem.text.c_str());
        Trace("data " + problem.text);
        dataUsable = dataUsable && !problem.fatal;
        if (++problemCount <= kProblemsShown) problems += "game: " + problem.text + "\n";
    }
    if (problemCount > kProblemsShown)
        problems += "game: " +
                    lang::Format(lang::Shown(content::kMoreFaults, static_cast<unsigned long>(problemCount - kProblemsShown)),
                                 {std::to_string(problemCount - kProblemsShown)}) +
                    "\n";
    if (!dataUsable) {
        // The game directory is the current one by now.
        const std::string message =
            "game: " +
            lang::Format(lang::Shown(content::kDataDamaged), {GameDataCommand() + " --check " + CallerDirectory()}) + "\n";
        std::fputs(message.c_str(), stderr);
        // A player who started the game from a desktop reads it in a window; the game's own
        // window goes first so that the message stands alone.
        if (!options.headless) {
            host.reset();
            // Nothing is left to save: the end of the session ends the program while the box is
            // up, and a session that ended already is not kept waiting for it.
            EndAtOnceOnSessionEnd();
            if (!TakeSessionEnd()) ShowErrorWindow(GameTitle(), problems + message);
        }
        return 1;
    }

    SetCurrentHost(host.get());
    PrepareSaveDirectory(dirs);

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
    if (monkey) {
        std::printf("%s\n", monkey->Summary(monkeyHost->RefusedQuits()).c_str());
        if (!monkey->Failure().empty()) {
            std::fprintf(stderr, "game: monkey: %s\n", monkey->Failure().c_str());
            status = 1;
        }
    }
    std::string writeError;
    if (!dumpStateFile.empty() && !WriteState(dumpStateFile, integration.daughter, &writeError)) {
        std::fprintf(stderr, "game: --dump-state: %s\n", writeError.c_str());
        status = status ? status : 1;
    }
    SetCurrentHost(nullptr);
    return status;
}
