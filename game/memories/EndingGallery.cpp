/*
 * Keeps a record of the endings reached in an array and carries it to and from a line-based text
 * file. RecordEnding is the path for one finished game: it reads the file, marks the ending and
 * writes the file back. Write goes through Serialize and Read through Parse, so those two must
 * agree on the format: whatever Parse refuses, Read sets aside as damaged. An ending already
 * marked keeps its first entry, and then the file is not rewritten.
 */
#include "game/memories/EndingGallery.h"

#include <ctime>
#include <sstream>

#include "game/memories/SetAside.h"
#include "game/state/DaughterRecord.h"
#include "game/state/SaveFile.h"
#include "qel/platform/BoundedFile.h"
#include "qel/platform/Trace.h"
#include "qel/util/AtomicFile.h"

namespace {

// Parse compares the whole first line with this, so a changed header makes existing files count as
// damaged.
constexpr const char* kHeader = "qel-ending-gallery 1";
// A gallery is ten short lines; a file far past that is not one and is not read.
constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

}  // namespace

std::string EndingGallery::FilePath() { return save_file::PathInSaveDirectory(kFileName); }

int32_t EndingGallery::ReachedCount() const {
    int32_t n = 0;
    for (const GalleryEntry& e : entries) n += e.reached ? 1 : 0;
    return n;
}

bool EndingGallery::MarkReached(int32_t ending, const DaughterRecord& record, int64_t now) {
    // The range test must stay in front: `||` stops there, so a bad index does not reach the
    // array.
    if (ending < 0 || ending >= kEndings || entries[static_cast<size_t>(ending)].reached) return false;
    GalleryEntry& e = entries[static_cast<size_t>(ending)];
    e.reached = true;
    e.firstTime = now;
    e.guardian = record.attributes.guardian;
    e.year = record.calendar.year;
    e.month = record.calendar.month;
    e.day = record.calendar.day;
    return true;
}

std::string EndingGallery::Serialize() const {
    std::string text = std::string(kHeader) + "\n";
    for (int32_t k = 0; k < kEndings; ++k) {
        const GalleryEntry& e = entries[static_cast<size_t>(k)];
        if (!e.reached) continue;
        // Ending 3 at time 1000 gives "ending 3 first 1000 guardian 1 date 10 4 16". The values
        // have to lie in the ranges Parse accepts, or the next Read sets the whole file aside.
        text += "ending " + std::to_string(k) + " first " + std::to_string(e.firstTime) + " guardian " +
                std::to_string(e.guardian) + " date " + std::to_string(e.year) + " " + std::to_string(e.month) + " " +
                std::to_string(e.day) + "\n";
    }
    // The closing word lets Parse tell a complete file from one cut off between two lines.
    return text + "end\n";
}

bool EndingGallery::Parse(const std::string& text, std::string* error) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 1;
    auto fail = [&](const std::string& why) {
        if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    if (!std::getline(in, line) || line != kHeader) return fail("not an ending gallery");
    // Entries gather in a local array and replace the member at the very end, so a refused text
    // changes nothing.
    std::array<GalleryEntry, kEndings> read{};
    bool ended = false;
    while (std::getline(in, line)) {
        ++lineNo;
        if (ended) return fail("text after the end");
        if (line == "end") {
            ended = true;
            continue;
        }
        std::istringstream words(line);
        std::string w[5];
        long long ending = -1, first = -1, guardian = -1, year = 0, month = 0, day = 0;
        // Ten words make a line; the last read looks for an eleventh and refuses the line if there
        // is one. A number too big for long long fails the extraction instead of wrapping into the
        // range.
        if (!(words >> w[0] >> ending >> w[1] >> first >> w[2] >> guardian >> w[3] >> year >> month >> day) ||
            w[0] != "ending" || w[1] != "first" || w[2] != "guardian" || w[3] != "date" || (words >> w[4]))
            return fail("not an ending line");
        if (ending < 0 || ending >= kEndings) return fail("no such ending");
        if (read[static_cast<size_t>(ending)].reached) return fail("ending " + std::to_string(ending) + " twice");
        // These ranges also make the narrowing casts below lossless.
        if (first < 0 || guardian < 0 || guardian > 2 || year < 7 || year > 24 || month < 1 || month > 12 ||
            (day != 1 && day != 16))
            return fail("a value out of range");
        read[static_cast<size_t>(ending)] = GalleryEntry{true, first, static_cast<int32_t>(guardian), static_cast<int32_t>(year),
                                                          static_cast<int32_t>(month), static_cast<int32_t>(day)};
    }
    if (!ended) return fail("the file ends early");
    entries = read;
    return true;
}

EndingGallery::ReadResult EndingGallery::Read(const std::string& path, std::string* message) {
    // Emptied first, so a missing and a damaged file both leave an empty gallery.
    entries = {};
    std::string text, why;
    const qel::platform::BoundedRead read = qel::platform::ReadBoundedFile(path, kMaxFileBytes, text, &why);
    if (read == qel::platform::BoundedRead::Missing) return ReadResult::Missing;
    if (read == qel::platform::BoundedRead::Read && Parse(text, &why)) return ReadResult::Read;
    // What cannot be read is set aside like a damaged file: nothing is lost, and a gallery begins.
    std::string error;
    const std::string aside = memories::SetAside(path, &error);
    std::string said = "the ending gallery " + path + (read == qel::platform::BoundedRead::Read ? " is damaged (" : " is not read (") +
                       why + "); ";
    if (aside.empty()) {
        // RecordEnding looks for the words "left as it is" in this message to know it must not
        // write; change them in both places together.
        said += "it could not be set aside (" + error + ") and is left as it is";
    } else {
        said += "it is kept as " + aside + " and a new gallery begun";
        if (!Write(path, &error)) said += ", which could not be written: " + error;
    }
    if (message) *message = said;
    return ReadResult::Damaged;
}

bool EndingGallery::Write(const std::string& path, std::string* error) const {
    return qel::util::WriteFileAtomically(path, Serialize(), error);
}

namespace memories {

std::string RecordEnding(int32_t ending, const DaughterRecord& record) {
    // Asked before Read, because Read itself may rename the file and write a new one.
    if (!save_file::SavingAllowed()) return "the ending gallery not written: the save folder is in use by another game";
    EndingGallery gallery;
    const std::string path = EndingGallery::FilePath();
    std::string message;
    if (gallery.Read(path, &message) == EndingGallery::ReadResult::Damaged && !message.empty() &&
        message.find("left as it is") != std::string::npos)
        return message;  // a file that could not be set aside is never overwritten
    if (!gallery.MarkReached(ending, record, static_cast<int64_t>(std::time(nullptr)))) {
        qel::platform::Trace("gallery ending " + std::to_string(ending) + " seen before");
        return message;
    }
    std::string error;
    // A notice from Read about a damaged file is kept in front of the write error, so the caller
    // can show both.
    if (!gallery.Write(path, &error)) return (message.empty() ? "" : message + "; ") + "the ending gallery not written: " + error;
    qel::platform::Trace("gallery ending " + std::to_string(ending) + " kept");
    return message;
}

}  // namespace memories
