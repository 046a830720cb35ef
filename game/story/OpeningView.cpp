/*
 * Runs the opening as numbered scenes, lets the player choose a guardian and starts the new game
 * with it. OnTimer counts the current scene down and calls PlayScene for the next one until the
 * choice scene, which waits for a click or key instead; OnLButtonDown then sets up the game and
 * plays the leaving scene. The handlers share scene, busy, countdown and scroll: busy keeps a
 * scene from being started inside another, and countdown must be set before LayOutNarration, which
 * derives the scroll speed from it. describedGuardian links the pointer and the keyboard during
 * the choice.
 */
#include "game/story/OpeningView.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "game/content/HelpLines.h"
#include "game/content/OpeningNarration.h"
#include "game/content/RecordNames.h"
#include "game/shell/MusicTracks.h"
#include "game/sim/Hints.h"
#include "game/shell/GameIntegration.h"
#include "game/shell/Language.h"
#include "game/shell/ShownText.h"
#include "game/shell/ViewIds.h"
#include "qel/app/QafMessages.h"
#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/compositor/QelSprite.h"
#include "qel/core/QelString.h"
#include "qel/platform/TextCodec.h"
#include "qel/platform/Trace.h"
#include "qel/util/LineBreak.h"

namespace {

constexpr uint32_t kStartPicGroup = 10;
constexpr uint32_t kStartAnimSet = 5;
constexpr unsigned char kOpeningTrack = music_tracks::kOpening;
constexpr uint32_t kTimerId = 1;

// In front of the opaque background (80000), which covers the narration's band, and behind
// every other picture.
constexpr long kTextDepth = 75000;
constexpr long kFocusDepth = 9000;  // the focus frame: in front of the arrows (10000), behind the help page
// The cue that Escape skips the opening: bottom right, light ink on the dark scenes.
constexpr long kSkipCueRight = 640 - 8, kSkipCueY = 480 - 16 - 6;
constexpr long kLineX = 10;
constexpr long kLineHeight = 20;
constexpr long kLinesStartY = 480;
// Lines vanish once they would rise to this height: the narration keeps to the screen's bottom.
constexpr long kLinesTopY = 320;
// The guardian's description: centred lines under the apparition, on the dark band of the screen.
constexpr long kDescriptionTopY = 350;
constexpr long kDescriptionLineStep = 26;
constexpr long kDescriptionBytes = 76;
constexpr long kScreenWidth = 640;
constexpr long kGlyphByteWidth = 8;
// 76 bytes at 8 pixels each make 608 pixels, which leaves 16 pixels free on either side of the 640
// pixel screen.
constexpr long kDescriptionWidth = kDescriptionBytes * kGlyphByteWidth;

// One picture of the opening with its first position. A greater depth lies farther back: the
// animals' close-ups at 500000 are covered by the background at 80000 until scene 3 hides it,
// while the black picture at 0 covers everything, the text included.
struct PictureRow {
    const char* key;  // UTF-8
    long depth;
    bool mask;
    long x, y;
};

// In the order of OpeningView::Picture.
constexpr PictureRow kPictures[OpeningView::kPictureCount] = {
    {"開頭_底圖", 80000, false, 0, 0},
    {"開頭_蟠桃特寫", 10000, false, 192, 0},
    {"開頭_靈龜特寫", 500000, false, 140, 300},
    {"開頭_玉兔特寫", 500000, false, 0, 0},
    {"開頭_仙鶴特寫", 500000, false, 70, 150},
    {"開頭_顯靈", 30000, false, 160, 0},
    {"開頭_選擇仙鶴", 500000, false, 70, 160},
    {"開頭_選擇靈龜", 500000, false, 70, 160},
    {"開頭_選擇玉兔", 500000, false, 70, 160},
    {"開頭_睡覺_淡出", 500000, true, 192, 0},
    {"開頭_底圖_全黑", 0, false, 0, 0},
    {"開頭_偷吃_淡出", 500000, true, 192, 0},
    {"開頭_箭頭_靈龜", 10000, true, 349, 16},
    {"開頭_箭頭_玉兔", 10000, true, 283, 16},
    {"開頭_箭頭_仙鶴", 10000, true, 217, 16},
    // Under the apparition during the choice, behind the descriptions: the screen's foot is sky too.
    // (The apparition itself keeps its size: its fade draws random numbers by its area.)
    {"開頭_選擇夜空", 76000, false, 160, 320},
};

// In the order of OpeningView::Anim.
constexpr const char* kAnims[OpeningView::kAnimCount] = {
    "開頭_睡覺", "開頭_蟠桃掉落", "開頭_偷吃蟠桃", "開頭_選擇仙鶴", "開頭_選擇靈龜", "開頭_選擇玉兔",
};

// Ticks of 100 ms each scene lasts once it has set its countdown; 11 and 12 are not timed.
constexpr int32_t kSceneTicks[] = {100, 100, 80, 50, 10, 10, 50, 30, 50, 10, 300};

// The arrows in the order a click tests them, with the guardian each one chooses.
struct ArrowRow {
    OpeningView::Picture arrow;
    int32_t guardian;
};
// Guardian numbers are 0 for the crane, 1 for the turtle and 2 for the rabbit, which is neither
// the order of this table nor the order of the arrows on the screen.
constexpr ArrowRow kArrows[] = {
    {OpeningView::TurtleArrow, 1},
    {OpeningView::RabbitArrow, 2},
    {OpeningView::CraneArrow, 0},
};

// This table and the one after it are indexed by the guardian's number, so both must keep the
// order crane, turtle, rabbit.
constexpr OpeningView::Picture kSelections[] = {OpeningView::CraneSelection, OpeningView::TurtleSelection,
                                                OpeningView::RabbitSelection};
constexpr OpeningView::Anim kSelectionAnims[] = {OpeningView::CraneSelectionAnim, OpeningView::TurtleSelectionAnim,
                                                 OpeningView::RabbitSelectionAnim};

}  // namespace

