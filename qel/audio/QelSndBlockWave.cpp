// RIFF WAVE reading and writing: "RIFF" size "WAVE", the "fmt " chunk first, then any chunks up to "data".
#include <cstring>
#include <new>

#include "qel/audio/QelSndBlock.h"
#include "qel/image/ByteOrder.h"

using qel::image::ReadLE16;
using qel::image::ReadLE32;
using qel::image::WriteLE16;
using qel::image::WriteLE32;

namespace {

constexpr uint32_t PcmFieldBytes = 16;

// Adds what was really read to total, even when the read falls short. The total becomes the result
// of LoadWAV, so bytes passed over by Seek are not part of it.
bool ReadExactly(QelFile& file, void* buffer, unsigned long count, unsigned long& total)
{
    const unsigned long got = file.Read(buffer, count);
    total += got;
    return got == count;
}

// Gives 0 at or beyond the end, where the plain subtraction would wrap to a huge count.
unsigned long BytesLeft(const QelFile& file)
{
    const unsigned long length = file.GetFileLength();
    const unsigned long position = file.GetPosition();
    return position < length ? length - position : 0;
}

}  // namespace

unsigned long QelSndBlock::LoadWAV(QelFile& file)
{
    const unsigned long start = file.GetPosition();
    // The old sound is dropped before anything is read, so each refusal below leaves an empty
    // block, unlike LoadQSG.
    Reset();
    if (!file.IsOpen())
        return Refuse(file, start, "file is not open");

    unsigned long total = 0;
    unsigned char riff[12];
    if (!ReadExactly(file, riff, sizeof riff, total))
        return Refuse(file, start, "RIFF header is cut short");
    if (std::memcmp(riff, "RIFF", 4) != 0)
        return Refuse(file, start, "no \"RIFF\" identifier");
    if (std::memcmp(riff + 8, "WAVE", 4) != 0)
        return Refuse(file, start, "no \"WAVE\" identifier");

    unsigned char chunk[8];
    if (!ReadExactly(file, chunk, sizeof chunk, total))
        return Refuse(file, start, "format chunk is cut short");
    if (std::memcmp(chunk, "fmt ", 4) != 0)
        return Refuse(file, start, "the first chunk is not \"fmt \"");
    const uint32_t formatSize = ReadLE32(chunk + 4);
    // A smaller size would also make the subtraction for extra wrap around.
    if (formatSize < PcmFieldBytes)
        return Refuse(file, start, "format chunk is shorter than 16 bytes");
    unsigned char fields[PcmFieldBytes];
    if (!ReadExactly(file, fields, sizeof fields, total))
        return Refuse(file, start, "format chunk is cut short");
    Format f;
    f.wFormatTag = ReadLE16(fields);
    f.nChannels = ReadLE16(fields + 2);
    f.nSamplesPerSec = ReadLE32(fields + 4);
    f.nAvgBytesPerSec = ReadLE32(fields + 8);
    f.nBlockAlign = ReadLE16(fields + 12);
    f.wBitsPerSample = ReadLE16(fields + 14);
    if (const char* reason = CheckFormat(f))
        return Refuse(file, start, reason);
    // A format chunk of 18 bytes leaves 2 to skip here. Their content is not read, so cbSize stays
    // 0 in the adopted format.
    const uint32_t extra = formatSize - PcmFieldBytes;
    if (extra > BytesLeft(file) || (extra > 0 && !file.Seek(long(extra), QelFile::seekCurrent, 1)))
        return Refuse(file, start, "format chunk runs past the end of the file");

    // Chunks between "fmt " and "data" are skipped by their size alone, without a pad byte.
    for (;;) {
        // Each pass consumes at least the 8 header bytes, so the loop ends at "data" or when the
        // file runs out.
        if (!ReadExactly(file, chunk, sizeof chunk, total))
            return Refuse(file, start, "the file ends before the \"data\" chunk");
        const uint32_t size = ReadLE32(chunk + 4);
        if (std::memcmp(chunk, "data", 4) == 0) {
            if (size % f.nBlockAlign != 0)
                return Refuse(file, start, "sample bytes are not whole frames");
            // Checked before the resize, so a damaged size cannot ask for more memory than the
            // file has bytes left.
            if (size > BytesLeft(file))
                return Refuse(file, start, "sample bytes run past the end of the file");
            std::vector<char> samples;
            try {
                samples.resize(size);
            } catch (const std::bad_alloc&) {
                SetException(errNoMemory);
                return Refuse(file, start, "out of memory for the samples");
            }
            if (size > 0 && !ReadExactly(file, samples.data(), size, total))
                return Refuse(file, start, "sample bytes are cut short");
            Adopt(f, std::move(samples));
            loadError = "";
            return total;
        }
        // The size is held against the bytes left before seeking, so the skip never aims past the
        // end. A chunk of size 0 needs no seek.
        if (size > BytesLeft(file) || (size > 0 && !file.Seek(long(size), QelFile::seekCurrent, 1)))
            return Refuse(file, start, "the file ends before the \"data\" chunk");
    }
}

unsigned long QelSndBlock::SaveWAV(QelFile& file) const
{
    // An empty block fails the format check through its tag of 0, so nothing is written for it.
    if (!file.IsOpen() || !HasValidFormat())
        return 0;
    // RIFF header, "fmt " chunk of the sixteen PCM bytes, "data" chunk header.
    unsigned char header[44];
    std::memcpy(header, "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36. With 100 sample bytes the field holds 136.
    WriteLE32(header + 4, 36 + length);
    std::memcpy(header + 8, "WAVEfmt ", 8);
    WriteLE32(header + 16, PcmFieldBytes);
    WriteLE16(header + 20, wFormatTag);
    WriteLE16(header + 22, nChannels);
    WriteLE32(header + 24, nSamplesPerSec);
    WriteLE32(header + 28, nAvgBytesPerSec);
    WriteLE16(header + 32, nBlockAlign);
    WriteLE16(header + 34, wBitsPerSample);
    std::memcpy(header + 36, "data", 4);
    WriteLE32(header + 40, length);
    unsigned long total = file.Write(header, sizeof header);
    if (length > 0)
        total += file.Write(data.data(), length);
    // A short write is reported as 0, though part of the data may already be in the file.
    return total == sizeof header + length ? total : 0;
}
