// Windows bitmap reading in both header variants, and turning accepted rows over.
#include "FuzzInput.h"
#include "qel/image/BmpFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = WriteFuzzFile(data, size, ".bmp");
    BITMAPINFOHEADER info;
    unsigned char* pixels = nullptr;
    if (LoadBMP(path.c_str(), &info, &pixels)) {
        if (info.biCompression == 0 || info.biCompression == 3)
            VerticalReverse(pixels, &info);
        delete[] pixels;
    }
    BITMAPCOREHEADER core;
    pixels = nullptr;
    if (LoadBMP(path.c_str(), &core, &pixels))
        delete[] pixels;
    return 0;
}
