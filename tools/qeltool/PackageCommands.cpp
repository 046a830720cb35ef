// qeltool pkg list|extract|build: picture packages to PNGs plus manifest.json and back.
//
// A directory may name one payload many times, so every command holds one picture at a time
// and an aliased payload is read, converted and written once: its entries share one image file
// on the way out and one payload on the way back in.
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "qel/image/QelDataGroup.h"
#include "qel/image/QelPackageWriter.h"
#include "qel/image/QelPicBlock.h"
#include "qel/util/AtomicFile.h"
#include "tools/qeltool/Commands.h"
#include "tools/qeltool/ManifestPicture.h"
#include "tools/qeltool/ManifestStream.h"
#include "tools/qeltool/ToolFiles.h"

namespace qeltool {

namespace {

// Extract stores this value and Build demands it back through ReadManifest, so changing it makes
// Build refuse directories extracted earlier.
constexpr const char* ManifestKind = "pictures";

int OpenPackage(const std::string& path, QelPicGroup& package)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return Refuse(path + ": no such file");
    if (!package.Open(path.c_str())) {
        if (QelSndGroup sounds; sounds.Open(path.c_str()))
            return Refuse(path + ": a sound package, not a picture package (qeltool snd reads it)");
        return Refuse(path + ": not a picture package, or its directory is damaged");
    }
    return 0;
}

// Named by block index, not by the stored name, so blocks that share a name still get separate
// files: block 7 gives "0007.png" and block 12345 gives "12345.png". The buffer has room even for
// a 20-digit index.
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
                    PrintableName(package.GetDataName(i)).c_str());
    return 0;
}

int RefuseBlock(const std::string& path, const QelPicGroup& package, unsigned long i,
                PictureRead result)
{
    return Refuse(path + ": block " + std::to_string(i) + " (" +
                  PrintableName(package.GetDataName(i)) + ") " + PictureReadProblem(result));
}

int Extract(const std::string& path, const std::string& dir)
{
    QelPicGroup package;
    if (int status = OpenPackage(path, package))
        return status;
    // Every payload is read once before anything is written, so a damaged package leaves no
    // half output; then each is read again, written and let go of.
    const unsigned long count = package.GetDataBlockNum();
    std::unordered_map<unsigned long, bool> checked;
    for (unsigned long i = 0; i < count; ++i) {
        if (!checked.emplace(package.GetDataOffset(i), true).second)
            continue;
        QelPicBlock picture;
        if (PictureRead result = ReadPackagePicture(package, i, picture);
            result != PictureRead::Read)
            return RefuseBlock(path, package, i, result);
    }
    std::string error;
    if (!MakeDirectory(dir, &error))
        return Refuse(error);

    const bool written = WriteManifestStream(
        dir,
        [&](ManifestStream& manifest, std::string* why) {
            manifest.Member("kind", JsonValue::String(ManifestKind));
            manifest.BeginList("pictures");
            std::unordered_map<unsigned long, JsonValue> savedAt;  // payload offset -> image
            for (unsigned long i = 0; i < count; ++i) {
                JsonValue entry = JsonValue::Object();
                DescribeName(package.GetDataName(i), entry);
                const unsigned long offset = package.GetDataOffset(i);
                auto saved = savedAt.find(offset);
                if (saved == savedAt.end()) {
                    QelPicBlock picture;
                    if (PictureRead result = ReadPackagePicture(package, i, picture);
                        result != PictureRead::Read) {
                        *why = path + ": block " + std::to_string(i) + " " +
                               PictureReadProblem(result) + " now";
                        return false;
                    }
                    JsonValue image = JsonValue::Object();
                    if (!SaveEntryPicture(dir, ImageFileName(i), picture, image, why))
                        return false;
                    saved = savedAt.emplace(offset, std::move(image)).first;
                }
                CopyImageDescription(saved->second, entry);
                manifest.Item(entry);
            }
            manifest.EndList();
            return true;
        },
        &error);
    return written ? 0 : Refuse(error);
}

int Build(const std::string& dir, const std::string& path)
{
    JsonValue manifest;
    std::string error;
    const JsonValue* list = ReadManifestList(dir, ManifestKind, "pictures", manifest, &error);
    if (!list)
        return Refuse(error);

    // Entries describing the same image the same way share one block, written once; each
    // block reads its PNG only while the package is written.
    std::vector<std::unique_ptr<ManifestPicture>> pictures;
    std::map<std::string, ManifestPicture*> byImage;
    QelPackageWriter writer = QelPackageWriter::ForPictures();
    size_t index = 0;
    for (const JsonValue& entry : list->GetItems()) {
        const std::string where =
            dir + "/manifest.json: picture " + std::to_string(index++) + ": ";
        if (!entry.IsObject())
            return Refuse(where + "not an object");
        std::string name;
        if (!EntryName(entry, name, &error))
            return Refuse(where + error);
        std::string imagePath;
        if (entry.Find("file") && !EntryImagePath(dir, entry, imagePath, &error))
            return Refuse(where + error);
        ManifestPicture*& block = byImage[ImageDescriptionKey(entry)];
        if (!block) {
            pictures.push_back(std::make_unique<ManifestPicture>(dir, entry, where));
            block = pictures.back().get();
        }
        if (!writer.Add(QelString(name.data(), int(name.size())), *block))
            return Refuse(where + writer.GetError());
    }
    const bool written = qel::util::WriteFileAtomicallyThrough(
        path,
        [&](const std::string& temporaryPath, std::string* why) {
            if (writer.Write(temporaryPath.c_str()))
                return true;
            // A picture that could not be read says why; the writer only saw it write nothing.
            *why = writer.GetError();
            for (const auto& picture : pictures)
                if (!picture->GetError().empty())
                    *why = picture->GetError();
            return false;
        },
        &error);
    return written ? 0 : Refuse(error);
}

}  // namespace

int PackageCommand(const Args& args)
{
    return RunListExtractBuild(args, {List, Extract, Build});
}

}  // namespace qeltool
