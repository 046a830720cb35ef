// The written-out generator against the C library of the machine the tests run on, which is the
// desktop's: the same numbers from the same seeds, including 0 (taken as 1) and seeds past 2^31.
#include "qel/platform/DesktopRand.h"

#include <gtest/gtest.h>

#include <cstdlib>

#if defined(__GLIBC__)
TEST(DesktopRand, DrawsWhatTheDesktopCLibraryDraws) {
    for (unsigned seed : {0u, 1u, 2u, 12345u, 2147483646u, 2147483647u, 2147483648u, 4294967295u}) {
        qel::platform::DesktopRand rand;
        rand.Seed(seed);
        std::srand(seed);
        for (int k = 0; k < 2000; ++k) ASSERT_EQ(rand.Next(), std::rand()) << "seed " << seed << ", draw " << k;
    }
}

#endif
