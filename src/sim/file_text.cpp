/*
 * Holds the shared text layer of the model files: a line cursor that hands out whole lines or
 * blank-separated tokens, a strict number parser built on std::from_chars so that reading ignores
 * the locale, the printf layouts the writers use, and the lookup from a short text back to its
 * single. The other helpers clamp and round read values, split comma fields, throw TSaveRefused
 * for texts that would break the layout, and parse Booleans and density codes. WriteModelFileLines
 * writes the model first and tries the chart-settings side file only once that has succeeded.
 */
#include "sim/file_text.h"

#include "chart/scale_file.h"
#include "core/file_io.h"
#include "core/file_names.h"
#include "core/messages.h"
#include "core/model_file_codes.h"
#include "core/str_utilx.h"
#include "sim/density_types.h"

#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// "E+0012" style: the exponent of a printf "%E" text widened to four digits.
std::string WidenExponent(std::string text)
{
    const std::size_t e = text.find('E');
    // A text with no 'E' or sign position after it stays as it is. Example: "1.5E+03" becomes
    // "1.5E+0003".
    if (e == std::string::npos || e + 2 > text.size()) return text;
    std::string digits = text.substr(e + 2);
    while (digits.size() < 4) digits.insert(digits.begin(), '0');
    return text.substr(0, e + 2) + digits;
}

}  // namespace

bool TLineCursor::ReadLine(std::string& line)
{
    // A whole-line read leaves any partly read token line, so the next ReadToken starts on a fresh
    // line.
    inLine_ = false;
    if (next_ >= lines_.size()) return false;
    line = lines_[next_++];
    return true;
}

bool TLineCursor::ReadToken(std::string& token)
{
    for (;;) {
        // Blank lines and trailing blanks are passed over here, so tokens run across line ends
        // until the lines run out.
        if (inLine_) {
            while (pos_ < current_.size() && IsBlank(current_[pos_])) ++pos_;
            if (pos_ < current_.size()) break;
            inLine_ = false;
        }
        if (next_ >= lines_.size()) return false;
        current_ = lines_[next_++];
        pos_ = 0;
        inLine_ = true;
    }
    // A token is a run of characters other than space and tab, so commas stay inside it.
    const std::size_t start = pos_;
    while (pos_ < current_.size() && !IsBlank(current_[pos_])) ++pos_;
    token = current_.substr(start, pos_ - start);
    return true;
}

bool TLineCursor::ReadNumber(double& value)
{
    std::string token;
    // ReadToken consumes the token before it is parsed, so a bad number is still skipped.
    return ReadToken(token) && ParseFileNumber(token, value);
}

void TLineCursor::EndLine() { inLine_ = false; }

bool ParseFileNumber(const std::string& text, double& value)
{
    if (text.empty()) return false;
    std::size_t i = 0;
    if (text[0] == '+' || text[0] == '-') i = 1;
    std::size_t digits = 0;
    std::size_t j = i;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j, ++digits;
    if (j < text.size() && text[j] == '.') {
        ++j;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j, ++digits;
    }
    // At least one digit before or after the '.': "." and "-" fail, while ".5" and "5." pass.
    if (digits == 0) return false;
    if (j < text.size() && (text[j] == 'e' || text[j] == 'E')) {
        ++j;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        std::size_t expDigits = 0;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j, ++expDigits;
        // An exponent marker needs digits, so "1e" and "1e+" fail.
        if (expDigits == 0) return false;
    }
    // Any other character, such as a trailing blank or a comma, rejects the whole text; this also
    // keeps from_chars from taking "inf" or "nan".
    if (j != text.size()) return false;
    double v = 0;
    // Parsing starts after the sign, which is applied afterwards, because from_chars does not take
    // a leading '+'.
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(first, last, v);
    // An overflowing exponent (result_out_of_range) and an infinite result both fail.
    if (ec != std::errc() || end != last || !std::isfinite(v)) return false;
    value = text[0] == '-' ? -v : v;
    return true;
}

