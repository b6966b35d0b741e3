/*
 * Collects the statistics of a stage simulation run and stores them in the model's result arrays.
 * InitializeRun checks that the model fits the run state, scales the dispersal slopes, clamps the
 * stage dispersal factors, resets the model's extremes and sizes the moment accumulators in
 * TRunStatistics. TimeSumm adds one time step of the current replication. ReplSumm closes a
 * replication, filling the steps after the last one TimeSumm saw with zeros, so steps must be
 * summed in order. FinishRunStatistics then turns the moments into the sums, sums of squares and
 * extremes kept in the model, and it raises the run's round-off flag when precision was lost.
 */
#include "stage/run_statistics.h"

#include "core/messages.h"
#include "core/str_utilx.h"
#include "sim/counts.h"
#include "stage/density_types.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// Starting value of the float minima; any smaller value passed to KeepMin replaces it.
constexpr float kMinStart = 1.7e38f;
// The largest int32, the starting value of the count minima.
constexpr std::int32_t kCountMinStart = 2147483647;

// Saturates at 65535 instead of wrapping to 0, so step counters stop growing on very long runs.
std::uint16_t Increment(std::uint16_t n)
{
    return n == std::numeric_limits<std::uint16_t>::max() ? n : static_cast<std::uint16_t>(n + 1);
}

// Clamps into the uint16 range: 70000 gives 65535 and -3 gives 0.
std::uint16_t Saturate16(long long n)
{
    return static_cast<std::uint16_t>(std::clamp<long long>(n, 0, std::numeric_limits<std::uint16_t>::max()));
}

// The cast lets an int64 count or a double total land in a float or int32 slot.
template <class T, class V>
void KeepMin(T& slot, V value)
{
    if (value < slot) slot = static_cast<T>(value);
}

template <class T, class V>
void KeepMax(T& slot, V value)
{
    if (value > slot) slot = static_cast<T>(value);
}

// Abundance of population p without the stages excluded from totals.
long long CountedAbundance(const TRunStatistics& stats, const TRunState& run, int p)
{
    // Starts from the whole total and subtracts each excluded stage: a total of 120 with excluded
    // stage 1 holding 20 gives 100.
    long long c = run.PopulationTotal[static_cast<std::size_t>(p)];
    const TStageCounts& stages = run.StageAbundance[static_cast<std::size_t>(p)];
    for (int s = 1; s <= stats.S; ++s)
        if (stats.excludedStage[static_cast<std::size_t>(s)]) c -= stages[static_cast<std::size_t>(s)];
    return c;
}

// Throws std::length_error before any array is written when the model's populations, stages or
// duration exceed the store's limits, the run's stage bound, the length of totalsum, or the run
// state's own sizes.
void CheckFits(const TCoravel& model, const TRunState& run)
{
    const ModelLimits& limits = model.Limits();
    if (model.pops < 1 || model.pops > limits.pops || model.stages < 1 ||
        model.stages > limits.stages || model.stages > kMaxRunStages || model.duration < 1 ||
        model.duration > model.totalsum.Count())
        throw std::length_error("model does not fit the result arrays");
    if (run.P < model.pops || run.S < model.stages)
        throw std::length_error("run working state smaller than the model");
}

}  // namespace

// Unparsable, non-positive and NaN texts, and values above kLargestAbundance, give 0; other values
// round to the nearest count, so "12.6" gives 13.
std::int32_t LocalThresholdFromText(const std::string& text)
{
    // Texts read from a model file use "."; texts typed in an editor may use
    // the locale's decimal point.
    double v = TextToRealDef(TrimBlanks(text), -1.0);
    // -1.0 is the failure default of the first parse, so that result, whether it came from a
    // failure or from the text "-1", sends the text to the locale parser.
    if (v == -1.0) v = StrToFloatDefault(text, -1.0);
    // The negated comparison also sends NaN to 0.
    if (!(v > 0.0) || v > kLargestAbundance) return 0;
    return static_cast<std::int32_t>(std::nearbyint(v));
}

