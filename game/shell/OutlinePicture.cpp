/*
 * Fills a picture with a mask colour and paints a frame of the given thickness in ink over it,
 * leaving the inside masked.
 */
#include "game/shell/OutlinePicture.h"

#include "game/shell/Colour16.h"
#include "qel/image/QelPicBlock.h"

void PaintOutlinePicture(QelPicBlock& block, long width, long height, uint16_t colour, long edge) {
    // Inverting the low 15 bits guarantees a mask unlike the ink: 0x001F gives 0x7FE0.
    const std::array<unsigned char, 2> mask = PixelBytes(static_cast<uint16_t>(~colour & 0x7FFF));
    const std::array<unsigned char, 2> ink = PixelBytes(colour);
    block.Reset(QelPicBlock::Color16, width, height, mask.data());
    block.SetMask(mask.data());
    auto* pixels = reinterpret_cast<unsigned char*>(block.GetDataPtr());
    for (long row = 0; row < height; ++row)
        for (long column = 0; column < width; ++column) {
            // Skips the inside: a 10 by 6 picture with edge 2 leaves columns 2 to 7 of rows 2 and
            // 3 masked.
            if (row >= edge && row < height - edge && column >= edge && column < width - edge) continue;
            unsigned char* p = pixels + 2 * (row * width + column);
            p[0] = ink[0];
            p[1] = ink[1];
        }
}
