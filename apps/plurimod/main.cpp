// Plurimod: unstructured populations on a map, with dispersal and
// correlation between them.
//
// Start-up runs in dependency order (version check, the data folder and the
// command line, the engine's model, the result-kind table, new model); then
// the main window opens with the model named on the command line, if any.
// This program reads no configuration file and has no batch run: arguments
// that are directives ("/KEY=value") are passed over. "--help" (or "-h")
// anywhere, or "--version" alone, print the usage or the version and end
// the program; without a display it says so in one line and exits with
// status 2.

#include "core/display_check.h"
#include "core/program_main.h"
#include "core/program_usage.h"
#include "multi/startup.h"
#include "multi_ui/multi_program.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

int main(int argc, char** argv)
{
    if (const auto status = AnswerHelpOrVersion(argc, argv, "Plurimod", MapProgramUsage))
        return *status;
    return RunProgramMain([&] {
        std::error_code ec;
        const std::filesystem::path here = std::filesystem::current_path(ec);
        const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
        multi::StartMultiProgram(arguments, ec ? std::string() : here.string());
        if (const std::string problem = DisplayProblem(); !problem.empty()) {
            std::fputs(NoDisplayLine("plurimod", problem, "").c_str(), stderr);
            return kNoDisplayStatus;
        }
        return multi::RunMultiWindows(argc, argv);
    });
}
