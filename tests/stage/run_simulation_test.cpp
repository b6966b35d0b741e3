#include "stage/run_simulation.h"

#include "matrix_rows.h"

#include "core/batch_log.h"
#include "core/config.h"
#include "stage/model_store.h"
#include "sim/random_deviates.h"
#include "stage/stage_file.h"
#include "stage/validate_input.h"
#include "support/recording_sink.h"
#include "support/sample_statistics.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr std::uint8_t kContest = 2;  // BH
constexpr std::uint8_t kScramble = 1; // LO

// Result arrays of one run, copied out of the store.
struct TResults {
    std::vector<float> totalsum, totalsumsq, totalmin, totalmax, replterminal;
    std::vector<std::uint16_t> extinctions;
    bool operator==(const TResults&) const = default;
};

class RunSimulationTest : public testing::Test {
public:
    void SetUp() override
    {
        ModelLimits limits;
        limits.pops = 5;
        limits.duration = 200;
        limits.replications = 10000;
        CreateModelStore(limits);
        ForgetRateMultipliers();
        BatchMode = false;
        InputsChanged = false;
        Config.RandomSeed = "12345";
        Config.StepDelay = 0;
        trajectory.assign(static_cast<std::size_t>(limits.duration) + 1, -1.0f);
    }

    // Stage matrix 1 (and its st.dev. matrix), row by row; the stage count
    // follows from the rows.
    static void Matrix(const std::vector<std::vector<double>>& rows, SingleMatrix& m)
    {
        SetMatrixRows(Info, m, rows);
    }
    static void StageMatrix(const std::vector<std::vector<double>>& rows)
    {
        Matrix(rows, Info.stagematrix[1]);
    }
    static void StDevMatrix(const std::vector<std::vector<double>>& rows)
    {
        Matrix(rows, Info.stdevmatrix[1]);
    }

    static void Population(int p, std::initializer_list<double> stages)
    {
        Info.pops = static_cast<std::uint8_t>(std::max<int>(Info.pops, p));
        PopulationRecord& pop = Info.populations[p];
        pop.name = "Pop " + std::to_string(p);
        pop.matrixindex = pop.stdevindex = 1;
        pop.intotal = true;
        int s = 1;
        for (double n : stages)
            Info.initialabundance[p][s++] = n;
    }

    static void Run(std::int32_t replications, std::int32_t duration)
    {
        Info.replications = replications;
        Info.duration = duration;
    }

    bool Simulate(TRunOutcome& outcome, const TProgress& progress = [](std::int32_t, std::int32_t) { return true; })
    {
        return RunSimulation(trajectory, progress, &outcome);
    }

    static TResults Results()
    {
        TResults r;
        for (int t = 1; t <= Info.duration; ++t) {
            r.totalsum.push_back(Info.totalsum[t]);
            r.totalsumsq.push_back(Info.totalsumsq[t]);
            r.totalmin.push_back(Info.totalmin[t]);
            r.totalmax.push_back(Info.totalmax[t]);
        }
        for (int k = 1; k <= std::max(Info.replications, 1); ++k)
            r.replterminal.push_back(Info.replterminal[k]);
        for (int b = 1; b <= kCrossBins; ++b)
            r.extinctions.push_back(Info.extinctiontimes[b]);
        return r;
    }

    // Share of the replications whose total has fallen to the extinction
    // threshold by step t (first-crossing bins of width 1).
    static double CrossedBy(int t)
    {
        double n = 0;
        for (int b = 1; b <= t; ++b)
            n += Info.extinctiontimes[b];
        return n / Info.replications;
    }

    std::vector<float> trajectory;
    RecordingSink sink;
};

bool Contains(const std::vector<std::string>& lines, const std::string& text)
{
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

}  // namespace

