// Text sprites: a sprite gets a picture of its own and a line of text is rendered into it.

#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/platform/DeviceContext.h"
#include "qel/platform/Font.h"

namespace {
// Serves as both text and mask colour when the caller gives none. The two are then equal, a case
// SetPicText settles by moving the mask's first byte.
constexpr unsigned char kDefaultColour[4] = {0xFF, 0xFF, 0xFF, 0xFF};
}

// Gives the sprite a picture that text can be drawn into without touching one it was merely
// showing. A sprite already marked OwnsPicture keeps its picture, so repeated texts create nothing
// new.
QelPicBlock* QelOffScreenBuffer::OwnPicture(QelSprite* sprite) {
    if (sprite->type != QelSprite::OwnsPicture) {
        QelGuider picture = CreateNewPic();
        ChangePicBlock(HandleOf(sprite), picture);
        // Set after the swap, because QelSprite::ChangePicBlock puts the type back to Normal.
        sprite->type = QelSprite::OwnsPicture;
    }
    return sprite->pic;
}

void QelOffScreenBuffer::RenderText(QelSprite* sprite, const char* text, const unsigned char* colour,
                                    const unsigned char* maskColour, qel::platform::Font* font) {
    // The first text swaps the sprite's picture for one of its own, and that swap already keeps
    // the old picture's area; a later text changes the own picture's size in place, so the old
    // text area is kept here for the redraw to clear.
    const bool ownedBefore = sprite->type == QelSprite::OwnsPicture;
    // The type has to be read before this call, which turns a Normal sprite into OwnsPicture.
    QelPicBlock* picture = OwnPicture(sprite);
    if (!picture) return;
    if (ownedBefore) sprite->KeepLastRect();
    // NoteSprite runs on both sides of the change, once with the old picture size and once with
    // the new.
    NoteSprite(sprite);
    qel::platform::DeviceContext dc;
    dc.SelectFont(font);
    // The mask goes in before the text, since SetPicText takes the background colour from the
    // picture's mask.
    picture->SetMask(maskColour ? maskColour : kDefaultColour);
    picture->SetText(&dc, QelString(text ? text : ""), colour ? colour : kDefaultColour);
    NoteSprite(sprite);
}

bool QelOffScreenBuffer::SetText(const QelGuider& sprite, const char* text) {
    return SetText(sprite, text, kDefaultColour, kDefaultColour, nullptr);
}

bool QelOffScreenBuffer::SetText(const QelGuider& sprite, const char* text, const unsigned char* colour) {
    return SetText(sprite, text, colour, kDefaultColour, nullptr);
}

bool QelOffScreenBuffer::SetText(const QelGuider& sprite, const char* text, const unsigned char* colour,
                                 const unsigned char* maskColour) {
    return SetText(sprite, text, colour, maskColour, nullptr);
}

bool QelOffScreenBuffer::SetText(const QelGuider& sprite, const char* text, const unsigned char* colour,
                                 qel::platform::Font* font) {
    return SetText(sprite, text, colour, kDefaultColour, font);
}

bool QelOffScreenBuffer::SetText(const QelGuider& sprite, const char* text, const unsigned char* colour,
                                 const unsigned char* maskColour, qel::platform::Font* font) {
    QelSprite* s = SpriteOf(sprite);
    // False means only that the handle led to no sprite; what RenderText does is not reported.
    if (!s) return false;
    RenderText(s, text, colour, maskColour, font);
    return true;
}

bool QelOffScreenBuffer::SetText(const QelGuider& sprite, const char* text, const unsigned char* colour,
                                 const char* faceName, long height, long width, long weight, bool italic,
                                 bool underline, bool strikeout) {
    QelSprite* s = SpriteOf(sprite);
    if (!s) return false;
    // The font is a local object and RenderText gets its address, so it has to live until that
    // call returns.
    qel::platform::Font font;
    font.Create(faceName, static_cast<int>(height), static_cast<int>(width), static_cast<int>(weight), italic,
                underline, strikeout);
    RenderText(s, text, colour, kDefaultColour, &font);
    return true;
}

bool QelOffScreenBuffer::SetText(const QelGuider& sprite, const QelGuider& otherSprite) {
    QelSprite* s = SpriteOf(sprite);
    if (!s) return false;
    QelSprite* other = SpriteOf(otherSprite);
    QelPicBlock* picture = OwnPicture(s);
    // True is returned although nothing is copied, for example when the other handle finds no
    // sprite.
    if (!picture || !other || other == s) return true;
    NoteSprite(s);
    // The contents are assigned into the sprite's own picture instead of sharing the pointer. A
    // missing or zero-sized source leaves a 0 x 0 picture.
    if (other->pic && other->pic->GetWidth() > 0 && other->pic->GetHeight() > 0) {
        *picture = *other->pic;
    } else {
        picture->Reset(0, 0);
    }
    NoteSprite(s);
    return true;
}
