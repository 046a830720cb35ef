#pragma once
// The daughter's spontaneous line of the half month, and the player's talks with her.
#include <cstdint>
#include <string>

#include "game/state/RecordLink.h"
#include "game/state/StateRules.h"

class GreetingState {
public:
    static constexpr uint8_t kNotAsked = 255;

    GreetingState() = default;
    virtual ~GreetingState() = default;

    // Draws the spontaneous line and sets the liked or disliked lesson (the conversation rules);
    // the line is shown in the language in use (UTF-8).
    const std::string& Draw();

    std::string line;
    int32_t likedLesson = state_rules::kNone;
    int32_t dislikedLesson = state_rules::kNone;
    uint8_t likedDone = kNotAsked;
    uint8_t dislikedDone = kNotAsked;
    int32_t keptCount = 0;
    int32_t ignoredCount = 0;
    RecordLink owner;
};

class TalkState {
public:
    static constexpr uint8_t kWishNotAccepted = 255;
    static constexpr int32_t kTalksPerHalf = 2;

    TalkState() = default;
    virtual ~TalkState() = default;

    // The conversation rules: false when the talk is refused, else the topic is drawn.
    bool Begin(int32_t kind);
    // Applies the answer (0 or 1) and returns the reply line, in the language in use (UTF-8).
    std::string Answer(int32_t answer);

    int32_t wishKind = state_rules::kNone;
    uint8_t wishDone = kWishNotAccepted;
    uint8_t bigWishPending = 0;
    int32_t bigWishCountdown = 0;
    int32_t bigWishSnapshot[6] = {};
    int32_t talksThisHalf = 0;
    uint8_t talkUsed[3] = {};
    int32_t topic = 0;
    int32_t talkKind = 0;
    RecordLink owner;
};
