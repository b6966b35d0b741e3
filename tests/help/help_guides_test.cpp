// A reader who follows a Getting started topic with the installed sample and
// the seed it gives must reach the figures it names: each figure is run here
// as the guide tells the reader to (the sample, the one change, the seed, the
// fixed x limits of the risk curve) and read from the Numbers table's row at
// the guide's level, and the guide must state it.

#include "ui/help_service.h"

#include "chart/result_modes.h"
#include "chart/risk_curve.h"
#include "chart/scale_file.h"
#include "chart/scale_info.h"
#include "core/config.h"
#include "multi/model_data.h"
#include "multi/model_file.h"
#include "multi/produce_output.h"
#include "multi/result_kinds.h"
#include "multi/result_tables.h"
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

#include <QRegularExpression>
#include <QTemporaryDir>

#include "support/qt_gtest_print.h"
#include "support/temp_dir.h"
#include "topic_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const std::string kExamples = PV_SOURCE_DIR "/../examples/";

QString GuideText(const QString& folder) { return TopicText(folder, "getting_started.html"); }

// A figure as the help writes it.
QString Fixed(double value, int decimals) { return QString::number(value, 'f', decimals); }

// The 95% range of the difference of two independent runs of R replications
// whose risks are p1 and p2, as a guide states it.
QString DifferenceRange(double p1, double p2, int replications)
{
    return QString::fromUtf8("about \u00B1") +
           Fixed(1.96 * std::sqrt((p1 * (1 - p1) + p2 * (1 - p2)) / replications), 3);
}

