#pragma once
// What a save file holds, read for the save and load lists: whose game it is, how far it has
// come and when it was written, or that the file is missing or damaged. Reading a summary never
// touches the game being played.
#include <cstdint>
#include <string>

#include "qel/core/QelDate.h"

struct SlotSummary {
    enum class State : uint8_t { Empty, Damaged, Saved };
    State state = State::Empty;
    // Of a saved game: the guardian (0 crane, 1 turtle, 2 rabbit), the daughter's age and the date
    // of the game (year 7..23, month 1..12, day 1 for the upper half of the month, 16 the lower).
    int32_t guardian = 0;
    int32_t age = 0;
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    // The file's last write (for damaged files too).
    QelDate written;
};

namespace save_file {

// A slot file's summary: Empty when there is no such file, Damaged when the game would refuse to
// load it (wrong size, wrong header), else Saved with the game's fields as a load would set them.
SlotSummary ReadSlotSummary(const std::string& path);

// The game the start menu's resume item loads: the most recently written of the autosave (0) and
// the slots (1..12) that can be loaded; -1 when there is none.
int32_t LatestSavedGame();

// The two caption lines of a slot, UTF-8 in the language in use (qel::platform::Utf8ToBig5 gives
// the Big5 form the Chinese screens set). The main screen's narrow slots get the short form
// (龜 12歲 7年1月上 / 12/15 13:25), the start menu's load list the long one
// (靈龜 12歲 7年1月上半 / 2026/12/15 13:25). An empty slot has the usual empty caption and no
// second line; a damaged one says so over the time it was written.
struct SlotCaption {
    std::string first;
    std::string second;
};
SlotCaption MainScreenSummaryCaption(const SlotSummary& summary);
SlotCaption StartMenuSummaryCaption(const SlotSummary& summary);
// UTF-8, as the captions. The autosave in one line: 自動存檔 and the long form of both lines, or that there is none.
std::string AutosaveCaption(const SlotSummary& summary);
// The question before a save replaces slot N, naming the game it replaces on its own line:
// 要覆蓋存檔N嗎？ / 靈龜 12歲 7年1月上半 (or that the file there is damaged).
std::string OverwriteQuestion(int32_t slot, const SlotSummary& summary);

}  // namespace save_file
