#pragma once
// The narration of the opening story, keyed by scene, shown through lang::Shown.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "game/content/Text.h"

enum class OpeningNarrationKind {
    Scrolling,  // broken into lines that rise from the bottom of the screen
    Speech,     // one line, shown still beside the speaker
};

struct OpeningNarration {
    int32_t scene;
    OpeningNarrationKind kind;
    int32_t aboutBytes;   // the Big5 length the scene's timing was made for
    content::Text text;   // '\n' starts a new line
};

// Bytes of one rising line (25 Chinese characters at 8 pixels a byte), and its width in pixels.
inline constexpr long kOpeningNarrationWidth = 50;
inline constexpr long kOpeningNarrationWidthPx = kOpeningNarrationWidth * 8;
// Text sprites the view has for one scene's rising lines.
inline constexpr size_t kOpeningNarrationMaxLines = 100;
// A scene's narration slot, its terminating zero included.
inline constexpr size_t kOpeningNarrationSlotBytes = 2000;
// The speech line is drawn from x 300 with 8-pixel cells: what fits before the right edge.
inline constexpr long kOpeningSpeechX = 300;
inline constexpr long kOpeningSpeechY = 100;
inline constexpr long kOpeningSpeechWidth = (640 - kOpeningSpeechX) / 8;
inline constexpr long kOpeningSpeechWidthPx = kOpeningSpeechWidth * 8;

// Every scene that has narration, in scene order.
std::span<const OpeningNarration> OpeningNarrations();

// The scene's row, or null for a scene without narration.
const OpeningNarration* FindOpeningNarration(int32_t scene);
// The scene's reference narration in Big5 (converted once), "" for a scene without narration.
const char* OpeningNarrationText(int32_t scene);
// The scene's narration in the language in use (UTF-8), "" for a scene without narration.
const std::string& OpeningNarrationShown(int32_t scene);

// The cue that Escape skips the opening.
inline constexpr content::Text kOpeningSkipCue = TEXT("opening: skip cue", "按 Esc 鍵跳過開場");
