#pragma once
// View: the opening story and the choice of guardian. Thirteen timed scenes of pictures, slow
// random-pixel fades and rising narration; a left click skips to the choice, and a click on one
// of the three arrows starts the new game and hands over to the main screen.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/shell/FocusRing.h"
#include "game/shell/GameView.h"
#include "qel/core/QelGuider.h"
#include "qel/platform/Font.h"

class OpeningView : public GameView {
    QAF_DECLARE_MESSAGE_MAP()

public:
    static constexpr size_t kPictureCount = 16;
    static constexpr size_t kAnimCount = 6;
    static constexpr size_t kTextLineCount = 100;
    // The scene that waits for the choice, and the one that ends the view.
    static constexpr int32_t kChoiceScene = 11;
    static constexpr int32_t kLeavingScene = 12;

    // The pictures in the order they are created; the three selections and their animations are
    // in guardian order, so the chosen guardian indexes them directly.
    enum Picture : size_t {
        Background,
        PeachCloseUp,
        TurtleCloseUp,
        RabbitCloseUp,
        CraneCloseUp,
        Apparition,
        CraneSelection,
        TurtleSelection,
        RabbitSelection,
        SleepFade,
        BlackBackground,
        EatFade,
        TurtleArrow,
        RabbitArrow,
        CraneArrow,
        ChoiceNight,
    };
    enum Anim : size_t { SleepAnim, PeachFallAnim, EatPeachAnim, CraneSelectionAnim, TurtleSelectionAnim, RabbitSelectionAnim };

    unsigned char Enable() override;
    unsigned char Disable() override;
    unsigned char Initialize() override { return 1; }
    unsigned char Exit() override { return 1; }
    unsigned char OnTimer(uint32_t timerId) override;
    unsigned char OnLButtonDown(uint32_t flags, int32_t x, int32_t y);
    // While the arrows wait for the choice, the one under the pointer describes its guardian.
    unsigned char OnMouseMove(uint32_t flags, int32_t x, int32_t y);
    // At the choice, F1 opens the help page and any key closes it; the story's scenes run on
    // timed waits, so the page is not offered before the choice. At the choice the arrow keys
    // move the focus between the three arrows (describing its guardian) and Enter or Space
    // clicks the focused one; between the story's scenes Enter or Space is a click.
    unsigned char OnKeyDown(uint32_t key, int32_t repeat, int32_t flags);
    // Escape skips to the choice of guardian: at once when no scene is playing, else as soon as the
    // playing scene has cut its pauses short.
    void RequestSkip();
    bool IsSkipRequested() const { return skipRequested; }
    bool IsSkipCueShown() const;

    // Plays the steps of scene k (1 ... 12).
    void PlayScene(int32_t k);

    int32_t GetScene() const { return scene; }
    // Pixels the current narration rises per tick.
    double GetScrollSpeed() const { return scrollSpeed; }
    const QelGuider& GetPictureSprite(Picture p) const { return sprites[p]; }
    const QelGuider& GetTextLine(size_t i) const { return textLines[i]; }
    // The speech's first line; a spaced language may need the next ones too.
    static constexpr size_t kSpeechLines = 3;
    const QelGuider& GetSpeechSprite() const { return speechLines[0]; }
    const QelGuider& GetSpeechLine(size_t i) const { return speechLines[i]; }
    static constexpr size_t kDescriptionLines = 3;
    const QelGuider& GetDescriptionLine(size_t i) const { return descriptionLines[i]; }
    // The guardian described under the arrows, or -1.
    int32_t GetDescribedGuardian() const { return describedGuardian; }
    // The guardian whose arrow has the focus, or -1; whether its frame is shown.
    int32_t GetFocusedGuardian() const { return focus.Focused() ? focus.Focused()->id : -1; }
    bool IsFocusFrameShown() const { return focus.IsFrameShown(); }

private:
    void Repaint();
    void FadeIn(Picture p, long x, long y, long ms);
    void MoveAndShow(Picture p, long x, long y);
    void Hide(Picture p);
    void StartAnim(Anim a);
    void StopAnim(Anim a);
    // Sets the countdown to the current scene's ticks.
    void SetCountdown();
    // The scene's narration in the language in use, broken into its rising lines.
    std::vector<std::string> NarrationLines(int32_t narrationScene) const;
    // Breaks the scene's narration into rising lines and shows them below the screen's bottom.
    void LayOutNarration(int32_t narrationScene);
    long SpriteWidth(const QelGuider& sprite) const;
    void HideTextLines(bool redraw);
    // The turtle's words beside her, broken for the language in use, and their hiding.
    void ShowSpeech();
    void HideSpeech();
    // Hides what the current scene shows before a skip or a choice (no drawing).
    void TidyScene();
    // A scene's pause: ends early on Escape, and is not taken at all once a skip is asked for.
    void Pause(unsigned long ms);
    // Leaves the playing scenes for the choice of guardian (a click, or Escape).
    void SkipToChoice();
    // The arrow under (x, y) as a guardian (0 crane, 1 turtle, 2 rabbit), or -1.
    int32_t ArrowAt(long x, long y) const;
    // The guardian's name and temperament and its start values under the arrows; -1 hides them.
    void DescribeGuardian(int32_t guardian);
    // The three arrows as focus items, left to right, each named by its guardian.
    std::vector<FocusRing::Item> ArrowItems() const;

    std::array<QelGuider, kPictureCount> pictures{};
    std::array<QelGuider, kPictureCount> sprites{};
    std::array<QelGuider, kAnimCount> anims{};
    std::array<QelGuider, kTextLineCount> textLines{};
    std::array<QelGuider, kSpeechLines> speechLines{};
    std::array<QelGuider, kDescriptionLines> descriptionLines{};
    int32_t describedGuardian = -1;
    FocusRing focus;
    QelGuider skipCueSprite;
    unsigned char skipRequested = 0;
    qel::platform::Font font;
    unsigned char textColour[2] = {0xDF, 0xA7};
    int32_t scene = 0;
    int32_t countdown = 0;
    int32_t scroll = 0;
    double scrollSpeed = 0.0;
    unsigned char busy = 0;
};
