/*
 * Keeps copies of pictures that are read repeatedly and hands them out while the package file's
 * identity is unchanged. Serve checks the file, counts the read and tries the cache; after a miss
 * the caller loads the picture and passes it to Note, which remembers a first read and stores a
 * copy at the second through Keep. Turn objects mark a span in which one identity check per path
 * is enough.
 */
#include "qel/image/QelKeptPictures.h"

#include <atomic>

namespace {

// The turn now, changed at each start and end of a turn; 0 outside any turn.
std::atomic<uint64_t> currentTurn{0};
std::atomic<int> turnDepth{0};
std::atomic<uint64_t> turnsSeen{0};

// Numbers are not reused, so a nested turn forces a new check at both ends: outer start 1, inner
// start 2, inner end 3, outer end 0.
void NextTurn()
{
    const uint64_t next = turnsSeen.fetch_add(1, std::memory_order_relaxed) + 1;
    currentTurn.store(turnDepth.load(std::memory_order_relaxed) > 0 ? next : 0, std::memory_order_relaxed);
}

} // namespace

QelKeptPictures::Turn::Turn()
{
    turnDepth.fetch_add(1, std::memory_order_relaxed);
    NextTurn();
}

QelKeptPictures::Turn::~Turn()
{
    turnDepth.fetch_sub(1, std::memory_order_relaxed);
    NextTurn();
}

bool QelKeptPictures::Serve(const char* path, uint64_t key, QelPicBlock* picture)
{
    const uint64_t turn = currentTurn.load(std::memory_order_relaxed);
    // Outside a turn the identity is checked at each read; inside, only when the turn or the path
    // differs from the last check.
    if (turn == 0 || turn != checkedTurn || !path || checkedPath != path) {
        QelFile::Identity now;
        fileKnown = path && QelFile::GetIdentity(path, now);
        if (!fileKnown || now != keptFile) {
            Clear();
            keptFile = now;
        }
        checkedTurn = turn;
        checkedPath = path ? path : "";
    }
    ++reads;
    if (!fileKnown || !picture)
        return false;
    auto found = kept.find(key);
    // An entry not yet held only records a first read and has no pixels to give.
    if (found == kept.end() || !found->second.held)
        return false;
    Kept& k = found->second;
    k.lastRead = reads;
    picture->ShareKeptPixels(k.picture);
    picture->AdoptReadForm(k.picture);
    return true;
}

void QelKeptPictures::Note(uint64_t key, QelPicBlock* picture)
{
    if (!fileKnown || !picture || picture->GetType() != QelPicBlock::Color16 || !picture->GetDataPtr() ||
        picture->IsAttached())
        return;
    // A picture is kept at its second read: most are read once, at the start of a screen.
    if (auto found = kept.find(key); found == kept.end())
        kept[key].lastRead = reads;
    else if (const Kept* k = Keep(key, *picture))
        picture->AdoptReadForm(k->picture);
}

void QelKeptPictures::Clear()
{
    kept.clear();
    keptBytes = 0;
}

const QelKeptPictures::Kept* QelKeptPictures::Keep(uint64_t key, const QelPicBlock& picture)
{
    const size_t bytes = picture.GetSize();
    if (bytes > bytesLimit)
        return nullptr;
    // Evicts the least recently read held pictures until the new one fits: with 30 MiB kept, a 32
    // MiB limit and 4 MiB arriving, at most 28 may remain. An evicted picture loses its entry, so
    // it needs two more reads to be kept again.
    while (keptBytes + bytes > bytesLimit) {
        auto oldest = kept.end();
        for (auto it = kept.begin(); it != kept.end(); ++it)
            if (it->second.held && it->first != key &&
                (oldest == kept.end() || it->second.lastRead < oldest->second.lastRead))
                oldest = it;
        if (oldest == kept.end())
            break;
        keptBytes -= oldest->second.picture.GetSize();
        kept.erase(oldest);
    }
    Kept& k = kept[key];
    k.picture = picture;
    k.picture.MakePixelsShareable();
    k.picture.BuildOpaqueRuns();
    k.held = true;
    k.lastRead = reads;
    keptBytes += bytes;
    return &k;
}
