#pragma once
// The compositor: owns every shown picture, a main buffer the size of the frame, child buffers
// shown as sprites of the main buffer, and in each buffer a depth-ordered list of sprites. Callers
// hold only QelGuider handles. Redraws recompose rectangles; presentation hands the main buffer's
// visible rectangle to the host in one of nine showing modes; screen effects step on the
// compositor's ticks; text is rendered into pictures of their own.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "qel/core/QelExport.h"
#include "qel/core/QelAreaList.h"
#include "qel/compositor/QelSprite.h"
#include "qel/image/QelDataGroup.h"
#include "qel/image/QelPicBlock.h"
#include "qel/image/QelPictureDifferences.h"

#include "qel/compositor/QelScreenOverlay.h"
#include "qel/platform/Host.h"

namespace qel::platform {
class DeviceContext;
class Font;
class Host;
}  // namespace qel::platform

// The compositor: pictures, buffers and depth-ordered sprites composed into the presented frame.
class QEL_API QelOffScreenBuffer : public QelObj {
public:
    enum ShowingMode {
        ShowDDB = 0,
        ShowDDBWindow = 1,
        ShowDDBScreen = 2,
        ShowDIB = 3,
        ShowDIBWindow = 4,
        ShowDIBScreen = 5,
        ShowSection = 6,
        ShowSectionWindow = 7,
        ShowSectionScreen = 8,
    };
    // Scoped: the effects share their names with the operations that start them.
    enum class SpecialEffect : long {
        None = 0,
        RandomImage = 1,
        FlowColor = 3,
        FadeOut = 4,
        FadeIn = 5,
        MosiacOut = 6,
        MosiacIn = 7,
    };

    // The window's client area and the screen: the host's 640 x 480 logical frame.
    static constexpr long ScreenWidth = 640;
    static constexpr long ScreenHeight = 480;
    static constexpr long MaxZ = 1000000;
    static constexpr long ChildZ = 250;
    static constexpr long AlwaysOnTopChildZ = 100;
    static constexpr long NearestZ = 30;
    static constexpr size_t NearestSlots = 1;

    // A picture the compositor owns, with the serial number its handles carry.
    struct PicRecord {
        uint32_t id = 0;
        QelPicBlock pic;
        uint32_t useCount = 0;
    };

    // A buffer of the compositor (the main one or a child): its picture and its sprites.
    struct OffScrBuf {
        uint32_t id = 0;
        std::vector<std::unique_ptr<QelSprite>> sprites;  // drawing order: descending z
        PicRecord picture;
        QelGuider sprite;  // the main-buffer sprite that shows this buffer
        QelRect visibleRect;
        unsigned char visible = 1;
        unsigned char alwaysOnTop = 0;
        QelGuider attachedSprite;
        long attachedCount = 0;
        // screen effect state
        SpecialEffect effect = SpecialEffect::None;
        long effectDuration = 0;
        long effectElapsed = 0;
        long effectParam1 = 0;
        long effectParam2 = 0;
        long effectLastCell = 0;
        QelGuider effectPic;
        QelGuider effectSprite;
        std::unique_ptr<Point<long>[]> randomPairs;
        unsigned long randomPairCount = 0;
        // The sizes the pairs' byte offsets were made for; a resized picture stops the pasting.
        long randomSourceWidth = 0, randomSourceHeight = 0, randomTargetWidth = 0, randomTargetHeight = 0;
    };

    QelOffScreenBuffer();
    ~QelOffScreenBuffer();
    QelOffScreenBuffer(const QelOffScreenBuffer&) = delete;
    QelOffScreenBuffer& operator=(const QelOffScreenBuffer&) = delete;

    // ---------------------------------------------------------------- configuration
    // `window` is the host that shows the frame; null means the program's current host.
    void Initialize(QelPicBlock::ColorType type, ShowingMode mode, long width, long height,
                    qel::platform::Host* window = nullptr);
    bool SetMainBufferSize(long width, long height);
    // What draws over every presented frame: the integration, seen through the compositor's own
    // overlay interface.
    void SetIntegrationPtr(QelScreenOverlay* integration) { this->integration = integration; }
    QelScreenOverlay* GetIntegrationPtr() const { return integration; }
    void SetTimerClick(unsigned long ms) { timerClick = ms; }
    unsigned long GetTimerClick() const { return timerClick; }
    ShowingMode GetShowingMode() const { return mode; }
    QelPicBlock::ColorType GetSystemColorType() const;

