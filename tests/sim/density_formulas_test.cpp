#include "sim/density_formulas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Where a formula has no meaning nothing grows: no carrying capacity, a
// contest denominator that is not positive, and an Allee effect with no
// individuals and no Allee parameter (n + a = 0) all give 0, never a
// division's infinity or NaN.
TEST(DensityFormulas, UndefinedValuesGiveZero)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        double value, expected;
    } cases[] = {
        {"scramble at K = 0", ScrambleRate(2.0, 0.0, -1.0), 0.0},
        {"scramble at K not a number", ScrambleRate(2.0, nan, -1.0), 0.0},
        {"scramble at N = 0", ScrambleRate(2.0, 100.0, 0.0), 2.0},
        {"contest at K = 0", ContestRate(2.0, 0.0, 5.0), 0.0},
        {"contest with denominator 0", ContestRate(2.0, 100.0, 0.0), 0.0},
        {"contest with a negative denominator", ContestRate(2.0, 100.0, -3.0), 0.0},
        {"contest at N = 0 (denominator K)", ContestRate(2.0, 100.0, 100.0), 2.0},
        {"Allee at n + a = 0", AlleeScaled(1.5, 0.0, 0.0), 0.0},
        {"Allee at n + a < 0", AlleeScaled(1.5, 2.0, -5.0), 0.0},
        {"Allee at n = 0, a > 0", AlleeScaled(1.5, 0.0, 10.0), 0.0},
        {"Allee factor itself", AlleeScaled(1.0, 30.0, 10.0), 0.75},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value, c.expected) << c.what;
}

// The age/stage engine asks for the Allee factor with value 1 and multiplies
// it in; the unstructured engine scales its rate directly. Value 1 must give
// n / (n + a) to the last bit, whatever the rounding of the other order.
TEST(DensityFormulas, AlleeFactorIsExactlyTheQuotient)
{
    for (double n : {1.0, 3.0, 7.0, 12345.0, 2147483647.0})
        for (double a : {0.1, 1.0, 3.7, 1e6})
            EXPECT_EQ(AlleeScaled(1.0, n, a), n / (n + a)) << n << " " << a;
}
