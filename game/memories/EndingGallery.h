#pragma once
// The ending gallery: which of the eight endings the player has reached, with the first time
// (wall clock), the guardian and the in-game date of each, kept in a small text file among the
// player's files. It survives every game and every save slot.
#include <array>
#include <cstdint>
#include <string>

class DaughterRecord;

struct GalleryEntry {
    bool reached = false;
    int64_t firstTime = 0;  // seconds since 1970, when first reached
    int32_t guardian = 0, year = 0, month = 0, day = 0;
    bool operator==(const GalleryEntry&) const = default;
};

class EndingGallery {
public:
    static constexpr int32_t kEndings = 8;
    static constexpr const char* kFileName = "gallery.txt";
    enum class ReadResult { Read, Missing, Damaged };

    // The gallery file among the player's files.
    static std::string FilePath();

    const GalleryEntry& Entry(int32_t ending) const { return entries[static_cast<size_t>(ending)]; }
    int32_t ReachedCount() const;
    // Marks `ending` reached by `record` at `now`; false (nothing changed) when it already was or
    // the index is outside 0..7: the first time is the one kept.
    bool MarkReached(int32_t ending, const DaughterRecord& record, int64_t now);

    std::string Serialize() const;
    // False (gallery untouched) with the line and the reason in *error for anything malformed.
    bool Parse(const std::string& text, std::string* error);

    // Reads `path`. A missing file is an empty gallery. A damaged one, and one that is not read
    // (not a regular file, over 1 MiB, unreadable), is set aside under a new name and a new, empty
    // gallery written in its place; *message says so.
    ReadResult Read(const std::string& path, std::string* message = nullptr);
    bool Write(const std::string& path, std::string* error = nullptr) const;

private:
    std::array<GalleryEntry, kEndings> entries{};
};

namespace memories {
// The ending the daughter reached, kept in the gallery file when it is her first time there.
// Returns what went wrong ("" when all went well) for the caller to show.
std::string RecordEnding(int32_t ending, const DaughterRecord& record);
}  // namespace memories
