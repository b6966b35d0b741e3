// A reader who follows a Getting started topic with the installed sample and
// the seed it gives must reach the figures it names: each figure is run here
// as the guide tells the reader to (the sample, the one change, the seed, the
// fixed x limits of the risk curve) and read from the Numbers table's row at
// the guide's level, and the guide must state it.

#include "ui/help_service.h"

#include "chart/result_modes.h"
#include "chart/scale_info.h"
#include "core/config.h"
#include "multi/model_data.h"
#include "multi/model_file.h"
#include "multi/produce_output.h"
#include "multi/result_kinds.h"
#include "multi/run_simulation.h"
#include "single/model_file.h"
#include "single/produce_output.h"
#include "single/result_kinds.h"
#include "single/run_simulation.h"
#include "stage/model_store.h"
#include "stage/produce_output.h"
#include "stage/result_kinds.h"
#include "stage/run_simulation.h"
#include "stage/stage_file.h"
#include "stage/startup.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

#include "support/qt_gtest_print.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kExamples = PV_SOURCE_DIR "/../examples/";

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

QString GuideText(const QString& folder)
{
    QFile file(folder + "/getting_started.html");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QTextDocument document;
    document.setHtml(QString::fromUtf8(file.readAll()));
    return document.toPlainText();
}

// The sample with the guide's one change, written where the test may write.
std::string ChangedSample(const QTemporaryDir& folder, const std::string& sample, const std::string& from,
                          const std::string& to)
{
    std::string text = ReadBytes(kExamples + sample);
    if (!from.empty()) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << sample << " no longer holds " << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
    }
    const std::string path = folder.filePath(QString::fromStdString(sample)).toStdString();
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// The guide's fixed x limits of the risk curve: a point at every whole number
// up to 159.
TScaleInfo FixedLimits(int kind, double maximum = 159)
{
    TScaleInfo settings = DefaultScaleInfo[static_cast<std::size_t>(kind)];
    settings.AutoScale = false;
    settings.XMinimum = 0;
    settings.XMaximum = maximum;
    return settings;
}

// The levels of the Numbers table's rows: the lines that are a level and
// three numbers (the probability and the band's two bounds).
std::vector<double> RowLevels(const std::vector<std::string>& lines)
{
    std::vector<double> levels;
    for (const std::string& line : lines) {
        std::istringstream fields(line);
        double x = 0, p = 0, lower = 0, upper = 0;
        std::string rest;
        if (fields >> x >> p >> lower >> upper && !(fields >> rest))
            levels.push_back(x);
    }
    return levels;
}

// The probability column of the Numbers table's row at `level`; empty when
// the table has no such row.
std::string ProbabilityAt(const std::vector<std::string>& lines, double level)
{
    for (const std::string& line : lines) {
        std::istringstream fields(line);
        double x = 0;
        std::string probability;
        if (fields >> x >> probability && x == level)
            return probability;
    }
    return {};
}

struct TGuideRun {
    const char* sample;
    const char* from;  // the guide's change of the sample; empty: none
    const char* to;
    double level;
    const char* table;  // the row's probability as the Numbers table shows it
    const char* guide;  // as the guide states it
};

// Runs the Strativa sample of `run` with the guide's seed.
void RunStrativa(const QTemporaryDir& folder, const TGuideRun& run)
{
    SelectKindTable(TKindTable::Strativa);
    ModelLimits limits = LimitsFromConfig(Config);
    limits.stages = std::min(limits.stages, kMaxStages);
    CreateModelStore(limits);
    ResultMemoryKind = kMainMemory;
    const std::string path = ChangedSample(folder, run.sample, run.from, run.to);
    EXPECT_EQ(LoadModelFile(Info, path), kModelFileOk);
    Config.RandomSeed = "12345";
    std::vector<float> trajectory(static_cast<std::size_t>(Info.duration) + 1, 0.0f);
    TRunOutcome outcome;
    EXPECT_TRUE(RunSimulation(trajectory, [](std::int32_t, std::int32_t) { return true; }, &outcome));
}

