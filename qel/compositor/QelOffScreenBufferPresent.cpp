// Configuration of the main buffer, presentation through the nine showing modes, and palettes.
// The host shows a 640 x 480 frame of 5-5-5 pixels; the showing mode decides how the main
// buffer's visible rectangle is placed on it (actual size at a point, or stretched over it).
#include <algorithm>
#include <cstring>

#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/platform/DeviceContext.h"
#include "qel/platform/Host.h"

namespace {

// The colours the display keeps for itself in entries 0-9 and 246-255 of an 8-bit palette.
struct SystemColour {
    int index;
    unsigned char red, green, blue;
};
constexpr SystemColour kSystemColours[] = {
    {0, 0, 0, 0},         {1, 128, 0, 0},       {2, 0, 128, 0},     {3, 128, 128, 0},   {4, 0, 0, 128},
    {5, 128, 0, 128},     {6, 0, 128, 128},     {7, 192, 192, 192}, {8, 192, 220, 192}, {9, 166, 202, 240},
    {246, 255, 251, 240}, {247, 160, 160, 164}, {248, 128, 128, 128}, {249, 255, 0, 0}, {250, 0, 255, 0},
    {251, 255, 255, 0},   {252, 0, 0, 255},     {253, 255, 0, 255}, {254, 0, 255, 255}, {255, 255, 255, 255},
};

uint16_t To555(unsigned red, unsigned green, unsigned blue) {
    return static_cast<uint16_t>(((red >> 3) << 10) | ((green >> 3) << 5) | (blue >> 3));
}

// A 16-bit view of pixels: rows of `pitch` pixels.
struct Surface {
    uint16_t* pixels = nullptr;
    long width = 0;
    long height = 0;
    long pitch = 0;  // in pixels
};

// Nearest-neighbour copy of the source rectangle onto the destination rectangle, clipped to both
// surfaces; a plain row copy when the sizes agree.
void Stretch(const Surface& dst, long dx, long dy, long dw, long dh, const Surface& src, long sx, long sy, long sw,
             long sh) {
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0 || !dst.pixels || !src.pixels) return;
    long rowStart = std::max(0L, -dy), rowEnd = std::min(dh, dst.height - dy);
    long colStart = std::max(0L, -dx), colEnd = std::min(dw, dst.width - dx);
    if (rowStart >= rowEnd || colStart >= colEnd) return;
    const bool sameSize = dw == sw && dh == sh;
    for (long r = rowStart; r < rowEnd; ++r) {
        long srcRow = sy + (sameSize ? r : r * sh / dh);
        if (srcRow < 0 || srcRow >= src.height) continue;
        uint16_t* out = dst.pixels + (dy + r) * dst.pitch + dx;
        const uint16_t* in = src.pixels + srcRow * src.pitch;
        if (sameSize && sx + colStart >= 0 && sx + colEnd <= src.width) {
            std::memcpy(out + colStart, in + sx + colStart, static_cast<size_t>(colEnd - colStart) * 2);
            continue;
        }
        for (long c = colStart; c < colEnd; ++c) {
            long srcCol = sx + (sameSize ? c : c * sw / dw);
            out[c] = (srcCol >= 0 && srcCol < src.width) ? in[srcCol] : 0;
        }
    }
}

}  // namespace

// ---------------------------------------------------------------- configuration

void QelOffScreenBuffer::Initialize(QelPicBlock::ColorType type, ShowingMode mode, long width, long height,
                                    qel::platform::Host* window) {
    QelPicBlock& main = MainBuf()->picture.pic;
    if (main.GetType() != type) {
        main.Reset(type, width, height);
        if (main.GetBytesPerPixel() == 1) SetStdColorPalette();
    }
    this->window = window;
    this->mode = mode;
    initialized = true;
    if (window || qel::platform::CurrentHost()) RegisterTextAudit();
    AutoUpdateBitmap(width, height);
    MarkAllChanged();
}

bool QelOffScreenBuffer::SetMainBufferSize(long width, long height) {
    AutoUpdateBitmap(width, height);
    return true;
}

