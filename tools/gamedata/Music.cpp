// Fifteen pentatonic pieces, one per CD track: a melody in five-note modes over a drone and a
// bass line, played by plucked-string, flute, bell and drum voices, placed across the stereo
// field, at 44.1 kHz and encoded as Ogg Vorbis.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "tools/gamedata/Canvas.h"
#include "tools/gamedata/Media.h"

namespace gamedata {
namespace {

constexpr int kRate = 44100;
// Where each voice stands, 0 left .. 1 right, and the loudness each side takes of it.
constexpr double kLeadPan = 0.38, kBassPan = 0.5, kBlockPan = 0.68, kDrumPan = 0.55;
struct Stereo {
    std::vector<float> left, right;
};

// What each track is for sets its character.
struct Piece {
    int root;        // MIDI note of the mode's first degree
    int mode;        // rotation of the pentatonic scale: 0 gong, 1 shang, 2 jiao, 3 zhi, 4 yu
    double bpm;
    int seconds;     // 40..90
    int lead;        // 0 pluck, 1 flute, 2 bell
    int drums;       // 0 none, 1 woodblock, 2 festival drums
    const char* title;
};
constexpr Piece kPieces[15] = {
    {62, 0, 84, 64, 0, 1, "Morning Courtyard"},     // 2: age 10
    {64, 3, 88, 58, 1, 1, "Lessons"},               // 3
    {60, 0, 92, 70, 0, 1, "Spring Errands"},        // 4
    {65, 1, 80, 62, 1, 0, "Quiet Study"},           // 5
    {62, 3, 96, 55, 0, 1, "Market Day"},            // 6
    {67, 4, 76, 74, 1, 0, "Evening Lanterns"},      // 7
    {63, 0, 86, 60, 2, 1, "Palace Steps"},          // 8
    {60, 4, 72, 80, 1, 0, "Coming of Age"},         // 9
    {67, 0, 132, 48, 0, 2, "Spring Festival"},      // 10: tile matching
    {62, 4, 70, 66, 0, 0, "Moon over Strings"},     // 11: zither
    {64, 3, 140, 48, 1, 2, "Dragon Boats"},         // 12: dragon-boat race
    {60, 1, 100, 64, 2, 1, "Court Ceremony"},       // 13: promotion
    {65, 0, 78, 86, 1, 0, "Heavenly Ward"},         // 14: start menu
    {62, 0, 66, 88, 2, 0, "Clouds of Heaven"},      // 15: opening
    {57, 4, 60, 84, 1, 0, "Parting"},               // 16: sad endings
};

double MidiHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

int ScaleNote(const Piece& p, int degree)
{
    static constexpr int steps[5] = {0, 2, 4, 7, 9};
    int d = degree + p.mode;
    int octave = (d >= 0 ? d / 5 : (d - 4) / 5);
    int idx = d - octave * 5;
    return p.root + octave * 12 + steps[idx] - steps[p.mode];
}

void Pluck(std::vector<float>& out, size_t at, double hz, double dur, double amp, Rng& rng)
{
    // The two-tap average delays the loop by half a sample; leave it out of the period.
    size_t period = std::max<size_t>(2, size_t(std::lround(kRate / hz - 0.5)));
    std::vector<float> ring(period);
    for (float& v : ring) v = float(rng.Range(-1, 1));
    size_t n = size_t(dur * kRate);
    for (size_t i = 0, k = 0; i < n && at + i < out.size(); ++i) {
        size_t k2 = (k + 1) % period;
        float v = ring[k];
        ring[k] = 0.4985f * (ring[k] + ring[k2]);
        k = k2;
        double env = i < n - 200 ? 1.0 : (n - i) / 200.0;
        out[at + i] += float(v * amp * env);
    }
}

void Flute(std::vector<float>& out, size_t at, double hz, double dur, double amp)
{
    size_t n = size_t(dur * kRate);
    for (size_t i = 0; i < n && at + i < out.size(); ++i) {
        double t = double(i) / kRate;
        double env = std::min({1.0, t / 0.06, (dur - t) / 0.08});
        double vib = 1 + 0.004 * std::sin(2 * M_PI * 5.2 * t) * std::min(1.0, t / 0.3);
        double ph = 2 * M_PI * hz * vib * t;
        out[at + i] += float(amp * env * (std::sin(ph) + 0.25 * std::sin(2 * ph) + 0.08 * std::sin(3 * ph)));
    }
}

void Bell(std::vector<float>& out, size_t at, double hz, double dur, double amp)
{
    size_t n = size_t((dur + 0.8) * kRate);
    for (size_t i = 0; i < n && at + i < out.size(); ++i) {
        double t = double(i) / kRate;
        double mod = 1.8 * std::exp(-3 * t) * std::sin(2 * M_PI * 3.5 * hz * t);
        out[at + i] += float(amp * std::exp(-2.2 * t) * std::sin(2 * M_PI * hz * t + mod));
    }
}

void Drum(std::vector<float>& out, size_t at, bool big, double amp, Rng& rng)
{
    size_t n = size_t((big ? 0.35 : 0.06) * kRate);
    double phase = 0;
    for (size_t i = 0; i < n && at + i < out.size(); ++i) {
        double t = double(i) / kRate;
        if (big) {
            phase += 2 * M_PI * (55 + 90 * std::exp(-t * 18)) / kRate;
            out[at + i] += float(amp * std::exp(-t * 9) * (std::sin(phase) + 0.2 * rng.Range(-1, 1) * std::exp(-t * 40)));
        } else {
            phase += 2 * M_PI * 900 / kRate;
            out[at + i] += float(amp * 0.6 * std::exp(-t * 70) * (std::sin(phase) + 0.5 * rng.Range(-1, 1)));
        }
    }
}

Stereo Compose(int track)
{
    const Piece& p = kPieces[track - kFirstTrack];
    Rng rng(0xC0FFEEull + track * 7919ull);
    // One layer per place in the field: the lead, the bass and drone, the woodblock, the drums.
    std::vector<float> out(size_t(p.seconds) * kRate, 0.0f);
    std::vector<float> bass = out, block = out, drum = out;
    double beat = 60.0 / p.bpm;
    // Two motifs of two bars each: rhythms from a small stock, pitches by steps within the mode.
    static constexpr double rhythms[4][6] = {{1, 1, 0.5, 0.5, 1, 0}, {1.5, 0.5, 1, 1, 0, 0},
                                             {0.5, 0.5, 1, 2, 0, 0}, {2, 1, 1, 0, 0, 0}};
    struct Note { double start, len; int degree; };
    auto motif = [&](int start) {
        std::vector<Note> notes;
        double t = 0;
        int deg = start;
        for (int bar = 0; bar < 2; ++bar) {
            const double* r = rhythms[rng.Int(4)];
            for (int i = 0; i < 6 && r[i] > 0; ++i) {
                notes.push_back({t, r[i], deg});
                t += r[i];
                deg = std::clamp(deg + rng.Int(5) - 2, -2, 9);
            }
        }
        return notes;
    };
    std::vector<Note> a = motif(rng.Int(3)), b = motif(3 + rng.Int(3));
    std::vector<Note> a2 = a;
    a2.back().degree = 0;  // the answer comes home to the tonic
    const std::vector<Note>* form[4] = {&a, &a2, &b, &a2};
    double barBeats = 4, pos = 0;
    int section = 0;
    double endBeats = p.seconds / beat - 4;
    while (pos + 2 * barBeats <= endBeats) {
        const std::vector<Note>& m = *form[section % 4];
        int lift = (section / 4) % 2 ? 5 : 0;  // every other round an octave higher
        for (const Note& n : m) {
            double hz = MidiHz(ScaleNote(p, n.degree + lift));
            size_t at = size_t((pos + n.start) * beat * kRate);
            double dur = n.len * beat;
            switch (p.lead) {
            case 0: Pluck(out, at, hz, dur + 0.3, 0.32, rng); break;
            case 1: Flute(out, at, hz, dur * 0.95, 0.18); break;
            default: Bell(out, at, hz, dur, 0.16); break;
            }
        }
        // Bass on the first and third beat, a soft plucked drone on the tonic and fifth.
        for (int k = 0; k < 4; ++k) {
            size_t at = size_t((pos + k * 2) * beat * kRate);
            int deg = (k % 2) ? 3 : 0;
            Pluck(bass, at, MidiHz(ScaleNote(p, deg) - 24), 2 * beat, 0.22, rng);
        }
        for (int k = 0; k < 8 && p.drums; ++k) {
            size_t at = size_t((pos + k) * beat * kRate);
            if (p.drums == 2) Drum(k % 2 == 0 ? drum : block, at, k % 2 == 0, 0.35, rng);
            if (p.drums == 1 && k % 2 == 1) Drum(block, at, false, 0.25, rng);
            if (p.drums == 2) Drum(block, at + size_t(beat * kRate / 2), false, 0.2, rng);
        }
        pos += 2 * barBeats;
        ++section;
    }
    // A final long tonic, then fades at both ends and normalisation.
    Bell(out, size_t(pos * beat * kRate), MidiHz(ScaleNote(p, 0)), 2.0, 0.2);
    Stereo mix{std::vector<float>(out.size(), 0.0f), std::vector<float>(out.size(), 0.0f)};
    auto place = [&](const std::vector<float>& layer, double pan) {
        const float l = float(std::cos(pan * M_PI / 2) * M_SQRT2), r = float(std::sin(pan * M_PI / 2) * M_SQRT2);
        for (size_t i = 0; i < layer.size(); ++i) {
            mix.left[i] += l * layer[i];
            mix.right[i] += r * layer[i];
        }
    };
    place(out, kLeadPan);
    place(bass, kBassPan);
    place(block, kBlockPan);
    place(drum, kDrumPan);
    // Early reflections from the far walls: each side hears the other a little later.
    const size_t toLeft = size_t(0.017 * kRate), toRight = size_t(0.023 * kRate);
    const Stereo dry = mix;
    for (size_t i = toRight; i < out.size(); ++i) mix.right[i] += 0.18f * dry.left[i - toRight];
    for (size_t i = toLeft; i < out.size(); ++i) mix.left[i] += 0.18f * dry.right[i - toLeft];
    float peak = 1e-6f;
    for (size_t i = 0; i < out.size(); ++i) peak = std::max({peak, std::abs(mix.left[i]), std::abs(mix.right[i])});
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / kRate, tail = double(out.size() - i) / kRate;
        float gain = float(std::min({1.0, t / 0.5, tail / 2.0}) * 0.8 / peak);
        mix.left[i] *= gain;
        mix.right[i] *= gain;
    }
    return mix;
}

// Vorbis quality: about 64 kbit/s for these sparse stereo pieces.
constexpr float kQuality = 0.0f;

}  // namespace

