#pragma once
// Index of an element equal to key in an ascending array of n elements, or -1.

// Binary search: the index of `key` in the ascending array `a` of `n` elements, or -1.
int halfSearch(const short* a, int n, short key);
int halfSearch(const long* a, int n, long key);