bool QelOffScreenBuffer::AutoUpdateBitmap(long width, long height) {
    if (buffers.empty()) return false;
    if (mode < ShowDDB || mode > ShowSectionScreen) return true;
    // The main picture keeps its own memory in every mode: in the section modes it is presented
    // in place, which is what sharing memory with a section gives.
    if (mode >= ShowSection) DestroyOSDependent();
    MainBuf()->picture.pic.Reset(width, height);
    MarkAllChanged();
    MarkAllStale();
    return true;
}

void QelOffScreenBuffer::DestroyOSDependent() {
    windowFrame.clear();
    windowFrame.shrink_to_fit();
    scratch.clear();
    scratch.shrink_to_fit();
}

// ---------------------------------------------------------------- presentation

bool QelOffScreenBuffer::OverlayTo(qel::platform::DeviceContext& dc) {
    if (!integration) return false;
    integration->OnDrawToScreen(&dc);
    return true;
}

namespace {

// Converts the main picture to 5-5-5 in `out` (an 8-bit picture through the given colours).
void ConvertTo16(const QelPicBlock& pic, const stPaletteEntry* colours, std::vector<uint16_t>& out) {
    const long w = pic.GetWidth(), h = pic.GetHeight();
    out.resize(static_cast<size_t>(w * h));
    if (!pic.GetDataPtr()) return;
    const unsigned char* in = pic.GetDataPtr();
    const size_t count = out.size();
    switch (pic.GetType()) {
    case QelPicBlock::Color16:
        std::memcpy(out.data(), in, count * 2);
        break;
    case QelPicBlock::Color8: {
        uint16_t lookup[256];
        for (int i = 0; i < 256; ++i) lookup[i] = To555(colours[i].red, colours[i].green, colours[i].blue);
        for (size_t i = 0; i < count; ++i) out[i] = lookup[in[i]];
        break;
    }
    case QelPicBlock::Color24:
    case QelPicBlock::Color32: {
        const size_t step = pic.GetBytesPerPixel();
        for (size_t i = 0; i < count; ++i, in += step) out[i] = To555(in[2], in[1], in[0]);
        break;
    }
    }
}

}  // namespace

std::array<stPaletteEntry, 256> QelOffScreenBuffer::DisplayColours(bool fromPaletteObject) const {
    if (!fromPaletteObject) return colourTable;
    // A realised palette shows the display's own colours in the entries it keeps for itself.
    std::array<stPaletteEntry, 256> colours = paletteObject;
    for (const auto& c : kSystemColours) colours[c.index] = {c.red, c.green, c.blue, 0};
    return colours;
}

