#pragma once
// A language's own pictures, animations and clips, beside the reference data: gamedata writes
// Data/<code>/ with packages and animation sets of the reference's file names holding only the
// entries that show words (the same keys, sizes and places), and <code>/LOGO.AVI, STAFF.AVI. The
// game looks a key up in the language's files first and in the reference's after; a language
// without such files (the reference itself, one not drawn yet) shows the reference's.
#include <array>
#include <cstdint>
#include <string>

#include "qel/anim/QelAnimSet.h"
#include "qel/image/QelDataGroup.h"

class LanguageData {
public:
    static constexpr size_t kPackages = 12;
    static constexpr size_t kAnimSets = 7;

    // Where a language's package or set `file` is, in the game's path form ("Data\\qps\\IO.QPG").
    static std::string DataPath(const std::string& dataDir, const std::string& code, const char* file);
    // A language's clip `file` ("qps/LOGO.AVI"); empty when the language has none of its own.
    static std::string ClipPath(const std::string& code, const char* file);

    // Opens `code`'s packages (the reference's `references` are what their keys must be found in)
    // and its animation sets into `sets` (kAnimSets of them), closing what another language had
    // open. A file that is missing is no fault; one that is there but cannot be read, or holds a
    // key the reference does not, is refused with a line on stderr and the reference's used.
    // Returns the number of files refused.
    int Open(const std::string& dataDir, const std::string& code, const char* const* packageFiles, const char* const* animSetFiles,
             QelPicGroup* references, QelAnimSet* sets);
    void Close(QelAnimSet* sets);

    const std::string& Code() const { return code; }
    // The language's package `group` when it holds `key` (Big5), else null.
    QelPicGroup* PicturesWith(uint32_t group, const char* key);
    // Whether the language's set `set` (open in `sets`) holds the animation `key`.
    bool HasAnim(const QelAnimSet* sets, uint32_t set, const char* key) const;

private:
    std::string code;
    std::array<QelPicGroup, kPackages> packages;
    std::array<bool, kPackages> packageOpen{};
    std::array<bool, kAnimSets> setOpen{};
};
