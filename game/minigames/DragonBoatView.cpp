/*
 * Runs a boat race as two step counters measured against one course length. While racing, OnTimer
 * looks for a finished boat each time the countdown has run out, and if there is none it takes a
 * rival step, which also shows a new random sign and opens one stroke for the player. The matching
 * button spends that stroke in Row and moves her boat at once. Finish changes the daughter's
 * attributes, shows the result for a while and leaves through PopStatus.
 */
#include "game/minigames/DragonBoatView.h"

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
constexpr unsigned char kBoatTrack = music_tracks::kDragonBoat;
constexpr uint32_t kGamePicGroup = 5;
constexpr uint32_t kCourseAnimSet = 1;
constexpr uint32_t kSharedAnimSet = 3;

constexpr long kBankZ = 70000;
constexpr long kUpperBankX = 0, kUpperBankY = 0;
constexpr long kLowerBankX = 0, kLowerBankY = 320;
constexpr long kOwnBoatY = 160;
constexpr long kRivalBoatY = 240;
constexpr unsigned long kResultMs = 4000;

// Steps the rival needs for the course, by luck level 0 (best) to 4.
constexpr int32_t kRivalPace[] = {116, 108, 100, 96, 92};

constexpr int32_t kWinAttributeGain = 5;
constexpr int32_t kWinMoney = 300;
constexpr int32_t kLossAttributeCost = 1;
constexpr int32_t kRewardedAttributes = 6;

struct SignKeys {
    const char* left;  // UTF-8
    const char* right;
};
// By guardian: crane, turtle, rabbit.
constexpr SignKeys kSignKeys[] = {
    {"共用_龍舟_指示圖_仙鶴_左", "共用_龍舟_指示圖_仙鶴_右"},
    {"共用_龍舟_指示圖_靈龜_左", "共用_龍舟_指示圖_靈龜_右"},
    {"共用_龍舟_指示圖_玉兔_左", "共用_龍舟_指示圖_玉兔_右"},
};

const char* SideName(int32_t side) { return side == DragonBoatView::kLeftSign ? "left" : "right"; }

}  // namespace

QAF_BEGIN_MESSAGE_MAP(DragonBoatView, QelWnd)
    QafOnMouse<&DragonBoatView::OnLButtonDown>(WM_LBUTTONDOWN),
    QafOnMouse<&DragonBoatView::OnRButtonDown>(WM_RBUTTONDOWN),
    QafOnKey<&DragonBoatView::OnKeyDown>(WM_KEYDOWN),
    QafOnTimer<&GameView::OnTimer>(),
QAF_END_MESSAGE_MAP()

int32_t DragonBoatView::RivalPace(int32_t luck) {
    // Luck outside the table takes the nearest end: 7 reads the last entry, 92 steps, and -1 the
    // first, 116.
    return kRivalPace[std::clamp(luck, 0, static_cast<int32_t>(std::size(kRivalPace)) - 1)];
}

// Worked out from the whole count each time, so the dropped fractions do not add up: 3 steps of
// 5.5 give 16, where adding a truncated 5 each time would give 15.
int32_t DragonBoatView::Covered(int32_t count, double stepLength) { return static_cast<int32_t>(count * stepLength); }

// The first six attributes move together, up 5 on a win and down 1 on a loss. Money changes only
// on a win.
void DragonBoatView::ApplyResult(DaughterRecord& record, bool won) {
    for (int32_t i = 0; i < kRewardedAttributes; ++i) {
        if (won)
            record.attributes.Add(i, kWinAttributeGain);
        else
            record.attributes.Subtract(i, kLossAttributeCost);
    }
    if (won) record.attributes.Add(AttributeSheet::Money, kWinMoney);
}

unsigned char DragonBoatView::Initialize() {
    CreateFont();
    ReadDaughter();
    // Enable indexes kSignKeys with this value and does not check it again, so it must be in range
    // from here on.
    guardian = std::clamp(guardian, 0, static_cast<int32_t>(std::size(kSignKeys)) - 1);
    // The cast keeps the fraction of a step. Whole-number division could shorten the step, and the
    // rival would then need more steps than its pace says.
    rivalStep = static_cast<double>(kCourseLength) / RivalPace(luckLevel);
    strokeLength = static_cast<double>(kCourseLength) / kStrokesPerCourse;
    rivalStepsTaken = strokesTaken = countdown = 0;
    currentSign = kNoSign;
    // Counts as spent until the first rival step shows a sign, so there is nothing to row on
    // before that.
    strokeTaken = 1;
    state = WaitingForStart;
    return 1;
}

