// Package directories of the three kinds, and every picture block of an accepted package.
#include "FuzzInput.h"
#include "qel/image/QelDataGroup.h"
#include "qel/image/QelPicBlock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = WriteFuzzFile(data, size, ".pkg");
    QelSndGroup sounds;
    // Only the opening matters for these two kinds, so the results are ignored and the picture
    // reader still gets the same bytes.
    sounds.Open(path.c_str());
    QelControlScriptGroup scripts;
    scripts.Open(path.c_str());
    QelPicGroup group;
    if (!group.Open(path.c_str()))
        return 0;
    const unsigned long count = group.GetDataBlockNum();
    // The count comes from the input, so the cap bounds the time spent on one case.
    for (unsigned long i = 0; i < count && i < 64; ++i) {
        QelPicBlock pic;
        group.LoadData(&pic, i);
        group.FindData(group.GetDataName(i));
    }
    QelPicBlock byName;
    // Loading by name is tried even when the package has no blocks.
    group.LoadData(&byName, "x");
    return 0;
}
