#pragma once
// View: the dragon-boat race of the dragon-boat festival. The daughter's boat and a rival boat row
// from right to left across a 490-pixel course. Every half second the rival advances one step and
// a direction sign (left or right) comes up; the matching mouse button rows one stroke, once per
// sign. Her boat needs 91 strokes, the rival a number of steps set by her luck. Winning raises the
// six attributes by 5 and pays 300; losing lowers them by 1. The view leaves four seconds after
// the result.
#include <cstdint>

#include "game/minigames/MiniGameView.h"
#include "qel/core/QelGuider.h"

class DaughterRecord;

class DragonBoatView : public MiniGameView {
    QAF_DECLARE_MESSAGE_MAP()

public:
    static constexpr int32_t kCourseLength = 490;
    // Strokes that cover the course exactly; one more crosses it.
    static constexpr int32_t kStrokesPerCourse = 90;
    static constexpr int32_t kTicksPerStep = 5;
    static constexpr int32_t kLeftSign = 0;
    static constexpr int32_t kRightSign = 1;
    static constexpr int32_t kNoSign = 9999;

    enum State : uint8_t { Racing = 0, WaitingForStart = 1, Finished = 255 };

    // Steps the rival needs to cover the course at luck level 0..4 (0 best); levels outside take
    // the nearest one.
    static int32_t RivalPace(int32_t luckLevel);
    // Pixels a boat has covered after `count` moves of `stepLength`, cut to whole pixels.
    static int32_t Covered(int32_t count, double stepLength);
    // A boat is across once the pixels covered pass the course length.
    static bool Crossed(int32_t count, double stepLength) { return Covered(count, stepLength) > kCourseLength; }
    // The boats start at the right end and move left by the pixels covered.
    static long BoatX(int32_t count, double stepLength) { return kCourseLength - Covered(count, stepLength); }
    // The festival's reward: a win adds 5 to each attribute 0..5 and 300 money, a loss takes 1
    // from each attribute 0..5 (the record's clamping applies).
    static void ApplyResult(DaughterRecord& record, bool won);

    unsigned char Initialize() override;
    unsigned char Exit() override;
    unsigned char Enable() override;
    unsigned char Disable() override;
    unsigned char OnTimer(uint32_t timerId) override;
    unsigned char OnLButtonDown(uint32_t flags, int32_t x, int32_t y);
    unsigned char OnRButtonDown(uint32_t flags, int32_t x, int32_t y);
    unsigned char OnKeyDown(uint32_t key, int32_t repeat, int32_t flags);

    State GetState() const { return state; }
    int32_t GetStrokesTaken() const { return strokesTaken; }
    int32_t GetRivalStepsTaken() const { return rivalStepsTaken; }
    int32_t GetCurrentSign() const { return currentSign; }
    bool IsStrokeTaken() const { return strokeTaken != 0; }
    double GetRivalStep() const { return rivalStep; }
    double GetStrokeLength() const { return strokeLength; }
    const QelGuider& GetOwnBoat() const { return ownBoat; }
    const QelGuider& GetRivalBoat() const { return rivalBoat; }
    const QelGuider& GetSign(int32_t side) const { return signs[side == kRightSign ? 1 : 0]; }
    const QelGuider& GetSuccessAnim() const { return successAnim; }
    const QelGuider& GetFailureAnim() const { return failureAnim; }

private:
    // One stroke for the sign `side` when that sign is up and not answered yet.
    void Row(int32_t side);
    void RivalStep();
    // Hides the course and plays the result animation, then waits four seconds and leaves.
    void Finish(bool won);

    QelGuider upperBankPic, upperBankSprite;
    QelGuider lowerBankPic, lowerBankSprite;
    QelGuider river, ownBoat, rivalBoat;
    QelGuider signs[2] = {};
    QelGuider successAnim, failureAnim;
    double rivalStep = 0;
    double strokeLength = 0;
    int32_t rivalStepsTaken = 0;
    int32_t strokesTaken = 0;
    int32_t countdown = 0;
    int32_t currentSign = kNoSign;
    uint32_t strokeTaken = 1;
    State state = WaitingForStart;
};
