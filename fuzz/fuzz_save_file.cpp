// Save files come from the player's directory: a load must refuse anything malformed without
// touching the record, and never crash.
#include <cstring>

#include "FuzzInput.h"
#include "game/state/DaughterRecord.h"
#include "game/state/RecordJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = WriteFuzzFile(data, size, ".sav");
    DaughterRecord record;
    record.NewGame(1);
    const std::string before = RecordToJson(record);
    if (!record.Load(path.c_str()) && RecordToJson(record) != before) __builtin_trap();
    std::string json;
    SaveFileToJson(path.c_str(), json);
    return 0;
}