// Zero replications: one deterministic pass that draws no random number.
// Contest growth with Rmax 2 and K 1000 from 100 individuals follows
// N' = 2N K / (N + K), rounded to whole individuals each step.
TEST_F(RunSimulationTest, ZeroReplicationsRunOnceWithoutRandomNumbers)
{
    StageMatrix({{1}});
    Population(1, {100});
    Info.populations[1].ddtype = kContest;
    Info.populations[1].rmaxtext = "2";
    Info.populations[1].ktext = "1000";
    Run(0, 5);
    Config.StepDelay = 25;
    InputsChanged = true;

    std::vector<std::pair<int, int>> calls;
    double nextUniform = -1;
    TRunOutcome outcome;
    ASSERT_TRUE(Simulate(outcome, [&](std::int32_t r, std::int32_t t) {
        calls.emplace_back(r, t);
        EXPECT_TRUE(RunningFlag());
        if (t == 5)  // nothing draws after the last step
            nextUniform = ActiveRunState()->Random.Uniform();
        return true;
    }));

    EXPECT_EQ(outcome.end, TRunEnd::Completed);
    EXPECT_EQ(outcome.replicationsDone, 1);
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}}));
    TRandomSource fresh(12345);
    EXPECT_EQ(nextUniform, fresh.Uniform()) << "a deterministic run drew random numbers";

    const double expected[] = {181.8, 307.7, 470.6, 640.0, 780.5};
    EXPECT_EQ(trajectory[0], 100.0f);
    for (int t = 1; t <= 5; ++t) {
        EXPECT_NEAR(Info.totalsum[t], expected[t - 1], 1.0) << t;
        EXPECT_EQ(trajectory[t], Info.totalsum[t]) << t;
        EXPECT_EQ(Info.totalsumsq[t], 0.0f) << t;
        EXPECT_EQ(Info.totalmin[t], Info.totalsum[t]) << t;
        EXPECT_EQ(Info.totalmax[t], Info.totalsum[t]) << t;
    }
    EXPECT_EQ(Info.state, kStateResults);
    EXPECT_FALSE(InputsChanged) << "a completed run clears the inputs-changed flag";
    EXPECT_EQ(Config.StepDelay, 10.0);
    EXPECT_FALSE(RunningFlag());
    EXPECT_EQ(ActiveRunState(), nullptr);
    EXPECT_EQ(Info.rmax[1], 2.0f) << "the run's rate multiplier stays out of the model";
    EXPECT_EQ(Info.replicationsdone, 1);
    EXPECT_EQ(Info.resultsdate.find(' '), std::string::npos);
    EXPECT_EQ(Info.resultstime.size(), 8u);
}

// Pure death: a survival of 0.8 under demographic stochasticity. A false
// answer in replication 3 lets it finish; the statistics are over 3.
TEST_F(RunSimulationTest, StopLetsTheReplicationFinish)
{
    StageMatrix({{0, 0}, {0, 0.8}});
    Population(1, {0, 5});
    Info.demogstoch = true;
    Run(10, 10);

    std::vector<float> finals(4, -1.0f);
    int lastStep = 0;
    int maxReplication = 0;
    TRunOutcome outcome;
    ASSERT_TRUE(Simulate(outcome, [&](std::int32_t r, std::int32_t t) {
        maxReplication = std::max(maxReplication, r);
        finals[static_cast<std::size_t>(r)] = trajectory[static_cast<std::size_t>(t)];
        lastStep = t;
        return !(r == 3 && t == 1);  // one false answer, at the first step
    }));

    EXPECT_EQ(outcome.end, TRunEnd::Stopped);
    EXPECT_EQ(outcome.replicationsDone, 3);
    EXPECT_EQ(maxReplication, 3);
    EXPECT_TRUE(lastStep == 10 || finals[3] == 0.0f) << "replication 3 ended at step " << lastStep;
    EXPECT_EQ(Info.state, kStateResults);
    EXPECT_EQ(Info.replicationsdone, 3);

    std::vector<float> sorted(finals.begin() + 1, finals.end());
    std::sort(sorted.begin(), sorted.end());
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(Info.replterminal[k], sorted[static_cast<std::size_t>(k - 1)]) << k;
    const double mean = (finals[1] + finals[2] + finals[3]) / 3.0;
    EXPECT_NEAR(Info.totalsum[10], mean, 1e-5);
}

