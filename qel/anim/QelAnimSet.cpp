/*
 * Reads an animation file's picture offsets and unit records, and plays its units as sprites in a
 * compositor. Opening fills the directory. Creating an animation reads its unit's frame tables,
 * shares the pictures they name and adds a hidden sprite held by a run. Activating a run shows its
 * first frame, and each timer tick then advances the playing runs and can repaint the areas they
 * changed. Runs point into the unit table and count their uses of the shared pictures, so runs are
 * taken down before units and pictures. A compositor must be set before an animation can be
 * created.
 */
#include "qel/anim/QelAnimSet.h"

#include <algorithm>
#include <cstring>

#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/image/ByteOrder.h"
#include "qel/image/QelPicBlock.h"

using qel::image::ReadLE32;

namespace {

// Keeps the bit pattern, so FF FF FF FF reads as -1; positions and offsets can be negative.
int32_t ReadS32(const unsigned char* p) { return static_cast<int32_t>(ReadLE32(p)); }

// Bytes between the file's position and its end; what a stored count may claim at most.
uint64_t BytesLeft(const QelFile& file) {
    const uint64_t length = file.GetFileLength();
    const uint64_t position = file.GetPosition();
    // A position at or past the end gives 0; the unsigned subtraction would otherwise wrap to a
    // huge number.
    return length > position ? length - position : 0;
}

// Checks the remaining length first, so a short file fails before anything is read. A count of 0
// succeeds without touching the buffer.
bool ReadExact(QelFile& file, void* buffer, uint64_t count) {
    if (count > BytesLeft(file)) return false;
    return count == 0 || file.Read(buffer, static_cast<unsigned long>(count)) == count;
}

// Reads a 32-bit count and that many 32-bit words, refusing a count the file cannot hold: each
// entry takes its 4 bytes plus `recordBytes` elsewhere in the file.
bool ReadWordTable(QelFile& file, std::vector<uint32_t>& table, uint64_t recordBytes) {
    unsigned char raw[4];
    if (!ReadExact(file, raw, 4)) return false;
    const uint64_t count = ReadLE32(raw);
    // Checked before the allocation, in 64 bits so that the product cannot wrap. With 100 bytes
    // left and no record bytes, a count of 25 passes and 26 (104 bytes) is refused.
    if (count * (4 + recordBytes) > BytesLeft(file)) return false;
    std::vector<unsigned char> bytes(count * 4);
    if (!ReadExact(file, bytes.data(), bytes.size())) return false;
    table.resize(count);
    for (size_t i = 0; i < count; ++i) table[i] = ReadLE32(bytes.data() + 4 * i);
    return true;
}

// Edges are inclusive: a rectangle with right equal to left is still one pixel wide. Emptiness
// therefore needs right below left, which -1 gives.
QelRect EmptyRect() {
    QelRect r;
    r.right = -1;
    return r;
}

bool IsEmpty(const QelRect& r) { return r.right < r.left || r.bottom < r.top; }

// The rectangle bounding both; an empty rectangle adds nothing.
QelRect Bound(const QelRect& a, const QelRect& b) {
    // An empty rectangle still has coordinates, and a plain union would stretch the result towards
    // them.
    if (IsEmpty(a)) return b;
    if (IsEmpty(b)) return a;
    QelRect r;
    r.UnionRect(a, b);
    return r;
}

void AddArea(QelAreaList& list, const QelRect& r) {
    if (!IsEmpty(r)) list.Add(r.left, r.top, r.right, r.bottom);
}

}  // namespace

// --- units ------------------------------------------------------------------------------------

bool QelAnimSet::QelAnimUnit::Create(QelFile& file) {
    unsigned char raw[UnitHeaderBytes];
    if (!ReadExact(file, raw, UnitHeaderBytes)) return false;
    std::memcpy(name, raw, NameFieldBytes);
    // A stored name may fill its whole field without a zero, so the terminator is added here.
    name[NameFieldBytes] = 0;
    playMode = ReadS32(raw + NameFieldBytes);
    baseX = ReadS32(raw + NameFieldBytes + 4);
    baseY = ReadS32(raw + NameFieldBytes + 8);
    z = ReadS32(raw + NameFieldBytes + 12);
    return true;
}

