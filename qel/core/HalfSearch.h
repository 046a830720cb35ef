#pragma once
// Index of an element equal to key in an ascending array of n elements, or -1.

int halfSearch(const short* a, int n, short key);
int halfSearch(const long* a, int n, long key);
