/*
 * Runs a timed dance in which the player answers left and right signs with the mouse buttons or
 * the arrow keys. Round keeps the score without touching the screen, and its return values tell
 * the view which animations and sounds to change. While the dance is on, each tick of the game
 * timer advances the round, and DrawNextSign brings up a new sign when one is due. Button presses
 * go through Press, which first starts the dance and later hands the answers to Round. When time
 * is up the result is written into the daughter's record and the view leaves through PopStatus.
 */
#include "game/minigames/DanceView.h"
#include "game/minigames/MiniGameRules.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

#include "game/shell/GameIntegration.h"
#include "game/shell/MusicTracks.h"
#include "game/state/DaughterRecord.h"
#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/platform/TextCodec.h"
#include "qel/platform/Trace.h"

namespace {

constexpr uint32_t kTimerId = 1;
constexpr unsigned char kDanceTrack = music_tracks::kPromotion;
constexpr uint32_t kBoardPicGroup = 6;
constexpr uint32_t kSharedPicGroup = 8;
constexpr uint32_t kDanceAnimSet = 2;
constexpr uint32_t kSignAnimSet = 3;

constexpr long kBackgroundZ = 90000;


// The direction signs of each guardian (crane, turtle, rabbit): left, then right.
struct SignKeys {
    const char* left;
    const char* right;
};
constexpr SignKeys kSignKeys[] = {
    {"共用_舞蹈_指示圖_仙鶴_左", "共用_舞蹈_指示圖_仙鶴_右"},
    {"共用_舞蹈_指示圖_靈龜_左", "共用_舞蹈_指示圖_靈龜_右"},
    {"共用_舞蹈_指示圖_玉兔_左", "共用_舞蹈_指示圖_玉兔_右"},
};

constexpr const char* kDancerKeys[DanceView::kDancerCount] = {
    "晉升_舞蹈_他跳_1", "晉升_舞蹈_他跳_2", "晉升_舞蹈_他跳_3",
    "晉升_舞蹈_他跳_4", "晉升_舞蹈_他跳_5", "晉升_舞蹈_他跳_6",
};

const char* SideName(int32_t side) { return side == DanceView::kLeft ? "left" : "right"; }

}  // namespace

QAF_BEGIN_MESSAGE_MAP(DanceView, QelWnd)
    QafOnMouse<&DanceView::OnLButtonDown>(WM_LBUTTONDOWN),
    QafOnMouse<&DanceView::OnRButtonDown>(WM_RBUTTONDOWN),
    QafOnKey<&DanceView::OnKeyDown>(WM_KEYDOWN),
    QafOnTimer<&GameView::OnTimer>(),
QAF_END_MESSAGE_MAP()

DanceView::Round::TickOutcome DanceView::Round::Tick() {
    ++ticksUsed;
    --countdown;
    // Runs on below zero once a stumble is over, which is why NextSign tests it with <= 0 and not
    // for exactly 0.
    --stumbleTime;
    // The time limit is checked before the countdown, so tick 600 ends the dance even if a sign is
    // due, and no sign is counted that nobody could answer.
    if (ticksUsed >= kGameTicks) return TickOutcome::TimeUp;
    // A new round has a countdown of 0, so the first tick takes it to -1 and the first sign comes
    // at once.
    return countdown > 0 ? TickOutcome::Counting : TickOutcome::SignDue;
}

// The random draws come in as arguments, so the same draws and answers give the same round again.
// The result describes both the sign that ends and the one that begins, as the view has to change
// both.
DanceView::Round::SignChange DanceView::Round::NextSign(int32_t luck, int32_t pauseDraw, int32_t signDraw) {
    SignChange change;
    ++signsShown;
    // Still open here means the last sign went unanswered. A new round starts with answered at 1,
    // so the first sign is not taken for a miss.
    if (!answered) {
        stumbleTime = kStumbleTicks;
        answered = 1;
        change.stumbleStarted = true;
    }
    change.previousSign = currentSign;
    countdown = SignPause(luck, pauseDraw);
    currentSign = signDraw;
    change.sign = signDraw;
    // After a miss the stumble has just been set to 20 ticks, so the new sign cannot be answered.
    // If the one after it comes 8 ticks later, 12 are left and it is shown still as well. Such
    // signs are marked answered, so they start no further stumble, yet they stay in signsShown and
    // lower the share of right answers.
    change.answerable = stumbleTime <= 0;
    answered = change.answerable ? 0 : 1;
    return change;
}

DanceView::Round::AnswerOutcome DanceView::Round::Answer(int32_t side) {
    // Covers a second press on the same sign, a press on a still sign and one before the first
    // sign.
    if (answered) return AnswerOutcome::Ignored;
    answered = 1;
    if (side == currentSign) {
        ++rightAnswers;
        return AnswerOutcome::Right;
    }
    // A wrong answer also costs the following sign: on the next tick 19 stumble ticks are left, so
    // unless time is up NextSign shows that sign still.
    stumbleTime = kStumbleTicks;
    // The next sign follows on the next tick.
    countdown = 0;
    return AnswerOutcome::Wrong;
}