    // ---------------------------------------------------------------- pictures
    QelGuider CreatePic(QelPicGroup& group, const char* name);
    QelGuider CreatePic(QelPicGroup& group, const QelString& name);
    QelGuider CreatePic(QelPicGroup& group, long position);
    QelGuider CreatePic(QelPicGroup& group, int position) { return CreatePic(group, static_cast<long>(position)); }
    QelGuider CreatePic(const QelString& typeName, QelFile& file);
    QelGuider CreatePic(const QelString& typeName, QelFile& file, long offset, unsigned origin, char direction);
    QelGuider CreatePic(QelFile& file);
    QelGuider CreatePic(QelFile& file, long offset, unsigned origin, char direction);
    QelGuider CreatePic(const QelGuider& picture);
    QelGuider CreatePic(const QelGuider& picture, long left, long top, long right, long bottom);
    QelGuider CreatePicFromScreen();
    QelGuider CreatePicFromScreen(long left, long top, long right, long bottom);
    QelGuider CreatePicFromScreen(const QelRect& rect);
    QelGuider CreatePicFromChild(const QelGuider& buffer);
    QelGuider CreatePicFromChild(const QelGuider& buffer, long left, long top, long right, long bottom);
    QelGuider CreatePicFromChild(const QelGuider& buffer, const QelRect& rect);
    QelGuider CreatePicZoom(const QelGuider& picture, long width, long height);
    QelGuider CreatePicRotate(const QelGuider& picture, double angle);
    QelGuider CreatePicTransparent(const QelGuider& picture, double ratio);
    bool RemovePic(QelGuider& picture);
    QelPicBlock* GetPicBlockPtr(const QelGuider& picture) const;
    long GetPicWidth(const QelGuider& picture) const;
    long GetPicHeight(const QelGuider& picture) const;
    unsigned long GetPicNum() const { return static_cast<unsigned long>(pictures.size()); }
    void RestartSystem();

    // ---------------------------------------------------------------- buffers
    QelGuider CreateChild();
    QelGuider CreateChild(long width, long height);
    bool RemoveChild(QelGuider& buffer);
    bool IsChildExist(const QelGuider& buffer) const;
    bool MoveChild(const QelGuider& buffer, long x, long y);
    bool SetChildVisibleRect(const QelGuider& buffer, const QelRect& rect);
    bool SetChildVisibleRect(const QelGuider& buffer, long left, long top, long right, long bottom);
    bool SetMainVisibleRect(const QelRect& rect);
    bool SetMainVisibleRect(long left, long top, long right, long bottom);
    QelRect GetChildVisibleRect(const QelGuider& buffer) const;
    QelRect GetVisibleRect() const;
    bool SetChildBufferSize(const QelGuider& buffer, long width, long height);
    bool SetChildVisible(const QelGuider& buffer, bool flag);
    bool SetChildMask(const QelGuider& buffer, bool flag);
    bool SetChildAlwaysOnTop(const QelGuider& buffer, bool flag);
    bool SetFocus(const QelGuider& buffer);
    QelPicBlock* GetChildPicBlockPtr(const QelGuider& buffer) const;
    QelPicBlock* GetMainBufferPicBlockPtr() const;
    const QelGuider& GetMainBuffer() const { return mainHandle; }
    QelGuider GetCorrespondingSprite(const QelGuider& buffer) const;
    unsigned long GetSpriteNum() const;
    unsigned long GetSpriteNum(const QelGuider& buffer) const;
    unsigned long GetTotalSpriteNum() const;

