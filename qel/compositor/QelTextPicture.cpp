/*
 * Draws a line by resetting the picture to the line's size in the mask colour, then copying the
 * text colour over each lit pixel.
 */
#include "qel/compositor/QelTextPicture.h"

#include <cstring>
#include <vector>

#include "qel/platform/DeviceContext.h"

bool SetPicText(QelPicBlock& picture, const qel::platform::DeviceContext& dc, const char* text, size_t length,
                const unsigned char* colour) {
    const size_t bytes = picture.GetBytesPerPixel();
    std::vector<unsigned char> mask(picture.GetMask(), picture.GetMask() + bytes);
    if (std::memcmp(mask.data(), colour, bytes) == 0) {
        // The byte wraps, so a mask starting 0xFF becomes 0x00 and still differs from the colour.
        mask[0] = static_cast<unsigned char>(mask[0] + 1);
        picture.SetMask(mask.data());
    }
    if (!text || length == 0) {
        picture.Reset(0, 0);
        return true;
    }
    qel::platform::MonoBitmap line;
    // Rendered first because its size sets the picture's.
    dc.RenderText(text, length, line);
    picture.Reset(line.width, line.height, mask.data());
    if (!picture.GetDataPtr()) return true;
    for (int y = 0; y < line.height; ++y) {
        for (int x = 0; x < line.width; ++x) {
            if (line.Lit(x, y)) std::memcpy(picture.GetPixel(x, y), colour, bytes);
        }
    }
    return true;
}
