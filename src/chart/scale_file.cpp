/*
 * Reads and writes a model's chart-settings side file, one TScaleInfo row per plot kind of a kind
 * table. Reading goes from ReadTextLines through TIniText to ApplyScaleLines, which fills rows by
 * each section's PlotKind name; writing builds the whole text with TIniWriter and hands it to
 * WriteFileSafely. WrittenForTable decides whether a file has another table's layout, in which
 * case it is neither read nor rewritten for the model. g_toldOtherProgram is shared by
 * LoadModelScaleFile, which clears it, and KeepOtherProgramsScaleFile, so that the warning about
 * one such file appears once per load.
 */
#include "chart/scale_file.h"

#include "chart/ini_text.h"
#include "core/batch_log.h"
#include "core/file_io.h"
#include "core/file_names.h"
#include "core/messages.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <map>

namespace {

std::string Trimmed(const std::string& s)
{
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

bool ParseInteger(const std::string& text, long long& value)
{
    std::string t = Trimmed(text);
    // from_chars takes no leading '+', so one is removed here: "+7" gives 7, while "+-7" fails.
    if (!t.empty() && t.front() == '+')
        t.erase(0, 1);
    if (t.empty())
        return false;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The whole trimmed text must be consumed, so "12x" fails, and so does a number out of long
    // long's range.
    return ec == std::errc() && end == t.data() + t.size();
}

// Folder and name of a path; either separator is accepted.
void SplitPath(const std::string& path, std::string& folder, std::string& name)
{
    const size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos) {
        folder.clear();
        name = path;
    } else {
        // A path whose only separator is its first character keeps "/" as its folder: "/a" gives
        // "/" and "a".
        folder = slash == 0 ? "/" : path.substr(0, slash);
        name = path.substr(slash + 1);
    }
}

// The existing file of that name (exact or ignoring case), else the name.
std::string ResolvePath(const std::string& fileName)
{
    std::string folder, name;
    SplitPath(fileName, folder, name);
    const std::string found = FindFileNoCase(folder, name);
    // The same lookup serves writes, so an existing file in another case is replaced and no second
    // file is made.
    return found.empty() ? fileName : found;
}

class TSectionReader {
public:
    // Holds a reference to ini, so the reader must not outlive it; each getter returns def when
    // the key is missing or does not parse.
    TSectionReader(const TIniText& ini, std::string section) : ini_(ini), section_(std::move(section)) {}

    std::string Text(const char* key, const char* def) const
    {
        const auto v = ini_.Value(section_, key);
        return v ? *v : def;
    }
    int Integer(const char* key, int def) const
    {
        long long n = 0;
        const auto v = ini_.Value(section_, key);
        // Values outside int fall back: "3000000000" gives def.
        return v && ParseInteger(*v, n) && n >= INT_MIN && n <= INT_MAX ? static_cast<int>(n) : def;
    }
    bool Boolean(const char* key, bool def) const
    {
        long long n = 0;
        const auto v = ini_.Value(section_, key);
        // Any nonzero integer is true; "yes" gives def.
        return v && ParseInteger(*v, n) ? n != 0 : def;
    }
    double Number(const char* key, double def) const
    {
        double d = 0;
        const auto v = ini_.Value(section_, key);
        return v && ParseScaleNumber(*v, d) ? d : def;
    }

private:
    const TIniText& ini_;
    std::string section_;
};

}  // namespace

std::string FormatScaleNumber(double value)
{
    char buf[64];
    // to_chars with no format gives the shortest text that reads back to the same value, such as
    // "0.1" or "1e+20".
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : "0";
}

bool ParseScaleNumber(const std::string& text, double& value)
{
    std::string t = Trimmed(text);
    if (!t.empty() && t.front() == '+')
        t.erase(0, 1);
    if (t.empty())
        return false;
    // A single ',' with no '.' is taken as the decimal point: "2,5" gives 2.5, while "1,000,000"
    // fails.
    if (t.find('.') == std::string::npos && std::count(t.begin(), t.end(), ',') == 1)
        std::replace(t.begin(), t.end(), ',', '.');
    double d = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
    if (ec != std::errc() || end != t.data() + t.size())
        return false;
    value = d;
    return true;
}

