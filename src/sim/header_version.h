#pragma once
// The version rule of a model file's first line, which the readers of all
// three programs apply to their own headers. The version text is the three
// characters after the line's first "("; the version code is ten times that
// text's number, rounded, when it converts and is above 0 and at most 25,
// else 0. A line that is the program's own header (each program has its own
// test for that) and has a code is one of its model files: of the version it
// writes, of an older one it imports, or of a newer one it cannot read.
// Anything else is not one of its model files. Each reader gives its own
// refusals for the last two.

#include <string>

struct THeaderVersion {
    int code = 0;      // 0: no readable version
    std::string text;  // as the file writes it, for the messages
};

// The version text and code of a first line (or of a program's own header).
THeaderVersion HeaderVersion(const std::string& line);

enum class THeaderCase { NotModel, Newer, Current, Older };

// How a reader that writes version `currentCode` takes a file of version
// `code` whose first line is (`ownHeader`) or is not its header.
THeaderCase JudgeHeader(bool ownHeader, int code, int currentCode);

// For a file the reader reads (Current, Older): the status "(ver " + text +
// ")" for its own version; the warning "Importing from version " + text for
// an older one. Nothing for the other cases.
void ReportReadableVersion(THeaderCase verdict, const std::string& text);
