#pragma once
// Rings: circular doubly linked lists with a movable cursor (`current`), a starting node (`head`)
// and eight bookmarks. VoidPtrCycle holds untyped pointers, Cycle<T> typed values; both behave
// alike. A ring built only with Insert lists its values in insertion order when walked from the
// head along the previous-node links.
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

#include "qel/core/QelObj.h"

template <class T>
class Cycle : public QelObj {
public:
    static constexpr unsigned long bookmarkCount = 8;
    static constexpr unsigned long gotoCurrent = 8;  // GotoAddress(8): stay where we are
    static constexpr unsigned long gotoHead = 9;     // GotoAddress(9): jump to the head

    Cycle() = default;
    Cycle(const Cycle& other) { CopyFrom(other); }
    Cycle& operator=(const Cycle& other) {
        if (this != &other) CopyFrom(other);
        return *this;
    }
    ~Cycle() { Empty(); }

    void Empty() {
        if (head) {
            Node* node = head;
            for (uint32_t n = 0; n < count; ++n) {
                Node* next = node->next;
                delete node;
                node = next;
            }
        }
        head = current = nullptr;
        count = 0;
        for (auto& mark : bookmarks) mark = nullptr;
    }

    // New node before the cursor; it becomes the cursor. Returns the new count.
    unsigned long Insert(const T& value) { return Link(value, false); }
    unsigned long Insert(const T* value) { return value ? Link(*value, false) : count; }
    // New node after the cursor; it becomes the cursor. Returns the new count.
    unsigned long Add(const T& value) { return Link(value, true); }
    unsigned long Add(const T* value) { return value ? Link(*value, true) : count; }
    // A null pointer is a value of a ring of pointers, not a missing value.
    unsigned long Insert(std::nullptr_t) requires std::is_pointer_v<T> { return Link(nullptr, false); }
    unsigned long Add(std::nullptr_t) requires std::is_pointer_v<T> { return Link(nullptr, true); }

    // Removes the cursor's node; the cursor moves to the next node. Returns the new count.
    unsigned long Remove() {
        if (!current) return 0;
        Node* gone = current;
        for (auto& mark : bookmarks)
            if (mark == gone) mark = nullptr;
        if (count == 1) {
            head = current = nullptr;
        } else {
            gone->prev->next = gone->next;
            gone->next->prev = gone->prev;
            current = gone->next;
            if (head == gone) head = current;
        }
        delete gone;
        --count;
        return count;
    }

    T* GetInfo() { return current ? &current->value : nullptr; }
    T* Next() {
        if (!current) return nullptr;
        current = current->next;
        return &current->value;
    }
    T* Prev() {
        if (!current) return nullptr;
        current = current->prev;
        return &current->value;
    }
    // The same, returning the value; a default value when the ring is empty.
    T GetInfoRef() { return current ? current->value : T{}; }
    T NextRef() { T* v = Next(); return v ? *v : T{}; }
    T PrevRef() { T* v = Prev(); return v ? *v : T{}; }

    unsigned long GetSize() const { return count; }
    bool IsEmpty() const { return count == 0; }

    void* GetAddress() const { return current; }
    // `node` must be a node of this ring, as returned by GetAddress.
    bool GotoAddress(void* node) {
        if (!node) return false;
        current = static_cast<Node*>(node);
        return true;
    }
    bool GotoAddress(unsigned long i) {
        if (i < bookmarkCount) {
            if (!bookmarks[i]) return false;
            current = bookmarks[i];
            return true;
        }
        if (i == gotoCurrent) return true;
        if (i == gotoHead) {
            current = head;
            return true;
        }
        return false;
    }
    bool GotoAddress(int i) { return i >= 0 && GotoAddress(static_cast<unsigned long>(i)); }
    bool RememberAddress(unsigned long i) {
        if (i >= bookmarkCount) return false;
        bookmarks[i] = current;
        return true;
    }
    bool ForgetAddress(unsigned long i) {
        if (i >= bookmarkCount) return false;
        bookmarks[i] = nullptr;
        return true;
    }
    void MoveHeadHere() { head = current; }

private:
    struct Node {
        T value;
        Node* prev;
        Node* next;
    };

    unsigned long Link(const T& value, bool after) {
        Node* node = new (std::nothrow) Node{value, nullptr, nullptr};
        if (!node) {
            exception = errNoMemory;
            return count;
        }
        if (!current) {
            node->prev = node->next = node;
            head = node;
        } else if (after) {
            node->prev = current;
            node->next = current->next;
            current->next->prev = node;
            current->next = node;
        } else {
            node->next = current;
            node->prev = current->prev;
            current->prev->next = node;
            current->prev = node;
        }
        current = node;
        return ++count;
    }

    void CopyFrom(const Cycle& other) {
        Empty();
        Node* node = other.head;
        for (uint32_t n = 0; n < other.count; ++n) {
            Insert(node->value);
            node = node->prev;
        }
    }

    Node* bookmarks[bookmarkCount] = {};
    Node* current = nullptr;
    Node* head = nullptr;
    uint32_t count = 0;
};

// The untyped ring exported by the framework; GetInfoRef/NextRef/PrevRef give null when empty.
class VoidPtrCycle : public Cycle<void*> {};