// The sample with the guide's one change, written where the test may write.
std::string ChangedSample(const QTemporaryDir& folder, const std::string& sample, const std::string& from,
                          const std::string& to)
{
    std::string text = ReadAll(kExamples + sample);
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

// The labels of the Numbers table's rows as written: the first field of the
// lines that are a level and the probability, with the band's two bounds in
// Strativa.
std::vector<std::string> RowLabels(const std::vector<std::string>& lines)
{
    std::vector<std::string> labels;
    for (const std::string& line : lines) {
        std::istringstream fields(line);
        std::vector<std::string> words;
        for (std::string word; fields >> word;)
            words.push_back(word);
        const bool numbers = std::ranges::all_of(words, [](const std::string& word) {
            std::size_t used = 0;
            try {
                std::stod(word, &used);
            } catch (const std::logic_error&) {
                return false;
            }
            return used == word.size();
        });
        if (numbers && (words.size() == 2 || words.size() == 4))
            labels.push_back(words.front());
    }
    return labels;
}

std::vector<double> RowLevels(const std::vector<std::string>& lines)
{
    std::vector<double> levels;
    for (const std::string& label : RowLabels(lines))
        levels.push_back(std::stod(label));
    return levels;
}

// The guides' example of fixed x limits for levels above 159: a row at every
// whole number between these two.
constexpr double kExampleMinimum = 50;
constexpr double kExampleMaximum = 209;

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

// The Numbers table of the last Strativa run's Extinction/Decline curve with
// the x limits of `settings`, which receive the limits the curve used.
std::vector<std::string> StrativaExtinction(TScaleInfo& settings)
{
    std::vector<std::string> lines;
    EXPECT_TRUE(ProduceOutput(settings, nullptr, &lines, stage::kIntervalExtinctionRisk, kModeText, false));
    return lines;
}

// The mean total of the last Strativa run at `timeStep`, as the trajectory
// summary's table gives it (time, minimum, -1 S.D., average, ...); -1 when the
// table has no such row.
double StrativaMeanTotal(int timeStep)
{
    constexpr int kTrajectorySummary = 19;
    TScaleInfo settings = DefaultScaleInfo[kTrajectorySummary];
    std::vector<std::string> lines;
    EXPECT_TRUE(ProduceOutput(settings, nullptr, &lines, kTrajectorySummary, kModeText, false));
    for (const std::string& line : lines) {
        std::istringstream fields(line);
        double time = 0, minimum = 0, below = 0, average = 0;
        if (fields >> time >> minimum >> below >> average && time == timeStep)
            return average;
    }
    return -1;
}

std::string StrativaRisk(const QTemporaryDir& folder, const TGuideRun& run)
{
    RunStrativa(folder, run);
    TScaleInfo settings = FixedLimits(stage::kIntervalExtinctionRisk);
    return ProbabilityAt(StrativaExtinction(settings), run.level);
}

// Runs the Monovara sample of `run` with the guide's seed.
void RunMonovara(const QTemporaryDir& folder, const TGuideRun& run)
{
    SelectKindTable(TKindTable::Monovara);
    multi::StartMultiEngine(multi::TMultiLimits{});
    const std::string path = ChangedSample(folder, run.sample, run.from, run.to);
    EXPECT_EQ(single::LoadModelFile(multi::Model, path), kModelFileOk);
    Config.RandomSeed = "12345";
    Config.StepDelay = 0;
    TRunOutcome outcome;
    EXPECT_TRUE(single::RunSimulation(multi::Model, [](std::int32_t, std::int32_t) { return true; }, &outcome));
}

std::vector<std::string> MonovaraExtinction(TScaleInfo& settings)
{
    std::vector<std::string> lines;
    EXPECT_TRUE(
        single::ProduceOutput(settings, nullptr, &lines, single::kIntervalExtinctionRisk, kModeText, false));
    return lines;
}

std::string MonovaraRisk(const QTemporaryDir& folder, const TGuideRun& run)
{
    RunMonovara(folder, run);
    TScaleInfo settings = FixedLimits(single::kIntervalExtinctionRisk);
    return ProbabilityAt(MonovaraExtinction(settings), run.level);
}

// The half-width of the 95% interval of a risk p from R replications, and of
// the difference of two such risks from independent runs.
double RiskInterval(double p, int replications) { return 1.96 * std::sqrt(p * (1 - p) / replications); }
double DifferenceInterval(double p, int replications) { return std::sqrt(2.0) * RiskInterval(p, replications); }

// The risk at `level` of a Plurimod run of the sample with the seed `seed`:
// the program takes a new seed from the clock for each run, so a run with
// any one seed is one of the runs a reader may make.
// `cut`, when given, receives the x Maximum a Maximum of 1590 is cut to.
std::string PlurimodRisk(const std::string& path, double level, int seed, double* cut = nullptr)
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
    if (cut) {
        TScaleInfo wide = FixedLimits(multi::kIntervalExtinctionRisk, 1590);
        std::vector<std::string> ignored;
        EXPECT_TRUE(
            multi::ProduceOutput(wide, nullptr, &ignored, multi::kIntervalExtinctionRisk, kModeText, false));
        *cut = wide.XMaximum;
    }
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
    // The mean total after the first year, rounded to whole plants.
    RunStrativa(folder, runs[0]);
    const QString fall =
        QString("falls from 1010 plants to about %1 in the first year").arg(std::lround(StrativaMeanTotal(1)));
    EXPECT_TRUE(guide.contains(fall)) << "the guide does not say " << fall.toStdString();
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
    // The difference of the two runs against the binomial range of both risks.
    const QString range = DifferenceRange(0.086, 0.300, 500);
    EXPECT_TRUE(guide.contains(range + " for 0.086 and 0.300 at 500 replications")) << range.toStdString();
}