// Must precede the run's first TimeSumm: it sizes the accumulators and resets the extremes that
// later steps only move through KeepMin and KeepMax. It also rewrites model inputs in place,
// dividing the stored slope on every call.
void InitializeRun(TCoravel& model, TRunState& run, TRunStatistics& stats)
{
    StatusMessage("Initializing...");
    CheckFits(model, run);
    const int P = model.pops;
    const int S = model.stages;
    const int T = model.duration;

    // Density dependence of dispersal is stated per unit of emigration: divide
    // by the population's total emigration rate (its column of the migration
    // matrix). Exponential populations have none.
    for (int p = 1; p <= P; ++p) {
        const auto type = static_cast<DDType>(model.populations[p].ddtype);
        double emigration = 0.0;
        // Column p of the migration matrix summed over destinations: rates of 0.1 and 0.05 give
        // 0.15, and a slope of 0.3 becomes 2.0.
        for (int d = 1; d <= P; ++d) emigration += model.migration[d][p];
        // The negated test also catches a NaN sum.
        if (IsExponential(type) || !(emigration > 0.0))
            model.dispersalslope[p] = 0.0f;
        else
            model.dispersalslope[p] = static_cast<float>(model.dispersalslope[p] / emigration);
    }
    // A stage cannot disperse more than all of its individuals.
    for (int s = 1; s <= S; ++s) {
        float& factor = model.stagedispersal[1][s];
        // Clamps into 0..1; NaN fails both comparisons and becomes 0.
        factor = factor > 1.0f ? 1.0f : (factor >= 0.0f ? factor : 0.0f);
    }

    for (int p = 1; p <= P; ++p) {
        model.localoccsum[p] = 0;
        model.localoccsumsq[p] = 0;
        model.localoccmin[p] = kMinStart;
        model.localoccmax[p] = 0;
        model.extdursum[p] = 0;
        model.extdursumsq[p] = 0;
        // The extinction-duration minimum starts at the duration instead of kMinStart.
        model.extdurmin[p] = static_cast<float>(T);
        model.extdurmax[p] = 0;
        run.LocalThreshold[static_cast<std::size_t>(p)] =
            LocalThresholdFromText(model.populations[p].localthresholdtext);
    }
    for (int t = 1; t <= T; ++t) {
        model.totalsum[t] = model.totalsumsq[t] = model.totalmax[t] = 0;
        model.totalmin[t] = kMinStart;
        model.occupancysum[t] = model.occupancysumsq[t] = model.occupancymax[t] = 0;
        // Occupancy counts populations, so its minimum starts at P.
        model.occupancymin[t] = static_cast<float>(P);
        model.harvestsum[t] = model.harvestsumsq[t] = model.harvestmax[t] = 0;
        model.harvestmin[t] = kMinStart;
    }
    // Slots 1 to 4 hold the sum, the sum of squares, the minimum and the maximum of the harvest
    // per replication, as FinishRunStatistics writes them.
    model.runstats[1] = model.runstats[2] = model.runstats[4] = 0;
    model.runstats[3] = kMinStart;
    run.ReplicationCount = 0;
    run.Repl = TReplicationRecord{};

    for (int p = 1; p <= P; ++p) {
        for (int t = 1; t <= T; ++t) {
            model.popsum[p][t] = model.popsumsq[p][t] = 0;
            model.popmin[p][t] = kCountMinStart;
            model.popmax[p][t] = 0;
        }
        for (int s = 1; s <= S; ++s) {
            model.finalsum[p][s] = model.finalsumsq[p][s] = 0;
            model.finalmin[p][s] = kCountMinStart;
            model.finalmax[p][s] = 0;
        }
    }

    stats.P = P;
    stats.S = S;
    stats.T = T;
    const auto n = [](int k) { return static_cast<std::size_t>(k); };
    // One flat vector of P*T moments, indexed through PopIndex.
    stats.population.assign(n(P) * n(T), TMoments{});
    stats.finalStage.assign(n(P) * n(S), TMoments{});
    stats.total.assign(n(T), TMoments{});
    stats.occupancy.assign(n(T), TMoments{});
    stats.harvest.assign(n(T), TMoments{});
    stats.localOccupancy.assign(n(P), TMoments{});
    stats.extinctionDuration.assign(n(P), TMoments{});
    stats.replicationHarvest = TMoments{};
    stats.excludedStage.fill(false);
    // Flagged stages are subtracted from every count by CountedAbundance.
    for (int s = 1; s <= S; ++s) stats.excludedStage[static_cast<std::size_t>(s)] = model.stageprops[s].flag;
    // Sized P+1 so population p indexes it directly; slot 0 is unused.
    stats.countedInTotal.assign(n(P) + 1, 0);
    for (int p = 1; p <= P; ++p) stats.countedInTotal[n(p)] = model.populations[p].intotal ? 1 : 0;
    // With no replication summed, every Add of the first replication gets first set to true.
    stats.replicationsSummed = 0;
    stats.lastStepSummed = 0;
}

