/*
 * Reads the version from a model file's first line, judges it against the version the reader
 * writes and reports a readable one. Example: "(1.5" gives the text "1.5" and the code 15, which a
 * reader at 20 judges Older and warns about.
 */
#include "sim/header_version.h"

#include "core/messages.h"
#include "sim/file_text.h"

THeaderVersion HeaderVersion(const std::string& line)
{
    THeaderVersion version;
    const std::size_t open = line.find('(');
    // substr gives fewer than three characters where the line ends sooner; with no "(" the text
    // stays empty and the code 0.
    if (open != std::string::npos) version.text = line.substr(open + 1, 3);
    double v = 0;
    if (ParseFileNumber(version.text, v) && v > 0 && v <= 25) version.code = RoundToInt32(v * 10);
    return version;
}

THeaderCase JudgeHeader(bool ownHeader, int code, int currentCode)
{
    if (!ownHeader || code <= 0) return THeaderCase::NotModel;
    if (code > currentCode) return THeaderCase::Newer;
    return code == currentCode ? THeaderCase::Current : THeaderCase::Older;
}

void ReportReadableVersion(THeaderCase verdict, const std::string& text)
{
    switch (verdict) {
    case THeaderCase::Current:
        StatusMessage("(ver " + text + ")");
        break;
    case THeaderCase::Older:
        InputWarning("Importing from version " + text);
        break;
    case THeaderCase::NotModel:
    case THeaderCase::Newer:
        break;
    }
}
