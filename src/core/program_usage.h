#pragma once
// What "--help" and "--version" print, given alone on the command line:
// the usage with every switch, or the program's name and version, on
// standard output, before anything else starts (no display, no
// configuration, no log). Any other argument keeps its own meaning.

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

// For main's arguments when they are "--help" or "--version" alone: prints
// the text `usage` makes or the version line on standard output and returns
// the exit status, 0, or 1 when the text could not be written. Otherwise
// nothing, and the usage is not made.
std::optional<int> AnswerHelpOrVersion(int argc, char** argv, const std::string& name,
                                       const std::function<std::string()>& usage);
