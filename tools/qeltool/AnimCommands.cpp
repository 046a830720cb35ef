// qeltool anim list|extract|build: animation sets to PNGs plus manifest.json and back.
//
// Unit records and picture payloads may be named many times over, so units are read one at a
// time and let go of, and an aliased picture is read and written once.
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "qel/anim/QelAnimSet.h"
#include "qel/anim/QelAnimSetWriter.h"
#include "qel/image/QelPicBlock.h"
#include "qel/util/AtomicFile.h"
#include "tools/qeltool/Commands.h"
#include "tools/qeltool/ManifestStream.h"
#include "tools/qeltool/ToolFiles.h"

namespace qeltool {

namespace {

// Prints an animation set as text, unpacks it into a directory of images with a manifest, or packs
// such a directory into a set again. List and Extract both go through OpenSet, which tries every
// unit first, and then load the units again one by one through UnitReading. Extract and Build
// share the manifest's layout: frames name pictures by their position in the "pictures" list, so
// that list keeps one entry for each picture number, aliases included. A step that fails ends the
// command with the status from Refuse.
constexpr const char* ManifestKind = "animations";

struct PlayModeName {
    long mode;
    const char* name;
};
// Read in both directions: PlayModeValue looks up the name for a number and PlayModeOf the number
// for a name, so a mode added here is known to listing, extracting and building alike.
constexpr PlayModeName PlayModeNames[] = {
    {QelAnimSet::PlayOnce, "once"},
    {QelAnimSet::PlayLoop, "loop"},
};

// A mode without a name is kept as its number, which PlayModeOf accepts, so an unusual value
// survives extracting and building.
JsonValue PlayModeValue(long mode)
{
    for (const auto& m : PlayModeNames)
        if (m.mode == mode)
            return JsonValue::String(m.name);
    return JsonValue::Number(mode);
}

std::string PlayModeText(long mode)
{
    const JsonValue v = PlayModeValue(mode);
    return v.IsString() ? v.GetString() : std::to_string(mode);
}

// Takes any number as it is, but a string only if it matches a name in the table exactly. A
// missing value or another type gives false and leaves mode untouched.
bool PlayModeOf(const JsonValue* v, long& mode)
{
    if (v && v->IsNumber()) {
        mode = long(v->GetNumber());
        return true;
    }
    if (v && v->IsString())
        for (const auto& m : PlayModeNames)
            if (v->GetString() == m.name) {
                mode = m.mode;
                return true;
            }
    return false;
}

// Reads unit i's frame tables while it is in use and frees them after, unless the set was
// opened with all its units read (those lie apart in the file, so they are bounded by it).
class UnitReading {
public:
    UnitReading(QelAnimSet& set, unsigned long i) : set(set), index(i), read(set.LoadUnit(i)) {}
    // Unloading happens even when the load failed, and on every way out of the caller's scope,
    // early returns included.
    ~UnitReading()
    {
        if (set.GetOpenFlag() != QelAnimSet::OpenAll)
            set.UnloadUnit(index);
    }
    // A copy would unload the same unit a second time, and could do so while the other object is
    // still in use.
    UnitReading(const UnitReading&) = delete;
    UnitReading& operator=(const UnitReading&) = delete;

