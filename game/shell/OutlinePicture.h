#pragma once
// A frame of one colour around a see-through middle, as the focus and the main screen's hover
// outline draw it.
#include <cstdint>

class QelPicBlock;

// Makes `block` a width x height Color16 picture whose `edge` outer pixels are `colour` and whose
// inside is the mask colour (the colour's complement), so only the edge shows.
void PaintOutlinePicture(QelPicBlock& block, long width, long height, uint16_t colour, long edge);
