#pragma once
// Lognormal variation of a rate, for both engines: the ln-scale parameters
// that give a lognormal distribution the rate's mean and variance, and the
// draw of a rate from them and a standard normal deviate. A rate near 1 that
// must stay below 1 (a survival) is drawn on its complement 1 - mean.
//
// The functions are inline: the engines call them for every varied rate of
// every time step.

#include "sim/guarded_exp.h"

#include <cmath>

// The ln-scale mean and standard deviation of a lognormal distribution.
struct TLognormal {
    double mu = 0.0;
    double sigma = 0.0;
};

// Moment matching: the lognormal with mean `mean` (above 0) and variance
// `variance` has sigma^2 = ln(1 + variance / mean^2) and
// mu = ln(mean) - sigma^2 / 2.
inline TLognormal LognormalFromMoments(double mean, double variance)
{
    const double s2 = std::log(1.0 + variance / (mean * mean));
    return {std::log(mean) - s2 / 2.0, std::sqrt(s2)};
}

// The value at standard normal deviate z: exp(mu + sigma z), the exponent
// guarded.
inline double LognormalDeviate(const TLognormal& lognormal, double z)
{
    return GuardedExp(lognormal.mu + lognormal.sigma * z);
}

// A rate's lognormal parameters with the mean and variance they were computed
// from: in most models a rate has the same mean every time step and only its
// deviate changes, so the logarithms are taken again only when the mean or
// the variance differ. On the complement the parameters are those of
// 1 - mean, and the rate drawn is 1 minus that lognormal value at -z, so that
// a high deviate still gives a high rate.
struct TLognormalRate {
    double mean = -1.0;
    double variance = -1.0;
    bool complement = false;
    TLognormal lognormal;
};

// The rate of mean `mean` and variance `variance` at deviate z, on the
// complement when `complement`, with `slot` keeping the parameters.
inline double LognormalRate(TLognormalRate& slot, double mean, double variance, bool complement, double z)
{
    if (mean != slot.mean || variance != slot.variance || complement != slot.complement) {
        slot.mean = mean;
        slot.variance = variance;
        slot.complement = complement;
        slot.lognormal = LognormalFromMoments(complement ? 1.0 - mean : mean, variance);
    }
    if (slot.complement)
        return 1.0 - LognormalDeviate(slot.lognormal, -z);
    return LognormalDeviate(slot.lognormal, z);
}