QAF_BEGIN_MESSAGE_MAP(OpeningView, QelWnd)
    QafOnMouse<&OpeningView::OnLButtonDown>(WM_LBUTTONDOWN),
    QafOnMouse<&GameView::OnUnusedButton>(WM_RBUTTONDOWN),
    QafOnMouse<&OpeningView::OnMouseMove>(WM_MOUSEMOVE),
    QafOnKey<&OpeningView::OnKeyDown>(WM_KEYDOWN),
    QafOnTimer<&GameView::OnTimer>(),
QAF_END_MESSAGE_MAP()

unsigned char OpeningView::Enable() {
    scene = 0;
    busy = 0;
    // The font has to exist before the cue, the narration and the descriptions are laid out, since
    // all of them are broken or drawn with it.
    font.Create(qel::platform::Big5("標楷體"), 16, 8, 400);
    textColour[0] = 0xDF;
    textColour[1] = 0xA7;
    if (integration->MusicPlays()) integration->cdPlayer.PlayTrack(kOpeningTrack);

    for (QelGuider& line : textLines) line = pQOSB->CreateSprite(QelGuider(), kTextDepth);
    for (QelGuider& line : speechLines) line = pQOSB->CreateSprite(QelGuider(), kTextDepth);
    skipRequested = 0;
    // The cue for keyboard players, in a corner the scenes leave dark.
    skipCueSprite = pQOSB->CreateSprite(QelGuider(), kTextDepth);
    ShowText(*pQOSB, skipCueSprite, lang::Shown(kOpeningSkipCue), textColour, nullptr, &font,
             lang::Current().script, kSkipCueRight);
    pQOSB->SetTextBox(skipCueSprite, kSkipCueRight, 480 - kSkipCueY);
    // The x position comes from the width of the text already set, so that the cue ends at x 632
    // in each language.
    pQOSB->MoveSprite(skipCueSprite, kSkipCueRight - SpriteWidth(skipCueSprite), kSkipCueY);
    pQOSB->SetMask(skipCueSprite, true);

    for (size_t i = 0; i < kPictureCount; ++i) {
        const PictureRow& row = kPictures[i];
        sprites[i] = CreateGameSprite(kStartPicGroup, qel::platform::Big5(row.key), row.x, row.y, row.depth,
                                      &pictures[i]);
        pQOSB->SetMask(sprites[i], row.mask);
        // Only the background is visible at the start; the scenes show and hide the other pictures
        // as they need them.
        pQOSB->SetSpriteVisible(sprites[i], i == Background);
    }
    for (QelGuider& line : textLines) {
        pQOSB->SetMask(line, true);
        pQOSB->SetSpriteVisible(line, false);
    }
    for (QelGuider& line : speechLines) {
        pQOSB->SetMask(line, true);
        pQOSB->SetSpriteVisible(line, false);
    }
    for (QelGuider& line : descriptionLines) {
        line = pQOSB->CreateSprite(QelGuider(), kTextDepth);
        pQOSB->SetMask(line, true);
        pQOSB->SetSpriteVisible(line, false);
    }
    // -1 stands for no guardian, so the first one pointed at counts as newly described and is read
    // aloud.
    describedGuardian = -1;

    for (size_t i = 0; i < kAnimCount; ++i) anims[i] = CreateGameAnim(kStartAnimSet, qel::platform::Big5(kAnims[i]));

    // Reads the ticks of scene 0, which was set above, and must come before LayOutNarration: with
    // a countdown of zero or less the text would get a speed of 0 and not move.
    SetCountdown();
    scroll = 0;
    LayOutNarration(0);
    Repaint();
    return 1;
}