// Plurimod cannot repeat a run, so its guide gives the range that runs with
// seeds of their own reach: every one of the runs named must fall within it,
// and the mean must be the one named. The same holds for where the sample's
// Extinction/Decline curve ends, to which a larger x Maximum is cut, which
// must leave room for the guides' example limits.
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
        bool cut;           // the guide states where the curve ends
    };
    const TRange ranges[] = {
        {"", "", 0.28, 0.40, 0.34, "between 0.28 and 0.40, 0.34 on average", true},
        // Ashford meadows, K 120 -> 60.
        {"Ashford meadows,41,33,80,BH,1.7,120,", "Ashford meadows,41,33,80,BH,1.7,60,", 0.72, 0.83, 0.78,
         "between 0.72 and 0.83, 0.78 on average", false},
    };
    const QString chartProperties = TopicText(kPlurimodHelp, "chart_properties.html");
    constexpr int kRuns = 100;
    EXPECT_TRUE(guide.contains(QString("In %1 runs").arg(kRuns)));
    for (const TRange& range : ranges) {
        SCOPED_TRACE(range.guide);
        EXPECT_TRUE(guide.contains(range.guide)) << "the guide does not say " << range.guide;
        const std::string path = ChangedSample(folder, "river_voles.mp", range.from, range.to);
        double sum = 0;
        double lowestCut = 1590, highestCut = 0;
        for (int seed = 1; seed <= kRuns; ++seed) {
            double cut = 0;
            const std::string text = PlurimodRisk(path, 150, seed, &cut);
            ASSERT_FALSE(text.empty()) << "no row 150 with seed " << seed;
            const double risk = std::stod(text);
            EXPECT_GE(risk, range.lowest) << "seed " << seed;
            EXPECT_LE(risk, range.highest) << "seed " << seed;
            sum += risk;
            lowestCut = std::min(lowestCut, cut);
            highestCut = std::max(highestCut, cut);
        }
        EXPECT_NEAR(sum / kRuns, range.mean, 0.005);
        if (!range.cut)
            continue;
        EXPECT_GE(lowestCut, kExampleMaximum);
        const QString ends = QString("between %1 and %2 females").arg(lowestCut).arg(highestCut);
        const QString steps = QString("between %1 and %2").arg(Fixed(lowestCut / 159, 2), Fixed(highestCut / 159, 2));
        for (const QString& text : {ends, steps}) {
            EXPECT_TRUE(guide.contains(text)) << "the guide does not say " << text.toStdString();
            EXPECT_TRUE(chartProperties.contains(text)) << "Chart Properties does not say " << text.toStdString();
        }
    }
    // The difference of the two mean risks against the binomial range of both.
    const QString range = DifferenceRange(ranges[0].mean, ranges[1].mean, 500);
    EXPECT_TRUE(guide.contains(range + " for risks of 0.34 and 0.78 at 500 replications")) << range.toStdString();
}

// Chart Properties: the x Maximum of a risk curve sets the step between its
// levels (0 to 1590, steps of 10), as far as the curve has values; a Maximum
// beyond them is cut to the highest value, and Strativa labels the levels
// rounded to whole numbers.
TEST(HelpGuides, RiskCurveMaximumSetsTheStep)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString topic = TopicText(kStrativaHelp, "chart_properties.html");
    const QString guide = GuideText(kStrativaHelp);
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
    // largest of them, and the levels fall between whole numbers. The row
    // labelled 10 is two steps up, below 10, and reads otherwise than the
    // row at 10 of the guide's curve.
    settings = FixedLimits(stage::kIntervalExtinctionRisk, 1590);
    lines = StrativaExtinction(settings);
    const double step = settings.XMaximum / 159;
    ASSERT_EQ(RowLevels(lines).size(), 160u);
    EXPECT_EQ(RowLevels(lines)[2], 10);
    EXPECT_LT(2 * step, 9.95);
    TScaleInfo guides = FixedLimits(stage::kIntervalExtinctionRisk);
    const std::string labelled = ProbabilityAt(lines, 10);
    const std::string atTen = ProbabilityAt(StrativaExtinction(guides), 10);
    EXPECT_NE(labelled, atTen);
    const QString level = Fixed(2 * step, 2);
    const QString reads = QString("the row labelled 10 is the level %1 and gives the risk of falling to %1 or below, "
                                  "with whole plants to 9 or below (%2 on meadow_herb.st, where the row 10 of the "
                                  "curve with Maximum 159 reads %3)")
                              .arg(level, QString::fromStdString(labelled), QString::fromStdString(atTen));
    EXPECT_TRUE(topic.contains(reads)) << "Chart Properties does not say " << reads.toStdString();
    EXPECT_TRUE(guide.contains("the row labelled 10 is the risk at " + level));

    // Copy gives the same rows with their levels to two decimals.
    settings = FixedLimits(stage::kIntervalExtinctionRisk, 1590);
    std::vector<std::string> copied;
    ASSERT_TRUE(ProduceOutput(settings, nullptr, &copied, stage::kIntervalExtinctionRisk, kModeCsv, false));
    std::vector<std::string> rows;
    for (const std::string& line : copied)
        if (!line.empty() && (std::isdigit(static_cast<unsigned char>(line[0])) != 0))
            rows.push_back(line.substr(0, line.find(',')));
    ASSERT_EQ(rows.size(), 160u);
    EXPECT_EQ(QString::fromStdString(rows[2]), level);
    EXPECT_EQ(rows[0], "0.00");
    const QString copy = "Strativa's Copy gives the levels with two decimals in its comma-separated values (" + level +
                         " for the row labelled 10 above)";
    EXPECT_TRUE(topic.contains(copy)) << "Chart Properties does not say " << copy.toStdString();
}

