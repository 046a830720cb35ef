/*
 * Works out where a sprite lies and lay before, swaps its picture, and tests points and equality,
 * all from the position and the current picture's size.
 */
#include "qel/compositor/QelSprite.h"

#include <cstring>

QelRect QelSprite::ReceiveRect() const {
    QelRect r;
    r.left = x;
    r.top = y;
    // The edges are inclusive: x 10 and width 5 give right 14. Without a picture, right is x - 1.
    r.right = static_cast<int32_t>(x + GetWidth() - 1);
    r.bottom = static_cast<int32_t>(y + GetHeight() - 1);
    return r;
}

QelRect QelSprite::ReceiveLastRect() const {
    QelRect r;
    r.left = lastX;
    r.top = lastY;
    r.right = lastX + lastWidth - 1;
    r.bottom = lastY + lastHeight - 1;
    return r;
}

QelPicBlock* QelSprite::ChangePicBlock(QelPicBlock* newPic) {
    // Must precede the swap, as it reads the old picture's size.
    KeepLastRect();
    type = Normal;
    QelPicBlock* old = pic;
    pic = newPic;
    return old;
}

bool QelSprite::IsHit(long px, long py, bool byMask) const {
    if (!pic) return false;
    px -= x;
    py -= y;
    if (px < 0 || py < 0 || px >= pic->GetWidth() || py >= pic->GetHeight()) return false;
    if (!byMask) return true;
    return std::memcmp(pic->GetPixel(px, py), pic->GetMask(), pic->GetBytesPerPixel()) != 0;
}

// Id, source and last rectangle do not count.
bool QelSprite::operator==(const QelSprite& o) const {
    return type == o.type && pic == o.pic && x == o.x && y == o.y && z == o.z && CheckRegion == o.CheckRegion &&
           ColorReverse == o.ColorReverse && Show == o.Show && Mask == o.Mask && AttachToWindow == o.AttachToWindow &&
           HReverse == o.HReverse && VReverse == o.VReverse && AlwaysOnTop == o.AlwaysOnTop && Child == o.Child;
}