std::string FixedText(double x, int width, int decimals)
{
    char buf[400];
    std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, x);
    return buf;
}

std::string ScientificText(double x)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14E", x);
    std::string text = WidenExponent(buf);
    // A blank takes the sign's place for non-negative values; signbit keeps a negative zero, which
    // prints its '-', from gaining the blank.
    return x < 0 || std::signbit(x) ? text : " " + text;
}

std::string ShortScientificText(double x, int width)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1E", x);
    std::string text = WidenExponent(buf);
    if (!(x < 0)) text = " " + text;
    // Only padded on the left: a text longer than width is kept whole, not cut.
    if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

bool ParseShortText(const std::string& text, float& value)
{
    double plain = 0;
    if (!ParseFileNumber(text, plain)) return false;
    // Clamped before the cast, because converting a double outside the float range is undefined.
    const float near = plain > FLT_MAX ? FLT_MAX : plain < -FLT_MAX ? -FLT_MAX : static_cast<float>(plain);
    value = near;
    // The usual case: the nearest single already writes back as exactly the text.
    if (FloatToShortText(near) == text) return true;
    // Where the layout changes: the exponent form below 0.001, four decimals
    // below 1, the decimals of 1 to 1000 falling at e^2.33 and e^4.66, no
    // decimals from 1000 and the exponent form again from 1e9. The change
    // lies within a few steps of the nearest single to each boundary.
    static const double kBoundaries[] = {0.001, 1.0, std::exp(2.33), std::exp(4.66), 1000.0, 1e9};
    bool found = false;
    for (double boundary : kBoundaries) {
        float below = static_cast<float>(boundary);
        // Four steps toward zero, then nine steps up, try the four singles on each side of the
        // boundary's nearest single and that single itself.
        for (int k = 0; k < 4; ++k) below = std::nextafter(below, 0.0f);
        float x = below;
        for (int k = 0; k < 9; ++k, x = std::nextafter(x, FLT_MAX)) {
            if (FloatToShortText(x) != text) continue;
            // The first match replaces the plain value outright; a later match replaces it only
            // when it is nearer the plain number.
            if (!found || std::fabs(static_cast<double>(x) - plain) < std::fabs(static_cast<double>(value) - plain))
                value = x;
            found = true;
        }
    }
    // True even when no single writes back as the text, leaving value at the clamped plain number.
    return true;
}

