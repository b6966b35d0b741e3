/*
 * Writes and reads the results section of a model file. Before writing the heading and blocks,
 * AppendSharedResults estimates the bytes needed and asks QueryDiskSpace, which uses an installed
 * provider, then the test environment variable, then statvfs. ReadSharedResults reads the same
 * blocks in the same order through TResultsReader, which throws TResultsDamaged for a missing line
 * or a bad number. That exception is caught once, so any failure, including one in a model's extra
 * blocks, returns 6. The provider set by SetDiskSpaceProvider is the only state shared between
 * calls.
 */
#include "sim/results_section.h"

#include "core/batch_log.h"
#include "core/file_io.h"
#include "core/file_names.h"
#include "core/model_file_codes.h"
#include "core/messages.h"
#include "core/str_utilx.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <cstdlib>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <limits>
#include <array>
#include <initializer_list>
#include <string_view>

namespace {

// Empty until SetDiskSpaceProvider installs one; while set, it is asked before the environment
// variable and statvfs.
TDiskSpaceProvider g_provider;

bool StatvfsSpace(const std::string& folder, TDiskSpace& space)
{
    struct statvfs st {};
    if (statvfs(folder.c_str(), &st) != 0) return false;
    // Block counts are in units of f_frsize; some file systems report it as 0, so f_bsize takes
    // its place. f_bavail counts blocks available to unprivileged users.
    const auto unit = static_cast<long long>(st.f_frsize ? st.f_frsize : st.f_bsize);
    space.freeBytes = static_cast<long long>(st.f_bavail) * unit;
    space.totalBytes = static_cast<long long>(st.f_blocks) * unit;
    return true;
}

std::string FolderOf(const std::string& fileName)
{
    std::filesystem::path parent = std::filesystem::path(NativePath(fileName)).parent_path();
    // A bare file name has an empty parent, so the current folder is examined.
    return parent.empty() ? std::string(".") : parent.string();
}

std::string Whole(double v) { return FixedText(v, 1, 0); }

// At most two blanks gone from each end of a text.
std::string DropTwoBlanks(std::string text)
{
    // Example: "   x " becomes " x": two of the three leading blanks go, then the trailing one.
    for (int k = 0; k < 2 && !text.empty() && text.front() == ' '; ++k) text.erase(0, 1);
    for (int k = 0; k < 2 && !text.empty() && text.back() == ' '; ++k) text.pop_back();
    return text;
}

// The run's date and time after "Simulation results ": split at the first
// blank, at most two blanks dropped from each end of either part. Other
// installations write times such as "10:20:30 AM", which stay whole.
void SplitRunStamp(const std::string& stamp, std::string& dateText, std::string& timeText)
{
    // Without a blank the whole stamp is the date and the time is empty.
    const std::size_t blank = stamp.find(' ');
    dateText = DropTwoBlanks(stamp.substr(0, blank));
    timeText = blank == std::string::npos ? std::string() : DropTwoBlanks(stamp.substr(blank + 1));
}

std::uint16_t ToBinCount(double v)
{
    // The negated test sends negative values and NaN to 0; counts of 65535 or more saturate at the
    // largest 16-bit value.
    if (!(v > 0)) return 0;
    if (v >= 65535) return 65535;
    return static_cast<std::uint16_t>(std::nearbyint(v));
}

}  // namespace

std::string ResultsLine(std::initializer_list<std::string> fields)
{
    std::string line;
    for (const std::string& part : fields) {
        // A blank goes only between fields, and only once the line holds text, so an empty first
        // field adds no blank before the second.
        if (!line.empty()) line += ' ';
        line += part;
    }
    return line;
}

void SetDiskSpaceProvider(TDiskSpaceProvider provider) { g_provider = std::move(provider); }

bool QueryDiskSpace(const std::string& folder, TDiskSpace& space)
{
    if (g_provider)
        return g_provider(folder, space);
    if (const char* free = std::getenv(kFreeSpaceVariable)) {
        // A value that is not a number reads as 0. The total of 1 << 40 is positive, so a free
        // space below the need counts as no room.
        space = {std::atoll(free), 1LL << 40};
        return true;
    }
    return StatvfsSpace(folder, space);
}

