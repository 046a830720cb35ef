// Sound blocks in files: the QSG form inside sound packages and RIFF WAVE reading, with damaged
// inputs that must be refused whole.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "AudioTestSupport.h"
#include "qel/image/QelDataGroup.h"
#include "qel/image/QelPackageWriter.h"

namespace {

using SoundFiles = ScratchDir;

// A block whose contents a refused load must leave alone.
QelSndBlock KnownBlock()
{
    // Three stereo frames holding 0x40 to 0x45, values and settings that the damaged inputs do not
    // carry, so partly loaded data would show.
    QelSndBlock block;
    const Bytes samples = Ramp(6, 0x40);
    EXPECT_TRUE(block.SetSamples(2, 11025, 8, samples.data(), samples.size()));
    return block;
}

// Shared by the tests in which a block must survive a refused load or a change to another block.
void ExpectKnownBlock(const QelSndBlock& block)
{
    EXPECT_EQ(block.GetChannels(), 2);
    EXPECT_EQ(block.GetSamplesPerSec(), 11025);
    EXPECT_EQ(SamplesOf(block), Ramp(6, 0x40));
}

// The saved file is compared with bytes built by Qsg as well as loaded back, so an error made
// alike in saving and loading can't cancel out.
TEST_F(SoundFiles, QsgFormRoundTripsWithItsExactBytes)
{
    QelSndBlock block;
    const Bytes samples = Ramp(1000);
    ASSERT_TRUE(block.SetSamples(2, 22050, 16, samples.data(), samples.size()));
    {
        // The scope ends the writing QelFile before the file is read.
        QelFile out;
        ASSERT_TRUE(out.Open(PathOf("s.qsg").c_str(), QelFile::modeWrite));
        // 22 header bytes plus 1000 sample bytes.
        EXPECT_EQ(block.SaveQSG(out), 1022u);
    }
    const PcmFormat f{1, 2, 22050, 16};
    EXPECT_EQ(Read("s.qsg"), Qsg(f, 4, 1000, samples));

    QelSndBlock loaded;
    QelFile in;
    ASSERT_TRUE(in.Open(PathOf("s.qsg").c_str(), QelFile::modeRead));
    EXPECT_EQ(loaded.LoadQSG(in), 1022u);
    EXPECT_STREQ(loaded.GetLoadError(), "");
    EXPECT_EQ(loaded.GetFormatTag(), 1);
    EXPECT_EQ(loaded.GetChannels(), 2);
    EXPECT_EQ(loaded.GetSamplesPerSec(), 22050);
    EXPECT_EQ(loaded.GetAvgBytesperSec(), 88200);
    EXPECT_EQ(loaded.GetBlockAlign(), 4);
    EXPECT_EQ(loaded.GetBitsPerSample(), 16);
    EXPECT_EQ(loaded.GetExtraSize(), 0);
    EXPECT_EQ(SamplesOf(loaded), samples);
}

// A block without a format is saved as a bare 22-byte header and accepted again, although a header
// with PCM fields and a zero rate is refused as damaged.
TEST_F(SoundFiles, EmptyBlockSavesAndLoadsAsEmpty)
{
    QelSndBlock empty;
    {
        QelFile out;
        ASSERT_TRUE(out.Open(PathOf("e.qsg").c_str(), QelFile::modeWrite));
        EXPECT_EQ(empty.SaveQSG(out), 22u);
    }
    // Starts filled, so the load has to clear the old samples and format rather than merely
    // succeed.
    QelSndBlock loaded = KnownBlock();
    QelFile in;
    ASSERT_TRUE(in.Open(PathOf("e.qsg").c_str(), QelFile::modeRead));
    EXPECT_EQ(loaded.LoadQSG(in), 22u);
    EXPECT_EQ(loaded.GetLength(), 0);
    EXPECT_EQ(loaded.GetData(), nullptr);
    EXPECT_EQ(loaded.GetSamplesPerSec(), 0);
}

TEST_F(SoundFiles, CopyOwnsItsOwnSamples)
{
    QelSndBlock original = KnownBlock();
    const QelSndBlock copy = original;
    // Different addresses show that the samples were duplicated. The write and the Reset below
    // then check that neither reaches the copy, which would otherwise change or be left pointing
    // at released memory.
    ASSERT_NE(copy.GetData(), original.GetData());
    original.GetData()[0] = 0x7F;
    ExpectKnownBlock(copy);
    original.Reset();
    EXPECT_EQ(original.GetLength(), 0);
    EXPECT_EQ(original.GetChannels(), 0);
    ExpectKnownBlock(copy);
}

// The two blocks differ in rate, sample size and contents, so returning the wrong one can't pass.
// Indexes follow the order of the Add calls.
TEST_F(SoundFiles, SoundPackageReadsBlocksByNameAndIndex)
{
    QelSndBlock click, bell;
    const Bytes clickSamples = Ramp(10), bellSamples = Ramp(8, 0x90);
    ASSERT_TRUE(click.SetSamples(1, 11025, 8, clickSamples.data(), clickSamples.size()));
    ASSERT_TRUE(bell.SetSamples(1, 44100, 16, bellSamples.data(), bellSamples.size()));
    QelPackageWriter writer = QelPackageWriter::ForSounds();
    ASSERT_TRUE(writer.Add("click", click));
    ASSERT_TRUE(writer.Add("bell", bell));
    ASSERT_TRUE(writer.Write(PathOf("s.qsg").c_str())) << writer.GetError();

    QelSndGroup group;
    ASSERT_TRUE(group.Open(PathOf("s.qsg").c_str()));
    QelSndBlock byName, byIndex;
    ASSERT_TRUE(group.LoadData(&byName, "bell"));
    EXPECT_EQ(byName.GetSamplesPerSec(), 44100);
    EXPECT_EQ(SamplesOf(byName), bellSamples);
    ASSERT_TRUE(group.LoadData(&byIndex, 0ul));
    EXPECT_EQ(SamplesOf(byIndex), clickSamples);
    EXPECT_EQ(byIndex.GetBitsPerSample(), 8);
}

struct DamagedQsgCase {
    const char* name;
    Bytes bytes;
};

// A refused QSG load returns 0, sets an error text, puts the file position back and leaves the
// block's earlier contents in place. The header has to be checked in full before the block is
// changed.
TEST_F(SoundFiles, DamagedQsgBlockIsRefusedWhole)
{
    const PcmFormat mono8{1, 1, 22050, 8}, mono16{1, 1, 22050, 16};
    // Most of these cases spoil one property of a good block. In the last one the samples start at
    // byte 25, and 25 + 0xFFFFFFFF wraps to 24 in 32 bits, inside the 33-byte file, so a plain
    // 32-bit end check would accept it.
    const DamagedQsgCase cases[] = {
        {"header cut short", Prefix(Qsg(mono8, 1, 4, Ramp(4)), 12)},
        {"not PCM", Qsg({3, 1, 22050, 8}, 1, 4, Ramp(4))},
        {"three channels", Qsg({1, 3, 22050, 8}, 3, 3, Ramp(3))},
        {"12-bit samples", Qsg({1, 1, 22050, 12}, 2, 4, Ramp(4))},
        {"frame size disagrees", Qsg(mono8, 2, 4, Ramp(4))},
        {"zero rate", Qsg({1, 1, 0, 8}, 1, 4, Ramp(4))},
        {"half a frame", Qsg(mono16, 2, 3, Ramp(3))},
        {"samples past the end", Qsg(mono8, 1, 100, Ramp(50))},
        {"length near 4 GB", Qsg(mono8, 1, 0xFFFFFFFF, Ramp(8))},
    };
    for (const DamagedQsgCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Three bytes ahead of the block make its start differ from the file's start, so a load
        // that rewinds to 0 on failure is caught.
        Bytes file = {'x', 'y', 'z'};
        Append(file, c.bytes);
        Write("bad.qsg", file);
        QelFile in;
        ASSERT_TRUE(in.Open(PathOf("bad.qsg").c_str(), QelFile::modeRead));
        ASSERT_TRUE(in.Seek(3, QelFile::seekBegin, 1));
        QelSndBlock block = KnownBlock();
        EXPECT_EQ(block.LoadQSG(in), 0u);
        EXPECT_STRNE(block.GetLoadError(), "");
        EXPECT_EQ(in.GetPosition(), 3u);
        ExpectKnownBlock(block);
    }
}

// LoadData returning true means only that the name was found. Callers have to look at the block's
// length or load error to learn whether the samples arrived.
TEST_F(SoundFiles, DamagedBlockInPackageLeavesTheSlotEmpty)
{
    // The package reader reports the block found; the block itself refuses the samples.
    Bytes pkg;
    PutText(pkg, "QSG ");
    for (int i = 0; i < 5; ++i)
        PutLE32(pkg, 0);
    PutLE32(pkg, 1);
    // Offset of the block: 4 tag bytes and six 32-bit values make 28, then one index entry of a
    // 4-byte offset and a 31-byte name makes 35, so the block starts at 63.
    PutLE32(pkg, 28 + 35);
    // The name field has a fixed width, with zeros after the text.
    Bytes name(31, 0);
    std::memcpy(name.data(), "cut", 3);
    Append(pkg, name);
    // The header promises 500 sample bytes and only 20 follow.
    Append(pkg, Qsg({1, 1, 11025, 8}, 1, 500, Ramp(20)));
    QelSndGroup group;
    ASSERT_TRUE(group.Open(Write("cut.qsg", pkg).c_str()));
    QelSndBlock block;
    EXPECT_TRUE(group.LoadData(&block, "cut"));
    EXPECT_EQ(block.GetLength(), 0);
    EXPECT_EQ(block.GetData(), nullptr);
    EXPECT_STRNE(block.GetLoadError(), "");
}

// format and samples are what the block must hold afterwards; returned is the expected result of
// LoadWAV.
struct GoodWaveCase {
    const char* name;
    Bytes bytes;
    PcmFormat format;
    Bytes samples;
    unsigned long returned;
};

TEST_F(SoundFiles, WaveFilesThatLoad)
{
    const PcmFormat mono8{1, 1, 11025, 8}, stereo16{1, 2, 44100, 16};
    Bytes withExtra = FormatFields(mono8, 1);
    // The value is nonzero on purpose: the loaded block must still report an extra size of 0.
    PutLE16(withExtra, 0x1234);  // cbSize of an 18-byte format chunk
    // The result counts the bytes read, not the distance covered. A plain file is 12 + 24 + 8 = 44
    // bytes plus samples. A skipped chunk adds only its 8-byte header, so the LIST case gives 44 +
    // 8 + 5 and leaves out the 12 bytes of its body; the two extra format bytes are left out as
    // well.
    const GoodWaveCase cases[] = {
        {"mono 8-bit", SimpleWave(mono8, Ramp(9)), mono8, Ramp(9), 44 + 9},
        {"stereo 16-bit", SimpleWave(stereo16, Ramp(16)), stereo16, Ramp(16), 44 + 16},
        {"LIST chunk before data",
         Riff({Chunk("fmt ", FormatFields(mono8, 1)), Chunk("LIST", Ramp(12)), Chunk("data", Ramp(5))}), mono8,
         Ramp(5), 44 + 8 + 5},
        {"odd chunk skipped without a pad byte",
         Riff({Chunk("fmt ", FormatFields(mono8, 1)), Chunk("note", Ramp(3)), Chunk("data", Ramp(4))}), mono8,
         Ramp(4), 44 + 8 + 4},
        {"18-byte format chunk", Riff({Chunk("fmt ", withExtra), Chunk("data", Ramp(7))}), mono8, Ramp(7), 44 + 7},
        {"empty data chunk", SimpleWave(stereo16, {}), stereo16, {}, 44},
    };
    for (const GoodWaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The reader starts where the file stands, not at byte 0.
        Bytes file = {1, 2};
        Append(file, c.bytes);
        Write("good.wav", file);
        QelFile in;
        ASSERT_TRUE(in.Open(PathOf("good.wav").c_str(), QelFile::modeRead));
        ASSERT_TRUE(in.Seek(2, QelFile::seekBegin, 1));
        QelSndBlock block;
        EXPECT_EQ(block.LoadWAV(in), c.returned);
        EXPECT_STREQ(block.GetLoadError(), "");
        EXPECT_EQ(block.GetFormatTag(), 1);
        EXPECT_EQ(block.GetChannels(), c.format.channels);
        EXPECT_EQ(block.GetSamplesPerSec(), long(c.format.rate));
        EXPECT_EQ(block.GetBitsPerSample(), c.format.bits);
        EXPECT_EQ(block.GetBlockAlign(), c.format.AlignOf());
        EXPECT_EQ(block.GetAvgBytesperSec(), long(c.format.rate * c.format.AlignOf()));
        EXPECT_EQ(block.GetExtraSize(), 0);
        EXPECT_EQ(SamplesOf(block), c.samples);
    }
}

struct BadWaveCase {
    const char* name;
    Bytes bytes;
};

// Unlike a refused QSG load, a refused WAVE load empties the block, though it also returns 0, sets
// an error text and restores the file position.
TEST_F(SoundFiles, WaveFilesThatAreRefused)
{
    const PcmFormat mono8{1, 1, 11025, 8};
    const Bytes fmt = Chunk("fmt ", FormatFields(mono8, 1));
    Bytes notRiff = SimpleWave(mono8, Ramp(4));
    std::memcpy(notRiff.data(), "RIFX", 4);
    Bytes notWave = SimpleWave(mono8, Ramp(4));
    // Offset 8 is the form type, after the 4-byte tag and the 4-byte size.
    std::memcpy(notWave.data() + 8, "AVI ", 4);
    // The chunk size honestly says 14, so this tests the minimum format size rather than a
    // truncated file. The bits field is the part left out.
    const Bytes shortFmt = Chunk("fmt ", Prefix(FormatFields(mono8, 1), 14));
    Bytes hugeData;
    PutText(hugeData, "data");
    // The samples start at byte 48 of the test file, and 48 + 0xFFFFFFF0 wraps to 32 in 32 bits,
    // which lies inside the file. The size has to be compared with the bytes that remain.
    PutLE32(hugeData, 0xFFFFFFF0);
    Append(hugeData, Ramp(8));
    Bytes hugeSkip;
    PutText(hugeSkip, "junk");
    PutLE32(hugeSkip, 0x7FFFFFFF);
    // A valid data chunk follows, so a reader that ignored or shortened the oversized skip would
    // find samples and wrongly succeed.
    Append(hugeSkip, Chunk("data", Ramp(4)));
    const Bytes whole = SimpleWave(mono8, Ramp(4));
    // The cut at 30 leaves 10 of the 16 format bytes, as the fields start at 20. The frame size
    // case is stereo 16-bit with 2 stored instead of 4.
    const BadWaveCase cases[] = {
        {"empty file", {}},
        {"not RIFF", notRiff},
        {"not WAVE", notWave},
        {"LIST before fmt", Riff({Chunk("LIST", Ramp(4)), fmt, Chunk("data", Ramp(4))})},
        {"IEEE float format", SimpleWave({3, 1, 11025, 32}, Ramp(8))},
        {"24-bit PCM", SimpleWave({1, 1, 11025, 24}, Ramp(9))},
        {"three channels", SimpleWave({1, 3, 11025, 8}, Ramp(9))},
        {"frame size disagrees", Riff({Chunk("fmt ", FormatFields({1, 2, 11025, 16}, 2)), Chunk("data", Ramp(8))})},
        {"format chunk of 14 bytes", Riff({shortFmt, Chunk("data", Ramp(4))})},
        {"format chunk cut short", Prefix(whole, 30)},
        {"no data chunk", Riff({fmt, Chunk("LIST", Ramp(4))})},
        {"data cut short", Prefix(whole, whole.size() - 1)},
        {"data size past the end", Riff({fmt, hugeData})},
        {"skipped chunk past the end", Riff({fmt, hugeSkip})},
        {"data of half a frame", Riff({Chunk("fmt ", FormatFields({1, 1, 11025, 16}, 2)), Chunk("data", Ramp(5))})},
    };
    for (const BadWaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes file = {9, 9, 9, 9};
        Append(file, c.bytes);
        Write("bad.wav", file);
        QelFile in;
        ASSERT_TRUE(in.Open(PathOf("bad.wav").c_str(), QelFile::modeRead));
        ASSERT_TRUE(in.Seek(4, QelFile::seekBegin, 1));
        QelSndBlock block = KnownBlock();
        EXPECT_EQ(block.LoadWAV(in), 0u);
        EXPECT_STRNE(block.GetLoadError(), "");
        // Restoring the position lets a caller try another reader from the same place.
        EXPECT_EQ(in.GetPosition(), 4u);
        EXPECT_EQ(block.GetLength(), 0);
        EXPECT_EQ(block.GetData(), nullptr);
        EXPECT_EQ(block.GetChannels(), 0);
    }
}

// A file that was never opened follows the same split as damaged input: LoadQSG keeps the block
// and LoadWAV empties it. The QSG check has to come first because the WAVE load destroys the
// contents it compares.
TEST_F(SoundFiles, ClosedFileLoadsNothing)
{
    QelFile closed;
    QelSndBlock block = KnownBlock();
    EXPECT_EQ(block.LoadQSG(closed), 0u);
    ExpectKnownBlock(block);
    EXPECT_EQ(block.LoadWAV(closed), 0u);
    EXPECT_EQ(block.GetLength(), 0);
}

} // namespace