void QelOffScreenBuffer::Present(long x, long y) {
    qel::platform::Host* host = window ? window : qel::platform::CurrentHost();
    if (!host) return;
    QelPicBlock& main = MainBuf()->picture.pic;
    const QelRect& v = MainBuf()->visibleRect;
    const long vw = v.Width(), vh = v.Height();
    const bool actualSize = mode == ShowDDB || mode == ShowDIB || mode == ShowSection;
    const bool sectionMode = mode >= ShowSection;
    const bool ddbMode = mode <= ShowDDBScreen;
    const bool is16 = main.GetType() == QelPicBlock::Color16 && main.GetDataPtr();
    const bool overlay = integration != nullptr;

    // Section modes draw the overlay into the main buffer's own pixels, where it stays.
    if (sectionMode && overlay && is16) {
        qel::platform::DeviceContext dc(reinterpret_cast<uint16_t*>(main.GetDataPtr()), main.GetWidth(),
                                        main.GetHeight(), static_cast<int>(main.GetWidth() * 2));
        OverlayTo(dc);
        const qel::platform::FrameArea& drawn = dc.DrawnArea();
        if (!drawn.Empty()) MarkChanged(drawn.x, drawn.y, drawn.x + drawn.w - 1, drawn.y + drawn.h - 1);
    }

    // The frame covers the window exactly and needs no copy: hand the buffer over in place, with
    // the part of it changed since the last present.
    const bool identity = vw == ScreenWidth && vh == ScreenHeight && (!actualSize || (x == 0 && y == 0));
    const bool inside = v.left >= 0 && v.top >= 0 && v.right < main.GetWidth() && v.bottom < main.GetHeight();
    if (identity && inside && is16 && (sectionMode || !overlay)) {
        auto* pixels = reinterpret_cast<const uint16_t*>(main.GetPixel(v.left, v.top));
        std::vector<qel::platform::FrameArea>& areas = presentedAreas;
        areas.clear();
        for (const QelAreaList::Area& a : changed.Areas()) {
            const long left = std::max(a.left - v.left, 0L), top = std::max(a.top - v.top, 0L);
            const long right = std::min(a.right - v.left, ScreenWidth - 1);
            const long bottom = std::min(a.bottom - v.top, ScreenHeight - 1);
            if (left <= right && top <= bottom)
                areas.push_back({int(left), int(top), int(right - left + 1), int(bottom - top + 1)});
        }
        changed.Clear();
        // Nothing redrawn: the host shows this very frame already, once it has shown one.
        int shownWidth = 0, shownHeight = 0;
        if (areas.empty() && host->LastFrame(shownWidth, shownHeight) && shownWidth == ScreenWidth &&
            shownHeight == ScreenHeight)
            return;
        host->PresentAreas(pixels, ScreenWidth, ScreenHeight, static_cast<int>(main.GetWidth() * 2), areas.data(),
                           areas.size());
        return;
    }
    // The other paths rebuild the window's whole picture.
    changed.Clear();

    // Otherwise the window's picture is updated: it keeps what is not covered this time.
    const size_t frameSize = static_cast<size_t>(ScreenWidth * ScreenHeight);
    if (windowFrame.size() != frameSize) {
        windowFrame.assign(frameSize, 0);
        int lw = 0, lh = 0;
        const uint16_t* last = host->LastFrame(lw, lh);
        if (last && lw == ScreenWidth && lh == ScreenHeight) std::copy(last, last + frameSize, windowFrame.begin());
    }
    Surface source;
    if (is16 && !ddbMode) {
        source = {reinterpret_cast<uint16_t*>(main.GetDataPtr()), main.GetWidth(), main.GetHeight(), main.GetWidth()};
    } else {
        // The modes that build a bitmap for each presentation draw from a copy; so do pictures
        // of other depths, converted through the colours the screen shows them with.
        ConvertTo16(main, DisplayColours(ddbMode).data(), scratch);
        source = {scratch.data(), main.GetWidth(), main.GetHeight(), main.GetWidth()};
        if (ddbMode && overlay) {
            qel::platform::DeviceContext dc(scratch.data(), static_cast<int>(main.GetWidth()),
                                            static_cast<int>(main.GetHeight()), static_cast<int>(main.GetWidth() * 2));
            OverlayTo(dc);
        }
    }
    Surface frame{windowFrame.data(), ScreenWidth, ScreenHeight, ScreenWidth};
    if (actualSize) {
        Stretch(frame, x, y, vw, vh, source, v.left, v.top, vw, vh);
    } else {
        Stretch(frame, 0, 0, ScreenWidth, ScreenHeight, source, v.left, v.top, vw, vh);
    }
    // The bits modes draw the overlay on the window after the frame; so do section modes whose
    // picture is not 16-bit.
    if (overlay && !ddbMode && !(sectionMode && is16)) {
        qel::platform::DeviceContext dc(windowFrame.data(), ScreenWidth, ScreenHeight, ScreenWidth * 2);
        OverlayTo(dc);
    }
    host->Present(windowFrame.data(), ScreenWidth, ScreenHeight, ScreenWidth * 2);
}

void QelOffScreenBuffer::DrawToScreen(long x, long y) {
    if (presentHolds > 0) {
        presentPending = true;
        pendingX = x;
        pendingY = y;
        return;
    }
    Present(x, y);
}

void QelOffScreenBuffer::DrawToScreen(long, long, long, long) { DrawToScreen(0, 0); }

void QelOffScreenBuffer::ReleasePresents() {
    if (presentHolds > 0 && --presentHolds == 0) PresentPending();
}

void QelOffScreenBuffer::PresentPending() {
    if (!presentPending) return;
    presentPending = false;
    Present(pendingX, pendingY);
}

void QelOffScreenBuffer::MarkChanged(long left, long top, long right, long bottom) {
    changed.Add(left, top, right, bottom);
}

