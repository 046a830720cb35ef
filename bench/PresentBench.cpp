// Presenting a frame in the real window: the host converts the changed rows itself into a texture
// of the renderer's own format and uploads only them. Against the way frames went before (the
// whole frame uploaded to an RGB555 texture, SDL converting it), in turn inside one loop; the
// counter `vs_rgb555_full` is the host's share of that time. Needs a display (Xvfb will do).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "PairedTiming.h"
#include "qel/platform/SdlHost.h"

namespace {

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
    long k = 0;
    const std::vector<uint16_t>* frame = &frames[0];
    RunPaired(
        state, "vs_rgb555_full",
        [&] {
            frame = &frames[k++ & 1];
            host.PresentChanged(frame->data(), 640, 480, 640 * 2, area);
        },
        [&] {
            SDL_UpdateTexture(old, nullptr, frame->data(), 640 * 2);
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, old, nullptr, nullptr);
            SDL_RenderPresent(renderer);
        });
    state.SetLabel(SDL_GetPixelFormatName(host.TextureFormat()));
    SDL_DestroyTexture(old);
}

void BM_PresentFullFrame(benchmark::State& state) { Present(state, {0, 0, 640, 480}); }
BENCHMARK(BM_PresentFullFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Present64x64Change(benchmark::State& state) { Present(state, {288, 208, 64, 64}); }
BENCHMARK(BM_Present64x64Change)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