// For each population, the counted abundance is compared with its local threshold. The whenbelow
// setting then decides whether a small population is counted in the total, left out, or zeroed.
// Then the total, occupancy, harvest, first crossings and the trajectory total follow.
void TimeSumm(TCoravel& model, TRunState& run, TRunStatistics& stats)
{
    const int P = stats.P;
    const int T = stats.T;
    const int t = run.CurrentTimeStep;
    // t indexes the model's one-based arrays and t-1 the moment vectors, so a step outside 1..T
    // stops here.
    if (t < 1 || t > T) throw std::out_of_range("time step outside the run's duration");
    const bool first = stats.replicationsSummed == 0;
    const std::uint8_t whenBelow = model.whenbelow;

    // Saved before CurrentTotal is overwritten at the end of this step.
    run.PreviousTotal = run.CurrentTotal;
    double statTotal = 0.0;
    int occupied = 0;
    for (int p = 1; p <= P; ++p) {
        const auto i = static_cast<std::size_t>(p);
        const bool counted = stats.countedInTotal[static_cast<std::size_t>(p)] != 0;
        long long c = CountedAbundance(stats, run, p);
        // At or below counts as below: with threshold 10, 10 is below and 11 is above. A
        // population below its threshold is never counted as occupied.
        if (c <= run.LocalThreshold[i]) {
            run.BelowThresholdRun[i] = Increment(run.BelowThresholdRun[i]);
            // An empty population matches no whenbelow case; with kWhenBelowDontCount neither
            // branch adds c, so the population stays out of statTotal.
            if (c >= 1) {
                if (whenBelow == kWhenBelowCountInTotal) {
                    if (counted) statTotal += static_cast<double>(c);
                } else if (whenBelow == kWhenBelowAssumeDead) {
                    // Assumed dead: the population is gone now, not after the
                    // next projection, so its total goes too.
                    TStageCounts& stages = run.StageAbundance[i];
                    for (int s = 1; s <= stats.S; ++s) stages[static_cast<std::size_t>(s)] = 0;
                    run.PopulationTotal[i] = 0;
                    c = 0;
                }
            }
        } else {
            // Leaving a below-threshold run closes it, so the longest run is updated before the
            // reset.
            run.LongestBelowThresholdRun[i] =
                std::max(run.LongestBelowThresholdRun[i], run.BelowThresholdRun[i]);
            run.BelowThresholdRun[i] = 0;
            run.StepsAboveThreshold[i] = Increment(run.StepsAboveThreshold[i]);
            if (counted) {
                ++occupied;
                statTotal += static_cast<double>(c);
            }
        }
        // A run still open at the last step is closed here, as no later step above the threshold
        // would record it.
        if (t == T)
            run.LongestBelowThresholdRun[i] =
                std::max(run.LongestBelowThresholdRun[i], run.BelowThresholdRun[i]);
        // After zeroing, c is 0, so the statistics see the population as empty.
        stats.population[stats.PopIndex(p, t)].Add(static_cast<double>(c), first);
        KeepMin(model.popmin[p][t], c);
        KeepMax(model.popmax[p][t], c);
    }

    const double harvest = run.Repl.stepHarvest;
    stats.total[static_cast<std::size_t>(t - 1)].Add(statTotal, first);
    KeepMin(model.totalmin[t], statTotal);
    KeepMax(model.totalmax[t], statTotal);
    KeepMin(run.Repl.minTotal, statTotal);
    KeepMax(run.Repl.maxTotal, statTotal);
    // Only counted populations above their thresholds are in occupied.
    stats.occupancy[static_cast<std::size_t>(t - 1)].Add(occupied, first);
    KeepMin(model.occupancymin[t], occupied);
    KeepMax(model.occupancymax[t], occupied);
    stats.harvest[static_cast<std::size_t>(t - 1)].Add(harvest, first);
    KeepMin(model.harvestmin[t], harvest);
    KeepMax(model.harvestmax[t], harvest);
    run.Repl.cumulativeHarvest += harvest;

    // First crossings only: a total that dips to the threshold again later in
    // the same replication is not a new event.
    if (!run.Repl.extinctionCrossed && statTotal <= model.extthreshold) {
        run.Repl.extinctionCrossed = true;
        // CrossingBin maps the step to a histogram bin by crossbin; Increment keeps the bin from
        // wrapping.
        std::uint16_t& bin = model.extinctiontimes[CrossingBin(t, model.crossbin)];
        bin = Increment(bin);
    }
    if (!run.Repl.explosionCrossed && statTotal >= model.explthreshold) {
        run.Repl.explosionCrossed = true;
        std::uint16_t& bin = model.explosiontimes[CrossingBin(t, model.crossbin)];
        bin = Increment(bin);
    }

    // A second pass after any zeroing. alive counts every individual, including excluded stages
    // and populations left out of totals. trajectory ignores thresholds, so a population of 5
    // under threshold 10 with kWhenBelowDontCount is missing from statTotal but is in
    // CurrentTotal.
    long long alive = 0;
    double trajectory = 0.0;
    for (int p = 1; p <= P; ++p) {
        alive += run.PopulationTotal[static_cast<std::size_t>(p)];
        if (stats.countedInTotal[static_cast<std::size_t>(p)] != 0)
            trajectory += static_cast<double>(CountedAbundance(stats, run, p));
    }
    // Whether the replication may end here is the run's decision; the steps it
    // then leaves out are summarised as extinct by ReplSumm.
    run.Repl.allExtinct = alive <= 0;
    run.CurrentTotal = trajectory;
    // Tells ReplSumm which steps this replication reached.
    stats.lastStepSummed = t;
}

