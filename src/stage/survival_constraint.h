#pragma once
// The survival constraint of a stage matrix: an individual survives at most
// once, so no survival (rows 2..) is above 1 and the survivals out of one
// stage (a column) sum to at most 1. The run's step matrix, the
// density-dependence curve and the search for a rate multiplier all keep it;
// each caller passes the values that make its result what it is (see there).

#include "stage/density_types.h"
#include "stage/stage_matrix.h"

#include <cstdint>

struct TSurvivalConstraint {
    // What a survival above 1 becomes.
    double cap = 1.0;
    // How far a column's survivals may sum above 1 before the column is
    // divided by its sum.
    double tolerance = 0.0;
    // The rows whose survivals are capped (AffectsRow); those of the other
    // rows are summed as they are.
    DDAffects cappedRows = DDAffects::AllVitalRates;
    // The divided survivals are rounded to single precision, as the model's
    // matrices hold them, also in a matrix of doubles.
    bool singleQuotients = false;
};

// Where a run counts what the constraint changed; none for a caller that
// does not count.
struct TSurvivalTruncations {
    std::int64_t* capped = nullptr;   // survivals capped
    std::int64_t* divided = nullptr;  // columns divided by their sum
};

// Keeps the constraint in M, column by column: survivals above 1 in the
// capped rows become `cap`, then a column whose survivals sum above
// 1 + tolerance is divided by that sum.
template <class T>
void ConstrainSurvivals(TStageMatrixOf<T>& M, const TSurvivalConstraint& rule, TSurvivalTruncations counts = {})
{
    const int S = M.size;
    for (int j = 1; j <= S; ++j) {
        double survival = 0.0;
        for (int i = 2; i <= S; ++i) {
            if (AffectsRow(rule.cappedRows, i) && M(i, j) > 1.0) {
                M(i, j) = static_cast<T>(rule.cap);
                if (counts.capped)
                    ++*counts.capped;
            }
            survival += M(i, j);
        }
        if (survival - 1.0 > rule.tolerance) {
            for (int i = 2; i <= S; ++i) {
                const double quotient = M(i, j) / survival;
                M(i, j) = static_cast<T>(rule.singleQuotients ? static_cast<float>(quotient) : quotient);
            }
            if (counts.divided)
                ++*counts.divided;
        }
    }
}
