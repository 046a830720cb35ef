// The sound effects, drawn by code into one sound package. They share one character with the
// music: the notes are those of the D gong pentatonic mode, and every effect is made of the same
// four voices (a plucked silk string, a wooden block, a bronze bell, rustling paper) heard in the
// same small room.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/shell/SoundEffects.h"
#include "qel/audio/QelSndBlock.h"
#include "qel/image/QelPackageWriter.h"
#include "qel/platform/TextCodec.h"
#include "qel/util/AtomicFile.h"
#include "tools/gamedata/Canvas.h"
#include "tools/gamedata/Media.h"

namespace gamedata {
namespace {

constexpr double kRate = double(kSoundRate);
using Samples = std::vector<float>;

double Hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }
size_t At(double seconds) { return size_t(seconds * kRate); }

// MIDI notes of the mode: D E F# A B.
constexpr int D4 = 62, E4 = 64, Fs4 = 66, A4 = 69, B4 = 71;
constexpr int D5 = 74, E5 = 76, Fs5 = 78, A5 = 81, B5 = 83;
constexpr int D6 = 86, Fs6 = 90, A6 = 93, B6 = 95, D7 = 98;

void Grow(Samples& out, size_t n)
{
    if (out.size() < n) out.resize(n, 0.0f);
}

// A plucked silk string: a burst of noise in a damped delay loop.
void Pluck(Samples& out, double start, double midi, double seconds, double amp, Rng& rng, double damping = 0.996)
{
    const size_t at = At(start), n = At(seconds);
    Grow(out, at + n);
    const size_t period = std::max<size_t>(2, size_t(std::lround(kRate / Hz(midi) - 0.5)));
    std::vector<float> ring(period);
    for (float& v : ring) v = float(rng.Range(-1, 1));
    for (size_t i = 0, k = 0; i < n; ++i) {
        const size_t k2 = (k + 1) % period;
        const float v = ring[k];
        ring[k] = float(0.5 * damping * (ring[k] + ring[k2]));
        k = k2;
        const double release = std::min(1.0, double(n - i) / 220.0);
        out[at + i] += float(v * amp * release);
    }
}

// A wooden block: a quickly dying tone with a knock of noise at its start.
void Wood(Samples& out, double start, double midi, double seconds, double amp, Rng& rng, double decay = 60)
{
    const size_t at = At(start), n = At(seconds);
    Grow(out, at + n);
    const double hz = Hz(midi);
    for (size_t i = 0; i < n; ++i) {
        const double t = i / kRate;
        const double tone = std::sin(2 * M_PI * hz * t) + 0.35 * std::sin(2 * M_PI * 2.7 * hz * t) * std::exp(-t * 40);
        const double knock = rng.Range(-1, 1) * std::exp(-t * 500);
        const double release = std::min(1.0, double(n - i) / 120.0);
        out[at + i] += float(amp * release * (tone * std::exp(-t * decay) + 0.4 * knock));
    }
}

// A bronze bell: frequency modulation that fades faster than the ring.
void Bronze(Samples& out, double start, double midi, double seconds, double amp, double decay = 3.0)
{
    const size_t at = At(start), n = At(seconds);
    Grow(out, at + n);
    const double hz = Hz(midi);
    for (size_t i = 0; i < n; ++i) {
        const double t = i / kRate;
        const double mod = 1.6 * std::exp(-4 * t) * std::sin(2 * M_PI * 3.5 * hz * t);
        const double ring = std::sin(2 * M_PI * hz * t + mod) + 0.3 * std::sin(2 * M_PI * 2.76 * hz * t) * std::exp(-t * 6);
        const double attack = std::min(1.0, t / 0.002);
        const double release = std::min(1.0, double(n - i) / 400.0);
        out[at + i] += float(amp * attack * release * std::exp(-t * decay) * ring);
    }
}

// Paper: noise through a band that sweeps from `fromHz` to `toHz`, swelling and dying away.
void Paper(Samples& out, double start, double seconds, double amp, double fromHz, double toHz, Rng& rng)
{
    const size_t at = At(start), n = At(seconds);
    Grow(out, at + n);
    double low = 0, band = 0;
    for (size_t i = 0; i < n; ++i) {
        const double x = double(i) / n;
        const double f = fromHz + (toHz - fromHz) * x;
        const double g = 2 * std::sin(M_PI * f / kRate);  // state-variable filter, resonance 0.5
        const double high = rng.Range(-1, 1) - low - 0.5 * band;
        band += g * high;
        low += g * band;
        const double envelope = std::sin(M_PI * x) * std::sin(M_PI * x);
        out[at + i] += float(amp * envelope * band);
    }
}

// A festival drum: a falling thump with a slap of noise.
void Drum(Samples& out, double start, double amp, Rng& rng)
{
    const size_t at = At(start), n = At(0.32);
    Grow(out, at + n);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = i / kRate;
        phase += 2 * M_PI * (60 + 110 * std::exp(-t * 25)) / kRate;
        const double release = std::min(1.0, double(n - i) / 300.0);
        out[at + i] += float(amp * release * std::exp(-t * 11) * (std::sin(phase) + 0.3 * rng.Range(-1, 1) * std::exp(-t * 60)));
    }
}

