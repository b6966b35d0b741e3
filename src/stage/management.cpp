/*
 * Applies management actions to a run's stage abundances, recomputes population totals, and moves
 * individuals between populations by dispersal. Management reads one action record and edits
 * run.StageAbundance in place, adding weighted harvests to the replication's step harvest. It
 * leaves run.PopulationTotal stale until RecomputePopulationTotals runs. DisperseIndividuals reads
 * PopulationTotal to pick and crowd its sources, so the totals must be current before it is
 * called. It then writes both abundances and totals back.
 */
#include "stage/management.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// What an action takes from a stage of n individuals, limited to 0..n.
std::int32_t AmountFrom(const ManagementRecord& action, TRunState& run, std::int32_t n)
{
    // A Number amount is used as stored; a Proportion is n times the proportion, converted through
    // ClampCount. The clamp then caps it at the stage: number 15 from n = 10 takes 10.
    const std::int32_t amount = action.amountkind == kAmountNumber
                                    ? action.number
                                    : run.ClampCount(static_cast<double>(n) * action.proportion);
    // std::max keeps the clamp's upper bound at least 0, so a negative n still gives ordered
    // bounds and an amount of 0.
    return std::clamp(amount, 0, std::max(n, 0));
}

} // namespace

// An active action acts at begintime, then every period steps after it, through endtime. With
// begintime 3, period 4 and endtime 12 it acts at 3, 7 and 11. A period below 1 acts only at
// begintime.
bool ActsAtStep(const ManagementRecord& action, std::int32_t t)
{
    if (!action.active || t < action.begintime || t > action.endtime)
        return false;
    if (t == action.begintime)
        return true;
    return action.period >= 1 && (t - action.begintime) % action.period == 0;
}

void Management(const TCoravel& model, TRunState& run, int number)
{
    const ManagementRecord& action = model.actions[number];
    if (!ActsAtStep(action, run.CurrentTimeStep))
        return;
    // Introductions always add action.number, so only the other kinds need a known amount kind.
    if (action.kind != kIntroduction && action.amountkind != kAmountNumber &&
        action.amountkind != kAmountProportion)
        throw std::runtime_error("Management: unknown Amount");

    // Ranges outside the model's populations and stages act on nothing there.
    const int firstStage = std::max<int>(action.firststage, 1);
    const int lastStage = std::min<int>(action.laststage, run.S);
    const std::int32_t threshold = action.thresholdn;

    // Populations are narrowed to 1..P the same way. Stages holding thresholdn or fewer are
    // skipped, so a harvest never acts on them.
    if (action.kind == kHarvest) {
        const int lastPop = std::min<int>(action.topop, run.P);
        for (int p = std::max<int>(action.frompop, 1); p <= lastPop; ++p)
            for (int s = firstStage; s <= lastStage; ++s) {
                std::int32_t& n = run.StageAbundance[p][s];
                if (n <= threshold)
                    continue;
                const std::int32_t amount = AmountFrom(action, run, n);
                n -= amount;
                // The step harvest counts individuals weighted by their stage's weight.
                run.Repl.stepHarvest += static_cast<double>(amount) * model.stageweight[s];
            }
    } else if (action.kind == kIntroduction) {
        const int lastPop = std::min<int>(action.topop, run.P);
        for (int p = std::max<int>(action.frompop, 1); p <= lastPop; ++p)
            for (int s = firstStage; s <= lastStage; ++s) {
                std::int32_t& n = run.StageAbundance[p][s];
                // Only the Below condition restricts an introduction, and it compares each stage's
                // count, not the population total. Any other condition adds to every stage in
                // range.
                if (action.condition == kConditionBelow && !(n < threshold))
                    continue;
                // A negative number lowers the stage, with the sum passed through
                // ClampCountNonNegative.
                n = run.ClampCountNonNegative(static_cast<double>(n) + action.number);
            }
    } else if (action.kind == kTranslocation) {
        const int from = action.frompop;
        const int to = action.topop;
        // Out-of-range populations cancel the whole translocation rather than being narrowed as
        // harvests and introductions are.
        if (from < 1 || from > run.P || to < 1 || to > run.P)
            return;
        for (int s = firstStage; s <= lastStage; ++s) {
            std::int32_t& source = run.StageAbundance[from][s];
            std::int32_t& target = run.StageAbundance[to][s];
            // Above tests the source stage and Below tests the target stage, both against
            // thresholdn.
            const bool acts = action.condition == kConditionNone ||
                              (action.condition == kConditionAbove && source > threshold) ||
                              (action.condition == kConditionBelow && target < threshold);
            if (!acts)
                continue;
            const std::int32_t amount = AmountFrom(action, run, source);
            source -= amount;
            // When from equals to, source and target name the same count, so the amount taken is
            // added straight back.
            target = run.ClampCountNonNegative(static_cast<double>(target) + amount);
        }
    }
}

