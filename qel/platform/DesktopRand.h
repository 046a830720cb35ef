#pragma once
// The desktop C library's rand() and srand() (GNU libc's: an additive feedback generator over 31
// words), written out so that every build draws the same numbers from the same seed. The game
// draws with std::rand(); the browser's C library has another generator, so the browser build
// puts this one in its place (DesktopRand.cpp), and a seeded page plays as the desktop game does.
#include <cstdint>

namespace qel::platform {

class DesktopRand {
public:
    DesktopRand() { Seed(1); }  // as a program that never calls srand
    void Seed(uint32_t seed);
    // 0 .. 2^31 - 1, as rand() returns.
    int32_t Next();

private:
    static constexpr int kWords = 31, kSeparation = 3;
    uint32_t state_[kWords] = {};
    int front_ = kSeparation, rear_ = 0;
};

}  // namespace qel::platform