unsigned char DragonBoatView::Exit() {
    DeleteFont();
    return 1;
}

unsigned char DragonBoatView::Enable() {
    Initialize();
    if (integration->MusicPlays()) integration->cdPlayer.PlayTrack(kBoatTrack);

    signs[kLeftSign] = CreateGameAnim(kSharedAnimSet, qel::platform::Big5(kSignKeys[guardian].left));
    signs[kRightSign] = CreateGameAnim(kSharedAnimSet, qel::platform::Big5(kSignKeys[guardian].right));
    successAnim = CreateGameAnim(kSharedAnimSet, qel::platform::Big5("小遊戲_成功"));
    failureAnim = CreateGameAnim(kSharedAnimSet, qel::platform::Big5("小遊戲_失敗"));

    upperBankSprite = CreateGameSprite(kGamePicGroup, qel::platform::Big5("小遊戲_龍舟_上岸"), kUpperBankX, kUpperBankY,
                                       kBankZ, &upperBankPic);
    pQOSB->SetMask(upperBankSprite, false);
    pQOSB->SetSpriteVisible(upperBankSprite, true);
    lowerBankSprite = CreateGameSprite(kGamePicGroup, qel::platform::Big5("小遊戲_龍舟_下岸"), kLowerBankX, kLowerBankY,
                                       kBankZ, &lowerBankPic);
    pQOSB->SetMask(lowerBankSprite, false);
    pQOSB->SetSpriteVisible(lowerBankSprite, true);

    river = CreateGameAnim(kCourseAnimSet, qel::platform::Big5("小遊戲_龍舟_河流"));
    ownBoat = CreateGameAnim(kCourseAnimSet, qel::platform::Big5("小遊戲_龍舟_芮船"));
    rivalBoat = CreateGameAnim(kCourseAnimSet, qel::platform::Big5("小遊戲_龍舟_他船"));
    // The river and both boats are already moving behind the start prompt; only the steps along
    // the course wait for the race to begin.
    for (QelGuider* anim : {&river, &ownBoat, &rivalBoat}) integration->ActiveAnim(*anim);

    ShowStartPrompt();

    pQOSB->Redraw(true, true);
    return 1;
}

unsigned char DragonBoatView::Disable() {
    for (QelGuider* anim : {&river, &ownBoat, &rivalBoat, &signs[0], &signs[1], &successAnim, &failureAnim})
        integration->DestroyAnim(*anim);
    // Both bank sprites go before the pictures they were made with.
    pQOSB->RemoveSprite(upperBankSprite);
    pQOSB->RemoveSprite(lowerBankSprite);
    RemoveFrame();
    pQOSB->RemovePic(upperBankPic);
    pQOSB->RemovePic(lowerBankPic);
    return 1;
}

unsigned char DragonBoatView::OnTimer(uint32_t timerId) {
    GameView::OnTimer(timerId);
    if (timerId != kTimerId) return 1;
    // A step sets the countdown and the same tick already takes one off, so steps lie exactly
    // kTicksPerStep ticks apart: with 10, a step on tick 0 is followed by one on tick 10. The
    // finish is looked at only at these moments, so a stroke made in the interval after the
    // rival's last step can still win the race.
    if (countdown <= 0 && state == Racing) {
        // Her boat is checked first: crossing on the same tick as the rival still wins.
        if (Crossed(strokesTaken, strokeLength)) {
            // Finish has already left the view when it comes back, so the handler must return
            // without reaching the drawing below.
            Finish(true);
            return 1;
        }
        if (Crossed(rivalStepsTaken, rivalStep)) {
            Finish(false);
            return 1;
        }
        RivalStep();
    }
    // Held at 0 outside the race, where nothing reads it, so a long wait cannot run it down.
    if (countdown > 0) --countdown;
    // The integration steps every running animation once a tick after this handler, in the
    // result's wait too; stepping the sets here as well would play them at twice the speed.
    pQOSB->DrawToScreen(0, 0);
    return 1;
}