int32_t DanceView::SignPause(int32_t luck, int32_t r) {
    return minigame_rules::LuckPause(luck, r);
}

bool DanceView::Passes(int32_t shown, int32_t right) {
    return minigame_rules::PassesPromotion(shown, right);
}

bool DanceView::ApplyResult(DaughterRecord& record, int32_t shown, int32_t right) {
    return minigame_rules::ApplyPromotionResult(record, shown, right);
}

// Answers false while there is no integration, no sprite for the animation or no buffer, so it can
// be asked before the view is set up.
bool DanceView::IsAnimVisible(const QelGuider& anim) const {
    const QelGuider* sprite = integration ? integration->GetSprite(anim) : nullptr;
    return sprite && pQOSB && pQOSB->IsSpriteVisible(*sprite) == 1;
}

bool DanceView::IsSignVisible(int32_t side) const { return IsAnimVisible(signs[static_cast<size_t>(side)]); }
bool DanceView::IsSignRunning(int32_t side) const { return integration->IsAnimActive(signs[static_cast<size_t>(side)]); }
bool DanceView::IsGoodDanceRunning() const { return integration->IsAnimActive(goodDance); }
bool DanceView::IsStumbleRunning() const { return integration->IsAnimActive(stumble); }
bool DanceView::IsDancerRunning(int32_t dancer) const {
    return integration->IsAnimActive(dancers[static_cast<size_t>(dancer)]);
}

unsigned char DanceView::Initialize() {
    CreateFont();
    ReadDaughter();
    round = Round();
    state = kWaiting;
    return 1;
}

unsigned char DanceView::Exit() {
    DeleteFont();
    return 1;
}

unsigned char DanceView::Enable() {
    // Has to come first: the countdown below reads the fresh round, and the choice of signs reads
    // guardian.
    Initialize();
    if (integration->MusicPlays()) integration->cdPlayer.PlayTrack(kDanceTrack);

    backgroundSprite = CreateGameSprite(kBoardPicGroup, qel::platform::Big5("晉升_舞蹈_底圖"), 0, 0, kBackgroundZ,
                                        &backgroundPic);
    pQOSB->SetMask(backgroundSprite, false);
    CreateCountdown(kGameTicks - round.ticksUsed);
    ShowStartPrompt();

    // A record loaded from a damaged file may hold any guardian; its signs fall back to the crane's.
    const SignKeys& keys = kSignKeys[guardian >= 0 && guardian < static_cast<int32_t>(std::size(kSignKeys)) ? guardian : 0];
    signs[kLeft] = CreateGameAnim(kSignAnimSet, qel::platform::Big5(keys.left));
    signs[kRight] = CreateGameAnim(kSignAnimSet, qel::platform::Big5(keys.right));
    goodDance = CreateGameAnim(kDanceAnimSet, qel::platform::Big5("晉升_舞蹈_芮跳_對"));
    stumble = CreateGameAnim(kDanceAnimSet, qel::platform::Big5("晉升_舞蹈_芮跳_錯"));
    // Shown but not started, so she stands still until a right answer activates the animation. The
    // other dancers are likewise only created here and start moving in Press.
    integration->ShowAnim(goodDance, 1);
    for (size_t i = 0; i < dancers.size(); ++i) dancers[i] = CreateGameAnim(kDanceAnimSet, qel::platform::Big5(kDancerKeys[i]));
    pQOSB->Redraw(true, true);
    return 1;
}

unsigned char DanceView::Disable() {
    for (QelGuider& sign : signs) integration->DestroyAnim(sign);
    integration->DestroyAnim(goodDance);
    integration->DestroyAnim(stumble);
    for (QelGuider& dancer : dancers) integration->DestroyAnim(dancer);
    // The sprite goes before the picture it was made with.
    pQOSB->RemoveSprite(backgroundSprite);
    RemoveFrame();
    pQOSB->RemovePic(backgroundPic);
    return 1;
}

void DanceView::ShowCountdown() {
    SetCountdown(kGameTicks - round.ticksUsed);
}

// Used for wrong answers and missed signs alike. Press makes the opposite swap on a right answer,
// so her two animations do not run together.
void DanceView::Stumble() {
    integration->DeactiveAnim(goodDance);
    integration->ActiveAnim(stumble);
}

