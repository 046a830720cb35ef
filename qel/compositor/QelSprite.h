#pragma once
// A sprite: a placed reference to a picture of the compositor, with its depth and display flags.
// It remembers the rectangle it covered before its last move or picture change so that one
// redraw can repaint both the uncovered and the newly covered area.
#include "qel/core/QelExport.h"
#include "qel/image/QelPicBlock.h"

class QEL_API QelSprite {
public:
    enum SpriteType { Normal = 0, OwnsPicture = 1 };

    QelSprite() = default;
    QelSprite(const QelSprite&) = default;
    QelSprite& operator=(const QelSprite&) = default;

    unsigned long GetId() const { return id; }
    void SetId(unsigned long v) { id = static_cast<uint32_t>(v); }
    SpriteType GetType() const { return type; }
    void SetType(SpriteType t) { type = t; }
    QelPicBlock* GetPicPtr() const { return pic; }
    const QelGuider& GetSource() const { return source; }
    void SetSource(const QelGuider& g) { source = g; }

    long GetX() const { return x; }
    long GetY() const { return y; }
    long GetZ() const { return z; }
    // Changes the number only: the sprite keeps its place in its buffer's drawing order.
    void SetZ(long v) { z = static_cast<int32_t>(v); }
    // Each first keeps the old coordinate as the last one.
    void SetX(long v) { lastX = x; x = static_cast<int32_t>(v); }
    void SetY(long v) { lastY = y; y = static_cast<int32_t>(v); }
    long GetWidth() const { return pic ? pic->GetWidth() : 0; }
    long GetHeight() const { return pic ? pic->GetHeight() : 0; }
    long GetLastX() const { return lastX; }
    long GetLastY() const { return lastY; }
    long GetLastWidth() const { return lastWidth; }
    long GetLastHeight() const { return lastHeight; }
    // Makes the last size the current picture size (after SetX / SetY moves).
    void SameSize() { lastWidth = static_cast<int32_t>(GetWidth()); lastHeight = static_cast<int32_t>(GetHeight()); }
    // Records the current rectangle as the last one: what a move or a picture change does first.
    void KeepLastRect() { lastX = x; lastY = y; SameSize(); }

    QelRect ReceiveRect() const;
    QelRect ReceiveLastRect() const;

    // Shows `newPic` from now on and returns the old picture; the old rectangle becomes the last.
    QelPicBlock* ChangePicBlock(QelPicBlock* newPic);

    // Point hit in buffer coordinates; with byMask, mask-coloured pixels of the picture miss.
    bool IsHit(long px, long py, bool byMask) const;

    unsigned char IsRegionCheck() const { return CheckRegion; }
    void SetRegionCheck(bool f) { CheckRegion = f; }
    unsigned char IsColorReverse() const { return ColorReverse; }
    void SetColorReverse(bool f) { ColorReverse = f; }
    unsigned char IsShow() const { return Show; }
    void SetShow(bool f) { Show = f; }
    unsigned char IsMask() const { return Mask; }
    void SetMask(bool f) { Mask = f; }
    unsigned char IsAttachToWindow() const { return AttachToWindow; }
    void SetAttachToWindow(bool f) { AttachToWindow = f; }
    unsigned char IsHReverse() const { return HReverse; }
    void SetHReverse(bool f) { HReverse = f; }
    unsigned char IsVReverse() const { return VReverse; }
    void SetVReverse(bool f) { VReverse = f; }
    unsigned char IsAlwaysOnTop() const { return AlwaysOnTop; }
    void SetAlwaysOnTop(bool f) { AlwaysOnTop = f; }
    unsigned char IsChild() const { return Child; }
    void SetChild(bool f) { Child = f; }

    bool operator==(const QelSprite& o) const;
    bool operator!=(const QelSprite& o) const { return !(*this == o); }

private:
    friend class QelOffScreenBuffer;

    uint32_t id = 0;
    SpriteType type = Normal;
    QelPicBlock* pic = nullptr;
    QelGuider source;
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    int32_t lastX = 0;
    int32_t lastY = 0;
    int32_t lastWidth = 0;
    int32_t lastHeight = 0;
    unsigned char CheckRegion = 1;
    unsigned char ColorReverse = 0;
    unsigned char Show = 1;
    unsigned char Mask = 1;
    unsigned char AttachToWindow = 0;
    unsigned char HReverse = 0;
    unsigned char VReverse = 0;
    unsigned char AlwaysOnTop = 0;
    unsigned char Child = 0;
    // Inserted into the main buffer and not composed since: its area is noted as stale only
    // when something is next composed, so where it stood before that costs nothing.
    unsigned char Unseen = 0;
};