unsigned char OpeningView::Disable() {
    helpPage.Hide();
    for (QelGuider& sprite : sprites) pQOSB->RemoveSprite(sprite);
    for (QelGuider& line : textLines) pQOSB->RemoveSprite(line);
    for (QelGuider& line : speechLines) pQOSB->RemoveSprite(line);
    for (QelGuider& line : descriptionLines) pQOSB->RemoveSprite(line);
    pQOSB->RemoveSprite(skipCueSprite);
    focus.RemoveFrame(*pQOSB);
    focus.SetByKeys(false);
    // The items hold the arrows' rectangles, which mean nothing once the sprites are gone;
    // OnKeyDown fills them again from the sprites when they are needed.
    focus.SetItems({});
    for (QelGuider& picture : pictures) pQOSB->RemovePic(picture);
    for (QelGuider& anim : anims) integration->DestroyAnim(anim);
    font.Delete();
    return 1;
}

unsigned char OpeningView::OnTimer(uint32_t timerId) {
    GameView::OnTimer(timerId);
    if (timerId != kTimerId) return 1;
    // Both counters run on even while a scene is busy, so ticks handled during a fade or pause
    // already use up a countdown that was set before it.
    --countdown;
    ++scroll;
    // A requested skip waits until no scene is being played and then goes before the countdown, so
    // the jump never happens in the middle of PlayScene.
    if (skipRequested && scene < kChoiceScene && !busy) {
        SkipToChoice();
    } else if (countdown <= 0 && scene < kChoiceScene && !busy) {
        // The scene number is raised first, because SetCountdown, called inside PlayScene, looks
        // up the ticks by it.
        ++scene;
        PlayScene(scene);
    }

    const double rise = scroll * scrollSpeed;
    for (size_t i = 0; i < kTextLineCount; ++i) {
        const QelGuider& line = textLines[i];
        if (!pQOSB->IsSpriteVisible(line)) continue;
        const long offset = kLinesStartY + kLineHeight * static_cast<long>(i);
        if (rise >= offset - kLinesTopY)
            pQOSB->SetSpriteVisible(line, false);
        else
            pQOSB->MoveSprite(line, kLineX, offset - static_cast<long>(rise));
        pQOSB->RedrawSprite(line, false);
    }
    // The opening's animations run at twice the usual rate: those of the language's own set too.
    for (uint32_t slot : {kStartAnimSet, GameIntegration::kLanguageAnimSlot + kStartAnimSet}) {
        QelAnimSet& set = integration->AnimSet(slot);
        if (set.GetActAnimNum() > 0) set.TimerClick(true);
    }
    pQOSB->DrawToScreen(0, 0);
    return 1;
}

