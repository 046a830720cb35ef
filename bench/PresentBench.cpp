// Presenting a frame in the real window: the host converts the changed rows itself into a texture
// of the renderer's own format and uploads only them. Against the way frames went before (the
// whole frame uploaded to an RGB555 texture, SDL converting it), in turn inside one loop; the
// counter `vs_rgb555_full` is the host's share of that time. Needs a display (Xvfb will do).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "qel/platform/SdlHost.h"

namespace {

using Clock = std::chrono::steady_clock;
double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Two frames that differ everywhere, so that every present has something to send.
std::vector<uint16_t> Frame(int seed) {
    std::vector<uint16_t> frame(640 * 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) frame[y * 640 + x] = static_cast<uint16_t>((x * 3 + y * 5 + seed * 977) & 0x7FFF);
    return frame;
}

void Present(benchmark::State& state, qel::platform::FrameArea area) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY");
        return;
    }
    qel::platform::SdlHostOptions options;
    options.scale = 1;
    options.title = "bench";
    qel::platform::SdlHost host(options);
    std::string error;
    if (!host.Open(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    SDL_Renderer* renderer = host.Renderer();
    SDL_Texture* old = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB555, SDL_TEXTUREACCESS_STREAMING, 640, 480);
    const std::vector<uint16_t> frames[2] = {Frame(1), Frame(2)};
    double ours = 0, before = 0;
    long k = 0;
    for (auto _ : state) {
        const std::vector<uint16_t>& frame = frames[k++ & 1];
        const auto t0 = Clock::now();
        host.PresentChanged(frame.data(), 640, 480, 640 * 2, area);
        const auto t1 = Clock::now();
        SDL_UpdateTexture(old, nullptr, frame.data(), 640 * 2);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, old, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        const auto t2 = Clock::now();
        ours += Seconds(t1 - t0);
        before += Seconds(t2 - t1);
        state.SetIterationTime(Seconds(t1 - t0));
    }
    state.counters["vs_rgb555_full"] = before > 0 ? ours / before : 0;
    state.SetLabel(SDL_GetPixelFormatName(host.TextureFormat()));
    SDL_DestroyTexture(old);
}

void BM_PresentFullFrame(benchmark::State& state) { Present(state, {0, 0, 640, 480}); }
BENCHMARK(BM_PresentFullFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Present64x64Change(benchmark::State& state) { Present(state, {288, 208, 64, 64}); }
BENCHMARK(BM_Present64x64Change)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
