#pragma once
// Growable byte array. Appends grow the storage in steps of `grow` bytes; an allocation failure
// sets error code 1 and leaves the array empty (or unchanged, for a failed append).
#include <concepts>
#include <cstdint>

#include "qel/core/QelExport.h"
#include "qel/core/QelObj.h"

class QEL_API UCharArray : public QelObj {
public:
    static constexpr uint32_t defaultGrow = 10;

    UCharArray() = default;
    UCharArray(const unsigned char& fill, unsigned long n);
    UCharArray(const unsigned char* src, unsigned long n);
    UCharArray(const UCharArray& other);
    ~UCharArray();

    UCharArray& operator=(const UCharArray& other);  // exact copy; grow is kept
    UCharArray& operator=(unsigned char value);      // one element

    bool Reset(const unsigned char* src, unsigned long n);
    // keep = 1 keeps the first min(size, n) bytes; otherwise the new bytes are undefined.
    bool ReSize(unsigned long n, char keep = 1);
    bool Append(unsigned char value);
    bool Append(const UCharArray& other);
    bool Append(const unsigned char* src, unsigned long n);
    bool Remove();                 // the last element
    bool Remove(unsigned long i);  // element i; later elements move down
    bool Swap(unsigned long i, unsigned long j);
    void Fill(unsigned char value);
    void Empty() { ReSize(0); }
    void FreeExtra();
    void SetGrow(unsigned long g) { if (g != 0) grow = static_cast<uint32_t>(g); }

    unsigned long GetGrow() const { return grow; }
    unsigned long GetMaxSize() const { return maxSize; }
    unsigned long GetSize() const { return size; }
    bool IsEmpty() const { return size == 0; }

    // No bounds check.
    template <std::integral I>
    unsigned char& operator[](I i) { return items[i]; }
    template <std::integral I>
    const unsigned char& operator[](I i) const { return items[i]; }
    operator unsigned char*() { return items; }
    operator const unsigned char*() const { return items; }
    unsigned char* GetData() { return items; }
    const unsigned char* GetData() const { return items; }

    bool operator==(const UCharArray& other) const;
    bool operator!=(const UCharArray& other) const { return !(*this == other); }

protected:
    void Release();
    bool Reallocate(unsigned long n, bool keep);

    uint32_t size = 0;
    uint32_t maxSize = 0;
    uint32_t grow = defaultGrow;
    unsigned char* items = nullptr;
};