unsigned char OpeningView::OnLButtonDown(uint32_t, int32_t x, int32_t y) {
    // Tested first, so that a click on the help page cannot also choose the arrow that lies under
    // it.
    if (CloseHelpPage()) return 1;  // the click only closes the help page
    if (scene == kChoiceScene) {
        const int32_t guardian = ArrowAt(x, y);
        if (guardian < 0) return 1;
        // Takes the description off the screen before the game is set up, as the leaving scene
        // does not hide those lines itself.
        DescribeGuardian(-1);
        integration->daughter.NewGame(guardian);
        integration->TakeMusicSettingForNewGame();
        integration->growth.Begin(integration->daughter);
        qel::platform::Trace("opening guardian " + std::to_string(guardian));
        PlayEffect(SoundEffect::Click);
        // Set before PlayScene, which waits for several seconds: a further click handled meanwhile
        // finds the scene past the choice and is dropped, so the game is not begun twice.
        scene = kLeavingScene;
        PlayScene(kLeavingScene);
        return 1;
    }
    if (scene >= kChoiceScene || busy) return 1;
    SkipToChoice();
    return 1;
}

// Jumps from a scene before the choice straight to it. TidyScene has to run while scene still
// holds the old number, because it decides by that number what to hide. The apparition is shown
// here since its own scene may not have been reached.
void OpeningView::SkipToChoice() {
    qel::platform::Trace(skipRequested ? "opening skip key" : "opening skip click");
    TidyScene();
    HideTextLines(true);
    MoveAndShow(Apparition, 160, 0);
    scene = kChoiceScene;
    PlayScene(kChoiceScene);
}

// Only notes the wish. The scene in progress runs on to its end with its remaining pauses dropped,
// and the next timer tick that finds busy clear makes the jump.
void OpeningView::RequestSkip() {
    if (scene >= kChoiceScene) return;
    skipRequested = 1;
}

bool OpeningView::IsSkipCueShown() const { return skipCueSprite.IsValid() && pQOSB->IsSpriteVisible(skipCueSprite); }

// Once a skip is requested, each later pause of the scene returns at once.
void OpeningView::Pause(unsigned long ms) {
    if (skipRequested) return;
    integration->Wait(ms, VK_ESCAPE);
}

