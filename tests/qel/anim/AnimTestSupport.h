/*
 * Builds .QAS input byte by byte and plays it through a real set and off-screen buffer, so that a
 * test can judge an animation by pixel (0, 0) of the picture its sprite shows. A test appends the
 * header, then its own counts and offset tables, then unit and picture records to one Bytes
 * vector, all low byte first, and can patch a field by its offset afterwards. The fixture saves
 * the bytes in its scratch directory, opens them through `set`, and follows a run's handle from
 * `set` to the sprite record in `osb`. The two are joined in SetUp, before a test opens anything.
 */
#pragma once
// Helpers for the animation-set tests: a scratch directory, byte builders for hand-made .QAS
// files, solid 16-bit pictures whose colour tells which picture a sprite shows, and a small
// compositor with a 16-bit main buffer.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "qel/anim/QelAnimSet.h"
#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/image/QelPicBlock.h"

using Bytes = std::vector<unsigned char>;

// Low byte first whatever the host's byte order: 0x00010000 becomes 00 00 01 00.
inline void Put32(Bytes& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

inline void Put16(Bytes& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

// Overwrites four bytes in place, so later offsets stay valid. at() throws std::out_of_range when
// the field runs past the end.
inline void Patch32(Bytes& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.at(at + i) = uint8_t(v >> (8 * i));
}

inline uint32_t Get32(const Bytes& bytes, size_t at) {
    return uint32_t(bytes.at(at)) | uint32_t(bytes.at(at + 1)) << 8 | uint32_t(bytes.at(at + 2)) << 16 |
           uint32_t(bytes.at(at + 3)) << 24;
}

// The 28-byte header of a set file.
inline void PutHeader(Bytes& out, uint32_t defaultMode, uint32_t second = 0) {
    // Tag, three words and three zero words make 4 + 12 + 12 = 28 bytes, so whatever is appended
    // next starts at offset 28.
    const unsigned char tag[4] = {0x00, 0x53, 0x41, 0x51};
    out.insert(out.end(), tag, tag + 4);
    Put32(out, 0x00010000);
    Put32(out, second);
    Put32(out, defaultMode);
    for (int i = 0; i < 3; ++i) Put32(out, 0);
}

// A unit as stored: 31-byte name field, mode, base, depth, count and the three tables.
struct UnitBytes {
    // The stored count comes from `pics` alone; `xs` and `ys` need the same length or the three
    // tables no longer match it.
    std::string name;
    int32_t mode;
    int32_t x, y, z;
    std::vector<int32_t> pics, xs, ys;
};

inline void PutUnit(Bytes& out, const UnitBytes& u) {
    // Zeroed first, so a short name is padded with zeros. A name of 31 characters or more fills
    // the field and leaves no terminator.
    unsigned char field[31] = {};
    std::memcpy(field, u.name.data(), std::min<size_t>(u.name.size(), sizeof field));
    out.insert(out.end(), field, field + sizeof field);
    for (int32_t v : {u.mode, u.x, u.y, u.z, int32_t(u.pics.size())}) Put32(out, uint32_t(v));
    for (int32_t v : u.pics) Put32(out, uint32_t(v));
    for (int32_t v : u.xs) Put32(out, uint32_t(v));
    for (int32_t v : u.ys) Put32(out, uint32_t(v));
}

// A solid Color16 picture in QGB form, mask colour 0.
inline void PutSolidQgb(Bytes& out, int32_t width, int32_t height, uint16_t colour) {
    // The 12 bytes of type, width and height precede the pixels; a 2 x 2 picture takes 12 + 8 + 2
    // = 22 bytes.
    Put32(out, 2);
    Put32(out, uint32_t(width));
    Put32(out, uint32_t(height));
    for (int32_t i = 0; i < width * height; ++i) Put16(out, colour);
    Put16(out, 0);
}

inline QelPicBlock Solid16(long width, long height, uint16_t colour) {
    const unsigned char c[2] = {uint8_t(colour), uint8_t(colour >> 8)};
    return QelPicBlock(QelPicBlock::Color16, width, height, c);
}

// Joins the bytes in the order Solid16 stores them. The point must lie inside the picture, since
// the pointer is used unchecked.
inline uint16_t Pixel16(const QelPicBlock& pic, long x, long y) {
    const unsigned char* p = pic.GetPixel(x, y);
    return uint16_t(p[0] | p[1] << 8);
}

class AnimTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite, test name and process id keep test processes running side by side out of each
        // other's files.
        dir = std::filesystem::temp_directory_path() / ("qel_anim_" + std::string(info->test_suite_name()) + "_" +
                                                        info->name() + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        osb.Initialize(QelPicBlock::Color16, QelOffScreenBuffer::ShowDIB, 32, 24);
        // The rectangle is inclusive: 0 to 31 and 0 to 23 cover the whole 32 x 24 buffer.
        osb.SetMainVisibleRect(0, 0, 31, 23);
        set.SetOffScreenBufferPtr(&osb);
    }
    void TearDown() override {
        set.Close();
        std::filesystem::remove_all(dir);
    }

    std::string Path(const std::string& name) const { return (dir / name).string(); }

    std::string WriteFile(const std::string& name, const Bytes& bytes) const {
        // The stream closes when the function returns, so the bytes are on file by the time the
        // caller uses the path.
        std::ofstream out(Path(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return Path(name);
    }

    Bytes ReadFile(const std::string& name) const {
        // A file that cannot be opened reads as an empty vector.
        std::ifstream in(Path(name), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The sprite record of a run, and the colour of the picture it shows (0 without one).
    QelSprite* SpriteOf(const QelGuider& anim) {
        QelGuider* sprite = set.GetSprite(anim);
        return sprite ? osb.GetSpritePtr(*sprite) : nullptr;
    }
    uint16_t ShownColour(const QelGuider& anim) {
        QelSprite* s = SpriteOf(anim);
        // The width test keeps Pixel16 away from a 0 x 0 picture. Since 0 means "nothing shown",
        // pictures used with this need a non-zero colour.
        return s && s->GetPicPtr() && s->GetPicPtr()->GetWidth() > 0 ? Pixel16(*s->GetPicPtr(), 0, 0) : 0;
    }

    std::filesystem::path dir;
    // Declared before `set`, so it is destroyed after the set that points to it.
    QelOffScreenBuffer osb;
    QelAnimSet set;
};
