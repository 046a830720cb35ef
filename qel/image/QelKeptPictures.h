#pragma once
// Copies of the 16-bit pictures read from one file, kept from a picture's second read on: later
// reads of it are served from the copy, with its run form built once, while the file is the one
// it was read from (same device, inode, size and modification time). A served picture shares the
// copy's pixels until it is changed. Pictures read once cost one look-up of the file's identity.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "qel/core/QelExport.h"
#include "qel/core/QelFile.h"
#include "qel/image/QelPicBlock.h"

class QEL_API QelKeptPictures {
public:
    explicit QelKeptPictures(size_t bytesLimit) : bytesLimit(bytesLimit) {}

    // Before reading picture `key` of the file at `path`: true when *picture now holds the kept
    // copy's pixels and run form. Kept copies of another file (or of this one before a change)
    // are dropped here.
    bool Serve(const char* path, uint64_t key, QelPicBlock* picture);
    // After `key` was read into *picture by the caller, following a Serve that returned false:
    // counts the read, and at the second one keeps a copy, which *picture then shares the run
    // form of.
    void Note(uint64_t key, QelPicBlock* picture);
    void Clear();
    size_t KeptBytes() const { return keptBytes; }

    // While a host message is handled: each set of kept copies looks at its file at its first
    // read in the turn and not again until the turn ends, so a screen built by one message shows
    // one version of each file. A message handled inside another (a wait) is a turn of its own,
    // and the outer one looks again after it. Outside any turn (tools, tests) every read looks.
    class Turn {
    public:
        Turn();
        ~Turn();
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;
    };

private:
    struct Kept {
        QelPicBlock picture;
        bool held = false;  // false: read once, not kept yet
        uint64_t lastRead = 0;
    };
    // Keeps a copy of the picture with its run form; null when it is too large to keep. The
    // least recently read pictures go first to make room.
    const Kept* Keep(uint64_t key, const QelPicBlock& picture);

    size_t bytesLimit;
    std::unordered_map<uint64_t, Kept> kept;
    size_t keptBytes = 0;
    uint64_t reads = 0;
    bool fileKnown = false;   // the identity of the file was read at the last Serve
    QelFile::Identity keptFile;  // the file the kept pictures were read from
    std::string checkedPath;     // the file looked at in turn checkedTurn (0: none yet)
    uint64_t checkedTurn = 0;
};