// Closes the current replication.
void ReplSumm(TCoravel& model, TRunState& run, TRunStatistics& stats)
{
    const int P = stats.P;
    const int S = stats.S;
    const int T = stats.T;
    const bool first = stats.replicationsSummed == 0;

    // A replication that ended early ended because nothing was left: every
    // later step counts as zero individuals, zero occupancy and zero harvest,
    // and every population stays at or below its local threshold to the end.
    // The step it died out in keeps what TimeSumm saw: its totals were 0
    // already, and a harvest that took the last individuals was a real one,
    // which a minimum of 0 there would deny.
    const int last = stats.lastStepSummed;
    if (last < T) {
        for (int p = 1; p <= P; ++p) {
            const auto i = static_cast<std::size_t>(p);
            // The open run is extended by the steps never reached: with T 50, last 30 and a run of
            // 4 it becomes 24. The int sum is saturated to uint16.
            run.LongestBelowThresholdRun[i] = std::max<std::uint16_t>(
                run.LongestBelowThresholdRun[i], Saturate16(run.BelowThresholdRun[i] + (T - last)));
            for (int t = last + 1; t <= T; ++t) {
                stats.population[stats.PopIndex(p, t)].Add(0.0, first);
                KeepMin(model.popmin[p][t], 0);
                KeepMax(model.popmax[p][t], 0);
            }
        }
        for (int t = last + 1; t <= T; ++t) {
            const auto k = static_cast<std::size_t>(t - 1);
            stats.total[k].Add(0.0, first);
            stats.occupancy[k].Add(0.0, first);
            stats.harvest[k].Add(0.0, first);
            // Only the minima move: the maxima start at 0, and a zero never raises them.
            KeepMin(model.totalmin[t], 0.0f);
            KeepMin(model.occupancymin[t], 0.0f);
            KeepMin(model.harvestmin[t], 0.0f);
        }
    }

    const std::int32_t r = run.ReplicationCount;
    // ReplicationCount is set by the run; numbers outside the per-replication arrays are skipped.
    if (r >= 1 && r <= model.replmin.Count()) {
        model.replmin[r] = static_cast<float>(run.Repl.minTotal);
        model.replmax[r] = static_cast<float>(run.Repl.maxTotal);
        model.replterminal[r] = static_cast<float>(run.CurrentTotal);
    }

    // The final stage distribution is only kept when there are at least two stages.
    if (S >= 2) {
        for (int p = 1; p <= P; ++p) {
            const TStageCounts& stages = run.StageAbundance[static_cast<std::size_t>(p)];
            for (int s = 1; s <= S; ++s) {
                const std::int32_t x = stages[static_cast<std::size_t>(s)];
                stats.finalStage[stats.StageIndex(p, s)].Add(x, first);
                KeepMin(model.finalmin[p][s], x);
                KeepMax(model.finalmax[p][s], x);
            }
        }
    }

    const double harvest = run.Repl.cumulativeHarvest;
    stats.replicationHarvest.Add(harvest, first);
    KeepMin(model.runstats[3], harvest);
    KeepMax(model.runstats[4], harvest);

    for (int p = 1; p <= P; ++p) {
        const auto i = static_cast<std::size_t>(p);
        // The step counters become doubles so they land in the float result slots.
        const double above = run.StepsAboveThreshold[i];
        const double longest = run.LongestBelowThresholdRun[i];
        stats.localOccupancy[i - 1].Add(above, first);
        KeepMin(model.localoccmin[p], above);
        KeepMax(model.localoccmax[p], above);
        stats.extinctionDuration[i - 1].Add(longest, first);
        KeepMin(model.extdurmin[p], longest);
        KeepMax(model.extdurmax[p], longest);
    }

    // Later Adds get first set to false; lastStepSummed goes back to 0 for the next replication.
    ++stats.replicationsSummed;
    stats.lastStepSummed = 0;
}

