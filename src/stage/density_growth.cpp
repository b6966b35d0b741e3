#include "stage/density_growth.h"

#include "sim/counts.h"
#include "sim/density_formulas.h"
#include "stage/density_factor.h"
#include "stage/eigen.h"
#include "stage/survival_constraint.h"

float DensityDependentGrowth(const TStageMatrix& matrix, const TDensityGrowthInputs& inputs, double k, double allee,
                             double n, bool& overflow)
{
    // An abundance past the largest count is taken as one more than it; the
    // growth it gives is limited below.
    if (n > kLargestAbundance) {
        n = kLargestAbundance + 1.0;
        overflow = true;
    }
    TStageMatrix work = matrix;
    const int stages = work.size;

    const double f = DensityFactor(inputs.type, inputs.rateMultiplier, inputs.growthOneMultiplier, k, n);
    for (int i = 1; i <= stages; ++i)
        if (AffectsRow(inputs.affects, i))
            for (int j = 1; j <= stages; ++j)
                work(i, j) *= f;

    // Impossible vital rates are truncated much as a run's step matrix is
    // (TruncateVitalRates): negative rates become 0 and a column whose
    // survivals sum above 1 (with the run's tolerance) is divided by that
    // sum, but a survival above 1 becomes 0.9999 here where the run makes it
    // 1. That is how the curve has always been drawn, and its charts and
    // tables are compared with earlier ones; it differs from the run only
    // where a density factor pushes a survival past 1. The curve's matrix
    // holds doubles and keeps the quotients so.
    for (int j = 1; j <= stages; ++j)
        for (int i = 1; i <= stages; ++i)
            if (work(i, j) < 0.0)
                work(i, j) = 0.0;
    if (!inputs.ignoreConstraints)
        ConstrainSurvivals(work, {.cap = 0.9999, .tolerance = kSurvivalSumTolerance});

    if (HasAllee(inputs.type)) {
        const double factor = AlleeScaled(1.0, n, allee);
        for (int i = 1; i <= stages; ++i)
            for (int j = 1; j <= stages; ++j)
                work(i, j) *= factor;
    }

    double lambda = DominantEigenvalue(work);
    if (IsCeiling(inputs.type) && n > 0.0 && n * lambda > k)
        lambda = k / n;
    // The next abundance stays one below the largest count.
    if (n * lambda >= kLargestAbundance) {
        overflow = true;
        return static_cast<float>((kLargestAbundance - 1.0) / n);
    }
    return static_cast<float>(lambda);
}
