// qeltool save show|build: a save file's record as JSON, and a save file written back from it.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>

#include "game/state/DaughterRecord.h"
#include "game/state/RecordJson.h"
#include "game/state/SaveFile.h"
#include "qel/util/AtomicFile.h"
#include "qel/util/PrintableText.h"
#include "tools/qeltool/Commands.h"
#include "tools/qeltool/Json.h"
#include "tools/qeltool/ToolFiles.h"

namespace qeltool {

namespace {

// The values a field may hold where the game's own constants bound it; a field not listed may
// hold any value of its stored type. Outside these a load would change the value (clamp it, or
// keep another) or a screen would index past its table.
struct FieldRange {
    const char* part;
    const char* name;
    int64_t min, max;
};
constexpr FieldRange kFieldRanges[] = {
    {"AttributeSheet", "guardian", 0, 2},
    {"Belongings", "soups", 0, Belongings::kStockMax},
    {"Belongings", "jewels", 0, Belongings::kStockMax},
    {"Belongings", "clothesWorn", 0, Belongings::kClothesKinds - 1},
    {"Disposition", "luck", Disposition::kScaleMin, Disposition::kScaleMax},
    {"Disposition", "mood", Disposition::kScaleMin, Disposition::kScaleMax},
    {"Disposition", "affection", Disposition::kScaleMin, Disposition::kScaleMax},
    {"GameCalendar", "year", GameCalendar::kYearMin, GameCalendar::kYearMax},
    {"GameCalendar", "month", 1, 12},
    {"GameCalendar", "day", GameCalendar::kUpperHalf, GameCalendar::kLowerHalf},
    {"CourtRank", "rank", 0, CourtRank::kRankMax},
};

// What `save show` prints beside the saved fields, worked out on load: read past, never stored.
constexpr const char* kDerivedNames[] = {"guardianName", "season", "age", "ageBand", "rankName"};

bool IsDerived(const std::string& name)
{
    for (const char* derived : kDerivedNames)
        if (name == derived)
            return true;
    return false;
}

struct Bounds {
    int64_t min, max;
};

Bounds BoundsOf(const SaveField& field)
{
    for (const FieldRange& range : kFieldRanges)
        if (std::strcmp(range.part, field.part) == 0 && std::strcmp(range.name, field.name) == 0)
            return {range.min, range.max};
    if (field.type == SaveField::Type::Char)
        return {0, 255};
    return {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
}

std::string FieldName(const SaveField& field, int k)
{
    std::string name = std::string(field.part) + "." + field.name;
    if (field.count > 1)
        name += "[" + std::to_string(k) + "]";
    return name;
}

// Checks one value against its field and stores it in the record; false with *error naming it.
bool StoreValue(const SaveField& field, int k, const JsonValue& value, DaughterRecord& record,
                std::string* error)
{
    const std::string name = FieldName(field, k);
    if (!value.IsNumber()) {
        *error = name + " is not a number";
        return false;
    }
    if (field.type == SaveField::Type::Double) {
        field.doubles(record)[k] = value.GetReal();
        return true;
    }
    if (!value.IsWhole()) {
        *error = name + " is not a whole number";
        return false;
    }
    const Bounds bounds = BoundsOf(field);
    const int64_t number = value.GetNumber();
    // The half month starts on day 1 or day 16; a load keeps no other day.
    const bool badDay = std::strcmp(field.name, "day") == 0 && number != GameCalendar::kUpperHalf &&
                        number != GameCalendar::kLowerHalf;
    if (number < bounds.min || number > bounds.max || badDay) {
        *error = name + " is " + std::to_string(number) + ", outside " + std::to_string(bounds.min) +
                 (badDay ? " or " : " to ") + std::to_string(bounds.max);
        return false;
    }
    if (field.type == SaveField::Type::Long)
        field.longs(record)[k] = int32_t(number);
    else
        field.chars(record)[k] = uint8_t(number);
    return true;
}

bool StoreField(const SaveField& field, const JsonValue* value, DaughterRecord& record, std::string* error)
{
    const std::string name = std::string(field.part) + "." + field.name;
    if (!value) {
        *error = name + " is missing";
        return false;
    }
    if (field.count == 1)
        return StoreValue(field, 0, *value, record, error);
    if (!value->IsArray() || value->GetItems().size() != field.count) {
        *error = name + " is not a list of " + std::to_string(field.count) + " numbers";
        return false;
    }
    for (int k = 0; k < field.count; ++k)
        if (!StoreValue(field, k, value->GetItems()[size_t(k)], record, error))
            return false;
    return true;
}

// Every member of the document is a part of the record, and every member of a part a saved or
// derived field of it: a misspelt name is refused rather than dropped.
bool CheckNames(const JsonValue& document, std::string* error)
{
    for (size_t p = 0; p < document.GetKeys().size(); ++p) {
        const std::string& partName = document.GetKeys()[p];
        const JsonValue* part = &document.GetItems()[p];
        bool partKnown = false;
        for (size_t i = 0; i < save_file::kSaveLayoutSize; ++i)
            partKnown = partKnown || partName == save_file::kSaveLayout[i].part;
        if (!partKnown || !part->IsObject()) {
            *error = qel::util::PrintableText(partName) + " is not a part of the record";
            return false;
        }
        for (const std::string& fieldName : part->GetKeys()) {
            bool known = IsDerived(fieldName);
            for (size_t i = 0; i < save_file::kSaveLayoutSize; ++i)
                known = known || (partName == save_file::kSaveLayout[i].part &&
                                  fieldName == save_file::kSaveLayout[i].name);
            if (!known) {
                *error = partName + "." + qel::util::PrintableText(fieldName) + " is not a saved field";
                return false;
            }
        }
    }
    return true;
}

int Show(const std::string& path)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return Refuse(path + ": no such file");
    std::string json;
    if (!SaveFileToJson(path.c_str(), json))
        return Refuse(path + ": not a save file, or it is damaged");
    std::fputs(json.c_str(), stdout);
    if (json.empty() || json.back() != '\n')
        std::fputc('\n', stdout);
    return 0;
}

int Build(const std::string& jsonPath, const std::string& savePath)
{
    std::string text, error;
    if (!ReadTextFile(jsonPath, text, &error))
        return Refuse(error);
    JsonValue document;
    if (!ParseJson(text, document, &error, JsonNumbers::Fractions))
        return Refuse(jsonPath + ": " + error);
    if (!document.IsObject())
        return Refuse(jsonPath + ": not a record (an object of parts)");
    if (!CheckNames(document, &error))
        return Refuse(jsonPath + ": " + error);
    DaughterRecord record;
    for (size_t i = 0; i < save_file::kSaveLayoutSize; ++i) {
        const SaveField& field = save_file::kSaveLayout[i];
        const JsonValue* part = document.Find(field.part);
        if (!StoreField(field, part ? part->Find(field.name) : nullptr, record, &error))
            return Refuse(jsonPath + ": " + error);
    }
    const std::string bytes = save_file::RecordBytes(record);
    if (bytes.size() != save_file::kFileBytes)
        return Refuse(jsonPath + ": the record does not make a " + std::to_string(save_file::kFileBytes) + "-byte save");
    return qel::util::WriteFileAtomically(savePath, bytes, &error) ? 0 : Refuse(error);
}

}  // namespace

int SaveCommand(const Args& args)
{
    if (args.size() == 2 && args[0] == "show")
        return Show(args[1]);
    if (args.size() == 3 && args[0] == "build")
        return Build(args[1], args[2]);
    return Usage();
}

}  // namespace qeltool