// Reads the frame tables from the current position, which must be just behind the unit's header.
// The members are assigned only once every frame has passed, so a refused table leaves the unit as
// it was.
QelAnimSet::QelAnimUnit::TablesRead QelAnimSet::QelAnimUnit::ReadTables(QelFile& file) {
    if (IsLoaded()) return TablesRead::Loaded;
    unsigned char raw[4];
    if (!ReadExact(file, raw, 4)) return TablesRead::Damaged;
    const uint64_t count = ReadLE32(raw);
    if (count * FrameBytes > BytesLeft(file)) return TablesRead::Damaged;
    std::vector<unsigned char> bytes(count * FrameBytes);
    if (!ReadExact(file, bytes.data(), bytes.size())) return TablesRead::Damaged;

    // Without an owning set there are no pictures to refer to, so a unit with frames is refused.
    const uint64_t pictures = set ? set->picOffsets.size() : 0;
    std::vector<int32_t> pics(count), xs(count), ys(count);
    for (size_t k = 0; k < count; ++k) {
        // The tables are stored one after another, not frame by frame. With 2 frames the pictures
        // are at bytes 0 and 4, x at 8 and 12, y at 16 and 20.
        pics[k] = ReadS32(bytes.data() + 4 * k);
        xs[k] = ReadS32(bytes.data() + 4 * (count + k));
        ys[k] = ReadS32(bytes.data() + 4 * (2 * count + k));
        if (pics[k] < 0 || static_cast<uint64_t>(pics[k]) >= pictures) return TablesRead::BadPicture;
    }
    framePic = std::move(pics);
    frameX = std::move(xs);
    frameY = std::move(ys);
    return TablesRead::Loaded;
}

bool QelAnimSet::QelAnimUnit::Load(QelFile& file) { return ReadTables(file) == TablesRead::Loaded; }

// Swapping with an empty vector gives the memory back; clear() would keep the capacity.
void QelAnimSet::QelAnimUnit::Destroy() {
    std::vector<int32_t>().swap(framePic);
    std::vector<int32_t>().swap(frameX);
    std::vector<int32_t>().swap(frameY);
}

// --- runs -------------------------------------------------------------------------------------

long QelAnimSet::QelAnimUnitRun::OffsetX(unsigned long k) const { return unit ? unit->GetFrameX(k) : 0; }
long QelAnimSet::QelAnimUnitRun::OffsetY(unsigned long k) const { return unit ? unit->GetFrameY(k) : 0; }

// The position is the run's base plus the frame's own offset: base 100 with offset -5 puts the
// sprite at 95.
void QelAnimSet::QelAnimUnitRun::PlaceAt(unsigned long k) {
    if (compositor) compositor->MoveSprite(sprite, baseX + OffsetX(k), baseY + OffsetY(k));
}

