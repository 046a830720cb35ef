/*
 * Plays a clip from inside a view's Enable and then moves the view stack on. PlayClip holds
 * control in the integration's Wait until the time or a click ends it, so the stack changes only
 * after the clip is closed. The logo view pushes the start menu, while the staff view pops back to
 * it.
 */
#include "game/shell/MovieView.h"

#include <cstdio>
#include <string>

#include "game/shell/GameIntegration.h"
#include "game/shell/ViewIds.h"
#include "qel/platform/MoviePlayer.h"
#include "qel/platform/TextCodec.h"
#include "qel/platform/Trace.h"

namespace {
constexpr uint32_t kLogoWaitMs = 17000;
constexpr uint32_t kStaffWaitMs = 27000;
}  // namespace

// Defined here because the header only declares MoviePlayer, and destroying the unique_ptr needs
// the complete type.
MovieView::MovieView() = default;
MovieView::~MovieView() = default;

void MovieView::SetMoviePlayer(std::unique_ptr<qel::platform::MoviePlayer> player) {
    moviePlayer = std::move(player);
}

void MovieView::PlayClip(uint32_t ms) {
    qel::platform::TraceBig5("movie ", movieFile);
    // The language's own clip first; one that will not open gives way to the reference's.
    const std::string reference = qel::platform::Big5ToUtf8(static_cast<const char*>(movieFile));
    const std::string own = integration->ClipFor(reference.c_str());
    bool open = moviePlayer && moviePlayer->Open(own);
    // The second attempt is made only if the language has a different clip; opening the same file
    // again would gain nothing.
    if (!open && moviePlayer && own != reference) {
        std::fprintf(stderr, "game: %s cannot be played; the reference clip %s is shown\n", own.c_str(), reference.c_str());
        open = moviePlayer->Open(reference);
    }
    if (open) moviePlayer->Play();
    // Runs even when no clip opened or no player was set, so the view still lasts its time or
    // until a click.
    integration->Wait(static_cast<unsigned long>(ms), QelIntegration::LeftButton);
    CloseClip();
}

void MovieView::CloseClip() {
    // The open check lets PlayClip and Disable both call this without closing twice.
    if (moviePlayer && moviePlayer->IsOpen()) {
        moviePlayer->Close();
        qel::platform::Trace("movie close");
    }
}

unsigned char MovieView::Disable() {
    CloseClip();
    return 1;
}

QAF_BEGIN_MESSAGE_MAP(LogoMovieView, QelWnd)
    QafOnMouse<&GameView::OnIgnoredMouse>(WM_LBUTTONDOWN),
    QafOnTimer<&GameView::OnTimer>(),
QAF_END_MESSAGE_MAP()

unsigned char LogoMovieView::Enable() {
    PlayClip(kLogoWaitMs);
    integration->PushStatus(kStartMenuViewId);
    return 1;
}

QAF_BEGIN_MESSAGE_MAP(StaffMovieView, QelWnd)
    QafOnMouse<&GameView::OnIgnoredMouse>(WM_LBUTTONDOWN),
    QafOnTimer<&GameView::OnTimer>(),
QAF_END_MESSAGE_MAP()

unsigned char StaffMovieView::Enable() {
    // Clicks left over from the ending must not skip the credits.
    CleanMessageQueue();
    PlayClip(kStaffWaitMs);
    integration->PopStatusUntil(kStartMenuViewId);
    return 1;
}
