#pragma once
// Writes package files that QelPicGroup, QelSndGroup and QelControlScriptGroup read: the
// directory of names and offsets followed by each block's payload as its SaveData writes it.
#include <string>
#include <vector>

#include "qel/core/QelExport.h"
#include "qel/core/Core.h"
#include "qel/image/QelDataGroup.h"

class QEL_API QelPackageWriter {
public:
    explicit QelPackageWriter(const QelDataGroup::Tag& kindTag) : tag(kindTag) {}
    static QelPackageWriter ForPictures() { return QelPackageWriter(QelPicGroup::KindTag); }
    static QelPackageWriter ForSounds() { return QelPackageWriter(QelSndGroup::KindTag); }
    static QelPackageWriter ForControlScripts()
    {
        return QelPackageWriter(QelControlScriptGroup::KindTag);
    }

    // Queues a block under a Big5 name. Refuses (false, GetError says why) a name longer than
    // 30 bytes or holding a zero byte. The block must live until Write. A block queued under
    // several names is written once, and each of those entries points at its one payload.
    bool Add(const QelString& name, QelDataBlock& block);
    bool Add(const char* name, QelDataBlock& block);
    // Writes the package; false with GetError set when the file cannot be written or a block
    // writes nothing (the partial file is removed).
    bool Write(const char* path);

    size_t GetCount() const { return entries.size(); }
    const std::string& GetError() const { return error; }

private:
    struct Entry {
        std::string name;
        QelDataBlock* block;
    };
    bool Fail(std::string message);

    QelDataGroup::Tag tag;
    std::vector<Entry> entries;
    std::string error;
};
