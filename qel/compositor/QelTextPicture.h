#pragma once
// Renders one line of Big5 text into a picture: the picture becomes the size of the line, the
// mask colour everywhere and the given colour on the lit pixels of the text, so a masked paste
// shows only the letters.
#include <cstddef>

#include "qel/image/QelPicBlock.h"

namespace qel::platform {
class DeviceContext;
}

// The line is (bytes x the font's maximum character width) by its character height; an empty
// text gives a 0 x 0 picture. When the colour equals the mask colour, the mask colour's first
// byte is moved by one so text and background stay apart. Always true.
bool SetPicText(QelPicBlock& picture, const qel::platform::DeviceContext& dc, const char* text, size_t length,
                const unsigned char* colour);
