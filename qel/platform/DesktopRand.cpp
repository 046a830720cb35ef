#include "qel/platform/DesktopRand.h"

#include <cstdlib>

namespace qel::platform {

void DesktopRand::Seed(uint32_t seed) {
    // The first word is the seed (0 counts as 1), the others follow from it by the minimal
    // standard generator (16807 x mod 2^31 - 1, by Schrage's method; the word is a signed 32-bit
    // one, the products are a 64-bit desktop's longs), and the first 310 outputs are thrown away.
    int32_t word = static_cast<int32_t>(seed == 0 ? 1 : seed);
    state_[0] = static_cast<uint32_t>(word);
    for (int i = 1; i < kWords; ++i) {
        const int64_t hi = word / 127773, lo = word % 127773;
        word = static_cast<int32_t>(16807 * lo - 2836 * hi);
        if (word < 0) word += 2147483647;
        state_[i] = static_cast<uint32_t>(word);
    }
    front_ = kSeparation;
    rear_ = 0;
    for (int i = 0; i < 10 * kWords; ++i) Next();
}

int32_t DesktopRand::Next() {
    const uint32_t value = state_[front_] += state_[rear_];
    front_ = (front_ + 1) % kWords;
    rear_ = (rear_ + 1) % kWords;
    return static_cast<int32_t>(value >> 1);  // the lowest bit is the least random
}

}  // namespace qel::platform

#ifdef __EMSCRIPTEN__
// The browser build's rand() and srand(): these definitions come before the C library's.
namespace {
qel::platform::DesktopRand& Generator() {
    static qel::platform::DesktopRand generator;
    return generator;
}
}  // namespace

extern "C" void srand(unsigned seed) { Generator().Seed(seed); }
extern "C" int rand(void) { return Generator().Next(); }
#endif
