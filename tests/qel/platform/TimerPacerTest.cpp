/*
 * Feeds TimerPacer made-up clock values in milliseconds, so no test has to sleep. Start sets the
 * period and the starting time, SetTicksPerPeriod the number of messages per period, and TakeDue
 * is called until it returns false to collect what is due.
 */
#include <gtest/gtest.h>

#include <vector>

#include "qel/platform/TimerPacer.h"

using qel::platform::TimerPacer;

namespace {

// Drains the messages due at `now`; returns how many came back to back.
int TakeAllDue(TimerPacer& pacer, uint64_t now) {
    int taken = 0;
    while (pacer.TakeDue(now)) ++taken;
    return taken;
}

}  // namespace

TEST(TimerPacer, OneMessagePerPeriodOrABurstOfTheChosenSize) {
    struct Case {
        uint32_t ticks;
        int perPeriod;
    };
    // A request for 0 counts as 1, and 99 is cut to kMaxTicksPerPeriod.
    for (const Case c : {Case{1, 1}, Case{4, 4}, Case{0, 1}, Case{99, static_cast<int>(TimerPacer::kMaxTicksPerPeriod)}}) {
        TimerPacer pacer;
        pacer.Start(100, 1000);
        pacer.SetTicksPerPeriod(c.ticks);
        // Starting at 1000 with a period of 100 makes the first message due at 1100, so at 1099
        // there is none and 1 ms to wait.
        EXPECT_EQ(TakeAllDue(pacer, 1099), 0) << c.ticks;
        EXPECT_EQ(pacer.MsUntilDue(1099), 1);
        std::vector<int> bursts;
        for (uint64_t t = 1100; t <= 1500; t += 100) bursts.push_back(TakeAllDue(pacer, t));
        EXPECT_EQ(bursts, std::vector<int>(5, c.perPeriod)) << "ticks per period " << c.ticks;
        EXPECT_FALSE(pacer.InBurst());
    }
}

TEST(TimerPacer, InBurstUntilTheLastMessageOfThePeriodAndNoWaitMeanwhile) {
    TimerPacer pacer;
    pacer.Start(100, 0);
    pacer.SetTicksPerPeriod(4);
    std::vector<bool> inBurst;
    while (pacer.TakeDue(100)) {
        inBurst.push_back(pacer.InBurst());
        if (pacer.InBurst()) EXPECT_EQ(pacer.MsUntilDue(100), 0);
    }
    // The flag is read after each take, so it is already false with the fourth and last message.
    EXPECT_EQ(inBurst, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(pacer.MsUntilDue(100), 100);
}

TEST(TimerPacer, SlowingDownCutsARunningBurstShortSpeedingUpWaitsForTheNextPeriod) {
    TimerPacer pacer;
    pacer.Start(100, 0);
    pacer.SetTicksPerPeriod(4);
    ASSERT_TRUE(pacer.TakeDue(100));
    ASSERT_TRUE(pacer.TakeDue(100));
    // Two of the four messages are taken; dropping to one per period cancels the other two.
    pacer.SetTicksPerPeriod(1);
    EXPECT_FALSE(pacer.InBurst());
    EXPECT_FALSE(pacer.TakeDue(100));

    pacer.SetTicksPerPeriod(4);
    EXPECT_FALSE(pacer.TakeDue(150)) << "a faster pace does not add messages before the next period";
    EXPECT_EQ(TakeAllDue(pacer, 200), 4);
}

TEST(TimerPacer, AStallRestartsTheBeatInsteadOfCatchingUp) {
    TimerPacer pacer;
    pacer.Start(100, 0);
    // Fifty periods have passed by 5000, but only one message comes and the next is due at 5100.
    EXPECT_EQ(TakeAllDue(pacer, 5000), 1);
    EXPECT_EQ(pacer.MsUntilDue(5000), 100);
}

TEST(TimerPacer, NoBeatWithoutAPeriod) {
    TimerPacer pacer;
    EXPECT_FALSE(pacer.TakeDue(1000000));
    // -1 means that there is no timer to wait for.
    EXPECT_EQ(pacer.MsUntilDue(0), -1);
}
