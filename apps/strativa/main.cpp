// Strativa: age- and stage-structured population models.
//
// Start-up runs the core services in dependency order (version check,
// configuration, model store, batch log, new model). With the batch switch on
// (/RUN=Y) the program loads the model named on the command line, runs it,
// saves it with its results and writes the batch log, without any window.
// Otherwise it opens its main window, with the model named on the command
// line, if any; without a display it says so in one line and exits with
// status 2. "--help" (or "-h") anywhere, or "--version" alone, print the
// usage or the version, and nothing else starts.

#include "batch_run.h"

#include "chart/scale_info.h"
#include "core/batch_log.h"
#include "core/config.h"
#include "core/display_check.h"
#include "core/program_main.h"
#include "core/program_usage.h"
#include "stage/startup.h"
#include "core/str_utilx.h"
#ifdef STRATIVA_WINDOWS
#include "stage_ui/stage_program.h"
#endif

#include <cstdio>

int main(int argc, char** argv)
{
    const auto usage = [] { return BatchProgramUsage(TProgramVariant::Strativa); };
    if (const auto status = AnswerHelpOrVersion(argc, argv, "Strativa", usage))
        return *status;
    return RunProgramMain([&] {
        StartCoreServices(StartupFromMain(argc, argv, TProgramVariant::Strativa));
        // Reports of this program show whole numbers without decimals and
        // trim trailing zeros.
        IntegersWithoutDecimals = true;
        TrimTrailingZeros = true;
        SelectKindTable(TKindTable::Strativa);

        if (!BatchMode) {
#ifdef STRATIVA_WINDOWS
            if (const std::string problem = DisplayProblem(); !problem.empty()) {
                std::fputs(NoDisplayLine("strativa", problem, "strativa /RUN=Y model.st").c_str(), stderr);
                return kNoDisplayStatus;
            }
            return RunStageWindows(argc, argv);
#else
            std::fprintf(stderr,
                         "strativa: this build has no windows; run a model with\n"
                         "  strativa /RUN=Y model.st\n");
            return 1;
#endif
        }
        return BatchRun();
    });
}
