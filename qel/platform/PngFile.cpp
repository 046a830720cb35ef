/*
 * Expands 5-5-5 frames to RGBA and carries RGBA images to and from PNG with libpng. Reading and
 * writing share one error scheme: libpng reports an error by jumping back to the setjmp point,
 * where its structs are destroyed and the function returns false. The caller's image and the
 * target path are touched only after the whole picture has been decoded or encoded.
 */
#include "qel/platform/PngFile.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <string>

#include "qel/util/AtomicFile.h"

namespace qel::platform {
namespace {
// Lets a unique_ptr own the FILE, so every early return of ReadPng closes it.
struct FileCloser {
    void operator()(FILE* f) const { if (f) std::fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}
}  // namespace

// Source rows are pitchBytes apart and may be padded; the result has none, so its row y starts at
// y * width * 4.
RgbaImage Rgba555(const uint16_t* pixels, int width, int height, int pitchBytes) {
    RgbaImage img;
    img.width = width;
    img.height = height;
    img.pixels.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(pixels) + y * pitchBytes);
        uint8_t* out = img.pixels.data() + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            uint16_t p = row[x];
            uint8_t r = (p >> 10) & 31, g = (p >> 5) & 31, b = p & 31;
            // The top bits are repeated in the low ones so that the full range is reached: 31
            // becomes 248 | 7 = 255, 16 becomes 128 | 4 = 132, and 0 stays 0.
            out[0] = static_cast<uint8_t>((r << 3) | (r >> 2));
            out[1] = static_cast<uint8_t>((g << 3) | (g >> 2));
            out[2] = static_cast<uint8_t>((b << 3) | (b >> 2));
            out[3] = 255;
            out += 4;
        }
    }
    return img;
}

bool WritePng(const std::string& path, const RgbaImage& image, std::string* error) {
    // The size test keeps the row pointers below inside the pixel buffer.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < static_cast<size_t>(image.width) * image.height * 4) {
        SetError(error, "empty image");
        return false;
    }
    // Encoded in memory, then written whole: a failed write leaves no partial picture behind.
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        SetError(error, "out of memory");
        return false;
    }
    // An error in any libpng call below lands here. The string was made before this point, so its
    // destructor still runs on return.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        SetError(error, "cannot encode " + path);
        return false;
    }
    png_set_write_fn(
        png, &bytes,
        [](png_structp p, png_bytep data, png_size_t length) {
            // libpng delivers the encoded stream in pieces, which are joined in order.
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), length);
        },
        nullptr);
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, const_cast<png_bytep>(image.pixels.data() + static_cast<size_t>(y) * image.width * 4));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return qel::util::WriteFileAtomically(path, bytes, error);
}

bool ReadPng(const std::string& path, RgbaImage& image, std::string* error) {
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        SetError(error, "cannot open " + path);
        return false;
    }
    unsigned char sig[8];
    // The signature is checked before libpng is set up, so a file of another kind gets its own
    // message.
    if (std::fread(sig, 1, 8, file.get()) != 8 || png_sig_cmp(sig, 0, 8) != 0) {
        SetError(error, path + " is not a PNG file");
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        SetError(error, "out of memory");
        return false;
    }
    // Everything with a destructor lives before setjmp, so libpng's error jump skips none.
    RgbaImage result;
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        SetError(error, path + " is damaged");
        return false;
    }
    png_init_io(png, file.get());
    // The eight signature bytes are already read, and libpng would otherwise look for them at the
    // current position.
    png_set_sig_bytes(png, 8);
    // Must come before png_read_info, which checks the header against it. At the limit the pixels
    // take 16384 * 16384 * 4 bytes, which is 1 GiB.
    png_set_user_limits(png, 16384, 16384);
    png_read_info(png, info);
    // Together these four steps bring palette, grey, 16-bit and alpha-less images to four 8-bit
    // channels. The buffer size and row pointers below rely on exactly 4 bytes a pixel.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    // Applies the requested conversions, so it has to follow them and come before the rows are
    // read.
    png_read_update_info(png, info);
    result.width = static_cast<int>(png_get_image_width(png, info));
    result.height = static_cast<int>(png_get_image_height(png, info));
    result.pixels.resize(static_cast<size_t>(result.width) * result.height * 4);
    rows.resize(result.height);
    // The pointers lead into result.pixels, which must not be resized until the rows are read.
    for (int y = 0; y < result.height; ++y) rows[y] = result.pixels.data() + static_cast<size_t>(y) * result.width * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    // Moved out only now, so a damaged file leaves the caller's image as it was.
    image = std::move(result);
    return true;
}

}  // namespace qel::platform
