/*
 * Carries names, images and manifests between packages and an extracted directory. On the way out,
 * DescribeName and SaveEntryPicture fill an entry; on the way back, EntryName and LoadEntryPicture
 * read the same members and refuse what does not fit. One list of image members serves both to
 * copy a description and to decide whether two entries share an image. Manifest and entry errors
 * pass through Fail as a message, while the package and set readers answer with a PictureRead.
 * Nothing is remembered between calls.
 */
#include "tools/qeltool/ToolFiles.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "qel/platform/PngFile.h"
#include "qel/platform/TextCodec.h"
#include "qel/util/AtomicFile.h"
#include "qel/util/PrintableText.h"
#include "tools/qeltool/PictureImage.h"

namespace qeltool {

namespace {

// Manifests are small; anything larger is not one.
constexpr std::uintmax_t MaxManifestBytes = 64u << 20;

// Returning false lets a caller report and leave in one statement. A null error pointer drops the
// message.
bool Fail(std::string* error, std::string message)
{
    if (error)
        *error = std::move(message);
    return false;
}

}  // namespace

bool ReadTextFile(const std::string& path, std::string& text, std::string* error)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return Fail(error, path + ": no such file");
    const auto size = std::filesystem::file_size(path, ec);
    // The limit is 64 MiB, and a file of exactly that size still passes. It is tested before
    // reading, so an oversized file is never pulled into memory.
    if (ec || size > MaxManifestBytes)
        return Fail(error, path + ": too large or unreadable");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // This catches a file that could not be opened. An empty file sets the fail bit on buffer, not
    // on in, so it passes as empty text and is left to the parser.
    if (!in)
        return Fail(error, path + ": cannot be read");
    text = buffer.str();
    return true;
}

bool WriteTextFile(const std::string& path, const std::string& text, std::string* error)
{
    std::string why;
    if (!qel::util::WriteFileAtomically(path, text, &why))
        return Fail(error, path + ": cannot be written: " + why);
    return true;
}

bool ReadManifest(const std::string& dir, const char* kind, JsonValue& manifest,
                  std::string* error)
{
    const std::string path = (std::filesystem::path(dir) / "manifest.json").string();
    std::string text, why;
    if (!ReadTextFile(path, text, error))
        return false;
    if (!ParseJson(text, manifest, &why))
        return Fail(error, path + ": " + why);
    const JsonValue* k = manifest.Find("kind");
    // GetString is a std::string, so this compares the text and not the pointers. A missing or
    // non-string "kind" gets the same refusal as a wrong one.
    if (!k || !k->IsString() || k->GetString() != kind)
        return Fail(error, path + ": \"kind\" is not \"" + kind + "\"");
    return true;
}

const JsonValue* ReadManifestList(const std::string& dir, const char* kind, const char* key,
                                  JsonValue& manifest, std::string* error)
{
    if (!ReadManifest(dir, kind, manifest, error))
        return nullptr;
    // The list lies inside the caller's manifest, so the returned pointer is good only while that
    // object lives and is not changed.
    const JsonValue* list = manifest.Find(key);
    if (!list || !list->IsArray()) {
        Fail(error, dir + "/manifest.json: \"" + key + "\" is not a list");
        return nullptr;
    }
    return list;
}

bool WriteManifest(const std::string& dir, const JsonValue& manifest, std::string* error)
{
    return WriteTextFile((std::filesystem::path(dir) / "manifest.json").string(),
                         manifest.Write(), error);
}

bool MakeDirectory(const std::string& dir, std::string* error)
{
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // A directory that already exists is no error to create_directories, so extracting into it
    // again works. The second test makes sure that what stands there really is a directory.
    if (ec || !std::filesystem::is_directory(dir, ec))
        return Fail(error, dir + ": cannot make the directory");
    return true;
}

void DescribeName(const std::string& big5, JsonValue& entry)
{
    const std::string utf8 = qel::platform::Big5ToUtf8(big5);
    entry.Set("name", JsonValue::String(utf8));
    bool ok = true;
    // "nameBytes" is added only when the UTF-8 text does not convert back to the very same bytes,
    // for instance when two byte pairs decode to one character. The call comes before the test of
    // ok, which it sets.
    if (qel::platform::Utf8ToBig5(utf8, &ok) != big5 || !ok)
        entry.Set("nameBytes", JsonValue::String(HexBytes(big5)));
}

