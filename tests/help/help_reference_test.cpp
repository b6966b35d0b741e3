// What the reference topics list must be what the programs have: the batch
// reference's table has a row for every configuration key the programs
// read, and Finite Rate of Increase names every line the eigen-analysis
// warning can give, with those a Strativa model never shows.

#include "ui/help_service.h"

#include "chart/result_modes.h"
#include "chart/scale_info.h"
#include "core/config.h"
#include "stage/density_types.h"
#include "stage/model_store.h"
#include "stage/produce_output.h"
#include "stage/stage_file.h"
#include "stage/startup.h"

#include "../stage/report_model.h"
#include "stage/stage_reports.h"

#include <QTemporaryDir>

#include "support/qt_gtest_print.h"
#include "support/temp_dir.h"
#include "topic_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

// The keys of the first column of the reference's table of keys, where one
// row may name several keys ("KCH, FCH, SCH").
std::vector<std::string> TableKeys()
{
    const std::string reference = ReadAll(PV_SOURCE_DIR "/help/common/batch_run_reference.html");
    const std::size_t begin = reference.find("<table id=\"keys\"");
    const std::size_t end = reference.find("</table>", begin);
    EXPECT_NE(begin, std::string::npos) << "the batch reference has no table of keys";
    if (begin == std::string::npos || end == std::string::npos)
        return {};
    const std::string table = reference.substr(begin, end - begin);
    std::vector<std::string> keys;
    const std::regex firstCell(R"(<tr><td>([^<]*)</td>)");
    for (auto it = std::sregex_iterator(table.begin(), table.end(), firstCell); it != std::sregex_iterator(); ++it) {
        const std::string cell = (*it)[1].str();
        for (std::size_t at = 0; at <= cell.size();) {
            const std::size_t comma = cell.find(", ", at);
            keys.push_back(cell.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
            at = comma == std::string::npos ? cell.size() + 1 : comma + 2;
        }
    }
    return keys;
}

}  // namespace

// A key the reader learns without a row in the table, or a row for a key it
// does not read, fails here.
TEST(HelpReference, TheTableOfKeysHasOneRowForEveryKeyTheProgramsRead)
{
    std::vector<std::string> documented = TableKeys();
    std::vector<std::string> read = ConfigKeys();
    std::ranges::sort(documented);
    std::ranges::sort(read);
    EXPECT_EQ(std::ranges::adjacent_find(documented), documented.end()) << "a key with two rows";
    EXPECT_EQ(documented, read);
}

// The warning at the head of the eigen-analysis report: every line it can
// give is named in the topic. Those the topic says never appear in Strativa
// do not appear for a model as the program opens it, also where its file
// holds a regional catastrophe.
TEST(HelpReference, RateOfIncreaseNamesEveryLineOfTheWarning)
{
    const QString topic = TopicText(kStrativaHelp, "rate_of_increase.html").simplified();
    // The report's line and the topic's name for the feature.
    const std::pair<const char*, const char*> features[] = {
        {" * Temporal change in vital rates", "temporal change in vital rates"},
        {" * Density dependence", "density dependence"},
        {" * Environmental stochasticity", "environmental stochasticity"},
        {" * Demographic stochasticity", "demographic stochasticity"},
        {" * Catastrophes", "catastrophes"},
        {" * Migration (dispersal) to or from other populations", "migration (dispersal) to or from other populations"},
        {" * Initial distribution to Stages (different from stable distribution)",
         "an initial distribution to the stages different from the stable distribution"},
        {" * Small number of individuals (sampling variation)", "a small number of individuals (sampling variation"},
    };

    // A model with every feature gives every line, and no others.
    std::unique_ptr<TCoravel> model = MakeReportModel();
    model->schangeindex[2] = 1;
    model->populations[2].ddtype = DensityTypeCode(DDType::CE);
    model->stdevmatrix[1][2][1] = 0.1f;
    model->demogstoch = true;
    model->cat2extent = 1;
    model->cat2regprob = 0.1;
    model->migration[2][1] = 0.05f;
    model->initialabundance[2][1] = 700;
    model->initialtotal[2] = 10;
    TPlotBuffer buffer;
    buffer.StartCall();
    ASSERT_TRUE(PrepareStageKinds(*model, 9, buffer));
    std::vector<std::string> lines;
    EigenReportHeader(lines, false, *model, buffer, true);
    ASSERT_GE(lines.size(), 4u);
    const std::vector<std::string> given(lines.begin() + 4, lines.end());
    std::vector<std::string> named;
    for (const auto& [line, name] : features) {
        named.emplace_back(line);
        EXPECT_TRUE(topic.contains(QString::fromUtf8(name))) << "the topic does not name " << name;
    }
    EXPECT_EQ(given, named);
    EXPECT_TRUE(topic.contains("The warning can name eight"));
    EXPECT_TRUE(topic.contains("The lines for temporal change in vital rates, catastrophes and migration never "
                               "appear in Strativa"));

    // A Strativa model file that holds a regional catastrophe, as opened.
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::string text = ReadAll(PV_SOURCE_DIR "/../examples/meadow_herb.st");
    const std::string local = "\r\n0.000000\r\nLocal\r\nabundances\r\n";
    const std::size_t at = text.find(local);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, local.size(), "\r\n0.500000\r\nRegional\r\nabundances\r\n");
    const std::string path = folder.filePath("catastrophe.st").toStdString();
    std::ofstream(path, std::ios::binary) << text;

    SelectKindTable(TKindTable::Strativa);
    ModelLimits limits = LimitsFromConfig(Config);
    limits.stages = std::min(limits.stages, kMaxStages);
    CreateModelStore(limits);
    ASSERT_EQ(LoadModelFile(Info, path), kModelFileOk);
    TScaleInfo settings = DefaultScaleInfo[9];
    std::vector<std::string> report;
    ASSERT_TRUE(ProduceOutput(settings, nullptr, &report, 9, kModeText, true));
    const auto shows = [&](const std::string& line) { return std::ranges::find(report, line) != report.end(); };
    EXPECT_TRUE(shows(" * Environmental stochasticity")) << "the sample no longer gives a warning";
    for (const char* never : {" * Temporal change in vital rates", " * Catastrophes",
                              " * Migration (dispersal) to or from other populations"})
        EXPECT_FALSE(shows(never)) << never;
}