long long ResultsSpaceNeeded(int populations, int duration, int replications)
{
    const long long P = populations, T = duration, R = replications;
    // Example: P = 1, T = 10, R = 100 gives 600 + 16 + 1200 + 300 + 24 + 1024 = 3164 bytes. For
    // non-negative counts the estimate is at least 1340, so the ratio below never divides by zero.
    return 20 * T * (P + 2) + 16 * P + 12 * R + 300 + 8 * (P + 2) + 1024;
}

int CrossingLineCount(int duration, int binWidth)
{
    const int w = std::max(1, binWidth);
    // Example: T = 101, w = 3 gives 33 + 2 = 35 lines; T = 120, w = 3 gives 40. A width of 0 or
    // less counts as 1, which gives T lines.
    return duration / w + duration % w;
}

std::string TResultsReader::Line()
{
    std::string line;
    if (!cursor_.ReadLine(line)) throw TResultsDamaged{};
    return line;
}

double TResultsReader::Number(bool shortText)
{
    std::string token;
    if (!cursor_.ReadToken(token)) throw TResultsDamaged{};
    double value = 0;
    bool ok = false;
    if (shortText) {
        float single = 0;
        ok = ParseShortText(token, single);
        value = single;
    } else {
        ok = ParseFileNumber(token, value);
    }
    if (!ok) throw TResultsDamaged{};
    return value;
}

int TResultsReader::Index(double v, long long first, long long last)
{
    // A NaN fails v == trunc(v), so it is rejected as damage too.
    if (v != std::trunc(v) || v < static_cast<double>(first) || v > static_cast<double>(last))
        throw TResultsDamaged{};
    return static_cast<int>(v);
}

namespace {

// Whether the model file at `path` holds a results section now.
bool FileHoldsResults(const std::string& path)
{
    std::vector<std::string> lines;
    // An unreadable file counts as holding no results, so the window save does not ask.
    if (!ReadTextLines(path, lines))
        return false;
    return std::any_of(lines.begin(), lines.end(),
                       [](const std::string& line) { return line.rfind("Simulation results ", 0) == 0; });
}

// A save without room for its results. A batch run that cannot save what it
// ran fails, and a failed run leaves the file as it was; a window's save
// over a file that holds results asks first, since those results would be
// lost. Otherwise the inputs are saved alone.
int NoRoomForResults(const std::string& fileName)
{
    if (BatchMode) {
        InputWarning("Not enough disk space to save results. The model was not saved: " + fileName +
                     " is left as it was.");
        return kModelFileNoSpaceNotSaved;
    }
    bool asked = false;
    // When the question has been asked, the plain warning below is not repeated.
    if (FileHoldsResults(NativePath(fileName)) && !InputsOnlySaveAgreed(fileName, asked))
        return kModelFileNoSpaceNotSaved;
    if (!asked)
        InputWarning("Not enough disk space to save results. Only input data is saved.");
    return kModelFileNoSpace;
}

}  // namespace

