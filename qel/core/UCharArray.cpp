/*
 * Manages one heap buffer of bytes together with the count in use and the count allocated. Copying
 * and assignment go through Reset, which allocates exactly what is needed, while Append enlarges
 * the buffer in rounded steps so that runs of small additions reallocate less often. Removing
 * elements only lowers the count in use; the spare bytes stay until FreeExtra, a resize or a
 * reset.
 */
#include "qel/core/UCharArray.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

UCharArray::UCharArray(const unsigned char& fill, unsigned long n) {
    if (n == 0) return;
    if (!Reallocate(n, false)) return;
    std::memset(items, fill, n);
    size = static_cast<uint32_t>(n);
}

UCharArray::UCharArray(const unsigned char* src, unsigned long n) { Reset(src, n); }

UCharArray::UCharArray(const UCharArray& other) : QelObj() { Reset(other.items, other.size); }

UCharArray::~UCharArray() { std::free(items); }

UCharArray& UCharArray::operator=(const UCharArray& other) {
    if (this == &other) return *this;
    // Reset puts grow back to its default, so the caller's step is saved and restored on success.
    const uint32_t keepGrow = grow;
    if (Reset(other.items, other.size)) grow = keepGrow;
    return *this;
}

UCharArray& UCharArray::operator=(unsigned char value) {
    const uint32_t keepGrow = grow;
    if (Reset(&value, 1)) grow = keepGrow;
    return *this;
}

void UCharArray::Release() {
    std::free(items);
    items = nullptr;
    size = maxSize = 0;
}

// Moves the storage to exactly n bytes, keeping the first min(size, n) when asked.
bool UCharArray::Reallocate(unsigned long n, bool keep) {
    // malloc(0) may return null, which would look like a failure, so at least one byte is
    // requested.
    auto* fresh = static_cast<unsigned char*>(std::malloc(n ? n : 1));
    if (!fresh) {
        exception = errNoMemory;
        return false;
    }
    if (keep && items) std::memcpy(fresh, items, std::min<unsigned long>(size, n));
    std::free(items);
    items = fresh;
    maxSize = static_cast<uint32_t>(n);
    if (size > n) size = static_cast<uint32_t>(n);
    return true;
}

bool UCharArray::Reset(const unsigned char* src, unsigned long n) {
    if (n != 0 && !src) return false;
    if (n == 0) {
        Release();
        grow = defaultGrow;
        return true;
    }
    auto* fresh = static_cast<unsigned char*>(std::malloc(n));
    if (!fresh) {
        Release();
        exception = errNoMemory;
        grow = 0;
        return false;
    }
    std::memcpy(fresh, src, n);  // src may point into our own storage, so copy before freeing
    std::free(items);
    items = fresh;
    size = maxSize = static_cast<uint32_t>(n);
    grow = defaultGrow;
    return true;
}

bool UCharArray::ReSize(unsigned long n, char keep) {
    if (n == 0) {
        Release();
        return true;
    }
    if (n == size && keep == 1) return true;
    if (!Reallocate(n, keep == 1)) return false;
    // Reallocate can only lower size, so growth has to be recorded here.
    size = maxSize;
    return true;
}

bool UCharArray::Append(unsigned char value) { return Append(&value, 1); }

bool UCharArray::Append(const UCharArray& other) {
    if (&other == this) {
        const UCharArray copy(other);
        return Append(copy.items, copy.size);
    }
    return Append(other.items, other.size);
}

bool UCharArray::Append(const unsigned char* src, unsigned long n) {
    if (n == 0) return true;
    if (!src) return false;
    // size never exceeds maxSize, so this difference is the free room and cannot wrap.
    if (maxSize - size < n) {
        const unsigned long step = grow ? grow : defaultGrow;
        // The whole of n is rounded up, not just the shortfall: with size 7, maxSize 10, step 10
        // and n 5, rounded is 10 and the capacity becomes 17.
        const unsigned long rounded = (n + step - 1) / step * step;
        const unsigned long capacity = size + rounded;
        // The source may lie in our own storage; realloc would invalidate it.
        const bool inside = items && src >= items && src < items + maxSize;
        const unsigned long offset = inside ? static_cast<unsigned long>(src - items) : 0;
        auto* fresh = static_cast<unsigned char*>(std::realloc(items, capacity));
        if (!fresh) {
            // A failed realloc leaves the old block valid, so items and its contents are kept.
            exception = errNoMemory;
            return false;
        }
        items = fresh;
        maxSize = static_cast<uint32_t>(capacity);
        if (inside) src = items + offset;
    }
    // memmove, because a source inside this array may overlap the tail being written.
    std::memmove(items + size, src, n);
    size += static_cast<uint32_t>(n);
    return true;
}

bool UCharArray::Remove() {
    if (size == 0) return false;
    --size;
    return true;
}

bool UCharArray::Remove(unsigned long i) {
    if (i >= size) return false;
    // With size 5 and i = 1, three bytes move down; for the last element the count is zero.
    std::memmove(items + i, items + i + 1, size - i - 1);
    --size;
    return true;
}

bool UCharArray::Swap(unsigned long i, unsigned long j) {
    if (i >= size || j >= size) return false;
    std::swap(items[i], items[j]);
    return true;
}

void UCharArray::Fill(unsigned char value) {
    if (items) std::memset(items, value, size);
}

void UCharArray::FreeExtra() {
    if (maxSize <= size) return;
    // An empty array gives up its block entirely; Reallocate would still hold one byte.
    if (size == 0) {
        Release();
        return;
    }
    Reallocate(size, true);
}

bool UCharArray::operator==(const UCharArray& other) const {
    // Empty arrays may have null items, so memcmp is not reached for them.
    return size == other.size && (size == 0 || std::memcmp(items, other.items, size) == 0);
}
