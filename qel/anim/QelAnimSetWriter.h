#pragma once
// Writes .QAS animation-set files that QelAnimSet reads: the header, the picture and unit offset
// tables, the units in table order (so every open mode works) and then each picture in QGB form.
//
// Typical use:
//   QelAnimSetWriter writer;
//   long walk0 = writer.AddPicture(frame0);                 // a copy is kept
//   writer.AddUnit("name", QelAnimSet::PlayLoop, 100, 200, 500, {{walk0, 0, 0}, {walk1, 4, 0}});
//   writer.AddUnit("other", QelAnimSet::PlayOnce, 0, 0, 400, {{&picA, 0, 0}, {&picB, 2, 2}});
//   if (!writer.Write("Data/GameAnim.QAS")) puts(writer.GetError().c_str());
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qel/core/QelExport.h"
#include "qel/anim/QelAnimSet.h"
#include "qel/core/Core.h"

class QelPicBlock;

// Builds an animation set from pictures and units and writes it as a .QAS file.
class QEL_API QelAnimSetWriter {
public:
    // A frame by picture index (as AddPicture returned it) and offsets from the unit's base.
    struct Frame {
        long picture;
        long x;
        long y;
    };
    // A frame by picture: pictures of equal content (in any unit) are stored once.
    struct PictureFrame {
        const QelPicBlock* picture;
        long x;
        long y;
    };

    // The open mode stored in the file is what QelAnimSet::Open uses when asked for OpenByFile.
    explicit QelAnimSetWriter(long defaultOpenMode = QelAnimSet::OpenOnDemand);
    ~QelAnimSetWriter();
    QelAnimSetWriter(const QelAnimSetWriter&) = delete;
    QelAnimSetWriter& operator=(const QelAnimSetWriter&) = delete;

    void SetDefaultOpenMode(long mode) { defaultOpenMode = mode; }
    // The second header word; stored, never interpreted by the reader.
    void SetSecondWord(uint32_t word) { secondWord = word; }

    // Keeps a copy of the picture and returns its index in the file's picture table.
    long AddPicture(const QelPicBlock& picture);
    // Another table entry for picture `index`, stored once: both entries point at its payload.
    // Returns the new index, or -1 when there is no such picture.
    long AddPictureAlias(long index);
    // The index of a stored picture with the same type, size, mask colour and pixels, adding a
    // copy when there is none; what PictureFrame uses.
    long PictureIndexOf(const QelPicBlock& picture);

    // Queues a unit. Refuses (false, GetError says why) a name longer than 30 bytes, holding a
    // zero byte or already used by a unit, a play mode other than once or loop, a frame naming
    // a picture that was not added, and values that do not fit the file's 32-bit fields.
    bool AddUnit(const QelString& name, long playMode, long baseX, long baseY, long z,
                 const std::vector<Frame>& frames);
    bool AddUnit(const char* name, long playMode, long baseX, long baseY, long z,
                 const std::vector<Frame>& frames);
    bool AddUnit(const QelString& name, long playMode, long baseX, long baseY, long z,
                 const std::vector<PictureFrame>& frames);
    bool AddUnit(const char* name, long playMode, long baseX, long baseY, long z,
                 const std::vector<PictureFrame>& frames);

    // Writes the file; false with GetError set when it cannot be written (a partial file is
    // removed) or would outgrow the 32-bit offsets.
    bool Write(const char* path);
    bool Write(const QelString& path) { return Write(static_cast<const char*>(path)); }

    unsigned long GetPicNum() const { return static_cast<unsigned long>(pictures.size()); }
    unsigned long GetUnitNum() const { return static_cast<unsigned long>(units.size()); }
    const std::string& GetError() const { return error; }

private:
    struct Unit {
        std::string name;
        int32_t playMode;
        int32_t baseX;
        int32_t baseY;
        int32_t z;
        std::vector<Frame> frames;
    };
    bool Fail(std::string message);

    long defaultOpenMode;
    uint32_t secondWord = 0;
    std::vector<std::unique_ptr<QelPicBlock>> pictures;  // null for an alias
    std::vector<long> aliasOf;                            // per entry: the picture it shares, or -1
    std::multimap<uint64_t, long> pictureIndex;  // content hash -> picture index
    std::vector<Unit> units;
    std::string error;
};
