/*
 * Runs a timed reaction game: a sign jumps between ten places and the player must hit its place by
 * mouse, keyboard or pad before it moves on. Enable resets the round and builds the sprites; a
 * click, Enter or the pad's A then starts play. From there OnTimer drives the round: it counts
 * ticks, has PlaceNote move the sign when the pause runs out, and calls Finish at the limit.
 * Clicks and keys both end up as a side and a row in Play, which compares them with the sign's
 * place. The state field decides which of these act.
 */
#include "game/minigames/ZitherView.h"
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
constexpr unsigned char kZitherTrack = music_tracks::kZither;
constexpr uint32_t kBoardPicGroup = 5;
constexpr uint32_t kSharedPicGroup = 8;
constexpr uint32_t kSharedAnimSet = 3;

constexpr long kBackgroundZ = 90000;
constexpr long kNoteZ = 10000;


// Click zones: row r spans y in (120 + 46r, 166 + 46r]; within it side s spans x in
// (55 + 52r + 266s, 321 + 52r + 266s]; only the 32 x 32 square at the zone's top left catches.
constexpr int32_t kZoneTop = 120, kRowStep = 46, kRowHeight = 46;
// These offsets, like the top and row step above, repeat the numbers in NoteX and NoteY. Change
// both together, or the catching squares drift away from the drawn sign.
constexpr int32_t kZoneLeft = 55, kRowShift = 52, kSideStep = 266, kSideWidth = 266;
constexpr int32_t kSquare = 32;
// One row and one side more than PlaceNote uses, so a click on a square out there reaches Play and
// sounds as a wrong place.
constexpr int32_t kZoneRows = 6, kZoneSides = 3;

struct Reward {
    int32_t attributeDelta;  // to each of attributes 0..5
    int32_t moneyPerNote;
};
constexpr Reward kSuccessReward{5, 10};
constexpr Reward kFailureReward{-1, 2};

}  // namespace

QAF_BEGIN_MESSAGE_MAP(ZitherView, QelWnd)
    QafOnMouse<&ZitherView::OnLButtonDown>(WM_LBUTTONDOWN),
    QafOnMouse<&GameView::OnUnusedButton>(WM_RBUTTONDOWN),
    QafOnKey<&ZitherView::OnKeyDown>(WM_KEYDOWN),
    QafOnTimer<&GameView::OnTimer>(),
QAF_END_MESSAGE_MAP()

int32_t ZitherView::NotePause(int32_t luck, int32_t r) {
    return minigame_rules::LuckPause(luck, r);
}

// Finds the row from y first, because the left edge of the zones depends on it. A click at (380,
// 180) misses row 0, which ends at 166, and falls in row 1 with top 166; side 0 there spans 107 to
// 373, so side 1 with left 373 takes it, 7 pixels into its square.
bool ZitherView::NoteAt(int32_t x, int32_t y, int32_t& side, int32_t& row) {
    for (int32_t r = 0; r < kZoneRows; ++r) {
        const int32_t top = kZoneTop + kRowStep * r;
        if (y <= top || y > top + kRowHeight) continue;
        // Rows do not overlap: only this one can hold the click.
        if (y > top + kSquare) return false;
        for (int32_t s = 0; s < kZoneSides; ++s) {
            const int32_t left = kZoneLeft + kRowShift * r + kSideStep * s;
            if (x <= left || x > left + kSideWidth) continue;
            if (x > left + kSquare) return false;
            side = s;
            row = r;
            return true;
        }
        // Reached when x lies left of the row's first zone or right of its last.
        return false;
    }
    return false;
}

// The division drops the remainder: 7 shown needs 4 caught, 8 needs 5. With no note shown the
// result is a failure, as 0 is not more than 0.
bool ZitherView::Succeeds(int32_t shown, int32_t caughtCount) { return caughtCount > shown / 2; }

bool ZitherView::ApplyResult(DaughterRecord& record, int32_t shown, int32_t caughtCount) {
    const bool success = Succeeds(shown, caughtCount);
    const Reward& reward = success ? kSuccessReward : kFailureReward;
    AttributeSheet& sheet = record.attributes;
    // The sign of the delta picks the call, so both Add and Subtract are given a positive amount.
    for (int32_t i = AttributeSheet::Virtue; i <= AttributeSheet::Charm; ++i) {
        if (reward.attributeDelta >= 0)
            sheet.Add(i, reward.attributeDelta);
        else
            sheet.Subtract(i, -reward.attributeDelta);
    }
    // Paid on failure too: 6 notes caught bring 60 on success and 12 otherwise.
    sheet.Add(AttributeSheet::Money, reward.moneyPerNote * caughtCount);
    return success;
}

bool ZitherView::IsNoteVisible() const { return pQOSB && pQOSB->IsSpriteVisible(noteSprite) == 1; }

unsigned char ZitherView::Initialize() {
    CreateFont();
    ReadDaughter();
    noteSide = noteRow = 0;
    // A countdown of 0 makes the first tick of play place a note at once.
    notesShown = notesCaught = ticksUsed = countdown = 0;
    caught = 0;
    state = kWaiting;
    return 1;
}

