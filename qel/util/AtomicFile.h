#pragma once
// Writing a whole file so that readers see either the old contents or the new, never a mix:
// the bytes go to a temp file of a unique name in the same directory, which is synced and then
// renamed over the target, and the directory is synced after the rename.
#include <cstddef>
#include <string>
#include <string_view>

namespace qel::util {

// Replaces `path` with `bytes`. On failure returns false, leaves the old file as it was, removes
// the temp file and says why in `error` (when given). A symbolic link, FIFO, device node or empty
// directory at `path` is replaced, never followed or opened; a directory with contents is refused.
// The new file gets mode 0666 less the umask.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);

}  // namespace qel::util