// The small room every effect is heard in: four damped echoes of the dry sound; `wet` 0..1.
void Room(Samples& out, double wet)
{
    if (wet <= 0) return;
    static constexpr double delays[4] = {0.0297, 0.0371, 0.0411, 0.0437};
    const size_t dryLength = out.size();
    Grow(out, dryLength + At(0.12));
    Samples dry = out;
    for (double d : delays) {
        const size_t lag = At(d);
        std::vector<float> comb(out.size(), 0.0f);
        for (size_t i = 0; i < comb.size(); ++i)
            comb[i] = (i < dryLength ? dry[i] : 0.0f) + (i >= lag ? 0.45f * comb[i - lag] : 0.0f);
        for (size_t i = lag; i < out.size(); ++i) out[i] += float(wet / 4 * comb[i - lag]);
    }
    // The tail dies away inside its last 120 ms.
    const size_t fade = At(0.12);
    for (size_t i = 0; i < fade; ++i) out[out.size() - fade + i] *= float(1.0 - double(i) / fade);
}

struct Recipe {
    SoundEffect effect;
    double peakDb;  // the level the effect is scaled to, below full scale
    double room;    // how much of the room it is heard in
    void (*draw)(Samples&, Rng&);
};

// Each effect in a line or two; times in seconds.
constexpr Recipe kRecipes[] = {
    {SoundEffect::Click, -9, 0.15, [](Samples& s, Rng& r) { Wood(s, 0, D6, 0.045, 1, r, 90); }},
    {SoundEffect::DisabledClick, -12, 0.1,
     [](Samples& s, Rng& r) {
         Wood(s, 0, D4, 0.09, 1, r, 70);
         Wood(s, 0.004, D4 - 1, 0.09, 0.8, r, 70);  // a muffled, out-of-mode knock
     }},
    {SoundEffect::Success, -4, 0.5,
     [](Samples& s, Rng& r) {
         const int notes[] = {D5, Fs5, A5, D6};
         for (int i = 0; i < 4; ++i) Pluck(s, 0.08 * i, notes[i], i == 3 ? 0.7 : 0.35, 0.8, r);
     }},
    {SoundEffect::Failure, -5, 0.5,
     [](Samples& s, Rng& r) {
         const int notes[] = {A4, Fs4, D4 - 1};
         for (int i = 0; i < 3; ++i) Pluck(s, 0.16 * i, notes[i], i == 2 ? 0.5 : 0.3, 0.8, r, 0.985);
     }},
    {SoundEffect::Coins, -5, 0.35,
     [](Samples& s, Rng&) {
         const int notes[] = {D7, A6, B6, D7};
         for (int i = 0; i < 4; ++i) Bronze(s, 0.06 * i + 0.01 * (i % 2), notes[i], 0.3, 0.6, 14);
     }},
    {SoundEffect::PageTurn, -9, 0.3, [](Samples& s, Rng& r) { Paper(s, 0, 0.22, 1, 900, 4200, r); }},
    {SoundEffect::Divination, -5, 0.4,
     [](Samples& s, Rng& r) {
         // Two crescent blocks strike the floor and bounce.
         const double times[] = {0, 0.15, 0.25, 0.31};
         for (int i = 0; i < 4; ++i) {
             Wood(s, times[i], A4, 0.08, 1.0 / (1 + i), r, 50);
             Wood(s, times[i] + 0.025, B4, 0.08, 0.8 / (1 + i), r, 50);
         }
     }},
    {SoundEffect::Magic, -5, 0.6,
     [](Samples& s, Rng& r) {
         const int notes[] = {D6, E5 + 12, Fs6, A6, B6, D7};
         for (int i = 0; i < 6; ++i) Bronze(s, 0.07 * i, notes[i], 0.8, 0.45, 4);
         Paper(s, 0, 0.6, 0.25, 3000, 7000, r);
     }},
    {SoundEffect::CardFlip, -8, 0.15,
     [](Samples& s, Rng& r) {
         Paper(s, 0, 0.06, 0.8, 2500, 5000, r);
         Wood(s, 0.05, B5, 0.05, 0.7, r, 110);
     }},
    {SoundEffect::Right, -6, 0.4,
     [](Samples& s, Rng& r) {
         Pluck(s, 0, A5, 0.2, 0.8, r);
         Pluck(s, 0.09, D6, 0.35, 0.9, r);
     }},
    {SoundEffect::Wrong, -6, 0.3,
     [](Samples& s, Rng& r) {
         // Two strings a half step apart, damped: the mode's only clash.
         Pluck(s, 0, B4 - 12, 0.28, 0.8, r, 0.97);
         Pluck(s, 0.005, B4 - 11, 0.28, 0.8, r, 0.97);
     }},
    {SoundEffect::Drum, -3, 0.3, [](Samples& s, Rng& r) { Drum(s, 0, 1, r); }},
    {SoundEffect::Zither1, -5, 0.5, [](Samples& s, Rng& r) { Pluck(s, 0, D5, 0.9, 1, r, 0.998); }},
    {SoundEffect::Zither2, -5, 0.5, [](Samples& s, Rng& r) { Pluck(s, 0, E5, 0.9, 1, r, 0.998); }},
    {SoundEffect::Zither3, -5, 0.5, [](Samples& s, Rng& r) { Pluck(s, 0, Fs5, 0.9, 1, r, 0.998); }},
    {SoundEffect::Zither4, -5, 0.5, [](Samples& s, Rng& r) { Pluck(s, 0, A5, 0.9, 1, r, 0.998); }},
    {SoundEffect::Zither5, -5, 0.5, [](Samples& s, Rng& r) { Pluck(s, 0, B5, 0.9, 1, r, 0.998); }},
    {SoundEffect::Bell, -4, 0.5,
     [](Samples& s, Rng& r) {
         Bronze(s, 0, D4, 1.4, 1, 2.2);
         Wood(s, 0, D4 - 12, 0.05, 0.4, r, 80);  // the striker
     }},
    {SoundEffect::DanceStep, -9, 0.2,
     [](Samples& s, Rng& r) {
         Wood(s, 0, Fs5, 0.06, 1, r, 80);
         Bronze(s, 0.01, D7, 0.1, 0.2, 30);  // the dancer's ornaments
     }},
    {SoundEffect::CountdownTick, -10, 0.1, [](Samples& s, Rng& r) { Wood(s, 0, A6, 0.035, 1, r, 120); }},
    {SoundEffect::Win, -3, 0.6,
     [](Samples& s, Rng& r) {
         const int notes[] = {D5, Fs5, A5, D6, Fs6};
         for (int i = 0; i < 5; ++i) Pluck(s, 0.1 * i, notes[i], 0.5, 0.7, r);
         Bronze(s, 0.5, D6, 0.9, 0.5, 3);
         Drum(s, 0.5, 0.6, r);
     }},
    {SoundEffect::Lose, -4, 0.6,
     [](Samples& s, Rng& r) {
         const int notes[] = {A4, Fs4, E4, D4};
         for (int i = 0; i < 4; ++i) Pluck(s, 0.2 * i, notes[i], 0.45, 0.7, r, 0.99);
         Bronze(s, 0.6, D4 - 12, 0.7, 0.5, 4);
     }},
};
static_assert(std::size(kRecipes) == kSoundEffectCount, "one recipe per effect");

