/*
 * Computes one population's abundance for the next step from its current abundance `n`. The
 * model's base growth rate is reshaped by the density-dependence form that the population's DDType
 * code names, scaled by the Allee term where that type has one, and multiplied by `n`. Ceiling
 * types then cap the result at `k`. Both the incoming and the outgoing abundance are held at
 * kLargestAbundance, and the model's GrowthOverflowFlag is set whenever either is clamped.
 */
#include "multi/density_growth.h"

#include "sim/counts.h"
#include "sim/density_formulas.h"

#include <cmath>

namespace multi {

double DensityDependentRate(std::uint8_t code, double rate, double r, double n, double k)
{
    const TDensityType* type = FindDensityType(code);
    // No abundance, an `r` of 1 or below, or an unknown code leaves the base rate as it is.
    if (!(n > 0.0 && r > 1.0) || !type)
        return rate;
    switch (type->form) {
    case DDForm::Contest:
        return ContestRate(r, k, k + n * (r - 1.0));
    case DDForm::Scramble:
        return ScrambleRate(r, k, -std::log(r) * n / k);
    case DDForm::Exponential:
    case DDForm::Ceiling:
        return rate;
    }
    return rate;
}

double DensityDependentGrowth(TMultiModel& model, int i, float a, float k, float r, double n)
{
    if (n > kLargestAbundance) {
        model.GrowthOverflowFlag = true;
        n = kLargestAbundance;
    }
    const std::uint8_t code = model.Populations[i].DDType;
    double rate = model.GrowthRate[i];
    rate = DensityDependentRate(code, rate, r, n, k);
    if (HasAllee(code))
        rate = AlleeScaled(rate, n, a);
    double next = n * rate;
    // Only ceiling types cap at `k`; the contest and scramble forms reshape the rate instead.
    if (IsCeiling(code) && next > k)
        next = k;
    if (next > kLargestAbundance) {
        model.GrowthOverflowFlag = true;
        return kLargestAbundance;
    }
    return next;
}

}  // namespace multi
