#pragma once
// A save and its growth history are written as one: a kill at any moment leaves the old save
// with the old history or the new save with the new one. The history goes first, under its
// pending name (rui01.hist.next) and naming the save about to be written; then the save replaces
// the old one; then the pending history replaces the old history. Whoever finds a pending
// history later settles it: it is put in place when it names the save that is there, and
// removed when it names a save that was never written.
#include <functional>
#include <string>

class GrowthHistory;

namespace memories {

// The steps of a write, in order.
enum class SaveStep { HistoryStaged, SaveReplaced, HistoryInPlace };
// Asked after each step; false stops the write there, as a kill would (the tests' way in).
using SaveStepGate = std::function<bool(SaveStep done)>;

// Writes `saveBytes` at `savePath` and `history` beside it (no history: the save alone). False,
// with the old save and history as they were, when either could not be written; `error` says
// why. True once the save is in place; `error` may then hold a note that its history is left
// pending, to be settled by the next load or start.
bool WriteSaveWithHistory(const std::string& savePath, const std::string& saveBytes, const GrowthHistory* history,
                          std::string* error, const SaveStepGate& gate = {});

// Settles the pending history of `savePath`, if any. Returns a line for the player when it could
// not be settled or a damaged one was set aside; empty otherwise.
std::string SettlePendingHistory(const std::string& savePath);

}  // namespace memories