namespace {

// Whether a side file is what `table`'s program writes: its record count is
// the table's highest kind and every numbered section names the kind of its
// number in that table.
bool WrittenForTable(const TIniText& ini, TKindTable table)
{
    // The header must give the table's highest kind, and each numbered section that has a PlotKind
    // must name kind n with the table's name of the same length. Sections without a number or a
    // PlotKind are passed over; at least one must qualify, so a file with none counts as not
    // written for this table.
    const int highest = HighestPlotKind(table);
    if (TSectionReader(ini, "Header").Integer("NumberOfRecords", 0) != highest)
        return false;
    bool named = false;
    for (const auto& name : ini.SectionNames()) {
        long long n = 0;
        if (!ParseInteger(name, n))
            continue;
        const auto kind = ini.Value(name, "PlotKind");
        if (!kind)
            continue;
        if (n < 0 || n > highest || PlotKindFromName(table, *kind) != n ||
            PlotKindName(table, static_cast<int>(n)).size() != kind->size())
            return false;
        named = true;
    }
    return named;
}

// A file another program's table wrote, which this table's does not match.
bool WrittenForOtherTable(const TIniText& ini, TKindTable table)
{
    // A file that fits the running table is never another's, even when it also fits another table.
    if (WrittenForTable(ini, table))
        return false;
    for (const TKindTable other : {TKindTable::Strativa, TKindTable::Plurimod, TKindTable::Monovara})
        if (other != table && WrittenForTable(ini, other))
            return true;
    return false;
}

bool ApplyScaleLines(const std::vector<std::string>& lines, TKindTable table, std::vector<TScaleInfo>& rows);

}  // namespace

bool ReadScaleFile(const std::string& fileName, TKindTable table, std::vector<TScaleInfo>& rows)
{
    std::vector<std::string> lines;
    // When the file cannot be read, false is returned and rows are left as they were.
    if (!ReadTextLines(ResolvePath(fileName), lines))
        return false;
    return ApplyScaleLines(lines, table, rows);
}

namespace {

bool ApplyScaleLines(const std::vector<std::string>& lines, TKindTable table, std::vector<TScaleInfo>& rows)
{
    const TIniText ini = TIniText::FromLines(lines);
    const int records = TSectionReader(ini, "Header").Integer("NumberOfRecords", 0);
    // A missing, unparsable, zero or negative count leaves rows as they were, without resizing
    // them.
    if (records <= 0)
        return true;
    if (rows.size() < PlotKinds(table).size())
        rows.resize(PlotKinds(table).size());

    // Sections "1".."NumberOfRecords" in number order; section "0" is never
    // read. Walking the file's own sections keeps a huge record count cheap.
    std::map<long long, std::string> sections;
    for (const auto& name : ini.SectionNames()) {
        long long n = 0;
        // Names are compared as numbers, so "01" and "1" are both record 1; the first in file
        // order is kept.
        if (ParseInteger(name, n) && n >= 1 && n <= records && !sections.count(n))
            sections.emplace(n, name);
    }
    for (const auto& [number, name] : sections) {
        const TSectionReader s(ini, name);
        const auto kindName = ini.Value(name, "PlotKind");
        // The row is chosen by PlotKind, not by section number, and a section without PlotKind
        // fills row 0. When two sections name one kind, the higher-numbered one wins, since the
        // map is walked in ascending order.
        TScaleInfo& info = rows[static_cast<size_t>(kindName ? PlotKindFromName(table, *kindName) : 0)];
        // Missing keys take these fixed defaults, not the row's earlier values: a section without
        // XMaximum sets it to 1.
        info.Title = s.Text("Title", "Title");
        info.Index = s.Integer("Index", 0);
        info.AutoScale = s.Boolean("AutoScale", true);
        info.ShowAll = s.Boolean("ShowAll", true);
        info.XLabel = s.Text("XLabel", "X Label");
        info.YLabel = s.Text("YLabel", "Y Label");
        info.XMinimum = s.Number("XMinimum", 0);
        info.YMinimum = s.Number("YMinimum", 0);
        info.XMaximum = s.Number("XMaximum", 1);
        info.YMaximum = s.Number("YMaximum", 1);
        info.XTicSpace = s.Number("XTicSpace", 0);
        info.YTicSpace = s.Number("YTicSpace", 0);
    }
    return true;
}

// The side file last told about as another kind of model's, so that a load
// and the saves after it say so once.
std::string g_toldOtherProgram;

void TellOtherProgramsFile(const std::string& modelName, const std::string& sideName)
{
    WarningMessage("The chart settings of " + modelName + " cannot be kept: " + sideName +
                   " holds the chart settings of a model of another kind with the same name. Rename one of the "
                   "two models to keep the chart settings of both.");
}

}  // namespace

bool IsOtherProgramsScaleFile(const std::string& fileName)
{
    std::vector<std::string> lines;
    return ReadTextLines(ResolvePath(fileName), lines) &&
           WrittenForOtherTable(TIniText::FromLines(lines), CurrentKindTable());
}

