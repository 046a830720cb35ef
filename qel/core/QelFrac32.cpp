/*
 * Implements a fraction of two 32-bit integers. The arithmetic operators form their results in 64
 * bits and hand them to SetFrom, which reduces them and fixes the sign. A denominator of 0 marks
 * an undefined fraction: compound operators then leave their left side alone, and comparisons
 * answer `undefined` instead of 0 or 1. The binary operators are built on the compound ones, and
 * the ordering operators share one cross-multiplying helper.
 */
#include "qel/core/QelFrac32.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

// Euclid's algorithm on the larger and smaller value: 12 and 18 give remainder 6, then 12 % 6 is 0
// and the result is 6. A zero argument gives 0.
long _gcd(long a, long b) {
    if (a == 0 || b == 0) return 0;
    if (a == b) return a;
    long x = std::max(a, b);
    long y = std::min(a, b);
    // The remainder takes the sign of x; y == -1 divides everything (and x % -1 may overflow).
    long r = y == -1 ? 0 : x % y;
    while (r > 0) {
        x = y;
        y = r;
        r = x % y;
    }
    return y;
}

long _lcm(long a, long b) {
    // _gcd returns 0 for a zero argument, which must not reach the division below.
    if (a == 0 || b == 0) return 0;
    // Dividing first keeps the intermediate small: for 4 and 6, 4 / 2 * 6 = 12.
    return a / _gcd(a, b) * b;
}

namespace {

// Works on magnitudes, so the result is positive unless both arguments are 0. If a < b, the first
// pass merely swaps them.
int64_t Gcd64(int64_t a, int64_t b) {
    a = a < 0 ? -a : a;
    b = b < 0 ? -b : b;
    while (b != 0) {
        const int64_t r = a % b;
        a = b;
        b = r;
    }
    return a;
}

}  // namespace

QelFrac32::QelFrac32(double value) {
    if (!std::isfinite(value)) {
        Reset(0, 0);
        return;
    }
    int64_t d = 1;
    // Tries 1, 10, 100 and so on until the scaled value is whole to within 1e-9. 0.125 stops at
    // 1000 and becomes 125/1000, then 1/8; a third never fits and ends as 333333/1000000.
    while (d < 1000000 && std::fabs(value * static_cast<double>(d) - std::round(value * static_cast<double>(d))) > 1e-9)
        d *= 10;
    SetFrom(static_cast<int64_t>(std::llround(value * static_cast<double>(d))), d);
}

// Stores n/d in lowest terms with a positive denominator (0/0 and 0/1 as the special forms).
void QelFrac32::SetFrom(int64_t n, int64_t d) {
    if (d == 0) {
        numerator = denominator = 0;
        return;
    }
    if (n == 0) {
        numerator = 0;
        denominator = 1;
        return;
    }
    const int64_t g = Gcd64(n, d);
    n /= g;
    d /= g;
    // The sign moves to the numerator: 3/-6 is first reduced to 1/-2, then becomes -1/2.
    if (d < 0) {
        n = -n;
        d = -d;
    }
    // Narrowing comes after the reduction: 1/100000 + 1/100000 arrives as 200000/10000000000, too
    // wide for 32 bits, but is stored as 1/50000.
    numerator = static_cast<int32_t>(n);
    denominator = static_cast<int32_t>(d);
}

void QelFrac32::Simplify() { SetFrom(numerator, denominator); }

bool QelFrac32::AlterDenominator(long d) {
    if (d == 0) return false;
    // The fraction stays reduced even when the call then returns false. 2/4 becomes 1/2; a `d` of
    // 6 then gives scale 3 and 3/6, while 5 is refused.
    Simplify();
    if (denominator == 0 || d % denominator != 0) return false;
    const long scale = d / denominator;
    numerator = static_cast<int32_t>(numerator * scale);
    denominator = static_cast<int32_t>(d);
    return true;
}