// The decimals of the levels in Plurimod's and Monovara's Numbers view of a
// risk curve, as Chart Properties states them: each stated bound is the
// first level, at the decimals written, with one decimal fewer, and the
// examples agree.
TEST(HelpGuides, NumbersViewDecimalsFollowTheLargestLevelAsStated)
{
    const QString topic = TopicText(kPlurimodHelp, "chart_properties.html");
    const QRegularExpression rule(
        "five when it is below 1, four from 1, three from ([0-9.]+), two from ([0-9.]+), one from ([0-9.]+) and "
        "none from ([0-9.]+) \\(so a curve whose levels go up to 100, or to 105, has three decimals, one that goes "
        "up to 200 has two\\)");
    const QRegularExpressionMatch said = rule.match(topic);
    ASSERT_TRUE(said.hasMatch()) << "Chart Properties no longer states the decimals of the Numbers view";
    EXPECT_EQ(multi::TableDecimals(0.99999), 5);
    EXPECT_EQ(multi::TableDecimals(1), 4);
    for (int i = 1; i <= 4; ++i) {
        const QString bound = said.captured(i);
        SCOPED_TRACE(bound.toStdString());
        const qsizetype point = bound.indexOf('.');
        const double below = std::pow(10.0, point < 0 ? 0.0 : -static_cast<double>(bound.size() - point - 1));
        EXPECT_EQ(multi::TableDecimals(bound.toDouble()), 4 - i);
        EXPECT_EQ(multi::TableDecimals(bound.toDouble() - below), 5 - i);
    }
    EXPECT_EQ(multi::TableDecimals(100), 3);
    EXPECT_EQ(multi::TableDecimals(105), 3);
    EXPECT_EQ(multi::TableDecimals(200), 2);
}