    // ---------------------------------------------------------------- sprites
    QelGuider CreateSprite(const QelGuider& buffer, const QelGuider& picture, long z);
    QelGuider CreateSprite(const QelGuider& picture, long z);
    bool RemoveSprite(const QelGuider& buffer, QelGuider& sprite);
    bool RemoveSprite(QelGuider& sprite);
    bool ChangePicBlock(const QelGuider& sprite, const QelGuider& picture);
    // ChangePicBlock for a sprite that stands where the frame last showed it: true, with the parts
    // of the main buffer that change added to `changed`, when only parts do (the new picture is
    // of the old one's size and where they differ is known, QelPictureDifferences, and no part
    // of the sprite is stale); false when its whole area changes, as ChangePicBlock notes it.
    bool ChangePicBlockInPlace(const QelGuider& sprite, const QelGuider& picture, QelAreaList& changed);
    bool ChangePicBlock(const QelGuider& buffer, const QelGuider& sprite, const QelGuider& picture);
    bool MoveSprite(const QelGuider& sprite, long x, long y);
    bool MoveSprite(const QelGuider& buffer, const QelGuider& sprite, long x, long y);
    Point<long> GetSpriteCoordinate(const QelGuider& sprite) const;
    Point<long> GetSpriteCoordinate(const QelGuider& buffer, const QelGuider& sprite) const;
    bool ReceiveSpriteRect(const QelGuider& sprite, QelRect* rect) const;
    bool ReceiveSpriteRect(const QelGuider& buffer, const QelGuider& sprite, QelRect* rect) const;
    // The sprite record itself, for the few callers that set fields directly; null when empty.
    QelSprite* GetSpritePtr(const QelGuider& sprite) const { return static_cast<QelSprite*>(sprite.object); }

    unsigned char IsRegionCheck(const QelGuider& sprite) const;
    unsigned char IsRegionCheck(const QelGuider& buffer, const QelGuider& sprite) const;
    bool SetRegionCheck(const QelGuider& sprite, bool flag);
    bool SetRegionCheck(const QelGuider& buffer, const QelGuider& sprite, bool flag);
    unsigned char IsColorReverse(const QelGuider& sprite) const;
    unsigned char IsColorReverse(const QelGuider& buffer, const QelGuider& sprite) const;
    bool SetColorReverse(const QelGuider& sprite, bool flag);
    bool SetColorReverse(const QelGuider& buffer, const QelGuider& sprite, bool flag);
    unsigned char IsSpriteVisible(const QelGuider& sprite) const;
    unsigned char IsSpriteVisible(const QelGuider& buffer, const QelGuider& sprite) const;
    bool SetSpriteVisible(const QelGuider& sprite, bool flag);
    bool SetSpriteVisible(const QelGuider& buffer, const QelGuider& sprite, bool flag);
    unsigned char IsMask(const QelGuider& sprite) const;
    unsigned char IsMask(const QelGuider& buffer, const QelGuider& sprite) const;
    bool SetMask(const QelGuider& sprite, bool flag);
    bool SetMask(const QelGuider& buffer, const QelGuider& sprite, bool flag);
    unsigned char IsHReverse(const QelGuider& sprite) const;
    unsigned char IsHReverse(const QelGuider& buffer, const QelGuider& sprite) const;
    bool SetHReverse(const QelGuider& sprite, bool flag);
    bool SetHReverse(const QelGuider& buffer, const QelGuider& sprite, bool flag);
    unsigned char IsVReverse(const QelGuider& sprite) const;
    unsigned char IsVReverse(const QelGuider& buffer, const QelGuider& sprite) const;
    bool SetVReverse(const QelGuider& sprite, bool flag);
    bool SetVReverse(const QelGuider& buffer, const QelGuider& sprite, bool flag);
    unsigned char IsAttachToWindow(const QelGuider& sprite) const;
    unsigned char IsAttachToWindow(const QelGuider& buffer, const QelGuider& sprite) const;
    bool SetAttributes(const QelGuider& sprite, bool show, bool mask, bool hReverse, bool vReverse);
    bool SetAttributes(const QelGuider& buffer, const QelGuider& sprite, bool show, bool mask, bool hReverse,
                       bool vReverse);
    bool SetAttachToWindow(const QelGuider& buffer, const QelGuider& sprite, bool flag);
    bool SetAttachToWindow(const QelGuider& sprite, bool flag);

    QelGuider CreateNearestSprite();
    QelGuider CreateNearestSprite(const QelGuider& picture);
    bool RemoveNearestSprite(QelGuider& sprite);

    // ---------------------------------------------------------------- hit testing
    // 0xFF for an empty handle, 0 for a hidden sprite or a miss, 1 for a hit.
    unsigned char CheckCollision(const QelGuider& sprite, long x, long y, bool byMask, bool anywhere) const;
    bool CheckCollision(const QelGuider& buffer1, const QelGuider& sprite1, const QelGuider& buffer2,
                        const QelGuider& sprite2, long dx, long dy, bool byMask, bool anywhere) const;
    QelGuider FindFirstCollisionSprite(long x, long y, bool byMask, bool anywhere) const;
    QelGuider FindFirstCollisionSprite(const QelGuider& buffer, long x, long y, bool byMask, bool anywhere) const;
    QelGuider FindFirstCollisionChild(long x, long y, bool byMask) const;