TEST_F(RunSimulationTest, SameSeedSameResults)
{
    StageMatrix({{1.5}});
    Population(1, {1});
    Info.demogstoch = true;
    Run(200, 10);
    TRunOutcome outcome;
    ASSERT_TRUE(Simulate(outcome));
    const TResults first = Results();
    ASSERT_TRUE(Simulate(outcome));
    EXPECT_EQ(Results(), first);
    Config.RandomSeed = "54321";
    ASSERT_TRUE(Simulate(outcome));
    EXPECT_NE(Results(), first) << "the seed is not used";
    // "0" and an empty text take the seed from the clock: runs differ.
    for (const char* clock : {"0", ""}) {
        Config.RandomSeed = clock;
        ASSERT_TRUE(Simulate(outcome));
        const TResults once = Results();
        ASSERT_TRUE(Simulate(outcome));
        EXPECT_NE(Results(), once) << "seed text \"" << clock << "\"";
    }
}

// The input check divides a survival column summing to 1.3 by its sum, and
// the two singles it stores add up to a little above 1 in double precision.
// The run takes the column as the check left it: no step truncates it again
// for the rounding, with or without variation, and the deterministic totals
// are what the stored matrix gives.
TEST_F(RunSimulationTest, RepairedMatrixIsNotTruncatedForRounding)
{
    StageMatrix({{0, 0.5, 1}, {0.8, 0, 0}, {0.5, 0.9, 0.95}});
    CheckStageMatrix(Info, 1);
    ASSERT_FLOAT_EQ(Info.stagematrix[1][2][1], 0.6153846f);
    ASSERT_FLOAT_EQ(Info.stagematrix[1][3][1], 0.3846154f);
    ASSERT_GT(static_cast<double>(Info.stagematrix[1][2][1]) + Info.stagematrix[1][3][1], 1.0)
        << "the repaired column no longer shows the rounding";
    Population(1, {100, 100, 100});

    for (std::int32_t replications : {0, 5}) {
        SCOPED_TRACE(replications);
        sink.warnings.clear();
        Run(replications, 10);
        TRunOutcome outcome;
        ASSERT_TRUE(Simulate(outcome));
        EXPECT_EQ(outcome.end, TRunEnd::Completed);
        for (const std::string& line : sink.warnings)
            EXPECT_EQ(line.find("Truncations"), std::string::npos) << line;
        if (replications == 0) {
            const float expected[] = {435, 672, 1019, 1547, 2350, 3570, 5424, 8240, 12517, 19015};
            for (int t = 1; t <= 10; ++t)
                EXPECT_EQ(Info.totalsum[t], expected[t - 1]) << t;
        }
    }
}

// A scramble population whose matrix cannot reach its Rmax (survivals only,
// capped at 1): the run is refused before it touches the stored results.
TEST_F(RunSimulationTest, IncompatibleDensityDependenceIsRefused)
{
    StageMatrix({{0, 0}, {0.5, 0.5}});
    for (int p = 1; p <= 3; ++p)
        Population(p, {0, 50});
    Info.extinctionlevel = 1e9;  // every step counts as crossed
    Run(20, 10);
    TRunOutcome outcome;
    ASSERT_TRUE(Simulate(outcome));
    ASSERT_EQ(outcome.end, TRunEnd::Completed);
    const TResults before = Results();
    ASSERT_EQ(before.extinctions[0], 20);

    Info.populations[3].ddtype = kScramble;
    Info.populations[3].rmaxtext = "2";
    Info.populations[3].ktext = "100";
    Info.extinctionlevel = 5;
    Run(20, 60);
    InputsChanged = true;
    sink.warnings.clear();
    EXPECT_TRUE(Simulate(outcome));

    EXPECT_EQ(outcome.end, TRunEnd::Refused);
    EXPECT_TRUE(Contains(sink.warnings, "Stage matrix incompatible with density dependence (Pop 3).  See help file."));
    EXPECT_EQ(Info.selectedpop, 3);
    EXPECT_EQ(Info.state, kStateResults);
    Info.duration = 10;
    EXPECT_EQ(Results(), before);
    EXPECT_EQ(Info.crossbin, 1);
    EXPECT_EQ(Info.extthreshold, 1e9f);
    EXPECT_TRUE(InputsChanged);
    EXPECT_EQ(Info.rmax[3], 2.0f);
}

