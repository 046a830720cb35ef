// Picture forms: QGB, QBM and FIX through the dispatcher, then the loaded picture is pasted,
// mirrored and clipped onto a frame so that whatever a reader accepts is also safe to draw.
#include <algorithm>
#include <cstring>
#include <string>

#include "FuzzInput.h"
#include "qel/image/QelPicBlock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // First byte: which form; for FIX the next 12 bytes are the size text of the type name.
    const uint8_t form = data[0] % 4;
    std::string typeName = form == 1 ? "BMPQ" : "QGB ";
    size_t skip = 1;
    if (form >= 2) {
        const size_t nameBytes = std::min<size_t>(12, size - 1);
        typeName = "FIX  " + std::string(reinterpret_cast<const char*>(data + 1), nameBytes);
        typeName = typeName.substr(0, std::strlen(typeName.c_str()));
        skip += nameBytes;
    }
    const std::string path = WriteFuzzFile(data + skip, size - skip, ".pic");
    QelFile file;
    if (!file.Open(path.c_str(), QelFile::modeRead))
        return 0;
    QelPicBlock pic;
    pic.Load(QelString(typeName.c_str()), file);
    QelPicBlock second;
    second.LoadData(file);

    QelPicBlock frame(pic.GetType(), 40, 30);
    const unsigned char zero[4] = {};
    frame.Fill(zero);
    const bool flags = data[0] & 4;
    frame.Paste(pic, -3, -2, true, flags, !flags, true, true);
    frame.Paste(pic, 20, 10, false, !flags, flags, true, false);
    frame.Paste(pic, 35, 25, true, false, false, false, false);
    frame.Paste(second, 1, 1, true, true, true, true, true);
    return 0;
}
