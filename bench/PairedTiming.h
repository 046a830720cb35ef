#pragma once
// Two ways of doing one thing, run in turn inside one benchmark loop: the loop's time is the
// first's, and the counter given is the first's share of the second's time. A busy machine slows
// both sides alike, so the ratio stays meaningful where the times are not.
#include <benchmark/benchmark.h>

#include <chrono>

template <class Ours, class Baseline>
void RunPaired(benchmark::State& state, const char* counter, Ours ours, Baseline baseline) {
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    double oursTotal = 0, baselineTotal = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ours();
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        baseline();
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        oursTotal += seconds(t1 - t0);
        baselineTotal += seconds(t2 - t1);
        state.SetIterationTime(seconds(t1 - t0));
    }
    state.counters[counter] = baselineTotal > 0 ? oursTotal / baselineTotal : 0;
}
