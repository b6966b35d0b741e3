// The batch reference's example for many models at once runs as written: its
// xargs command, copied from the topic, runs copies of the samples with
// both batch programs, every model is saved with its results and every run
// has a log of its own.

#include "batch_program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The <pre> block of the reference that holds `marker`, as a user copies it
// from the help window: tags gone, entities read.
std::string ExampleHolding(const std::string& marker)
{
    const std::string reference = ReadAll(std::string(PV_EXAMPLES) + "/../src/help/common/batch_run_reference.html");
    const std::regex pre(R"(<pre>([\s\S]*?)</pre>)");
    for (auto it = std::sregex_iterator(reference.begin(), reference.end(), pre); it != std::sregex_iterator(); ++it) {
        std::string text = (*it)[1].str();
        if (text.find(marker) == std::string::npos)
            continue;
        text = std::regex_replace(text, std::regex("<[^>]*>"), "");
        for (const auto& [entity, character] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}})
            text = std::regex_replace(text, std::regex(entity), character);
        return text;
    }
    ADD_FAILURE() << "the batch reference has no example with " << marker;
    return {};
}

struct TExampleProgram {
    const char* exe;
    const char* sample;
    const char* log;
};

}  // namespace

TEST(ManyModelsExample, RunsAsWrittenOnCopiesOfTheSamples)
{
    std::string example = ExampleHolding("xargs -0 -n 1 -P");
    ASSERT_NE(example.find("cd /home/me/sweep\n"), std::string::npos) << example;
    for (const TExampleProgram& program : {TExampleProgram{STRATIVA_EXE, "meadow_herb.st", "VEREDUZ.REC"},
                                           TExampleProgram{MONOVARA_EXE, "marsh_frogs.sp", "vereDUZ.REC"}}) {
        SCOPED_TRACE(program.sample);
        TempDir dir;
        const std::string extension = fs::path(program.sample).extension().string();
        // The models of a sweep, one name with a blank and one with a quote.
        const std::vector<std::string> models = {"k_0100" + extension, "k 0200" + extension,
                                                 "k'0300" + extension, "k_0400" + extension};
        for (const std::string& model : models)
            fs::copy_file(std::string(PV_EXAMPLES) + "/" + program.sample, dir.file(model));

        // As the topic says for Monovara: its extension and its name.
        std::string command =
            std::regex_replace(example, std::regex("cd /home/me/sweep"), "cd '" + dir.path().string() + "'");
        if (extension == ".sp")
            command = std::regex_replace(std::regex_replace(command, std::regex(R"(\*\.st)"), "*.sp"),
                                         std::regex("strativa"), "monovara");
        std::ofstream(dir.file("many.sh")) << command;
        const std::string programs = fs::path(program.exe).parent_path().string();
        const std::string run = "cd '" + dir.path().string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY PATH='" +
                                programs + ":'\"$PATH\" timeout -k 2 120 sh many.sh >out.txt 2>err.txt";
        ASSERT_EQ(std::system(run.c_str()), 0) << ReadAll(dir.file("err.txt"));
        EXPECT_EQ(ReadAll(dir.file("out.txt")), "") << "no run failed";

        for (const std::string& model : models) {
            SCOPED_TRACE(model);
            EXPECT_NE(ResultsSection(ReadAll(dir.file(model))), "");
            const std::string log = ReadAll(dir.path() / "logs" / model / program.log);
            EXPECT_NE(log.find("      Completed "), std::string::npos) << log;
        }
    }
}
