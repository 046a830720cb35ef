/*
 * Drives the game with random input and stops at the first broken rule. Each OnTick first runs
 * Check over the record, the view stack and, when the year has changed, a save and load; only if
 * all hold does it append new events for the host. A failure leaves its text in `failure`, and the
 * counters and the set of visited views feed Summary. The round trip writes two temporary files in
 * the save directory and removes them again.
 */
#include "game/shell/Monkey.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "game/shell/GameIntegration.h"
#include "game/state/SaveFile.h"
#include "qel/app/QelView.h"
#include "qel/platform/Trace.h"

namespace {

using qel::platform::ScriptEvent;

// A value of the record and the range every rule keeps it in.
struct RangeRule {
    const char* name;
    int32_t low, high;
    // Points to the first of `count` neighbouring values inside the record, so one row can cover a
    // single field or a whole array.
    const int32_t* (*values)(const DaughterRecord&);
    int count;
};

// Both bounds are allowed values: luck may be 0 or 20, but not 21.
constexpr RangeRule kRanges[] = {
    {"base", 0, 999, [](const DaughterRecord& r) { return &r.attributes.base[0]; }, 6},
    {"bonus", 0, 999, [](const DaughterRecord& r) { return &r.attributes.bonus[0]; }, 6},
    {"stamina", 0, 999, [](const DaughterRecord& r) { return &r.attributes.stamina; }, 1},
    {"money", 0, 999999, [](const DaughterRecord& r) { return &r.attributes.money; }, 1},
    {"luck", 0, 20, [](const DaughterRecord& r) { return &r.disposition.luck; }, 1},
    {"mood", 0, 20, [](const DaughterRecord& r) { return &r.disposition.mood; }, 1},
    {"affection", 0, 20, [](const DaughterRecord& r) { return &r.disposition.affection; }, 1},
    // One past the last year a save holds: the half month that makes her 27 turns the year before
    // the ending takes over.
    {"year", GameCalendar::kYearMin, GameCalendar::kYearMax + 1, [](const DaughterRecord& r) { return &r.calendar.year; }, 1},
    {"month", 1, 12, [](const DaughterRecord& r) { return &r.calendar.month; }, 1},
    {"rank", 0, CourtRank::kRankMax, [](const DaughterRecord& r) { return &r.court.rank; }, 1},
    {"soups", 0, Belongings::kStockMax, [](const DaughterRecord& r) { return &r.belongings.soups[0]; }, Belongings::kSoupKinds},
    {"jewels", 0, Belongings::kStockMax, [](const DaughterRecord& r) { return &r.belongings.jewels[0]; },
     Belongings::kJewelKinds},
};

// How the monkey's hand moves: the share of each kind of input, out of 100.
struct InputShare {
    ScriptEvent::Verb verb;
    int share;
};
// The shares must add up to 100, because OnTick draws 0 to 99 and expects the pick to land in one
// of these rows.
constexpr InputShare kShares[] = {
    {ScriptEvent::Verb::LClick, 55}, {ScriptEvent::Verb::Move, 20}, {ScriptEvent::Verb::RClick, 10}, {ScriptEvent::Verb::Key, 15},
};

// The keys a player presses: Enter, Escape, space, Tab, the arrows, digits, F and the F-keys.
constexpr int kKeys[] = {13, 27, 32, 9, 37, 38, 39, 40, '1', '2', '3', 'F', 'Y', 'N', 0x70, 0x71};

// Binary mode keeps the bytes as they are on disk, so comparing two results compares the files
// themselves. A file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

Monkey::Monkey(GameIntegration& inte, uint32_t seed) : integration(inte), draw(seed) {}

// The draws depend on the seed and the number of ticks, not on the state of the game, so the same
// build repeats its input for the same seed. A failed check returns before anything is drawn,
// counted or added to `out`.
bool Monkey::OnTick(uint32_t tick, std::vector<ScriptEvent>& out) {
    if (!Check(tick)) return false;
    ++ticks;
    // Most ticks carry one input, some none and a few two, so views see both bursts and waits.
    const int count = std::uniform_int_distribution<int>(0, 9)(draw);
    // Of the ten possible draws, 0 to 2 give no input, 3 to 8 give one and 9 gives two, which
    // averages 0.8 inputs a tick.
    const int inputs = count < 3 ? 0 : count < 9 ? 1 : 2;
    for (int i = 0; i < inputs; ++i) {
        int pick = std::uniform_int_distribution<int>(0, 99)(draw);
        ScriptEvent ev;
        for (const InputShare& s : kShares) {
            // Each row passed takes its share off the pick. A pick of 80 goes past LClick (80 - 55
            // = 25) and Move (25 - 20 = 5), and 5 is below 10, so it becomes an RClick.
            if (pick < s.share) {
                ev.verb = s.verb;
                break;
            }
            pick -= s.share;
        }
        if (ev.verb == ScriptEvent::Verb::Key) {
            // A key event carries its code in x. The distribution includes its upper bound, hence
            // the size less one.
            ev.x = kKeys[std::uniform_int_distribution<size_t>(0, std::size(kKeys) - 1)(draw)];
        } else {
            ev.x = std::uniform_int_distribution<int>(0, 639)(draw);
            ev.y = std::uniform_int_distribution<int>(0, 479)(draw);
        }
        out.push_back(ev);
        ++events;
    }
    return true;
}

// The first check to fail fills `why` and the later ones are skipped, so the report names a single
// cause. The round trip comes last and so saves only a record already found in range.
bool Monkey::Check(uint32_t tick) {
    std::string why;
    if (qel::platform::MissingCount() != 0) why = "a picture or animation was missing";
    if (why.empty()) RecordInRange(why);
    if (why.empty()) ViewStackValid(why);
    // Once a game year, in its first half month: the record saved and loaded gives the same file
    // (not in the year the ending begins in, which no save holds).
    const int32_t year = integration.daughter.calendar.year;
    if (why.empty() && year != lastYear && year <= GameCalendar::kYearMax) {
        // Noted before the attempt, so the files are written once and not on every tick of the
        // year. Any change of year counts, including a step back to an earlier one.
        lastYear = year;
        RoundTrip(why);
    }
    if (why.empty()) return true;
    failure = "tick " + std::to_string(tick) + ": " + why;
    return false;
}

bool Monkey::RecordInRange(std::string& why) const {
    for (const RangeRule& rule : kRanges) {
        const int32_t* values = rule.values(integration.daughter);
        for (int i = 0; i < rule.count; ++i) {
            if (values[i] < rule.low || values[i] > rule.high) {
                why = std::string(rule.name) + "[" + std::to_string(i) + "] = " + std::to_string(values[i]) +
                      " outside " + std::to_string(rule.low) + ".." + std::to_string(rule.high);
                return false;
            }
        }
    }
    return true;
}

bool Monkey::ViewStackValid(std::string& why) {
    const uint32_t depth = integration.GetStatusDepth();
    // An empty `viewsSeen` doubles as the sign that the game is still starting. Once a view has
    // been noted, an empty stack is a failure.
    if (depth == 0 && viewsSeen.empty()) return true;  // the first view is still being made current
    if (depth == 0 || depth > QelIntegration::statusStackSize) {
        why = "view stack depth " + std::to_string(depth);
        return false;
    }
    // The ids below the top are checked too, since the game comes back to them when the views
    // above are popped.
    for (uint32_t i = 0; i < depth; ++i) {
        const uint32_t id = integration.GetStatusAt(i);
        if (!integration.FindView(id)) {
            why = "view stack holds unknown view " + std::to_string(id) + " at depth " + std::to_string(i);
            return false;
        }
    }
    if (!integration.GetCurrentView()) {
        why = "no current view";
        return false;
    }
    viewsSeen.insert(integration.GetCurrentStatus());
    return true;
}

bool Monkey::RoundTrip(std::string& why) {
    const std::string first = save_file::PathInSaveDirectory("monkey-check-1.sav");
    const std::string second = save_file::PathInSaveDirectory("monkey-check-2.sav");
    // Loading goes into a copy, so the record being played is not replaced by the check.
    DaughterRecord loaded(integration.daughter);
    // The chain stops at the first step that fails, and the files are compared only when all three
    // succeeded.
    const bool ok = integration.daughter.Save(first.c_str()) && loaded.Load(first.c_str()) && loaded.Save(second.c_str());
    const bool same = ok && ReadAll(first) == ReadAll(second);
    // With an error code, remove reports a problem instead of throwing, so the cleanup cannot end
    // the run.
    std::error_code ignored;
    std::filesystem::remove(first, ignored);
    std::filesystem::remove(second, ignored);
    if (!ok) why = "the year's save and load failed";
    else if (!same) why = "the year's record loaded back differs from the one saved";
    else ++roundTrips;
    return same;
}

std::string Monkey::Summary(uint32_t refusedQuits) const {
    std::string views;
    // The set is ordered, so the ids are listed from low to high and not in the order they were
    // visited.
    for (uint32_t id : viewsSeen) views += (views.empty() ? "" : ",") + std::to_string(id);
    return "monkey: " + std::to_string(ticks) + " ticks, " + std::to_string(events) + " inputs, " +
           std::to_string(roundTrips) + " yearly save/load round trips, " + std::to_string(refusedQuits) +
           " quits refused, views seen " + views;
}
