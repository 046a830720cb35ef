// The compositor's redraw against SDL's own blits of the same 640 x 480 16-bit scene: a full-screen
// background, masked 80 x 100 figures and short Kai text lines. SDL draws from RGB555 surfaces
// with a colour key and RLE acceleration, built from the very same pixels. The paired benchmarks
// run both sides in turn inside one loop and report their ratio as a counter (below 1: the
// compositor is faster), so a busy machine slows both alike.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "PairedTiming.h"
#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/platform/Font.h"
#include "qel/platform/TextCodec.h"

namespace {

constexpr uint16_t kMask = 0x7C1F;  // transparent colour of the figures
constexpr int kFigures = 40;
constexpr int kTexts = 20;


uint16_t Rgb555(int r, int g, int b) { return static_cast<uint16_t>(((r & 31) << 10) | ((g & 31) << 5) | (b & 31)); }

void Put(QelPicBlock& pic, long x, long y, uint16_t v) { std::memcpy(pic.GetPixel(x, y), &v, 2); }

// A background gradient with a few bands, opaque everywhere.
void PaintBackground(QelPicBlock& pic) {
    for (long y = 0; y < pic.GetHeight(); ++y)
        for (long x = 0; x < pic.GetWidth(); ++x) Put(pic, x, y, Rgb555(x / 21, y / 16, (x + y) / 40 % 32));
}

// A figure: an ellipse body with a head, transparent around them (about a third of the pixels).
void PaintFigure(QelPicBlock& pic, int seed) {
    const long w = pic.GetWidth(), h = pic.GetHeight();
    for (long y = 0; y < h; ++y) {
        for (long x = 0; x < w; ++x) {
            double bx = (x - w / 2.0) / (w / 2.0), by = (y - h * 0.62) / (h * 0.38);
            double hx = (x - w / 2.0) / (w / 4.5), hy = (y - h * 0.16) / (h * 0.16);
            bool body = bx * bx + by * by <= 1.0, head = hx * hx + hy * hy <= 1.0;
            Put(pic, x, y, body || head ? Rgb555(seed * 7 + x / 8, (y / 6 + seed) % 32, 10 + seed % 16) : kMask);
        }
    }
}

struct Scene {
    QelOffScreenBuffer osb;
    std::vector<QelGuider> pictures;
    std::vector<QelGuider> sprites;
    QelGuider mover;
    qel::platform::Font font;

    // `figures` masked figures spread over the frame (the first 40 where they always were) and
    // `texts` text lines.
    explicit Scene(int figures = kFigures, int texts = kTexts) {
        osb.Initialize(QelPicBlock::Color16, QelOffScreenBuffer::ShowSectionScreen, 640, 480);
        osb.SetMainVisibleRect(0, 0, 639, 479);
        uint16_t mask = kMask;
        auto newPic = [&](long w, long h) {
            QelGuider g = osb.CreatePic(QelGuider());
            osb.GetPicBlockPtr(g)->Reset(QelPicBlock::Color16, w, h);
            osb.GetPicBlockPtr(g)->SetMask(reinterpret_cast<unsigned char*>(&mask));
            pictures.push_back(g);
            return g;
        };
        QelGuider bg = newPic(640, 480);
        PaintBackground(*osb.GetPicBlockPtr(bg));
        // The game's pictures are read from its packages, which gives them their run form.
        osb.GetPicBlockPtr(bg)->BuildOpaqueRuns();
        sprites.push_back(osb.CreateSprite(bg, 1000));  // masked, as the game's pictures are
        for (int i = 0; i < figures; ++i) {
            QelGuider fig = newPic(80, 100);
            PaintFigure(*osb.GetPicBlockPtr(fig), i % 64);
            osb.GetPicBlockPtr(fig)->BuildOpaqueRuns();
            QelGuider s = osb.CreateSprite(fig, 500 - i % 400);
            if (i < kFigures)
                osb.MoveSprite(s, (i % 8) * 75 + (i / 8) * 7, (i / 8) * 85 + (i % 3) * 5);
            else
                osb.MoveSprite(s, (i * 211) % 600 - 20, (i * 137) % 420 - 20);
            sprites.push_back(s);
        }
        font.Create(qel::platform::Big5("標楷體"), 16, 8, 400);
        const char* lines[] = {"大色狼！", "體力 120", "金錢 3500", "氣質", "魅力", "春季祭典", "第三年五月"};
        uint16_t white = 0x7FFF;
        for (int i = 0; i < texts; ++i) {
            QelGuider s = osb.CreateSprite(QelGuider(), 10);
            osb.SetText(s, qel::platform::Big5(lines[i % 7]), reinterpret_cast<unsigned char*>(&white), &font);
            osb.MoveSprite(s, 20 + (i % 4) * 150, 20 + (i / 4) * 90);
            sprites.push_back(s);
        }
        mover = sprites[1 + figures / 2];
        osb.Redraw(false, false);
    }
};

struct SdlScene {
    SDL_Surface* screen = nullptr;
    std::vector<SDL_Surface*> sources;
    std::vector<SDL_Rect> places;