bool WriteTrack(int track, const std::string& path, std::string& error)
{
    const Stereo pcm = Compose(track);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot open " + path;
        return false;
    }
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 2, kRate, kQuality) != 0) {
        std::fclose(f);
        vorbis_info_clear(&vi);
        error = "the Vorbis encoder refused its settings";
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", kPieces[track - kFirstTrack].title);
    vorbis_comment_add_tag(&vc, "TRACKNUMBER", std::to_string(track).c_str());
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x51454C00 + track);  // fixed serial: the same bytes on every build
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page og;
    bool ok = true;
    auto put = [&](const ogg_page& page) {
        ok &= std::fwrite(page.header, 1, page.header_len, f) == size_t(page.header_len);
        ok &= std::fwrite(page.body, 1, page.body_len, f) == size_t(page.body_len);
    };
    while (ogg_stream_flush(&os, &og)) put(og);
    size_t done = 0;
    bool eos = false;
    while (!eos) {
        size_t n = std::min<size_t>(4096, pcm.left.size() - done);
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, int(n));
            std::memcpy(buffer[0], pcm.left.data() + done, n * sizeof(float));
            std::memcpy(buffer[1], pcm.right.data() + done, n * sizeof(float));
            vorbis_analysis_wrote(&vd, int(n));
            done += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og)) {
                    put(og);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
        if (n == 0 && !eos) {
            while (ogg_stream_flush(&os, &og)) put(og);
            eos = true;
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    ok &= std::fclose(f) == 0;
    if (!ok) error = "cannot write " + path;
    return ok;
}

}  // namespace gamedata