void DragonBoatView::RivalStep() {
    ++rivalStepsTaken;
    countdown = kTicksPerStep;
    // Before the first step there is no sign, and kNoSign must not be used as an index. The old
    // sign is stopped before the new one starts because both may be the same animation, which the
    // other order would leave stopped.
    if (currentSign != kNoSign) integration->DeactiveAnim(signs[currentSign]);
    currentSign = std::rand() % 2;
    integration->ActiveAnim(signs[currentSign]);
    // Opens one stroke for this sign, and a stroke not used by the next step is lost. strokesTaken
    // can therefore never exceed rivalStepsTaken.
    strokeTaken = 0;
    integration->MoveAnim(rivalBoat, BoatX(rivalStepsTaken, rivalStep), kRivalBoatY, 0);
    pQOSB->Redraw(true, false);
    qel::platform::Trace("boat sign " + std::to_string(rivalStepsTaken) + " " + SideName(currentSign));
}

void DragonBoatView::Row(int32_t side) {
    // A wrong button costs nothing here: it leaves strokeTaken at 0, so the right one still counts
    // until the next rival step. A second press after a stroke is ignored.
    if (strokeTaken || currentSign != side) return;
    ++strokesTaken;
    integration->MoveAnim(ownBoat, BoatX(strokesTaken, strokeLength), kOwnBoatY, 1);
    pQOSB->DrawToScreen(0, 0);
    strokeTaken = 1;
    PlayEffect(SoundEffect::Drum);
    qel::platform::Trace("boat stroke " + std::to_string(strokesTaken) + " on sign " +
                         std::to_string(rivalStepsTaken));
}

void DragonBoatView::Finish(bool won) {
    DaughterRecord& d = integration->daughter;
    // A copy, because d refers to the live record: after ApplyResult the old values would be gone
    // and ShowChanges would have nothing to compare with.
    const AttributeSheet before = d.attributes;
    ApplyResult(d, won);
    qel::platform::Trace(std::string("boat result ") + (won ? "won" : "lost") + " strokes " +
                         std::to_string(strokesTaken) + " rival " + std::to_string(rivalStepsTaken));
    qel::platform::Trace(std::string("boat reward attributes ") + (won ? "+5 money +300" : "-1") + " money now " +
                         std::to_string(d.attributes.money));
    pQOSB->SetSpriteVisible(upperBankSprite, false);
    pQOSB->SetSpriteVisible(lowerBankSprite, false);
    // Stopped rather than only hidden: nothing of the course needs its ticks any more.
    for (QelGuider* anim : {&river, &ownBoat, &rivalBoat, &signs[0], &signs[1]}) integration->DeactiveAnim(*anim);
    integration->ActiveAnim(won ? successAnim : failureAnim);
    ShowChanges(before, d.attributes);
    PlayEffect(won ? SoundEffect::Win : SoundEffect::Lose);
    pQOSB->Redraw(true, false);
    // Must be set before the wait, during which ticks still arrive: with the state left at Racing,
    // OnTimer could call Finish again and apply the result twice.
    state = Finished;
    integration->WaitTime(kResultMs);
    // Leaving disables this view: nothing of it may be touched afterwards.
    integration->PopStatus(1);
}

unsigned char DragonBoatView::OnLButtonDown(uint32_t, int32_t, int32_t) {
    if (CloseHelpPage()) return 0;  // the click only closes the help page
    // The starting click only changes the state and is not a stroke. The first sign comes with the
    // next game tick, as the countdown is still 0.
    if (state == WaitingForStart) {
        HideMessage();
        state = Racing;
        qel::platform::Trace("boat start luck " + std::to_string(luckLevel) + " pace " +
                             std::to_string(RivalPace(luckLevel)));
        pQOSB->Redraw(true, true);
    } else if (state == Racing) {
        Row(kLeftSign);
    }
    return 0;
}

unsigned char DragonBoatView::OnRButtonDown(uint32_t, int32_t, int32_t) {
    if (CloseHelpPage()) return 0;  // the click only closes the help page
    // Unlike the left button, the right one does not start the race and does nothing while the
    // prompt is up.
    if (state == Racing) Row(kRightSign);
    return 0;
}

// Keys are taken, so they never reach anything else. The arrows (and the pad's shoulders) are the
// two buttons, Enter starts; F1 opens the help page before the start.
unsigned char DragonBoatView::OnKeyDown(uint32_t key, int32_t repeat, int32_t flags) {
    if (!OnHelpKey(key, repeat, flags) || IsHeldRepeat(flags)) return 0;
    // Once the race is on, a choose key no longer stands for the left button, so it cannot row on
    // left signs.
    if (key == VK_LEFT || (IsChooseKey(key) && state == WaitingForStart)) OnLButtonDown(MK_LBUTTON, 0, 0);
    if (key == VK_RIGHT) OnRButtonDown(MK_RBUTTON, 0, 0);
    return 0;
}