    explicit SdlScene(Scene& scene) {
        screen = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 16, SDL_PIXELFORMAT_RGB555);
        // The same pictures, in the same order, at the same places, drawn back to front.
        for (const QelGuider& g : scene.sprites) {
            const QelSprite* s = scene.osb.GetSpritePtr(g);
            const QelPicBlock* pic = s->GetPicPtr();
            SDL_Surface* surface =
                SDL_CreateRGBSurfaceWithFormat(0, int(pic->GetWidth()), int(pic->GetHeight()), 16, SDL_PIXELFORMAT_RGB555);
            for (long y = 0; y < pic->GetHeight(); ++y)
                std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch, pic->GetPixel(0, y),
                            size_t(pic->GetWidth()) * 2);
            uint16_t key;
            std::memcpy(&key, pic->GetMask(), 2);
            SDL_SetColorKey(surface, SDL_TRUE, key);
            SDL_SetSurfaceRLE(surface, 1);
            sources.push_back(surface);
            places.push_back(SDL_Rect{int(s->GetX()), int(s->GetY()), 0, 0});
        }
        // Drawing order of the compositor: descending depth.
        std::vector<size_t> order(sources.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return scene.osb.GetSpritePtr(scene.sprites[a])->GetZ() > scene.osb.GetSpritePtr(scene.sprites[b])->GetZ();
        });
        std::vector<SDL_Surface*> s2;
        std::vector<SDL_Rect> p2;
        for (size_t i : order) {
            s2.push_back(sources[i]);
            p2.push_back(places[i]);
        }
        sources = s2;
        places = p2;
        Compose();  // the first blit builds the RLE form
    }

    ~SdlScene() {
        for (SDL_Surface* s : sources) SDL_FreeSurface(s);
        SDL_FreeSurface(screen);
    }

    void Compose() {
        for (size_t i = 0; i < sources.size(); ++i) {
            SDL_Rect at = places[i];
            SDL_BlitSurface(sources[i], nullptr, screen, &at);
        }
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

// A scene of `figures` figures and no text, made once.
Scene& FigureScene(int figures) {
    static std::map<int, std::unique_ptr<Scene>> scenes;
    auto& scene = scenes[figures];
    if (!scene) scene = std::make_unique<Scene>(figures, 0);
    return *scene;
}

bool SameFrame(const SdlScene& sdl, const QelPicBlock* main) {
    for (int y = 0; y < 480; ++y)
        if (std::memcmp(static_cast<uint8_t*>(sdl.screen->pixels) + y * sdl.screen->pitch, main->GetPixel(0, y), 1280) != 0)
            return false;
    return true;
}

// A full compose of the compositor and SDL's RLE blits of the same scene, in turn; the time
// shown is the compositor's, the counter `vs_sdl_rle` its share of SDL's time.
void BM_ComposeVsSdlRle(benchmark::State& state) {
    Scene& scene = FigureScene(static_cast<int>(state.range(0)));
    SdlScene sdl(scene);
    scene.osb.Redraw(false, false);
    if (!SameFrame(sdl, scene.osb.GetMainBufferPicBlockPtr())) {
        state.SkipWithError("SDL and the compositor composed different frames");
        return;
    }
    RunPaired(state, "vs_sdl_rle", [&] { scene.osb.Redraw(false, false); }, [&] { sdl.Compose(); });
}
BENCHMARK(BM_ComposeVsSdlRle)->Arg(10)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One figure moved and its two areas recomposed, against a full compose of the same scene; the
// counter `vs_full` is the move's share of the full compose's time.
void BM_MoveOneSpriteVsFullCompose(benchmark::State& state) {
    Scene& scene = TheScene();
    long step = 0;
    RunPaired(
        state, "vs_full",
        [&] {
            QelSprite* s = scene.osb.GetSpritePtr(scene.mover);
            const long dx = (step++ & 1) ? -3 : 3;
            scene.osb.MoveSprite(scene.mover, s->GetX() + dx, s->GetY() + 2 * dx / 3);
            scene.osb.RedrawSprite(scene.mover, false);
        },
        [&] { scene.osb.Redraw(false, false); });
}
BENCHMARK(BM_MoveOneSpriteVsFullCompose)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One masked paste of a 320 x 240 picture with its run form against the pixel-by-pixel paste of
// the same pixels, for a disc covering the given percentage of the picture (100: no mask colour
// at all); the counter `vs_pixels` is the run form's share of the plain paste's time.
void BM_RunPasteVsPixelPaste(benchmark::State& state) {
    const double share = static_cast<double>(state.range(0)) / 100.0;
    QelPicBlock target(QelPicBlock::Color16, 640, 480), plainTarget(QelPicBlock::Color16, 640, 480);
    QelPicBlock pic(QelPicBlock::Color16, 320, 240);
    uint16_t mask = kMask;
    pic.SetMask(reinterpret_cast<unsigned char*>(&mask));
    PaintBackground(target);
    PaintBackground(plainTarget);
    const double radius = std::sqrt(share * 4.0 / 3.14159265358979);  // of a disc in the unit square
    for (long y = 0; y < 240; ++y)
        for (long x = 0; x < 320; ++x) {
            const double dx = (x + 0.5) / 160.0 - 1.0, dy = (y + 0.5) / 120.0 - 1.0;
            Put(pic, x, y, share >= 1.0 || dx * dx + dy * dy <= radius * radius ? Rgb555(x / 11, y / 8, 7) : kMask);
        }
    QelPicBlock plain(pic);  // a copy is made to be changed: it has no run form
    pic.BuildOpaqueRuns(false);
    if (!pic.GetOpaqueRuns() || plain.GetOpaqueRuns()) {
        state.SkipWithError("the run form is not where it should be");
        return;
    }
    target.Paste(pic, 150, 100, true, false, false, true, false);
    plainTarget.Paste(plain, 150, 100, true, false, false, true, false);
    if (std::memcmp(target.GetDataPtr(), plainTarget.GetDataPtr(), target.GetSize()) != 0) {
        state.SkipWithError("the two pastes drew different pictures");
        return;
    }
    RunPaired(
        state, "vs_pixels", [&] { target.Paste(pic, 150, 100, true, false, false, true, false); },
        [&] { plainTarget.Paste(plain, 150, 100, true, false, false, true, false); });
}
BENCHMARK(BM_RunPasteVsPixelPaste)->Arg(5)->Arg(20)->Arg(50)->Arg(75)->Arg(100)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_CompositorFullCompose(benchmark::State& state) {
    Scene& scene = TheScene();
    for (auto _ : state) {
        scene.osb.Redraw(false, false);
        benchmark::DoNotOptimize(scene.osb.GetMainBufferPicBlockPtr()->GetDataPtr());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CompositorFullCompose)->Unit(benchmark::kMicrosecond);

void BM_SdlBlitSurfaceFullCompose(benchmark::State& state) {
    SdlScene sdl(TheScene());
    // Both must give the same frame, or the comparison means nothing.
    TheScene().osb.Redraw(false, false);
    sdl.Compose();
    const QelPicBlock* main = TheScene().osb.GetMainBufferPicBlockPtr();
    for (int y = 0; y < 480; ++y) {
        if (std::memcmp(static_cast<uint8_t*>(sdl.screen->pixels) + y * sdl.screen->pitch, main->GetPixel(0, y), 1280) != 0) {
            state.SkipWithError("SDL and the compositor composed different frames");
            return;
        }
    }
    for (auto _ : state) {
        sdl.Compose();
        benchmark::DoNotOptimize(sdl.screen->pixels);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SdlBlitSurfaceFullCompose)->Unit(benchmark::kMicrosecond);

void BM_CompositorMoveOneSprite(benchmark::State& state) {
    Scene& scene = TheScene();
    long step = 0;
    for (auto _ : state) {
        QelSprite* s = scene.osb.GetSpritePtr(scene.mover);
        long dx = (step++ & 1) ? -3 : 3;
        scene.osb.MoveSprite(scene.mover, s->GetX() + dx, s->GetY() + 2 * dx / 3);
        scene.osb.RedrawSprite(scene.mover, false);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CompositorMoveOneSprite)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
