#pragma once
// The save file of a game: slot n is rui%02d.sav in the game directory, 591 bytes: ten 32-bit
// header values 0..9, then the saved fields of the record in the order of kSaveLayout.
#include <cstddef>
#include <cstdint>
#include <string>

#include "qel/core/QelString.h"

class DaughterRecord;
class QelDate;

// One saved field (or array of fields) of the record, in file order.
struct SaveField {
    enum class Type : uint8_t { Long, Char, Double };  // 4-byte signed, 1 byte, 8-byte IEEE double
    // What loading does with a value read from the file.
    enum class Rule : uint8_t {
        AsRead, Soup, Luck, Mood, Affection, Year, Month, Day, Rank, JobOpen, JewelOnSale, ClothesOnSale, SoupOnSale
    };
    const char* part;  // the class that holds the field
    const char* name;  // the field's name in that class
    Type type;
    uint8_t count;
    Rule rule;
    int32_t* (*longs)(DaughterRecord&);
    uint8_t* (*chars)(DaughterRecord&);
    double* (*doubles)(DaughterRecord&);
};

namespace save_file {

inline constexpr int32_t kSlotCount = 12;
inline constexpr int32_t kHeaderValues = 10;
inline constexpr unsigned long kFileBytes = 591;

// The saved fields in file order (after the header).
extern const SaveField kSaveLayout[];
extern const std::size_t kSaveLayoutSize;
std::size_t ValueBytes(SaveField::Type type);

// The autosave: the record as each half month's planning begins, in the same form as a slot,
// in its own file beside the twelve.
inline constexpr const char* kAutosaveFileName = "autosave.sav";

// The record in the saved form, exactly the bytes of a slot file.
std::string RecordBytes(const DaughterRecord& record);

// rui01.sav .. rui12.sav; an empty string for a slot outside 1..12.
QelString SlotFileName(int32_t slot);

// The directory of the player's own files: the save slots, the autosave and whatever else the
// game keeps for the player. Empty (the default) means the current directory, the game directory.
void SetSaveDirectory(const std::string& directory);
const std::string& SaveDirectory();
// `name` inside the save directory.
std::string PathInSaveDirectory(const std::string& name);
// The path of a slot's file; empty for a slot outside 1..12.
std::string SlotPath(int32_t slot);
// The autosave's path in the save directory.
std::string AutosavePath();
// Whether this run may write into the save directory: not while another game holds it (the run
// plays on, loads, and refuses every save with a message). Allowed by default.
void SetSavingAllowed(bool allowed);
bool SavingAllowed();

// Captions of a slot in the save lists (Big5): month/day hour:minute of the file's last write on the
// main screen, year/month/day hour:minute in the start menu's load list; the empty caption when the
// file does not exist.
QelString MainScreenCaption(const QelDate* written);
QelString StartMenuCaption(const QelDate* written);
QelString MainScreenSlotCaption(const char* path);
QelString StartMenuSlotCaption(const char* path);

}  // namespace save_file
