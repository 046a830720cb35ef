/*
 * Holds a complex number as two doubles and declares its arithmetic twice, as operators that
 * change the left operand and as free functions that return a new value.
 */
#pragma once
// Complex number of two doubles.
#include "qel/core/QelObj.h"

class Complex : public QelObj {
public:
    // Not explicit, so a plain double converts by itself: in a + 2.0 the 2.0 becomes (2, 0).
    Complex(double r = 0.0) : real(r) {}
    Complex(double r, double i) : real(r), image(i) {}
    Complex(const Complex&) = default;
    Complex& operator=(const Complex&) = default;

    void SetReal(double r) { real = r; }
    void SetImage(double i) { image = i; }
    double GetReal() const { return real; }
    double GetImage() const { return image; }

    // Compares exactly, without tolerance, so results that differ by rounding are unequal.
    bool operator==(const Complex& o) const { return real == o.real && image == o.image; }
    bool operator!=(const Complex& o) const { return !(*this == o); }

    Complex& operator+=(const Complex& o);
    Complex& operator-=(const Complex& o);
    Complex& operator*=(const Complex& o);
    Complex& operator/=(const Complex& o);

    double GetLength() const;
    // Angle to the positive real axis, 0 ... pi; 0 for the zero number.
    double GetAngle() const;

private:
    double real = 0.0;
    double image = 0.0;
};

// Arithmetic of complex numbers.
Complex operator+(const Complex& a, const Complex& b);
Complex operator-(const Complex& a, const Complex& b);
Complex operator*(const Complex& a, const Complex& b);
Complex operator/(const Complex& a, const Complex& b);