std::string StrativaRisk(const QTemporaryDir& folder, const TGuideRun& run)
{
    RunStrativa(folder, run);
    TScaleInfo settings = FixedLimits(stage::kIntervalExtinctionRisk);
    std::vector<std::string> lines;
    EXPECT_TRUE(ProduceOutput(settings, nullptr, &lines, stage::kIntervalExtinctionRisk, kModeText, false));
    return ProbabilityAt(lines, run.level);
}

std::string MonovaraRisk(const QTemporaryDir& folder, const TGuideRun& run)
{
    SelectKindTable(TKindTable::Monovara);
    multi::StartMultiEngine(multi::TMultiLimits{});
    const std::string path = ChangedSample(folder, run.sample, run.from, run.to);
    EXPECT_EQ(single::LoadModelFile(multi::Model, path), kModelFileOk);
    Config.RandomSeed = "12345";
    Config.StepDelay = 0;
    TRunOutcome outcome;
    EXPECT_TRUE(single::RunSimulation(multi::Model, [](std::int32_t, std::int32_t) { return true; }, &outcome));
    TScaleInfo settings = FixedLimits(single::kIntervalExtinctionRisk);
    std::vector<std::string> lines;
    EXPECT_TRUE(
        single::ProduceOutput(settings, nullptr, &lines, single::kIntervalExtinctionRisk, kModeText, false));
    return ProbabilityAt(lines, run.level);
}

// The risk at `level` of a Plurimod run of the sample with the seed `seed`:
// the program takes a new seed from the clock for each run, so a run with
// any one seed is one of the runs a reader may make.
std::string PlurimodRisk(const std::string& path, double level, int seed)
{
    EXPECT_EQ(multi::LoadModelFile(multi::Model, path), kModelFileOk);
    Config.RandomSeed = std::to_string(seed);
    Config.StepDelay = 0;
    TRunOutcome outcome;
    EXPECT_TRUE(multi::RunSimulation(multi::Model, [](std::int32_t, std::int32_t) { return true; }, &outcome));
    TScaleInfo settings = FixedLimits(multi::kIntervalExtinctionRisk);
    std::vector<std::string> lines;
    EXPECT_TRUE(
        multi::ProduceOutput(settings, nullptr, &lines, multi::kIntervalExtinctionRisk, kModeText, false));
    return ProbabilityAt(lines, level);
}

}  // namespace

TEST(HelpGuides, StrativaGettingStartedReachesItsFiguresWithItsSeed)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString guide = GuideText(kStrativaHelp);
    EXPECT_TRUE(guide.contains("strativa /RAN=12345 meadow_herb.st"));
    const TGuideRun runs[] = {
        {"meadow_herb.st", "", "", 100, "0.4100", "0.410"},
        // Harvest/Emigration, a proportion of 0.05 of stage 3 (Flowering),
        // as the management dialog stores it.
        {"meadow_herb.st", "0 (pop mgmnt)\r\n",
         "1 (pop mgmnt)\r\n1 0   1   1   1  50   1 0 1 0 0.0500  3  3 0  0 \r\n", 100, "0.7480", "0.748"},
        {"meadow_herb.st", ",CE,1.0,2000,", ",CE,1.0,1000,", 100, "0.4560", "0.456"},
    };
    for (const TGuideRun& run : runs) {
        SCOPED_TRACE(std::string(run.from) + " -> " + run.to);
        EXPECT_EQ(StrativaRisk(folder, run), run.table);
        EXPECT_TRUE(guide.contains(run.guide)) << "the guide does not say " << run.guide;
    }
}

TEST(HelpGuides, MonovaraGettingStartedReachesItsFiguresWithItsSeed)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString guide = GuideText(kMonovaraHelp);
    EXPECT_TRUE(guide.contains("monovara /RAN=12345 marsh_frogs.sp"));
    const TGuideRun runs[] = {
        {"marsh_frogs.sp", "", "", 50, "0.0860", "0.086"},
        {"marsh_frogs.sp", "Fen frogs,,,180,BH,1.12,400,", "Fen frogs,,,180,BH,1.12,200,", 50, "0.3000", "0.300"},
    };
    for (const TGuideRun& run : runs) {
        SCOPED_TRACE(std::string(run.from) + " -> " + run.to);
        EXPECT_EQ(MonovaraRisk(folder, run), run.table);
        EXPECT_TRUE(guide.contains(run.guide)) << "the guide does not say " << run.guide;
    }
}