// A failure once the results are being overwritten leaves no results to show
// or save, says why, and puts back what the run changed in the model.
TEST_F(RunSimulationTest, FailureLeavesInputsWithoutResults)
{
    struct Case {
        const char* name;
        std::function<void()> setup;
        TProgress progress;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"callback throws", [] {},
         [](std::int32_t r, std::int32_t t) -> bool {
             if (r == 2 && t == 3)
                 throw std::runtime_error("boom");
             return true;
         },
         "Simulation: boom"},
        {"unknown within-population correlation", [] { Info.corrwithin = 7; },
         [](std::int32_t, std::int32_t) { return true; }, "Simulation: EnvStoch: unknown Info.corrwithin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        StageMatrix({{1.1}});
        StDevMatrix({{0.1}});
        Population(1, {100});
        Info.populations[1].ddtype = kContest;
        Info.populations[1].rmaxtext = "1.5";
        Info.populations[1].ktext = "500";
        Run(5, 10);
        TRunOutcome outcome;
        ASSERT_TRUE(Simulate(outcome));
        ASSERT_EQ(Info.state, kStateResults);

        c.setup();
        EXPECT_FALSE(Simulate(outcome, c.progress));
        EXPECT_EQ(outcome.end, TRunEnd::Failed);
        EXPECT_EQ(Info.state, kStateInputs);
        EXPECT_FALSE(RunningFlag());
        ASSERT_FALSE(sink.boxes.empty());
        EXPECT_EQ(sink.boxes.back().text, c.error);
        EXPECT_EQ(Info.rmax[1], 1.5f);
        EXPECT_EQ(Info.capacity[1], 500.0f);
    }
}

// The error of a failed run is shown after its working state is gone; a
// window that repaints its live chart while the message is up must be told
// that no run is active rather than be handed the destroyed state.
TEST_F(RunSimulationTest, FailedRunIsNoLongerActiveWhenItsErrorIsShown)
{
    struct TSinkSeeingTheRun : RecordingSink {
        void ShowBox(TBoxKind kind, const std::string& caption, const std::string& text) override
        {
            activeAtBox.push_back(ActiveRunState() != nullptr);
            RecordingSink::ShowBox(kind, caption, text);
        }
        std::vector<bool> activeAtBox;
    } seeing;
    StageMatrix({{1.0}});
    Population(1, {100});
    Run(5, 10);
    bool activeDuringRun = false;
    TRunOutcome outcome;
    EXPECT_FALSE(Simulate(outcome, [&](std::int32_t r, std::int32_t) -> bool {
        activeDuringRun = ActiveRunState() != nullptr;
        if (r == 2)
            throw std::runtime_error("boom");
        return true;
    }));
    EXPECT_TRUE(activeDuringRun);
    ASSERT_EQ(seeing.boxes.size(), 1u);
    EXPECT_EQ(seeing.boxes[0].text, "Simulation: boom");
    EXPECT_EQ(seeing.activeAtBox, std::vector<bool>{false});
    EXPECT_EQ(ActiveRunState(), nullptr);
}

TEST_F(RunSimulationTest, InvalidInputIsNotRun)
{
    StageMatrix({{0, 0}, {0, 0}});
    Population(1, {10, 10});
    Run(5, 10);
    TRunOutcome outcome;
    EXPECT_FALSE(Simulate(outcome));
    EXPECT_EQ(outcome.end, TRunEnd::InvalidInput);
    ASSERT_FALSE(sink.boxes.empty());
    EXPECT_EQ(sink.boxes.back().text, "Error in input data");
    EXPECT_EQ(Info.state, kStateEmpty);
}