// Advances one tick; `frame` is the next frame to show. Returns 1 when a frame was taken, 0 on the
// two closing ticks and 0xFF when there was nothing to do. A 3-frame unit played once shows frame
// 0 on activation and frames 1 and 2 on the next two ticks; the third tick ends it and the fourth
// reports its rectangle a last time.
unsigned char QelAnimSet::QelAnimUnitRun::TimerClick(QelRect* changed, QelAreaList* parts) {
    const long mode = unit ? unit->playMode : -1;
    if ((!playing && !finishing) || (mode != PlayOnce && mode != PlayLoop)) return 0xFF;
    if (mode == PlayOnce && playing && frame >= frameCount) {
        playing = 0;
        finishing = 1;
        // The active count drops here, together with `playing`. The other methods lower it only
        // while `playing` is set, so an ended run is not counted down twice.
        if (unit->set) --unit->set->actAnimNum;
        return 0;
    }
    if (playing) {
        if (frameCount == 0) return 0xFF;  // a looped unit without frames has nothing to show
        // Only a looped unit gets here past its last frame, as the play-once case has returned
        // above. With 3 frames, 3 becomes 0.
        if (frame >= frameCount) frame = 0;
        const unsigned long k = frame;
        QelRect before = EmptyRect();
        bool narrowed = false;
        if (compositor) {
            // A frame that shows the picture already shown, where it is shown, changes nothing.
            if (QelSprite* s = compositor->GetSpritePtr(sprite);
                s && s->GetSource().object == framePics[k].object && s->GetSource().object &&
                s->GetX() == baseX + OffsetX(k) && s->GetY() == baseY + OffsetY(k)) {
                // The tick still uses up the frame, so repeated pictures keep their share of the
                // timing.
                frame = k + 1;
                if (changed) *changed = EmptyRect();
                return 1;
            }
            // The old rectangle has to be taken before the picture and position change, or the
            // area the sprite leaves would not be repainted.
            compositor->ReceiveSpriteRect(sprite, &before);
            // A frame shown where the one before it was shown changes only where their pictures
            // differ, when that is known. The picture change keeps the old rectangle as the last
            // one; the moves then keep it.
            const QelSprite* s = compositor->GetSpritePtr(sprite);
            if (parts && s && s->GetX() == baseX + OffsetX(k) && s->GetY() == baseY + OffsetY(k))
                narrowed = compositor->ChangePicBlockInPlace(sprite, framePics[k], *parts);
            else
                compositor->ChangePicBlock(sprite, framePics[k]);
            if (QelSprite* s = compositor->GetSpritePtr(sprite)) {
                s->SetX(baseX + OffsetX(k));
                s->SetY(baseY + OffsetY(k));
            }
        }
        frame = k + 1;
        QelRect after = EmptyRect();
        if (compositor && (changed || (parts && !narrowed))) compositor->ReceiveSpriteRect(sprite, &after);
        if (changed) *changed = Bound(before, after);
        // When the change was narrowed, the compositor has been handed `parts` already. Otherwise
        // the whole area is added: x from 10 to 19 before and 15 to 24 after gives 10 to 24.
        if (parts && !narrowed) AddArea(*parts, Bound(before, after));
        return 1;
    }
    // Reached only after a play-once unit has ended: the area of its last frame is reported once
    // more, then the run goes quiet.
    finishing = 0;
    QelRect last = EmptyRect();
    if (compositor && (changed || parts)) compositor->ReceiveSpriteRect(sprite, &last);
    if (changed) *changed = last;
    if (parts) AddArea(*parts, last);
    return 0;
}

// Only forgets the sprite handle and leaves the compositor alone, so the sprite must be removed
// beforehand, as Close does.
void QelAnimSet::QelAnimUnitRun::Reset() {
    framePics.reset();
    framePicIndex.reset();
    frameCount = 0;
    sprite.Reset();
    frame = 0;
    finishing = 0;
    playing = 0;
    baseX = 0;
    baseY = 0;
    unit = nullptr;
}

// --- the set ----------------------------------------------------------------------------------

QelAnimSet::QelAnimSet() : picTypeName(PicTypeName) {}

QelAnimSet::~QelAnimSet() { Close(); }

bool QelAnimSet::OpenFile(QelFile& in) const { return !fileName.IsEmpty() && in.Open(fileName, QelFile::modeRead); }

// The new file is opened before the old one is closed, so a path that cannot be opened leaves the
// current set in place. A bad directory, however, leaves the set closed.
bool QelAnimSet::Open(const char* path, long flag) {
    QelFile in;
    if (!path || !in.Open(path, QelFile::modeRead)) return false;
    Close();
    // Set after Close, which clears the name. Units and pictures are later read by reopening the
    // file under it.
    fileName = QelString(path);
    if (!ReadDirectory(in, flag)) {
        Close();
        return false;
    }
    return true;
}

