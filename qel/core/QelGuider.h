#pragma once
// Handle to an object owned by a manager (compositor, animation set, sound player): the manager's
// serial number, its slot and a companion word. Stored in files as 6 bytes (id, aux).
#include <cstdint>

#include "qel/core/QelExport.h"

class QelFile;

// A handle to an object owned by a manager (compositor, animation set, sound player).
class QEL_API QelGuider {
public:
    uint32_t id = 0;
    void* object = nullptr;  // the manager's slot; never stored
    uint16_t aux = 0;        // carried, stored and loaded, but not compared

    QelGuider() = default;
    QelGuider(const QelGuider&) = default;
    QelGuider& operator=(const QelGuider&) = default;

    void Reset() { id = 0; object = nullptr; aux = 0; }
    bool IsValid() const { return object != nullptr; }
    bool operator==(const QelGuider& other) const { return id == other.id && object == other.object; }
    bool operator!=(const QelGuider& other) const { return !(*this == other); }

    static constexpr unsigned long saveBytes = 6;
    unsigned long GetSaveBytes() const { return saveBytes; }
    // Both return the bytes moved (6 when complete). Load leaves `object` alone: the manager
    // has to resolve the loaded serial number again.
    unsigned long Save(QelFile& file) const;
    unsigned long Load(QelFile& file);
};
