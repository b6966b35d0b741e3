// The limits the help states for a field (a range "0 to 20", a smallest value
// a run accepts, a largest count) are the ones the dialogs and the run check:
// each stated limit is written here from the constant the code uses, and
// every range "a to b" in any topic must be one of them, so a range that is
// changed in the code or typed into a topic without a check fails here.

#include "ui/help_service.h"

#include "chart/plot_buffer.h"
#include "core/config.h"
#include "chart/risk_curve.h"
#include "stage/model_store.h"
#include "multi/distance_editing.h"
#include "multi/model_data.h"
#include "multi/multi_options.h"
#include "multi/population_editing.h"
#include "stage/validate_input.h"
#include "stage_ui/abundance_form.h"
#include "stage_ui/population_form.h"
#include "stage_ui/population_management_form.h"
#include "stage_ui/stage_form.h"
#include "stage_ui/stage_matrix_form.h"
#include "stage_ui/std_dev_matrix_form.h"
#include "ui/run_window.h"

#include <QDir>
#include <QRegularExpression>

#include "support/qt_gtest_print.h"
#include "topic_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <limits>
#include <vector>

namespace {

QString Number(double value) { return QString::number(value, 'g', 12); }
// Builds the "a to b" form that the range pattern in the test matches, for example Range(0, 20)
// gives "0 to 20".
QString Range(double low, double high) { return Number(low) + " to " + Number(high); }
// Keeps trailing zeros, unlike Number: Fixed(0.1, 2) gives "0.10". Used where the help prints a
// band to a set number of decimals.
QString Fixed(double value, int decimals) { return QString::number(value, 'f', decimals); }

// One phrase, built from the code's constants, that must appear word for word in the named topic;
// its span also covers every "a to b" range that lies inside it.
struct TStatedLimit {
    QString folder;  // the program's help; empty: every program whose help has the topic
    const char* topic;
    QString text;    // as the topic reads, without markup
};

// The first duration whose trajectory charts show only every `stride`-th
// time step, looked for up to the largest duration the DUR setting holds;
// 0, and a failure, when no duration reaches the stride.
int FirstDurationWithStride(int stride)
{
    // Bounds the search by what the DUR field's type can hold, so a stride that no duration
    // reaches ends the loop instead of running on.
    const int largest = std::numeric_limits<decltype(ConfigType::MaxDuration)>::max();
    for (int duration = 1; duration <= largest; ++duration)
        if (TimeGridFor(duration).step >= stride)
            return duration;
    // A non-fatal failure: the test goes on. The returned 0 then makes the built phrase wrong, so
    // the topic check fails as well.
    ADD_FAILURE() << "no duration up to " << largest << " has a time grid of stride " << stride;
    return 0;
}

// The largest number of replications whose risk band is tabled rather than
// `factor` / sqrt(R), the large-sample band 0.886 / sqrt(R).
int LastTabledReplications(double factor)
{
    // Starts at 4 so that, if every band from 4 to 1000 follows the formula, the result is 4. The
    // loop keeps the largest r whose band differs from factor / sqrt(r) by more than 1e-9. It does
    // not check that the tabled counts are contiguous.
    int last = 4;
    for (int r = 4; r <= 1000; ++r)
        if (std::fabs(RiskBandHalfWidth(r) - factor / std::sqrt(r)) > 1e-9)
            last = r;
    return last;
}

// What the configuration makes of the values of one key in a program, as a
// batch run reads them from its command line or ZERKANOL.CFG: the start
// value, and what a value below the range (0; DEL: -1) and one far above it
// become. The configuration of this test process is left as it was.
struct TKeyRange {
    double start = 0;
    double low = 0;
    double high = 0;
};

// Field picks the member of ConfigType to read. The reads follow the order of the directives:
// start right after the reset, low after the value below, and high after 999999 is applied on top
// of that.
template <typename Field>
TKeyRange KeyRange(TProgramVariant variant, const std::string& key, Field field, const std::string& below = "0")
{
    // Copies of every global this helper goes on to replace or that the directives may change,
    // written back at the end so later tests see the process's own configuration.
    const ConfigType config = Config;
    const TProgramVariant program = ProgramVariant;
    const std::string model = ModelFileName;
    const bool named = ModelFileNamed;
    const std::string startup = StartupDir;
    const auto colors = ChartColors;
    TKeyRange range;
    // Starts from the chosen program's defaults, so start is that program's value and not one left
    // over from an earlier call.
    ResetConfiguration(variant, "", "");
    range.start = static_cast<double>(field(Config));
    // The default "0" lies below each range. DEL passes "-1" because 0 is inside its range.
    ApplyConfigDirective(key + "=" + below);
    range.low = static_cast<double>(field(Config));
    ApplyConfigDirective(key + "=999999");
    range.high = static_cast<double>(field(Config));
    Config = config;
    ProgramVariant = program;
    ModelFileName = model;
    ModelFileNamed = named;
    StartupDir = startup;
    ChartColors = colors;
    return range;
}

// The largest colour number a WIN line takes.
int LargestColourNumber()
{
    // Each accepted WIN line changes the chart colours, so they are saved here and put back after
    // the probe.
    const auto colors = ChartColors;
    int largest = -1;
    // Tries every code from 0 to 255 and keeps the largest one that is accepted, even if a smaller
    // code was rejected. The result is -1 if none is accepted.
    for (int code = 0; code < 256; ++code) {
        try {
            // The code under test followed by eight zeros, giving the nine numbers a WIN line
            // carries.
            ApplyConfigDirective("WIN=" + std::to_string(code) + " 0 0 0 0 0 0 0 0");
            largest = code;
        } catch (const ConfigError&) {
        }
    }
    ChartColors = colors;
    return largest;
}

// Builds the batch-run reference phrases from what the configuration actually does with each key,
// not from constants. For instance, if REP turned 0 into 1 and 999999 into 10000, the Strativa
// part would read "1 to 10000 in Strativa".
std::vector<TStatedLimit> ConfigurationLimits()
{
    using V = TProgramVariant;
    const auto replications = [](const ConfigType& c) { return c.MaxReplications; };
    const auto populations = [](const ConfigType& c) { return c.MaxPopulations; };
    const auto stages = [](const ConfigType& c) { return c.MaxStages; };
    const TKeyRange repS = KeyRange(V::Strativa, "REP", replications);
    const TKeyRange repM = KeyRange(V::Monovara, "REP", replications);
    const TKeyRange dur = KeyRange(V::Strativa, "DUR", [](const ConfigType& c) { return c.MaxDuration; });
    const TKeyRange del = KeyRange(V::Monovara, "DEL", [](const ConfigType& c) { return c.StepDelay; }, "-1");
    const TKeyRange popS = KeyRange(V::Strativa, "POP", populations);
    const TKeyRange popM = KeyRange(V::Monovara, "POP", populations);
    const TKeyRange staS = KeyRange(V::Strativa, "STA", stages);
    const TKeyRange staM = KeyRange(V::Monovara, "STA", stages);
    const QString unlessSet = QStringLiteral(" unless set");
    // Each entry has an empty folder, so it is checked in every program whose help has
    // batch_run_reference.html. The Monovara STA part states no start value, so it ends with only
    // the range.
    return {
        {{}, "batch_run_reference.html",
         Range(repS.low, repS.high) + " in Strativa, " + Range(repM.low, repM.high) + " in Monovara; " +
             Number(repS.start) + unlessSet},
        {{}, "batch_run_reference.html", Range(dur.low, dur.high) + "; " + Number(dur.start) + unlessSet},
        {{}, "batch_run_reference.html", Range(del.low, del.high) + "; " + Number(del.start) + unlessSet},
        {{}, "batch_run_reference.html",
         "Strativa: " + Range(popS.low, popS.high) + ", " + Number(popS.start) + unlessSet + "; Monovara: " +
             Range(popM.low, popM.high) + ", " + Number(popM.start) + unlessSet},
        {{}, "batch_run_reference.html",
         "Strativa: " + Range(staS.low, staS.high) + ", " + Number(staS.start) + unlessSet + "; Monovara: " +
             Range(staM.low, staM.high) + "."},
        {{}, "batch_run_reference.html", "Nine colour numbers from " + Range(0, LargestColourNumber())},
    };
}

std::vector<TStatedLimit> StatedLimits()
{
    // If the band follows factor / sqrt(R) at R = 10000, scaling by sqrt(10000) = 100 recovers the
    // factor. For example, a half width of 0.00886 gives a factor of 0.886.
    const double factor = RiskBandHalfWidth(10000) * 100;
    const int tabled = LastTabledReplications(factor);
    // Entries that name a folder are checked only in that program's help. The same topic name in
    // another program is skipped.
    std::vector<TStatedLimit> limits = {
        // Strativa
        {kStrativaHelp, "density_dependence.html",
         "Max growth rate (Rmax): " + Range(0, TPopulationForm::kLargestRmax) + " in this dialog"},
        {kStrativaHelp, "density_dependence.html", "needs an Rmax of at least " + Number(kSmallestRunRmax)},
        {kStrativaHelp, "density_dependence.html",
         "Carrying capacity (K): " + Range(0, TPopulationForm::kLargestK) + " individuals in this dialog"},
        {kStrativaHelp, "initial_abundances.html", "from " + Range(0, TAbundanceForm::kMaxValue) + " each"},
        {kStrativaHelp, "stage_matrix.html", "Elements are " + Range(0, TStageMatrixForm::kMaxValue)},
        {kStrativaHelp, "stage_matrix.html", "with at most " + Number(TStageMatrixForm::kMaxDecimals) + " decimals"},
        {kStrativaHelp, "std_dev_matrix.html", "takes at most " + Number(TStdDevMatrixForm::kMaxDecimals) + " decimals"},
        {kStrativaHelp, "initial_abundances.html", "up to " + Number(TAbundanceForm::kMaxDecimals) + " decimals"},
        {kStrativaHelp, "stages.html", "up to " + Number(kStageNameLength) + " characters"},
        {kStrativaHelp, "stages.html", "at least " + Number(TStageForm::kMinStages) + " stages"},
        {kStrativaHelp, "management.html", "at most " + Number(kMaxActions) + " actions"},
        {kStrativaHelp, "management.html",
         "Number of individuals (" + Range(0, TPopulationManagementForm::kLargestNumber) + ")"},
        {kStrativaHelp, "management.html",
         "Proportion of individuals (" + Range(0, TPopulationManagementForm::kLargestProportion) + ";"},
        {kStrativaHelp, "simulation.html",
         "delay (" + Range(0, TRunWindow::kLongestDelay) + " seconds, in steps of " + Number(TRunWindow::kDelayStep) +
             ")"},
        // Plurimod
        {kPlurimodHelp, "populations.html", "at most " + Number(multi::TMultiLimits{}.MaxPops) + " populations"},
        {kPlurimodHelp, "populations.html", "up to " + Number(multi::kNameLength) + " characters"},
        {kPlurimodHelp, "populations.html",
         "Growth rate (R): " + Range(0, multi::kLargestGrowthRate) + " in this dialog"},
        {kPlurimodHelp, "populations.html", "Survival rate (s): " + Range(0, multi::kLargestSurvivalRate) + ";"},
        {kPlurimodHelp, "dispersal_correlation.html",
         "Average dispersal distance (" + Range(0, multi::kLargestEditedDistance) + ")"},
        {kPlurimodHelp, "dispersal_correlation.html",
         "Maximum dispersal distance (" + Range(0, multi::kLargestEditedDistance) + ")"},
        {kPlurimodHelp, "dispersal_correlation.html", "Maximum dispersal rate (" + Range(0, multi::kLargestRate) + ")"},
        {kPlurimodHelp, "dispersal_correlation.html", "Correlation at d=100 (" + Range(0, multi::kLargestRate) + ")"},
        {kPlurimodHelp, "simulation.html", "delay (" + Range(0, TRunWindow::kLongestDelay) + " seconds)"},
        // Monovara
        {kMonovaraHelp, "population.html",
         "the number of individuals at time step 0 (" + Range(0, multi::kLargestCount) + ")"},
        {kMonovaraHelp, "population.html",
         "Growth rate (R): " + Range(0, multi::kLargestGrowthRate) + " in this dialog"},
        {kMonovaraHelp, "population.html", "Survival rate (s): " + Range(0, multi::kLargestSurvivalRate) + ";"},
        {kMonovaraHelp, "simulation.html", "delay (" + Range(0, TRunWindow::kLongestDelay) + " seconds)"},
        // Shared topics
        {{}, "options.html", "Precision (" + Range(multi::kMinPrecision, multi::kMaxPrecision) + ")"},
        {{}, "options.html", "Decimals (" + Range(multi::kMinDecimals, multi::kMaxDecimals) + ")"},
        {{}, "extinction_risk.html", Fixed(factor, 3) + " divided by the square root of the number of replications"},
        {{}, "extinction_risk.html",
         QString("about \u00b1%1 with 100 replications and \u00b1%2 with 1000")
             .arg(Fixed(RiskBandHalfWidth(100), 2), Fixed(RiskBandHalfWidth(1000), 2))},
        {{}, "extinction_risk.html",
         QString("for %1 to %2 replications a tabled value, from %3 with %1 down to %4 with %2")
             .arg(4)
             .arg(tabled)
             .arg(Fixed(RiskBandHalfWidth(4), 3), Fixed(RiskBandHalfWidth(tabled), 3))},
        {{}, "trajectory_summary.html",
         "Up to a duration of " + Number(FirstDurationWithStride(2) - 1) + " time steps that is every time step"},
        {{}, "trajectory_summary.html",
         QString("every 2nd step from a duration of %1, every 3rd from %2")
             .arg(FirstDurationWithStride(2))
             .arg(FirstDurationWithStride(3))},
    };
    // Moved out of the temporary vector that ConfigurationLimits returns.
    for (TStatedLimit& limit : ConfigurationLimits())
        limits.push_back(std::move(limit));
    return limits;
}

}  // namespace

