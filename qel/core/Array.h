/*
 * Keeps its elements in one heap block, of which the first `size` are in use and `maxSize` are
 * allocated. Reset replaces the contents, ReSize sets an exact length, and Append adds spare room
 * so that later appends can skip the allocation. A failed allocation sets `exception`, and the
 * methods that return bool also return false. Pointers and iterators into the block end with any
 * call that replaces or releases it.
 */
#pragma once
// Growable array of any element type, with the same rules as UCharArray: growth in steps of
// `grow` elements, error code 1 on a failed allocation. Elements are constructed, assigned and
// destroyed as objects; spare capacity holds default-constructed elements.
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <new>
#include <utility>

#include "qel/core/QelObj.h"

template <class T>
class Array : public QelObj {
public:
    static constexpr uint32_t defaultGrow = 10;

    Array() = default;
    Array(const T& fill, unsigned long n) {
        if (n == 0) return;
        if (!Allocate(n)) return;
        std::fill(items, items + n, fill);
        size = static_cast<uint32_t>(n);
    }
    Array(const T* src, unsigned long n) { Reset(src, n); }
    Array(const Array& other) { Reset(other.items, other.size); }
    // Takes over the block and leaves the other array empty, so its destructor deletes null.
    Array(Array&& other) noexcept
        : size(other.size), maxSize(other.maxSize), grow(other.grow), items(other.items) {
        other.items = nullptr;
        other.size = other.maxSize = 0;
    }
    ~Array() { delete[] items; }

    // Exact copy with no spare capacity; `grow` keeps its value.
    Array& operator=(const Array& other) {
        if (this == &other) return *this;
        // Reset puts `grow` back to the default, so the old step is saved and restored on success.
        // After a failure it stays at the 0 that Allocate sets.
        uint32_t keepGrow = grow;
        if (Reset(other.items, other.size)) grow = keepGrow;
        return *this;
    }
    Array& operator=(Array&& other) noexcept {
        if (this == &other) return *this;
        // The own block is freed before the other's is taken, and this array's `grow` stays as it
        // was.
        delete[] items;
        items = other.items;
        size = other.size;
        maxSize = other.maxSize;
        other.items = nullptr;
        other.size = other.maxSize = 0;
        return *this;
    }
    Array& operator=(const T& value) {
        uint32_t keepGrow = grow;
        if (Reset(&value, 1)) grow = keepGrow;
        return *this;
    }

    bool Reset(const T* src, unsigned long n) {
        // Releasing first would destroy the source here, so the elements go through a temporary
        // copy. This is how an array of five can be cut to its first three.
        if (src == items && n <= size && n != 0) {  // resetting from our own storage
            Array copy(src, n);
            if (copy.exception != errNone) { exception = errNoMemory; return false; }
            *this = std::move(copy);
            grow = defaultGrow;
            return true;
        }
        Release();
        grow = defaultGrow;
        if (n == 0) return true;
        // The old elements are gone by now, so a failure leaves the array empty.
        if (!Allocate(n)) return false;
        std::copy(src, src + n, items);
        size = static_cast<uint32_t>(n);
        return true;
    }

    bool ReSize(unsigned long n, char keep = 1) {
        if (n == 0) { Release(); return true; }
        // Spare capacity is not trimmed on this path.
        if (n == size && keep == 1) return true;
        T* fresh = new (std::nothrow) T[n];
        // Unlike in Reset, the old block is still in place, so a failure loses no elements.
        if (!fresh) { exception = errNoMemory; return false; }
        // Growing from 2 to 5 moves two elements and leaves the rest as new T[n] made them. With
        // `keep` other than 1 nothing is carried over.
        if (keep == 1) std::move(items, items + std::min<unsigned long>(size, n), fresh);
        delete[] items;
        items = fresh;
        size = maxSize = static_cast<uint32_t>(n);
        return true;
    }

