// qeltool head FILE: how many bytes of a package or animation set come before its first block
// or picture (its directory, and an animation set's units). The browser page is given these
// bytes of every file at once, and the rest of each file as the game comes to want it.
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "qel/anim/QelAnimSet.h"
#include "qel/image/QelDataGroup.h"
#include "tools/qeltool/Commands.h"

namespace qeltool {

int HeadCommand(const Args& args)
{
    if (args.size() != 1) return Usage();
    const std::string& path = args[0];
    QelFile file;
    if (!file.Open(path.c_str(), QelFile::modeRead)) return Refuse("cannot read " + path);
    uint64_t head = file.GetFileLength();
    file.Close();
    // A picture package and a sound package have the same directory; a set names its pictures'
    // offsets (0 for a picture it lacks).
    QelPicGroup pictures;
    QelSndGroup sounds;
    QelAnimSet set;
    if (pictures.Open(path.c_str())) {
        for (unsigned long i = 0; i < pictures.GetDataBlockNum(); ++i) head = std::min<uint64_t>(head, pictures.GetDataOffset(i));
    } else if (sounds.Open(path.c_str())) {
        for (unsigned long i = 0; i < sounds.GetDataBlockNum(); ++i) head = std::min<uint64_t>(head, sounds.GetDataOffset(i));
    } else if (set.Open(path.c_str(), QelAnimSet::OpenOnDemand)) {
        for (unsigned long i = 0; i < set.GetPicNum(); ++i)
            if (set.GetPicOffset(i) > 0) head = std::min<uint64_t>(head, set.GetPicOffset(i));
        set.Close();
    } else {
        return Refuse(path + " is neither a package nor an animation set");
    }
    std::printf("%llu\n", static_cast<unsigned long long>(head));
    return 0;
}

}  // namespace qeltool
