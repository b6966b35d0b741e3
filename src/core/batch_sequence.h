#pragma once
// The unattended run that Strativa and Monovara share: load the model named
// on the command line, simulate it, save it with its results into the same
// file, and record each step in the batch log. The program gives the steps;
// the sequence, the log lines and the exit status are the same for both.

#include "core/run_progress.h"

#include <functional>
#include <string>

struct TBatchSteps {
    // The model file reader's code for the named model file.
    std::function<int()> Load;
    // Runs the loaded model to its end (no window, no stop).
    std::function<TRunEnd()> Run;
    // The model file writer's code for saving the model with its results.
    std::function<int()> Save;
    // The date and time texts the last run stored, "date time".
    std::function<std::string()> RunDateTime;
};

// The exit statuses of a batch run. 2 is also the programs' own for a bad
// configuration, a log that cannot be opened or a fatal stop.
inline constexpr int kBatchDone = 0;
inline constexpr int kBatchFailed = 1;
inline constexpr int kBatchLogNotWritten = 2;
inline constexpr int kBatchChartSettingsNotSaved = 3;

// Runs the sequence and returns the program's exit status: 0 when the model
// loaded (with or without its stored results), the run completed and the
// save succeeded; 3 when all that went well but the model's chart-settings
// file was not written (the log says why; the model file holds the
// results); 1 for any failure the log records, which leaves the model file
// as it was; 2 when a line of the log could not be written (the line went
// to standard error), as when no log could be opened. A run that ends without
// results (the input check halted it, it was refused, an error broke it off)
// is not saved, so the file keeps what it held. The batch log must be open;
// it is closed at the end.
int RunBatchSequence(const TBatchSteps& steps);
