/*
 * Fills a table from the seed by a multiply-and-add step, then makes each draw by adding two
 * entries and storing the sum back.
 */
#include "qel/core/QelRandom.h"

QelRandom::QelRandom(long seed) {
    // Keep the table inside 0 ... m - 1 so every draw stays non-negative.
    seed %= m;
    if (seed < 0) seed += m;
    table[0] = static_cast<int32_t>(seed);
    for (int i = 1; i < tableSize; ++i) table[i] = static_cast<int32_t>((Mult(table[i - 1], 38649621) + 1) % m);
    j = 0;
}

// Works on base-10000 halves; p1 * q1 is left out because it would be multiplied by m and vanish.
long QelRandom::Mult(long p, long q) const {
    const long p1 = p / m1, p0 = p % m1;
    const long q1 = q / m1, q0 = q % m1;
    return (((p0 * q1 + p1 * q0) % m1) * m1 + p0 * q0) % m;
}

long QelRandom::Draw() {
    table[j] = static_cast<int32_t>((table[(j + 21) % tableSize] + static_cast<long>(table[j])) % m);
    const long value = table[j];
    j = (j + 1) % tableSize;
    return value;
}

long QelRandom::Next(long r) {
    if (r <= 0) {
        Draw();
        return 0;
    }
    // Scales the upper four digits: draw 56781234 with r = 10 gives 5678 * 10 / 10000 = 5.
    return ((Draw() / m1) * r) / m1;
}

double QelRandom::Next() { return static_cast<double>(Draw()) / static_cast<double>(m); }
