#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "qel/platform/Speech.h"

namespace {

double Rms(const std::vector<int16_t>& samples) {
    double sum = 0;
    for (int16_t s : samples) sum += static_cast<double>(s) * s;
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

}  // namespace

// The real synthesiser, where libespeak-ng and its voices are installed: each voice gives some
// seconds of sound, not silence, and a longer text gives longer speech.
TEST(Speech, EspeakSpeaksEachVoice) {
    using qel::platform::SpeechVoice;
    const struct {
        SpeechVoice voice;
        const char* shortText;
        const char* longText;
    } cases[] = {
        {SpeechVoice::Mandarin, "你好。", "小姑娘，別怕。我是從天上下來的守護神獸。"},
        {SpeechVoice::English, "Hello.", "Don't be afraid, little one. I am the guardian beast sent down from heaven."},
    };
    for (const auto& c : cases) {
        std::vector<int16_t> shortSpeech, longSpeech;
        int rate = 0;
        std::string error;
        if (!qel::platform::SynthesizeSpeech(c.shortText, c.voice, shortSpeech, rate, error)) {
            if (error.find("cannot load") != std::string::npos) GTEST_SKIP() << error;
            FAIL() << error;
        }
        ASSERT_TRUE(qel::platform::SynthesizeSpeech(c.longText, c.voice, longSpeech, rate, error)) << error;
        EXPECT_GE(rate, 8000);
        EXPECT_GT(shortSpeech.size(), static_cast<size_t>(rate) / 5) << c.shortText;
        EXPECT_GT(longSpeech.size(), 3 * shortSpeech.size()) << c.longText;
        EXPECT_GT(Rms(longSpeech), 300.0) << c.longText;
    }
}

// Chinese lines are read with Mandarin's rules throughout: no word falls back to English spelling
// of its pinyin, which the plain Mandarin voice does for most words of more than one character.
TEST(Speech, MandarinVoiceReadsTraditionalAndSimplifiedWordsAsMandarin) {
    const char* lines[] = {"小姑娘，別怕。我是從天上下來的守護神獸。", "小姑娘，别怕。我是从天上下来的守护神兽。",
                           "今天精神很好，事情一定做得完。", "確定要取消所有行程嗎？"};
    for (const char* line : lines) {
        std::string error;
        const std::string phonemes = qel::platform::SpeechPhonemes(line, qel::platform::SpeechVoice::Mandarin, error);
        if (phonemes.empty() && error.find("cannot load") != std::string::npos) GTEST_SKIP() << error;
        ASSERT_FALSE(phonemes.empty()) << error;
        EXPECT_EQ(phonemes.find("(en)"), std::string::npos) << line << ": " << phonemes;
        // Tones are marked by digits: a Mandarin reading has one for about every character.
        EXPECT_GE(std::count_if(phonemes.begin(), phonemes.end(), [](char c) { return c >= '1' && c <= '5'; }), 8)
            << line << ": " << phonemes;
    }
}

TEST(Speech, CountingOutputKeepsWhatItWasAskedToSay) {
    qel::platform::CountingSpeech speech;
    speech.Say("一", qel::platform::SpeechVoice::Mandarin);
    speech.Stop();
    speech.Say("two", qel::platform::SpeechVoice::English);
    ASSERT_EQ(speech.Said().size(), 2u);
    EXPECT_EQ(speech.Said()[1].text, "two");
    EXPECT_EQ(speech.Said()[1].voice, qel::platform::SpeechVoice::English);
    EXPECT_EQ(speech.Stops(), 1u);
    speech.Clear();
    EXPECT_TRUE(speech.Said().empty());
}
