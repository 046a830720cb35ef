#pragma once
// The daughter's growth, half month by half month: the six effective attributes, stamina, money
// and affection as they stood when each half month had ended (dated with the half month that
// then began). The record's save form has no room for it, so it lives in a side file next to each
// save (rui01.sav -> rui01.hist) that names the save it belongs to.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class DaughterRecord;

struct GrowthSample {
    int32_t year = 0, month = 0, day = 0, age = 0;
    std::array<int32_t, 6> attributes{};  // effective values: virtue .. charm
    int32_t stamina = 0, money = 0, affection = 0;

    static GrowthSample Of(const DaughterRecord& record);
    // Half months since the game's first (year 7, month 1, upper half).
    int32_t HalfMonthIndex() const;
    bool operator==(const GrowthSample&) const = default;
};

class GrowthHistory {
public:
    // More samples than a whole game can make (17 years of 24 half months and the start).
    static constexpr std::size_t kMaxSamples = 1000;
    // What reading a save's side file found.
    enum class ReadResult { Read, Missing, Damaged, OtherSave };

    // A history that starts with the record as it stands: a new game, or a save without one.
    void Begin(const DaughterRecord& record);
    // The end of a half month: the record as it now stands, at its (new) date. A second sample at
    // the same date replaces the first.
    void Record(const DaughterRecord& record);
    const std::vector<GrowthSample>& Samples() const { return samples; }

    // The side file of a save: its name with the extension replaced by .hist.
    static std::string SidePathFor(const std::string& savePath);
    // Where the history of a save about to be written waits until that save is in place: the side
    // file's name with .next added (rui01.hist.next).
    static std::string PendingPathFor(const std::string& savePath);
    // Writes the history to `path` (atomically), naming the save whose bytes have `saveFingerprint`;
    // refuses an empty history.
    bool WriteNaming(const std::string& path, uint64_t saveFingerprint, std::string* error = nullptr) const;
    // The samples dated no later than the given half month: the history of a record kept from
    // before the latest samples were taken.
    GrowthHistory Until(int32_t year, int32_t month, int32_t day) const;
    // Writes the side file of the save just written at `savePath` (atomically), naming that save;
    // refuses an empty history, which no reader would take.
    bool WriteBeside(const std::string& savePath, std::string* error = nullptr) const;
    // Reads the side file of the save just loaded into `loaded`. Anything but Read leaves a
    // history that starts at the loaded record's date, with a message saying why in *message; a
    // damaged side file is first set aside under a new name.
    ReadResult ReadBeside(const std::string& savePath, const DaughterRecord& loaded, std::string* message = nullptr);

    // The stored form: a text with a header line, the save's fingerprint, one line per sample.
    std::string Serialize(uint64_t saveFingerprint) const;
    // The reverse; false (history untouched) with a reason in *error for anything malformed.
    bool Parse(const std::string& text, uint64_t* saveFingerprint, std::string* error);
    // One CSV line per sample, with a header line.
    std::string ToCsv() const;

    // FNV-1a over the bytes of a save file; 0 when it cannot be read.
    static uint64_t FingerprintOfFile(const std::string& path);
    // The same over bytes about to be written; 0 for none.
    static uint64_t FingerprintOf(const std::string& bytes);
    // The fingerprint of the save a history file names; false with why in `error` when the file
    // is missing or malformed.
    static bool SaveNamedBy(const std::string& historyPath, uint64_t* saveFingerprint, std::string* error = nullptr);

private:
    std::vector<GrowthSample> samples;
};