// Plays scene k from start to end, including its fades and pauses, before it returns. busy is set
// throughout, which keeps OnTimer, clicks and keys from starting another scene meanwhile. Most
// timed scenes end with a fresh countdown that says how long the result stays up.
void OpeningView::PlayScene(int32_t k) {
    busy = 1;
    qel::platform::Trace("opening scene " + std::to_string(k));
    switch (k) {
        case 1:
            Repaint();
            FadeIn(SleepFade, 192, 0, 2000);
            Pause(4000UL);
            Hide(SleepFade);
            StartAnim(SleepAnim);
            // The order matters here: the countdown gives the narration its speed, and the zeroed
            // scroll makes it start at the bottom edge instead of where the last text had got to.
            SetCountdown();
            scroll = 0;
            LayOutNarration(1);
            Repaint();
            break;
        case 2:
            StopAnim(SleepAnim);
            StartAnim(PeachFallAnim);
            Repaint();
            Pause(2000UL);
            // Set before the fade to black, so the ticks that arrive during the fade and the pause
            // count towards this scene's 80.
            SetCountdown();
            FadeIn(BlackBackground, 0, 0, 5000);
            Pause(5000UL);
            break;
        case 3:
            Hide(Background);
            StopAnim(PeachFallAnim);
            integration->ShowAnim(anims[PeachFallAnim], 0);
            // The black picture lies in front of everything at depth 0, so it must go before the
            // close-up can be seen.
            Hide(BlackBackground);
            Repaint();
            FadeIn(PeachCloseUp, 192, 0, 3000);
            Pause(5000UL);
            SetCountdown();
            break;
        case 4:
            Hide(PeachCloseUp);
            // The rabbit, the crane and the turtle join one another in scenes 4, 5 and 6 and stay
            // up together until scene 7 hides all three.
            MoveAndShow(RabbitCloseUp, 0, 0);
            Repaint();
            SetCountdown();
            break;
        case 5:
            MoveAndShow(CraneCloseUp, 70, 150);
            Repaint();
            SetCountdown();
            break;
        case 6:
            MoveAndShow(TurtleCloseUp, 140, 300);
            SetCountdown();
            scroll = 0;
            ShowSpeech();
            Repaint();
            break;
        case 7:
            HideSpeech();
            Hide(RabbitCloseUp);
            Hide(CraneCloseUp);
            Hide(TurtleCloseUp);
            Repaint();
            FadeIn(Background, 0, 0, 5000);
            Pause(5000UL);
            SetCountdown();
            break;
        case 8:
            // Scene 7 only faded the background in; here it is also made visible, so that it stays
            // when the next Repaint draws the scene.
            pQOSB->SetSpriteVisible(sprites[Background], true);
            FadeIn(EatFade, 192, 0, 3000);
            Pause(5000UL);
            Hide(EatFade);
            StartAnim(EatPeachAnim);
            SetCountdown();
            scroll = 0;
            LayOutNarration(8);
            Repaint();
            break;
        case 9:
            Hide(Background);
            StopAnim(EatPeachAnim);
            Repaint();
            break;
        case 10:
            FadeIn(Apparition, 160, 0, 3000);
            Pause(5000UL);
            pQOSB->SetSpriteVisible(sprites[Apparition], true);
            Repaint();
            SetCountdown();
            scroll = 0;
            LayOutNarration(10);
            break;
        case kChoiceScene:
            // From here on there is nothing left to skip, so the cue goes. No countdown is set
            // either: the scene lasts until a guardian is chosen.
            pQOSB->SetSpriteVisible(skipCueSprite, false);
            pQOSB->SetSpriteVisible(sprites[ChoiceNight], true);
            pQOSB->MoveSprite(sprites[CraneArrow], 217, 16);
            pQOSB->MoveSprite(sprites[RabbitArrow], 283, 16);
            pQOSB->MoveSprite(sprites[TurtleArrow], 349, 16);
            for (const ArrowRow& a : kArrows) pQOSB->SetSpriteVisible(sprites[a.arrow], true);
            Repaint();
            break;
        case kLeavingScene: {
            const int32_t guardian = integration->daughter.attributes.guardian;
            // The number is read back from the daughter's record, where NewGame has put the
            // choice; a value outside 0 to 2 falls back to the crane so that the tables are not
            // read out of bounds.
            const size_t g = guardian >= 0 && guardian < 3 ? static_cast<size_t>(guardian) : 0;
            for (const ArrowRow& a : kArrows) Hide(a.arrow);
            Hide(Apparition);
            Hide(ChoiceNight);
            MoveAndShow(kSelections[g], 70, 160);
            Repaint();
            // Uses WaitTime and not Pause, because skipRequested stays set after a skip by key and
            // Pause would then return at once, leaving the chosen guardian no time on the screen.
            integration->WaitTime(1000UL);
            Hide(kSelections[g]);
            StartAnim(kSelectionAnims[g]);
            Repaint();
            integration->WaitTime(5000UL);
            // The first half-month is begun before the main view is pushed, so that view finds a
            // running game.
            integration->daughter.StartHalfMonth();
            integration->HalfMonthBegins();
            integration->PushStatus(kMainGameViewId);
            break;
        }
        default:
            break;
    }
    busy = 0;
}

void OpeningView::Repaint() { pQOSB->Redraw(true, true); }

long OpeningView::SpriteWidth(const QelGuider& sprite) const {
    const QelSprite* shown = pQOSB->GetSpritePtr(sprite);
    return shown ? shown->GetWidth() : 0;
}

// Moves the picture into place and fades it in. It does not settle whether the sprite is visible
// afterwards; each scene does that with Hide or SetSpriteVisible.
void OpeningView::FadeIn(Picture p, long x, long y, long ms) {
    pQOSB->MoveSprite(sprites[p], x, y);
    pQOSB->PutImageRandomly(ms, sprites[p], true);
}