// Each population's total is summed in double over stages 1..S before clamping, so the sum cannot
// overflow an int on the way.
void RecomputePopulationTotals(TRunState& run)
{
    for (int p = 1; p <= run.P; ++p) {
        double sum = 0.0;
        for (int s = 1; s <= run.S; ++s)
            sum += run.StageAbundance[p][s];
        run.PopulationTotal[p] = run.ClampCountNonNegative(sum);
    }
}

void DisperseIndividuals(const TCoravel& model, TRunState& run)
{
    const int P = run.P;
    const int S = run.S;
    // The migrant tallies are rebuilt from zero on every call.
    for (int i = 1; i <= S; ++i)
        for (int p = 1; p <= P; ++p) {
            run.Immigrants[i][p] = 0;
            run.Emigrants[i][p] = 0;
        }

    // A dispersal CV of 1e-6 or less counts as none. Variation and binomial draws apply only in
    // stochastic runs.
    const bool varied = run.Stochastic && model.dispersalcv > 1e-6;
    const bool demographic = run.Stochastic && model.demogstoch;
    auto& movers = run.Transitions;  // [stage][destination]
    TStageCounts out{};

    // Here s indexes source populations, not stages.
    for (int s = 1; s <= P; ++s) {
        const std::int32_t total = run.PopulationTotal[s];
        if (total < 1)
            continue;
        const auto& n = run.StageAbundance[s];
        // Movers of an earlier source must never reach this source's
        // destinations: every buffer starts empty for each source.
        for (int i = 1; i <= S; ++i) {
            out[i] = 0;
            for (int d = 1; d <= P; ++d)
                movers[i][d] = 0;
        }

        // The proportion that leaves grows with the source's excess over its
        // carrying capacity (as the model holds it after catastrophes).
        const double crowding = (static_cast<double>(total) - model.capacity[s]) * model.dispersalslope[s] + 1.0;
        // migration(d, s) is the rate from source s to destination d. As a worked case, total 120,
        // capacity 100 and slope 0.01 give crowding 1.2, so a rate of 0.5 gives q = 0.6. A slope
        // of 0 gives crowding 1 and q equal to the rate.
        for (int d = 1; d <= P; ++d) {
            double r = model.migration(d, s);
            if (!(r > 1e-6))
                continue;
            if (varied)
                r *= static_cast<double>(NormalDeviate(run.Random)) * model.dispersalcv + 1.0;
            const double q = std::clamp(crowding * r, 0.0, 1.0);
            if (!(q > 0.0))
                continue;
            for (int i = 1; i <= S; ++i) {
                const double share = q * model.stagedispersal(1, i);
                // Each stage's share is q times its stage dispersal. Movers are a binomial draw
                // from n[i] under demographic stochasticity, otherwise a rounded deterministic
                // count.
                movers[i][d] = demographic ? BNLDEV(run.Random, n[i], share)
                                           : run.ClampCountNonNegative(share * n[i]);
                // Movers to all destinations are summed per stage, and independent draws can
                // together exceed what the stage holds.
                out[i] = run.ClampCount(static_cast<double>(out[i]) + movers[i][d]);
            }
        }

        // When they do, RemoveExcessMovers gets the destination counts 1..P (index 0 is skipped by
        // the subspan), the stage count and the total.
        for (int i = 1; i <= S; ++i)
            if (out[i] > n[i])
                RemoveExcessMovers(std::span<std::int32_t>(movers[i]).subspan(1, static_cast<std::size_t>(P)), n[i],
                                   out[i], run.OverflowFlag);

        // Abundances stay unchanged until every source is processed, so each source's movers come
        // from its pre-dispersal counts.
        for (int i = 1; i <= S; ++i) {
            run.Emigrants[i][s] = out[i];
            for (int d = 1; d <= P; ++d)
                if (movers[i][d] != 0)
                    run.Immigrants[i][d] =
                        run.ClampCount(static_cast<double>(run.Immigrants[i][d]) + movers[i][d]);
        }
    }

    for (int p = 1; p <= P; ++p) {
        double sum = 0.0;
        for (int i = 1; i <= S; ++i) {
            std::int32_t& n = run.StageAbundance[p][i];
            // Each stage loses its emigrants and gains its immigrants, clamped, and the population
            // totals are recomputed from the new counts.
            n = run.ClampCountNonNegative(static_cast<double>(n) - run.Emigrants[i][p] + run.Immigrants[i][p]);
            sum += n;
        }
        run.PopulationTotal[p] = run.ClampCountNonNegative(sum);
    }
}
