/*
 * Checks the small numeric helpers: dates, fractions, the random generator, complex numbers and
 * binary search. Most tests walk a table of inputs and expected results and print the input when
 * one fails. The tests share no state, but inside the date, fraction and random tests the same
 * objects are changed step by step, so their lines cannot be reordered freely.
 */
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "qel/core/Complex.h"
#include "qel/core/HalfSearch.h"
#include "qel/core/QelDate.h"
#include "qel/core/QelFrac32.h"
#include "qel/core/QelRandom.h"

TEST(QelDateTest, InitializeKeepsBothYearCounts) {
    struct Case {
        short year;
        int hour;
        int year4, roc, hour12, pm;
    };
    // A small year is taken as a rocYear and 1911 is added: 88 becomes 1999, and even 1000 becomes
    // 2911. A year such as 1999 is kept and gives 1999 - 1911 = 88. Afternoon starts at 13: noon
    // has hour12 12 with pm 0, and midnight has hour12 0.
    constexpr Case cases[] = {
        {88, 14, 1999, 88, 2, 1},  {1999, 14, 1999, 88, 2, 1}, {1999, 12, 1999, 88, 12, 0},
        {1999, 0, 1999, 88, 0, 0}, {1999, 13, 1999, 88, 1, 1}, {1000, 9, 2911, 1000, 9, 0},
    };
    for (const Case& c : cases) {
        QelDate date;
        date.Initialize(c.year, 5, 1, c.hour, 30, 0, 3);
        EXPECT_EQ(date.year, c.year4) << c.year;
        EXPECT_EQ(date.rocYear, c.roc) << c.year;
        EXPECT_EQ(date.hour12, c.hour12) << c.hour;
        EXPECT_EQ(date.pm, c.pm) << c.hour;
    }
    // A date that was never set has year 1911, not 0, because its rocYear is 0. Use IsEmpty to
    // detect it.
    const QelDate empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.year, 1911);
    EXPECT_EQ(empty.rocYear, 0);
}

TEST(QelDateTest, OrderingAndEquality) {
    QelDate a, b;
    a.Initialize(2000, 3, 4, 10, 20, 30, 1);
    b = a;
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a > b);
    EXPECT_FALSE(a < b);
    b.weekday = 2;
    EXPECT_FALSE(a == b);  // weekday takes part in equality only
    EXPECT_FALSE(a < b);
    b.Initialize(2000, 3, 4, 10, 20, 31, 1);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(b > a);
    // Month, day, hour, minute and second are all larger than those in a, so this passes only if
    // the year is compared first.
    b.Initialize(1999, 12, 31, 23, 59, 59, 1);
    EXPECT_TRUE(a > b);

    QelDate now;
    // The clock gives a different value on each run, so only ranges are checked. Weekdays run from
    // 1 to 7.
    now.GetCurrent();
    EXPECT_FALSE(now.IsEmpty());
    EXPECT_GE(now.weekday, 1);
    EXPECT_LE(now.weekday, 7);
}

TEST(QelDateTest, CountAge) {
    QelDate birth, later;
    birth.Initialize(2000, 6, 15, 0, 0, 0, 0);
    struct Case {
        short year;
        char month, day;
        short age;
    };
    // The birthday itself completes a year, the day before does not. May 20 has a later day but an
    // earlier month, which gives 9, and July 1 has an earlier day but a later month, which gives
    // 10, so the month has to be compared before the day.
    constexpr Case cases[] = {{2010, 6, 15, 10}, {2010, 6, 14, 9}, {2010, 5, 20, 9}, {2010, 7, 1, 10}, {2000, 6, 15, 0}};
    for (const Case& c : cases) {
        later.Initialize(c.year, c.month, c.day, 0, 0, 0, 0);
        EXPECT_EQ(QelDate::CountAge(birth, later), c.age) << c.year << "-" << int(c.month) << "-" << int(c.day);
        // The dates may come in either order and the age stays the same, never negative.
        EXPECT_EQ(QelDate::CountAge(later, birth), c.age);
    }
}

