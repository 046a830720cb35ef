/*
 * Turns the game's texts into single utterances and hands them to a speech output that is opened
 * late. SayQuestion and SayLines build one string and pass it to Say, which traces it and gets the
 * device through Output. That device is either made by an opener and owned here, or lent by the
 * caller; openTried allows one opening attempt per SetOutput call.
 */
#include "game/shell/ReadAloud.h"

#include <algorithm>
#include <cstdio>

#include "game/content/ReadAloudLines.h"
#include "game/shell/Language.h"
#include "game/shell/Settings.h"
#include "qel/platform/TextCodec.h"
#include "qel/platform/Trace.h"

void ReadAloud::SetOutput(Opener open) {
    opener = std::move(open);
    owned.reset();
    output = nullptr;
    openTried = false;
}

void ReadAloud::SetOutput(qel::platform::SpeechOutput* kept) {
    opener = nullptr;
    owned.reset();
    output = kept;
    // Counts as already opened, so Output returns the caller's pointer, even a null one, without
    // trying an opener.
    openTried = true;
}

qel::platform::SpeechOutput* ReadAloud::Output() {
    if (!openTried) {
        // Set before the attempt, so a failed opening is reported once and not tried again at each
        // line.
        openTried = true;
        std::string error;
        if (opener) owned = opener(error);
        output = owned.get();
        if (!output) std::fprintf(stderr, "game: reading aloud stays silent: %s\n", error.c_str());
    }
    return output;
}

void ReadAloud::SetOn(bool turnedOn) {
    // Uses the pointer itself, since Output() could open a device just to silence it.
    if (on && !turnedOn && output) output->Stop();
    on = turnedOn;
}

void ReadAloud::Toggle() {
    SetOn(!on);
    qel::platform::Trace(on ? "reading aloud on" : "reading aloud off");
    Settings& settings = GameSettings();
    settings.SetSpeech(on);
    std::string error;
    if (!settings.Save(&error)) std::fprintf(stderr, "game: cannot keep the settings: %s\n", error.c_str());
    // The mode is already on here, so Say lets the announcement through.
    if (on) Say(lang::Shown(content::kReadAloudOn));
}

qel::platform::SpeechVoice ReadAloud::VoiceFor(std::string_view languageCode) {
    return languageCode.starts_with("zh") ? qel::platform::SpeechVoice::Mandarin : qel::platform::SpeechVoice::English;
}

void ReadAloud::Say(std::string_view utf8) {
    if (!on || utf8.empty()) return;
    // One utterance is one trace line: a text's line breaks are pauses, said as spaces.
    std::string text(utf8);
    std::replace(text.begin(), text.end(), '\n', ' ');
    qel::platform::Trace("say \"" + text + "\"");
    if (qel::platform::SpeechOutput* speech = Output()) speech->Say(text, VoiceFor(lang::Current().code));
}

void ReadAloud::SayQuestion(std::string_view utf8, std::span<const char* const> answerKeysBig5) {
    if (!on) return;
    std::string answers;
    for (const char* key : answerKeysBig5) {
        // The converted key lives until the end of this statement, long enough for the lookup.
        const content::Text* name = content::AnswerNameOf(key ? qel::platform::Big5ToUtf8(key).c_str() : nullptr);
        if (!name) continue;
        if (!answers.empty()) answers += lang::Shown(content::kReadAloudAnswerJoin);
        answers += lang::Shown(*name);
    }
    // With no named answer the question is said alone, without the wording that introduces
    // answers.
    if (answers.empty()) return Say(utf8);
    Say(lang::Format(lang::Shown(content::kReadAloudQuestion), {std::string(utf8), answers}));
}

void ReadAloud::SayLines(std::span<const std::string> lines) {
    if (!on) return;
    std::string joined;
    for (const std::string& line : lines) {
        if (line.empty()) continue;
        if (!joined.empty()) joined += ' ';  // a pause between the lines, as between words
        joined += line;
    }
    Say(joined);
}
