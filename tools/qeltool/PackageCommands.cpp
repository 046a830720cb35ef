// qeltool pkg list|extract|build: picture packages to PNGs plus manifest.json and back.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "qel/image/QelDataGroup.h"
#include "qel/image/QelPackageWriter.h"
#include "qel/image/QelPicBlock.h"
#include "qel/platform/TextCodec.h"
#include "qel/util/AtomicFile.h"
#include "tools/qeltool/Commands.h"
#include "tools/qeltool/ToolFiles.h"

namespace qeltool {

namespace {

constexpr const char* ManifestKind = "pictures";

int OpenPackage(const std::string& path, QelPicGroup& package)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return Refuse(path + ": no such file");
    if (!package.Open(path.c_str()))
        return Refuse(path + ": not a picture package, or its directory is damaged");
    return 0;
}

std::string ImageFileName(unsigned long index)
{
    char name[32];
    std::snprintf(name, sizeof name, "%04lu.png", index);
    return name;
}

int List(const std::string& path)
{
    QelPicGroup package;
    if (int status = OpenPackage(path, package))
        return status;
    for (unsigned long i = 0; i < package.GetDataBlockNum(); ++i)
        std::printf("%lu\t%lu\t%s\n", i, package.GetDataOffset(i),
                    qel::platform::Big5ToUtf8(package.GetDataName(i)).c_str());
    return 0;
}

int Extract(const std::string& path, const std::string& dir)
{
    QelPicGroup package;
    if (int status = OpenPackage(path, package))
        return status;
    // Every block is read before anything is written, so a damaged package leaves no half output.
    const unsigned long count = package.GetDataBlockNum();
    std::vector<std::unique_ptr<QelPicBlock>> pictures;
    for (unsigned long i = 0; i < count; ++i) {
        auto picture = std::make_unique<QelPicBlock>();
        if (!ReadPackagePicture(package, i, *picture))
            return Refuse(path + ": block " + std::to_string(i) + " (" +
                          qel::platform::Big5ToUtf8(package.GetDataName(i)) +
                          ") is damaged");
        pictures.push_back(std::move(picture));
    }
    std::string error;
    if (!MakeDirectory(dir, &error))
        return Refuse(error);
    JsonValue manifest = JsonValue::Object();
    manifest.Set("kind", JsonValue::String(ManifestKind));
    JsonValue& list = manifest.Set("pictures", JsonValue::Array());
    for (unsigned long i = 0; i < count; ++i) {
        JsonValue entry = JsonValue::Object();
        DescribeName(package.GetDataName(i), entry);
        if (!SaveEntryPicture(dir, ImageFileName(i), *pictures[i], entry, &error))
            return Refuse(error);
        list.Push(std::move(entry));
    }
    if (!WriteManifest(dir, manifest, &error))
        return Refuse(error);
    return 0;
}

int Build(const std::string& dir, const std::string& path)
{
    JsonValue manifest;
    std::string error;
    if (!ReadManifest(dir, ManifestKind, manifest, &error))
        return Refuse(error);
    const JsonValue* list = manifest.Find("pictures");
    if (!list || !list->IsArray())
        return Refuse(dir + "/manifest.json: \"pictures\" is not a list");

    std::vector<std::unique_ptr<QelPicBlock>> pictures;
    QelPackageWriter writer = QelPackageWriter::ForPictures();
    for (const JsonValue& entry : list->GetItems()) {
        const std::string where =
            dir + "/manifest.json: picture " + std::to_string(pictures.size()) + ": ";
        if (!entry.IsObject())
            return Refuse(where + "not an object");
        std::string name;
        if (!EntryName(entry, name, &error))
            return Refuse(where + error);
        auto picture = std::make_unique<QelPicBlock>();
        if (!LoadEntryPicture(dir, entry, *picture, &error))
            return Refuse(where + error);
        if (!writer.Add(QelString(name.data(), int(name.size())), *picture))
            return Refuse(where + writer.GetError());
        pictures.push_back(std::move(picture));
    }
    const bool written = qel::util::WriteFileAtomicallyFrom(path, writer, &error);
    return written ? 0 : Refuse(error);
}

}  // namespace

int PackageCommand(const Args& args)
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
