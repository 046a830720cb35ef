// Animation sets in every open mode, with every unit created, played, moved and destroyed on a
// small compositor, so that frame tables and pictures named by the file are used as well.
#include <algorithm>
#include <vector>

#include "FuzzInput.h"
#include "qel/anim/QelAnimSet.h"
#include "qel/compositor/QelOffScreenBuffer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = WriteFuzzFile(data, size, ".qas");
    QelOffScreenBuffer osb;
    osb.Initialize(QelPicBlock::Color16, QelOffScreenBuffer::ShowDIB, 64, 48);
    for (long flag : {QelAnimSet::OpenByFile, QelAnimSet::OpenAll, QelAnimSet::OpenOnDemand}) {
        QelAnimSet set;
        set.SetOffScreenBufferPtr(&osb);
        if (!set.Open(path.c_str(), flag))
            continue;
        std::vector<QelGuider> runs;
        const unsigned long units = std::min(set.GetUnitNum(), 16ul);
        for (unsigned long i = 0; i < units; ++i) {
            QelGuider anim = set.CreateAnim(set.GetUnit(i)->GetName());
            set.ActiveAnim(anim);
            runs.push_back(anim);
        }
        for (int tick = 0; tick < 4; ++tick)
            set.TimerClick(tick % 2 == 0);
        for (size_t k = 0; k < runs.size(); ++k) {
            set.MoveAnim(runs[k], long(k) * 7 - 20, 3, 1);
            set.PauseAnim(runs[k]);
            set.ResetAnim(runs[k]);
            set.ResumeAnim(runs[k]);
        }
        set.TimerClick(true);
        for (size_t k = 0; k < runs.size(); k += 2)
            set.DestroyAnim(runs[k]);
        set.TimerClick(true);
        QelPicBlock pic;
        for (unsigned long i = 0; i < std::min(set.GetPicNum(), 4ul); ++i)
            set.ReadPicture(i, pic);
    }
    return 0;
}