void OpeningView::MoveAndShow(Picture p, long x, long y) {
    pQOSB->MoveSprite(sprites[p], x, y);
    pQOSB->SetSpriteVisible(sprites[p], true);
}

void OpeningView::Hide(Picture p) { pQOSB->SetSpriteVisible(sprites[p], false); }

void OpeningView::StartAnim(Anim a) { integration->ActiveAnim(anims[a]); }

void OpeningView::StopAnim(Anim a) { integration->DeactiveAnim(anims[a]); }

void OpeningView::SetCountdown() {
    // Scenes beyond the table, the choice and the leaving scene, leave the countdown as it is.
    if (scene >= 0 && scene < static_cast<int32_t>(std::size(kSceneTicks))) countdown = kSceneTicks[scene];
}

std::vector<std::string> OpeningView::NarrationLines(int32_t narrationScene) const {
    const std::string& shown = OpeningNarrationShown(narrationScene);
    const lang::Script script = lang::Current().script;
    if (script == lang::Script::SpacedWords)
        return BreakShownLines(shown, script, kOpeningNarrationWidthPx, kOpeningNarrationWidth, font);
    // Chinese is cut at 50 bytes as the game's texts are cut: a line that fills up just before a
    // newline leaves an empty line, and the count of lines sets the scroll speed and so every frame.
    Array<QelString> cut;
    // The cut is made on Big5 text because the width counts its bytes: a Chinese character takes
    // two there, so 50 bytes hold 25 of them, while in UTF-8 it would take three.
    CutString(QelString(qel::platform::Utf8ToBig5(shown).c_str()), cut, kOpeningNarrationWidth, 0);
    std::vector<std::string> lines;
    for (size_t i = 0; i < cut.GetSize(); ++i) lines.push_back(qel::platform::Big5ToUtf8(cut[i].c_str()));
    return lines;
}

void OpeningView::LayOutNarration(int32_t narrationScene) {
    // The scene lasts its ticks in every language: the line count sets only the speed of the rise.
    const std::vector<std::string> lines = NarrationLines(narrationScene);
    integration->readAloud.Say(OpeningNarrationShown(narrationScene));
    const size_t n = lines.size();
    // The text rises its own height plus 180 pixels in the time left. Ten lines in 100 ticks give
    // 380 / 100 = 3.8 pixels a tick; the last line starts at 660, has to rise 340 to vanish and
    // does so at tick 90, shortly before the scene ends. Sprites beyond the new lines are not
    // touched here, so this timing also clears away a longer text before the next one.
    scrollSpeed = countdown > 0 ? (kLineHeight * static_cast<double>(n) + 180.0) / countdown : 0.0;
    const long rise = static_cast<long>(scroll * scrollSpeed);
    // The view has one sprite per line; the narration tables keep within them.
    for (size_t i = 0; i < n && i < kTextLineCount; ++i) {
        ShowText(*pQOSB, textLines[i], lines[i], textColour, nullptr, &font, lang::Current().script,
                 kOpeningNarrationWidthPx);
        pQOSB->SetTextBox(textLines[i], kOpeningNarrationWidthPx, kLineHeight);
        pQOSB->MoveSprite(textLines[i], kLineX, kLinesStartY + kLineHeight * static_cast<long>(i) - rise);
        pQOSB->SetSpriteVisible(textLines[i], true);
    }
}

void OpeningView::ShowSpeech() {
    // Chinese keeps its one line; a longer language goes on below it within the same width.
    const lang::Script script = lang::Current().script;
    const std::vector<std::string> lines =
        BreakShownLines(OpeningNarrationShown(6), script, kOpeningSpeechWidthPx, kOpeningSpeechWidth, font);
    integration->readAloud.Say(OpeningNarrationShown(6));
    // Goes over all the speech sprites, not just the lines, so that unused ones are hidden; lines
    // beyond kSpeechLines are not shown.
    for (size_t i = 0; i < kSpeechLines; ++i) {
        const QelGuider& sprite = speechLines[i];
        if (i < lines.size()) {
            ShowText(*pQOSB, sprite, lines[i], textColour, nullptr, &font, script, kOpeningSpeechWidthPx);
            pQOSB->SetTextBox(sprite, kOpeningSpeechWidthPx, kLineHeight);
            pQOSB->MoveSprite(sprite, kOpeningSpeechX, kOpeningSpeechY + kLineHeight * static_cast<long>(i));
        }
        pQOSB->SetSpriteVisible(sprite, i < lines.size());
    }
}