// The run switches catastrophes on vital rates off for contest populations
// and drops a negative survival correlation under pooled variances, but
// only for itself: the model keeps what the user entered.
TEST_F(RunSimulationTest, RunLeavesSavedInputsAlone)
{
    StageMatrix({{0, 1, 1}, {0.5, 0, 0}, {0, 0.5, 0.3}});
    Population(1, {10, 10, 10});
    Info.populations[1].ddtype = kContest;
    Info.populations[1].rmaxtext = "1.2";
    Info.populations[1].ktext = "100";
    Info.cat1extent = 1;
    Info.cat1affects = 1;
    Info.cat1regprob = 0.25;
    Info.poolvar = true;
    Info.negsurvcorr = true;
    Run(3, 5);
    TRunOutcome outcome;
    ASSERT_TRUE(Simulate(outcome));
    EXPECT_EQ(outcome.end, TRunEnd::Completed);
    for (const char* w : {"If density dependence type is scramble or contest, then",
                          "       catastrophes affecting vital rates are ignored.",
                          "Negative corr for survival is not allowed if variances are pooled"})
        EXPECT_TRUE(Contains(sink.warnings, w)) << w;
    EXPECT_EQ(Info.cat1regprob, 0.25);
    EXPECT_TRUE(Info.negsurvcorr);
    EXPECT_EQ(Info.rmax[1], 1.2f);
}

// A catastrophe lowers K during a replication; the next replication starts
// from the K the run began with, which for an exponential population is its
// initial total (no text holds it).
TEST_F(RunSimulationTest, CarryingCapacityStartsEveryReplicationAfresh)
{
    StageMatrix({{1}});
    Population(1, {100});
    Info.cat1extent = 1;   // regional
    Info.cat1affects = 2;  // carrying capacities
    Info.cat1regprob = 1;
    Run(3, 4);
    std::vector<float> capacityAtStep1;
    TRunOutcome outcome;
    ASSERT_TRUE(Simulate(outcome, [&](std::int32_t r, std::int32_t t) {
        if (r == 1 && t == 1)
            Info.catmult1[1] = 0.5f;  // the input check leaves local multipliers at 1
        if (t == 1)
            capacityAtStep1.push_back(Info.capacity[1]);
        return true;
    }));
    ASSERT_EQ(capacityAtStep1.size(), 3u);
    EXPECT_EQ(capacityAtStep1[0], 100.0f);
    EXPECT_EQ(capacityAtStep1[1], 50.0f);
    EXPECT_EQ(capacityAtStep1[2], 50.0f);
    EXPECT_EQ(Info.capacity[1], 100.0f);
}

// All populations extinct at step 1: the replication ends there, also with
// an introduction still to come; every later step counts as extinct.
TEST_F(RunSimulationTest, ExtinctionEndsAReplicationAlsoWithAnIntroductionAhead)
{
    for (const bool introduction : {false, true}) {
        SCOPED_TRACE(introduction ? "introduction at step 5" : "no action");
        SetUp();
        StageMatrix({{0, 0}, {0, 0.5}});
        Population(1, {0, 1});  // round(0.5) = 0 individuals after step 1
        Run(2, 10);
        if (introduction) {
            ManagementRecord& a = Info.actions[++Info.actioncount];
            a.active = true;
            a.kind = 1;
            a.number = 10;
            a.firststage = a.laststage = 2;
            a.frompop = a.topop = 1;
            a.begintime = a.endtime = 5;
            a.period = 1;
        }
        int steps = 0;
        TRunOutcome outcome;
        ASSERT_TRUE(Simulate(outcome, [&](std::int32_t, std::int32_t) { return ++steps > 0; }));
        EXPECT_EQ(outcome.replicationsDone, 2);
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(Info.totalsum[1], 0.0f);
        EXPECT_EQ(Info.totalsum[5], 0.0f);
        EXPECT_EQ(Info.totalmin[5], 0.0f);
        EXPECT_EQ(Info.totalmax[5], 0.0f);
        EXPECT_EQ(Info.totalsum[10], 0.0f);
    }
}

