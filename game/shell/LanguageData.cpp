/*
 * Opens a language's own picture packages and animation sets and tells callers which of them holds
 * a key. The packages belong to this object, but the animation sets live in the caller's array
 * while only their open flags are kept here, so Open, Close and HasAnim must be given the same
 * array. A null or false answer leaves the caller to use the reference data.
 */
#include "game/shell/LanguageData.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "qel/platform/TextCodec.h"
#include "qel/util/PrintableText.h"

namespace {

namespace fs = std::filesystem;

// The game's paths use the framework's backslashes; the file system's use slashes.
std::string OnDisk(std::string path)
{
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

bool Present(const std::string& path)
{
    // With the error code, a failed query reads as an absent file instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(OnDisk(path), ec);
}

void Refuse(const std::string& path, const std::string& why)
{
    std::fprintf(stderr, "game: %s: %s; its reference pictures are shown\n", qel::util::PrintableText(OnDisk(path)).c_str(),
                 why.c_str());
}

}  // namespace

// No separator is put after dataDir, so it must bring its own.
std::string LanguageData::DataPath(const std::string& dataDir, const std::string& code, const char* file)
{
    return dataDir + code + "\\" + file;
}

std::string LanguageData::ClipPath(const std::string& code, const char* file)
{
    if (code.empty()) return {};
    const std::string path = code + "/" + file;
    return Present(path) ? path : std::string();
}

int LanguageData::Open(const std::string& dataDir, const std::string& newCode, const char* const* packageFiles,
                       const char* const* animSetFiles, QelPicGroup* references, QelAnimSet* sets)
{
    // Close also clears the code, so it has to come before the new one is stored.
    Close(sets);
    code = newCode;
    int refused = 0;
    if (code.empty()) return 0;
    for (size_t i = 0; i < kPackages; ++i) {
        const std::string path = DataPath(dataDir, code, packageFiles[i]);
        if (!Present(path)) continue;
        if (!packages[i].Open(path.c_str())) {
            Refuse(path, "not a picture package");
            ++refused;
            continue;
        }
        // One entry with no name or with a key unknown to the reference refuses the whole package,
        // not just that entry.
        for (unsigned long k = 0; k < packages[i].GetDataBlockNum(); ++k) {
            const char* key = packages[i].GetDataName(k);
            if (key && references[i].FindData(key) >= 0) continue;
            Refuse(path, "holds " + qel::util::PrintableText(qel::platform::Big5ToUtf8(key ? key : "")) +
                             ", which the reference package does not");
            packages[i].Close();
            ++refused;
            break;
        }
        // A package without entries stays unmarked, so PicturesWith passes over it. For a package
        // refused above, this relies on Close leaving the count at zero.
        packageOpen[i] = packages[i].GetDataBlockNum() > 0;
    }
    for (size_t i = 0; i < kAnimSets; ++i) {
        const std::string path = DataPath(dataDir, code, animSetFiles[i]);
        if (!Present(path)) continue;
        if (!sets[i].Open(path.c_str(), QelAnimSet::OpenByFile)) {
            sets[i].Close();
            Refuse(path, "not an animation set");
            ++refused;
            continue;
        }
        setOpen[i] = true;
    }
    return refused;
}

void LanguageData::Close(QelAnimSet* sets)
{
    // Only slots marked open are closed, so a second call does nothing and the reference's own
    // data is not touched.
    for (size_t i = 0; i < kPackages; ++i)
        if (packageOpen[i]) packages[i].Close();
    for (size_t i = 0; i < kAnimSets; ++i)
        if (setOpen[i]) sets[i].Close();
    packageOpen.fill(false);
    setOpen.fill(false);
    code.clear();
}

QelPicGroup* LanguageData::PicturesWith(uint32_t group, const char* key)
{
    if (group >= kPackages || !packageOpen[group] || !key) return nullptr;
    return packages[group].FindData(key) >= 0 ? &packages[group] : nullptr;
}

bool LanguageData::HasAnim(const QelAnimSet* sets, uint32_t set, const char* key) const
{
    // The range and the open flag are tested first, so the array is indexed only for a set that
    // Open filled.
    return set < kAnimSets && setOpen[set] && key && sets[set].FindIndex(key) >= 0;
}
