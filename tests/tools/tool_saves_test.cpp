// What the result tools save: the model of mp-produce and sp-produce through
// the models' own writer, told as a batch run tells it, and the picture of
// st-chart as every file is saved.

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

const std::string kData = std::string(PV_TEST_DATA) + "/tools/";

struct TToolRun {
    int status = -1;
    std::string output;  // standard output and error
};

// Runs a tool with the (shell-quoted) arguments, stopped after ten seconds
// (status 124) should it wait on something.
TToolRun RunBounded(const std::string& tool, const std::string& args)
{
    TToolRun r;
    const std::string command = "timeout -k 2 10 '" + tool + "' " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return r;
    std::array<char, 4096> chunk{};
    for (std::size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0;)
        r.output.append(chunk.data(), n);
    const int status = ::pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// A chart-settings file that is a FIFO leaves the model saved in full: the
// tool says which file was not written, never that the model was not saved,
// and ends with status 3, as a batch run does.
TEST(ToolSaves, AModelSavedWithoutItsChartSettingsIsToldAsSaved)
{
    const struct {
        const char* tool;
        std::string model;
        const char* saved;
    } tools[] = {
        {MP_PRODUCE, kData + "river_voles.mp", "out.mp"},
        {SP_PRODUCE, kData + "marsh_frogs.sp", "out.sp"},
    };
    for (const auto& t : tools) {
        SCOPED_TRACE(t.tool);
        TempDir dir;
        const std::string side = dir.file("out.SCL");
        ASSERT_EQ(::mkfifo(side.c_str(), 0644), 0);
        const TToolRun r = RunBounded(t.tool, "'" + t.model + "' 1 2 --run 5 --save '" + dir.file(t.saved) + "'");
        EXPECT_EQ(r.status, 3) << r.output;
        EXPECT_NE(r.output.find("Cannot save to " + side + ": it is not a file."), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("was not saved"), std::string::npos) << r.output;
        EXPECT_NE(ReadAll(dir.file(t.saved)).find("Simulation results "), std::string::npos);
        EXPECT_TRUE(std::filesystem::is_fifo(side));
    }
}

#ifdef ST_CHART
// st-chart's picture: a name that is no file is refused at once (a FIFO
// would hold the tool for good) and stays as it was; a file gets the PNG.
TEST(ToolSaves, StChartRefusesAPictureNameThatIsNoFile)
{
    TempDir dir;
    const std::string model = dir.file("heath.st");
    std::filesystem::copy_file(kData + "heath_shrub.st", model);
    const std::string fifo = dir.file("fifo.png"), folder = dir.file("folder.png");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    std::filesystem::create_directory(folder);
    for (const std::string& png : {fifo, folder}) {
        SCOPED_TRACE(png);
        const TToolRun r = RunBounded(ST_CHART, "'" + model + "' 2 '" + png + "' --run 5");
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find("st-chart: Cannot save to " + png + ": it is not a file."), std::string::npos)
            << r.output;
    }
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_TRUE(std::filesystem::is_directory(folder));

    const std::string png = dir.file("chart.png");
    const TToolRun r = RunBounded(ST_CHART, "'" + model + "' 2 '" + png + "' --run 5");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(ReadAll(png).substr(0, 4), "\x89PNG");
}
#endif

}  // namespace