// The Getting started guides that give a seed name where their own
// Extinction/Decline curve ends, to which a larger x Maximum is cut, and the
// step that a Maximum of 1590 then gives; their example limits for higher
// levels give a row at every whole number and read as the guide's limits do.
TEST(HelpGuides, GuidesCurvesEndWhereTheirMaximumIsCut)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString chartProperties = TopicText(kStrativaHelp, "chart_properties.html");
    const struct {
        QString help;
        void (*run)(const QTemporaryDir&, const TGuideRun&);
        std::vector<std::string> (*table)(TScaleInfo&);
        int kind;
        TGuideRun sample;
        const char* individuals;
        const char* where;   // as Chart Properties names the sample
        const char* labels;  // the first rows' labels as the guide gives them; empty: none
    } guides[] = {
        {kStrativaHelp, RunStrativa, StrativaExtinction, stage::kIntervalExtinctionRisk,
         {"meadow_herb.st", "", "", 100, "", ""}, "plants", "Strativa's meadow_herb.st", ""},
        {kMonovaraHelp, RunMonovara, MonovaraExtinction, single::kIntervalExtinctionRisk,
         {"marsh_frogs.sp", "", "", 50, "", ""}, "females", "Monovara's marsh_frogs.sp", "0.00, 1.91, 3.81"},
    };
    for (const auto& g : guides) {
        SCOPED_TRACE(g.sample.sample);
        const QString guide = GuideText(g.help);
        g.run(folder, g.sample);

        TScaleInfo settings = FixedLimits(g.kind, 1590);
        const std::vector<std::string> lines = g.table(settings);
        const double cut = settings.XMaximum;
        const QString texts[] = {
            QString("every replication fell to %1 %2 or fewer").arg(cut).arg(g.individuals),
            QString("a larger Maximum is cut to %1").arg(cut),
            QString("%1 / 159 = %2").arg(cut).arg(Fixed(cut / 159, 2)),
        };
        for (const QString& text : texts)
            EXPECT_TRUE(guide.contains(text)) << "the guide does not say " << text.toStdString();
        const QString named = QString("%1 %2 for %3").arg(cut).arg(g.individuals, g.where);
        EXPECT_TRUE(chartProperties.contains(named)) << "Chart Properties does not say " << named.toStdString();
        EXPECT_TRUE(chartProperties.contains(texts[2]));
        if (*g.labels) {
            const std::vector<std::string> labels = RowLabels(lines);
            ASSERT_GE(labels.size(), 3u);
            EXPECT_EQ(labels[0] + ", " + labels[1] + ", " + labels[2], g.labels);
            EXPECT_TRUE(guide.contains(QString("labelled %1 and so on").arg(g.labels)));
        }

        settings = FixedLimits(g.kind, kExampleMaximum);
        settings.XMinimum = kExampleMinimum;
        const std::vector<std::string> example = g.table(settings);
        std::vector<double> expected;
        for (double level = kExampleMinimum; level <= kExampleMaximum; ++level) expected.push_back(level);
        EXPECT_EQ(RowLevels(example), expected);
        TScaleInfo guidesLimits = FixedLimits(g.kind);
        EXPECT_EQ(ProbabilityAt(example, g.sample.level), ProbabilityAt(g.table(guidesLimits), g.sample.level));
        const QString rows = QString("Minimum %1 and Maximum %2 give a row at every whole number between %1 and %2")
                                 .arg(kExampleMinimum)
                                 .arg(kExampleMaximum);
        EXPECT_TRUE(guide.contains(rows)) << "the guide does not say " << rows.toStdString();
    }
}

