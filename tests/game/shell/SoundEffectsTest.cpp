// The game's sound effects on the sound player and its counting device: which effect the device
// was given at which tick of a scripted run, the volumes and the mute key, and a sound package
// that lacks effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/shell/GameSounds.h"
#include "game/state/RecordJson.h"
#include "qel/app/QafMessages.h"
#include "qel/audio/QelSndBlock.h"
#include "qel/image/QelPackageWriter.h"
#include "support/GameHarness.h"

namespace {

using test_support::MainScreenTest;

// What the device held at the end of a tick.
struct DeviceState {
    unsigned writes = 0;
    uint32_t currentSoundId = 0;
    uint32_t bytesQueued = 0;
};

// The scripted half month: the daughter's lines clicked away, the healing magic, three jobs, two
// lessons and a holiday planned, a try at the (empty, greyed) tonic list, the run, and every line
// and question after it clicked on at the decline button.
std::string HalfMonthScript() {
    std::ostringstream s;
    int now = 0;
    auto ev = [&](const std::string& e) { s << now << " " << e << "\n"; };
    auto click = [&](const char* at) { now += 4, ev(std::string("lclick ") + at); };
    const char* goOn = "234 335";
    for (; now < 40; now += 2) ev(std::string("lclick ") + goOn);
    click("587 292"), click("514 330"), now += 50, click("570 439");  // magic, healing
    click("587 330"), click("514 292"), click("587 330"), click("514 330"), click("570 439");  // three jobs
    click("514 330"), click("514 254"), click("514 292"), click("570 439");  // two lessons
    click("514 368"), click("514 368"), click("514 330"), click("495 225"), click("570 439");  // holiday, tonic
    click("70 446");  // run
    for (const int end = now + 330; now < end;) now += 2, ev(std::string("lclick ") + goOn);
    return s.str();
}

class SoundEffectsRun : public MainScreenTest {
protected:
    // Runs the half month, recording the device at the end of every tick; returns the trace.
    std::string RunHalfMonth(unsigned seed, bool withEffects) {
        StartMainScreen(HalfMonthScript(), {}, seed, 1);
        if (!withEffects) game->integration.sounds.Release();
        states.clear();
        RecordEachTick();
        return test_support::Traced([&] { RunToTick(560); });
    }
    void RecordEachTick() {
        // The probe runs before every message is taken; the last time it runs in a tick, that
        // tick's messages (its scripted input, then its timer) have all been handled.
        host->probeTick = host->CurrentTick();
        host->probe = [this] {
            const auto& counters = game->waveOut.GetCounters();
            states[host->CurrentTick()] = {counters.writes, game->audio.GetCurrentSound().id,
                                           game->waveOut.GetBytesQueued()};
            RecordEachTick();
        };
    }
    std::map<uint32_t, DeviceState> states;
};

// Trace lines "T<tick> <verb> <name> [<more>]" of one verb.
struct TracedLine {
    uint32_t tick;
    std::string name, more;
};

std::vector<TracedLine> LinesOf(const std::string& trace, const char* verb = "sound") {
    std::vector<TracedLine> out;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string tick, word, name, more;
        words >> tick >> word >> name >> more;
        if (word == verb && tick.size() > 1) out.push_back({uint32_t(std::stoul(tick.substr(1))), name, more});
    }
    return out;
}

const SoundEffectEntry* EffectNamed(const std::string& traceName) {
    for (const SoundEffectEntry& e : kSoundEffects)
        if (traceName == e.traceName) return &e;
    return nullptr;
}

TEST_F(SoundEffectsRun, TheDeviceIsGivenEachTracedEffectAtItsTickAndNothingElse) {
    REQUIRE_GAME_DIR();
    const std::string trace = RunHalfMonth(11, true);
    const std::vector<TracedLine> sounds = LinesOf(trace);
    ASSERT_FALSE(sounds.empty()) << trace;

    std::map<uint32_t, std::vector<std::string>> byTick;
    for (const TracedLine& s : sounds) byTick[s.tick].push_back(s.name);
    unsigned writesBefore = 0;
    for (const auto& [tick, state] : states) {
        const auto traced = byTick.find(tick);
        const unsigned played = traced == byTick.end() ? 0u : unsigned(traced->second.size());
        ASSERT_EQ(state.writes - writesBefore, played) << "tick " << tick << "\n" << trace;
        writesBefore = state.writes;
        if (!played) continue;
        // The last effect of the tick is the one the device is playing, from its first byte.
        const SoundEffectEntry* effect = EffectNamed(traced->second.back());
        ASSERT_NE(effect, nullptr) << traced->second.back();
        const QelGuider& handle = game->integration.sounds.GetHandle(effect->effect);
        EXPECT_EQ(state.currentSoundId, handle.id) << "tick " << tick << " " << effect->traceName;
        EXPECT_EQ(state.bytesQueued, uint32_t(game->audio.GetSound(handle)->GetLength()))
            << "tick " << tick << " " << effect->traceName;
    }

    // Each activity's sting plays as its scene begins (the holiday, 36, has no scene).
    unsigned scenes = 0;
    for (const TracedLine& a : LinesOf(trace, "activity")) {
        if (a.name == "36") continue;
        ++scenes;
        const std::vector<std::string>& at = byTick[a.tick];
        EXPECT_NE(std::find(at.begin(), at.end(), a.more), at.end()) << "activity " << a.name << " " << a.more;
    }
    EXPECT_EQ(scenes, 5u) << trace;
    std::set<std::string> heard;
    for (const TracedLine& s : sounds) heard.insert(s.name);
    for (const char* name : {"click", "disabled", "page", "magic", "success", "failure", "coins"})
        EXPECT_TRUE(heard.count(name)) << name << " never played:\n" << trace;
}

