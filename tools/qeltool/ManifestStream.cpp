/*
 * Writes a JSON object to a stream one member or list item at a time, so the whole document need
 * not be held in memory. Each call gathers its text in `chunk`, which Flush passes on and empties.
 * Items belong between BeginList and EndList, and Finish comes last to close the object.
 * WriteManifestStream runs a producer through these calls on a temporary file that the atomic
 * writer supplies.
 */
#include "tools/qeltool/ManifestStream.h"

#include <filesystem>
#include <fstream>

#include "qel/util/AtomicFile.h"

namespace qeltool {

namespace {

constexpr int MemberIndent = 2;
constexpr int ItemIndent = 4;

}  // namespace

// The separator goes before each member, so no call needs to know whether another will follow.
void ManifestStream::Key(const std::string& key)
{
    chunk += firstMember ? "{\n" : ",\n";
    firstMember = false;
    chunk.append(size_t(MemberIndent), ' ');
    JsonValue::String(key).WriteTo(chunk, 0);
    chunk += ": ";
}

void ManifestStream::Flush()
{
    out << chunk;
    chunk.clear();
}

void ManifestStream::Member(const std::string& key, const JsonValue& value)
{
    Key(key);
    value.WriteTo(chunk, MemberIndent);
    Flush();
}

void ManifestStream::BeginList(const std::string& key)
{
    Key(key);
    chunk += '[';
    firstItem = true;
    Flush();
}

void ManifestStream::Item(const JsonValue& item)
{
    chunk += firstItem ? "\n" : ",\n";
    firstItem = false;
    chunk.append(size_t(ItemIndent), ' ');
    item.WriteTo(chunk, ItemIndent);
    Flush();
}

void ManifestStream::EndList()
{
    // An empty list stays "[]", as JsonValue writes it.
    if (!firstItem)
        chunk += "\n" + std::string(size_t(MemberIndent), ' ');
    chunk += ']';
    Flush();
}

bool ManifestStream::Finish()
{
    // With no member written the opening brace is still owed, so both braces go out here.
    chunk += firstMember ? "{}\n" : "\n}\n";
    firstMember = false;
    Flush();
    out.flush();
    return bool(out);
}

bool WriteManifestStream(const std::string& dir, const ManifestProducer& produce,
                         std::string* error)
{
    const std::string path = (std::filesystem::path(dir) / "manifest.json").string();
    std::string why, produceError;
    const bool written = qel::util::WriteFileAtomicallyThrough(
        path,
        [&](const std::string& temporaryPath, std::string* reason) {
            std::ofstream file(temporaryPath, std::ios::binary | std::ios::trunc);
            ManifestStream manifest(file);
            if (!file) {
                *reason = "cannot be opened";
                return false;
            }
            if (!produce(manifest, &produceError))
                return false;
            if (!manifest.Finish()) {
                *reason = "cannot be written";
                return false;
            }
            return true;
        },
        &why);
    // A producer that fails leaves its own message, which is passed on without the path in front.
    if (!written && error)
        *error = produceError.empty() ? path + ": " + why : produceError;
    return written;
}

}  // namespace qeltool
