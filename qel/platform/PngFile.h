#pragma once
// PNG files for screenshots, contact sheets and the package tool.
#include <cstdint>
#include <string>
#include <vector>

#include "qel/core/QelExport.h"

namespace qel::platform {

// 8-bit RGBA image, rows top first, 4 bytes a pixel.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// Expands 5-5-5 pixels (bit 15 unused) to 8-bit RGBA, alpha 255.
QEL_API RgbaImage Rgba555(const uint16_t* pixels, int width, int height, int pitchBytes);

// Writes the image; false with a message in *error on failure.
QEL_API bool WritePng(const std::string& path, const RgbaImage& image, std::string* error = nullptr);
// Reads any PNG into RGBA; false with a message in *error when the file is missing or damaged.
QEL_API bool ReadPng(const std::string& path, RgbaImage& image, std::string* error = nullptr);

}  // namespace qel::platform
