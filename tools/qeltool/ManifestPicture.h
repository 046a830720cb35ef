#pragma once
// A package block made from a manifest entry's PNG only while the package is written, and let
// go of straight after: a build holds one picture at a time however many entries there are.
#include <string>

#include "qel/image/QelDataBlock.h"
#include "tools/qeltool/Json.h"

namespace qeltool {

class ManifestPicture : public QelDataBlock {
public:
    // `entry` must outlive the block; `where` starts any error ("DIR/manifest.json: picture 3: ").
    ManifestPicture(std::string dir, const JsonValue& entry, std::string where);

    // Never read back: the block only writes.
    unsigned long LoadData(QelFile&) override { return 0; }
    // Reads and converts the PNG and writes the picture; 0 with GetError set when it cannot.
    unsigned long SaveData(QelFile& file) override;

    const std::string& GetError() const { return error; }

private:
    std::string dir;
    const JsonValue& entry;
    std::string where;
    std::string error;
};

}  // namespace qeltool
