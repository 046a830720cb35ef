/*
 * Turns text into speech through espeak-ng, either aloud, as samples in memory or as phonemes.
 * Outside the browser build, each entry point first loads the library's function table, then
 * initialises the library in the output mode it needs, then sets a voice and passes the text on.
 * The mode is fixed by the first success: speaking aloud uses one, samples and phonemes share the
 * other, so a process can do one kind or the other but not both. The callback and the mode are
 * kept in globals, shared by all callers.
 */
#include "qel/platform/Speech.h"

#include "qel/platform/RuntimeLibrary.h"

#ifndef __EMSCRIPTEN__
#include <espeak-ng/speak_lib.h>
#endif

namespace qel::platform {

#ifdef __EMSCRIPTEN__

// The browser versions keep the same signatures and always fail with a reason, so callers need no
// build switch of their own.
std::unique_ptr<SpeechOutput> CreateEspeakSpeech(std::string& error) {
    error = "the browser build has no speech synthesiser";
    return nullptr;
}

bool SynthesizeSpeech(const std::string&, SpeechVoice, std::vector<int16_t>&, int&, std::string& error) {
    error = "the browser build has no speech synthesiser";
    return false;
}

std::string SpeechPhonemes(const std::string&, SpeechVoice, std::string& error) {
    error = "the browser build has no speech synthesiser";
    return {};
}

#else

namespace {

// The soname Debian's libespeak-ng1 installs.
constexpr const char* kEspeakSoname = "libespeak-ng.so.1";

#define QEL_ESPEAK_FUNCTIONS(X) \
    X(espeak_Initialize) X(espeak_SetVoiceByName) X(espeak_Synth) X(espeak_Cancel) X(espeak_Synchronize) \
    X(espeak_SetSynthCallback) X(espeak_TextToPhonemes)

// Member types come from espeak-ng's own declarations, so a call through the table is checked like
// a direct one.
struct EspeakApi {
#define QEL_ESPEAK_MEMBER(name) decltype(&::name) name = nullptr;
    QEL_ESPEAK_FUNCTIONS(QEL_ESPEAK_MEMBER)
#undef QEL_ESPEAK_MEMBER
};

// Stops at the first function the library lacks and reports failure, so a partly filled table does
// not count as loaded.
bool FillEspeak(void* library, EspeakApi& table, std::string& error) {
#define QEL_ESPEAK_TAKE(name) \
    if (!LookUpFunction(library, kEspeakSoname, #name, table.name, error)) return false;
    QEL_ESPEAK_FUNCTIONS(QEL_ESPEAK_TAKE)
#undef QEL_ESPEAK_TAKE
    return true;
}

const EspeakApi* LoadEspeak(std::string& error) {
    return LoadRuntimeApi<EspeakApi>(kEspeakSoname, FillEspeak, error);
}

// espeak-ng's names of the voices. Its plain Mandarin voice reads the pinyin of its dictionary's
// words with English letters; this one reads it as pinyin.
const char* VoiceName(SpeechVoice voice) { return voice == SpeechVoice::Mandarin ? "cmn-latn-pinyin" : "en"; }

// The library is initialised once a process, in the one output mode asked first.
int initialisedMode = -1;
int synthesisRate = 0;  // what espeak_Initialize said

// Asking again for the mode in use succeeds without a second start. A failed start leaves
// initialisedMode at -1, so a later call may try again, in either mode.
bool Initialise(const EspeakApi& api, espeak_AUDIO_OUTPUT mode, std::string& error) {
    if (initialisedMode == static_cast<int>(mode)) return true;
    if (initialisedMode >= 0) {
        error = "libespeak-ng is already in use in another output mode";
        return false;
    }
    // espeakINITIALIZE_DONT_EXIT: missing voice data is an error returned, not the program's end.
    synthesisRate = api.espeak_Initialize(mode, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    // espeak_Initialize returns the sample rate in Hz, or a negative error code.
    if (synthesisRate <= 0) {
        error = mode == AUDIO_OUTPUT_PLAYBACK ? "libespeak-ng found no voice data or no audio output"
                                              : "libespeak-ng found no voice data";
        return false;
    }
    initialisedMode = static_cast<int>(mode);
    return true;
}

class EspeakSpeech : public SpeechOutput {
public:
    explicit EspeakSpeech(const EspeakApi& api) : api(api) {}
    ~EspeakSpeech() override { api.espeak_Cancel(); }

    void Say(const std::string& utf8, SpeechVoice voice) override {
        // A new text replaces the one being spoken instead of waiting behind it.
        api.espeak_Cancel();
        // Sets the voice only when it changes. A failure leaves voiceSet false, so the next Say
        // tries again; this text is still spoken, with whatever voice the library has.
        if (!voiceSet || voice != current) {
            voiceSet = api.espeak_SetVoiceByName(VoiceName(voice)) == EE_OK;
            current = voice;
        }
        // Playback mode queues the text for espeak-ng's own thread and returns.
        api.espeak_Synth(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    }

    void Stop() override { api.espeak_Cancel(); }

private:
    const EspeakApi& api;
    SpeechVoice current = SpeechVoice::Mandarin;
    bool voiceSet = false;
};

// Where CollectSamples puts its output. It is set only while SynthesizeSpeech runs and is null
// otherwise, so the callback then drops what it gets.
std::vector<int16_t>* collecting = nullptr;

int CollectSamples(short* wav, int count, espeak_EVENT*) {
    // espeak-ng passes a null wav to mark the end of synthesis. Returning 0 tells it to go on.
    if (collecting && wav) collecting->insert(collecting->end(), wav, wav + count);
    return 0;
}

}  // namespace

std::unique_ptr<SpeechOutput> CreateEspeakSpeech(std::string& error) {
    const EspeakApi* api = LoadEspeak(error);
    if (!api || !Initialise(*api, AUDIO_OUTPUT_PLAYBACK, error)) return nullptr;
    return std::make_unique<EspeakSpeech>(*api);
}

bool SynthesizeSpeech(const std::string& utf8, SpeechVoice voice, std::vector<int16_t>& samples, int& sampleRate,
                      std::string& error) {
    const EspeakApi* api = LoadEspeak(error);
    if (!api || !Initialise(*api, AUDIO_OUTPUT_SYNCHRONOUS, error)) return false;
    if (api->espeak_SetVoiceByName(VoiceName(voice)) != EE_OK) {
        error = std::string("libespeak-ng has no voice ") + VoiceName(voice);
        return false;
    }
    // Failures before this point leave the caller's samples untouched; a failed synthesis after it
    // may leave part of the sound.
    samples.clear();
    collecting = &samples;
    api->espeak_SetSynthCallback(CollectSamples);
    const espeak_ERROR result =
        api->espeak_Synth(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    api->espeak_Synchronize();
    // The vector belongs to the caller, so the pointer must not outlast this call, also when
    // synthesis failed.
    collecting = nullptr;
    if (result != EE_OK) {
        error = "libespeak-ng could not synthesise the text";
        return false;
    }
    sampleRate = synthesisRate;
    return true;
}

// Text without phonemes also gives an empty string, so an empty result alone does not mean
// failure.
std::string SpeechPhonemes(const std::string& utf8, SpeechVoice voice, std::string& error) {
    const EspeakApi* api = LoadEspeak(error);
    if (!api || !Initialise(*api, AUDIO_OUTPUT_SYNCHRONOUS, error)) return {};
    if (api->espeak_SetVoiceByName(VoiceName(voice)) != EE_OK) {
        error = std::string("libespeak-ng has no voice ") + VoiceName(voice);
        return {};
    }
    std::string phonemes;
    // Each call gives the phonemes up to the next clause's end and moves the text on.
    const void* rest = utf8.c_str();
    // espeak-ng sets rest to null once the text is used up, which ends the loop. Clauses are
    // joined by one space, with none before the first.
    while (rest) {
        if (const char* clause = api->espeak_TextToPhonemes(&rest, espeakCHARS_UTF8, 0)) {
            if (!phonemes.empty()) phonemes += ' ';
            phonemes += clause;
        }
    }
    return phonemes;
}

#endif

}  // namespace qel::platform
