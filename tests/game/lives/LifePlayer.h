#pragma once
// A player that raises the daughter from the first half month to her ending through the real
// screens: it reads the record and what the views show between moves, and sends mouse clicks
// through the headless host into the same input path a window would feed. It never writes the
// record. Each strategy aims at one ending: a plan policy per age (lessons, visits, jobs, rest),
// answers to her questions, shopping, gifts and visits. In the promotion games it reacts to the
// sign on the screen no sooner than kReactionTicks after it appeared. It may play by the mouse,
// by the keyboard only (the arrows walk the focus to what it means to choose, Enter chooses,
// Escape is the right button; the promotion games by their keys) or by the pad only (the same
// with the pad's key messages: the D-pad, A, B and the shoulders).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/state/DaughterRecord.h"

namespace life_player {

inline constexpr uint32_t kReactionTicks = 3;  // 300 ms: no click answers a sign sooner

// What a strategy aims at. Targets and caps are effective values; 0 in a target leaves that
// attribute alone, 999 in a cap sets no cap.
struct Strategy {
    const char* name;
    int32_t ending;            // the ending the strategy aims at
    int32_t guardian;          // 0 crane, 1 turtle, 2 rabbit
    int32_t targets[6];        // push each attribute past this
    int32_t caps[6];           // keep each attribute at or below this
    bool gifts[6];             // keepsakes to make (41 lessons) and bring to their sage
    int32_t promotionsUpTo;    // accept the yearly promotion while the rank is below this
    int32_t meetings;          // meetings with the crown prince to seek
};

// One strategy per ending, in ending order.
const std::vector<Strategy>& Strategies();

// How the player makes its choices.
enum class InputMode { Mouse, Keys, Pad };

// What a life came to.
struct LifeResult {
    bool finished = false;             // the ending view was reached
    int32_t ending = -1;               // the ending the game chose (from its trace line)
    std::vector<uint32_t> views;       // the views made current, in the trace's order
    std::string trace;                 // the trace lines of the whole life
    DaughterRecord record;             // the record when the ending was chosen
    int32_t promotionsPassed = 0, promotionsFailed = 0;
    int32_t halfMonths = 0;            // half months run
    uint32_t ticks = 0;                // game ticks the life took
    std::string failure;               // why the life stopped short, when it did
    // The input messages the player sent: mouse (moves and buttons), keyboard keys and pad keys
    // (key downs only).
    int32_t mouseMessages = 0, keyPresses = 0, padPresses = 0;
};

// Plays one whole life with `strategy` on the game data of $QEL_TEST_GAME_DIR, the random
// generator seeded with `seed`, choosing by `mode`. `shotDir`, when given, keeps a few shots of
// the life there.
LifeResult PlayLife(const Strategy& strategy, unsigned seed, const std::string& shotDir = {},
                    InputMode mode = InputMode::Mouse);

// What keeps a record from an ending's conditions (rank, gifts, attributes, meetings; for ending 6
// every attribute below 400 and charm below virtue), one " ..." piece per condition missed; empty
// when the record meets them. Ending 7 has no conditions of its own: it is what is left.
std::string MissedConditions(int32_t ending, const DaughterRecord& record);

}  // namespace life_player