// Is a difference real: the range of the difference of two independent runs
// and the replications a difference needs follow from the binomial spread of
// a risk, at the risk the Strativa guide reads and at the others named.
TEST(HelpGuides, ReadingResultsGivesTheReplicationsADifferenceNeeds)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString topic = TopicText(kStrativaHelp, "reading_results.html");
    const QString guide = GuideText(kStrativaHelp);
    const TGuideRun run{"meadow_herb.st", "", "", 100, "", ""};
    const double guides = std::stod(StrativaRisk(folder, run));
    const int replications = Info.replications;

    const QString range = "\u00b1" + Fixed(DifferenceInterval(guides, replications), 3);
    const QString ranges[] = {range + " at p = " + Fixed(guides, 2),
                              "\u00b1" + Fixed(DifferenceInterval(0.5, replications), 3) + " near p = 0.5"};
    for (const QString& text : ranges)
        EXPECT_TRUE(topic.contains(text)) << "the topic does not say " << text.toStdString();
    EXPECT_TRUE(guide.contains("below the " + range + " within which")) << range.toStdString();

    // R = 2 z^2 p(1-p) / d^2 for a difference d to stand clear of the 95%
    // range (z = 1.96), and to be found in 4 pairs of runs of 5 (z = 1.96 +
    // 0.8416), rounded to tens.
    EXPECT_TRUE(topic.contains("R = " + Fixed(2 * 1.96 * 1.96, 2) + " \u00b7 p(1\u2212p) / d\u00b2"));
    const struct {
        double p, d;
        bool found;
        const char* text;  // %1: the replications
    } needs[] = {
        {0.5, 0.05, false, "about %1 where the risk is near 0.5"},
        {guides, 0.05, false, "about %1 at p = 0.41"},
        {0.5, 0.1, false, "for d = 0.1 about %1"},
        {0.5, 0.03, false, "for d = 0.03 about %1"},
        {0.1, 0.05, false, "at p = 0.1, about %1 for d = 0.05"},
        {0.5, 0.05, true, "about %1 for d = 0.05 near 0.5"},
    };
    for (const auto& need : needs) {
        const double z = need.found ? 1.96 + 0.8416 : 1.96;
        const long tens = std::lround(2 * z * z * need.p * (1 - need.p) / (need.d * need.d) / 10) * 10;
        const QString text = QString(need.text).arg(tens);
        EXPECT_TRUE(topic.contains(text)) << "the topic does not say " << text.toStdString();
        if (need.p == guides) {
            EXPECT_TRUE(guide.contains(QString("about %1 in each run").arg(tens))) << tens;
        }
    }
    EXPECT_TRUE(
        topic.contains(QString("Strativa takes at most %1 replications unless").arg(ConfigType{}.MaxReplications)));
    EXPECT_TRUE(topic.contains(
        QString("Plurimod and Monovara take at most %1.").arg(multi::TMultiLimits{}.MaxReplications)));
}

// The risk band against the 95% interval of a risk at one level: the two are
// equal where p(1-p) = (h / 1.96)^2 with the band's half-width h at one
// replication; between those risks the band is narrower, outside them, as at
// the guides' smallest risk, wider.
TEST(HelpGuides, TheBandIsNarrowerThanTheRisksIntervalOnlyBetweenTwoRisks)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const double factor = RiskBandHalfWidth(10000) * 100;
    const double c = (factor / 1.96) * (factor / 1.96);
    const double low = (1 - std::sqrt(1 - 4 * c)) / 2, high = 1 - low;
    const QString between = QString("between about %1 and %2").arg(Fixed(low, 2), Fixed(high, 2));
    for (const char* topic : {"extinction_risk.html", "result_windows.html", "reading_results.html"})
        EXPECT_TRUE(TopicText(kStrativaHelp, topic).contains(between))
            << topic << " does not say " << between.toStdString();

    const double meadow = std::stod(StrativaRisk(folder, {"meadow_herb.st", "", "", 100, "", ""}));
    const double frogs = std::stod(MonovaraRisk(folder, {"marsh_frogs.sp", "", "", 50, "", ""}));
    const int replications = multi::Model.Replications;
    const double band = RiskBandHalfWidth(replications);
    const struct {
        double p;
        bool bandWider;
    } risks[] = {{meadow, false}, {frogs, true}};
    for (const auto& risk : risks) {
        SCOPED_TRACE(risk.p);
        EXPECT_EQ(band > RiskInterval(risk.p, replications), risk.bandWider);
        EXPECT_EQ(risk.p < low || risk.p > high, risk.bandWider);
    }
    const QString figures = QString("at a risk of %1 with %2 replications (Monovara's marsh_frogs.sp at 50 females) "
                                    "the band is \u00b1%3 and the 95% interval \u00b1%4")
                                .arg(Fixed(frogs, 3))
                                .arg(replications)
                                .arg(Fixed(band, 3), Fixed(RiskInterval(frogs, replications), 3));
    EXPECT_TRUE(TopicText(kStrativaHelp, "extinction_risk.html").contains(figures)) << figures.toStdString();
}

