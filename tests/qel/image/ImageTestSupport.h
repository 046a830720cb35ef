/*
 * Builds file contents byte by byte, keeps them in a directory per test, and turns small pictures
 * into plain lists that can be compared with ==. The Put functions append to a byte vector that
 * WriteFile then stores, while Pic8 and Pic16 make pictures whose pixels Words and PixelBytes read
 * back.
 */
#pragma once
// Helpers shared by the picture and package tests: scratch files and small pictures whose
// every pixel is known.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "qel/image/QelPicBlock.h"

using Bytes = std::vector<unsigned char>;

// Low byte first whatever the machine's own order: 0x01020304 is appended as 04 03 02 01.
inline void PutLE32(Bytes& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

inline void PutLE16(Bytes& out, uint16_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

inline void PutBytes(Bytes& out, std::initializer_list<unsigned char> bytes)
{
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// A scratch directory per test, removed afterwards.
class ScratchDir : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite, test name and process id together keep tests running in parallel out of each
        // other's files.
        dir = std::filesystem::temp_directory_path() /
              ("qel_image_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
               std::to_string(::getpid()));
        // An aborted run can leave its directory behind and process ids are reused, so old files
        // are cleared first.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string Path(const std::string& name) const { return (dir / name).string(); }

    // Returns the full path, so the call can stand directly as the argument of a loader. The
    // stream is closed by the time the caller gets it.
    std::string WriteFile(const std::string& name, const Bytes& bytes) const
    {
        std::ofstream out(Path(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return Path(name);
    }

    Bytes ReadFile(const std::string& name) const
    {
        std::ifstream in(Path(name), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path dir;
};

// 16-bit pictures built from and read back into lists of words, row by row.
inline QelPicBlock Pic16(long width, long height, std::initializer_list<uint16_t> pixels)
{
    QelPicBlock pic(QelPicBlock::Color16, width, height);
    // The words go in back to back with no gap between rows, low byte first. The loop follows the
    // list, not the picture, so the list must hold no more than width * height values.
    unsigned char* p = pic.GetDataPtr();
    for (uint16_t v : pixels) {
        *p++ = uint8_t(v);
        *p++ = uint8_t(v >> 8);
    }
    return pic;
}

inline std::vector<uint16_t> Words(const QelPicBlock& pic)
{
    std::vector<uint16_t> out;
    const unsigned char* p = pic.GetDataPtr();
    // Testing i + 2 against the size avoids the unsigned wrap that size - 2 would cause for an
    // empty picture, and leaves out an odd last byte.
    for (size_t i = 0; i + 2 <= pic.GetSize(); i += 2)
        out.push_back(uint16_t(p[i] | p[i + 1] << 8));
    return out;
}

inline QelPicBlock Pic8(long width, long height, std::initializer_list<unsigned char> pixels)
{
    QelPicBlock pic(QelPicBlock::Color8, width, height);
    // As in Pic16, the list length decides how much is copied, here one byte per pixel.
    std::copy(pixels.begin(), pixels.end(), pic.GetDataPtr());
    return pic;
}

inline Bytes PixelBytes(const QelPicBlock& pic)
{
    return Bytes(pic.GetDataPtr(), pic.GetDataPtr() + pic.GetSize());
}

// Gives a 16-bit colour in the byte order Pic16 stores: 0x1234 becomes {0x34, 0x12}.
inline std::array<unsigned char, 2> Colour16(uint16_t v)
{
    return {uint8_t(v), uint8_t(v >> 8)};
}
