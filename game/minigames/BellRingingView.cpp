/*
 * Runs a timed game in which a sign appears over one of nine bells and has to be struck before it
 * moves on. Enable resets the counters and builds the sprites, a click or choose key starts play,
 * and from then on OnTimer drives everything: it counts the ticks, places signs and at the end
 * writes the result and leaves. Mouse and keyboard both end in Strike, which compares the chosen
 * bell with the one PlaceSign drew. The state field decides what input and ticks may do, and
 * signsShown and signsStruck alone carry the score to ApplyResult.
 */
#include "game/minigames/BellRingingView.h"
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
constexpr unsigned char kBellTrack = music_tracks::kPromotion;
constexpr uint32_t kBoardPicGroup = 6;
constexpr uint32_t kSharedPicGroup = 8;
constexpr uint32_t kBellAnimSet = 2;

constexpr long kBackgroundZ = 70000;
constexpr long kNoteZ = 10000;


// The bells' animations, bell (3 × row + column) first: A9 at the top left down to A1.
constexpr const char* kBellKeys[BellRingingView::kBellColumns * BellRingingView::kBellRows] = {
    "晉升_敲鐘_A9", "晉升_敲鐘_A8", "晉升_敲鐘_A7", "晉升_敲鐘_A6", "晉升_敲鐘_A5",
    "晉升_敲鐘_A4", "晉升_敲鐘_A3", "晉升_敲鐘_A2", "晉升_敲鐘_A1",
};

// Hit zones: bell (c, r) strikes for x in (150 + 125c, 220 + 125c] and y in (50 + 120r, 125 + 120r],
// that is from 19 pixels left of its note sign to 50 right, and 24 above it to 50 below.
constexpr int32_t kZoneLeft = 150, kZoneStepX = 125, kZoneHitRight = 70;
constexpr int32_t kZoneTop = 50, kZoneStepY = 120, kZoneHitBottom = 75;
constexpr int32_t kZoneRightLimit = 795;
// One more than the bells each way. BellAt therefore also finds places past the last bell, x 526
// to 595 or y 411 to 485; PlaceSign never puts a sign there, so striking one while a sign waits
// counts as wrong.
constexpr int32_t kZoneCells = 4;

}  // namespace

QAF_BEGIN_MESSAGE_MAP(BellRingingView, QelWnd)
    QafOnMouse<&BellRingingView::OnLButtonDown>(WM_LBUTTONDOWN),
    QafOnMouse<&GameView::OnUnusedButton>(WM_RBUTTONDOWN),
    QafOnKey<&BellRingingView::OnKeyDown>(WM_KEYDOWN),
    QafOnTimer<&GameView::OnTimer>(),
QAF_END_MESSAGE_MAP()

int32_t BellRingingView::SignPause(int32_t luck, int32_t r) {
    return minigame_rules::LuckPause(luck, r);
}

// The left and top edges are exclusive, the right and bottom ones inclusive. For (300, 200),
// column 0 ends at 220 and column 1 covers 276 to 345; row 0 ends at 125 and row 1 covers 171 to
// 245, so the result is bell (1, 1). On false, column and row are left unchanged.
bool BellRingingView::BellAt(int32_t x, int32_t y, int32_t& column, int32_t& row) {
    if (x < kZoneLeft || x > kZoneRightLimit || y < kZoneTop) return false;
    for (int32_t c = 0; c < kZoneCells; ++c) {
        const int32_t left = kZoneLeft + kZoneStepX * c;
        if (x <= left || x > left + kZoneHitRight) continue;
        for (int32_t r = 0; r < kZoneCells; ++r) {
            const int32_t top = kZoneTop + kZoneStepY * r;
            if (y <= top || y > top + kZoneHitBottom) continue;
            column = c;
            row = r;
            return true;
        }
    }
    return false;
}

bool BellRingingView::Passes(int32_t shown, int32_t struckCount) {
    return minigame_rules::PassesPromotion(shown, struckCount);
}

bool BellRingingView::ApplyResult(DaughterRecord& record, int32_t shown, int32_t struckCount) {
    return minigame_rules::ApplyPromotionResult(record, shown, struckCount);
}

