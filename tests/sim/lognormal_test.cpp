#include "sim/lognormal.h"

#include <gtest/gtest.h>

#include <cmath>

// The parameters give back the mean and variance they were matched to:
// mean = exp(mu + sigma^2 / 2), variance = (exp(sigma^2) - 1) mean^2.
TEST(Lognormal, ParametersMatchMeanAndVariance)
{
    struct Case {
        double mean, variance;
    } cases[] = {{1.2, 0.04}, {0.3, 0.01}, {50.0, 400.0}, {0.02, 0.0004}};
    for (const Case& c : cases) {
        const TLognormal p = LognormalFromMoments(c.mean, c.variance);
        const double mean = std::exp(p.mu + p.sigma * p.sigma / 2.0);
        EXPECT_NEAR(mean, c.mean, 1e-12 * c.mean) << c.mean;
        EXPECT_NEAR((std::exp(p.sigma * p.sigma) - 1.0) * mean * mean, c.variance, 1e-9 * c.variance) << c.mean;
    }
}

// A rate on its complement stays below 1 and rises with its deviate, and a
// slot whose mean changes draws as a fresh one: the parameters kept from an
// earlier time step never serve another mean.
TEST(Lognormal, ComplementAndKeptParameters)
{
    TLognormalRate slot;
    const double low = LognormalRate(slot, 0.9, 0.0025, true, -1.0);
    const double high = LognormalRate(slot, 0.9, 0.0025, true, 1.0);
    EXPECT_LT(low, high);
    EXPECT_LT(high, 1.0);
    EXPECT_EQ(LognormalRate(slot, 0.9, 0.0025, true, 1.0), high);

    for (const double mean : {0.7, 0.9}) {
        for (const bool complement : {false, true}) {
            TLognormalRate fresh;
            EXPECT_EQ(LognormalRate(slot, mean, 0.0025, complement, 0.5),
                      LognormalRate(fresh, mean, 0.0025, complement, 0.5))
                << mean << " " << complement;
        }
    }
}
