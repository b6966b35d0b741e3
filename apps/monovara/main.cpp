// Monovara: one unstructured population.
//
// Start-up runs in dependency order (version check, configuration, the
// engine's model, the batch log, new model). With the batch switch on
// (/RUN=Y) the program loads the model named on the command line, runs it,
// saves it with its results and writes the batch log "vereDUZ.REC", without
// any window. Exit status: 0 when the model loaded, ran and was saved; 1 for
// a failure the log records; 2 when there is no log, the configuration is
// bad or the program stopped. Otherwise it opens its main window, with the
// model named on the command line, if any; without a display that answers it
// says so in one line and exits with status 2. "--help" (or "-h") anywhere, or
// "--version" alone, print the usage or the version, and nothing else
// starts.

#include "batch_run.h"

#include "core/batch_log.h"
#include "core/config.h"
#include "core/display_check.h"
#include "core/program_main.h"
#include "core/program_usage.h"
#include "single/startup.h"

#ifdef MONOVARA_WINDOWS
#include "single_ui/single_program.h"
#endif

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    const auto usage = [] { return BatchProgramUsage(TProgramVariant::Monovara); };
    if (const auto status = AnswerHelpOrVersion(argc, argv, "Monovara", usage))
        return *status;
    return RunProgramMain([&] {
        single::StartSingleProgram(StartupFromMain(argc, argv, TProgramVariant::Monovara));
        if (!BatchMode) {
#ifdef MONOVARA_WINDOWS
            if (const std::string problem = DisplayProblem(); !problem.empty()) {
                std::fputs(NoDisplayLine("monovara", problem, "monovara /RUN=Y model.sp").c_str(), stderr);
                return kNoDisplayStatus;
            }
            return single_ui::RunSingleWindows(argc, argv);
#else
            std::fprintf(stderr,
                         "monovara: this build has no windows; run a model with\n"
                         "  monovara /RUN=Y model.sp\n");
            return 1;
#endif
        }
        if (!BatchLogIsOpen()) {
            std::string why = BatchLogFailure();
            if (why.empty())
                why = std::string("cannot open the batch log ") + kSinglePopulationBatchLogName;
            std::fprintf(stderr, "monovara: %s\n", why.c_str());
            return 2;
        }
        return BatchRun();
    });
}