    // Reserved: no effect, false.
    bool Gray() { return false; }
    bool Gray(const QelGuider&) { return false; }
    bool Gray(const QelRect&) { return false; }
    bool Gray(const QelGuider&, const QelRect&) { return false; }
    bool Mosaic() { return false; }
    bool Mosaic(const QelGuider&) { return false; }
    bool Mosaic(const QelRect&) { return false; }
    bool Mosaic(const QelGuider&, const QelRect&) { return false; }
    bool RestorePic(const QelGuider&) { return false; }
    bool LoseFocus() { return false; }

    // ---------------------------------------------------------------- redraw
    void Redraw(const QelGuider& buffer, long left, long top, long right, long bottom, bool recurse);
    void Redraw(const QelGuider& buffer, const QelRect& rect, bool recurse);
    void Redraw(long left, long top, long right, long bottom, bool recurse, bool present);
    void Redraw(const QelRect& rect, bool recurse, bool present);
    void Redraw(bool recurse, bool present);
    void RedrawSprite(const QelGuider& sprite, bool present);
    void RedrawSprite(const QelGuider& buffer, const QelGuider& sprite, bool toMain, bool present);
    void RedrawChild(const QelGuider& buffer, bool toMain, bool unused = false);
    // Recomposes only where the main buffer's picture may have changed since it was last composed:
    // the areas sprites covered before and cover after each change made through the compositor
    // (created, removed, moved, shown, hidden, flipped, given another picture or text), and
    // presents when anything differs from the frame last presented. It composes what
    // Redraw(true, present) composes, as long as pictures on show are not written to directly.
    void RedrawChanged(bool present);

    // ---------------------------------------------------------------- presentation
    void DrawToScreen(long x, long y);
    void DrawToScreen(long left, long top, long right, long bottom);
    void DrawToScreenCenter();
    // While the integration routes a message it holds presents: DrawToScreen then only asks for
    // one, and the frame goes to the host once, when the last hold is released or PresentPending
    // is called (before the host is asked for the next message). Unheld, DrawToScreen presents at
    // once. The host receives only the area redrawn since the previous present, and nothing
    // when no pixel of the frame was redrawn or drawn over (it already shows that frame).
    void HoldPresents() { ++presentHolds; }
    void ReleasePresents();
    void PresentPending();
    bool IsPresentPending() const { return presentPending; }
    // Presents into a caller's 16-bit surface (a context with pixels) instead of the window.
    void DrawToDC(qel::platform::DeviceContext* dc, long x, long y);
    void DrawToDC(qel::platform::DeviceContext* dc, long destX, long destY, long destWidth, long destHeight,
                  long srcX, long srcY, long srcWidth, long srcHeight);

    // ---------------------------------------------------------------- palette
    void SetStdColorPalette();
    void SetStdGreyPalette();
    void SetPalette(const stPaletteEntry* entries);
    const stPaletteEntry* GetPaletteEntries() const { return palette.data(); }
    // The colours 8-bit pictures are shown with at the moment (the applied palette).
    const stPaletteEntry* GetPalettePtr() const { return paletteObject.data(); }

    // ---------------------------------------------------------------- screen effects
    bool PutImageRandomly(const QelGuider& buffer, long duration, const QelGuider& sprite, bool masked);
    bool PutImageRandomly(long duration, const QelGuider& sprite, bool masked);
    bool MosiacIn(const QelGuider& buffer, long duration, long size1, long size2);
    bool MosiacIn(long duration, long size1, long size2);
    bool MosiacOut(const QelGuider& buffer, long duration, long size1, long size2);
    bool MosiacOut(long duration, long size1, long size2);
    bool FadeIn(long duration);
    bool FadeOut(long duration);
    bool FadeIn(const QelGuider&, long) { return false; }
    bool TurnScreenOn();
    bool TurnScreenOff();
    // One step of every running effect; true when any effect ran (the frame changed).
    bool OnTimer();
    long GetRunningEffectNum() const { return runningEffects; }

