#pragma once
// File helpers shared by the commands: whole text files, manifests, names between UTF-8 and
// Big5, and writing a package or set through a temporary file so a failed build leaves the
// previous file alone.
#include <string>

#include "qel/anim/QelAnimSet.h"
#include "qel/image/QelDataGroup.h"
#include "qel/image/QelPicBlock.h"
#include "tools/qeltool/Json.h"

namespace qeltool {

bool ReadTextFile(const std::string& path, std::string& text, std::string* error);
bool WriteTextFile(const std::string& path, const std::string& text, std::string* error);

// Reads DIR/manifest.json and checks its "kind"; false with *error otherwise.
bool ReadManifest(const std::string& dir, const char* kind, JsonValue& manifest,
                  std::string* error);
// Reads DIR/manifest.json as ReadManifest does and finds its list `key`; null with *error when
// the manifest is refused or `key` is not a list.
const JsonValue* ReadManifestList(const std::string& dir, const char* kind, const char* key,
                                  JsonValue& manifest, std::string* error);
bool WriteManifest(const std::string& dir, const JsonValue& manifest, std::string* error);
// Makes DIR (and its parents) when missing.
bool MakeDirectory(const std::string& dir, std::string* error);

// A stored Big5 name as a manifest entry's "name" (UTF-8), plus "nameBytes" (hex) when the
// conversion would not give the same bytes back.
void DescribeName(const std::string& big5, JsonValue& entry);
// The Big5 name of an entry: "nameBytes" when present, else "name" converted.
bool EntryName(const JsonValue& entry, std::string& big5, std::string* error);

// The image file an entry names, inside DIR; refuses names that leave the directory.
bool EntryImagePath(const std::string& dir, const JsonValue& entry, std::string& path,
                    std::string* error);
// Describes the picture into the entry and writes its PNG as DIR/fileName (an empty picture
// gets no file). A warning about bits an image cannot keep goes to stderr.
bool SaveEntryPicture(const std::string& dir, const std::string& fileName,
                      const QelPicBlock& picture, JsonValue& entry, std::string* error);
// Copies what describes an entry's image (type, size, mask, spare bits, file) from one entry
// into another, in the order SaveEntryPicture sets them.
void CopyImageDescription(const JsonValue& from, JsonValue& to);
// The entry's image description as one text: entries with the same key make the same picture.
std::string ImageDescriptionKey(const JsonValue& entry);
// Reads the entry's PNG and rebuilds the picture.
bool LoadEntryPicture(const std::string& dir, const JsonValue& entry, QelPicBlock& picture,
                      std::string* error);

// How reading a stored picture went: a refusal for lack of memory is told apart from damage.
enum class PictureRead { Read, Damaged, OutOfMemory };
// "is damaged" or "does not fit in memory (out of memory)", to follow what was read.
std::string PictureReadProblem(PictureRead result);

// Reads block i of an open package into the picture (the package's own LoadData reports success
// either way, so the tool reads the block itself).
PictureRead ReadPackagePicture(const QelPicGroup& package, unsigned long i, QelPicBlock& picture);
// Reads picture i of an open animation set into the picture.
PictureRead ReadSetPicture(const QelAnimSet& set, unsigned long i, QelPicBlock& picture);

// A stored Big5 name as UTF-8 with control characters escaped, fit to print.
std::string PrintableName(const std::string& big5);

}  // namespace qeltool
