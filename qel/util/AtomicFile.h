#pragma once
// Writing a whole file so that readers see either the old contents or the new, never a mix:
// the bytes go to a temp file of a unique name in the same directory (NAME.tmp.XXXXXX), which is
// synced and then renamed over the target, and the directory is synced after the rename.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "qel/core/QelExport.h"

namespace qel::util {

// Replaces `path` with `bytes`. On failure returns false, leaves the old file as it was, removes
// the temp file and says why in `error` (when given). A symbolic link, FIFO, device node or empty
// directory at `path` is replaced, never followed or opened; a directory with contents is refused.
// The new file gets mode 0666 less the umask.
QEL_API bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// Makes the file at a temp path; returns false and says why in `error` (never null) when it
// cannot. The temp file exists, empty, when it is called; it may be opened, truncated and
// written by name as often as the writer likes, but must stay the same file.
using TempFileWriter = std::function<bool(const std::string& temporaryPath, std::string* error)>;

// The same replacement for a file made by a writer that streams it to a path of its own (the
// package and animation-set writers): `write` makes a temp file of a unique name beside `path`,
// which is then synced and renamed over it as above. When `write` fails, or the temp file is
// gone or replaced by then, the temp file is removed and the old file stays as it was.
QEL_API bool WriteFileAtomicallyThrough(const std::string& path, const TempFileWriter& write,
                                std::string* error = nullptr);

// The same for a writer object whose Write(path) makes the whole file and whose GetError() says
// why it could not (the package and animation-set writers).
template <class Writer>
bool WriteFileAtomicallyFrom(const std::string& path, Writer& writer, std::string* error = nullptr) {
    return WriteFileAtomicallyThrough(
        path,
        [&writer](const std::string& temporaryPath, std::string* why) {
            if (writer.Write(temporaryPath.c_str())) return true;
            *why = writer.GetError();
            return false;
        },
        error);
}

// Renames the whole file `from` over `path` and syncs the directory: one step that readers see
// as the old file or the new. False (both left as they were) with the reason in `error`.
QEL_API bool ReplaceWithFile(const std::string& from, const std::string& path, std::string* error = nullptr);

// The temp files a writer killed before its rename left beside the files `names` of `directory`
// (each a name without a slash): every regular file named NAME.tmp.XXXXXX, as the writers above
// make them, is removed. Returns one line per file removed or that could not be. Call it only while no
// other writer can be at work on those files.
QEL_API std::vector<std::string> RemoveLeftoverTemps(const std::string& directory, const std::vector<std::string>& names);

}  // namespace qel::util
