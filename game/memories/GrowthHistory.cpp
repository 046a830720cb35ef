/*
 * Keeps a dated series of samples taken from the daughter's record and stores it as text tied to
 * one save by a hash of that save's bytes. The table kFields drives writing, parsing and the CSV
 * export, so the three share one field order. Samples stay in strictly rising half-month order:
 * Record drops later ones before it appends, and Parse refuses a file that breaks the order.
 * Parsing fills a temporary list that replaces the samples only once the whole text is accepted.
 * The save must be on disk before WriteBeside or ReadBeside is called, since both hash it there.
 */
#include "game/memories/GrowthHistory.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "game/memories/SetAside.h"
#include "game/state/DaughterRecord.h"
#include "qel/platform/BoundedFile.h"
#include "qel/util/AtomicFile.h"

namespace {

// Parse compares this line whole, so changing the text makes side files already written count as
// damaged, and ReadBeside then sets them aside.
constexpr const char* kHeader = "qel-growth-history 1";
// A whole game's history is some 30 KiB; a side file far past that is not one and is not read.
constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;
// The names stand in the order of kFields, by which ToCsv writes the values; a field added to the
// table needs its name here too.
constexpr const char* kCsvHeader = "year,month,day,age,virtue,intellect,physique,grace,artistry,charm,stamina,money,affection";

// The fields of a sample line in order, with the values a sample can hold.
struct FieldRule {
    // Used in Parse's messages only. The file holds bare values, so the position in the line
    // decides what a value means.
    const char* name;
    int32_t low, high;
    // Gives a pointer into the sample, so that one accessor serves both for writing a field out
    // and for filling it in.
    int32_t* (*at)(GrowthSample&);
};
// The row order is the stored order: moving a row would make existing files read wrongly. Both
// bounds are inclusive and apply on reading, so a range has to cover what the record can hold, or
// a history that was written comes back as damaged.
constexpr FieldRule kFields[] = {
    {"year", 7, 24, [](GrowthSample& s) { return &s.year; }},
    {"month", 1, 12, [](GrowthSample& s) { return &s.month; }},
    {"day", 1, 16, [](GrowthSample& s) { return &s.day; }},
    {"age", 10, 27, [](GrowthSample& s) { return &s.age; }},
    {"virtue", 0, 999, [](GrowthSample& s) { return &s.attributes[0]; }},
    {"intellect", 0, 999, [](GrowthSample& s) { return &s.attributes[1]; }},
    {"physique", 0, 999, [](GrowthSample& s) { return &s.attributes[2]; }},
    {"grace", 0, 999, [](GrowthSample& s) { return &s.attributes[3]; }},
    {"artistry", 0, 999, [](GrowthSample& s) { return &s.attributes[4]; }},
    {"charm", 0, 999, [](GrowthSample& s) { return &s.attributes[5]; }},
    {"stamina", 0, 999, [](GrowthSample& s) { return &s.stamina; }},
    {"money", 0, 999999, [](GrowthSample& s) { return &s.money; }},
    {"affection", 1, 20, [](GrowthSample& s) { return &s.affection; }},
};

std::string Values(const GrowthSample& sample, char separator) {
    // The accessors take a sample that is not const, hence the copy.
    GrowthSample copy = sample;
    std::string line;
    for (const FieldRule& field : kFields) {
        // Empty only before the first field, as a number gives at least one digit, so no separator
        // stands at either end.
        if (!line.empty()) line += separator;
        line += std::to_string(*field.at(copy));
    }
    return line;
}

bool ReadWhole(const std::string& path, std::string& bytes) {
    // Binary, so that the bytes hashed are those on disk, with no line ends translated. An empty
    // file is read with success and gives empty bytes.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

GrowthSample GrowthSample::Of(const DaughterRecord& record) {
    GrowthSample s;
    s.year = record.calendar.year;
    s.month = record.calendar.month;
    s.day = record.calendar.day;
    s.age = record.calendar.age;
    for (int32_t i = 0; i < 6; ++i) s.attributes[i] = record.attributes.Effective(i);
    s.stamina = record.attributes.stamina;
    s.money = record.attributes.money;
    s.affection = record.disposition.affection;
    return s;
}

// Counts 24 half months to a year and 2 to a month: the lower half of month 3 in year 8 gives 24 +
// 4 + 1 = 29. Nothing but the date is used, so Until can compare with a sample that has only its
// date filled in.
int32_t GrowthSample::HalfMonthIndex() const {
    return (year - 7) * 24 + (month - 1) * 2 + (day == GameCalendar::kLowerHalf ? 1 : 0);
}

void GrowthHistory::Begin(const DaughterRecord& record) { samples.assign(1, GrowthSample::Of(record)); }

// With samples at half months 3, 4, 5 and 6, a record dated 5 removes 6 and 5 and then appends
// itself, leaving 3, 4, 5. Play that goes on from an earlier date thus drops what had come after
// it.
void GrowthHistory::Record(const DaughterRecord& record) {
    const GrowthSample sample = GrowthSample::Of(record);
    // Never a step back in time: a repeated boundary replaces its sample.
    while (!samples.empty() && samples.back().HalfMonthIndex() >= sample.HalfMonthIndex()) samples.pop_back();
    // At the limit the new sample is left out, which keeps the file within the count Parse
    // accepts.
    if (samples.size() < kMaxSamples) samples.push_back(sample);
}

std::string GrowthHistory::SidePathFor(const std::string& savePath) {
    const size_t slash = savePath.rfind('/');
    const size_t dot = savePath.rfind('.');
    // A dot counts only inside the file name and not as its first character after the slash:
    // "saves.d/rui01" becomes "saves.d/rui01.hist", and "dir/.sav" becomes "dir/.sav.hist".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    return (hasExtension ? savePath.substr(0, dot) : savePath) + ".hist";
}

std::string GrowthHistory::PendingPathFor(const std::string& savePath) { return SidePathFor(savePath) + ".next"; }

GrowthHistory GrowthHistory::Until(int32_t year, int32_t month, int32_t day) const {
    GrowthSample date;
    date.year = year;
    date.month = month;
    date.day = day;
    GrowthHistory kept;
    for (const GrowthSample& sample : samples)
        if (sample.HalfMonthIndex() <= date.HalfMonthIndex()) kept.samples.push_back(sample);
    return kept;
}

uint64_t GrowthHistory::FingerprintOfFile(const std::string& path) {
    std::string bytes;
    // An empty file gives 0 as well, through FingerprintOf, so WriteBeside refuses both cases with
    // one test.
    if (!ReadWhole(path, bytes)) return 0;
    return FingerprintOf(bytes);
}

bool GrowthHistory::SaveNamedBy(const std::string& historyPath, uint64_t* saveFingerprint, std::string* error) {
    std::string text;
    if (!ReadWhole(historyPath, text)) {
        if (error) *error = "cannot read " + historyPath;
        return false;
    }
    // The whole file is parsed into a throwaway history, so one with a damaged sample is refused
    // even though its fingerprint line could be read.
    GrowthHistory read;
    return read.Parse(text, saveFingerprint, error);
}

uint64_t GrowthHistory::FingerprintOf(const std::string& bytes) {
    if (bytes.empty()) return 0;
    uint64_t hash = 1469598103934665603ull;
    // Unsigned matters: where plain char is signed, a byte above 127 would be widened with its
    // upper bits set and give another hash.
    for (unsigned char c : bytes) {
        hash ^= c;
        // The product wraps modulo 2^64, which is well defined for unsigned types. The constants
        // and the order of the two steps belong to the stored format: with others, existing side
        // files would seem to belong to another save.
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string GrowthHistory::Serialize(uint64_t saveFingerprint) const {
    char save[40];
    // Parse takes exactly 16 lower-case digits, hence the zero padding: 0xab is written as
    // 00000000000000ab. The line takes 23 bytes with its terminator.
    std::snprintf(save, sizeof save, "save %016" PRIx64 "\n", saveFingerprint);
    std::string text = std::string(kHeader) + "\n" + save;
    for (const GrowthSample& sample : samples) text += "sample " + Values(sample, ' ') + "\n";
    // The closing line lets Parse tell a complete file from one cut off after a whole sample.
    return text + "end\n";
}

bool GrowthHistory::Parse(const std::string& text, uint64_t* saveFingerprint, std::string* error) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    // Counted before the read, so a missing line is reported under the number it would have had.
    ++lineNo;
    if (!std::getline(in, line) || line != kHeader) return fail("not a growth history");
    ++lineNo;
    uint64_t fingerprint = 0;
    {
        char word[8] = {};
        char hex[17] = {};
        char extra = 0;
        // The trailing %c catches text after the 16th digit: a proper line converts 2 items, a
        // longer one 3. The length is tested as well because the hex conversion also accepts fewer
        // digits.
        if (!std::getline(in, line) || std::sscanf(line.c_str(), "%7s %16[0-9a-f]%c", word, hex, &extra) != 2 ||
            std::string(word) != "save" || std::string(hex).size() != 16)
            return fail("no save fingerprint");
        fingerprint = std::strtoull(hex, nullptr, 16);
    }
    std::vector<GrowthSample> read;
    bool ended = false;
    while (std::getline(in, line)) {
        ++lineNo;
        if (ended) return fail("text after the end");
        if (line == "end") {
            ended = true;
            continue;
        }
        std::istringstream words(line);
        std::string word;
        if (!(words >> word) || word != "sample") return fail("not a sample");
        GrowthSample sample;
        for (const FieldRule& field : kFields) {
            // Wider than the fields, so a number too big for 32 bits is compared with the range
            // before the cast can cut it down to one that fits.
            long long value = 0;
            if (!(words >> value)) return fail(std::string("no ") + field.name);
            if (value < field.low || value > field.high) return fail(std::string(field.name) + " out of range");
            *field.at(sample) = static_cast<int32_t>(value);
        }
        if (words >> word) return fail("more values than a sample holds");
        // The table's range for the day also lets through values such as 5, which HalfMonthIndex
        // would count as an upper half.
        if (sample.day != GameCalendar::kUpperHalf && sample.day != GameCalendar::kLowerHalf) return fail("day is not 1 or 16");
        if (!read.empty() && sample.HalfMonthIndex() <= read.back().HalfMonthIndex()) return fail("dates out of order");
        if (read.size() >= kMaxSamples) return fail("too many samples");
        read.push_back(sample);
    }
    if (!ended) return fail("the file ends early");
    if (read.empty()) return fail("no samples");
    samples = std::move(read);
    if (saveFingerprint) *saveFingerprint = fingerprint;
    return true;
}

std::string GrowthHistory::ToCsv() const {
    std::string csv = std::string(kCsvHeader) + "\n";
    for (const GrowthSample& sample : samples) csv += Values(sample, ',') + "\n";
    return csv;
}

bool GrowthHistory::WriteBeside(const std::string& savePath, std::string* error) const {
    if (samples.empty()) {
        if (error) *error = "no growth history to write";
        return false;
    }
    const uint64_t fingerprint = FingerprintOfFile(savePath);
    if (fingerprint == 0) {
        if (error) *error = "cannot read the save " + savePath;
        return false;
    }
    return WriteNaming(SidePathFor(savePath), fingerprint, error);
}

bool GrowthHistory::WriteNaming(const std::string& path, uint64_t saveFingerprint, std::string* error) const {
    if (samples.empty()) {
        if (error) *error = "no growth history to write";
        return false;
    }
    return qel::util::WriteFileAtomically(path, Serialize(saveFingerprint), error);
}

GrowthHistory::ReadResult GrowthHistory::ReadBeside(const std::string& savePath, const DaughterRecord& loaded,
                                                    std::string* message) {
    const std::string side = SidePathFor(savePath);
    std::string text, why;
    // Done first, so that each early return below leaves a history of one sample, the loaded
    // record; only the final assignment replaces it.
    Begin(loaded);
    const qel::platform::BoundedRead got = qel::platform::ReadBoundedFile(side, kMaxFileBytes, text, &why);
    if (got == qel::platform::BoundedRead::Missing) return ReadResult::Missing;
    GrowthHistory read;
    uint64_t fingerprint = 0;
    // What cannot be read is set aside like a damaged file: nothing is lost, and the chart restarts.
    if (got != qel::platform::BoundedRead::Read || !read.Parse(text, &fingerprint, &why)) {
        std::string setAsideError;
        const std::string aside = memories::SetAside(side, &setAsideError);
        if (message)
            *message = "the growth history " + side + (got == qel::platform::BoundedRead::Read ? " is damaged (" : " is not read (") +
                       why + "); " +
                       (aside.empty() ? "it could not be set aside: " + setAsideError : "it is kept as " + aside) +
                       "; the chart starts at this save's date";
        return ReadResult::Damaged;
    }
    // The file is well formed here but names other bytes, so it is left in place and not set
    // aside.
    if (fingerprint != FingerprintOfFile(savePath)) {
        if (message) *message = "the growth history " + side + " belongs to another save; the chart starts at this save's date";
        return ReadResult::OtherSave;
    }
    samples = std::move(read.samples);
    return ReadResult::Read;
}