void LoadModelScaleFile(const std::string& modelName)
{
    // Cleared on every load, so loading the same model again warns again.
    g_toldOtherProgram.clear();
    const std::string sideName = ScaleFileName(modelName);
    const std::string path = ResolvePath(NativePath(sideName));
    if (IsNotAFile(path)) {
        WarningMessage(OpenFailureMessage(sideName, path));
        return;
    }
    std::vector<std::string> lines;
    if (!ReadTextLines(path, lines))
        return;
    if (WrittenForOtherTable(TIniText::FromLines(lines), CurrentKindTable())) {
        // A batch run says so when it saves, so that the line stands among
        // that run's lines after "Running", wherever the model's results
        // came from; a window says so as the model opens.
        if (BatchMode)
            return;
        // Remembered so that the saves after this load do not warn a second time; a batch run
        // remembers nothing here, so its first save warns.
        g_toldOtherProgram = path;
        TellOtherProgramsFile(modelName, sideName);
        return;
    }
    // The lines are parsed again inside ApplyScaleLines.
    ApplyScaleLines(lines, CurrentKindTable(), DefaultScaleInfo);
}

bool KeepOtherProgramsScaleFile(const std::string& modelName)
{
    const std::string sideName = ScaleFileName(modelName);
    const std::string path = ResolvePath(NativePath(sideName));
    // The file is read again from disk on each call.
    if (!IsOtherProgramsScaleFile(path))
        return false;
    // Warns once per path between loads.
    if (g_toldOtherProgram != path) {
        g_toldOtherProgram = path;
        TellOtherProgramsFile(modelName, sideName);
    }
    return true;
}

bool WriteScaleFile(const std::string& fileName, TKindTable table,
                    const std::vector<TScaleInfo>& rows)
{
    const auto& kinds = PlotKinds(table);
    const int highest = HighestPlotKind(table);
    TIniWriter w;
    w.Section("Header");
    // The count is the highest kind, while sections run from 0 to it: with highest 5 there are six
    // sections, "0" to "5". The reader never reads section "0", and WrittenForTable expects
    // exactly this count.
    w.Value("NumberOfRecords", std::to_string(highest));
    w.Value("Version", "1");
    for (int k = 0; k <= highest; ++k) {
        const size_t i = static_cast<size_t>(k);
        // Rows shorter than the table take the built-in defaults: with 3 rows and highest 5, kinds
        // 3 to 5 are defaults.
        const TScaleInfo& s = i < rows.size() ? rows[i] : kinds[i].Default;
        w.Section(std::to_string(k));
        w.Value("PlotKind", kinds[i].Name);
        w.Value("Title", s.Title);
        w.Value("Index", std::to_string(s.Index));
        w.Value("AutoScale", s.AutoScale ? "1" : "0");
        w.Value("ShowAll", s.ShowAll ? "1" : "0");
        w.Value("XLabel", s.XLabel);
        w.Value("YLabel", s.YLabel);
        w.Value("XMinimum", FormatScaleNumber(s.XMinimum));
        w.Value("YMinimum", FormatScaleNumber(s.YMinimum));
        w.Value("XMaximum", FormatScaleNumber(s.XMaximum));
        w.Value("YMaximum", FormatScaleNumber(s.YMaximum));
        w.Value("XTicSpace", FormatScaleNumber(s.XTicSpace));
        w.Value("YTicSpace", FormatScaleNumber(s.YTicSpace));
    }
    return WriteFileSafely(ResolvePath(fileName), w.Bytes());
}

bool ReadScaleFile(const std::string& fileName)
{
    return ReadScaleFile(fileName, CurrentKindTable(), DefaultScaleInfo);
}

bool WriteScaleFile(const std::string& fileName)
{
    return WriteScaleFile(fileName, CurrentKindTable(), DefaultScaleInfo);
}

std::string ScaleFileName(const std::string& modelFileName)
{
    std::size_t nameStart = 0;
    for (std::size_t i = 0; i < modelFileName.size(); ++i)
        if (IsPathSeparator(modelFileName[i])) nameStart = i + 1;
    const std::string folder = modelFileName.substr(0, nameStart);
    const std::string name = modelFileName.substr(nameStart);
    const std::size_t dot = name.rfind('.');
    // Examples: "a/model" gives "a/model.SCL", ".profile" gives "SCL", and "f_R1.1.sp" gives
    // "f_R1.1.SCL".
    if (dot == std::string::npos) return folder + name + ".SCL";
    if (dot == 0) return folder + "SCL";
    return folder + name.substr(0, dot + 1) + "SCL";
}
