#pragma once
// A picture: a rectangle of pixels in one of four colour types, with its own transparent (mask)
// colour and an optional borrowed palette. Pixel rows are stored top to bottom without gaps so
// that whole rows move with single block copies.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "qel/core/QelExport.h"
#include "qel/core/Core.h"
#include "qel/image/QelDataBlock.h"

namespace qel::platform {
class DeviceContext;
struct MonoBitmap;
}

class QelOpaqueRuns;

// One palette colour; flags go unchanged to the system palette (4 = no-collapse, 1 = reserved).
struct stPaletteEntry {
    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;
    unsigned char flags = 4;
};

// A picture: pixels in one of four colour types, a mask colour and an optional palette.
class QEL_API QelPicBlock : public QelDataBlock {
public:
    enum ColorType { Color8 = 1, Color16 = 2, Color24 = 3, Color32 = 4 };

    // Readers of outside files refuse pictures with a side longer than this.
    static constexpr long MaxStoredSide = 8192;

    QelPicBlock();
    explicit QelPicBlock(ColorType type);
    QelPicBlock(ColorType type, long width, long height);
    QelPicBlock(ColorType type, long width, long height, const unsigned char* colour);
    QelPicBlock(const QelPicBlock& source);
    QelPicBlock(const QelPicBlock& source, long left, long top, long right, long bottom);
    QelPicBlock(const QelPicBlock& source, Point<long> topLeft, Point<long> bottomRight);
    QelPicBlock& operator=(const QelPicBlock& source);
    ~QelPicBlock() override;

    // --- type, size, ownership ---
    void Reset(ColorType type, long width, long height);
    void Reset(long width, long height);
    void Reset(ColorType type, long width, long height, const unsigned char* colour);
    void Reset(long width, long height, const unsigned char* colour);
    void Attach(long width, long height, unsigned char* pixels);
    void Attach(ColorType type, long width, long height, unsigned char* pixels);
    bool Transfer(ColorType type);

    ColorType GetType() const { return type; }
    unsigned short GetBitsPerPixel() const { return bitsPerPixel; }
    unsigned short GetBytesPerPixel() const { return bytesPerPixel; }
    long GetWidth() const { return width; }
    long GetHeight() const { return height; }
    unsigned char* GetDataPtr() const { return data; }
    unsigned char* GetMask() const { return mask; }
    stPaletteEntry* GetPaletteEntryPtr() const { return palette; }
    bool IsAttached() const { return attached != 0; }
    size_t GetSize() const;
    // No coordinate check: callers keep (x, y) inside the picture. A picture read from a file
    // carries the run form of its opaque pixels, and may share its pixels with a kept copy: call
    // DropOpaqueRuns before writing pixels through GetPixel or GetDataPtr (the member functions
    // that change pixels drop it), which also gives the picture pixels of its own.
    unsigned char* GetPixel(long x, long y) const
    {
        return data + (size_t(y) * size_t(width) + size_t(x)) * bytesPerPixel;
    }
    void SetMask(const unsigned char* colour);
    void* SetPaletteEntryPtr(stPaletteEntry* entries);

    // --- run form of the opaque pixels (QelOpaqueRuns.h), which masked pastes of the picture
    // use: a 16-bit picture read from a file gets it at its second masked paste (a picture read
    // and shown once is not worth it), and drops it for good when its pixels change ---
    // Builds it now; without onlyWhereFaster wherever it can be built (tests and benchmarks).
    void BuildOpaqueRuns(bool onlyWhereFaster = true);
    void DropOpaqueRuns();
    const QelOpaqueRuns* GetOpaqueRuns() const { return opaqueRuns.get(); }
    // The form a masked paste of this picture uses now, built here when its time has come.
    const QelOpaqueRuns* OpaqueRunsForPaste() const;
    // For a picture with the pixels of `read`, a kept copy of a picture read from a file whose
    // form was built with BuildOpaqueRuns: shares that form (none, where it was not worth it).
    void AdoptReadForm(const QelPicBlock& read);
    // --- pixels shared with a kept copy (QelKeptPictures), copied on the first change ---
    // Makes this picture's own pixels shareable: what ShareKeptPixels of another picture needs.
    void MakePixelsShareable();
    // This picture becomes `kept`'s type, size, mask and palette with its pixels, shared, not
    // copied, until one of the member functions that change pixels (or DropOpaqueRuns, which
    // writers through GetPixel and GetDataPtr call first) gives it a copy of its own. `kept` must
    // have shareable pixels; otherwise this is a plain copy.
    void ShareKeptPixels(const QelPicBlock& kept);
    bool SharesPixels() const { return sharedPixels != nullptr; }
    // The shareable pixels this picture shows (null when its pixels are its own alone): they do
    // not change while anyone holds them.
    const std::shared_ptr<unsigned char[]>& SharedPixelBlock() const { return sharedPixels; }

