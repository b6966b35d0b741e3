/*
 * Prepares the matrices that link populations: the correlation of environmental deviates is
 * repaired and classified, or copied into a zero-based array and factored; the emigration shares
 * of one source column are cleaned and rescaled; and distances become matrix values through
 * SafePower and DistanceFunction. ClampedCorrelation is the one rule for correlations here:
 * CheckCorrelationMatrix, FactorCorrelations and FillDistanceMatrix all pass their values through
 * it. CheckCorrelationMatrix repairs the matrix in place only on its first call per `checked`
 * flag, and classifies it on every call.
 */
#include "sim/population_links.h"

#include "core/messages.h"
#include "sim/random_deviates.h"

#include <cmath>

namespace {

constexpr double kClassifyTolerance = 2e-5;

} // namespace

float ClampedCorrelation(float r)
{
    // A NaN fails both comparisons and so falls through to the isnan test below.
    if (r > kLargestCorrelation)
        return kLargestCorrelation;
    if (r < -kLargestCorrelation)
        return -kLargestCorrelation;
    return std::isnan(r) ? 0.0f : r;
}

int CheckCorrelationMatrix(SingleMatrix& correlation, int populations, bool& checked)
{
    const int n = populations;
    if (!checked) {
        checked = true;
        bool clamped = false;
        // Only the lower triangle and the diagonal are visited, so the upper triangle is never
        // read or repaired.
        for (int i = 1; i <= n; ++i) {
            correlation[i][i] = 1.0f;
            for (int j = 1; j < i; ++j) {
                float& r = correlation[i][j];
                const float repaired = ClampedCorrelation(r);
                // Written so that a value that is not a number counts too.
                if (!(repaired == r)) {
                    r = repaired;
                    clamped = true;
                }
            }
        }
        if (clamped)
            SimulationWarning("Correcting the correlation matrix");
    }

    bool independent = true, full = true;
    for (int i = 2; i <= n; ++i)
        for (int j = 1; j < i; ++j) {
            const double r = correlation[i][j];
            // The negated tests let a NaN mark the matrix as neither independent nor full, so it
            // is classified as general. Clamping does not hide full correlation: 1 - 0.99999 =
            // 1e-5 is within the 2e-5 tolerance.
            if (!(std::abs(r) <= kClassifyTolerance))
                independent = false;
            if (!(std::abs(1.0 - r) <= kClassifyTolerance))
                full = false;
        }
    // With one population the loop is empty and the matrix counts as independent.
    if (independent)
        return kCorrelationIndependent;
    return full ? kCorrelationFull : kCorrelationGeneral;
}

bool FactorCorrelations(const SingleMatrix& correlation, int populations, std::vector<double>& factor)
{
    // The copy is zero-based and row-major: element (i, j) of the one-based matrix lands at
    // r[(i-1)*P + (j-1)], and the upper triangle stays 0.
    const auto P = static_cast<std::size_t>(populations);
    std::vector<float> r(P * P, 0.0f);
    for (std::size_t i = 0; i < P; ++i) {
        for (std::size_t j = 0; j < i; ++j)
            r[i * P + j] = ClampedCorrelation(correlation[static_cast<int>(i) + 1][static_cast<int>(j) + 1]);
        r[i * P + i] = 1.0f;
    }
    factor.assign(P * P, 0.0);
    return FactorCorrelationMatrix(r, factor, populations);
}

double RepairEmigrationShares(SingleMatrix& migration, int populations, int p, bool& present)
{
    const int n = populations;
    double total = 0.0;
    // One rescale brings the shares below 1 (each loses 0.001); the bound
    // only guards against values no rescale can tame.
    for (int round = 0; round < 10; ++round) {
        total = 0.0;
        // Only shares to other populations count toward the total; the own entry [p][p] is skipped
        // here but still rescaled below.
        for (int d = 1; d <= n; ++d) {
            if (d == p)
                continue;
            float& share = migration[d][p];
            if (!(share >= 0.0f))  // negative, or not a number
                share = 0.0f;
            total += share;
        }
        if (total > 0.0)
            present = true;
        // A non-finite total ends the loop at once. Example: shares 0.6 and 0.6 give a total of
        // 1.2, each becomes 0.5 - 0.001 = 0.499, and the next round's total of 0.998 stops it. A
        // share below total/1000 goes negative on rescaling and is zeroed in the next round.
        if (!(total >= 1.0) || !std::isfinite(total))
            break;
        for (int d = 1; d <= n; ++d)
            migration[d][p] = static_cast<float>(migration[d][p] / total - 0.001);
    }
    return total;
}

// For example, p = 12345 gives "Pop.12345: " of 11 characters, which loses its trailing blank.
std::string MigrationWarningLabel(int p) { return ("Pop." + std::to_string(p) + ": ").substr(0, 10); }

double SafePower(double x, double p)
{
    // Examples: x = 2, p = 3 gives t = 3 ln 2 and a result of 8; x = -2, p = 2 gives -4. For x =
    // 1e30, p = 3, t is about 207 and the result is 2.6e30.
    const double t = x == 0.0 ? 0.0 : p * std::log(std::abs(x));
    if (std::abs(t) < 60.0) {
        if (x == 0.0)
            return p == 0.0 ? 1.0 : 0.0;
        return x < 0.0 ? -std::exp(t) : std::exp(t);
    }
    return t > 0.0 ? 2.6e30 : 0.0;
}

double DistanceFunction(double d, double a, double b, double c, double dmax)
{
    // Written so that a NaN distance gives 0.
    if (!(d <= dmax))
        return 0.0;
    const double e = SafePower(d, c) / b;
    // Example: d = 10, a = 0.5, b = 5, c = 1 gives e = 2 and about 0.068; exp(-24) is about
    // 3.8e-11.
    return e < 24.0 ? a * std::exp(-e) : 0.0;
}