bool QelAnimSet::ReadDirectory(QelFile& in, long flag) {
    openFlag = flag;
    unsigned char header[HeaderBytes];
    if (!ReadExact(in, header, HeaderBytes) || std::memcmp(header, FileTag, sizeof FileTag) != 0) return false;
    std::memcpy(tag, header, sizeof tag);
    version = ReadLE32(header + 4);
    secondWord = ReadLE32(header + 8);
    // With this flag the file itself chooses how its units are loaded, through the fourth word of
    // its header.
    if (flag == OpenByFile) openFlag = ReadS32(header + 12);

    // A picture may be missing from the file (it then stays 0 x 0), so only its offset counts.
    if (!ReadWordTable(in, picOffsets, 0)) return false;
    picHandles.assign(picOffsets.size(), QelGuider());
    picUseCounts.assign(picOffsets.size(), 0);
    // Every unit reachable by name has a record of its own: header and frame count.
    if (!ReadWordTable(in, unitOffsets, UnitHeaderBytes + 4)) return false;
    // The table gets its final size here. Runs keep pointers to its elements, so it must not grow
    // or shrink while a run exists.
    units.resize(unitOffsets.size());
    // The link gives a unit the picture count to check its frames against and the active count to
    // lower when it ends.
    for (QelAnimUnit& unit : units) unit.set = this;

    if (openFlag == OpenAll) {
        // The units follow the directory in table order.
        for (QelAnimUnit& unit : units) {
            if (!unit.Create(in)) return false;
            switch (unit.ReadTables(in)) {
                case QelAnimUnit::TablesRead::Loaded: break;
                // All of the unit's bytes have been read by then, so the next unit still starts at
                // the right place. The emptied slot stays, which keeps units and offsets in step.
                case QelAnimUnit::TablesRead::BadPicture: unit = QelAnimUnit(); unit.set = this; break;
                case QelAnimUnit::TablesRead::Damaged: return false;
            }
        }
    } else if (openFlag == OpenOnDemand) {
        // A header outside the file leaves its unit empty; CreateAnim refuses it again.
        for (size_t i = 0; i < units.size(); ++i) ReadUnitAt(in, units[i], unitOffsets[i]);
    }
    return true;
}

// On success the file stands just behind the header, where the frame tables begin; callers go on
// reading from there.
bool QelAnimSet::ReadUnitAt(QelFile& in, QelAnimUnit& unit, uint32_t offset) {
    return in.Seek(static_cast<long>(offset), QelFile::seekBegin, 1) && unit.Create(in);
}

// Sprites go before the pictures they show, and runs before the units they point to. The
// compositor pointer stays, so the set can be opened again.
void QelAnimSet::Close() {
    for (auto& run : runs) {
        if (compositor && run->sprite.IsValid()) compositor->RemoveSprite(run->sprite);
        run->Reset();
    }
    runs.clear();
    actAnimNum = 0;
    units.clear();
    if (compositor)
        for (QelGuider& pic : picHandles)
            if (pic.IsValid()) compositor->RemovePic(pic);
    picHandles.clear();
    picUseCounts.clear();
    keptPictures.Clear();
    picOffsets.clear();
    unitOffsets.clear();
    std::memset(tag, 0, sizeof tag);
    version = 0;
    secondWord = 0;
    fileName = QelString();
}

void QelAnimSet::SetOffScreenBufferPtr(QelOffScreenBuffer* buffer) {
    compositor = buffer;
    // Each run holds its own copy of the pointer, so changing only the set's would leave existing
    // runs drawing to the former buffer.
    for (auto& run : runs) run->compositor = buffer;
}

// Names are compared exactly, and the first of two equal names wins.
long QelAnimSet::FindIndex(const char* name) const {
    if (!name) return -1;
    for (size_t i = 0; i < units.size(); ++i)
        if (std::strcmp(units[i].name, name) == 0) return static_cast<long>(i);
    return -1;
}

bool QelAnimSet::LoadUnit(unsigned long i) {
    if (i >= units.size()) return false;
    QelFile in;
    return OpenFile(in) && ReadUnitAt(in, units[i], unitOffsets[i]) && units[i].Load(in);
}

// Does nothing while a run uses the unit, because the run looks up its frame offsets there at
// every tick.
void QelAnimSet::UnloadUnit(unsigned long i) {
    if (i >= units.size()) return;
    for (const auto& run : runs)
        if (run->unit == &units[i]) return;
    units[i].Destroy();
}

bool QelAnimSet::ReadPicture(unsigned long i, QelPicBlock& picture) const {
    QelFile in;
    if (i >= picOffsets.size() || !OpenFile(in)) return false;
    if (!in.Seek(static_cast<long>(picOffsets[i]), QelFile::seekBegin, 1)) return false;
    return picture.Load(picTypeName, in) > 0;
}