    // --- filling and copying (rectangles inclusive, normalised and clipped) ---
    void Fill(const unsigned char* colour);
    void Fill(long left, long top, long right, long bottom, const unsigned char* colour);
    void Fill(const QelRect& rect, const unsigned char* colour);
    void Fill(const QelPicBlock& tile);
    void Fill(long left, long top, long right, long bottom, const QelPicBlock& tile);
    void Fill(const QelRect& rect, const QelPicBlock& tile);
    void Copy(const QelPicBlock& source, long left, long top, long right, long bottom);
    void Copy(const QelPicBlock& source, const QelRect& rect);

    static unsigned char ColorToGray(unsigned char red, unsigned char green, unsigned char blue);

    // Renders one line of Big5 text with dc's font: the picture (its type unchanged) takes the
    // line's size, the colour on lit pixels and the mask colour elsewhere. Always true.
    bool SetText(qel::platform::DeviceContext* dc, const QelString& text,
                 const unsigned char* colour);
    // The same with a line already rendered: the picture takes the bitmap's size.
    bool SetText(const qel::platform::MonoBitmap& line, const unsigned char* colour);
    // Copies the picture onto dc's 5-5-5 surface at its origin, clipped to it. Color8 pixels
    // take their colours from the given palette, else the picture's own, else a grey ramp.
    void DrawToDC(qel::platform::DeviceContext* dc, const stPaletteEntry* entries = nullptr) const;

    // --- blitting ---
    bool Paste(const QelPicBlock& source, long x, long y, long sx1, long sy1, long sx2, long sy2,
               bool mask, bool hReverse, bool vReverse, bool clip, bool colorReverse);
    bool Paste(const QelPicBlock& source, Point<long> destination, Point<long> sourceTopLeft,
               Point<long> sourceBottomRight, bool mask, bool hReverse, bool vReverse, bool clip,
               bool colorReverse);
    bool Paste(const QelPicBlock& source, long x, long y, bool mask, bool hReverse, bool vReverse,
               bool clip, bool colorReverse);
    bool Paste(const QelPicBlock& source, Point<long> destination, bool mask, bool hReverse,
               bool vReverse, bool clip, bool colorReverse);
    bool IsValidPaste(const QelPicBlock& source) const;
    // Per-depth copies of a rectangle in source coordinates; no clipping. A rectangle that does
    // not lie inside both pictures copies nothing.
    bool Paste0808(const QelPicBlock& source, long x, long y, long sx1, long sy1, long sx2,
                   long sy2, bool mask, bool hReverse, bool vReverse, bool clip, bool colorReverse);
    bool Paste1616(const QelPicBlock& source, long x, long y, long sx1, long sy1, long sx2,
                   long sy2, bool mask, bool hReverse, bool vReverse, bool clip, bool colorReverse);
    bool Paste2424(const QelPicBlock& source, long x, long y, long sx1, long sy1, long sx2,
                   long sy2, bool mask, bool hReverse, bool vReverse, bool clip, bool colorReverse);
    bool Paste3232(const QelPicBlock& source, long x, long y, long sx1, long sy1, long sx2,
                   long sy2, bool mask, bool hReverse, bool vReverse, bool clip, bool colorReverse);

    // --- picture file forms ---
    unsigned long LoadData(QelFile& file) override { return LoadQGB(file); }
    unsigned long SaveData(QelFile& file) override { return SaveQGB(file); }
    unsigned long LoadQGB(QelFile& file);
    unsigned long SaveQGB(QelFile& file);
    // The QGB form's header: the stored type, the width and the height.
    static constexpr size_t QGBHeaderBytes = 12;
    // The bytes the QGB picture starting with `header` takes whole (header, pixels, mask colour),
    // 0 for a header LoadQGB refuses: lets a check find a cut picture without reading its pixels.
    static uint64_t StoredQGBBytes(const unsigned char (&header)[QGBHeaderBytes]);
    unsigned long LoadQBM(QelFile& file);
    unsigned long SaveQBM(QelFile& file);
    unsigned long LoadFix(QelFile& file, const QelString& typeName);
    // Writes the bare pixels of a Color8 picture; the reader takes the size from the type name
    // that MakeFixTypeName gives.
    unsigned long SaveFix(QelFile& file);
    static QelString MakeFixTypeName(long width, long height);
    unsigned long Load(const QelString& typeName, QelFile& file);
    // Reserved forms without a reader or writer: each returns 0 and touches nothing.
    unsigned long Load(QelFile& file);
    unsigned long LoadBmp(QelFile& file);
    unsigned long LoadPcx(QelFile& file);
    unsigned long Save(QelFile& file);
    unsigned long SaveBmp(QelFile& file);
    unsigned long SavePcx(QelFile& file);