// The first-crossing histogram has 50 bins whatever the duration: a crossing
// at the last step of 101 falls in bin 34 (3 steps per bin).
TEST_F(RunSimulationTest, LastStepCrossingStaysInsideTheHistogram)
{
    const std::pair<int, int> widths[] = {{50, 1}, {51, 2}, {101, 3}, {152, 4}, {200, 4}};
    for (const auto& [duration, width] : widths) {
        SetUp();
        StageMatrix({{1}});
        Population(1, {100});
        Run(0, duration);
        ManagementRecord& a = Info.actions[++Info.actioncount];
        a.active = true;
        a.kind = 0;  // harvest of everything at the last step
        a.number = 100;
        a.firststage = a.laststage = 1;
        a.frompop = a.topop = 1;
        a.begintime = a.endtime = duration;
        a.period = 1;
        TRunOutcome outcome;
        ASSERT_TRUE(Simulate(outcome)) << duration;
        EXPECT_EQ(Info.crossbin, width) << duration;
        const int bin = (duration + width - 1) / width;
        ASSERT_LE(bin, kCrossBins);
        EXPECT_EQ(Info.extinctiontimes[bin], 1) << duration;
    }
}

// Each step's environmental deviates: correlated between populations as the
// correlation matrix says, and drawn once (fecundity, survival and K alike),
// twice (K apart) or three times, by the within-population option.
TEST_F(RunSimulationTest, EnvironmentalDeviatesFollowTheCorrelations)
{
    struct Case {
        float r;
        std::uint8_t corrwithin;
        bool survivalIsFecundity, capacityIsSurvival;
    };
    const Case cases[] = {{0.5f, 0, true, true}, {0.0f, 2, false, false}, {0.99999f, 1, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("r " + std::to_string(c.r) + ", option " + std::to_string(c.corrwithin));
        SetUp();
        StageMatrix({{1}});
        StDevMatrix({{0.1}});
        Population(1, {1000});
        Population(2, {1000});
        Info.correlation[2][1] = c.r;
        Info.corrwithin = c.corrwithin;
        Run(100, 20);
        std::vector<double> a, b;
        int sameSurvival = 0, sameCapacity = 0, samePops = 0;
        TRunOutcome outcome;
        ASSERT_TRUE(Simulate(outcome, [&](std::int32_t, std::int32_t) {
            const TRunState& run = *ActiveRunState();
            a.push_back(run.Deviates[1]);
            b.push_back(run.Deviates[2]);
            sameSurvival += run.SurvivalDeviates[1] == run.Deviates[1];
            sameCapacity += run.CarryingCapacityDeviates[1] == run.SurvivalDeviates[1];
            samePops += run.Deviates[1] == run.Deviates[2];
            return true;
        }));
        const double n = static_cast<double>(a.size());
        EXPECT_NEAR(SampleCorrelation(a, b), c.r, 4 * (1 - c.r * c.r) / std::sqrt(n) + 1e-4);
        EXPECT_EQ(samePops == static_cast<int>(n), c.r > 0.9f);
        EXPECT_EQ(sameSurvival == static_cast<int>(n), c.survivalIsFecundity);
        EXPECT_EQ(sameCapacity == static_cast<int>(n), c.capacityIsSurvival);
    }
}

// Theory checks (Monte Carlo, fixed seed, bands of 4 standard errors).

// Poisson(1.5) offspring per individual: P(extinct by t) = q_t with
// q_t = exp(1.5 (q_{t-1} - 1)), q_0 = 0.
TEST_F(RunSimulationTest, BranchingProcessExtinction)
{
    StageMatrix({{1.5}});
    Population(1, {1});
    Info.demogstoch = true;
    Run(10000, 10);
    TRunOutcome outcome;
    ASSERT_TRUE(Simulate(outcome));
    const std::pair<int, double> expected[] = {{1, 0.2231}, {2, 0.3118}, {5, 0.3950}, {10, 0.4151}};
    for (const auto& [t, q] : expected)
        EXPECT_NEAR(CrossedBy(t), q, 4 * std::sqrt(q * (1 - q) / 10000)) << t;
}

// Survival 0.8 from 5 individuals: N_t ~ Binomial(5, 0.8^t).
TEST_F(RunSimulationTest, PureDeath)
{
    StageMatrix({{0, 0}, {0, 0.8}});
    Population(1, {0, 5});
    Info.demogstoch = true;
    Run(10000, 10);
    TRunOutcome outcome;
    ASSERT_TRUE(Simulate(outcome));
    for (int t = 1; t <= 10; ++t) {
        const double p = std::pow(0.8, t);
        EXPECT_NEAR(Info.totalsum[t], 5 * p, 4 * std::sqrt(5 * p * (1 - p) / 10000)) << t;
        EXPECT_NEAR(Info.totalsumsq[t], std::sqrt(5 * p * (1 - p)), 0.05) << t;
    }
    EXPECT_NEAR(CrossedBy(10), 0.5667, 4 * std::sqrt(0.5667 * 0.4333 / 10000));
}

// Lognormal variation of a growth rate of 1 (SD 0.1) keeps the mean of the
// final totals at N0, while their median falls to N0 exp(-50 ln(1.01) / 2).
TEST_F(RunSimulationTest, LognormalGrowthMeanAndMedian)
{
    StageMatrix({{1}});
    StDevMatrix({{0.1}});
    Population(1, {1e6});
    Info.distribution = kDistributionLognormal;
    Run(10000, 50);
    TRunOutcome outcome;
    ASSERT_TRUE(Simulate(outcome));
    const double n0 = 1e6;
    // SD of the final total is n0 sqrt(1.01^50 - 1) = 0.80 n0.
    EXPECT_NEAR(Info.totalsum[50], n0, 4 * 0.803 * n0 / 100);
    const double median = (Info.replterminal[5000] + Info.replterminal[5001]) / 2.0;
    EXPECT_NEAR(median, 0.7797 * n0, 0.035 * n0);
    EXPECT_TRUE(std::is_sorted(Info.replterminal.begin(), Info.replterminal.begin() + 10000));
}

// A seven-stage model whose counts range from a few individuals to tens of
// thousands, so that its binomial and Poisson draws take every method (counts
// by single trials, products of uniform numbers, rejection, the normal
// approximations). With a fixed seed its saved results section (date and
// time left out) must stay the one recorded in the golden file: a faster
// deviate that draws differently fails here. After a deliberate change of
// the draws or of the section's layout, re-record the file with
//     PV_UPDATE_GOLDEN=1 build/tests/stage/test_stage --gtest_filter='*RecordedResultsSection*'
// and check its difference before committing it.
TEST_F(RunSimulationTest, FixedSeedGivesTheRecordedResultsSection)
{
    const std::string data = std::string(PV_TEST_DATA) + "/stage/";
    ASSERT_EQ(LoadModelFile(Info, data + "turtle_counts.st"), kModelFileOk);
    Config.RandomSeed = "20261210";
    TRunOutcome outcome;
    ASSERT_TRUE(Simulate(outcome));
    ASSERT_EQ(outcome.end, TRunEnd::Completed);
    TempDir dir;
    ASSERT_EQ(SaveModelFile(Info, dir.file("turtle_counts.st")), kModelFileOk);

    const std::string saved = ReadAll(dir.file("turtle_counts.st"));
    const std::size_t start = saved.find("Simulation results ");
    ASSERT_NE(start, std::string::npos);
    const std::size_t dated = saved.find("\r\n", start);
    ASSERT_NE(dated, std::string::npos);
    const std::string section = "Simulation results" + saved.substr(dated);
    const std::string golden = data + "turtle_counts_results.txt";
    if (std::getenv("PV_UPDATE_GOLDEN") != nullptr)
        WriteAll(golden, section);
    EXPECT_EQ(section, ReadAll(golden));
}