int RoundToInt32(double x)
{
    // NaN gives 0; nearbyint rounds in the current mode, halves to even by default, and results at
    // or past the int32 limits clamp, so 3e9 gives 2147483647.
    if (std::isnan(x)) return 0;
    const double r = std::nearbyint(x);
    if (r >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (r <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<int>(r);
}

float ClampToSingle(double v)
{
    // NaN passes both tests and is cast as NaN.
    if (v > FLT_MAX) return FLT_MAX;
    if (v < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(v);
}

std::vector<std::string> SplitCommas(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Example: "a,,b," gives "a", "", "b" and ""; an empty line gives one empty field.
    for (;;) {
        const std::size_t comma = line.find(',', start);
        fields.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return fields;
}

const char* BooleanText(bool value) { return value ? "TRUE" : "FALSE"; }

void CheckLineText(const std::string& text, const std::string& what)
{
    if (text.find_first_of("\r\n") != std::string::npos) throw TSaveRefused{what + " contains a line break"};
}

void CheckFieldText(const std::string& text, const std::string& what)
{
    CheckLineText(text, what);
    // The line-break check runs first, so a text with both faults is refused for its line break.
    if (text.find(',') != std::string::npos) throw TSaveRefused{what + " contains a comma"};
}

int CountFromLine(const std::string& line, int lowest, int highest, const std::string& warning, bool& exact)
{
    const std::string text = TrimBlanks(line);
    long whole = 0;
    exact = TextToInt(text, whole) && whole >= lowest && whole <= highest;
    double v = 0;
    // Text that is no number, or is below lowest, gives lowest with no warning: with lowest 1,
    // "abc" and "-3" both give 1.
    if (!ParseFileNumber(text, v) || v < lowest) return lowest;
    // The rounded value is compared: with highest 10, "10.4" gives 10 silently, while "10.6"
    // rounds to 11 and warns.
    if (std::nearbyint(v) > highest) {
        InputWarning(warning + std::to_string(highest));
        return highest;
    }
    return RoundToInt32(v);
}

bool ParseBoolean(const std::string& text, TReaderStatus& status)
{
    // Only the first character decides, so "Yes" is true; on failure false is still returned, so
    // callers must check status.
    const char c = text.empty() ? '\0' : text[0];
    switch (c) {
    case '0': case 'F': case 'N': case 'f': case 'n': return false;
    case '1': case 'T': case 'Y': case 't': case 'y': return true;
    default: status.Fail("Boolean error"); return false;
    }
}

std::uint8_t ParseDensityDependenceType(const std::string& code, bool withAllee)
{
    const TDensityType* type = FindDensityTypeCode(code);
    // With withAllee false, "LA" reads as 0 (EX) while "LO" gives 1.
    if (!type || (type->allee && !withAllee)) return DensityTypeCode(DDType::EX);
    return DensityTypeCode(type->type);
}

std::string ModelSaveRefusal(const std::string& name)
{
    const std::string path = NativePath(name);
    // The block is looked up on the native path, but the messages name the model as given.
    const TSaveBlock block = FindSaveBlock(path);
    if (block == TSaveBlock::None) return {};
    if (block == TSaveBlock::CannotOpen) return "Cannot open " + name;
    return "Cannot save to " + name + ": " + SaveBlockReason(block, path) + ". The model was not saved.";
}

namespace {

// "Error in saving to file: " and the name, and where a hard-linked file's
// own rewrite failed, the file that holds its complete new content.
std::string WriteFailure(const std::string& name, const std::string& path)
{
    const std::string note = KeptNewContentNote(path);
    // The note is added after a '.' only when it is not empty.
    return "Error in saving to file: " + name + (note.empty() ? "" : "." + note);
}

}  // namespace

int WriteModelFileLines(const std::string& name, const std::vector<std::string>& lines, bool withChartSettings)
{
    const std::string path = NativePath(name);
    // On failure nothing is tried for the side file: the model was not written.
    if (!WriteFileSafely(path, JoinCrlf(lines))) {
        // A disk too full for the new content leaves the file whole: the
        // user is told so, as when the results alone do not fit.
        if (LastSaveHadNoRoom()) {
            InputWarning("Not enough disk space to save the model. The model was not saved: " + name +
                         " is left as it was.");
            return kModelFileNoSpaceNotSaved;
        }
        InputWarning(WriteFailure(name, path));
        return kModelFileWriteFailed;
    }
    // A model whose own name is its side file's name (say "run.scl") keeps
    // its file: the chart settings would replace the model just saved.
    const std::string sideFile = ScaleFileName(name);
    const std::string sidePath = NativePath(sideFile);
    if (!withChartSettings || IsSameFile(path, sidePath))
        return kModelFileOk;
    // Another program's model of the same name keeps its chart settings.
    if (KeepOtherProgramsScaleFile(name))
        return kModelFileChartSettingsNotSaved;
    if (!WriteScaleFile(sidePath)) {
        // The model is saved: the message names the side file that failed,
        // why where a block explains it (unless the file itself was part
        // written), and says that the model itself was saved.
        const std::string reason = SaveBlockReason(FindSaveBlock(sidePath), sidePath);
        // Where the side file's new content was kept elsewhere, the write-failure wording naming
        // that file wins over any block reason.
        const std::string failure = reason.empty() || !KeptNewContent(sidePath).empty()
                                        ? WriteFailure(sideFile, sidePath) + "."
                                        : "Cannot save to " + sideFile + ": " + reason + ".";
        InputWarning(failure + " The model was saved without its chart settings.");
        return kModelFileChartSettingsNotSaved;
    }
    return kModelFileOk;
}