// Needs the compositor to be set and `in` to be open. Uses are counted per frame, not per
// animation: a unit showing picture 4 in frames 0 and 2 adds two, and RemoveRun gives both back.
QelGuider QelAnimSet::SharePicture(QelFile& in, uint32_t picture) {
    if (picture >= picHandles.size()) return QelGuider();
    QelGuider& shared = picHandles[picture];
    // A picture the file cannot supply stays 0 x 0: the dispatcher refuses it and reads nothing.
    if (!shared.IsValid()) {
        // A picture read before comes from its kept copy, with its run form, while the file is
        // unchanged: scenes show the same frames again and again.
        shared = compositor->CreatePic(QelGuider());
        // The picture is created empty and filled in place. If neither source supplies it the
        // handle stays valid, so later frames share the empty picture.
        QelPicBlock* pic = compositor->GetPicBlockPtr(shared);
        if (!keptPictures.Serve(fileName, picture, pic) && in.Seek(static_cast<long>(picOffsets[picture]), QelFile::seekBegin, 1) &&
            pic->Load(picTypeName, in) > 0)
            keptPictures.Note(picture, pic);
    }
    ++picUseCounts[picture];
    return shared;
}

void QelAnimSet::ReleasePicture(uint32_t picture) {
    // A count already at 0 must not be lowered, as an extra release would wrap it.
    if (picture >= picUseCounts.size() || picUseCounts[picture] == 0) return;
    if (--picUseCounts[picture] == 0 && compositor && picHandles[picture].IsValid())
        compositor->RemovePic(picHandles[picture]);
}

// Builds a run that is hidden and not yet playing; ActiveAnim starts it. Several runs of one unit
// may exist, each with its own position and frame. Failure gives an empty handle.
QelGuider QelAnimSet::CreateAnim(const char* name) {
    const long index = FindIndex(name);
    QelFile in;
    if (index < 0 || !compositor || !OpenFile(in)) return QelGuider();
    QelAnimUnit& unit = units[index];
    // The header is read again even if it is known, because that leaves the file at the frame
    // tables.
    if (!ReadUnitAt(in, unit, unitOffsets[index]) || !unit.Load(in)) return QelGuider();

    auto run = std::make_unique<QelAnimUnitRun>();
    const unsigned long n = unit.GetFrameNum();
    run->framePics = std::make_unique<QelGuider[]>(n);
    run->framePicIndex = std::make_unique<uint32_t[]>(n);
    run->frameCount = n;
    for (unsigned long k = 0; k < n; ++k) {
        run->framePicIndex[k] = static_cast<uint32_t>(unit.framePic[k]);
        run->framePics[k] = SharePicture(in, run->framePicIndex[k]);
    }
    in.Close();

    run->unit = &unit;
    run->compositor = compositor;
    run->baseX = unit.baseX;
    run->baseY = unit.baseY;
    // A unit without frames still gets a sprite, with no picture, so the other calls work on it
    // alike.
    run->sprite = compositor->CreateSprite(n > 0 ? run->framePics[0] : QelGuider(), unit.z);
    run->PlaceAt(0);
    compositor->SetSpriteVisible(run->sprite, false);

    QelGuider handle;
    // The handle is the run's address. The vector owns runs through pointers, so the address holds
    // while others are added or removed.
    handle.object = run.get();
    runs.push_back(std::move(run));
    return handle;
}

// The handle is only compared with the live runs and not followed, so one that matches none gives
// null and the callers refuse it.
QelAnimSet::QelAnimUnitRun* QelAnimSet::RunOf(const QelGuider& anim) const {
    if (!anim.object) return nullptr;
    for (const auto& run : runs)
        if (run.get() == anim.object) return run.get();
    return nullptr;
}

void QelAnimSet::RemoveRun(QelAnimUnitRun* run) {
    if (run->playing) --actAnimNum;
    if (run->compositor && run->sprite.IsValid()) run->compositor->RemoveSprite(run->sprite);
    // Released only after the sprite is gone, since the last release removes the picture from the
    // compositor.
    for (unsigned long k = 0; k < run->frameCount; ++k) ReleasePicture(run->framePicIndex[k]);
    QelAnimUnit* unit = run->unit;
    const bool unitStillRuns = std::any_of(runs.begin(), runs.end(), [&](const auto& other) {
        return other.get() != run && other->unit == unit;
    });
    // Runs of the same unit share its frame tables, so they are freed with the last of them.
    if (unit && !unitStillRuns) unit->Destroy();
    // Erasing deletes the run, so `run` must not be used after this.
    runs.erase(std::find_if(runs.begin(), runs.end(), [&](const auto& r) { return r.get() == run; }));
}