void QelOffScreenBuffer::DrawToScreenCenter() {
    if (mode != ShowDDB && mode != ShowSection) return;
    qel::platform::Host* host = window ? window : qel::platform::CurrentHost();
    if (!host) return;
    const QelPicBlock& main = MainBuf()->picture.pic;
    const QelRect& v = MainBuf()->visibleRect;
    const size_t frameSize = static_cast<size_t>(ScreenWidth * ScreenHeight);
    if (windowFrame.size() != frameSize) windowFrame.assign(frameSize, 0);
    ConvertTo16(main, DisplayColours(mode == ShowDDB).data(), scratch);
    Surface source{scratch.data(), main.GetWidth(), main.GetHeight(), main.GetWidth()};
    Surface frame{windowFrame.data(), ScreenWidth, ScreenHeight, ScreenWidth};
    Stretch(frame, (ScreenWidth - v.Width()) / 2, (ScreenHeight - v.Height()) / 2, v.Width(), v.Height(), source, 0, 0,
            v.Width(), v.Height());
    host->Present(windowFrame.data(), ScreenWidth, ScreenHeight, ScreenWidth * 2);
}

void QelOffScreenBuffer::DrawToDC(qel::platform::DeviceContext* dc, long x, long y) {
    if (!dc || !dc->GetPixels()) return;
    const QelRect& v = MainBuf()->visibleRect;
    long dw = v.Width(), dh = v.Height();
    if (mode == ShowDDBWindow || mode == ShowDIBWindow || mode == ShowSectionWindow) {
        x = y = 0;
        dw = dc->GetWidth();
        dh = dc->GetHeight();
    } else if (mode == ShowDDBScreen || mode == ShowDIBScreen || mode == ShowSectionScreen) {
        x = y = 0;
        dw = ScreenWidth;
        dh = ScreenHeight;
    }
    DrawToDC(dc, x, y, dw, dh, v.left, v.top, v.Width(), v.Height());
}

void QelOffScreenBuffer::DrawToDC(qel::platform::DeviceContext* dc, long destX, long destY, long destWidth,
                                  long destHeight, long srcX, long srcY, long srcWidth, long srcHeight) {
    if (!dc || !dc->GetPixels()) return;
    const QelPicBlock& main = MainBuf()->picture.pic;
    const bool ddbMode = mode <= ShowDDBScreen;
    ConvertTo16(main, DisplayColours(ddbMode).data(), scratch);
    Surface source{scratch.data(), main.GetWidth(), main.GetHeight(), main.GetWidth()};
    if (ddbMode) {
        qel::platform::DeviceContext copy(scratch.data(), static_cast<int>(main.GetWidth()),
                                          static_cast<int>(main.GetHeight()), static_cast<int>(main.GetWidth() * 2));
        OverlayTo(copy);
    }
    Surface target{dc->GetPixels(), dc->GetWidth(), dc->GetHeight(), dc->GetWidth()};
    Stretch(target, destX, destY, destWidth, destHeight, source, srcX, srcY, srcWidth, srcHeight);
    if (!ddbMode) OverlayTo(*dc);
}

// ---------------------------------------------------------------- palettes

void QelOffScreenBuffer::SetStdColorPalette() {
    std::array<stPaletteEntry, 256> entries{};
    for (const auto& c : kSystemColours) entries[c.index] = {c.red, c.green, c.blue, 0};
    for (int i = 10; i <= 225; ++i) {
        entries[i] = {static_cast<unsigned char>(((i / 36) % 6) * 51), static_cast<unsigned char>(((i / 6) % 6) * 51),
                      static_cast<unsigned char>((i % 6) * 51), 1};
    }
    SetPalette(entries.data());
}

void QelOffScreenBuffer::SetStdGreyPalette() {
    std::array<stPaletteEntry, 256> entries{};
    for (int i = 0; i < 256; ++i) {
        auto level = static_cast<unsigned char>(i);
        entries[i] = {level, level, level, 1};
    }
    SetPalette(entries.data());
}

void QelOffScreenBuffer::SetPalette(const stPaletteEntry* entries) {
    if (!entries) return;
    std::copy(entries, entries + 256, palette.begin());
    SetPaletteActually(palette.data());
}

void QelOffScreenBuffer::SetPaletteActually(const stPaletteEntry* entries) {
    MarkAllChanged();  // 8-bit pixels show other colours
    if (mode <= ShowDDBScreen) {
        std::copy(entries + 10, entries + 246, paletteObject.begin() + 10);
    } else if (mode <= ShowDIBScreen) {
        std::copy(entries, entries + 256, paletteObject.begin());
        std::copy(entries, entries + 256, colourTable.begin());
    }
}