    // ---------------------------------------------------------------- text sprites
    // Colours point to the picture's pixel bytes; the defaults are four 0xFF bytes.
    bool SetText(const QelGuider& sprite, const char* text);
    bool SetText(const QelGuider& sprite, const char* text, const unsigned char* colour);
    bool SetText(const QelGuider& sprite, const char* text, const unsigned char* colour,
                 const unsigned char* maskColour);
    bool SetText(const QelGuider& sprite, const char* text, const unsigned char* colour, qel::platform::Font* font);
    bool SetText(const QelGuider& sprite, const char* text, const unsigned char* colour,
                 const unsigned char* maskColour, qel::platform::Font* font);
    bool SetText(const QelGuider& sprite, const char* text, const unsigned char* colour, const char* faceName,
                 long height, long width, long weight, bool italic, bool underline, bool strikeout);
    bool SetText(const QelGuider& sprite, const QelGuider& otherSprite);
    // A line of UTF-8 text (invalid bytes shown as U+FFFD) set with the font's own advances and
    // kerning, characters the font lacks drawn from a fallback face; the picture is as wide as
    // the measured line. A null font is the default font.
    bool SetTextUtf8(const QelGuider& sprite, std::string_view utf8, const unsigned char* colour,
                     const unsigned char* maskColour, qel::platform::Font* font);
    // The box the placer of a text sprite fits its text in, in pixels (0: no limit that way). It
    // stays with the sprite through later texts; a text larger than its box is an overflow.
    bool SetTextBox(const QelGuider& sprite, long widthPx, long heightPx);

    // A text sprite as the frame shows it: its text (UTF-8), where it is in the frame, its size
    // and its box.
    struct ShownText {
        std::string utf8;
        long x = 0, y = 0, width = 0, height = 0;
        long boxWidth = 0, boxHeight = 0;  // 0: no box given
        bool Overflows() const { return (boxWidth > 0 && width > boxWidth) || (boxHeight > 0 && height > boxHeight); }
    };
    // The text a sprite shows, as UTF-8 (empty for a sprite that shows no text).
    std::string GetTextUtf8(const QelGuider& sprite) const;
    // Every shown text sprite with a text, in drawing order, that the frame shows at least in part.
    std::vector<ShownText> ShownTexts() const;
    // ShownTexts as one JSON object a line: text, x, y, width, height, box (null when none) and
    // overflow.
    std::string ShownTextsJson() const;

protected:
    QelGuider CreateNewPic();
    QelGuider CreateBuffer();
    bool AutoUpdateBitmap(long width, long height);
    void DestroyOSDependent();
    void SetPaletteActually(const stPaletteEntry* entries);
    bool SetChildSpecialEffect(const QelGuider& buffer, SpecialEffect effect, long duration);
    void CheckSpecialEffectTimeMargin(OffScrBuf* buffer);
    void UpdateChildToMain(const QelGuider& buffer);

private:
    OffScrBuf* MainBuf() const { return buffers.front().get(); }
    OffScrBuf* FindBuffer(const QelGuider& buffer) const;
    OffScrBuf* FindBufferByPicture(const QelPicBlock* pic) const;
    QelSprite* SpriteOf(const QelGuider& sprite) const { return static_cast<QelSprite*>(sprite.object); }
    static QelGuider HandleOf(QelSprite* sprite);
    static QelGuider HandleOf(OffScrBuf* buffer);
    static QelGuider HandleOf(PicRecord* record);
    PicRecord* AddPicture();
    // The picture record a handle names while it still exists (a picture or a buffer's picture).
    PicRecord* LivePicture(const QelGuider& picture) const;
    QelGuider InsertSprite(OffScrBuf* buffer, const QelGuider& picture, long z);
    bool RemoveSpriteFrom(OffScrBuf* buffer, QelGuider& sprite);
    void ReleaseSpritePicture(QelSprite* sprite);
    bool MoveVisibleRect(OffScrBuf* buffer, const QelRect& rect);
    bool ReplaceChildSprite(OffScrBuf* buffer, bool alwaysOnTop);
    // The placement of a child buffer's sprite in the main buffer (0, 0 for the main buffer).
    Point<long> BufferOrigin(const OffScrBuf* buffer) const;
    void RedrawRect(OffScrBuf* buffer, long left, long top, long right, long bottom, bool recurse);
    enum class PictureSwap { Refused, Whole, Narrowed };
    PictureSwap SwapPicture(const QelGuider& sprite, const QelGuider& picture, QelAreaList* changed);
    // Adds to `out` where the main buffer changes when the sprite's picture becomes `next` where
    // it stands; false, adding nothing, when only its whole area is known to.
    bool InPlaceChange(const QelSprite& sprite, const QelPicBlock* next, QelAreaList& out);
    // Composes an area of a buffer from its sprites (inside the buffer and its visible part);
    // splits a large one around what a sprite in front hides (once: `depth` is 1 in its parts).
    void ComposeArea(OffScrBuf* buffer, long left, long top, long right, long bottom, bool recurse, int depth);
    static constexpr int kMostComposeSplits = 1;
    static constexpr long long kSmallestSplitArea = 16384;
    // Records the area a shown sprite covers as stale: to be recomposed by RedrawChanged.
    void NoteSprite(const QelSprite* sprite);
    // Notes the areas of the sprites inserted since the last composition, where they are now.
    void NoteUnseenSprites();
    void MarkStale(long left, long top, long right, long bottom);
    void MarkAllStale() { MarkStale(-MaxZ, -MaxZ, MaxZ, MaxZ); }
    // Records pixels of the main buffer that differ from what the host was last given.
    void MarkChanged(long left, long top, long right, long bottom);
    void MarkAllChanged() { MarkChanged(-MaxZ, -MaxZ, MaxZ, MaxZ); }
    void Present(long x, long y);
    std::array<stPaletteEntry, 256> DisplayColours(bool fromPaletteObject) const;
    bool OverlayTo(qel::platform::DeviceContext& dc);
    void RenderText(QelSprite* sprite, const char* text, const unsigned char* colour,
                    const unsigned char* maskColour, qel::platform::Font* font);
    // What a text sprite shows, kept for the text audit: Big5 as it was set (turned into UTF-8
    // only when asked) or UTF-8, and the box its placer gave it. Keyed by sprite id.
    struct TextRecord {
        std::string text;
        bool big5 = true;
        bool shown = false;  // false once the sprite shows a picture instead of a text
        long boxWidth = 0, boxHeight = 0;
    };
    std::unordered_map<uint32_t, TextRecord> textRecords;
    void NoteText(const QelSprite* sprite, std::string_view text, bool big5);
    // Makes the frame's texts what the headless host's `texts` verb writes.
    void RegisterTextAudit();
    QelPicBlock* OwnPicture(QelSprite* sprite);
    void StepRandomImage(OffScrBuf* buffer);
    void StepMosaic(OffScrBuf* buffer);
    bool StepFade(OffScrBuf* buffer, bool in);
    bool StartMosaic(const QelGuider& buffer, SpecialEffect effect, long duration, long startCell, long finalCell);

