// qeltool say: what the game's reading-aloud mode would say, synthesised into a WAV file, so that
// the voices can be heard and measured without the game.
#include <cstdint>
#include <string>
#include <vector>

#include "qel/platform/Speech.h"
#include "qel/util/AtomicFile.h"
#include "tools/qeltool/Commands.h"

namespace qeltool {
namespace {

void PutLittle(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A RIFF WAVE file of mono 16-bit samples.
std::string WaveFile(const std::vector<int16_t>& samples, int rate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    PutLittle(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLittle(out, 16, 4);
    PutLittle(out, 1, 2);  // PCM
    PutLittle(out, 1, 2);  // mono
    PutLittle(out, static_cast<uint32_t>(rate), 4);
    PutLittle(out, static_cast<uint32_t>(rate) * 2, 4);
    PutLittle(out, 2, 2);
    PutLittle(out, 16, 2);
    out += "data";
    PutLittle(out, dataBytes, 4);
    for (int16_t sample : samples) PutLittle(out, static_cast<uint16_t>(sample), 2);
    return out;
}

}  // namespace

int SayCommand(const Args& args) {
    if (args.size() != 3 || (args[0] != "zh" && args[0] != "en")) return Usage();
    const auto voice = args[0] == "zh" ? qel::platform::SpeechVoice::Mandarin : qel::platform::SpeechVoice::English;
    std::vector<int16_t> samples;
    int rate = 0;
    std::string error;
    if (!qel::platform::SynthesizeSpeech(args[1], voice, samples, rate, error)) return Refuse(error);
    if (!qel::util::WriteFileAtomically(args[2], WaveFile(samples, rate), &error)) return Refuse(error);
    return 0;
}

}  // namespace qeltool