void DanceView::DrawNextSign() {
    // The pause is drawn before the sign.
    const int32_t pauseDraw = std::rand() % 100;
    const int32_t signDraw = std::rand() % 2;
    const Round::SignChange change = round.NextSign(luckLevel, pauseDraw, signDraw);
    if (change.stumbleStarted) {
        Stumble();
        // signsShown already counts the new sign, so the missed one has the number before it.
        qel::platform::Trace("dance missed " + std::to_string(round.signsShown - 1));
    }
    // The old sign is cleared before the new one appears because both may be the same animation:
    // after left, left, hiding the old one last would leave no sign on the screen. The ShowAnim
    // with 0 takes back the ShowAnim with 1 that a still sign got instead of being activated.
    if (change.previousSign != kNoSign) {
        QelGuider& previous = signs[static_cast<size_t>(change.previousSign)];
        integration->DeactiveAnim(previous);
        integration->ShowAnim(previous, 0);
        pQOSB->Redraw(true, false);
    }
    QelGuider& shown = signs[static_cast<size_t>(change.sign)];
    if (change.answerable) {
        integration->ActiveAnim(shown);
    } else {
        integration->ShowAnim(shown, 1);
        pQOSB->Redraw(true, false);
    }
    qel::platform::Trace("dance sign " + std::to_string(round.signsShown) + " " + SideName(change.sign) +
                         (change.answerable ? "" : " still"));
}

unsigned char DanceView::OnTimer(uint32_t timerId) {
    GameView::OnTimer(timerId);
    // The base handler sees each timer, but only this one drives the dance.
    if (timerId != kTimerId) return 1;
    if (state == kPlaying) {
        const Round::TickOutcome outcome = round.Tick();
        if (outcome == Round::TickOutcome::TimeUp) {
            // Set before the record is written, so a later tick or press finds the dance neither
            // waiting nor playing and cannot apply the result twice.
            state = kFinished;
            const bool passed = ApplyResult(integration->daughter, round.signsShown, round.rightAnswers);
            qel::platform::Trace(std::string("dance result ") + (passed ? "passed" : "failed") + " right " +
                                 std::to_string(round.rightAnswers) + " of " + std::to_string(round.signsShown) +
                                 " rank " + std::to_string(integration->daughter.court.rank));
            // Leaving disables this view: nothing of it may be touched afterwards.
            integration->PopStatus(1);
            return 1;
        }
        // Reached only while time is left, so the countdown shown is at least 1.
        ShowCountdown();
        pQOSB->RedrawSprite(countdownSprite, false);
        if (outcome == Round::TickOutcome::SignDue) DrawNextSign();
    }
    // The integration steps every running animation once a tick after this handler, in the
    // result's wait too; stepping the sets here as well would play them at twice the speed.
    pQOSB->DrawToScreen(0, 0);
    return 1;
}

void DanceView::Press(int32_t side) {
    // The press that starts the dance returns before Round.Answer, so it is never scored,
    // whichever button it was.
    if (state == kWaiting) {
        HideMessage();
        for (QelGuider& dancer : dancers) integration->ActiveAnim(dancer);
        state = kPlaying;
        qel::platform::Trace("dance start");
        pQOSB->Redraw(true, true);
        return;
    }
    if (state != kPlaying) return;
    switch (round.Answer(side)) {
    case Round::AnswerOutcome::Ignored:
        return;
    case Round::AnswerOutcome::Right:
        // She may still be stumbling from an earlier sign, so that animation is stopped before the
        // good dance takes over.
        integration->DeactiveAnim(stumble);
        integration->ActiveAnim(goodDance);
        PlayEffect(SoundEffect::DanceStep);
        qel::platform::Trace("dance right " + std::to_string(round.rightAnswers) + " of " +
                             std::to_string(round.signsShown));
        return;
    case Round::AnswerOutcome::Wrong:
        Stumble();
        PlayEffect(SoundEffect::Wrong);
        qel::platform::Trace(std::string("dance wrong ") + SideName(side) + " on sign " +
                             std::to_string(round.signsShown));
        return;
    }
}

unsigned char DanceView::OnLButtonDown(uint32_t, int32_t, int32_t) {
    if (CloseHelpPage()) return 1;  // the click only closes the help page
    Press(kLeft);
    return 1;
}

unsigned char DanceView::OnRButtonDown(uint32_t, int32_t, int32_t) {
    if (CloseHelpPage()) return 1;  // the click only closes the help page
    Press(kRight);
    return 1;
}

// Keys are taken, so they never reach anything else. The arrows (and the pad's shoulders) are the
// two buttons, Enter starts; F1 opens the help page before the start.
unsigned char DanceView::OnKeyDown(uint32_t key, int32_t repeat, int32_t flags) {
    if (!OnHelpKey(key, repeat, flags) || IsHeldRepeat(flags)) return 0;
    // A choose key stands for the left button only while waiting; during the dance it would
    // otherwise answer every sign with left. Going through the mouse handlers gives keys the same
    // help page check as clicks.
    if (key == VK_LEFT || (IsChooseKey(key) && state == kWaiting)) OnLButtonDown(MK_LBUTTON, 0, 0);
    if (key == VK_RIGHT) OnRButtonDown(MK_RBUTTON, 0, 0);
    return 0;
}
