#pragma once
// View: the dance of the yearly promotion. The daughter dances among six other dancers while
// direction signs follow one another; the player answers each sign once with the matching mouse
// button. A wrong answer or a sign left unanswered makes her stumble, and for 20 ticks no sign can
// be answered. After 600 ticks three quarters of the signs answered rightly pass the test and raise
// the court rank by one.
#include <array>
#include <cstdint>

#include "game/minigames/MiniGameView.h"
#include "qel/core/QelGuider.h"

class DaughterRecord;

class DanceView : public MiniGameView {
    QAF_DECLARE_MESSAGE_MAP()

public:
    static constexpr int32_t kGameTicks = 600;
    static constexpr int32_t kStumbleTicks = 20;
    static constexpr int32_t kDancerCount = 6;
    static constexpr int32_t kLeft = 0;
    static constexpr int32_t kRight = 1;
    // The current sign before the first one is drawn.
    static constexpr int32_t kNoSign = 9999;
    static constexpr uint8_t kWaiting = 1;
    static constexpr uint8_t kPlaying = 0;
    // Time is up and the result written: nothing more happens until the view is enabled again.
    static constexpr uint8_t kFinished = 255;

    // The scoring of one dance, apart from the screen: the countdown to the next sign, the sign
    // shown, whether it may still be answered, the stumbling and the counts.
    struct Round {
        enum class TickOutcome { Counting, SignDue, TimeUp };
        enum class AnswerOutcome { Ignored, Right, Wrong };
        // What drawing the next sign did.
        struct SignChange {
            bool stumbleStarted = false;  // the sign before went unanswered
            int32_t previousSign = kNoSign;
            int32_t sign = kNoSign;
            bool answerable = false;  // false: shown still while she stumbles, counted as missed
        };

        int32_t countdown = 0;
        int32_t currentSign = kNoSign;
        uint8_t answered = 1;
        int32_t stumbleTime = 0;
        int32_t ticksUsed = 0;
        int32_t signsShown = 0;
        int32_t rightAnswers = 0;

        // One tick of the dance: time, countdown and stumbling run down.
        TickOutcome Tick();
        // The next sign after a pause for the luck level, from a pause draw of 0..99 and a sign
        // draw of 0 (left) or 1 (right).
        SignChange NextSign(int32_t luckLevel, int32_t pauseDraw, int32_t signDraw);
        // The player's answer with the button of `side` (0 left, 1 right).
        AnswerOutcome Answer(int32_t side);
    };

    // Ticks before the next sign for luck level 0..4 (0 best) and a draw r of 0..99.
    static int32_t SignPause(int32_t luckLevel, int32_t r);
    // At least three quarters of the signs shown were answered rightly; no sign shown never passes.
    static bool Passes(int32_t signsShown, int32_t rightAnswers);
    // Writes the outcome into the record: miniGameResult 1 and the rank raised by one (at most 5)
    // on a pass, miniGameResult 0 otherwise. Returns whether she passed.
    static bool ApplyResult(DaughterRecord& record, int32_t signsShown, int32_t rightAnswers);

    unsigned char Initialize() override;
    unsigned char Enable() override;
    unsigned char Disable() override;
    unsigned char Exit() override;
    unsigned char OnTimer(uint32_t timerId) override;
    unsigned char OnLButtonDown(uint32_t flags, int32_t x, int32_t y);
    unsigned char OnRButtonDown(uint32_t flags, int32_t x, int32_t y);
    unsigned char OnKeyDown(uint32_t key, int32_t repeat, int32_t flags);

    uint8_t GetState() const { return state; }
    const Round& GetRound() const { return round; }
    // Whether the sign of `side`, the good dance or the stumble is on the screen / running.
    bool IsSignVisible(int32_t side) const;
    bool IsSignRunning(int32_t side) const;
    bool IsGoodDanceRunning() const;
    bool IsStumbleRunning() const;
    bool IsDancerRunning(int32_t dancer) const;

private:
    // A button in any state: starts the dance while waiting, answers while dancing.
    void Press(int32_t side);
    void DrawNextSign();
    void ShowCountdown();
    void Stumble();
    bool IsAnimVisible(const QelGuider& anim) const;

    QelGuider backgroundPic, backgroundSprite;
    std::array<QelGuider, 2> signs{};
    QelGuider goodDance, stumble;
    std::array<QelGuider, kDancerCount> dancers{};
    Round round;
    uint8_t state = kWaiting;
};
