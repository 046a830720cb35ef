#pragma once
// Animation sets: a .QAS file of named frame animations (units) and the pictures they use. A unit
// becomes a running animation on request: a sprite in the compositor's main buffer whose picture
// and position step to the next frame on every animation tick. Pictures are loaded once per set
// and shared between frames and runs through use counters.
//
// The file's counts, offsets and frame tables come from outside and are checked against the
// file before they are used: a unit that does not fit its file is not loaded.
#include <cstdint>
#include <memory>
#include <vector>

#include "qel/core/QelExport.h"
#include "qel/core/QelAreaList.h"
#include "qel/core/Core.h"
#include "qel/image/QelKeptPictures.h"

class QelOffScreenBuffer;
class QelPicBlock;

// An open animation set (.QAS): its units, the pictures they share, and the runs made from them.
class QEL_API QelAnimSet : public QelObj {
public:
    enum OpenFlag { OpenByFile = 0, OpenAll = 1, OpenOnDemand = 2 };
    enum PlayMode { PlayOnce = 0, PlayLoop = 1 };

    // File layout (little-endian): tag, version, second word, default open mode, three skipped
    // words, then the picture count and offsets, then the unit count and offsets.
    static constexpr unsigned char FileTag[4] = {0x00, 0x53, 0x41, 0x51};
    static constexpr uint32_t HeaderBytes = 28;
    static constexpr uint32_t NameFieldBytes = 31;
    static constexpr uint32_t MaxNameBytes = NameFieldBytes - 1;
    // A unit's header: name field, play mode, base x, base y, depth.
    static constexpr uint32_t UnitHeaderBytes = NameFieldBytes + 4 * 4;
    // Each frame stores a picture index, an x offset and a y offset.
    static constexpr uint32_t FrameBytes = 3 * 4;
    static constexpr uint32_t DefaultVersion = 0x00010000;
    static constexpr long DefaultZ = 500000;
    static constexpr const char* PicTypeName = "QGB ";

    // One unit of the set: its name, play mode, base point, depth and frame tables.
    class QelAnimUnit {
    public:
        QelAnimUnit() = default;

        // Reads the header (name to depth) at the file's position; false, unit unchanged, when
        // the header does not lie inside the file.
        bool Create(QelFile& file);
        // Reads the frame count and tables at the file's position when none are loaded. False,
        // tables not loaded, when they do not fit the file or a frame names a picture the set
        // does not have. True without reading when tables are loaded already.
        bool Load(QelFile& file);
        // Frees the frame tables (frame count 0).
        void Destroy();

        // Result of reading the frame tables: read, refused with the file position just past
        // the tables (a frame names a missing picture), or refused because they do not fit.
        enum class TablesRead { Loaded, BadPicture, Damaged };

        const char* GetName() const { return name; }
        long GetPlayMode() const { return playMode; }
        long GetBaseX() const { return baseX; }
        long GetBaseY() const { return baseY; }
        long GetZ() const { return z; }
        unsigned long GetFrameNum() const { return static_cast<unsigned long>(framePic.size()); }
        bool IsLoaded() const { return !framePic.empty(); }
        long GetFramePic(unsigned long k) const { return k < framePic.size() ? framePic[k] : -1; }
        long GetFrameX(unsigned long k) const { return k < frameX.size() ? frameX[k] : 0; }
        long GetFrameY(unsigned long k) const { return k < frameY.size() ? frameY[k] : 0; }
        QelAnimSet* GetSet() const { return set; }

    private:
        friend class QelAnimSet;
        TablesRead ReadTables(QelFile& file);

        char name[NameFieldBytes + 1] = {};  // one terminator past the field for damaged names
        long playMode = PlayOnce;
        long baseX = 0;
        long baseY = 0;
        long z = DefaultZ;
        std::vector<int32_t> framePic;
        std::vector<int32_t> frameX;
        std::vector<int32_t> frameY;
        QelAnimSet* set = nullptr;
    };

    // A running animation of a unit: its sprite, the frame it shows and where it stands.
    class QelAnimUnitRun {
    public:
        QelAnimUnitRun() = default;
        QelAnimUnitRun(const QelAnimUnitRun&) = delete;
        QelAnimUnitRun& operator=(const QelAnimUnitRun&) = delete;

        // One tick: 1 when a frame was shown, 0 when the run stopped or reported its final
        // area, 0xFF when it had nothing to do. `changed` (may be null) receives the area to
        // repaint; it is empty (right < left) when neither picture covers anything. `parts`
        // (may be null) is given the same area, or less of it when the frame's picture replaced
        // one of its size in place: only where the two pictures differ.
        unsigned char TimerClick(QelRect* changed, QelAreaList* parts = nullptr);
        // Frees the frame handles and clears the run.
        void Reset();

        const QelGuider& GetSprite() const { return sprite; }
        unsigned long GetFrame() const { return frame; }
        unsigned char IsPlaying() const { return playing; }
        unsigned char IsFinishing() const { return finishing; }
        long GetBaseX() const { return baseX; }
        long GetBaseY() const { return baseY; }
        const QelAnimUnit* GetUnit() const { return unit; }
        unsigned long GetFrameNum() const { return frameCount; }
        // The handle of frame k's picture; an empty handle out of range.
        QelGuider GetFramePic(unsigned long k) const { return k < frameCount ? framePics[k] : QelGuider(); }

    private:
        friend class QelAnimSet;

        // Moves the sprite to the base position plus frame k's offsets (the base alone for a
        // unit without frames), keeping the old rectangle as the sprite's last one.
        void PlaceAt(unsigned long k);
        long OffsetX(unsigned long k) const;
        long OffsetY(unsigned long k) const;

