/*
 * Checks which key code a screen receives when a pad key is pressed. GameIntegration::KeyForView
 * asks the view through TakesPadKey whether it wants the pad key itself, and otherwise gives the
 * keyboard twin. Two small views, one with the default answer and one claiming the face buttons,
 * are run against the same table of twins.
 */
#include <gtest/gtest.h>

#include "game/shell/GameIntegration.h"
#include "game/shell/GameView.h"
#include "qel/app/QafMessages.h"

namespace {

// A screen that plays on the pad's face buttons itself, as the zither does.
class FaceButtonView : public GameView {
public:
    // The directions, shoulders and menu keys are left out, so this view still gets them as
    // keyboard twins.
    bool TakesPadKey(uint32_t code) const override {
        return code == VK_GAMEPAD_A || code == VK_GAMEPAD_B || code == VK_GAMEPAD_X || code == VK_GAMEPAD_Y;
    }
};

// A screen written for the keyboard only.
class KeyboardView : public GameView {};

struct Twin {
    uint32_t pad;
    uint32_t keyboard;
};
// Twins are not unique: A and MENU both give Return, and the left shoulder gives the same key as
// left on the pad.
constexpr Twin kTwins[] = {
    {VK_GAMEPAD_A, VK_RETURN},
    {VK_GAMEPAD_B, VK_ESCAPE},
    {VK_GAMEPAD_X, VK_GAMEPAD_X},  // no twin: as it is
    {VK_GAMEPAD_Y, VK_GAMEPAD_Y},
    {VK_GAMEPAD_DPAD_UP, VK_UP},
    {VK_GAMEPAD_DPAD_DOWN, VK_DOWN},
    {VK_GAMEPAD_DPAD_LEFT, VK_LEFT},
    {VK_GAMEPAD_DPAD_RIGHT, VK_RIGHT},
    {VK_GAMEPAD_LEFT_SHOULDER, VK_LEFT},
    {VK_GAMEPAD_RIGHT_SHOULDER, VK_RIGHT},
    {VK_GAMEPAD_MENU, VK_RETURN},
    {VK_GAMEPAD_VIEW, GameView::kHelpKey},
};

}  // namespace

TEST(PadKeys, EveryPadKeyBecomesItsKeyboardTwinOnAKeyboardScreen) {
    KeyboardView keyboard;
    for (const Twin& t : kTwins) {
        EXPECT_EQ(GameIntegration::KeyForView(&keyboard, t.pad), t.keyboard) << std::hex << t.pad;
        // Without a view the key is translated as for a keyboard screen.
        EXPECT_EQ(GameIntegration::KeyForView(nullptr, t.pad), t.keyboard) << "no view yet: " << std::hex << t.pad;
    }
}

TEST(PadKeys, AViewThatTakesAPadKeyGetsItAsItIsAndTheOthersAsTwins) {
    FaceButtonView zither;
    for (const Twin& t : kTwins) {
        const uint32_t want = zither.TakesPadKey(t.pad) ? t.pad : t.keyboard;
        EXPECT_EQ(GameIntegration::KeyForView(&zither, t.pad), want) << std::hex << t.pad;
    }
    // Fixed values beside the loop, whose expectation is computed from TakesPadKey itself and
    // would follow a mistake there.
    EXPECT_EQ(GameIntegration::KeyForView(&zither, VK_GAMEPAD_A), VK_GAMEPAD_A);
    EXPECT_EQ(GameIntegration::KeyForView(&zither, VK_GAMEPAD_DPAD_LEFT), VK_LEFT);
}

TEST(PadKeys, KeyboardKeysPassAsTheyAre) {
    KeyboardView keyboard;
    FaceButtonView zither;
    // The casts give the list elements one type, which the deduction of a braced list requires.
    for (uint32_t key : {VK_RETURN, VK_ESCAPE, VK_SPACE, VK_UP, uint32_t{'M'}, uint32_t{'1'}, GameView::kHelpKey, 0xC9u})
        for (const GameView* view : {static_cast<const GameView*>(&keyboard), static_cast<const GameView*>(&zither)})
            EXPECT_EQ(GameIntegration::KeyForView(view, key), key) << std::hex << key;
}