unsigned char ZitherView::Exit() {
    DeleteFont();
    return 1;
}

unsigned char ZitherView::Enable() {
    Initialize();
    cursor.Reset();
    if (integration->MusicPlays()) integration->cdPlayer.PlayTrack(kZitherTrack);

    successAnim = CreateGameAnim(kSharedAnimSet, qel::platform::Big5("小遊戲_成功"));
    failureAnim = CreateGameAnim(kSharedAnimSet, qel::platform::Big5("小遊戲_失敗"));

    backgroundSprite = CreateGameSprite(kBoardPicGroup, qel::platform::Big5("小遊戲_古箏_底圖"), 0, 0, kBackgroundZ,
                                        &backgroundPic);
    pQOSB->SetMask(backgroundSprite, false);
    pQOSB->SetSpriteVisible(backgroundSprite, true);
    noteSprite = CreateGameSprite(kSharedPicGroup, qel::platform::Big5("共用_音樂_指示符號"), NoteX(0, 0), NoteY(0),
                                  kNoteZ, &notePic);
    pQOSB->SetMask(noteSprite, true);
    pQOSB->SetSpriteVisible(noteSprite, false);

    CreateCountdown(kGameTicks - ticksUsed);
    ShowStartPrompt();

    pQOSB->Redraw(true, true);
    return 1;
}

unsigned char ZitherView::Disable() {
    integration->DestroyAnim(successAnim);
    integration->DestroyAnim(failureAnim);
    // The sprites go before the pictures they were created with, so none is left showing a removed
    // picture.
    pQOSB->RemoveSprite(backgroundSprite);
    pQOSB->RemoveSprite(noteSprite);
    cursor.Remove(*pQOSB);
    RemoveFrame();
    pQOSB->RemovePic(backgroundPic);
    pQOSB->RemovePic(notePic);
    return 1;
}

void ZitherView::ShowCountdown() {
    SetCountdown(kGameTicks - ticksUsed);
}

// One sprite serves for every note, so a note not caught in time is simply moved and stays counted
// in notesShown as a miss. Clearing caught opens the new note for Play. The draws run pause, side,
// row; another order would give different notes for the same random seed.
void ZitherView::PlaceNote() {
    countdown = NotePause(luckLevel, std::rand() % 100);
    noteSide = std::rand() % kSides;
    caught = 0;
    ++notesShown;
    noteRow = std::rand() % kRows;
    pQOSB->MoveSprite(noteSprite, NoteX(noteSide, noteRow), NoteY(noteRow));
    pQOSB->SetSpriteVisible(noteSprite, true);
    pQOSB->RedrawSprite(noteSprite, false);
    qel::platform::Trace("zither note " + std::to_string(notesShown) + " at " + std::to_string(noteSide) + " " +
                         std::to_string(noteRow) + " pause " + std::to_string(countdown));
}

void ZitherView::Finish() {
    cursor.Hide(*pQOSB);
    pQOSB->SetSpriteVisible(backgroundSprite, false);
    pQOSB->SetSpriteVisible(noteSprite, false);
    pQOSB->SetSpriteVisible(countdownSprite, false);
    DaughterRecord& record = integration->daughter;
    // A copy, taken before ApplyResult changes the record, so that ShowChanges has both the old
    // and the new values.
    const AttributeSheet before = record.attributes;
    const int32_t moneyBefore = before.money;
    const bool success = ApplyResult(record, notesShown, notesCaught);
    integration->ActiveAnim(success ? successAnim : failureAnim);
    ShowChanges(before, record.attributes);
    PlayEffect(success ? SoundEffect::Win : SoundEffect::Lose);
    pQOSB->Redraw(true, true);
    // Must be set before the wait below, during which ticks still arrive: in the playing state the
    // next one would be past the limit and enter Finish again, paying twice.
    state = kFinished;
    qel::platform::Trace(std::string("zither result ") + (success ? "success" : "failure") + " caught " +
                         std::to_string(notesCaught) + " of " + std::to_string(notesShown) + " money +" +
                         std::to_string(record.attributes.money - moneyBefore));
    // The integration keeps stepping the result animation on every tick of the wait.
    integration->WaitTime(kResultMs);
    integration->PopStatus(1);
}

unsigned char ZitherView::OnTimer(uint32_t timerId) {
    GameView::OnTimer(timerId);
    if (timerId != kTimerId) return 1;
    if (state == kPlaying) {
        ++ticksUsed;
        if (ticksUsed >= kGameTicks) {
            // Leaving disables this view: nothing of it may be touched afterwards.
            Finish();
            return 1;
        }
        ShowCountdown();
        pQOSB->RedrawSprite(countdownSprite, false);
        // Placing comes before the decrement, so a pause of 20 drawn on tick 1 is down to 0 after
        // tick 20 and the next note comes on tick 21. Catching a note does not shorten the pause.
        if (countdown <= 0) PlaceNote();
        --countdown;
    }
    // The integration steps every running animation once a tick after this handler, in the
    // result's wait too; stepping the sets here as well would play them at twice the speed.
    pQOSB->DrawToScreen(0, 0);
    return 1;
}

