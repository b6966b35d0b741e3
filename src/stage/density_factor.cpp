/*
 * Gives the factor that scales a stage matrix's density-affected rows: 1 for exponential, ceiling
 * or unlisted types, otherwise the scramble or contest rate for these arguments.
 */
#include "stage/density_factor.h"

#include "sim/density_formulas.h"

#include <cmath>

double DensityFactor(DDType type, double m, double g, double k, double n)
{
    const TDensityType* row = FindDensityType(type);
    if (!row)
        return 1.0;
    switch (row->form) {
    case DDForm::Exponential:
    case DDForm::Ceiling:
        return 1.0;
    case DDForm::Scramble:
        // Written negated so that NaN, zero or negative m or g give 0 before std::log(g / m) or m
        // / g is taken.
        if (!(m > 0.0) || !(g > 0.0))
            return 0.0;
        return ScrambleRate(m, k, std::log(g / m) / k * n);
    case DDForm::Contest:
        if (!(m > 0.0) || !(g > 0.0))
            return 0.0;
        return ContestRate(m, k, (m / g) * n - n + k);
    }
    return 1.0;
}
