#pragma once
// Pictures as RGBA images and manifest entries. Pixels become colours (Color8 indices as greys,
// 5-5-5 widened to 8 bits, 24/32-bit as stored); the mask colour becomes alpha 0. The entry
// keeps type, size and exact mask bytes so a picture rebuilt from the image is the same picture.
#include <string>

#include "qel/image/QelPicBlock.h"
#include "qel/platform/PngFile.h"
#include "tools/qeltool/Json.h"

namespace qeltool {

qel::platform::RgbaImage PictureToRgba(const QelPicBlock& picture);

// type, width, height, mask and, when the picture's unused bits (bit 15 of a 5-5-5 pixel, the
// fourth byte of a 32-bit one) are set, their common value as "spare". *warning is set when
// they differ between pixels, since an image cannot keep them.
JsonValue DescribePicture(const QelPicBlock& picture, std::string* warning);

// Rebuilds a picture from an image and its entry; false with *error when the entry is malformed
// or the image is not of the entry's size. Alpha below 128 gives the mask colour.
bool RgbaToPicture(const qel::platform::RgbaImage& image, const JsonValue& entry,
                   QelPicBlock& picture, std::string* error);

// Bytes as lower-case hex digits and back (names that UTF-8 cannot carry exactly).
std::string HexBytes(const std::string& bytes);
bool ParseHexBytes(const std::string& hex, std::string& bytes);

}  // namespace qeltool
