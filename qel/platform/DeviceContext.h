#pragma once
// A device context: what views draw into when the frame is presented (text over the picture),
// and what text pictures are rendered through. It draws onto a 16-bit 5-5-5 surface, or onto
// nothing when it has none (a memory context used only to render text into monochrome lines).
// Colours are 0x00BBGGRR values, as the system's colour references are.
#include <cstddef>
#include <cstdint>
#include <string>

#include "qel/platform/Font.h"
#include "qel/platform/Host.h"

namespace qel::platform {

constexpr uint32_t RGBColor(uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16);
}

class DeviceContext {
public:
    enum BackgroundMode { Transparent = 1, Opaque = 2 };

    DeviceContext() = default;
    DeviceContext(uint16_t* pixels, int width, int height, int pitchBytes);

    void SetSurface(uint16_t* pixels, int width, int height, int pitchBytes);
    uint16_t* GetPixels() const { return pixels; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }

    // Selects a font (null selects the default font) and returns the one selected before.
    Font* SelectFont(Font* font);
    Font& GetFont() const;
    TextMetrics GetTextMetrics() const;

    uint32_t SetTextColor(uint32_t colorRef);
    uint32_t GetTextColor() const { return textColor; }
    uint32_t SetBkColor(uint32_t colorRef);
    uint32_t GetBkColor() const { return bkColor; }
    int SetBkMode(int mode);
    int GetBkMode() const { return bkMode; }

    // Draws one line of Big5 text with its cell's top-left corner at (x, y), clipped to the surface.
    // In opaque mode the cells are first filled with the background colour.
    bool TextOut(int x, int y, const char* big5, size_t len);
    bool TextOut(int x, int y, const std::string& big5) { return TextOut(x, y, big5.data(), big5.size()); }
    // Fills (x, y)-(x + w - 1, y + h - 1), clipped to the surface.
    void FillSolidRect(int x, int y, int w, int h, uint32_t colorRef);
    void SetPixel(int x, int y, uint32_t colorRef);

    // Renders a line of Big5 text with the selected font into a monochrome bitmap sized to the
    // line (bytes x maximum character width by the character height).
    void RenderText(const char* big5, size_t len, MonoBitmap& out) const;

    static uint16_t ToColor16(uint32_t colorRef);

    // The bounding box of every pixel drawn through this context so far (empty when none), so
    // that a presentation sends only what an overlay changed.
    const FrameArea& DrawnArea() const { return drawn; }

private:
    void MarkDrawn(int left, int top, int right, int bottom);  // right and bottom exclusive

    uint16_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitchBytes = 0;
    Font* font = nullptr;
    uint32_t textColor = 0;
    uint32_t bkColor = 0xFFFFFF;
    int bkMode = Opaque;
    MonoBitmap scratch;
    FrameArea drawn;
};

}  // namespace qel::platform
