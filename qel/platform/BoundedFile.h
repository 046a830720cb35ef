#pragma once
// Reading a whole file the player's folders hold (settings, histories, the gallery) without
// trusting what the name leads to: links are followed, but only a regular file of a bounded size
// is read. A FIFO is opened without waiting for a writer and refused, as are devices, sockets and
// directories, so a hostile name can neither hang the program nor make it allocate without end.
#include <cstddef>
#include <string>

#include "qel/core/QelExport.h"

namespace qel::platform {

enum class BoundedRead {
    Read,     // `bytes` holds the whole file
    Missing,  // nothing at the name (or a link leading nowhere)
    Refused,  // there is something, but it was not read: not a regular file, too large, unreadable
};

// Reads the file at `path` into `bytes` when it is a regular file of at most `maxBytes`. Anything
// but Read leaves `bytes` empty and says why in *reason (when given): "a FIFO, not a regular file",
// "larger than 1 MiB", or the system's message.
QEL_API BoundedRead ReadBoundedFile(const std::string& path, std::size_t maxBytes, std::string& bytes,
                            std::string* reason = nullptr);

// "1 MiB", "16 MiB" or "300 bytes": a size limit as the messages above name it.
std::string SizeLimitText(std::size_t maxBytes);

}  // namespace qel::platform
