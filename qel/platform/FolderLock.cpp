/*
 * Locks a folder by opening it and putting an exclusive flock on the descriptor, which is kept
 * open for as long as the lock is held.
 */
#include "qel/platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qel::platform {

FolderLock::Result FolderLock::Acquire(const std::string& folder, std::string* error) {
    // A second open of the same folder would conflict with our own lock; after a failure the
    // earlier lock is gone too.
    Release();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = "cannot open " + folder + ": " + std::strerror(errno);
        return Result::Failed;
    }
    int locked;
    do locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        // Saved first, since close may overwrite errno.
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK) {
            if (error) *error = folder + " is in use by another game";
            return Result::InUse;
        }
        if (error) *error = "cannot lock " + folder + ": " + std::strerror(why);
        return Result::Failed;
    }
    descriptor_ = fd;
    return Result::Held;
}

void FolderLock::Release() {
    // Makes a repeated release harmless.
    if (descriptor_ < 0) return;
    ::close(descriptor_);  // closing the only descriptor of the open file drops its lock
    descriptor_ = -1;
}

}  // namespace qel::platform
