#pragma once
// The self-voicing mode: while it is on, each new line, question, focused item and result is
// said through the speech output, a new utterance cutting the old; while it is off nothing is
// said and the output is not even opened. Speaking never waits, so the game's timing is the same
// either way. Every utterance is traced as `say "..."`.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "qel/platform/Speech.h"

class ReadAloud {
public:
    using Opener = std::function<std::unique_ptr<qel::platform::SpeechOutput>(std::string& error)>;

    // The output, opened at the first utterance; one that cannot be opened is said once on
    // stderr and the mode goes on silently (the trace still has every line).
    void SetOutput(Opener open);
    // An output the caller keeps (the headless run's counting one, tests).
    void SetOutput(qel::platform::SpeechOutput* kept);

    bool IsOn() const { return on; }
    void SetOn(bool turnedOn);
    // The V key: flips the mode, keeps the choice in the settings, and says so when turned on.
    void Toggle();

    // Says a line (UTF-8) in the voice of the language in use; nothing while off or for "".
    void Say(std::string_view utf8);
    // Says a question and the names of its answer buttons (keys in Big5, as the pictures have).
    void SayQuestion(std::string_view utf8, std::span<const char* const> answerKeysBig5);
    // Says lines shown together as one utterance.
    void SayLines(std::span<const std::string> lines);

    // The voice for a language code ("zh_TW", "en", ...): Mandarin for Chinese, else English.
    static qel::platform::SpeechVoice VoiceFor(std::string_view languageCode);

private:
    qel::platform::SpeechOutput* Output();

    bool on = false;
    Opener opener;
    std::unique_ptr<qel::platform::SpeechOutput> owned;
    qel::platform::SpeechOutput* output = nullptr;
    bool openTried = false;
};