QelFrac32& QelFrac32::operator+=(const QelFrac32& o) {
    if (denominator == 0 || o.denominator == 0) return *this;
    // The braces widen one factor first, so the products are computed in 64 bits. 1/6 + 1/3 gives
    // 9/18, stored as 1/2.
    SetFrom(int64_t{numerator} * o.denominator + int64_t{o.numerator} * denominator,
            int64_t{denominator} * o.denominator);
    return *this;
}

QelFrac32& QelFrac32::operator-=(const QelFrac32& o) {
    if (denominator == 0 || o.denominator == 0) return *this;
    SetFrom(int64_t{numerator} * o.denominator - int64_t{o.numerator} * denominator,
            int64_t{denominator} * o.denominator);
    return *this;
}

QelFrac32& QelFrac32::operator*=(const QelFrac32& o) {
    if (denominator == 0 || o.denominator == 0) return *this;
    SetFrom(int64_t{numerator} * o.numerator, int64_t{denominator} * o.denominator);
    return *this;
}

QelFrac32& QelFrac32::operator/=(const QelFrac32& o) {
    if (denominator == 0 || o.denominator == 0) return *this;
    // Dividing by a zero fraction makes this denominator 0, so SetFrom stores the undefined 0/0.
    SetFrom(int64_t{numerator} * o.denominator, int64_t{denominator} * o.numerator);
    return *this;
}

unsigned char QelFrac32::operator==(const QelFrac32& o) const {
    if (denominator == 0 || o.denominator == 0) return undefined;
    // Reduced copies make 2/4 equal 1/2 without changing either operand.
    QelFrac32 a(*this), b(o);
    a.Simplify();
    b.Simplify();
    return a.numerator == b.numerator && a.denominator == b.denominator ? 1 : 0;
}

namespace {

// Sign of a - b for two defined fractions, exact in 64 bits.
int Order(const QelFrac32& a, const QelFrac32& b) {
    int64_t an = a.GetNumerator(), ad = a.GetDenominator();
    int64_t bn = b.GetNumerator(), bd = b.GetDenominator();
    // A negative denominator, which AlterDenominator can leave, would reverse the comparison after
    // cross-multiplying, so the sign moves up first. 1/2 against 2/3 then compares 3 with 4.
    if (ad < 0) { an = -an; ad = -ad; }
    if (bd < 0) { bn = -bn; bd = -bd; }
    const int64_t left = an * bd, right = bn * ad;
    return left < right ? -1 : left > right ? 1 : 0;
}

// Must be tested before Order, where 0/0 gives 0 on both sides and would look equal to any
// fraction.
bool Undefined(const QelFrac32& a, const QelFrac32& b) {
    return a.GetDenominator() == 0 || b.GetDenominator() == 0;
}

}  // namespace

unsigned char operator>(const QelFrac32& a, const QelFrac32& b) {
    return Undefined(a, b) ? QelFrac32::undefined : Order(a, b) > 0;
}
unsigned char operator<(const QelFrac32& a, const QelFrac32& b) {
    return Undefined(a, b) ? QelFrac32::undefined : Order(a, b) < 0;
}
unsigned char operator>=(const QelFrac32& a, const QelFrac32& b) {
    return Undefined(a, b) ? QelFrac32::undefined : Order(a, b) >= 0;
}
unsigned char operator<=(const QelFrac32& a, const QelFrac32& b) {
    return Undefined(a, b) ? QelFrac32::undefined : Order(a, b) <= 0;
}

// With an undefined operand, the compound operator changes nothing and the result is a copy of
// `a`.
QelFrac32 operator+(const QelFrac32& a, const QelFrac32& b) { QelFrac32 r(a); r += b; return r; }
QelFrac32 operator-(const QelFrac32& a, const QelFrac32& b) { QelFrac32 r(a); r -= b; return r; }
QelFrac32 operator*(const QelFrac32& a, const QelFrac32& b) { QelFrac32 r(a); r *= b; return r; }
QelFrac32 operator/(const QelFrac32& a, const QelFrac32& b) { QelFrac32 r(a); r /= b; return r; }
