#pragma once
// One sound in memory: uncompressed PCM samples and the wave format that describes them. Blocks
// live in sound packages in the QSG form and can also be read from RIFF WAVE files; before a
// block is played it is converted to the output's rate and sample size.
#include <cstdint>
#include <vector>

#include "qel/core/QelExport.h"
#include "qel/core/Core.h"
#include "qel/image/QelDataBlock.h"

class QEL_API QelSndBlock : public QelDataBlock {
public:
    static constexpr uint16_t FormatPcm = 1;
    // Bytes of the QSG form before the samples: the seven format fields and the length.
    static constexpr unsigned long QsgHeaderBytes = 22;
    // The only output rates a block converts to.
    static constexpr long ConvertibleRates[] = {11025, 22050, 44100};

    QelSndBlock() = default;
    QelSndBlock(const QelSndBlock&) = default;
    QelSndBlock& operator=(const QelSndBlock&) = default;
    ~QelSndBlock() override = default;

    void Reset();

    unsigned long LoadData(QelFile& file) override { return LoadQSG(file); }
    unsigned long SaveData(QelFile& file) override { return SaveQSG(file); }

    // Reads the QSG form at the file's position and returns 22 + the sample bytes. A damaged
    // block (not PCM, sizes that disagree, samples past the end of the file) is refused: 0, the
    // block unchanged, the file position restored and GetLoadError saying why.
    unsigned long LoadQSG(QelFile& file);
    // Writes the QSG form; returns 22 + the sample bytes (0 when the file is not open).
    unsigned long SaveQSG(QelFile& file);
    // Reads a RIFF WAVE file from the file's position: "fmt " first, other chunks skipped until
    // "data". On failure 0, the block left empty, the file position restored, GetLoadError set.
    unsigned long LoadWAV(QelFile& file);
    // Writes the block as a RIFF WAVE file at the file's position ("fmt " of 16 bytes, then
    // "data"), which LoadWAV reads back as the same block but for the extra-size word; returns
    // the bytes written, 0 when the file is not open or the block is empty.
    unsigned long SaveWAV(QelFile& file) const;
    // Why the last load was refused; empty after a successful load.
    const char* GetLoadError() const { return loadError; }

    // Resamples to 11025, 22050 or 44100 frames per second by repeating or dropping whole
    // frames by the integer ratio of the rates. False, block untouched, for another rate.
    bool ConvertFrequency(long rate);
    // Converts between 8-bit unsigned and 16-bit signed samples. False, block untouched,
    // for any other pair.
    bool ConvertSampleBits(short bits);

    // Builds a block from a format and sample bytes; false (block unchanged) when the format
    // is not one a load would accept.
    bool SetSamples(short channels, long samplesPerSec, short bitsPerSample, const void* bytes,
                    unsigned long byteCount);

    short GetFormatTag() const { return short(wFormatTag); }
    short GetChannels() const { return short(nChannels); }
    short GetBlockAlign() const { return short(nBlockAlign); }
    short GetBitsPerSample() const { return short(wBitsPerSample); }
    short GetExtraSize() const { return short(cbSize); }
    long GetSamplesPerSec() const { return long(nSamplesPerSec); }
    long GetAvgBytesperSec() const { return long(nAvgBytesPerSec); }
    long GetLength() const { return long(length); }
    char* GetData() { return data.empty() ? nullptr : data.data(); }
    const char* GetData() const { return data.empty() ? nullptr : data.data(); }

private:
    struct Format {
        uint16_t wFormatTag = 0;
        uint16_t nChannels = 0;
        uint32_t nSamplesPerSec = 0;
        uint32_t nAvgBytesPerSec = 0;
        uint16_t nBlockAlign = 0;
        uint16_t wBitsPerSample = 0;
        uint16_t cbSize = 0;
    };
    // Null when the format can be held and played, else the reason it cannot.
    static const char* CheckFormat(const Format& format);
    static bool IsEmptyForm(const Format& format, uint32_t byteCount);
    bool HasValidFormat() const;
    void Adopt(const Format& format, std::vector<char>&& samples);
    unsigned long Refuse(QelFile& file, unsigned long startPosition, const char* reason);

    uint16_t wFormatTag = 0;
    uint16_t nChannels = 0;
    uint32_t nSamplesPerSec = 0;
    uint32_t nAvgBytesPerSec = 0;
    uint16_t nBlockAlign = 0;
    uint16_t wBitsPerSample = 0;
    uint16_t cbSize = 0;
    uint32_t length = 0;
    std::vector<char> data;
    const char* loadError = "";
};