TEST_F(SoundEffectsRun, ASeededRunEndsInTheSameRecordWithoutTheEffects) {
    REQUIRE_GAME_DIR();
    const std::string withTrace = RunHalfMonth(11, true);
    const std::string with = RecordToJson(Record());
    const unsigned writes = game->waveOut.GetCounters().writes;
    const std::string withoutTrace = RunHalfMonth(11, false);
    EXPECT_GT(writes, 0u);
    EXPECT_EQ(game->waveOut.GetCounters().writes, 0u);
    EXPECT_EQ(RecordToJson(Record()), with);
    // The trace differs in nothing but what the device was given.
    EXPECT_FALSE(LinesOf(withTrace).empty());
    EXPECT_EQ(withTrace, withoutTrace);
}

TEST_F(SoundEffectsRun, VolumesAndTheMuteKeyReachTheMusicAndTheDevice) {
    StartMainScreen("");
    GameIntegration& inte = game->integration;
    struct Case {
        int music, effects;
        bool mute;
        int heardMusic;
        uint32_t deviceVolume;
    };
    constexpr Case kCases[] = {
        {100, 100, false, 100, 0xFFFFFFFF},
        {40, 70, false, 40, 0xB332B332},
        {0, 25, false, 0, 0x3FFF3FFF},
        {80, 60, true, 0, 0},
        {80, 60, false, 80, 0x99999999},  // the mute ends with the next press
    };
    bool muted = false;
    for (const Case& c : kCases) {
        inte.sounds.SetLevels(c.music, c.effects, &inte.cdPlayer);
        if (c.mute != muted) {
            stQafMsg key;
            key.message = WM_KEYDOWN;
            key.param1 = 'M';
            inte.ExcuteMessage(key);
            muted = c.mute;
        }
        EXPECT_EQ(inte.sounds.IsMuted(), c.mute);
        EXPECT_EQ(inte.cdPlayer.GetVolume(), c.heardMusic) << c.music << " " << c.effects;
        EXPECT_EQ(game->waveOut.GetCounters().volume, c.deviceVolume) << c.music << " " << c.effects;
    }
    // A held key repeats its press: that does not toggle again.
    stQafMsg repeat;
    repeat.message = WM_KEYDOWN;
    repeat.param1 = 'M';
    repeat.param3 = 0x40000000;
    inte.ExcuteMessage(repeat);
    EXPECT_FALSE(inte.sounds.IsMuted());
}

TEST(GameSounds, APackageShortOfEffectsPlaysThoseItHoldsWholeAndNamesTheDamagedOnes) {
    test_support::WorkDir work("soundpackage");
    QelSndBlock click, coins;
    const std::vector<char> samples(4410 * 2, 0x10);
    ASSERT_TRUE(click.SetSamples(1, 44100, 16, samples.data(), samples.size()));
    ASSERT_TRUE(coins.SetSamples(1, 44100, 16, samples.data(), samples.size()));
    QelPackageWriter writer = QelPackageWriter::ForSounds();
    ASSERT_TRUE(writer.Add(qel::platform::Big5("音效_按鈕"), click));
    ASSERT_TRUE(writer.Add(qel::platform::Big5("音效_錢幣"), coins));
    ASSERT_TRUE(writer.Write("partial.qsg")) << writer.GetError();
    QelSndGroup group;
    ASSERT_TRUE(group.Open("partial.qsg"));
    {
        // The coins' block claims a format other than PCM: the block is refused whole.
        std::fstream file("partial.qsg", std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(std::streamoff(group.GetDataOffset(1)));
        file.write("\x02\x00", 2);
    }

    qel::platform::CountingWaveOutSystem device({{"counting", qel::platform::AllStandardFormats, 2}});
    QelAudio audio;
    audio.SetWaveOutSystem(&device);
    ASSERT_TRUE(audio.Initialize(kSoundChannels, kSoundRate, kSoundBits, 1, 0));
    GameSounds sounds;
    testing::internal::CaptureStderr();
    sounds.Load(&audio, group);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("partial.qsg"), std::string::npos) << said;
    EXPECT_NE(said.find(" coins"), std::string::npos) << said;
    EXPECT_EQ(said.find(" click"), std::string::npos) << said;
    EXPECT_EQ(said.find(" page"), std::string::npos) << "an absent effect is the data check's to name: " << said;

    EXPECT_TRUE(sounds.IsLoaded(SoundEffect::Click));
    EXPECT_FALSE(sounds.IsLoaded(SoundEffect::Coins));
    EXPECT_FALSE(sounds.IsLoaded(SoundEffect::PageTurn));
    sounds.Play(SoundEffect::Coins);
    EXPECT_EQ(device.GetCounters().writes, 0u);
    sounds.Play(SoundEffect::Click);
    EXPECT_EQ(device.GetCounters().writes, 1u);
    EXPECT_EQ(device.GetBytesQueued(), samples.size());
    // Only the slots of the effects it holds are taken, and all are given back.
    sounds.Release();
    EXPECT_FALSE(sounds.IsLoaded(SoundEffect::Click));
    EXPECT_FALSE(audio.GetCurrentSound().IsValid());
}

}  // namespace
