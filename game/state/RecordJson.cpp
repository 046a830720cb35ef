/*
 * Turns a daughter's record into indented JSON by walking the table that also lays out the save
 * file, so a field added to that table appears here too. RecordToJson opens an object whenever the
 * part name changes and, before closing it, lets AppendDerived add values computed from the saved
 * ones. One flag, firstField, passes through both so that the commas stay right. SaveFileToJson
 * loads into a temporary record first, so its output shows the values after the load rules have
 * run.
 */
#include "game/state/RecordJson.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/state/DaughterRecord.h"
#include "game/state/SaveFile.h"
#include "qel/platform/TextCodec.h"

namespace {


void AppendNumber(std::string& out, long long value) { out += std::to_string(value); }

void AppendNumber(std::string& out, double value) {
    // JSON has no NaN or infinity; a damaged file may still hold them.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char text[32];
#if defined(__cpp_lib_to_chars)
    // to_chars picks the shortest text that reads back as the same double and writes no
    // terminator, hence the append up to result.ptr.
    const auto result = std::to_chars(text, text + sizeof text, value);
    out.append(text, result.ptr);
#else
    // A standard library without floating-point to_chars (the browser build's): the fewest
    // significant digits that read back as the same value.
    for (int digits = 1; digits <= 17; ++digits) {
        // For 1.05, one and two digits read back as other values and three digits end the loop.
        // Seventeen digits are enough for a finite double.
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    out += text;
#endif
}

void AppendKey(std::string& out, const char* key, bool& first) {
    out += first ? "\n    " : ",\n    ";
    first = false;
    AppendJsonString(out, key);
    out += ": ";
}

void AppendField(std::string& out, const SaveField& field, DaughterRecord& record) {
    if (field.count > 1) out += '[';
    for (int k = 0; k < field.count; ++k) {
        if (k) out += ", ";
        switch (field.type) {
            // The cast picks the overload: an int32_t or uint8_t converts equally well to long
            // long and to double, so the call would be ambiguous without it.
            case SaveField::Type::Long: AppendNumber(out, static_cast<long long>(field.longs(record)[k])); break;
            case SaveField::Type::Char: AppendNumber(out, static_cast<long long>(field.chars(record)[k])); break;
            case SaveField::Type::Double: AppendNumber(out, field.doubles(record)[k]); break;
        }
    }
    if (field.count > 1) out += ']';
}

// Values worth seeing beside the saved ones of a part: derived on load, or names for reading.
void AppendDerived(std::string& out, const char* part, const DaughterRecord& record, bool& first) {
    using qel::platform::Big5;
    using qel::platform::Big5ToUtf8;
    if (std::strcmp(part, "AttributeSheet") == 0) {
        const int32_t g = record.attributes.guardian;
        AppendKey(out, "guardianName", first);
        // The guardian is loaded as read, without a range check, so a file can hold a number with
        // no name; null is written then instead of indexing past the table. The rank needs no such
        // test because RankName clamps.
        if (g >= 0 && g < 3) {
            AppendJsonString(out, Big5ToUtf8(Big5(AttributeSheet::kGuardianNames[g])));
        } else {
            out += "null";
        }
    } else if (std::strcmp(part, "GameCalendar") == 0) {
        AppendKey(out, "season", first);
        AppendNumber(out, static_cast<long long>(record.calendar.season));
        AppendKey(out, "age", first);
        AppendNumber(out, static_cast<long long>(record.calendar.age));
        AppendKey(out, "ageBand", first);
        AppendNumber(out, static_cast<long long>(record.calendar.ageBand));
    } else if (std::strcmp(part, "CourtRank") == 0) {
        AppendKey(out, "rankName", first);
        AppendJsonString(out, Big5ToUtf8(Big5(record.court.RankName())));
    }
}

}  // namespace

std::string RecordToJson(const DaughterRecord& record) {
    // The layout's accessors hand out writable pointers; the JSON writer only reads through them.
    auto& readable = const_cast<DaughterRecord&>(record);
    std::string out = "{";
    const char* part = nullptr;
    bool firstField = true;
    for (std::size_t i = 0; i < save_file::kSaveLayoutSize; ++i) {
        const SaveField& field = save_file::kSaveLayout[i];
        // A group ends where the next field names another part, so the fields of one part must
        // stay adjacent in the layout; split up, they would give the same key twice.
        if (!part || std::strcmp(part, field.part) != 0) {
            if (part) {
                AppendDerived(out, part, record, firstField);
                out += "\n  },";
            }
            part = field.part;
            out += "\n  ";
            AppendJsonString(out, part);
            out += ": {";
            firstField = true;
        }
        AppendKey(out, field.name, firstField);
        AppendField(out, field, readable);
    }
    if (part) {
        AppendDerived(out, part, record, firstField);
        out += "\n  }";
    }
    out += "\n}\n";
    return out;
}

bool SaveFileToJson(const char* path, std::string& json) {
    DaughterRecord record;
    if (!record.Load(path)) return false;
    json = RecordToJson(record);
    return true;
}

void AppendJsonString(std::string& out, const std::string& utf8) {
    out += '"';
    for (unsigned char c : utf8) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}
