#pragma once
// One program at a time in a folder: an advisory lock (flock) on the folder itself, held from
// Acquire until the lock is released or destroyed, or the process ends (a killed holder frees it
// with its descriptors, so a crash never leaves the folder locked).
#include <string>

#include "qel/core/QelExport.h"

namespace qel::platform {

// An advisory lock that keeps a folder to one program at a time.
class QEL_API FolderLock {
public:
    enum class Result { Held, InUse, Failed };

    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock() { Release(); }

    // Takes the lock on `folder` without waiting. InUse: another holder has it. Failed: the folder
    // cannot be opened or locked; `error` says why for both.
    Result Acquire(const std::string& folder, std::string* error = nullptr);
    void Release();
    bool IsHeld() const { return descriptor_ >= 0; }

private:
    int descriptor_ = -1;
};

}  // namespace qel::platform
