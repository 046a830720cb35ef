// Text sprites as the redraw path sets them: a Chinese line through the Big5 cells (what every
// screen of the game does today) and an English line through the UTF-8 path with a character
// from a fallback face (with and without the Latin face), each set again and again on one sprite
// with the glyphs cached.
#include <benchmark/benchmark.h>

#include <string>

#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/platform/Font.h"
#include "qel/platform/TextCodec.h"

namespace {

struct TextScene {
    QelOffScreenBuffer osb;
    qel::platform::Font font;
    QelGuider sprite;
    uint16_t white = 0x7FFF;

    TextScene() {
        osb.Initialize(QelPicBlock::Color16, QelOffScreenBuffer::ShowSectionScreen, 640, 480);
        font.Create(qel::platform::Big5("標楷體"), 16, 8, 400);
        sprite = osb.CreateSprite(QelGuider(), 10);
    }
    const unsigned char* Ink() const { return reinterpret_cast<const unsigned char*>(&white); }
};

void BM_SetTextBig5(benchmark::State& state) {
    TextScene scene;
    const char* lines[] = {qel::platform::Big5("女兒的體力增加了，氣質也提高了。"),
                           qel::platform::Big5("金錢+300兩")};
    int i = 0;
    for (auto _ : state) scene.osb.SetText(scene.sprite, lines[i++ & 1], scene.Ink(), &scene.font);
}
BENCHMARK(BM_SetTextBig5)->Unit(benchmark::kMicrosecond);

void BM_RenderLineBig5(benchmark::State& state) {
    TextScene scene;
    const std::string line = qel::platform::Utf8ToBig5("女兒的體力增加了，氣質也提高了。");
    qel::platform::MonoBitmap out;
    for (auto _ : state) {
        scene.font.RenderLine(line.data(), line.size(), out);
        benchmark::DoNotOptimize(out.bits.data());
    }
}
BENCHMARK(BM_RenderLineBig5)->Unit(benchmark::kMicrosecond);

#ifndef QEL_BENCH_BIG5_ONLY
void BM_SetTextUtf8(benchmark::State& state) {
    TextScene scene;
    const char* lines[] = {"[Ŧĥë ğüàŕðïàñ ŵàţçĥëš ōvēŕ ĥēŕ] Ա", "The guardian watches over her"};
    int i = 0;
    for (auto _ : state) scene.osb.SetTextUtf8(scene.sprite, lines[i++ & 1], scene.Ink(), nullptr, &scene.font);
}
BENCHMARK(BM_SetTextUtf8)->Unit(benchmark::kMicrosecond);

// The same lines with the game's Latin face drawing the letters and the Kai face the rest.
void BM_SetTextUtf8LatinFace(benchmark::State& state) {
    qel::platform::SetLatinFace("DejaVu Serif");
    TextScene scene;
    const char* lines[] = {"[Ŧĥë ğüàŕðïàñ ŵàţçĥëš ōvēŕ ĥēŕ] Ա", "The guardian watches over her 天使"};
    int i = 0;
    for (auto _ : state) scene.osb.SetTextUtf8(scene.sprite, lines[i++ & 1], scene.Ink(), nullptr, &scene.font);
    qel::platform::SetLatinFace("");
}
BENCHMARK(BM_SetTextUtf8LatinFace)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