// Chart settings are kept with a model saved with its results. A Save
// without results (inputs changed since the run) leaves the chart-settings
// file as it was; a model opened without results does not read it; settings
// made in the session are written by the next Save with results.
TEST(HelpGuides, ChartSettingsAreSavedOnlyWithResults)
{
    const QString topic = TopicText(kStrativaHelp, "result_windows.html");
    for (const char* said :
         {"they are saved with the model when it is saved with its results",
          "A model saved without results (before it has run, or after its inputs were changed since the last run) "
          "writes no chart settings file: an existing one is left as it was.",
          "so a model opened without results starts from the built-in settings, and its next Save with results "
          "writes over the old file.",
          "Settings made after a run are therefore not saved when the inputs change before the Save; they stay for "
          "the session, and a Save after the next run keeps them."})
        EXPECT_TRUE(topic.contains(QString::fromUtf8(said))) << "Working with a result window does not say " << said;

    struct TProgram {
        const char* sample;
        int kind;
        std::function<void(const QTemporaryDir&)> start;  // loads the sample and runs it
        std::function<void()> rerun;                       // runs the loaded model again
        std::function<int(const std::string&)> save;
        std::function<int(const std::string&)> load;
        std::function<void()> changeInputs;
    };
    const auto sampleRun = [](const char* sample) { return TGuideRun{sample, "", "", 0, "", ""}; };
    const TProgram programs[] = {
        {"meadow_herb.st", stage::kIntervalExtinctionRisk,
         [&](const QTemporaryDir& folder) { RunStrativa(folder, sampleRun("meadow_herb.st")); },
         [] {
             std::vector<float> trajectory(static_cast<std::size_t>(Info.duration) + 1, 0.0f);
             TRunOutcome outcome;
             EXPECT_TRUE(RunSimulation(trajectory, [](std::int32_t, std::int32_t) { return true; }, &outcome));
         },
         [](const std::string& path) { return SaveModelFile(Info, path); },
         [](const std::string& path) { return LoadModelFile(Info, path); }, [] { InputsChanged = true; }},
        {"marsh_frogs.sp", single::kIntervalExtinctionRisk,
         [&](const QTemporaryDir& folder) { RunMonovara(folder, sampleRun("marsh_frogs.sp")); },
         [] {
             TRunOutcome outcome;
             EXPECT_TRUE(
                 single::RunSimulation(multi::Model, [](std::int32_t, std::int32_t) { return true; }, &outcome));
         },
         [](const std::string& path) { return single::SaveModelFile(multi::Model, path); },
         [](const std::string& path) { return single::LoadModelFile(multi::Model, path); },
         [] { multi::Model.InputsChanged = true; }},
    };
    for (const TProgram& program : programs) {
        SCOPED_TRACE(program.sample);
        const QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const std::string model = folder.filePath(program.sample).toStdString();
        const std::string side = ScaleFileName(model);
        const auto title = [&]() -> std::string& {
            return DefaultScaleInfo.at(static_cast<std::size_t>(program.kind)).Title;
        };

        program.start(folder);
        const std::string builtIn = title();
        title() = "Set before the first Save";
        ASSERT_EQ(program.save(model), kModelFileOk);
        const std::string kept = ReadAll(side);
        ASSERT_NE(kept.find("Set before the first Save"), std::string::npos);

        title() = "Set after the run";
        program.changeInputs();
        ASSERT_EQ(program.save(model), kModelFileOk);
        EXPECT_EQ(ReadAll(model).find("Simulation results "), std::string::npos);
        EXPECT_EQ(ReadAll(side), kept);

        RestoreBuiltInScaleInfo();
        ASSERT_EQ(program.load(model), kModelFileOk);
        EXPECT_EQ(title(), builtIn);

        // Settings made in the session go with the next Save after a run.
        title() = "Set after the run";
        program.rerun();
        ASSERT_EQ(program.save(model), kModelFileOk);
        EXPECT_NE(ReadAll(side).find("Set after the run"), std::string::npos);
        RestoreBuiltInScaleInfo();
    }
}
