/*
 * Builds sound files byte by byte, without using the code under test, and gives tests a private
 * directory to keep them in. The small writers append to a Bytes buffer, FormatFields joins them
 * into a format header, and SimpleWave or Qsg adds the samples. ScratchDir::Write then stores the
 * image for a loader to open. Sizes and fields are not validated, so damaged files can be made on
 * purpose. ScratchDir's SetUp must have run before its paths are used.
 */
#pragma once
// Helpers of the sound tests: scratch files, little-endian byte builders, WAVE and QSG images.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "qel/audio/QelSndBlock.h"
#include "qel/core/Core.h"

using Bytes = std::vector<unsigned char>;

inline void PutLE16(Bytes& out, uint16_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

inline void PutLE32(Bytes& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

// Copies exactly four bytes without a terminator, so shorter tags need padding, as in "fmt ".
inline void PutText(Bytes& out, const char* four) { out.insert(out.end(), four, four + 4); }

inline void Append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

// n must not exceed the size of b.
inline Bytes Prefix(const Bytes& b, size_t n) { return Bytes(b.begin(), b.begin() + std::ptrdiff_t(n)); }

// Samples 0, 1, 2, ... (mod 256), so every byte's origin is visible after a conversion.
inline Bytes Ramp(size_t count, unsigned char first = 0)
{
    Bytes b(count);
    for (size_t i = 0; i < count; ++i)
        b[i] = uint8_t(first + i);
    return b;
}

struct PcmFormat {
    uint16_t tag = 1;
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 8;
    // Integer division: stereo 16-bit gives 4, but mono 12-bit gives 1.
    uint16_t AlignOf() const { return uint16_t(channels * bits / 8); }
};

// The 16 PCM bytes of a "fmt " chunk (or of a QSG header's first 16 bytes).
inline Bytes FormatFields(const PcmFormat& f, uint16_t blockAlign)
{
    Bytes b;
    PutLE16(b, f.tag);
    PutLE16(b, f.channels);
    PutLE32(b, f.rate);
    // The byte rate follows the frame size passed in, even when that disagrees with channels and
    // bits.
    PutLE32(b, f.rate * blockAlign);
    PutLE16(b, blockAlign);
    PutLE16(b, f.bits);
    return b;
}

inline Bytes Chunk(const char* id, const Bytes& body)
{
    Bytes b;
    PutText(b, id);
    // The size leaves out the 8-byte chunk header, and no pad byte follows an odd body.
    PutLE32(b, uint32_t(body.size()));
    Append(b, body);
    return b;
}

// "RIFF" size "WAVE" followed by the given chunks.
inline Bytes Riff(const std::vector<Bytes>& chunks)
{
    Bytes body;
    PutText(body, "WAVE");
    for (const Bytes& c : chunks)
        Append(body, c);
    Bytes b;
    PutText(b, "RIFF");
    PutLE32(b, uint32_t(body.size()));
    Append(b, body);
    return b;
}

inline Bytes SimpleWave(const PcmFormat& f, const Bytes& samples)
{
    return Riff({Chunk("fmt ", FormatFields(f, f.AlignOf())), Chunk("data", samples)});
}

// The QSG form: format fields, cbSize, length, samples.
inline Bytes Qsg(const PcmFormat& f, uint16_t blockAlign, uint32_t storedLength, const Bytes& samples)
{
    // The header is 16 + 2 + 4 = 22 bytes. storedLength may differ from the real sample count.
    Bytes b = FormatFields(f, blockAlign);
    PutLE16(b, 0);
    PutLE32(b, storedLength);
    Append(b, samples);
    return b;
}

class ScratchDir : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qelaudioXXXXXX").string();
        // mkdtemp fills in the X characters in place, so it needs the writable buffer.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    std::string PathOf(const std::string& name) const { return (dir / name).string(); }

    std::string Write(const std::string& name, const Bytes& bytes) const
    {
        std::ofstream out(dir / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return PathOf(name);
    }

    Bytes Read(const std::string& name) const
    {
        std::ifstream in(dir / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path dir;
};

inline Bytes SamplesOf(const QelSndBlock& block)
{
    const auto* p = reinterpret_cast<const unsigned char*>(block.GetData());
    // A block without data compares equal to an empty Bytes.
    return p ? Bytes(p, p + block.GetLength()) : Bytes();
}
