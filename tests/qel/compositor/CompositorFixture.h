#pragma once
// Small compositors with 16-bit pictures made in code, and pixel access for the checks.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "qel/compositor/QelOffScreenBuffer.h"

inline const unsigned char* Colour16(uint16_t& v) { return reinterpret_cast<const unsigned char*>(&v); }

inline uint16_t PixelAt(const QelPicBlock& pic, long x, long y) {
    uint16_t v;
    std::memcpy(&v, pic.GetPixel(x, y), 2);
    return v;
}

inline void SetPixelAt(QelPicBlock& pic, long x, long y, uint16_t v) { std::memcpy(pic.GetPixel(x, y), &v, 2); }

// A Color16 compositor whose main buffer is width x height, all of it visible, mask colour 0.
class CompositorFixture : public ::testing::Test {
protected:
    static constexpr uint16_t Mask = 0x7C1F;  // the pictures' transparent colour

    void MakeMain(long width, long height) {
        osb.Initialize(QelPicBlock::Color16, QelOffScreenBuffer::ShowSectionScreen, width, height);
        osb.SetMainVisibleRect(0, 0, width - 1, height - 1);
    }

    QelPicBlock& Main() { return *osb.GetMainBufferPicBlockPtr(); }

    // A new picture of the given size filled with one colour, mask colour `Mask`.
    QelGuider MakePic(long width, long height, uint16_t fill) {
        QelGuider g = osb.CreatePic(QelGuider());
        QelPicBlock* pic = osb.GetPicBlockPtr(g);
        pic->Reset(QelPicBlock::Color16, width, height, Colour16(fill));
        uint16_t mask = Mask;
        pic->SetMask(Colour16(mask));
        return g;
    }

    // A picture from rows of pixel values.
    QelGuider MakePic(const std::vector<std::vector<uint16_t>>& rows) {
        QelGuider g = MakePic(static_cast<long>(rows[0].size()), static_cast<long>(rows.size()), 0);
        QelPicBlock* pic = osb.GetPicBlockPtr(g);
        for (size_t y = 0; y < rows.size(); ++y)
            for (size_t x = 0; x < rows[y].size(); ++x) SetPixelAt(*pic, long(x), long(y), rows[y][x]);
        return g;
    }

    std::vector<uint16_t> Snapshot(const QelPicBlock& pic) {
        std::vector<uint16_t> out(static_cast<size_t>(pic.GetWidth() * pic.GetHeight()));
        std::memcpy(out.data(), pic.GetDataPtr(), out.size() * 2);
        return out;
    }

    QelOffScreenBuffer osb;
};
