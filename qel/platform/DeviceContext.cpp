/*
 * Draws rectangles, pixels and lines of text onto a 16-bit surface that the caller owns, clipping
 * to its bounds. Text is first rendered by the selected font into a scratch bitmap, whose lit
 * pixels are then stamped in the text colour. Each drawing call that touches the surface also
 * widens one bounding box. Surface and font are held as plain pointers and must outlive their use
 * here.
 */
#include "qel/platform/DeviceContext.h"

#include <algorithm>
#include <utility>

namespace qel::platform {

DeviceContext::DeviceContext(uint16_t* pixels, int width, int height, int pitchBytes) {
    SetSurface(pixels, width, height, pitchBytes);
}

void DeviceContext::SetSurface(uint16_t* pixels, int width, int height, int pitchBytes) {
    this->pixels = pixels;
    // Without pixels the size is zero, and negative sizes become zero, so clipping leaves nothing
    // to draw.
    this->width = pixels ? std::max(0, width) : 0;
    this->height = pixels ? std::max(0, height) : 0;
    this->pitchBytes = pitchBytes;
}

Font* DeviceContext::SelectFont(Font* font) {
    Font* previous = this->font;
    this->font = font;
    return previous;
}

// A selected font that was deleted, or whose creation failed, also gives way to the default.
Font& DeviceContext::GetFont() const { return font && font->IsCreated() ? *font : DefaultFont(); }

TextMetrics DeviceContext::GetTextMetrics() const { return GetFont().GetTextMetrics(); }

uint32_t DeviceContext::SetTextColor(uint32_t colorRef) { return std::exchange(textColor, colorRef); }

uint32_t DeviceContext::SetBkColor(uint32_t colorRef) { return std::exchange(bkColor, colorRef); }

int DeviceContext::SetBkMode(int mode) { return std::exchange(bkMode, mode); }

uint16_t DeviceContext::ToColor16(uint32_t colorRef) {
    uint32_t r = colorRef & 0xFF, g = (colorRef >> 8) & 0xFF, b = (colorRef >> 16) & 0xFF;
    // The top five bits of each channel are kept, red highest: 0x00FF8000 has blue 255 and green
    // 128, giving (16 << 5) | 31 = 0x021F.
    return static_cast<uint16_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
}

void DeviceContext::FillSolidRect(int x, int y, int w, int h, uint32_t colorRef) {
    if (!pixels) return;
    int left = std::max(0, x), top = std::max(0, y);
    int right = std::min(width, x + w), bottom = std::min(height, y + h);
    uint16_t c = ToColor16(colorRef);
    for (int row = top; row < bottom; ++row) {
        // The pitch counts bytes, so the row step is made on a byte pointer before going back to
        // pixels.
        auto* line = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(row) * pitchBytes);
        // For a rectangle wholly off the surface right can be below left; the max makes the range
        // empty instead of reversed.
        std::fill(line + left, line + std::max(left, right), c);
    }
    MarkDrawn(left, top, right, bottom);
}

// Clipped-away areas are ignored. Pixels at (2, 3) and (10, 5) give the box x 2, y 3, 9 wide, 3
// high.
void DeviceContext::MarkDrawn(int left, int top, int right, int bottom) {
    if (left >= right || top >= bottom) return;
    if (!drawn.Empty()) {
        left = std::min(left, drawn.x);
        top = std::min(top, drawn.y);
        right = std::max(right, drawn.x + drawn.w);
        bottom = std::max(bottom, drawn.y + drawn.h);
    }
    drawn = {left, top, right - left, bottom - top};
}

void DeviceContext::SetPixel(int x, int y, uint32_t colorRef) {
    if (!pixels || x < 0 || y < 0 || x >= width || y >= height) return;
    auto* line = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitchBytes);
    line[x] = ToColor16(colorRef);
    MarkDrawn(x, y, x + 1, y + 1);
}

void DeviceContext::RenderText(const char* big5, size_t len, MonoBitmap& out) const {
    GetFont().RenderLine(big5, len, out);
}

bool DeviceContext::TextOut(int x, int y, const char* big5, size_t len) {
    if (!big5 || len == 0) return true;
    RenderText(big5, len, scratch);
    if (!pixels) return true;
    if (bkMode == Opaque) FillSolidRect(x, y, scratch.width, scratch.height, bkColor);
    uint16_t c = ToColor16(textColor);
    int top = std::max(0, y), bottom = std::min(height, y + scratch.height);
    int left = std::max(0, x), right = std::min(width, x + scratch.width);
    for (int row = top; row < bottom; ++row) {
        auto* line = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(row) * pitchBytes);
        // Shifted back by x so that a surface column indexes it directly: with x = 10, lit[10] is
        // the line's first pixel.
        const uint8_t* lit = scratch.bits.data() + static_cast<size_t>(row - y) * scratch.width - x;
        for (int col = left; col < right; ++col) {
            if (lit[col]) line[col] = c;
        }
    }
    // The whole clipped line counts as drawn, unlit pixels included.
    MarkDrawn(left, top, right, bottom);
    return true;
}

}  // namespace qel::platform
