/*
 * Holds one PCM sound in memory and moves it between the block and the QSG form, a 22-byte
 * little-endian header followed by the sample bytes. A format coming from a caller or a file is
 * first gathered in a local Format and passed through CheckFormat. Adopt then replaces the fields
 * and the samples together, so a refused SetSamples or LoadQSG leaves the old sound as it was.
 * Refuse is the shared failure exit of the loads: it keeps the reason and puts the file back where
 * the load began.
 */
#include "qel/audio/QelSndBlock.h"

#include <cstring>
#include <new>

#include "qel/image/ByteOrder.h"

using qel::image::ReadLE16;
using qel::image::ReadLE32;
using qel::image::WriteLE16;
using qel::image::WriteLE32;

void QelSndBlock::Reset()
{
    wFormatTag = nChannels = nBlockAlign = wBitsPerSample = cbSize = 0;
    nSamplesPerSec = nAvgBytesPerSec = length = 0;
    data.clear();
    // clear keeps the vector's capacity, so the sample memory is asked back separately.
    data.shrink_to_fit();
}

const char* QelSndBlock::CheckFormat(const Format& f)
{
    if (f.wFormatTag != FormatPcm)
        return "not a PCM sound";
    if (f.nChannels != 1 && f.nChannels != 2)
        return "channel count is neither 1 nor 2";
    if (f.wBitsPerSample != 8 && f.wBitsPerSample != 16)
        return "sample size is neither 8 nor 16 bits";
    // Two channels of 16 bits need 2 * 16 / 8 = 4 bytes. With the checks above, a format that
    // passes has a frame size of 1, 2 or 4, so callers may divide by it.
    if (f.nBlockAlign != f.nChannels * f.wBitsPerSample / 8)
        return "frame size does not match channels and sample size";
    if (f.nSamplesPerSec == 0)
        return "sample rate is 0";
    return nullptr;
}

// cbSize is left out of the test because an empty block may carry a value there, which LoadQSG
// keeps.
bool QelSndBlock::IsEmptyForm(const Format& f, uint32_t byteCount)
{
    return f.wFormatTag == 0 && f.nChannels == 0 && f.nSamplesPerSec == 0 && f.nAvgBytesPerSec == 0 &&
           f.nBlockAlign == 0 && f.wBitsPerSample == 0 && byteCount == 0;
}

bool QelSndBlock::HasValidFormat() const
{
    const Format f{wFormatTag, nChannels, nSamplesPerSec, nAvgBytesPerSec, nBlockAlign, wBitsPerSample, cbSize};
    return CheckFormat(f) == nullptr;
}

// length comes from the vector, not from a header, so the two agree. The callers have already
// limited the sample count to 32 bits.
void QelSndBlock::Adopt(const Format& f, std::vector<char>&& samples)
{
    wFormatTag = f.wFormatTag;
    nChannels = f.nChannels;
    nSamplesPerSec = f.nSamplesPerSec;
    nAvgBytesPerSec = f.nAvgBytesPerSec;
    nBlockAlign = f.nBlockAlign;
    wBitsPerSample = f.wBitsPerSample;
    cbSize = f.cbSize;
    length = uint32_t(samples.size());
    data = std::move(samples);
}

// The pointer itself is kept in loadError, so reason must be a string that outlives the block,
// such as a literal.
unsigned long QelSndBlock::Refuse(QelFile& file, unsigned long startPosition, const char* reason)
{
    loadError = reason;
    if (file.IsOpen())
        file.Seek(long(startPosition), QelFile::seekBegin, 1);
    return 0;
}