int AppendSharedResults(const TConstResultArrays& r, const TStoredRun& run, const std::string& fileName,
                        std::vector<std::string>& lines)
{
    // The thresholds and the bin width are appended before the space check, so they are written
    // even when the results are left out.
    lines.push_back(FixedText(r.extinctionThreshold, 3, 1));
    lines.push_back(FixedText(r.explosionThreshold, 3, 1));
    lines.push_back(std::to_string(std::max(1, r.binWidth)));

    const int P = r.populations;
    // T and R are clamped to the arrays' lengths, so the loops below cannot index past them.
    const int T = std::clamp(r.duration, 0, r.totalMean->Count());
    const int R = std::clamp<int>(run.replications, 0, r.replicationMin->Count());

    const long long needed = ResultsSpaceNeeded(P, T, R);
    TDiskSpace space;
    if (QueryDiskSpace(FolderOf(fileName), space)) {
        // Example: with 3164 bytes needed and 3500 free, the ratio is about 0.106 and the warning
        // is shown. With 3000 free the ratio is negative, but a file system reporting a total size
        // of 0 still gets only the warning.
        const double ratio = static_cast<double>(space.freeBytes - needed) / static_cast<double>(needed);
        if (ratio <= 0 && space.totalBytes > 0)
            return NoRoomForResults(fileName);
        if (ratio <= 0.2)
            WarningMessage("Available disk space may not be enough to save results.  Please wait ....");
        else
            StatusMessage("Saving results.  Please wait ...");
    } else {
        StatusMessage("Saving results.  Please wait ...");
    }

    // The reader splits this line at character 19, right after "Simulation results ".
    lines.push_back("Simulation results " + run.dateText + " " + run.timeText);
    lines.push_back(std::to_string(R) + " replications");
    lines.push_back(" Mean  StDev Min Max");
    lines.push_back("Pop. ALL");
    for (int t = 1; t <= T; ++t)
        lines.push_back(ResultsLine({FloatToShortText((*r.totalMean)[t]), FloatToShortText((*r.totalStdDev)[t]),
                              Whole((*r.totalMin)[t]), Whole((*r.totalMax)[t])}));
    for (int p = 1; p <= P; ++p) {
        lines.push_back("Pop. " + std::to_string(p));
        for (int t = 1; t <= T; ++t)
            lines.push_back(ResultsLine({FloatToShortText((*r.popMean)[p][t]), FloatToShortText((*r.popStdDev)[p][t]),
                                  std::to_string((*r.popMin)[p][t]), std::to_string((*r.popMax)[p][t])}));
    }
    lines.push_back("Occupancy");
    for (int t = 1; t <= T; ++t)
        lines.push_back(ResultsLine({FloatToShortText((*r.occupancyMean)[t]), FloatToShortText((*r.occupancyStdDev)[t]),
                              Whole((*r.occupancyMin)[t]), Whole((*r.occupancyMax)[t])}));
    lines.push_back("Local Occupancy");
    for (int p = 1; p <= P; ++p)
        lines.push_back(ResultsLine({FixedText((*r.localMean)[p], 3, 1), FixedText((*r.localStdDev)[p], 3, 1),
                              FixedText((*r.localMin)[p], 3, 1), FixedText((*r.localMax)[p], 3, 1)}));
    lines.push_back("Min.  Max.  Ter.");
    for (int k = 1; k <= R; ++k)
        lines.push_back(ResultsLine({Whole((*r.replicationMin)[k]), Whole((*r.replicationMax)[k]),
                              Whole((*r.replicationFinal)[k])}));
    // Durations that are not a multiple of the bin width give more lines than
    // the histograms have bins; those lines carry 0.
    lines.push_back("Time to cross");
    const int crossLines = CrossingLineCount(T, r.binWidth);
    for (int i = 1; i <= crossLines; ++i) {
        const bool inBins = i <= kCrossBins;
        lines.push_back(std::to_string(inBins ? (*r.extinctionTimes)[i] : 0) + " " +
                        std::to_string(inBins ? (*r.explosionTimes)[i] : 0));
    }
    return 0;
}