    bool IsRead() const { return read; }
    // Call this only after IsRead has returned true. The reference must not be used once this
    // object is gone, since the destructor may free the unit's frame tables.
    const QelAnimSet::QelAnimUnit& Unit() const { return *set.GetUnit(index); }

private:
    QelAnimSet& set;
    unsigned long index;
    bool read;
};

// Opens the set with its stored open mode and checks that every unit's frame tables read.
int OpenSet(const std::string& path, QelAnimSet& set)
{
    // With an error code passed in, a path that cannot be examined counts as no regular file
    // instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return Refuse(path + ": no such file");
    if (!set.Open(path.c_str(), QelAnimSet::OpenByFile))
        return Refuse(path + ": not an animation set, or its directory is damaged");
    // The temporary reading ends with the condition, so unless the set was opened with all its
    // units, each unit is let go of before the next one loads.
    for (unsigned long i = 0; i < set.GetUnitNum(); ++i)
        if (!UnitReading(set, i).IsRead())
            return Refuse(path + ": unit " + std::to_string(i) + " is damaged");
    return 0;
}

// The number is padded to four digits but not cut: 7 gives pic0007.png and 12345 gives
// pic12345.png. Even a 20-digit index needs only 28 bytes with the terminator, so the buffer is
// large enough.
std::string ImageFileName(unsigned long index)
{
    char name[32];
    std::snprintf(name, sizeof name, "pic%04lu.png", index);
    return name;
}

// Prints one line for each unit, its fields separated by tabs: index, name, play mode, base
// position, depth, frame count and frames.
int List(const std::string& path)
{
    QelAnimSet set;
    if (int status = OpenSet(path, set))
        return status;
    for (unsigned long i = 0; i < set.GetUnitNum(); ++i) {
        const UnitReading reading(set, i);
        // OpenSet may have unloaded the unit after its check, so this is a fresh load that can
        // still fail, for instance if the file has changed in between.
        if (!reading.IsRead())
            return Refuse(path + ": unit " + std::to_string(i) + " is damaged now");
        const QelAnimSet::QelAnimUnit& unit = reading.Unit();
        std::printf("%lu\t%s\t%s\t%ld,%ld\t%ld\t%lu", i, PrintableName(unit.GetName()).c_str(),
                    PlayModeText(unit.GetPlayMode()).c_str(), unit.GetBaseX(), unit.GetBaseY(),
                    unit.GetZ(), unit.GetFrameNum());
        // Each frame is picture@x,y; a tab sets the first apart from the count and spaces separate
        // the rest. Two frames could print as "5@0,0 6@4,0". A unit without frames ends its line
        // at the count.
        for (unsigned long k = 0; k < unit.GetFrameNum(); ++k)
            std::printf("%s%ld@%ld,%ld", k ? " " : "\t", unit.GetFramePic(k), unit.GetFrameX(k),
                        unit.GetFrameY(k));
        std::printf("\n");
    }
    return 0;
}

JsonValue UnitEntry(const QelAnimSet::QelAnimUnit& unit)
{
    JsonValue entry = JsonValue::Object();
    DescribeName(unit.GetName(), entry);
    entry.Set("playMode", PlayModeValue(unit.GetPlayMode()));
    entry.Set("baseX", JsonValue::Number(unit.GetBaseX()));
    entry.Set("baseY", JsonValue::Number(unit.GetBaseY()));
    entry.Set("depth", JsonValue::Number(unit.GetZ()));
    // Set hands back the array stored inside entry, so the frames pushed below land in the entry
    // itself. Each is [picture, x, y], the order in which Build reads them.
    JsonValue& frames = entry.Set("frames", JsonValue::Array());
    for (unsigned long k = 0; k < unit.GetFrameNum(); ++k) {
        JsonValue frame = JsonValue::Array();
        frame.Push(JsonValue::Number(unit.GetFramePic(k)));
        frame.Push(JsonValue::Number(unit.GetFrameX(k)));
        frame.Push(JsonValue::Number(unit.GetFrameY(k)));
        frames.Push(std::move(frame));
    }
    return entry;
}

int Extract(const std::string& path, const std::string& dir)
{
    QelAnimSet set;
    if (int status = OpenSet(path, set))
        return status;
    // Every payload is read once before anything is written, so a damaged set leaves no half
    // output; then each is read again, written and let go of.
    std::unordered_map<unsigned long, bool> checked;
    for (unsigned long i = 0; i < set.GetPicNum(); ++i) {
        // emplace reports false for an offset seen before. With pictures 0, 1 and 2 at offsets
        // 100, 200 and 100, picture 2 is skipped because picture 0 already covered its payload.
        if (!checked.emplace(set.GetPicOffset(i), true).second)
            continue;
        QelPicBlock picture;
        if (PictureRead result = ReadSetPicture(set, i, picture); result != PictureRead::Read)
            return Refuse(path + ": picture " + std::to_string(i) + " " +
                          PictureReadProblem(result));
    }
    std::string error;
    // The directory is made only after all the checks, so a damaged set does not leave even an
    // empty one behind.
    if (!MakeDirectory(dir, &error))
        return Refuse(error);

    // The callback fills the manifest piece by piece. When it returns false it has put the reason
    // in *why, which is reported below through error.
    const bool written = WriteManifestStream(
        dir,
        [&](ManifestStream& manifest, std::string* why) {
            manifest.Member("kind", JsonValue::String(ManifestKind));
            manifest.Member("openMode", JsonValue::Number(set.GetOpenFlag()));
            manifest.Member("secondWord", JsonValue::Number(set.GetSecondWord()));
            manifest.BeginList("pictures");
            std::unordered_map<unsigned long, JsonValue> savedAt;  // payload offset -> image
            for (unsigned long i = 0; i < set.GetPicNum(); ++i) {
                const unsigned long offset = set.GetPicOffset(i);
                auto saved = savedAt.find(offset);
                if (saved == savedAt.end()) {
                    QelPicBlock picture;
                    if (PictureRead result = ReadSetPicture(set, i, picture);
                        result != PictureRead::Read) {
                        *why = path + ": picture " + std::to_string(i) + " " +
                               PictureReadProblem(result) + " now";
                        return false;
                    }
                    JsonValue image = JsonValue::Object();
                    // The file takes the number of the first picture that uses the payload. If
                    // pictures 0 and 2 share an offset, both entries name pic0000.png and the
                    // numbering skips pic0002.png.
                    if (!SaveEntryPicture(dir, ImageFileName(i), picture, image, why))
                        return false;
                    saved = savedAt.emplace(offset, std::move(image)).first;
                }
                // Written for every picture number, aliases too: leaving one out would shift the
                // later entries, and the frames would point at the wrong pictures.
                manifest.Item(saved->second);
            }
            manifest.EndList();
            manifest.BeginList("units");
            for (unsigned long i = 0; i < set.GetUnitNum(); ++i) {
                const UnitReading reading(set, i);
                if (!reading.IsRead()) {
                    *why = path + ": unit " + std::to_string(i) + " is damaged now";
                    return false;
                }
                manifest.Item(UnitEntry(reading.Unit()));
            }
            manifest.EndList();
            return true;
        },
        &error);
    return written ? 0 : Refuse(error);
}

// Gives false both for a missing member and for one that is not a number, leaving out unchanged.
// Callers with an optional member therefore look for it first.
bool ReadInt(const JsonValue& object, const char* key, long& out)
{
    const JsonValue* v = object.Find(key);
    if (!v || !v->IsNumber())
        return false;
    out = long(v->GetNumber());
    return true;
}

int Build(const std::string& dir, const std::string& path)
{
    JsonValue manifest;
    std::string error;
    if (!ReadManifest(dir, ManifestKind, manifest, &error))
        return Refuse(error);
    const std::string where = dir + "/manifest.json: ";
    const JsonValue* pictureList = manifest.Find("pictures");
    const JsonValue* unitList = manifest.Find("units");
    if (!pictureList || !pictureList->IsArray() || !unitList || !unitList->IsArray())
        return Refuse(where + "\"pictures\" and \"units\" must be lists");

    QelAnimSetWriter writer;
    // These defaults stand when the manifest lacks the member; a member that is present but not a
    // number is refused rather than replaced by the default.
    long openMode = QelAnimSet::OpenOnDemand, secondWord = 0;
    if (manifest.Find("openMode") && !ReadInt(manifest, "openMode", openMode))
        return Refuse(where + "\"openMode\" is not a number");
    if (manifest.Find("secondWord") &&
        (!ReadInt(manifest, "secondWord", secondWord) || secondWord < 0 ||
         secondWord > long(UINT32_MAX)))
        return Refuse(where + "\"secondWord\" is not a 32-bit number");
    writer.SetDefaultOpenMode(openMode);
    writer.SetSecondWord(uint32_t(secondWord));

    // Entries describing the same image the same way share one stored picture.
    std::map<std::string, long> byImage;
    // Advances for aliases as well, as it is raised before the entry is examined, so an error
    // message gives the entry's true position in the list, counted from 0.
    long index = 0;
    for (const JsonValue& entry : pictureList->GetItems()) {
        const std::string at = where + "picture " + std::to_string(index++) + ": ";
        if (!entry.IsObject())
            return Refuse(at + "not an object");
        const std::string key = ImageDescriptionKey(entry);
        // A repeated description is not loaded again. The map keeps the number AddPicture returned
        // for the first one, and the alias is made from that number.
        if (auto first = byImage.find(key); first != byImage.end()) {
            writer.AddPictureAlias(first->second);
            continue;
        }
        QelPicBlock picture;
        if (!LoadEntryPicture(dir, entry, picture, &error))
            return Refuse(at + error);
        byImage.emplace(key, writer.AddPicture(picture));
    }
    index = 0;
    for (const JsonValue& entry : unitList->GetItems()) {
        const std::string at = where + "unit " + std::to_string(index++) + ": ";
        if (!entry.IsObject())
            return Refuse(at + "not an object");
        std::string name;
        if (!EntryName(entry, name, &error))
            return Refuse(at + error);
        // Left unset here: each is filled by the checks below, or the function returns before
        // using it.
        long playMode, baseX, baseY, depth;
        if (!PlayModeOf(entry.Find("playMode"), playMode))
            return Refuse(at + "\"playMode\" must be \"once\", \"loop\" or a number");
        if (!ReadInt(entry, "baseX", baseX) || !ReadInt(entry, "baseY", baseY) ||
            !ReadInt(entry, "depth", depth))
            return Refuse(at + "\"baseX\", \"baseY\" and \"depth\" must be numbers");
        const JsonValue* frameList = entry.Find("frames");
        if (!frameList || !frameList->IsArray())
            return Refuse(at + "\"frames\" is not a list");
        std::vector<QelAnimSetWriter::Frame> frames;
        for (const JsonValue& f : frameList->GetItems()) {
            const auto& v = f.GetItems();
            if (!f.IsArray() || v.size() != 3 || !v[0].IsNumber() || !v[1].IsNumber() ||
                !v[2].IsNumber())
                return Refuse(at + "a frame must be [picture, x, y]");
            // [5, -3, 12] becomes a frame that shows picture 5 at x = -3, y = 12.
            frames.push_back({long(v[0].GetNumber()), long(v[1].GetNumber()),
                              long(v[2].GetNumber())});
        }
        // Units come after all the pictures, so every picture number a frame can name has been
        // handed out by now. What the writer rejects is reported with the unit's position.
        if (!writer.AddUnit(QelString(name.data(), int(name.size())), playMode, baseX, baseY,
                            depth, frames))
            return Refuse(at + writer.GetError());
    }
    // The target path is first touched here, so a manifest refused above leaves an existing file
    // as it was.
    const bool written = qel::util::WriteFileAtomicallyFrom(path, writer, &error);
    return written ? 0 : Refuse(error);
}

}  // namespace

int AnimCommand(const Args& args)
{
    return RunListExtractBuild(args, {List, Extract, Build});
}

}  // namespace qeltool
