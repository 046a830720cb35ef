/*
 * Checks what ReadAloud sends to a speech output, and when. A CountingSpeech stands in for the
 * synthesiser and records utterances, voices and stops; it is handed over either directly by
 * pointer or through an opener that ReadAloud calls when it first needs to speak. Text goes out
 * only while the mode is on, and turning it off stops the output. Toggle also writes the shared
 * GameSettings, and the wording follows the process-wide language, so tests that depend on these
 * set them first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/shell/Language.h"
#include "game/shell/ReadAloud.h"
#include "game/shell/Settings.h"
#include "qel/platform/TextCodec.h"

namespace {

using qel::platform::CountingSpeech;
using qel::platform::SpeechVoice;

std::vector<std::string> Texts(const CountingSpeech& speech) {
    std::vector<std::string> texts;
    for (const auto& u : speech.Said()) texts.push_back(u.text);
    return texts;
}

// Forwards to a counting output the test keeps, so that an opener can hand one out.
class Forward : public qel::platform::SpeechOutput {
public:
    // The opener must give away a unique_ptr, while the test still has to read the counts
    // afterwards. This wrapper can be owned and destroyed by ReadAloud; the CountingSpeech it
    // refers to must outlive it.
    explicit Forward(CountingSpeech& to) : to(to) {}
    void Say(const std::string& utf8, SpeechVoice voice) override { to.Say(utf8, voice); }
    void Stop() override { to.Stop(); }

private:
    CountingSpeech& to;
};

}  // namespace

TEST(ReadAloud, SaysNothingWhileOff) {
    CountingSpeech speech;
    ReadAloud aloud;
    aloud.SetOutput(&speech);
    const char* const keys[] = {qel::platform::Big5("答應"), qel::platform::Big5("拒絕")};
    const std::string lines[] = {"一", "二"};
    aloud.Say("你好");
    aloud.SayQuestion("要去嗎？", keys);
    aloud.SayLines(lines);
    EXPECT_TRUE(speech.Said().empty());
    // On and off again with nothing said in between must leave no trace.
    aloud.SetOn(true);
    aloud.SetOn(false);
    aloud.Say("你好");
    EXPECT_TRUE(speech.Said().empty());
}

TEST(ReadAloud, SaysEachLineQuestionAndRowsWhileOn) {
    // Fixes the word 選項 and the Mandarin voice expected below, whatever language an earlier test
    // left chosen.
    lang::UseLanguage("", "zh_TW");
    const char* const yesNo[] = {qel::platform::Big5("答應"), qel::platform::Big5("拒絕")};
    const char* const leave[] = {qel::platform::Big5("儲存"), qel::platform::Big5("離開"), qel::platform::Big5("取消")};
    // One missing name drops the whole list of choices, the named one included, so just the
    // question is said.
    const char* const unnamed[] = {qel::platform::Big5("談話"), nullptr};
    const std::string rows[] = {"第一行。", "", "第二行。"};
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture; the data comes through `with`.
        // Each lambda casts it back to the exact array type, which keeps the array's length.
        void (*act)(ReadAloud&, const void*);
        const void* with;
        const char* said;  // nullptr: nothing said
    } cases[] = {
        {"a line", [](ReadAloud& a, const void*) { a.Say("小姑娘，別怕。"); }, nullptr, "小姑娘，別怕。"},
        {"an empty line", [](ReadAloud& a, const void*) { a.Say(""); }, nullptr, nullptr},
        {"line breaks", [](ReadAloud& a, const void*) { a.Say("上\n下"); }, nullptr, "上 下"},
        {"two answers",
         [](ReadAloud& a, const void* k) { a.SayQuestion("要去嗎？", *static_cast<const decltype(yesNo)*>(k)); }, &yesNo,
         "要去嗎？　選項：答應、拒絕"},
        {"three answers",
         [](ReadAloud& a, const void* k) { a.SayQuestion("要離開嗎？", *static_cast<const decltype(leave)*>(k)); },
         &leave, "要離開嗎？　選項：儲存、離開、取消"},
        {"answers without names",
         [](ReadAloud& a, const void* k) { a.SayQuestion("問？", *static_cast<const decltype(unnamed)*>(k)); },
         &unnamed, "問？"},
        {"rows of a page", [](ReadAloud& a, const void* r) { a.SayLines(*static_cast<const decltype(rows)*>(r)); },
         &rows, "第一行。 第二行。"},
    };
    for (const Case& c : cases) {
        CountingSpeech speech;
        ReadAloud aloud;
        aloud.SetOutput(&speech);
        aloud.SetOn(true);
        c.act(aloud, c.with);
        if (!c.said) {
            EXPECT_TRUE(speech.Said().empty()) << c.what;
            continue;
        }
        // Question and choices, or all rows of a page, go out as a single utterance: a line break
        // becomes a space and an empty row is skipped.
        ASSERT_EQ(speech.Said().size(), 1u) << c.what;
        EXPECT_EQ(speech.Said()[0].text, c.said) << c.what;
        EXPECT_EQ(speech.Said()[0].voice, SpeechVoice::Mandarin) << c.what;
    }
}

TEST(ReadAloud, VoiceFollowsTheLanguage) {
    const struct {
        const char* code;
        SpeechVoice voice;
    } cases[] = {{"zh_TW", SpeechVoice::Mandarin}, {"zh", SpeechVoice::Mandarin}, {"en", SpeechVoice::English},
                 {"qps", SpeechVoice::English}};
    for (const auto& c : cases) EXPECT_EQ(ReadAloud::VoiceFor(c.code), c.voice) << c.code;
}

// Only the change from on to off stops the output. Turning on, even twice, leaves the count at 0,
// and turning off brings it to 1 although nothing was said.
TEST(ReadAloud, TurningOffCutsWhatIsBeingSaid) {
    CountingSpeech speech;
    ReadAloud aloud;
    aloud.SetOutput(&speech);
    aloud.SetOn(true);
    EXPECT_EQ(speech.Stops(), 0u);
    aloud.SetOn(true);
    EXPECT_EQ(speech.Stops(), 0u);
    aloud.SetOn(false);
    EXPECT_EQ(speech.Stops(), 1u);
    EXPECT_FALSE(aloud.IsOn());
}

TEST(ReadAloud, OutputIsOpenedAtTheFirstUtteranceOnly) {
    CountingSpeech speech;
    int opened = 0;
    ReadAloud aloud;
    // Counts its calls: the line said while off must not open the output, and the second line
    // while on must reuse the first one's.
    aloud.SetOutput([&](std::string&) {
        ++opened;
        return std::unique_ptr<qel::platform::SpeechOutput>(new Forward(speech));
    });
    aloud.Say("關著");
    aloud.SetOn(true);
    EXPECT_EQ(opened, 0) << "the output is not opened before anything is said";
    aloud.Say("一");
    aloud.Say("二");
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Texts(speech), (std::vector<std::string>{"一", "二"}));
}

TEST(ReadAloud, OutputThatCannotOpenLeavesTheModeSilent) {
    int opened = 0;
    ReadAloud aloud;
    // A null output with an error text is how an opener reports failure. The result is remembered,
    // so two lines give one attempt, and turning off must cope with having no output.
    aloud.SetOutput([&](std::string& error) {
        ++opened;
        error = "no synthesiser here";
        return std::unique_ptr<qel::platform::SpeechOutput>();
    });
    aloud.SetOn(true);
    aloud.Say("一");
    aloud.Say("二");
    aloud.SetOn(false);
    EXPECT_EQ(opened, 1) << "a failed opening is not tried again at each line";
}

TEST(ReadAloud, ToggleKeepsTheChoiceAndSaysItIsOn) {
    lang::UseLanguage("", "zh_TW");
    CountingSpeech speech;
    ReadAloud aloud;
    aloud.SetOutput(&speech);
    // The settings are shared between tests, so the starting value is set here; the second toggle
    // leaves it off again.
    GameSettings().SetSpeech(false);
    aloud.Toggle();
    EXPECT_TRUE(aloud.IsOn());
    EXPECT_TRUE(GameSettings().Speech());
    // The mode is switched on before the announcement, otherwise the announcement itself would be
    // dropped.
    EXPECT_EQ(Texts(speech), (std::vector<std::string>{"朗讀已開啟"}));
    aloud.Toggle();
    EXPECT_FALSE(aloud.IsOn());
    EXPECT_FALSE(GameSettings().Speech());
    EXPECT_EQ(speech.Said().size(), 1u) << "turning off says nothing";
    EXPECT_EQ(speech.Stops(), 1u);
}