int ReadSharedResults(const TResultArrays& r, TLineCursor& cursor, const TResultsGate& gate,
                      const std::string& fileName, TStoredRun& run, bool& loaded,
                      const TMoreResultBlocks& moreBlocks)
{
    loaded = false;
    std::string first;
    // Running out of lines here is no error: the file simply has no results.
    if (!cursor.ReadLine(first)) return 0;
    std::string dateText, timeText;
    // A line of exactly 18 characters is compared whole, so a bare "Simulation results" is
    // accepted with an empty date and time.
    if (first.size() >= 19) {
        SplitRunStamp(first.substr(19), dateText, timeText);
        first.resize(18);
    }
    if (first != "Simulation results") return 0;

    TResultsReader in(cursor);
    const int P = r.populations;
    try {
        std::string countLine = in.Line();
        std::string word;
        // The count line is "<R> replications"; only its first word is parsed.
        ExtractWord(countLine, word);
        double count = 0;
        if (!ParseFileNumber(word, count)) throw TResultsDamaged{};
        // The gates are tested before any array is written, so a return of 9 or 10 leaves the
        // model's results untouched. A NaN count passes them and is rejected by Index below.
        if (!gate.replicationsValid || count > gate.maxReplications || count > r.replicationMin->Count()) {
            InputWarning("Only input data can be loaded (too many replications)");
            return 9;
        }
        if (!gate.durationValid || r.duration < 0 || r.duration > r.totalMean->Count()) {
            InputWarning("Only input data can be loaded (duration too large)");
            return 10;
        }
        const int R = in.Index(count, 0, r.replicationMin->Count());
        const int T = r.duration;

        // Cleared once the results are read, whether they loaded or not.
        const TWorkStatus status("Loading results.  Please wait ... ");
        in.SkipLine();  // column heads
        in.SkipLine();  // "Pop. ALL"
        for (int t = 1; t <= T; ++t) {
            // In "ss" only the first two numbers (mean and SD) are short number texts; the
            // extremes are plain file numbers.
            const auto v = in.Numbers<4>("ss");
            (*r.totalMean)[t] = ClampToSingle(v[0]);
            (*r.totalStdDev)[t] = ClampToSingle(v[1]);
            (*r.totalMin)[t] = ClampToSingle(v[2]);
            (*r.totalMax)[t] = ClampToSingle(v[3]);
        }
        for (int p = 1; p <= P; ++p) {
            in.SkipLine();
            for (int t = 1; t <= T; ++t) {
                const auto v = in.Numbers<4>("ss");
                (*r.popMean)[p][t] = ClampToSingle(v[0]);
                (*r.popStdDev)[p][t] = ClampToSingle(v[1]);
                (*r.popMin)[p][t] = RoundToInt32(v[2]);
                (*r.popMax)[p][t] = RoundToInt32(v[3]);
            }
        }
        in.SkipLine();  // "Occupancy"
        for (int t = 1; t <= T; ++t) {
            const auto v = in.Numbers<4>("ss");
            (*r.occupancyMean)[t] = ClampToSingle(v[0]);
            (*r.occupancyStdDev)[t] = ClampToSingle(v[1]);
            (*r.occupancyMin)[t] = ClampToSingle(v[2]);
            (*r.occupancyMax)[t] = ClampToSingle(v[3]);
        }
        in.SkipLine();  // "Local Occupancy"
        for (int p = 1; p <= P; ++p) {
            const auto v = in.Numbers<4>();
            (*r.localMean)[p] = ClampToSingle(v[0]);
            (*r.localStdDev)[p] = ClampToSingle(v[1]);
            (*r.localMin)[p] = ClampToSingle(v[2]);
            (*r.localMax)[p] = ClampToSingle(v[3]);
        }
        in.SkipLine();  // "Min.  Max.  Ter."
        for (int k = 1; k <= R; ++k) {
            const auto v = in.Numbers<3>();
            (*r.replicationMin)[k] = ClampToSingle(v[0]);
            (*r.replicationMax)[k] = ClampToSingle(v[1]);
            (*r.replicationFinal)[k] = ClampToSingle(v[2]);
        }
        in.SkipLine();  // "Time to cross"
        // Cleared first, so bins without a line stay 0.
        r.extinctionTimes->Fill(0);
        r.explosionTimes->Fill(0);
        const int crossLines = CrossingLineCount(T, r.binWidth);
        for (int i = 1; i <= crossLines; ++i) {
            const auto v = in.Numbers<2>();
            // Lines past kCrossBins are still read, which keeps the cursor on the next block.
            if (i <= kCrossBins) {
                (*r.extinctionTimes)[i] = ToBinCount(v[0]);
                (*r.explosionTimes)[i] = ToBinCount(v[1]);
            }
        }
        // A TResultsDamaged thrown by the extra blocks is caught below as well and returns 6.
        if (moreBlocks) moreBlocks(in);
        // Later risk curves walk these as cumulative distributions.
        for (SingleVector* values : {r.replicationMin, r.replicationMax, r.replicationFinal})
            std::sort(values->begin(), values->begin() + R);
        // `run` changes only on success. Values read before damage was found stay in the arrays,
        // but `loaded` stays false.
        run.replications = R;
        run.dateText = dateText;
        run.timeText = timeText;
    } catch (const TResultsDamaged&) {
        InputWarning("Error in loading results from file: " + fileName);
        return 6;
    }
    loaded = true;
    return 0;
}