TEST(QelFrac32Test, ArithmeticTable) {
    struct Case {
        QelFrac32 a;
        char op;
        QelFrac32 b;
        long n, d;
    };
    // Results come back reduced: 2/4 + 1/6 is 2/3, and 2/3 * 3/4 is 6/12, so 1/2. Dividing by 0/1
    // gives 0/0, where the zero denominator marks an undefined value.
    const Case cases[] = {
        {QelFrac32(2, 4), '+', QelFrac32(1, 6), 2, 3},
        {QelFrac32(1, 2), '-', QelFrac32(1, 2), 0, 1},
        {QelFrac32(3, 4), '/', QelFrac32(0, 1), 0, 0},
        {QelFrac32(2, 3), '*', QelFrac32(3, 4), 1, 2},
        {QelFrac32(1, 4), '-', QelFrac32(3, 4), -1, 2},  // sign kept on the numerator
        {QelFrac32(1, 2), '+', QelFrac32(1, 0), 1, 2},   // undefined operand: unchanged
    };
    for (const Case& c : cases) {
        const QelFrac32 r = c.op == '+' ? c.a + c.b : c.op == '-' ? c.a - c.b : c.op == '*' ? c.a * c.b : c.a / c.b;
        EXPECT_EQ(r.GetNumerator(), c.n) << c.op;
        EXPECT_EQ(r.GetDenominator(), c.d) << c.op;
    }
}

TEST(QelFrac32Test, ComparisonsAndDenominators) {
    // Comparisons return a number: 1 for true, 0 for false and 255 when a denominator is 0. As 255
    // counts as true in a condition, compare the result with 1 where undefined values can occur.
    // The != operator gives false for them.
    EXPECT_EQ(QelFrac32(1, 2) == QelFrac32(2, 4), 1);
    EXPECT_EQ(QelFrac32(1, 0) == QelFrac32(1, 2), 255);
    EXPECT_FALSE(QelFrac32(1, 0) != QelFrac32(1, 2));
    EXPECT_TRUE(QelFrac32(1, 3) != QelFrac32(1, 2));
    EXPECT_EQ(QelFrac32(1, 3) < QelFrac32(1, 2), 1);
    EXPECT_EQ(QelFrac32(1, 3) > QelFrac32(1, 2), 0);
    EXPECT_EQ(QelFrac32(1, 2) >= QelFrac32(2, 4), 1);
    EXPECT_EQ(QelFrac32(1, 2) <= QelFrac32(1, 0), 255);
    // Negative values order correctly whichever part carries the sign.
    EXPECT_EQ(QelFrac32(1, -2) < QelFrac32(1, 3), 1);
    EXPECT_EQ(QelFrac32(-1, 2) == QelFrac32(1, -2), 1);

    QelFrac32 f(2, 8);
    // The new numerator must be whole: 2 * 12 / 8 is 3, but 1 * 10 / 4 is 2.5, so the second
    // change is refused, as is a denominator of 0.
    EXPECT_TRUE(f.AlterDenominator(12));
    EXPECT_EQ(f.GetNumerator(), 3);
    EXPECT_EQ(f.GetDenominator(), 12);
    QelFrac32 g(1, 4);
    EXPECT_FALSE(g.AlterDenominator(10));
    EXPECT_FALSE(g.AlterDenominator(0));

    QelFrac32 zero(0, 5);
    zero.Simplify();
    EXPECT_EQ(zero.GetDenominator(), 1);
    const QelFrac32 defaults;
    EXPECT_EQ(defaults.GetNumerator(), 0);
    EXPECT_EQ(defaults.GetDenominator(), 1);
    // 0.375 is exactly 3/8 in binary, so the conversion loses nothing.
    const QelFrac32 fromDouble(0.375);
    EXPECT_EQ(fromDouble.GetNumerator(), 3);
    EXPECT_EQ(fromDouble.GetDenominator(), 8);
}