// Called once after the last ReplSumm; R is the number of replications summed.
void FinishRunStatistics(TCoravel& model, TRunState& run, const TRunStatistics& stats)
{
    const int P = stats.P;
    const int S = stats.S;
    const int T = stats.T;
    const int R = stats.replicationsSummed;
    bool roundOff = false;

    // With one replication the count minimum and maximum are the stored
    // value, a single, rounded: they agree with the mean beside them, also
    // for counts above 16777216 that a single cannot hold exactly.
    const auto countQuadruple = [&](const TMoments& m, float& sum, float& sumsq, std::int32_t& min,
                                    std::int32_t& max) {
        // The |= keeps a loss from any quadruple; with one replication the extremes are replaced
        // by the stored mean.
        roundOff |= StoreCountStatistics(m, R, sum, sumsq, min, max);
        if (R < 2) min = max = SingleReplicationCount(sum);
    };
    // `flagged` says whether a lost variance is reported.
    const auto singleQuadruple = [&](const TMoments& m, float& sum, float& sumsq, float& min, float& max,
                                     bool flagged) {
        // Occupancy, local occupancy and extinction duration pass false, so their losses never
        // raise the flag.
        const bool lost = StoreSingleStatistics(m, R, sum, sumsq, min, max);
        if (flagged) roundOff |= lost;
    };

    for (int p = 1; p <= P; ++p) {
        for (int t = 1; t <= T; ++t)
            countQuadruple(stats.population[stats.PopIndex(p, t)], model.popsum[p][t],
                           model.popsumsq[p][t], model.popmin[p][t], model.popmax[p][t]);
        if (S >= 2)
            for (int s = 1; s <= S; ++s)
                countQuadruple(stats.finalStage[stats.StageIndex(p, s)], model.finalsum[p][s],
                               model.finalsumsq[p][s], model.finalmin[p][s], model.finalmax[p][s]);
    }
    for (int t = 1; t <= T; ++t) {
        const auto k = static_cast<std::size_t>(t - 1);
        singleQuadruple(stats.total[k], model.totalsum[t], model.totalsumsq[t], model.totalmin[t],
                        model.totalmax[t], true);
        singleQuadruple(stats.harvest[k], model.harvestsum[t], model.harvestsumsq[t],
                        model.harvestmin[t], model.harvestmax[t], true);
        singleQuadruple(stats.occupancy[k], model.occupancysum[t], model.occupancysumsq[t],
                        model.occupancymin[t], model.occupancymax[t], false);
    }
    singleQuadruple(stats.replicationHarvest, model.runstats[1], model.runstats[2], model.runstats[3],
                    model.runstats[4], true);
    for (int p = 1; p <= P; ++p) {
        const auto k = static_cast<std::size_t>(p - 1);
        singleQuadruple(stats.localOccupancy[k], model.localoccsum[p], model.localoccsumsq[p],
                        model.localoccmin[p], model.localoccmax[p], false);
        singleQuadruple(stats.extinctionDuration[k], model.extdursum[p], model.extdursumsq[p],
                        model.extdurmin[p], model.extdurmax[p], false);
    }
    // The flag is only ever set here, never cleared.
    if (roundOff) run.RoundOffFlag = true;
}
