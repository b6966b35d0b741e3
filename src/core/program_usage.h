#pragma once
// What "--help" (or "-h") anywhere on the command line and "--version" alone
// print: the usage with every switch, or the program's name and version, on
// standard output, before anything else starts (no display, no
// configuration, no log). Any other argument keeps its own meaning. And
// what a window program says when there is no display to open its window
// on.

#include "core/config.h"

#include <functional>
#include <optional>
#include <string>

// The usage of a program with a batch run: how to call it, then every
// switch of its batch reference, one line each, with what it does.
std::string BatchProgramUsage(TProgramVariant variant);

// The usage of the map program: it takes a model file and passes switches
// over.
std::string MapProgramUsage();

// "<name> <version>", the version of the build.
std::string ProgramVersionLine(const std::string& name);

// For main's arguments when one of them is "--help" or "-h", or they are
// "--version" alone: prints the text `usage` makes or the version line on
// standard output and returns the exit status, 0, or 1 when the text could
// not be written. Otherwise nothing, and the usage is not made.
std::optional<int> AnswerHelpOrVersion(int argc, char** argv, const std::string& name,
                                       const std::function<std::string()>& usage);

// The exit status of a window program started without a display.
inline constexpr int kNoDisplayStatus = 2;

// The one line a window program prints on standard error when there is no
// display: `command` names the program, `problem` says what is missing
// (DisplayProblem, core/display_check.h); `batchExample`, when not empty, is
// how to run a model without windows ("strativa /RUN=Y model.st").
std::string NoDisplayLine(const std::string& command, const std::string& problem, const std::string& batchExample);