// The compositor pointer is tested first, so the answer is false while there is none.
bool BellRingingView::IsNoteVisible() const { return pQOSB && pQOSB->IsSpriteVisible(noteSprite) == 1; }

unsigned char BellRingingView::Initialize() {
    CreateFont();
    ReadDaughter();
    noteColumn = noteRow = 0;
    // With countdown at 0, the first tick of play places a sign at once.
    signsShown = signsStruck = ticksUsed = countdown = 0;
    struck = 0;
    state = kWaiting;
    return 1;
}

unsigned char BellRingingView::Exit() {
    DeleteFont();
    return 1;
}

unsigned char BellRingingView::Enable() {
    // Has to come before the countdown is created below, which is worked out from ticksUsed.
    Initialize();
    cursor.Reset();
    if (integration->MusicPlays()) integration->cdPlayer.PlayTrack(kBellTrack);

    backgroundSprite = CreateGameSprite(kBoardPicGroup, qel::platform::Big5("晉升_敲鐘_底圖"), 0, 0, kBackgroundZ,
                                        &backgroundPic);
    pQOSB->SetMask(backgroundSprite, false);
    noteSprite = CreateGameSprite(kSharedPicGroup, qel::platform::Big5("共用_音樂_指示符號"), NoteX(0), NoteY(0), kNoteZ,
                                  &notePic);
    pQOSB->SetMask(noteSprite, true);
    pQOSB->SetSpriteVisible(noteSprite, false);
    CreateCountdown(kGameTicks - ticksUsed);
    ShowStartPrompt();

    for (size_t i = 0; i < bells.size(); ++i) {
        bells[i] = CreateGameAnim(kBellAnimSet, qel::platform::Big5(kBellKeys[i]));
        integration->ShowAnim(bells[i], 1);
    }
    pQOSB->Redraw(true, true);
    return 1;
}

unsigned char BellRingingView::Disable() {
    for (QelGuider& bell : bells) integration->DestroyAnim(bell);
    pQOSB->RemoveSprite(backgroundSprite);
    pQOSB->RemoveSprite(noteSprite);
    cursor.Remove(*pQOSB);
    RemoveFrame();
    // The pictures go after the sprites that were made from them.
    pQOSB->RemovePic(backgroundPic);
    pQOSB->RemovePic(notePic);
    return 1;
}

void BellRingingView::ShowCountdown() {
    SetCountdown(kGameTicks - ticksUsed);
}

void BellRingingView::PlaceSign() {
    // The draw of 0 to 99 is the range SignPause expects.
    countdown = SignPause(luckLevel, std::rand() % 100);
    noteColumn = std::rand() % kBellColumns;
    noteRow = std::rand() % kBellRows;
    // Opens the new sign to one strike. An earlier sign that was not struck simply moves here; it
    // stays counted in signsShown and so counts as missed.
    struck = 0;
    ++signsShown;
    pQOSB->MoveSprite(noteSprite, NoteX(noteColumn), NoteY(noteRow));
    pQOSB->SetSpriteVisible(noteSprite, true);
    pQOSB->RedrawSprite(noteSprite, false);
    qel::platform::Trace("bell sign " + std::to_string(signsShown) + " at " + std::to_string(noteColumn) + " " +
                         std::to_string(noteRow));
}

