/*
 * Checks and builds the distance-based matrices of a multi-population model. CheckMigration
 * repairs one population's emigration shares and corrects its dispersal slope so that the
 * low-density share stays within 0 to 1, both at the starting K and at the K reached by the end.
 * It then warns about totals that are too high. Calc_Matr fills the migration or correlation
 * matrix from population coordinates and sets the distflags that record it.
 */
#include "stage/correlation_migration.h"

#include "core/messages.h"
#include "core/str_utilx.h"
#include "stage/density_types.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

std::string WidthEight(double x)
{
    char buffer[32];
    // Pads to at least 8 characters with 6 significant digits: 0.297 gives "   0.297".
    std::snprintf(buffer, sizeof buffer, "%8.6g", x);
    return buffer;
}

} // namespace

int CheckCorrelationMatrix(TCoravel& model)
{
    return CheckCorrelationMatrix(model.correlation, model.pops, model.distflags[kCorrelationChecked]);
}

void CheckMigration(TCoravel& model, int p)
{
    const int n = model.pops;
    PopulationRecord& pop = model.populations[p];
    const std::string label = MigrationWarningLabel(p);
    const double k = model.capacity[p];
    const double finalK =
        IsExponential(pop.ddtype) ? k : model.duration * static_cast<double>(model.ktrend[p]) + k;
    double dd = model.dispersalslope[p];

    double total = RepairEmigrationShares(model.migration, n, p, model.migchecked);
    // The share leaving at low density: total 0.3, slope 0.5, k 1 give -0.2.
    double low = total - dd * k;
    double lowFinal = total - dd * finalK;

    if (k > 0.0) {
        bool rewrite = false;
        if (low < 0.0) {
            // With those numbers the slope becomes 0.3 × 0.99 = 0.297, so low is 0.003.
            dd = total / k * 0.99;
            rewrite = true;
        }
        if (low >= 1.0) {
            dd = (total - 1.0) / k * 0.99;
            rewrite = true;
        }
        if (rewrite) {
            model.dispersalslope[p] = static_cast<float>(dd);
            pop.dispersalslopetext = WidthEight(dd);
        }
    }
    // A carrying capacity that falls to 0 or below by the end has no
    // low-density share to correct against (and would divide by 0).
    if (model.ktrend[p] != 0 && finalK > 0.0) {
        bool rewrite = false;
        if (lowFinal < 0.0) {
            dd = total / finalK * 0.99;
            rewrite = true;
        }
        if (lowFinal >= 1.0) {
            dd = (total - 1.0) / finalK * 0.99;
            rewrite = true;
        }
        if (rewrite) {
            model.dispersalslope[p] = static_cast<float>(dd);
            pop.dispersalslopetext = FloatToShortText(static_cast<float>(dd));
        }
    }

    model.migration[p][p] = 0.0f;
    // This tests low from before the slope correction. When it was out of range, the shares are
    // repaired again with self-migration now 0, and low is recomputed from the corrected slope.
    if (!(low >= 0.0 && low < 1.0)) {
        total = RepairEmigrationShares(model.migration, n, p, model.migchecked);
        low = total - dd * k;
    }

    if (total > 0.95)
        SimulationWarning(label + "WARNING: Total migration is more than 95% of a stage abundance");
    // With a zero slope, migration does not depend on density, so only the total warning applies.
    if (dd != 0.0) {
        if (low >= 1.0)
            SimulationWarning(label + "ERROR!!: At low density, total migration is more than 100%");
        else if (low > 0.95)
            SimulationWarning(label + "WARNING: At low density, total migration is more than 95%");
    }
}

bool Calc_Matr(TCoravel& model, char name)
{
    const bool migration = name == 'M' || name == 'm';
    if (!migration && name != 'C' && name != 'c')
        throw std::invalid_argument(std::string("Calc_Matr: unknown matrix (name=\"") + name + "\")");

    IndexedArray<float, 1, 4>& params = migration ? model.migparams : model.corrparams;
    // Clamps the parameters in place, so the model keeps a, c and dmax at 0 or above and b at 0.1
    // or above.
    if (params[1] < 0) params[1] = 0;
    if (params[2] < 0.1f) params[2] = 0.1f;
    if (params[3] < 0) params[3] = 0;
    if (params[4] < 0) params[4] = 0;
    const double a = params[1], b = params[2], c = params[3], dmax = params[4];

    FillDistanceMatrix(migration ? model.migration : model.correlation, migration, model.pops, [&](int i, int j) {
        // A zero a or dmax gives an all-zero matrix without any distance being computed.
        if (a == 0.0 || dmax == 0.0)
            return 0.0;
        const double dx = model.populations[i].x - model.populations[j].x;
        const double dy = model.populations[i].y - model.populations[j].y;
        return DistanceFunction(std::sqrt(dx * dx + dy * dy), a, b, c, dmax);
    });
    // Records which matrix now comes from distances; the correlation matrix is also marked as
    // checked.
    if (migration) {
        model.distflags[kMigrationFromDistances] = true;
        model.distflags[kMigrationFromDistances2] = true;
    } else {
        model.distflags[kCorrelationFromDistances] = true;
        model.distflags[kCorrelationChecked] = true;
    }
    return true;
}
