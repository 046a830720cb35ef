#pragma once
// Solid-colour pictures, the only pictures the examples need besides what they draw.
#include <cstdint>

#include <qel/compositor/QelOffScreenBuffer.h>

namespace example {

// A 5-5-5 colour (red in the high bits) as the pixel bytes the framework takes.
inline const unsigned char* Bytes(const uint16_t& colour) { return reinterpret_cast<const unsigned char*>(&colour); }

// A new picture of the compositor, `width` x `height` of one colour.
inline QelGuider Filled(QelOffScreenBuffer& osb, long width, long height, uint16_t colour) {
    QelGuider picture = osb.CreatePic(QelGuider());
    osb.GetPicBlockPtr(picture)->Reset(QelPicBlock::Color16, width, height, Bytes(colour));
    return picture;
}

}  // namespace example
