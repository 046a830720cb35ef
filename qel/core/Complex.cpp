/*
 * Arithmetic and polar values for complex numbers. The compound operators do the work in place and
 * return the object, and each free operator copies its left operand and applies the matching
 * compound one. The angle is derived from the length.
 */
#include "qel/core/Complex.h"

#include <cmath>

Complex& Complex::operator+=(const Complex& o) {
    real += o.real;
    image += o.image;
    return *this;
}

Complex& Complex::operator-=(const Complex& o) {
    real -= o.real;
    image -= o.image;
    return *this;
}

Complex& Complex::operator*=(const Complex& o) {
    // Both results are computed before either is stored, because the second still needs the old
    // real part and o may be this object. (1+2i)*(3+4i) gives 3-8 = -5 and 4+6 = 10.
    const double r = real * o.real - image * o.image;
    const double i = real * o.image + image * o.real;
    real = r;
    image = i;
    return *this;
}

Complex& Complex::operator/=(const Complex& o) {
    const double norm = o.real * o.real + o.image * o.image;
    const double r = (real * o.real + image * o.image) / norm;
    const double i = (image * o.real - real * o.image) / norm;
    real = r;
    image = i;
    return *this;
}

double Complex::GetLength() const { return std::sqrt(real * real + image * image); }

double Complex::GetAngle() const {
    const double length = GetLength();
    if (length == 0.0) return 0.0;
    // Rounding can push the ratio slightly past 1, where acos yields NaN, hence the clamp. The
    // sign of image plays no part: 1+i and 1-i both give pi/4.
    return std::acos(std::fmax(-1.0, std::fmin(1.0, real / length)));
}

Complex operator+(const Complex& a, const Complex& b) { Complex r(a); r += b; return r; }
Complex operator-(const Complex& a, const Complex& b) { Complex r(a); r -= b; return r; }
Complex operator*(const Complex& a, const Complex& b) { Complex r(a); r *= b; return r; }
Complex operator/(const Complex& a, const Complex& b) { Complex r(a); r /= b; return r; }