        std::unique_ptr<QelGuider[]> framePics;
        std::unique_ptr<uint32_t[]> framePicIndex;  // the set's picture index of each frame
        unsigned long frameCount = 0;
        QelGuider sprite;
        unsigned long frame = 0;
        unsigned char finishing = 0;
        unsigned char playing = 0;
        long baseX = 0;
        long baseY = 0;
        QelAnimUnit* unit = nullptr;
        QelOffScreenBuffer* compositor = nullptr;
    };

    QelAnimSet();
    ~QelAnimSet();
    QelAnimSet(const QelAnimSet&) = delete;
    QelAnimSet& operator=(const QelAnimSet&) = delete;

    // Reads the directory (and, by the open mode, the units). False for a missing file, another
    // tag or a directory that does not fit the file; the set is then empty, except that a file
    // that cannot be opened keeps what was held before.
    bool Open(const char* path, long flag = OpenByFile);
    bool Open(const QelString& path, long flag = OpenByFile) { return Open(static_cast<const char*>(path), flag); }
    // Removes every run with its sprite and every picture the set created; frees the directory.
    // Without a compositor only the set's own records are freed.
    void Close();

    void SetOffScreenBufferPtr(QelOffScreenBuffer* buffer);
    QelOffScreenBuffer* GetOffScreenBufferPtr() const { return compositor; }

    long FindIndex(const char* name) const;
    long FindIndex(const QelString& name) const { return FindIndex(static_cast<const char*>(name)); }

    // Handles are (0, run, 0); an empty handle when no unit has the name, the unit cannot be
    // read or no compositor is set.
    QelGuider CreateAnim(const char* name);
    QelGuider CreateAnim(const QelString& name) { return CreateAnim(static_cast<const char*>(name)); }
    // Every control returns false (IsAnimActive 0xFF, GetSprite null) for a handle that is not
    // one of this set's runs.
    bool DestroyAnim(QelGuider& anim);
    bool ActiveAnim(const QelGuider& anim);
    bool DeactiveAnim(const QelGuider& anim);
    bool PauseAnim(const QelGuider& anim);
    bool ResumeAnim(const QelGuider& anim);
    bool ResetAnim(const QelGuider& anim);
    unsigned char IsAnimActive(const QelGuider& anim) const;
    bool ShowAnim(const QelGuider& anim, unsigned char flag);
    bool MoveAnim(const QelGuider& anim, long x, long y, unsigned char redraw);
    QelGuider* GetSprite(const QelGuider& anim);
    long GetActAnimNum() const { return actAnimNum; }

    // One animation tick for every run; with redraw, the main buffer is recomposed over the
    // area the runs changed (nothing is presented).
    void TimerClick(bool redraw);

    // --- the directory, for tools and tests ---
    uint32_t GetVersion() const { return version; }
    uint32_t GetSecondWord() const { return secondWord; }
    long GetOpenFlag() const { return openFlag; }
    const QelString& GetFileName() const { return fileName; }
    unsigned long GetPicNum() const { return static_cast<unsigned long>(picOffsets.size()); }
    unsigned long GetPicOffset(unsigned long i) const { return i < picOffsets.size() ? picOffsets[i] : 0; }
    // The set's shared handle of a picture (empty while no run shows it) and its use counter.
    QelGuider GetPicHandle(unsigned long i) const { return i < picHandles.size() ? picHandles[i] : QelGuider(); }
    unsigned long GetPicUseCount(unsigned long i) const { return i < picUseCounts.size() ? picUseCounts[i] : 0; }
    unsigned long GetUnitNum() const { return static_cast<unsigned long>(units.size()); }
    unsigned long GetUnitOffset(unsigned long i) const { return i < unitOffsets.size() ? unitOffsets[i] : 0; }
    const QelAnimUnit* GetUnit(unsigned long i) const { return i < units.size() ? &units[i] : nullptr; }
    // Reads unit i's header and frame tables from the file when they are not loaded; false when
    // the unit cannot be read.
    bool LoadUnit(unsigned long i);
    // Frees unit i's frame tables unless a run shows it, so a tool can read units one at a time.
    void UnloadUnit(unsigned long i);
    // Reads picture i from the file into a picture of the caller, without the compositor.
    bool ReadPicture(unsigned long i, QelPicBlock& picture) const;
    unsigned long GetRunNum() const { return static_cast<unsigned long>(runs.size()); }
    // Run i in the order the runs were made (null out of range), for tools and tests.
    const QelAnimUnitRun* GetRun(unsigned long i) const { return i < runs.size() ? runs[i].get() : nullptr; }

private:
    QelAnimUnitRun* RunOf(const QelGuider& anim) const;
    bool ReadDirectory(QelFile& in, long flag);
    bool OpenFile(QelFile& in) const;
    bool ReadUnitAt(QelFile& in, QelAnimUnit& unit, uint32_t offset);
    QelGuider SharePicture(QelFile& in, uint32_t picture);
    void ReleasePicture(uint32_t picture);
    void RemoveRun(QelAnimUnitRun* run);

    unsigned char tag[4] = {};
    uint32_t version = 0;
    uint32_t secondWord = 0;
    std::vector<uint32_t> picOffsets;
    std::vector<QelGuider> picHandles;
    std::vector<uint32_t> picUseCounts;
    std::vector<uint32_t> unitOffsets;
    std::vector<QelAnimUnit> units;
    long openFlag = OpenByFile;
    QelString fileName;
    QelString picTypeName;
    // Frames kept from their second read on: 16 MiB of pixels at most per set.
    QelKeptPictures keptPictures{size_t(16) << 20};
    std::vector<std::unique_ptr<QelAnimUnitRun>> runs;
    long actAnimNum = 0;
    QelOffScreenBuffer* compositor = nullptr;
    QelAreaList changedAreas;  // what one tick of the runs changed
};
