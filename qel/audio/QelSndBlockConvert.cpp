// Rate and sample-size conversions of a sound block: whole frames repeated or dropped by the
// integer ratio of the rates, and the 8-bit / 16-bit sample mapping through the high byte.
#include <algorithm>
#include <cstring>
#include <new>

#include "qel/audio/QelSndBlock.h"

// Turns a block's samples into another rate or sample size by building the result in a separate
// vector and moving it in only once it is complete. A refused request or a failed allocation
// therefore leaves the samples and the format fields as they were. Both conversions then rewrite
// the length and the derived format fields, so a block can go through one after the other, in
// either order.
bool QelSndBlock::ConvertFrequency(long rate)
{
    if (rate == long(nSamplesPerSec))
        return true;
    if (std::find(std::begin(ConvertibleRates), std::end(ConvertibleRates), rate) == std::end(ConvertibleRates))
        return false;
    if (!HasValidFormat())
        return false;

    const size_t frame = nBlockAlign;
    const size_t frames = length / frame;
    std::vector<char> converted;
    try {
        if (uint32_t(rate) > nSamplesPerSec) {
            const size_t k = size_t(rate) / nSamplesPerSec;
            // The length field has 32 bits, so the product is worked out in 64 bits and a result
            // that would not fit is refused before anything is allocated.
            if (uint64_t(length) * k > UINT32_MAX) {
                SetException(errNoMemory);
                return false;
            }
            converted.resize(frames * frame * k);
            char* out = converted.data();
            for (size_t i = 0; i < frames; ++i)
                for (size_t r = 0; r < k; ++r, out += frame)
                    std::memcpy(out, data.data() + i * frame, frame);
        } else {
            const size_t k = nSamplesPerSec / size_t(rate);
            // Frames 0, k, 2k, ... while the new data is shorter than length / k bytes.
            const size_t limit = length / k;
            // Rounds limit up to whole frames; the second term keeps the source indexes inside the
            // block. Five one-byte frames with k = 2 give limit 2 and min(2, 3) = 2, so frames 0
            // and 2 stay.
            const size_t kept = std::min((limit + frame - 1) / frame, (frames + k - 1) / k);
            converted.resize(kept * frame);
            for (size_t i = 0; i < kept; ++i)
                std::memcpy(converted.data() + i * frame, data.data() + i * k * frame, frame);
        }
    } catch (const std::bad_alloc&) {
        SetException(errNoMemory);
        return false;
    }
    data = std::move(converted);
    length = uint32_t(data.size());
    nSamplesPerSec = uint32_t(rate);
    nAvgBytesPerSec = uint32_t(nBlockAlign) * nSamplesPerSec;
    return true;
}

bool QelSndBlock::ConvertSampleBits(short bits)
{
    if (bits == short(wBitsPerSample))
        return true;
    const bool widen = wBitsPerSample == 8 && bits == 16;
    const bool narrow = wBitsPerSample == 16 && bits == 8;
    if ((!widen && !narrow) || !HasValidFormat())
        return false;

    std::vector<char> converted;
    try {
        converted.resize(widen ? size_t(length) * 2 : length / 2);
    } catch (const std::bad_alloc&) {
        SetException(errNoMemory);
        return false;
    }
    const auto* in = reinterpret_cast<const unsigned char*>(data.data());
    auto* out = reinterpret_cast<unsigned char*>(converted.data());
    if (widen) {
        for (size_t i = 0; i < length; ++i) {
            out[2 * i] = 0;
            // Adding 128 modulo 256 moves the midpoint: 0x80 becomes high byte 0x00, which is
            // silence, and 0xFF becomes 0x7F, giving the sample 0x7F00.
            out[2 * i + 1] = static_cast<unsigned char>(in[i] + 128);
        }
    } else {
        for (size_t i = 0; i < converted.size(); ++i)
            out[i] = static_cast<unsigned char>(in[2 * i + 1] + 128);
    }
    data = std::move(converted);
    length = uint32_t(data.size());
    wBitsPerSample = uint16_t(bits);
    nBlockAlign = uint16_t(nChannels * bits / 8);
    nAvgBytesPerSec = uint32_t(nBlockAlign) * nSamplesPerSec;
    return true;
}