// Plurimod cannot repeat a run, so its guide gives the range that runs with
// seeds of their own reach: every one of the runs named must fall within it,
// and the mean must be the one named.
TEST(HelpGuides, PlurimodGettingStartedRangesHoldOverItsRuns)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString guide = GuideText(kPlurimodHelp);
    SelectKindTable(TKindTable::Plurimod);
    multi::StartMultiEngine(multi::TMultiLimits{});
    struct TRange {
        const char* from;  // the guide's change of the sample; empty: none
        const char* to;
        double lowest, highest, mean;
        const char* guide;  // as the guide states the range
    };
    const TRange ranges[] = {
        {"", "", 0.28, 0.40, 0.34, "between 0.28 and 0.40, 0.34 on average"},
        // Ashford meadows, K 120 -> 60.
        {"Ashford meadows,41,33,80,BH,1.7,120,", "Ashford meadows,41,33,80,BH,1.7,60,", 0.72, 0.83, 0.78,
         "between 0.72 and 0.83, 0.78 on average"},
    };
    constexpr int kRuns = 100;
    EXPECT_TRUE(guide.contains(QString("In %1 runs").arg(kRuns)));
    for (const TRange& range : ranges) {
        SCOPED_TRACE(range.guide);
        EXPECT_TRUE(guide.contains(range.guide)) << "the guide does not say " << range.guide;
        const std::string path = ChangedSample(folder, "river_voles.mp", range.from, range.to);
        double sum = 0;
        for (int seed = 1; seed <= kRuns; ++seed) {
            const std::string text = PlurimodRisk(path, 150, seed);
            ASSERT_FALSE(text.empty()) << "no row 150 with seed " << seed;
            const double risk = std::stod(text);
            EXPECT_GE(risk, range.lowest) << "seed " << seed;
            EXPECT_LE(risk, range.highest) << "seed " << seed;
            sum += risk;
        }
        EXPECT_NEAR(sum / kRuns, range.mean, 0.005);
    }
}

// Chart Properties: the x Maximum of a risk curve sets the step between its
// levels (0 to 1590, steps of 10), as far as the curve has values; a Maximum
// beyond them is replaced by the highest value.
TEST(HelpGuides, RiskCurveMaximumSetsTheStep)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(QString(kStrativaHelp) + "/chart_properties.html");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QTextDocument document;
    document.setHtml(QString::fromUtf8(file.readAll()));
    const QString topic = document.toPlainText();
    EXPECT_TRUE(topic.contains("Minimum 0 and Maximum 1590 give steps of 10"));
    EXPECT_TRUE(topic.contains("Maximum 100 give 101 points"));
    RunStrativa(folder, {"meadow_herb.st", "", "", 0, "", ""});

    // The largest totals reach the ceiling of 2000: 160 levels 10 apart.
    TScaleInfo settings = FixedLimits(stage::kIntervalExplosionRisk, 1590);
    std::vector<std::string> lines;
    ASSERT_TRUE(ProduceOutput(settings, nullptr, &lines, stage::kIntervalExplosionRisk, kModeText, false));
    std::vector<double> expected;
    for (int i = 0; i <= 159; ++i) expected.push_back(10.0 * i);
    EXPECT_EQ(RowLevels(lines), expected);
    EXPECT_EQ(settings.XMaximum, 1590);

    settings = FixedLimits(stage::kIntervalExplosionRisk, 100);
    lines.clear();
    ASSERT_TRUE(ProduceOutput(settings, nullptr, &lines, stage::kIntervalExplosionRisk, kModeText, false));
    EXPECT_EQ(RowLevels(lines).size(), 101u);

    // No replication's smallest total reaches 1590: the Maximum becomes the
    // largest of them, and the levels fall between whole numbers.
    settings = FixedLimits(stage::kIntervalExtinctionRisk, 1590);
    lines.clear();
    ASSERT_TRUE(ProduceOutput(settings, nullptr, &lines, stage::kIntervalExtinctionRisk, kModeText, false));
    EXPECT_LT(settings.XMaximum, 1590);
    EXPECT_EQ(RowLevels(lines).size(), 160u);
}