    // --- transforms ---
    unsigned long GenerateRandomPasteArray(Point<long>** pairs, const QelPicBlock& source, long x,
                                           long y, long sx1, long sy1, long sx2, long sy2,
                                           long maskMode);
    unsigned long GenerateRandomPasteArray(Point<long>** pairs, const QelPicBlock& source,
                                           Point<long> destination, Point<long> sourceTopLeft,
                                           Point<long> sourceBottomRight, long maskMode);
    unsigned long GenerateRandomPasteArray(Point<long>** pairs, const QelPicBlock& source, long x,
                                           long y, long maskMode);
    void RandomPaste(const QelPicBlock& source, const Point<long>* pairs, long count);
    void SetMosiac(const QelPicBlock& source, long cellWidth, long cellHeight, long left, long top,
                   long right, long bottom);
    void SetMosiac(const QelPicBlock& source, long cellWidth, long cellHeight, const QelRect& rect);
    void SetMosiac(const QelPicBlock& source, long cellWidth, long cellHeight);
    void CreateZoom(const QelPicBlock& source, long newWidth, long newHeight);
    void CreateZoom(const QelPicBlock& source, double xFactor, double yFactor);
    void CreateRotate(const QelPicBlock& source, double degrees);
    void CreateTransparent(const QelPicBlock& source, double ratio);
    void CreateDeform(const QelPicBlock& source, Point<long> p1, Point<long> p2, Point<long> p3,
                      Point<long> p4);
    void CreateDeform(const QelPicBlock& source, long x1, long y1, long x2, long y2, long x3,
                      long y3, long x4, long y4);
    void FloodFill(long x, long y, const unsigned char* colour, Cycle<long>* filled);
    void FloodFill(long x, long y, const QelPicBlock& pattern);

protected:
    ColorType SetType(ColorType newType);
    bool AutoFitInRegion(long& left, long& top, long& right, long& bottom) const;
    bool AutoAlterCoordinate(const QelPicBlock& source, long& x, long& y, long& sx1, long& sy1,
                             long& sx2, long& sy2, bool hReverse, bool vReverse) const;

private:
    // Gives the picture the line's size and paints the bitmap's lit pixels in `colour`, the rest
    // in the mask colour.
    void PaintText(const qel::platform::MonoBitmap& bitmap, long lineWidth, long lineHeight,
                   const unsigned char* colour);
    // Called when the picture has been read: its form is built at its second masked paste.
    void ExpectOpaqueRuns();
    void Construct();
    void FreeOwnData();
    // Normalises and clips a rectangle to the picture; false when nothing is left.
    bool ClipRect(long& left, long& top, long& right, long& bottom) const;
    bool ClipPaste(const QelPicBlock& source, long& x, long& y, long& sx1, long& sy1, long& sx2,
                   long& sy2) const;
    bool FitsPaste(const QelPicBlock& source, long x, long y, long sx1, long sy1, long sx2,
                   long sy2) const;
    void FillRows(long left, long top, long right, long bottom, const unsigned char* colour);
    // Collects the offsets of the region around (x, y) after filling it with the colour.
    void FloodRegion(long x, long y, const unsigned char* colour, std::vector<size_t>& offsets);
    unsigned long RefuseRead(QelFile& file, unsigned long bytesRead);

    char tag[4];
    unsigned long version;
    unsigned long reserved;
    ColorType type;
    unsigned char attached;
    unsigned short bitsPerPixel;
    unsigned short bytesPerPixel;
    long width;
    long height;
    unsigned char* data;
    unsigned char* mask;
    stPaletteEntry* palette;
    // Never copied with the pixels: a copy is made to be changed (AdoptReadForm is the one way
    // an unchanged copy of a read picture shares it).
    mutable std::shared_ptr<const QelOpaqueRuns> opaqueRuns;
    // Set while `data` is a kept copy's pixels: `data` is then not this picture's to free.
    std::shared_ptr<unsigned char[]> sharedPixels;
    mutable bool runFormDue = false;  // read from a file and unchanged since, without a form yet
    mutable unsigned char maskedPastes = 0;
};