// 16-bit samples scaled so that the loudest reaches `peakDb`.
std::vector<int16_t> ToPcm(const Samples& s, double peakDb)
{
    float peak = 1e-9f;
    for (float v : s) peak = std::max(peak, std::abs(v));
    const double gain = std::pow(10.0, peakDb / 20) * 32767 / peak;
    std::vector<int16_t> pcm(s.size());
    for (size_t i = 0; i < s.size(); ++i) pcm[i] = int16_t(std::lround(std::clamp(s[i] * gain, -32767.0, 32767.0)));
    return pcm;
}

}  // namespace

std::vector<int16_t> DrawEffect(SoundEffect effect)
{
    for (const Recipe& recipe : kRecipes) {
        if (recipe.effect != effect) continue;
        Rng rng(0x50D5ull + uint64_t(effect) * 104729ull);
        Samples s;
        recipe.draw(s, rng);
        Room(s, recipe.room);
        return ToPcm(s, recipe.peakDb);
    }
    return {};
}

bool WriteSoundPackage(const std::string& path, std::string& error)
{
    std::vector<std::unique_ptr<QelSndBlock>> blocks;
    QelPackageWriter writer = QelPackageWriter::ForSounds();
    for (const SoundEffectEntry& entry : kSoundEffects) {
        const std::vector<int16_t> pcm = DrawEffect(entry.effect);
        std::string bytes;
        for (int16_t v : pcm) {
            bytes.push_back(char(uint16_t(v) & 0xFF));  // little-endian, as the QSG form stores it
            bytes.push_back(char(uint16_t(v) >> 8));
        }
        auto block = std::make_unique<QelSndBlock>();
        if (!block->SetSamples(kSoundChannels, kSoundRate, kSoundBits, bytes.data(), bytes.size()) ||
            !writer.Add(qel::platform::Utf8ToBig5(entry.key).c_str(), *block)) {
            error = std::string(entry.key) + ": " + writer.GetError();
            return false;
        }
        blocks.push_back(std::move(block));
    }
    return qel::util::WriteFileAtomicallyFrom(path, writer, &error);
}

}  // namespace gamedata