bool EntryName(const JsonValue& entry, std::string& big5, std::string* error)
{
    // The exact bytes win over "name" when both are present, so editing only "name" in such an
    // entry changes nothing in the rebuilt package.
    if (const JsonValue* bytes = entry.Find("nameBytes")) {
        if (!bytes->IsString() || !ParseHexBytes(bytes->GetString(), big5))
            return Fail(error, "\"nameBytes\" is not hex");
        return true;
    }
    const JsonValue* name = entry.Find("name");
    if (!name || !name->IsString())
        return Fail(error, "\"name\" is missing");
    bool ok = true;
    big5 = qel::platform::Utf8ToBig5(name->GetString(), &ok);
    if (!ok)
        return Fail(error, "name \"" + qel::util::PrintableText(name->GetString()) +
                               "\" holds characters Big5 cannot store");
    return true;
}

// Only the form of the name is checked, not whether the file exists. "0003.png" passes, while
// "a/0003.png", "..", and names with a backslash or a zero byte are refused. The sound commands
// use this for their WAVE files too.
bool EntryImagePath(const std::string& dir, const JsonValue& entry, std::string& path,
                    std::string* error)
{
    const JsonValue* file = entry.Find("file");
    if (!file || !file->IsString())
        return Fail(error, "\"file\" is missing");
    const std::string& name = file->GetString();
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\\') != std::string::npos || name.find('\0') != std::string::npos)
        return Fail(error, "\"file\" must be a plain file name in the directory: " +
                               qel::util::PrintableText(name));
    path = (std::filesystem::path(dir) / name).string();
    return true;
}

namespace {

// The members of an entry that describe its image, in the order they are written.
constexpr const char* ImageKeys[] = {"type", "width", "height", "mask", "spare", "file"};

}  // namespace

void CopyImageDescription(const JsonValue& from, JsonValue& to)
{
    // Members the source lacks are skipped, so "spare" and "file" appear only where they apply.
    for (const char* key : ImageKeys)
        if (const JsonValue* v = from.Find(key))
            to.Set(key, *v);
}

std::string ImageDescriptionKey(const JsonValue& entry)
{
    // Only the image members are written, in a fixed order, so entries differing in name or member
    // order get one key. Two entries with the same file but different masks get two. A new member
    // that affects the picture must join ImageKeys, or Build would merge entries that differ in
    // it.
    JsonValue image = JsonValue::Object();
    CopyImageDescription(entry, image);
    return image.Write();
}

bool SaveEntryPicture(const std::string& dir, const std::string& fileName,
                      const QelPicBlock& picture, JsonValue& entry, std::string* error)
{
    std::string warning;
    CopyImageDescription(DescribePicture(picture, &warning), entry);
    if (!warning.empty())
        std::fprintf(stderr, "qeltool: warning: %s: %s\n", fileName.c_str(), warning.c_str());
    // A picture with no pixels gets no PNG and no "file" member. That absence is what
    // LoadEntryPicture checks for.
    if (picture.GetWidth() == 0 || picture.GetHeight() == 0)
        return true;
    entry.Set("file", JsonValue::String(fileName));
    std::string why;
    if (!qel::platform::WritePng((std::filesystem::path(dir) / fileName).string(),
                                 PictureToRgba(picture), &why))
        return Fail(error, why);
    return true;
}

namespace {

// The size a PNG's header declares, read without decoding; false when the header is not there.
bool PngHeaderSize(const std::string& path, int64_t& width, int64_t& height)
{
    static constexpr unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // These 24 bytes end exactly with the height: signature at 0, chunk length at 8, chunk type at
    // 12, width at 16, height at 20.
    unsigned char head[24];
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head), sizeof head) ||
        !std::equal(std::begin(signature), std::end(signature), head) ||
        std::memcmp(head + 12, "IHDR", 4) != 0)
        return false;
    auto be32 = [](const unsigned char* p) {
        // Each byte is widened to unsigned before shifting, so a top byte of 0x80 or more cannot
        // overflow a signed int. Bytes 00 00 01 40 give 320.
        return int64_t(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]);
    };
    width = be32(head + 16);
    height = be32(head + 20);
    return true;
}

}  // namespace

