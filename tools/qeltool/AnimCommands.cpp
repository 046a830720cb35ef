// qeltool anim list|extract|build: animation sets to PNGs plus manifest.json and back.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "qel/anim/QelAnimSet.h"
#include "qel/anim/QelAnimSetWriter.h"
#include "qel/image/QelPicBlock.h"
#include "qel/platform/TextCodec.h"
#include "qel/util/AtomicFile.h"
#include "tools/qeltool/Commands.h"
#include "tools/qeltool/ToolFiles.h"

namespace qeltool {

namespace {

constexpr const char* ManifestKind = "animations";

struct PlayModeName {
    long mode;
    const char* name;
};
constexpr PlayModeName PlayModeNames[] = {
    {QelAnimSet::PlayOnce, "once"},
    {QelAnimSet::PlayLoop, "loop"},
};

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

// Opens the set with its stored open mode and reads every unit's frame tables.
int OpenSet(const std::string& path, QelAnimSet& set)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return Refuse(path + ": no such file");
    if (!set.Open(path.c_str(), QelAnimSet::OpenByFile))
        return Refuse(path + ": not an animation set, or its directory is damaged");
    for (unsigned long i = 0; i < set.GetUnitNum(); ++i)
        if (!set.LoadUnit(i))
            return Refuse(path + ": unit " + std::to_string(i) + " is damaged");
    return 0;
}

std::string ImageFileName(unsigned long index)
{
    char name[32];
    std::snprintf(name, sizeof name, "pic%04lu.png", index);
    return name;
}

int List(const std::string& path)
{
    QelAnimSet set;
    if (int status = OpenSet(path, set))
        return status;
    for (unsigned long i = 0; i < set.GetUnitNum(); ++i) {
        const QelAnimSet::QelAnimUnit& unit = *set.GetUnit(i);
        std::printf("%lu\t%s\t%s\t%ld,%ld\t%ld\t%lu", i,
                    qel::platform::Big5ToUtf8(unit.GetName()).c_str(),
                    PlayModeText(unit.GetPlayMode()).c_str(), unit.GetBaseX(), unit.GetBaseY(),
                    unit.GetZ(), unit.GetFrameNum());
        for (unsigned long k = 0; k < unit.GetFrameNum(); ++k)
            std::printf("%s%ld@%ld,%ld", k ? " " : "\t", unit.GetFramePic(k), unit.GetFrameX(k),
                        unit.GetFrameY(k));
        std::printf("\n");
    }
    return 0;
}

int Extract(const std::string& path, const std::string& dir)
{
    QelAnimSet set;
    if (int status = OpenSet(path, set))
        return status;
    std::vector<std::unique_ptr<QelPicBlock>> pictures;
    for (unsigned long i = 0; i < set.GetPicNum(); ++i) {
        auto picture = std::make_unique<QelPicBlock>();
        if (!set.ReadPicture(i, *picture))
            return Refuse(path + ": picture " + std::to_string(i) + " is damaged");
        pictures.push_back(std::move(picture));
    }
    std::string error;
    if (!MakeDirectory(dir, &error))
        return Refuse(error);

    JsonValue manifest = JsonValue::Object();
    manifest.Set("kind", JsonValue::String(ManifestKind));
    manifest.Set("openMode", JsonValue::Number(set.GetOpenFlag()));
    manifest.Set("secondWord", JsonValue::Number(set.GetSecondWord()));
    JsonValue& pictureList = manifest.Set("pictures", JsonValue::Array());
    for (unsigned long i = 0; i < pictures.size(); ++i) {
        JsonValue entry = JsonValue::Object();
        if (!SaveEntryPicture(dir, ImageFileName(i), *pictures[i], entry, &error))
            return Refuse(error);
        pictureList.Push(std::move(entry));
    }
    JsonValue& unitList = manifest.Set("units", JsonValue::Array());
    for (unsigned long i = 0; i < set.GetUnitNum(); ++i) {
        const QelAnimSet::QelAnimUnit& unit = *set.GetUnit(i);
        JsonValue entry = JsonValue::Object();
        DescribeName(unit.GetName(), entry);
        entry.Set("playMode", PlayModeValue(unit.GetPlayMode()));
        entry.Set("baseX", JsonValue::Number(unit.GetBaseX()));
        entry.Set("baseY", JsonValue::Number(unit.GetBaseY()));
        entry.Set("depth", JsonValue::Number(unit.GetZ()));
        JsonValue& frames = entry.Set("frames", JsonValue::Array());
        for (unsigned long k = 0; k < unit.GetFrameNum(); ++k) {
            JsonValue frame = JsonValue::Array();
            frame.Push(JsonValue::Number(unit.GetFramePic(k)));
            frame.Push(JsonValue::Number(unit.GetFrameX(k)));
            frame.Push(JsonValue::Number(unit.GetFrameY(k)));
            frames.Push(std::move(frame));
        }
        unitList.Push(std::move(entry));
    }
    if (!WriteManifest(dir, manifest, &error))
        return Refuse(error);
    return 0;
}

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
    long openMode = QelAnimSet::OpenOnDemand, secondWord = 0;
    if (manifest.Find("openMode") && !ReadInt(manifest, "openMode", openMode))
        return Refuse(where + "\"openMode\" is not a number");
    if (manifest.Find("secondWord") &&
        (!ReadInt(manifest, "secondWord", secondWord) || secondWord < 0 ||
         secondWord > long(UINT32_MAX)))
        return Refuse(where + "\"secondWord\" is not a 32-bit number");
    writer.SetDefaultOpenMode(openMode);
    writer.SetSecondWord(uint32_t(secondWord));

    long index = 0;
    for (const JsonValue& entry : pictureList->GetItems()) {
        const std::string at = where + "picture " + std::to_string(index++) + ": ";
        if (!entry.IsObject())
            return Refuse(at + "not an object");
        QelPicBlock picture;
        if (!LoadEntryPicture(dir, entry, picture, &error))
            return Refuse(at + error);
        writer.AddPicture(picture);
    }
    index = 0;
    for (const JsonValue& entry : unitList->GetItems()) {
        const std::string at = where + "unit " + std::to_string(index++) + ": ";
        if (!entry.IsObject())
            return Refuse(at + "not an object");
        std::string name;
        if (!EntryName(entry, name, &error))
            return Refuse(at + error);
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
            frames.push_back({long(v[0].GetNumber()), long(v[1].GetNumber()),
                              long(v[2].GetNumber())});
        }
        if (!writer.AddUnit(QelString(name.data(), int(name.size())), playMode, baseX, baseY,
                            depth, frames))
            return Refuse(at + writer.GetError());
    }
    const bool written = qel::util::WriteFileAtomicallyFrom(path, writer, &error);
    return written ? 0 : Refuse(error);
}

}  // namespace

int AnimCommand(const Args& args)
{
    if (args.size() == 2 && args[0] == "list")
        return List(args[1]);
    if (args.size() == 3 && args[0] == "extract")
        return Extract(args[1], args[2]);
    if (args.size() == 3 && args[0] == "build")
        return Build(args[1], args[2]);
    return Usage();
}

}  // namespace qeltool