bool QelSndBlock::SetSamples(short channels, long samplesPerSec, short bitsPerSample, const void* bytes,
                             unsigned long byteCount)
{
    Format f;
    f.wFormatTag = FormatPcm;
    f.nChannels = uint16_t(channels);
    f.wBitsPerSample = uint16_t(bitsPerSample);
    f.nBlockAlign = uint16_t(f.nChannels * f.wBitsPerSample / 8);
    f.nSamplesPerSec = uint32_t(samplesPerSec);
    f.nAvgBytesPerSec = uint32_t(f.nBlockAlign) * f.nSamplesPerSec;
    // The signs are tested on the arguments, since the casts above turn -1 into 65535. CheckFormat
    // must stand before the remainder, because it turns away a frame size of 0.
    if (channels <= 0 || bitsPerSample <= 0 || samplesPerSec <= 0 || samplesPerSec > UINT32_MAX ||
        CheckFormat(f) || byteCount % f.nBlockAlign != 0 || (byteCount > 0 && !bytes) || byteCount > UINT32_MAX)
        return false;
    const char* begin = static_cast<const char*>(bytes);
    std::vector<char> samples;
    if (byteCount > 0)
        samples.assign(begin, begin + byteCount);
    Adopt(f, std::move(samples));
    return true;
}

unsigned long QelSndBlock::LoadQSG(QelFile& file)
{
    const unsigned long start = file.GetPosition();
    if (!file.IsOpen())
        return Refuse(file, start, "file is not open");
    unsigned char header[QsgHeaderBytes];
    if (file.Read(header, QsgHeaderBytes) != QsgHeaderBytes)
        return Refuse(file, start, "sound header is cut short");
    Format f;
    f.wFormatTag = ReadLE16(header);
    f.nChannels = ReadLE16(header + 2);
    f.nSamplesPerSec = ReadLE32(header + 4);
    f.nAvgBytesPerSec = ReadLE32(header + 8);
    f.nBlockAlign = ReadLE16(header + 12);
    f.wBitsPerSample = ReadLE16(header + 14);
    f.cbSize = ReadLE16(header + 16);
    const uint32_t byteCount = ReadLE32(header + 18);

    // A block saved while empty comes back empty.
    if (IsEmptyForm(f, byteCount)) {
        // This form has to be caught before CheckFormat, which would refuse its format tag of 0.
        Reset();
        cbSize = f.cbSize;
        loadError = "";
        return QsgHeaderBytes;
    }
    if (const char* reason = CheckFormat(f))
        return Refuse(file, start, reason);
    if (byteCount % f.nBlockAlign != 0)
        return Refuse(file, start, "sample bytes are not whole frames");
    const unsigned long fileLength = file.GetFileLength();
    const unsigned long position = file.GetPosition();
    // Subtracting instead of adding keeps a huge byteCount from overflowing. In a file of 100
    // bytes with the position at 22, 78 sample bytes fit and 79 are refused.
    if (position > fileLength || byteCount > fileLength - position)
        return Refuse(file, start, "sample bytes run past the end of the file");

    // The samples go to a local vector, so running out of memory or a short read leaves the block
    // untouched.
    std::vector<char> samples;
    try {
        samples.resize(byteCount);
    } catch (const std::bad_alloc&) {
        SetException(errNoMemory);
        return Refuse(file, start, "out of memory for the samples");
    }
    if (byteCount > 0 && file.Read(samples.data(), byteCount) != byteCount)
        return Refuse(file, start, "sample bytes are cut short");
    Adopt(f, std::move(samples));
    loadError = "";
    return QsgHeaderBytes + length;
}

void QelSndBlock::WritePcmFields(unsigned char* at) const
{
    WriteLE16(at, wFormatTag);
    WriteLE16(at + 2, nChannels);
    WriteLE32(at + 4, nSamplesPerSec);
    WriteLE32(at + 8, nAvgBytesPerSec);
    WriteLE16(at + 12, nBlockAlign);
    WriteLE16(at + 14, wBitsPerSample);
}

unsigned long QelSndBlock::SaveQSG(QelFile& file)
{
    if (!file.IsOpen())
        return 0;
    unsigned char header[QsgHeaderBytes];
    WritePcmFields(header);
    WriteLE16(header + 16, cbSize);
    WriteLE32(header + 18, length);
    // The format is not checked here: an empty block is written as a bare header, which LoadQSG
    // accepts. A short write shows as a total below 22 + length.
    unsigned long total = file.Write(header, QsgHeaderBytes);
    if (length > 0)
        total += file.Write(data.data(), length);
    return total;
}
