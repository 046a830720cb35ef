// Rate and sample-size conversions of sound blocks.
#include <gtest/gtest.h>

#include "AudioTestSupport.h"

namespace {

// The check is an EXPECT because a fatal assertion can't be used in a function that returns a
// value. Empty samples must be accepted too, since one case converts an empty block.
QelSndBlock MakeBlock(short channels, long rate, short bits, const Bytes& samples)
{
    QelSndBlock block;
    EXPECT_TRUE(block.SetSamples(channels, rate, bits, samples.data(), samples.size()));
    return block;
}

// For a refused conversion, expected and expectedRate repeat the source, so the same checks prove
// that the block was left alone.
struct FrequencyCase {
    const char* name;
    short channels, bits;
    long from;
    Bytes samples;
    long to;
    bool converts;
    Bytes expected;
    long expectedRate;
};

// The ratio of the two rates is cut to a whole number and frames are repeated or skipped by it,
// with no interpolation. 44100 / 8000 = 5.5 repeats five times, 48000 / 22050 = 2.2 keeps every
// second frame, and 11025 / 8000 = 1.4 changes only the rate. The kept length matches bytes /
// ratio rounded up to a whole frame: 5 / 2 gives 2 one-byte frames, while 12 / 2 = 6 gives two
// 4-byte frames.
TEST(SoundConversion, FrequencyRepeatsOrDropsWholeFrames)
{
    const FrequencyCase cases[] = {
        {"mono 8-bit doubled", 1, 8, 11025, {1, 2, 3}, 22050, true, {1, 1, 2, 2, 3, 3}, 22050},
        {"mono 8-bit four times", 1, 8, 11025, {7, 8}, 44100, true, {7, 7, 7, 7, 8, 8, 8, 8}, 44100},
        {"stereo 16-bit frames repeated whole", 2, 16, 22050, Ramp(8), 44100, true,
         {0, 1, 2, 3, 0, 1, 2, 3, 4, 5, 6, 7, 4, 5, 6, 7}, 44100},
        {"every fourth frame kept", 1, 8, 44100, Ramp(12), 11025, true, {0, 4, 8}, 11025},
        {"stereo 16-bit every second frame", 2, 16, 44100, Ramp(16), 22050, true, {0, 1, 2, 3, 8, 9, 10, 11}, 22050},
        {"odd frame count drops the tail", 1, 8, 22050, Ramp(5), 11025, true, {0, 2}, 11025},
        {"odd count of 4-byte frames keeps the last", 2, 16, 44100, Ramp(12), 22050, true, {0, 1, 2, 3, 8, 9, 10, 11},
         22050},
        {"fewer bytes than the ratio keeps nothing", 1, 8, 44100, Ramp(3), 11025, true, {}, 11025},
        {"8000 to 11025 keeps the samples", 1, 8, 8000, {5, 6, 7}, 11025, true, {5, 6, 7}, 11025},
        {"8000 to 44100 repeats five times", 1, 8, 8000, {9}, 44100, true, {9, 9, 9, 9, 9}, 44100},
        {"48000 to 22050 halves", 1, 16, 48000, Ramp(8), 22050, true, {0, 1, 4, 5}, 22050},
        {"same rate changes nothing", 1, 8, 22050, {1, 2}, 22050, true, {1, 2}, 22050},
        {"empty block of a valid format", 1, 8, 11025, {}, 44100, true, {}, 44100},
        {"16000 is not an output rate", 1, 8, 22050, {1, 2}, 16000, false, {1, 2}, 22050},
        {"0 is not an output rate", 1, 8, 22050, {1, 2}, 0, false, {1, 2}, 22050},
    };
    for (const FrequencyCase& c : cases) {
        SCOPED_TRACE(c.name);
        QelSndBlock block = MakeBlock(c.channels, c.from, c.bits, c.samples);
        EXPECT_EQ(block.ConvertFrequency(c.to), c.converts);
        EXPECT_EQ(SamplesOf(block), c.expected);
        EXPECT_EQ(block.GetLength(), long(c.expected.size()));
        EXPECT_EQ(block.GetSamplesPerSec(), c.expectedRate);
        // The byte rate must be recomputed from the new rate, or left as it was after a refusal.
        EXPECT_EQ(block.GetAvgBytesperSec(), c.expectedRate * block.GetBlockAlign());
        EXPECT_EQ(block.GetChannels(), c.channels);
        EXPECT_EQ(block.GetBitsPerSample(), c.bits);
    }
}

TEST(SoundConversion, FrequencyOfWholeSecondsScalesTheLength)
{
    // Longer runs than in the table: output byte i comes from source byte i / 2 here, and from 4 *
    // i in the reduction below.
    QelSndBlock up = MakeBlock(1, 11025, 8, Ramp(100));
    ASSERT_TRUE(up.ConvertFrequency(22050));
    ASSERT_EQ(up.GetLength(), 200);
    const Bytes doubled = SamplesOf(up);
    for (size_t i = 0; i < doubled.size(); ++i)
        ASSERT_EQ(doubled[i], uint8_t(i / 2)) << "byte " << i;

    QelSndBlock down = MakeBlock(1, 44100, 8, Ramp(400));
    ASSERT_TRUE(down.ConvertFrequency(11025));
    ASSERT_EQ(down.GetLength(), 100);
    const Bytes kept = SamplesOf(down);
    // The source ramp wraps after 256 bytes, and the cast wraps 4 * i in the same way: i = 64
    // gives 0 again.
    for (size_t i = 0; i < kept.size(); ++i)
        ASSERT_EQ(kept[i], uint8_t(4 * i)) << "byte " << i;
}

struct BitsCase {
    const char* name;
    short channels, fromBits;
    Bytes samples;
    short toBits;
    bool converts;
    Bytes expected;
    short expectedBits;
};

// 8-bit samples are unsigned around 0x80 and 16-bit samples are signed around 0, so the high byte
// is shifted by 0x80. Widening 0x01 gives 0x81 above a zero low byte. Narrowing 0x12FF drops 0xFF
// without rounding and gives 0x12 + 0x80 = 0x92.
TEST(SoundConversion, SampleBitsMapThroughTheHighByte)
{
    const BitsCase cases[] = {
        {"8 to 16: silence, top, bottom, one above bottom", 1, 8, {0x80, 0xFF, 0x00, 0x01}, 16, true,
         {0x00, 0x00, 0x00, 0x7F, 0x00, 0x80, 0x00, 0x81}, 16},
        {"16 to 8: silence, top, bottom, low byte dropped", 1, 16, {0x00, 0x00, 0xFF, 0x7F, 0x00, 0x80, 0xFF, 0x12},
         8, true, {0x80, 0xFF, 0x00, 0x92}, 8},
        {"stereo 8 to 16", 2, 8, {0x80, 0x40}, 16, true, {0x00, 0x00, 0x00, 0xC0}, 16},
        {"same size changes nothing", 1, 16, {1, 2}, 16, true, {1, 2}, 16},
        {"24 bits refused", 1, 16, {1, 2}, 24, false, {1, 2}, 16},
        {"0 bits refused", 1, 8, {1, 2}, 0, false, {1, 2}, 8},
    };
    for (const BitsCase& c : cases) {
        SCOPED_TRACE(c.name);
        QelSndBlock block = MakeBlock(c.channels, 22050, c.fromBits, c.samples);
        EXPECT_EQ(block.ConvertSampleBits(c.toBits), c.converts);
        EXPECT_EQ(SamplesOf(block), c.expected);
        EXPECT_EQ(block.GetLength(), long(c.expected.size()));
        EXPECT_EQ(block.GetBitsPerSample(), c.expectedBits);
        // Frame size and byte rate depend on the sample size, so a conversion has to update both:
        // stereo 8 to 16 bits goes from 2 to 4 bytes per frame.
        EXPECT_EQ(block.GetBlockAlign(), c.channels * c.expectedBits / 8);
        EXPECT_EQ(block.GetAvgBytesperSec(), 22050 * c.channels * c.expectedBits / 8);
    }
}

// Widening leaves a zero low byte, which is all that narrowing drops, so 8 to 16 to 8 loses
// nothing. The reverse trip would lose the low byte.
TEST(SoundConversion, SilenceSurvivesTheRoundTripAndWideningTwiceIsOnce)
{
    QelSndBlock block = MakeBlock(1, 11025, 8, {0x80, 0xFF, 0x00});
    ASSERT_TRUE(block.ConvertSampleBits(16));
    const Bytes once = SamplesOf(block);
    // The block already holds 16-bit samples; treating them as 8-bit again would double the
    // length.
    ASSERT_TRUE(block.ConvertSampleBits(16));
    EXPECT_EQ(SamplesOf(block), once);
    ASSERT_TRUE(block.ConvertSampleBits(8));
    EXPECT_EQ(SamplesOf(block), (Bytes{0x80, 0xFF, 0x00}));
}

// The missing format causes the refusal, not the missing samples: an empty block that has a format
// does convert.
TEST(SoundConversion, BlockWithoutAFormatIsNotConverted)
{
    QelSndBlock empty;
    EXPECT_FALSE(empty.ConvertFrequency(22050));
    EXPECT_FALSE(empty.ConvertSampleBits(16));
    EXPECT_EQ(empty.GetSamplesPerSec(), 0);
    EXPECT_EQ(empty.GetBitsPerSample(), 0);
}

} // namespace