TEST(QelFrac32Test, GcdAndLcm) {
    struct Case {
        long a, b, gcd, lcm;
    };
    // The order of the two numbers does not matter, and the multiple follows from the divisor: 12
    // * 18 / 6 is 36. Zero as the first number gives 0 for both functions.
    constexpr Case cases[] = {{12, 18, 6, 36}, {18, 12, 6, 36}, {7, 7, 7, 7}, {0, 5, 0, 0}, {17, 5, 1, 85}, {4, 6, 2, 12}};
    for (const Case& c : cases) {
        EXPECT_EQ(_gcd(c.a, c.b), c.gcd) << c.a << "," << c.b;
        EXPECT_EQ(_lcm(c.a, c.b), c.lcm) << c.a << "," << c.b;
    }
}

TEST(QelRandomTest, SeededSequences) {
    // Reference values of the additive generator for its default seed 12345678.
    QelRandom defaults;
    constexpr long expected[] = {134, 417, 751, 284, 30};
    // Each call advances the generator, so the values match only when drawn in this order from a
    // fresh object.
    for (long e : expected) EXPECT_EQ(defaults.Next(1000), e);

    // Equal seeds must give equal sequences, so both generators are drawn in step. Next(6) yields
    // 0 to 5, not 1 to 6.
    QelRandom a(42), b(42);
    constexpr long dice[] = {1, 2, 5, 1, 0, 1, 5, 0};
    for (long d : dice) {
        EXPECT_EQ(a.Next(6), d);
        EXPECT_EQ(b.Next(6), d);
    }
    for (int i = 0; i < 2000; ++i) {
        const long r = a.Next(7);
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 7);
        const double x = a.Next();
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 1.0);
    }
    // A negative seed must not lead to negative results.
    QelRandom negative(-5);
    for (int i = 0; i < 200; ++i) {
        const long r = negative.Next(10);
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 10);
    }
}

TEST(ComplexTest, Arithmetic) {
    const Complex a(1, 2), b(3, -1);
    EXPECT_EQ(a + b, Complex(4, 1));
    EXPECT_EQ(a - b, Complex(-2, 3));
    // (1+2i)(3-i) is 3 - i + 6i + 2, so 5+5i. For the quotient, multiplying by 3+i gives 1+7i over
    // 10, so 0.1 and 0.7.
    EXPECT_EQ(a * b, Complex(5, 5));
    const Complex q = a / b;
    EXPECT_DOUBLE_EQ(q.GetReal(), 0.1);
    EXPECT_DOUBLE_EQ(q.GetImage(), 0.7);
    EXPECT_TRUE(Complex(3, 4) != Complex(3, 4.5));
    EXPECT_DOUBLE_EQ(Complex(3, 4).GetLength(), 5.0);
    EXPECT_DOUBLE_EQ(Complex(-1, 0).GetAngle(), std::numbers::pi);
    EXPECT_DOUBLE_EQ(Complex(0, -2).GetAngle(), std::numbers::pi / 2);
    EXPECT_EQ(Complex().GetAngle(), 0.0);
}

TEST(HalfSearchTest, FindsEveryElementAndRejectsOthers) {
    const short five[] = {1, 2, 3, 4, 5};
    struct Case {
        short key;
        int index;
    };
    // Both ends and each inner place are searched, then one key above the range and one below it,
    // which give -1.
    constexpr Case cases[] = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, -1}, {0, -1}};
    for (const Case& c : cases) EXPECT_EQ(halfSearch(five, 5, c.key), c.index) << c.key;

    const long gaps[] = {-10, 0, 7, 100, 1000, 5000};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(halfSearch(gaps, 6, gaps[i]), i);
    // 8 lies between the neighbours 7 and 100, so the search has to narrow down to nothing before
    // it returns -1.
    EXPECT_EQ(halfSearch(gaps, 6, 8L), -1);
    const long three[] = {2, 4, 6};
    EXPECT_EQ(halfSearch(three, 3, 6L), 2);
    EXPECT_EQ(halfSearch(three, 3, 5L), -1);
    // A count of 0 finds nothing, even though 2 is the first element of the array.
    EXPECT_EQ(halfSearch(three, 0, 2L), -1);
}
