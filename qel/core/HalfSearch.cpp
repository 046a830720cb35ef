/*
 * Binary search over ascending arrays, shared by the short and long entry points through one
 * template.
 */
#include "qel/core/HalfSearch.h"

namespace {

template <class T>
int Search(const T* a, int n, T key) {
    // Must come first: it rejects null and empty arrays before a[0] is read.
    if (!a || n <= 0 || key < a[0] || key > a[n - 1]) return -1;
    if (n <= 3) {
        for (int i = 0; i < n; ++i)
            if (a[i] == key) return i;
        return -1;
    }
    int low = 0, high = n - 1;
    while (low <= high) {
        const int mid = low + (high - low) / 2;
        // With duplicates the first hit wins, not the lowest index: {2,2,2,2} gives 1.
        if (a[mid] == key) return mid;
        if (a[mid] < key) low = mid + 1;
        else high = mid - 1;
    }
    return -1;
}

}  // namespace

int halfSearch(const short* a, int n, short key) { return Search(a, n, key); }
int halfSearch(const long* a, int n, long key) { return Search(a, n, key); }