    bool Append(const T& value) { return Append(&value, 1); }
    bool Append(const Array& other) { return Append(other.items, other.size); }
    bool Append(const T* src, unsigned long n) {
        if (n == 0) return true;
        // `size` never exceeds `maxSize`, so the unsigned subtraction cannot wrap.
        if (maxSize - size < n) {
            // The source may live in our own storage: keep it alive until copied.
            const unsigned long step = grow ? grow : defaultGrow;
            // Rounds the added count up to whole steps: with a step of 10, adding 3 to a full
            // array of 10 gives room for 20, and adding 25 gives room for 40.
            const unsigned long rounded = (n + step - 1) / step * step;
            T* fresh = new (std::nothrow) T[size + rounded];
            if (!fresh) { exception = errNoMemory; return false; }
            std::move(items, items + size, fresh);
            const bool inside = src >= items && src < items + maxSize;
            // The elements were just moved out of the old block, so a source inside it is read at
            // the same offset in the new one.
            const T* from = inside ? fresh + (src - items) : src;
            std::copy(from, from + n, fresh + size);
            delete[] items;
            items = fresh;
            maxSize = static_cast<uint32_t>(size + rounded);
        } else {
            std::copy(src, src + n, items + size);
        }
        size += static_cast<uint32_t>(n);
        return true;
    }

    bool Remove() {
        if (size == 0) return false;
        // Assigning T{} lets go of what the removed element held, while the slot stays as spare
        // capacity.
        items[--size] = T{};
        return true;
    }
    bool Remove(unsigned long i) {
        if (i >= size) return false;
        // Closes the gap and keeps the order: removing index 1 from a, b, c, d gives a, c, d.
        std::move(items + i + 1, items + size, items + i);
        items[--size] = T{};
        return true;
    }
    bool Swap(unsigned long i, unsigned long j) {
        if (i >= size || j >= size) return false;
        std::swap(items[i], items[j]);
        return true;
    }
    void Fill(const T& value) { std::fill(items, items + size, value); }
    void Empty() { ReSize(0); }
    void FreeExtra() {
        if (maxSize <= size) return;
        if (size == 0) { Release(); return; }
        T* fresh = new (std::nothrow) T[size];
        // The larger block simply stays in use after a failure.
        if (!fresh) { exception = errNoMemory; return; }
        std::move(items, items + size, fresh);
        delete[] items;
        items = fresh;
        maxSize = size;
    }
    void SetGrow(unsigned long g) { if (g != 0) grow = static_cast<uint32_t>(g); }

    unsigned long GetGrow() const { return grow; }
    unsigned long GetMaxSize() const { return maxSize; }
    unsigned long GetSize() const { return size; }
    bool IsEmpty() const { return size == 0; }

    // No bounds check.
    template <std::integral I>
    T& operator[](I i) { return items[i]; }
    // Taking the index in its own type makes this an exact match, so an int index is not ambiguous
    // with the built-in subscript reached through the pointer conversion.
    template <std::integral I>
    const T& operator[](I i) const { return items[i]; }
    operator T*() { return items; }
    operator const T*() const { return items; }
    T* GetData() { return items; }
    const T* GetData() const { return items; }
    T* begin() { return items; }
    T* end() { return items + size; }
    const T* begin() const { return items; }
    const T* end() const { return items + size; }

    bool operator==(const Array& other) const {
        return size == other.size && std::equal(items, items + size, other.items);
    }
    bool operator!=(const Array& other) const { return !(*this == other); }

protected:
    void Release() {
        delete[] items;
        items = nullptr;
        size = maxSize = 0;
    }
    // Fresh storage of exactly n default-constructed elements (old storage already released).
    bool Allocate(unsigned long n) {
        items = new (std::nothrow) T[n];
        if (!items) {
            exception = errNoMemory;
            // Append reads a `grow` of 0 as the default step.
            size = maxSize = grow = 0;
            return false;
        }
        // Sets the capacity only; callers set `size` once the elements are filled.
        maxSize = static_cast<uint32_t>(n);
        return true;
    }

    uint32_t size = 0;
    uint32_t maxSize = 0;
    uint32_t grow = defaultGrow;
    // Null exactly when `maxSize` is 0.
    T* items = nullptr;
};
