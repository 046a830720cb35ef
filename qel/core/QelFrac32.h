#pragma once
// Fraction of two 32-bit integers; a denominator of 0 marks an undefined fraction. Results are
// kept with a positive denominator so that comparisons of negative fractions hold.
#include <cstdint>

#include "qel/core/QelExport.h"
#include "qel/core/QelObj.h"

// Greatest common divisor and least common multiple.
long _gcd(long a, long b);
long _lcm(long a, long b);

// A fraction of two 32-bit integers (denominator 0: undefined).
class QEL_API QelFrac32 : public QelObj {
public:
    // Answer of the comparisons when either fraction is undefined.
    static constexpr unsigned char undefined = 255;

    QelFrac32() = default;
    QelFrac32(long n, long d) { Reset(n, d); }
    QelFrac32(int n) { Reset(n, 1); }
    QelFrac32(long n) { Reset(n, 1); }
    // Nearest fraction with a denominator of at most 10^6.
    explicit QelFrac32(double value);

    void Reset(long n, long d) {
        numerator = static_cast<int32_t>(n);
        denominator = static_cast<int32_t>(d);
    }
    long GetNumerator() const { return numerator; }
    long GetDenominator() const { return denominator; }

    void Simplify();
    // Rewrites the fraction over denominator d when d is a multiple of the simplified denominator.
    bool AlterDenominator(long d);

    QelFrac32& operator+=(const QelFrac32& other);
    QelFrac32& operator-=(const QelFrac32& other);
    QelFrac32& operator*=(const QelFrac32& other);
    QelFrac32& operator/=(const QelFrac32& other);

    // 1 equal, 0 not equal, 255 undefined.
    unsigned char operator==(const QelFrac32& other) const;
    // True only when == answered 0.
    bool operator!=(const QelFrac32& other) const { return (*this == other) == 0; }

    friend unsigned char operator>(const QelFrac32& a, const QelFrac32& b);
    friend unsigned char operator<(const QelFrac32& a, const QelFrac32& b);
    friend unsigned char operator>=(const QelFrac32& a, const QelFrac32& b);
    friend unsigned char operator<=(const QelFrac32& a, const QelFrac32& b);

private:
    void SetFrom(int64_t n, int64_t d);

    int32_t numerator = 0;
    int32_t denominator = 1;
};

// Arithmetic of fractions; the result is reduced.
QelFrac32 operator+(const QelFrac32& a, const QelFrac32& b);
QelFrac32 operator-(const QelFrac32& a, const QelFrac32& b);
QelFrac32 operator*(const QelFrac32& a, const QelFrac32& b);
QelFrac32 operator/(const QelFrac32& a, const QelFrac32& b);