bool LoadEntryPicture(const std::string& dir, const JsonValue& entry, QelPicBlock& picture,
                      std::string* error)
{
    std::string path, why;
    qel::platform::RgbaImage image;
    // Without a file, the image stays as constructed and RgbaToPicture compares it with the
    // entry's size, so an entry that declares pixels but names no file is refused there.
    if (!entry.Find("file"))
        return RgbaToPicture(image, entry, picture, error);
    if (!EntryImagePath(dir, entry, path, error))
        return false;
    const std::string shown = qel::util::PrintableText(path);
    // A wrong size is refused before the image is decoded.
    const JsonValue* w = entry.Find("width");
    const JsonValue* h = entry.Find("height");
    int64_t pngWidth = 0, pngHeight = 0;
    // This early test applies only when both sizes and the PNG header can be read. Otherwise
    // control falls through, and ReadPng or RgbaToPicture reports the problem. A 64 x 32 image
    // against a manifest saying 64 x 64 stops here.
    if (w && h && w->IsNumber() && h->IsNumber() && PngHeaderSize(path, pngWidth, pngHeight) &&
        (pngWidth != w->GetNumber() || pngHeight != h->GetNumber()))
        return Fail(error, shown + ": the image is " + std::to_string(pngWidth) + " x " +
                               std::to_string(pngHeight) + ", the manifest says " +
                               std::to_string(w->GetNumber()) + " x " +
                               std::to_string(h->GetNumber()));
    if (!qel::platform::ReadPng(path, image, &why))
        return Fail(error, why.empty() ? shown + ": cannot read the PNG"
                                       : qel::util::PrintableText(why));
    if (!RgbaToPicture(image, entry, picture, &why))
        return Fail(error, shown + ": " + why);
    return true;
}

// The text completes a sentence that the caller begins with the block's number.
std::string PictureReadProblem(PictureRead result)
{
    return result == PictureRead::OutOfMemory ? "does not fit in memory (out of memory)"
                                              : "is damaged";
}

namespace {

// A refused read that had sized the picture but got no pixels ran out of memory.
PictureRead ReadResult(bool read, const QelPicBlock& picture)
{
    if (read)
        return PictureRead::Read;
    // A refused read that left 640 x 480 and no data pointer counts as out of memory; one left at
    // 0 x 0, or with its pixels allocated, counts as damaged. Sizes left over from an earlier
    // picture would mislead this, so pass a fresh block.
    const bool unallocated =
        picture.GetWidth() > 0 && picture.GetHeight() > 0 && !picture.GetDataPtr();
    return unallocated ? PictureRead::OutOfMemory : PictureRead::Damaged;
}

}  // namespace

PictureRead ReadPackagePicture(const QelPicGroup& package, unsigned long i, QelPicBlock& picture)
{
    QelFile file;
    // The index is tested first, so GetDataOffset is never asked for a block past the end. Each
    // call opens the package file by name again, so it must stay in place between reads; failing
    // to open it also counts as Damaged.
    if (i >= package.GetDataBlockNum() || !file.Open(package.GetFileName(), QelFile::modeRead) ||
        !file.Seek(long(package.GetDataOffset(i)), QelFile::seekBegin, 1))
        return PictureRead::Damaged;
    return ReadResult(picture.LoadData(file) > 0, picture);
}

PictureRead ReadSetPicture(const QelAnimSet& set, unsigned long i, QelPicBlock& picture)
{
    // ReadResult takes the picture by reference and looks at it only after ReadPicture has
    // returned, so it sees the size that read left behind.
    return ReadResult(set.ReadPicture(i, picture), picture);
}

// For messages and listings only; the manifest takes its names from DescribeName, which keeps the
// exact bytes.
std::string PrintableName(const std::string& big5)
{
    return qel::util::PrintableText(qel::platform::Big5ToUtf8(big5));
}

}  // namespace qeltool
