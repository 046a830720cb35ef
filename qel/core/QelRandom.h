#pragma once
// Additive pseudo-random generator over a table of 55 values modulo 10^8. The same seed gives
// the same sequence on every machine.
#include <cstdint>

#include "qel/core/QelExport.h"
#include "qel/core/QelObj.h"

class QEL_API QelRandom : public QelObj {
public:
    static constexpr long m = 100000000;
    static constexpr long m1 = 10000;  // m1 * m1 == m
    static constexpr long defaultSeed = 12345678;
    static constexpr int tableSize = 55;

    QelRandom() : QelRandom(defaultSeed) {}
    explicit QelRandom(long seed);

    // An integer in 0 ... r - 1 (0 for r <= 0).
    long Next(long r);
    // A number in [0, 1).
    double Next();

protected:
    // p * q mod m without overflow.
    long Mult(long p, long q) const;
    long Draw();

    int32_t table[tableSize] = {};
    int32_t j = 0;
};
