// The two places where a picture meets a device context: text rendered into a picture, and a
// picture put onto a context's surface.
#include <algorithm>
#include <cstring>

#include "qel/image/QelPicBlock.h"
#include "qel/platform/DeviceContext.h"

bool QelPicBlock::SetText(qel::platform::DeviceContext* dc, const QelString& text,
                          const unsigned char* colour)
{
    // This runs before the first return, so no path through the method can change pixels without
    // it.
    DropOpaqueRuns();
    if (!dc || !colour || !mask)
        return true;
    const size_t length = text.GetLength();
    const qel::platform::TextMetrics metrics = dc->GetTextMetrics();
    // The line is sized for the widest character in every place: 5 characters at a maximum width
    // of 8 and a height of 16 give a picture of 40 x 16. An empty text gives 0 x 0 and is not
    // rendered at all.
    const long lineWidth = long(length) * metrics.maxCharWidth;
    const long lineHeight = length > 0 ? metrics.height : 0;
    qel::platform::MonoBitmap bitmap;
    if (length > 0)
        dc->RenderText(static_cast<const char*>(text), length, bitmap);
    PaintText(bitmap, lineWidth, lineHeight, colour);
    return true;
}

bool QelPicBlock::SetText(const qel::platform::MonoBitmap& line, const unsigned char* colour)
{
    DropOpaqueRuns();
    if (!colour || !mask)
        return true;
    PaintText(line, line.width, line.height, colour);
    return true;
}

void QelPicBlock::PaintText(const qel::platform::MonoBitmap& bitmap, long lineWidth, long lineHeight,
                            const unsigned char* colour)
{
    // Text in the mask colour would vanish under masked drawing.
    if (std::memcmp(mask, colour, bytesPerPixel) == 0)
        ++mask[0];
    // The mask must be final before this, since Reset takes it and the unlit pixels below rely on
    // it. A first byte of 255 wraps to 0 when bumped, which still differs from the text colour.
    Reset(lineWidth, lineHeight, mask);
    if (!data || width != lineWidth || height != lineHeight)
        return;
    // The rendered bitmap may be smaller or larger than the picture, so only the part they share
    // is painted.
    const long w = std::min<long>(width, bitmap.width), h = std::min<long>(height, bitmap.height);
    if (bytesPerPixel == 2) {
        // Every pixel of a row is written, lit or not, which the compiler turns into vector
        // selects.
        uint16_t ink, key;
        std::memcpy(&ink, colour, 2);
        std::memcpy(&key, mask, 2);
        for (long y = 0; y < h; ++y) {
            // The bitmap holds one byte a pixel with rows exactly its own width apart, so the row
            // step is bitmap.width even where fewer columns are painted.
            const uint8_t* lit = bitmap.bits.data() + size_t(y) * size_t(bitmap.width);
            unsigned char* out = GetPixel(0, y);
            for (long x = 0; x < w; ++x) {
                const uint16_t v = lit[x] ? ink : key;
                std::memcpy(out + x * 2, &v, 2);
            }
        }
        return;
    }
    for (long y = 0; y < h; ++y)
        for (long x = 0; x < w; ++x)
            if (bitmap.Lit(int(x), int(y)))
                std::memcpy(GetPixel(x, y), colour, bytesPerPixel);
}

// Puts the picture unscaled at the surface's top-left corner and cuts off what does not fit. The
// mask colour is not consulted, so masked pixels are drawn as well.
void QelPicBlock::DrawToDC(qel::platform::DeviceContext* dc, const stPaletteEntry* entries) const
{
    if (!dc || !dc->GetPixels() || !data)
        return;
    // Colours passed in win over the picture's own palette. With neither, an 8-bit value serves as
    // a grey level, so 100 becomes (100, 100, 100).
    const stPaletteEntry* colours = entries ? entries : palette;
    const long w = std::min<long>(width, dc->GetWidth());
    const long h = std::min<long>(height, dc->GetHeight());
    for (long y = 0; y < h; ++y) {
        const unsigned char* in = GetPixel(0, y);
        for (long x = 0; x < w; ++x, in += bytesPerPixel) {
            unsigned r, g, b;
            if (type == Color8) {
                const stPaletteEntry grey{in[0], in[0], in[0], 0};
                const stPaletteEntry& e = colours ? colours[in[0]] : grey;
                r = e.red, g = e.green, b = e.blue;
            } else if (type == Color16) {
                // Five bits a channel, low byte first: the bytes 0x00 0x7C give 0x7C00, which is
                // red 31 << 3 = 248 with no green or blue. Full intensity is therefore 248, not
                // 255.
                const unsigned v = unsigned(in[0] | in[1] << 8);
                r = (v >> 10 & 31) << 3, g = (v >> 5 & 31) << 3, b = (v & 31) << 3;
            } else {
                b = in[0], g = in[1], r = in[2];
            }
            dc->SetPixel(int(x), int(y), qel::platform::RGBColor(uint8_t(r), uint8_t(g), uint8_t(b)));
        }
    }
}