unsigned char ZitherView::OnLButtonDown(uint32_t, int32_t x, int32_t y) {
    if (CloseHelpPage()) return 1;  // the click only closes the help page
    // The starting click is used up here, wherever it falls, and is not tested against the
    // squares.
    if (state == kWaiting) {
        HideMessage();
        state = kPlaying;
        qel::platform::Trace("zither start luck " + std::to_string(luckLevel));
        pQOSB->Redraw(true, true);
        return 1;
    }
    int32_t side = 0, row = 0;
    if (NoteAt(x, y, side, row)) Play(side, row);
    return 1;
}

namespace {

// The number keys in the order of the places they play: the left places of strings 1..5, then
// the right ones.
constexpr char kPlaceKeys[ZitherView::kSides * ZitherView::kRows + 1] = "1234567890";

// A pad face button: which place of the cursor's string it plays (-1: the cursor's own).
struct FaceButton {
    uint32_t code;
    int32_t side;
};
constexpr FaceButton kFaceButtons[] = {
    {VK_GAMEPAD_A, -1}, {VK_GAMEPAD_Y, -1}, {VK_GAMEPAD_X, 0}, {VK_GAMEPAD_B, 1}};

const FaceButton* FaceButtonOf(uint32_t code) {
    const FaceButton* found =
        std::find_if(std::begin(kFaceButtons), std::end(kFaceButtons), [code](const FaceButton& b) { return b.code == code; });
    return found == std::end(kFaceButtons) ? nullptr : found;
}

}  // namespace

bool ZitherView::PlaceOfKey(uint32_t key, int32_t& side, int32_t& row) {
    // The end leaves out the string's closing zero, so key code 0 matches nothing.
    const char* end = kPlaceKeys + kSides * kRows;
    const char* found = std::find(kPlaceKeys, end, static_cast<char>(key));
    // The cast to char drops the high bits, so a code such as 0x131 would pass for '1' without the
    // range test.
    if (key > 0x7F || found == end) return false;
    // Five keys to a side: '8' has index 7, which gives side 1 and row 2.
    const int32_t index = static_cast<int32_t>(found - kPlaceKeys);
    side = index / kRows;
    row = index % kRows;
    return true;
}

bool ZitherView::TakesPadKey(uint32_t code) const { return FaceButtonOf(code) != nullptr; }

unsigned char ZitherView::OnKeyDown(uint32_t key, int32_t repeat, int32_t flags) {
    if (!OnHelpKey(key, repeat, flags)) return 0;
    // Comes before the held-key test, so holding an arrow keeps moving the cursor.
    if (state == kPlaying && cursor.Step(*pQOSB, key)) return 0;
    int32_t side = 0, row = 0;
    const bool numbered = PlaceOfKey(key, side, row);
    const FaceButton* button = FaceButtonOf(key);
    if (!numbered && !button && !IsChooseKey(key)) return 1;
    // A held key plays once, as a held button does.
    if (IsHeldRepeat(flags)) return 0;
    // Number keys and the other face buttons are swallowed without starting the round. The
    // position passed is a dummy, as the waiting branch ignores it.
    if (state == kWaiting) {
        // Enter, or the pad's A, is the start click.
        if (IsChooseKey(key) || key == VK_GAMEPAD_A) OnLButtonDown(MK_LBUTTON, 0, 0);
        return 0;
    }
    if (state != kPlaying) return 0;
    // Each case leaves the place to play in the cursor, from which Play is then called. With the
    // cursor on row 3, the pad's B moves it to side 1, row 3.
    if (numbered)
        cursor.MoveTo(*pQOSB, side, row);
    else if (button && button->side >= 0)
        cursor.MoveTo(*pQOSB, button->side, cursor.GetRow());
    else
        cursor.Show(*pQOSB);
    Play(cursor.GetColumn(), cursor.GetRow());
    return 0;
}

void ZitherView::Play(int32_t side, int32_t row) {
    // Before the first note there is nothing to catch.
    if (state != kPlaying || caught || notesShown == 0) return;
    // A wrong place costs nothing but the sound: the note stays up and can still be caught until
    // the next one replaces it.
    if (side != noteSide || row != noteRow) {
        PlayEffect(SoundEffect::Wrong);
        return;
    }
    // Keeps the same note from counting twice; further hits are ignored silently until PlaceNote
    // clears the flag.
    caught = 1;
    ++notesCaught;
    PlayEffect(ZitherNote(row));
    pQOSB->SetSpriteVisible(noteSprite, false);
    pQOSB->RedrawSprite(noteSprite, false);
    qel::platform::Trace("zither caught " + std::to_string(notesCaught) + " of " + std::to_string(notesShown));
}