    std::vector<std::unique_ptr<PicRecord>> pictures;
    std::vector<std::unique_ptr<OffScrBuf>> buffers;  // the first is the main buffer
    QelGuider mainHandle;
    std::array<QelGuider, NearestSlots> nearest{};
    size_t nearestCount = 0;
    uint32_t nextPicId = 1;
    uint32_t nextSpriteId = 1;
    uint32_t nextBufferId = 1;

    std::array<stPaletteEntry, 256> palette{};        // the stored palette
    std::array<stPaletteEntry, 256> paletteObject{};  // the palette applied to the screen
    std::array<stPaletteEntry, 256> colourTable{};    // the bitmap description's colours
    unsigned long timerClick = 100;
    long runningEffects = 0;
    QelScreenOverlay* integration = nullptr;
    ShowingMode mode = ShowDDB;
    qel::platform::Host* window = nullptr;
    bool initialized = false;
    // Stale areas of the main buffer, in its coordinates.
    QelAreaList stale;
    std::vector<QelSprite*> unseen;  // main-buffer sprites with Unseen set
    QelPictureDifferences differences;  // of the pictures sprites change between
    QelAreaList pictureChange;
    // Deferred presentation: holds, the pending request with its point, and the main buffer's
    // areas changed since the host's last frame.
    int presentHolds = 0;
    bool presentPending = false;
    long pendingX = 0, pendingY = 0;
    QelAreaList changed;
    std::vector<qel::platform::FrameArea> presentedAreas;  // the areas of a present, in the window
    // The window's picture: what the host shows when the frame is not handed over directly.
    std::vector<uint16_t> windowFrame;
    std::vector<uint16_t> scratch;
};
