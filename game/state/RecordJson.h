#pragma once
// The daughter's record as JSON (UTF-8): every saved field, grouped by the part that holds it and
// named as there, plus the values derived from them (age, season, age band, guardian and rank names).
// Used by `game --dump-state` and `qeltool save show`.
#include <string>

class DaughterRecord;

std::string RecordToJson(const DaughterRecord& record);
// Appends a UTF-8 text as a quoted JSON string, escaping quotes, backslashes and control bytes.
void AppendJsonString(std::string& out, const std::string& utf8);
// Loads a save file into a fresh record and writes it as JSON; false (json untouched) when the
// file cannot be loaded.
bool SaveFileToJson(const char* path, std::string& json);