unsigned char BellRingingView::OnTimer(uint32_t timerId) {
    GameView::OnTimer(timerId);
    if (timerId != kTimerId) return 1;
    if (state == kPlaying) {
        ++ticksUsed;
        // Tested before a sign can be placed, so the last tick never adds a sign that nobody has
        // time to strike.
        if (ticksUsed >= kGameTicks) {
            // Leaving kPlaying keeps a later tick from writing the result, and raising the rank, a
            // second time.
            state = kFinished;
            const bool passed = ApplyResult(integration->daughter, signsShown, signsStruck);
            qel::platform::Trace(std::string("bell result ") + (passed ? "passed" : "failed") + " struck " +
                                 std::to_string(signsStruck) + " of " + std::to_string(signsShown) + " rank " +
                                 std::to_string(integration->daughter.court.rank));
            // Leaving disables this view: nothing of it may be touched afterwards.
            integration->PopStatus(1);
            return 1;
        }
        ShowCountdown();
        pQOSB->RedrawSprite(countdownSprite, false);
        // Placing comes before the decrement, so signs stand exactly one pause apart: a pause of 5
        // set in tick 1 reaches 0 at the end of tick 5, and the next sign comes in tick 6.
        if (countdown <= 0) PlaceSign();
        --countdown;
    }
    // The integration steps every running animation once a tick after this handler, in the
    // result's wait too; stepping the sets here as well would play them at twice the speed.
    pQOSB->DrawToScreen(0, 0);
    return 1;
}

unsigned char BellRingingView::OnLButtonDown(uint32_t, int32_t x, int32_t y) {
    if (CloseHelpPage()) return 1;  // the click only closes the help page
    // The position of the starting click is not looked at, which lets OnKeyDown start the game by
    // calling this with 0, 0.
    if (state == kWaiting) {
        HideMessage();
        state = kPlaying;
        // The note sign shows once the first tick has placed it, so it never stands where no sign is.
        qel::platform::Trace("bell start");
        pQOSB->Redraw(true, true);
        return 1;
    }
    int32_t column = 0, row = 0;
    if (BellAt(x, y, column, row)) Strike(column, row);
    return 1;
}

// The digits run along the rows: '6' gives 5, so column 5 % 3 = 2 and row 5 / 3 = 1.
bool BellRingingView::BellOfKey(uint32_t key, int32_t& column, int32_t& row) {
    if (key < '1' || key > '9') return false;
    column = static_cast<int32_t>(key - '1') % kBellColumns;
    row = static_cast<int32_t>(key - '1') / kBellColumns;
    return true;
}

unsigned char BellRingingView::OnKeyDown(uint32_t key, int32_t repeat, int32_t flags) {
    if (!OnHelpKey(key, repeat, flags)) return 0;
    // Comes before the test for held keys, so a held arrow is passed to the cursor on each repeat
    // while a held strike key is ignored.
    if (state == kPlaying && cursor.Step(*pQOSB, key)) return 0;
    int32_t column = 0, row = 0;
    const bool numbered = BellOfKey(key, column, row);
    if (!numbered && !IsChooseKey(key)) return 1;
    // A held key strikes once, as a held button does.
    if (IsHeldRepeat(flags)) return 0;
    if (state == kWaiting) {
        // Only a choose key starts the game; a number key pressed while waiting is taken but does
        // nothing.
        if (!numbered) OnLButtonDown(MK_LBUTTON, 0, 0);
        return 0;
    }
    if (state != kPlaying) return 0;
    // A number key brings the cursor along to its bell, so both kinds of key can strike at the
    // cursor's place below.
    if (numbered)
        cursor.MoveTo(*pQOSB, column, row);
    else
        cursor.Show(*pQOSB);
    Strike(cursor.GetColumn(), cursor.GetRow());
    return 0;
}

void BellRingingView::Strike(int32_t column, int32_t row) {
    // Before the first sign there is nothing to strike.
    if (state != kPlaying || struck || signsShown == 0) return;
    // A wrong bell costs only the sound: the sign stays and can still be struck until the next one
    // is placed.
    if (column != noteColumn || row != noteRow) {
        PlayEffect(SoundEffect::Wrong);
        return;
    }
    integration->ActiveAnim(bells[static_cast<size_t>(kBellColumns * row + column)]);
    PlayEffect(SoundEffect::Bell);
    struck = 1;
    ++signsStruck;
    // The sign goes out at once but countdown is left alone, so a quick strike does not bring the
    // next sign any sooner.
    pQOSB->SetSpriteVisible(noteSprite, false);
    pQOSB->RedrawSprite(noteSprite, false);
    qel::platform::Trace("bell struck " + std::to_string(signsStruck) + " of " + std::to_string(signsShown));
}
