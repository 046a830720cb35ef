#pragma once
// A random-input soak of the whole game: on every tick a seeded draw of clicks, right clicks,
// moves and keys anywhere on the frame, in whatever view is current (mini-games included), and
// before each tick's input a check of what must always hold: every value of the record in its
// range, a view stack of known views, no picture or animation missing, and once a game year a
// save and load that give back the same file.
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "qel/platform/HeadlessHost.h"

class GameIntegration;

class Monkey {
public:
    Monkey(GameIntegration& integration, uint32_t seed);

    // The headless host's input source: checks the invariants, then makes this tick's input.
    // False once an invariant is broken (Failure says which).
    bool OnTick(uint32_t tick, std::vector<qel::platform::ScriptEvent>& events);

    const std::string& Failure() const { return failure; }
    // What the run covered, one line.
    std::string Summary(uint32_t refusedQuits) const;

private:
    bool Check(uint32_t tick);
    bool RecordInRange(std::string& why) const;
    bool ViewStackValid(std::string& why);
    bool RoundTrip(std::string& why);

    GameIntegration& integration;
    std::mt19937 draw;  // the monkey's own generator: the game's draws stay the game's
    std::string failure;
    uint64_t events = 0;
    uint32_t ticks = 0;
    uint32_t roundTrips = 0;
    int32_t lastYear = -1;
    std::set<uint32_t> viewsSeen;
};
