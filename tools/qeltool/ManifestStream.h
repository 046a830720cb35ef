#pragma once
// manifest.json written member by member and list item by list item, laid out exactly as
// JsonValue::Write lays out the whole document: an extraction of many entries never holds the
// whole manifest, only the entry it is describing.
#include <functional>
#include <ostream>
#include <string>

#include "tools/qeltool/Json.h"

namespace qeltool {

class ManifestStream {
public:
    explicit ManifestStream(std::ostream& out) : out(out) {}

    void Member(const std::string& key, const JsonValue& value);
    // A member whose value is a list of objects given one at a time by Item.
    void BeginList(const std::string& key);
    void Item(const JsonValue& item);
    void EndList();
    // Closes the document; false when writing failed.
    bool Finish();

private:
    void Key(const std::string& key);
    void Flush();

    std::ostream& out;
    std::string chunk;
    bool firstMember = true;
    bool firstItem = true;
};

// What streams a manifest: false with *error (never null) to abandon it.
using ManifestProducer = std::function<bool(ManifestStream& manifest, std::string* error)>;

// Writes DIR/manifest.json through a temp file renamed over it, so a failed extraction leaves
// any manifest that was there before; false with *error when `produce` or the file fails.
bool WriteManifestStream(const std::string& dir, const ManifestProducer& produce,
                         std::string* error);

}  // namespace qeltool
