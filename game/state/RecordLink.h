#pragma once
// Back pointer from a part of the daughter's record to the record that owns it. Copying a record
// copies the parts' values but never their links: each record seats its own.

class DaughterRecord;

class RecordLink {
public:
    RecordLink() = default;
    RecordLink(const RecordLink&) noexcept {}
    RecordLink& operator=(const RecordLink&) noexcept { return *this; }

    void Seat(DaughterRecord* owner) { record = owner; }
    explicit operator bool() const { return record != nullptr; }
    DaughterRecord& operator*() const { return *record; }
    DaughterRecord* operator->() const { return record; }

private:
    DaughterRecord* record = nullptr;
};