void OpeningView::HideSpeech() {
    for (const QelGuider& line : speechLines) pQOSB->SetSpriteVisible(line, false);
}

void OpeningView::HideTextLines(bool redraw) {
    for (const QelGuider& line : textLines) {
        if (!pQOSB->IsSpriteVisible(line)) continue;
        pQOSB->SetSpriteVisible(line, false);
        if (redraw) pQOSB->RedrawSprite(line, false);
    }
}

// Takes down whatever the interrupted scene may have left up. Neighbouring scenes share a branch
// because their pictures overlap, and hiding one that is already hidden does no harm. Scenes 9 and
// 10 need nothing: scene 9 has cleared the stage, and the apparition stays for the choice.
void OpeningView::TidyScene() {
    if (scene <= 2) {
        Hide(SleepFade);
        StopAnim(SleepAnim);
        Hide(Background);
        StopAnim(PeachFallAnim);
        integration->ShowAnim(anims[PeachFallAnim], 0);
        Hide(BlackBackground);
    } else if (scene <= 6) {
        if (scene == 3) Hide(PeachCloseUp);
        Hide(RabbitCloseUp);
        Hide(CraneCloseUp);
        Hide(TurtleCloseUp);
        HideSpeech();
    } else if (scene <= 8) {
        Hide(Background);
        StopAnim(EatPeachAnim);
        Hide(EatFade);
    }
}

// Returns the guardian of the first arrow in table order that the point hits, or -1 when it hits
// none.
int32_t OpeningView::ArrowAt(long x, long y) const {
    for (const ArrowRow& a : kArrows)
        if (pQOSB->CheckCollision(sprites[a.arrow], x, y, false, false) == 1) return a.guardian;
    return -1;
}

unsigned char OpeningView::OnMouseMove(uint32_t, int32_t x, int32_t y) {
    if (scene != kChoiceScene || busy || IsHelpPageShown()) return 1;
    const int32_t guardian = ArrowAt(x, y);
    // The focus follows the pointer: the key's frame goes, the description is the pointer's.
    if (focus.ByKeys()) {
        focus.SetByKeys(false);
        focus.RemoveFrame(*pQOSB);
        // The frame must be wiped off the screen. When the guardian changes, DescribeGuardian
        // repaints anyway, so this is needed only when it stays the same.
        if (guardian == describedGuardian) Repaint();
    }
    // Compared first, so that moving about within one arrow does not lay out the text and repaint
    // the screen each time.
    if (guardian != describedGuardian) DescribeGuardian(guardian);
    return 1;
}