TEST(HelpLimits, EveryStatedLimitIsTheCodesAndEveryRangeIsAStatedLimit)
{
    const std::vector<TStatedLimit> limits = StatedLimits();
    // Counts how many program folders contained each limit's text, across all topics.
    std::vector<int> found(limits.size(), 0);
    // A signed number, optionally with decimals, then " to ", then another. The lookbehind rejects
    // "x5 to 6" and "1.5" read from its ".5". The lookahead rejects "20px" and a cut "2.5", but
    // allows a sentence-ending "20.".
    static const QRegularExpression range(QStringLiteral(R"re((?<![\w.])-?\d+(?:\.\d+)? to -?\d+(?:\.\d+)?(?![\w]|\.\d))re"));
    for (const QString& folder : {kStrativaHelp, kPlurimodHelp, kMonovaraHelp}) {
        // Adds the folder to every failure message reported inside this loop.
        SCOPED_TRACE(folder.toStdString());
        // Every HTML topic of the program is read, including topics that no limit names, so a
        // range typed into any of them is caught.
        for (const QString& topic : QDir(folder).entryList({"*.html"}, QDir::Files)) {
            const QString text = TopicText(folder, topic);
            // The parts of the text that a stated limit accounts for.
            std::vector<std::pair<qsizetype, qsizetype>> stated;
            for (std::size_t i = 0; i < limits.size(); ++i) {
                const TStatedLimit& limit = limits[i];
                // An empty folder matches every program, so shared topics are checked wherever
                // they exist.
                if (topic != QLatin1String(limit.topic) || (!limit.folder.isEmpty() && limit.folder != folder))
                    continue;
                // Only the first occurrence counts. A second copy of the same phrase elsewhere is
                // not marked as stated.
                const qsizetype at = text.indexOf(limit.text);
                EXPECT_GE(at, 0) << topic.toStdString() << " does not say: " << limit.text.toStdString();
                if (at >= 0) {
                    ++found[i];
                    // Half-open span, from the start of the phrase to one past its end.
                    stated.emplace_back(at, at + limit.text.size());
                }
            }
            // Each range in the text must lie wholly inside one stated span. "0 to 20" inside "Max
            // growth rate (Rmax): 0 to 20 in this dialog" passes, but the same range anywhere else
            // in the topic fails.
            for (auto match = range.globalMatch(text); match.hasNext();) {
                const QRegularExpressionMatch m = match.next();
                bool accounted = false;
                for (const auto& [from, to] : stated)
                    accounted = accounted || (m.capturedStart() >= from && m.capturedEnd() <= to);
                EXPECT_TRUE(accounted) << topic.toStdString() << " states the range \"" << m.captured().toStdString()
                                       << "\", which no limit of the table above holds to the code";
            }
        }
    }
    // Catches a limit whose topic exists in no folder, or whose folder is wrong. Missing text in
    // an existing topic was already reported above.
    for (std::size_t i = 0; i < limits.size(); ++i)
        EXPECT_GT(found[i], 0) << "no help has the topic " << limits[i].topic;
}
