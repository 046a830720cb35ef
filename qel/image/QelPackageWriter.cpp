/*
 * Collects named blocks and writes them as one package file, a directory of names and offsets
 * followed by the payloads. Add checks a name and queues its block by address. Write first puts
 * down the directory with zero offsets to reserve its space, lets each distinct block save itself
 * behind it, then writes the directory again with the offsets filled in. Refusals go through Fail,
 * which keeps the message for GetError.
 */
#include "qel/image/QelPackageWriter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "qel/image/ByteOrder.h"

using qel::image::WriteLE32;

bool QelPackageWriter::Fail(std::string message)
{
    error = std::move(message);
    return false;
}

bool QelPackageWriter::Add(const QelString& name, QelDataBlock& block)
{
    const std::string bytes(static_cast<const char*>(name), name.GetLength());
    const std::string where = "package block " + std::to_string(entries.size());
    if (bytes.size() > QelDataGroup::MaxNameBytes)
        return Fail(where + ": name is " + std::to_string(bytes.size()) +
                    " bytes long; a package name holds at most " +
                    std::to_string(QelDataGroup::MaxNameBytes) + " bytes");
    if (bytes.find('\0') != std::string::npos)
        return Fail(where + ": name holds a zero byte");
    entries.push_back({bytes, &block});
    return true;
}

bool QelPackageWriter::Add(const char* name, QelDataBlock& block)
{
    return Add(QelString(name ? name : ""), block);
}

bool QelPackageWriter::Write(const char* path)
{
    const std::string target = path ? path : "";
    QelFile file;
    // Plain Fail, not abandon: nothing was opened, so there is no partial file to remove.
    if (!path || !file.Open(path, 1))
        return Fail("cannot open " + target + " for writing");

    const size_t n = entries.size();
    const size_t directoryBytes =
        QelDataGroup::HeaderBytes + n * (4 + QelDataGroup::NameFieldBytes);
    // Zero-filled, so a name shorter than its field is padded with zeros.
    std::vector<unsigned char> directory(directoryBytes, 0);
    std::copy(tag.begin(), tag.end(), directory.begin());
    WriteLE32(directory.data() + 4, 0x00010000);
    WriteLE32(directory.data() + 24, uint32_t(n));
    for (size_t i = 0; i < n; ++i)
        std::memcpy(directory.data() + QelDataGroup::HeaderBytes + 4 * n +
                        QelDataGroup::NameFieldBytes * i,
                    entries[i].name.data(), entries[i].name.size());

    auto abandon = [&](std::string message) {
        file.Close();
        std::remove(target.c_str());
        return Fail(std::move(message));
    };
    if (file.Write(directory.data(), directoryBytes) != directoryBytes)
        return abandon("cannot write the directory of " + target);

    // Offsets count from the start of the file: the first payload lies right behind the directory.
    uint64_t position = directoryBytes;
    std::unordered_map<const QelDataBlock*, uint32_t> writtenAt;  // a block's one payload
    for (size_t i = 0; i < n; ++i) {
        uint32_t offset;
        if (auto it = writtenAt.find(entries[i].block); it != writtenAt.end()) {
            offset = it->second;
        } else {
            // The limit is on where a payload starts, as the directory holds 32-bit offsets; the
            // last payload may run past it.
            if (position > 0xFFFFFFFFu)
                return abandon(target + ": package larger than 4 GiB");
            offset = uint32_t(position);
            const unsigned long written = entries[i].block->SaveData(file);
            if (written == 0)
                return abandon("package block " + std::to_string(i) + " wrote nothing");
            position += written;
            writtenAt.emplace(entries[i].block, offset);
        }
        WriteLE32(directory.data() + QelDataGroup::HeaderBytes + 4 * i, offset);
    }
    // Same length as the first directory write, so the payloads behind it stay untouched.
    file.Seek(0, 0, 1);
    if (file.Write(directory.data(), directoryBytes) != directoryBytes)
        return abandon("cannot write the directory of " + target);
    file.Close();
    error.clear();
    return true;
}