unsigned char OpeningView::OnKeyDown(uint32_t key, int32_t, int32_t) {
    if (CloseHelpPage()) return 0;
    if (busy) return 1;
    // Before the choice a click anywhere skips, so the middle of the screen serves as the point;
    // its position is not looked at.
    if (scene < kChoiceScene && FocusRing::IsChooseKey(key)) return OnLButtonDown(MK_LBUTTON, kScreenWidth / 2, 240);
    if (scene != kChoiceScene) return 1;
    if (key == kHelpKey) {
        DescribeGuardian(-1);
        focus.SetByKeys(false);
        focus.RemoveFrame(*pQOSB);
        ShowHelpPage(content::kGuardianChoiceHelpLines);
        return 0;
    }
    const std::optional<FocusRing::Direction> direction = FocusRing::DirectionOf(key);
    if (!direction && !FocusRing::IsChooseKey(key)) return 1;
    // The focus is rebuilt from the sprites and the described guardian on each key press. A
    // guardian the pointer rests on is therefore the one Enter chooses, and the one an arrow key
    // starts from.
    focus.SetItems(ArrowItems());
    focus.FocusId(describedGuardian >= 0 ? std::optional<int32_t>(describedGuardian) : std::nullopt);
    if (FocusRing::IsChooseKey(key) && focus.Focused()) {
        const FocusRing::Item item = *focus.Focused();
        qel::platform::Trace("choose guardian " + std::to_string(item.id));
        focus.RemoveFrame(*pQOSB);
        // Choosing by key goes through the click handler with the centre of the arrow, so both
        // ways start the game by the same steps.
        return OnLButtonDown(MK_LBUTTON, static_cast<int32_t>(item.CentreX()), static_cast<int32_t>(item.CentreY()));
    }
    // An arrow key moves the focus; Enter with none yet shows it on the first arrow.
    focus.Move(direction.value_or(FocusRing::Direction::Right));
    if (const FocusRing::Item* item = focus.Focused()) {
        qel::platform::Trace("focus guardian " + std::to_string(item->id));
        focus.UpdateFrame(*pQOSB, kFocusDepth);
        DescribeGuardian(item->id);
    }
    return 0;
}

std::vector<FocusRing::Item> OpeningView::ArrowItems() const {
    std::vector<FocusRing::Item> items;
    for (const ArrowRow& a : kArrows) {
        QelRect r;
        if (sprites[a.arrow].IsValid() && pQOSB->ReceiveSpriteRect(sprites[a.arrow], &r))
            items.push_back({a.guardian, r.left, r.top, r.right, r.bottom});
    }
    // Sorted from left to right so that the focus moves as the eye does: with arrows at x 217, 283
    // and 349 the order is crane, rabbit, turtle.
    std::sort(items.begin(), items.end(), [](const FocusRing::Item& a, const FocusRing::Item& b) { return a.left < b.left; });
    return items;
}

// Shows the name, temperament and starting values of a guardian as centred lines, or clears them
// for -1. It always repaints, which also brings a moved focus frame onto the screen.
void OpeningView::DescribeGuardian(int32_t guardian) {
    const bool newlyDescribed = guardian != describedGuardian;
    describedGuardian = guardian;
    std::vector<std::string> lines;
    const lang::Script script = lang::Current().script;
    if (guardian >= 0 && guardian < 3) {
        lines.push_back(lang::Shown(content::kGuardianNames[guardian]));
        // A key press that leaves the focus on the same arrow lays the text out again but does not
        // read it aloud a second time.
        if (newlyDescribed) {
            // The temperament begins with the guardian's name: it is not said twice.
            const std::string spoken[] = {hints::GuardianTemperament(guardian), hints::GuardianStartValues(guardian)};
            integration->readAloud.SayLines(spoken);
        }
        for (const std::string& text : {hints::GuardianTemperament(guardian), hints::GuardianStartValues(guardian)})
            for (const std::string& row : BreakShownLines(text, script, kDescriptionWidth, kDescriptionBytes, font))
                lines.push_back(row);
    }
    // Lines beyond kDescriptionLines are dropped, and sprites without a line are hidden, so a
    // shorter description leaves nothing of the longer one before it.
    for (size_t i = 0; i < kDescriptionLines; ++i) {
        const QelGuider& sprite = descriptionLines[i];
        if (i < lines.size()) {
            ShowText(*pQOSB, sprite, lines[i], textColour, nullptr, &font, script, kDescriptionWidth);
            pQOSB->SetTextBox(sprite, kDescriptionWidth, kDescriptionLineStep);
            // Measured after the text is set, since each line is centred by itself: one 400 pixels
            // wide starts at x 120. The rows lie at y 350, 376, 402 and so on.
            const long width = SpriteWidth(sprite);
            pQOSB->MoveSprite(sprite, (kScreenWidth - width) / 2,
                              kDescriptionTopY + kDescriptionLineStep * static_cast<long>(i));
        }
        pQOSB->SetSpriteVisible(sprite, i < lines.size());
    }
    Repaint();
}
