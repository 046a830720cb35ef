#pragma once
// The speech service that reads the game aloud: one utterance at a time, a new one cutting the
// one being said, and never a wait, so that speaking changes no timing. The real backend is
// libespeak-ng, opened while the program runs and speaking through its own audio output; the
// counting backend says nothing and keeps what it was asked to say.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qel/core/QelExport.h"

namespace qel::platform {

enum class SpeechVoice { Mandarin, English };

// The speech service that reads texts aloud, one utterance at a time.
class SpeechOutput {
public:
    virtual ~SpeechOutput() = default;
    // Starts saying `utf8` in `voice`, cutting whatever is being said; returns at once.
    virtual void Say(const std::string& utf8, SpeechVoice voice) = 0;
    // Cuts whatever is being said.
    virtual void Stop() = 0;
};

// libespeak-ng speaking through its own audio output; null, with the reason in `error`, when the
// library, its voices or an audio output is missing.
QEL_API std::unique_ptr<SpeechOutput> CreateEspeakSpeech(std::string& error);

// libespeak-ng's samples for `utf8`, mono 16-bit at `sampleRate`, synthesised here and now (for
// checks and tools; the game never waits for speech). False, with the reason, without the library.
QEL_API bool SynthesizeSpeech(const std::string& utf8, SpeechVoice voice, std::vector<int16_t>& samples, int& sampleRate,
                      std::string& error);

// The phonemes libespeak-ng would say for `utf8`, in its own notation, clause after clause; a
// switch to another language's rules shows as "(xx)". Empty, with the reason, without the library.
std::string SpeechPhonemes(const std::string& utf8, SpeechVoice voice, std::string& error);

// Says nothing and keeps every utterance asked of it, and how often it was cut.
class CountingSpeech : public SpeechOutput {
public:
    // One thing the counting speech backend was asked to say.
    struct Utterance {
        std::string text;
        SpeechVoice voice;
    };
    void Say(const std::string& utf8, SpeechVoice voice) override { said.push_back({utf8, voice}); }
    void Stop() override { ++stops; }
    const std::vector<Utterance>& Said() const { return said; }
    unsigned Stops() const { return stops; }
    void Clear() { said.clear(), stops = 0; }

private:
    std::vector<Utterance> said;
    unsigned stops = 0;
};

}  // namespace qel::platform