bool QelAnimSet::DestroyAnim(QelGuider& anim) {
    QelAnimUnitRun* run = RunOf(anim);
    if (!run) return false;
    RemoveRun(run);
    anim.Reset();
    return true;
}

// Starts from the first frame, also when already playing; the count rises only for a run that was
// not.
bool QelAnimSet::ActiveAnim(const QelGuider& anim) {
    QelAnimUnitRun* run = RunOf(anim);
    if (!run) return false;
    if (!run->playing) ++actAnimNum;
    run->playing = 1;
    run->frame = 0;
    // Shows frame 0 before the sprite becomes visible, so the picture from an earlier play does
    // not appear. A play-once unit without frames ends right here, and this call takes the count
    // back down.
    run->TimerClick(nullptr);
    if (run->compositor) run->compositor->SetSpriteVisible(run->sprite, true);
    return true;
}

bool QelAnimSet::DeactiveAnim(const QelGuider& anim) {
    QelAnimUnitRun* run = RunOf(anim);
    if (!run) return false;
    if (run->playing) --actAnimNum;
    run->playing = 0;
    run->finishing = 0;
    if (run->compositor) run->compositor->SetSpriteVisible(run->sprite, false);
    return true;
}

// The frame and the visible sprite are kept, so ResumeAnim carries on where it stopped. While
// paused the run is not counted as active.
bool QelAnimSet::PauseAnim(const QelGuider& anim) {
    QelAnimUnitRun* run = RunOf(anim);
    if (!run || !run->playing) return false;
    --actAnimNum;
    run->playing = 0;
    return true;
}

bool QelAnimSet::ResumeAnim(const QelGuider& anim) {
    QelAnimUnitRun* run = RunOf(anim);
    if (!run || run->playing) return false;
    ++actAnimNum;
    run->playing = 1;
    return true;
}

// Only rewinds; the picture on show stays until the next tick.
bool QelAnimSet::ResetAnim(const QelGuider& anim) {
    QelAnimUnitRun* run = RunOf(anim);
    if (!run) return false;
    run->frame = 0;
    return true;
}

unsigned char QelAnimSet::IsAnimActive(const QelGuider& anim) const {
    const QelAnimUnitRun* run = RunOf(anim);
    // An unknown handle gives 0xFF, which is nonzero too, so a plain truth test would take it for
    // playing.
    return run ? run->playing : 0xFF;
}

// Changes visibility only: a hidden run that is playing keeps advancing.
bool QelAnimSet::ShowAnim(const QelGuider& anim, unsigned char flag) {
    QelAnimUnitRun* run = RunOf(anim);
    if (!run) return false;
    if (run->compositor && run->sprite.IsValid()) run->compositor->SetSpriteVisible(run->sprite, flag != 0);
    return true;
}

bool QelAnimSet::MoveAnim(const QelGuider& anim, long x, long y, unsigned char redraw) {
    QelAnimUnitRun* run = RunOf(anim);
    if (!run) return false;
    run->baseX = x;
    run->baseY = y;
    // `frame` is the next frame, so the one on show is one less: at 3, the offsets of frame 2
    // apply.
    run->PlaceAt(run->frame > 0 ? run->frame - 1 : 0);
    if (redraw && run->compositor) run->compositor->RedrawSprite(run->sprite, false);
    return true;
}

QelGuider* QelAnimSet::GetSprite(const QelGuider& anim) {
    QelAnimUnitRun* run = RunOf(anim);
    // Points into the run itself, so it is valid only until the animation is destroyed or the set
    // closed.
    return run ? &run->sprite : nullptr;
}

// Without redraw only playing runs advance; an ended run keeps its closing report for the next
// tick that does redraw.
void QelAnimSet::TimerClick(bool redraw) {
    if (!redraw) {
        for (auto& run : runs)
            if (run->playing) run->TimerClick(nullptr);
        return;
    }
    // The areas the runs changed, each repainted once.
    changedAreas.Clear();
    for (auto& run : runs) {
        if (!run->playing && !run->finishing) continue;
        run->TimerClick(nullptr, &changedAreas);
    }
    // The runs have advanced by now; without a compositor only the painting is left out.
    if (!compositor) return;
    for (const QelAreaList::Area& a : changedAreas.Areas())
        compositor->Redraw(QelRect(a.left, a.top, a.right, a.bottom), false, false);
}
