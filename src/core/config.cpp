#include "core/config.h"

#include "core/batch_log.h"
#include "core/file_io.h"
#include "core/file_names.h"
#include "core/message_sink.h"
#include "core/str_utilx.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <unistd.h>

ConfigType Config;
TProgramVariant ProgramVariant = TProgramVariant::Strativa;
std::string ModelFileName = "Untitled.st";
bool ModelFileNamed = false;
std::string ConfigFileName;
TLimitSwitches LimitSwitches;
std::string StartupDir;
std::array<std::uint8_t, 9> ChartColors = kDefaultChartColors;
bool FileOk = true;
bool FirstPass = false;

namespace {

struct TLimits {
    long stageCap;       // STA
    long matrixCap;      // MAT
    long changeCap;      // KCH, FCH, SCH
    long populationCap;  // POP
    long replicationCap; // REP
    std::uint16_t startPopulations;
    const char* extension;
    const char* untitled;
};

const TLimits& LimitsOf(TProgramVariant variant)
{
    static const TLimits strativa{7, 1, 1, 160, 10000, 80, "st", "Untitled.st"};
    static const TLimits monovara{2, 100, 100, 50, 1000, 22, "sp", "Untitled.sp"};
    return variant == TProgramVariant::Monovara ? monovara : strativa;
}

const TLimits& Limits() { return LimitsOf(ProgramVariant); }

// Failures of the first pass (a data path not found, a configuration file
// name that is no file) wait until the command line and the
// configuration file have both been read: only then is it known whether this
// is a batch run, whose messages belong in the log, not in a box, whatever
// the order of the DAT and RUN lines.
std::vector<std::string> g_firstPassFailures;
std::vector<std::string> g_startNotices;

std::string CurrentDir()
{
    std::error_code ec;
    std::string dir = std::filesystem::current_path(ec).string();
    return ec ? std::string() : dir;
}

// The integer keys: a value that is no integer takes the fallback; the cap and
// the floor then hold for every value, the fallback too, and negative values
// never wrap in the unsigned fields.
long Bounded(const std::string& value, long fallback, long cap, long floor)
{
    long v = 0;
    if (!TextToInt(value, v))
        v = fallback;
    if (v > cap)
        v = cap;
    if (v < floor)
        v = floor;
    return v;
}

char FirstChar(const std::string& value) { return value.empty() ? '\0' : value[0]; }

void SetDataPath(std::string value)
{
    // Trailing separators go, except for a value that names the root.
    while (value.size() > 1 && IsPathSeparator(value.back()))
        value.pop_back();
    Config.DataPath = value;
    if (value.empty())
        return;
    bool ok = StartupDir.empty() || ::chdir(NativePath(StartupDir).c_str()) == 0;
    ok = ok && ::chdir(NativePath(value).c_str()) == 0;
    if (ok) {
        Config.DataPath = CurrentDir();
    } else if (FirstPass) {
        g_firstPassFailures.push_back("Cannot find data path " + Config.DataPath);
    }
}

void SetChartColors(const std::string& value, const std::string& line)
{
    std::array<std::uint8_t, 9> colors{};
    std::string rest = value;
    for (std::uint8_t& color : colors) {
        std::string word;
        ExtractWord(rest, word);
        long v = 0;
        // The codes index the 16-colour palette; anything else is refused.
        if (!TextToInt(word, v) || v < 0 || v > 15)
            throw ConfigError("Invalid chart colour codes: " + line);
        color = static_cast<std::uint8_t>(v);
    }
    ChartColors = colors;
}

void SetModelFile(const std::string& argument)
{
    // The data folder is the current folder by now; a name is still taken
    // from the folder the program was started in first.
    ModelFileName = ModelFileArgument(argument, Limits().extension, StartupDir, Config.DataPath);
    ModelFileNamed = true;
}

std::string ProgramDirOfThisProcess(const char* argv0)
{
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec && argv0)
        exe = std::filesystem::absolute(argv0, ec);
    return exe.has_parent_path() ? exe.parent_path().string() : std::string();
}

}  // namespace

long MostReplications(TProgramVariant variant) { return LimitsOf(variant).replicationCap; }

std::string ModelFileArgument(const std::string& argument, const std::string& extension,
                              const std::string& startDir, const std::string& dataPath)
{
    std::string name = argument;
    const TPathParts parts = SplitPath(name);
    const std::size_t sep = name.find_last_of("\\/:");
    const std::string filePart = sep == std::string::npos ? name : name.substr(sep + 1);
    if (filePart.find('.') == std::string::npos)
        name += "." + extension;
    if (!parts.drive.empty() || (!name.empty() && IsPathSeparator(name[0])))
        return name;
    // A relative name is the file the user sees from where the program was
    // started, whatever folder is current by now.
    const std::string here = startDir.empty() ? CurrentDir() : startDir;
    std::error_code ec;
    const std::filesystem::path there = std::filesystem::path(here) / NativePath(name);
    if (!here.empty() && std::filesystem::is_regular_file(there, ec))
        return parts.dir.empty() ? MergePath("", here, name, "") : there.lexically_normal().string();
    if (parts.dir.empty() && !dataPath.empty())
        return MergePath("", dataPath, name, "");
    return name;
}

TConfigStartup StartupFromMain(int argc, char** argv, TProgramVariant variant)
{
    TConfigStartup s;
    s.variant = variant;
    for (int i = 1; i < argc; ++i)
        s.arguments.emplace_back(argv[i]);
    s.startupDir = CurrentDir();
    s.programDir = ProgramDirOfThisProcess(argc > 0 ? argv[0] : nullptr);
    return s;
}

void ResetConfiguration(TProgramVariant variant, const std::string& startupDir, const std::string& programDir)
{
    ProgramVariant = variant;
    const TLimits& lim = Limits();
    Config = ConfigType{};
    Config.MaxPopulations = lim.startPopulations;
    if (Config.MaxStages > lim.stageCap)
        Config.MaxStages = static_cast<std::uint8_t>(lim.stageCap);
    if (Config.MaxMatrices > lim.matrixCap)
        Config.MaxMatrices = static_cast<std::uint16_t>(lim.matrixCap);
    for (std::uint8_t* change : {&Config.MaxKChange, &Config.MaxFChange, &Config.MaxSChange})
        if (*change > lim.changeCap)
            *change = static_cast<std::uint8_t>(lim.changeCap);
    ModelFileName = lim.untitled;
    ModelFileNamed = false;
    ConfigFileName.clear();
    LimitSwitches = TLimitSwitches{};
    ChartColors = kDefaultChartColors;
    FileOk = true;
    FirstPass = false;
    g_firstPassFailures.clear();

    Config.ProgramDir = programDir.empty() ? std::string() : WithTrailingSeparator(programDir);
    StartupDir = startupDir;
    Config.DataPath = WithTrailingSeparator(startupDir);
}

void LoadConfiguration(const TConfigStartup& startup)
{
    ResetConfiguration(startup.variant, startup.startupDir, startup.programDir);

    FirstPass = true;
    ParseCommandLine(startup.arguments);
    const TPathParts model = SplitPath(ModelFileName);
    for (const std::string& dir : {model.drive + model.dir, Config.DataPath, std::string(), Config.ProgramDir})
        if (ReadConfigFile(dir))
            break;
    FirstPass = false;
    std::vector<std::string> failures;
    failures.swap(g_firstPassFailures);
    for (const std::string& message : failures) {
        // A window program has no window yet to show them in: they wait for
        // its main window, and standard error stays free for the one line of
        // a start without a display.
        if (!BatchMode && !GetMessageSink())
            KeepStartNotice(message);
        else
            ReportMessage(message);
    }
    ParseCommandLine(startup.arguments);

    for (std::uint8_t* change : {&Config.MaxKChange, &Config.MaxFChange, &Config.MaxSChange})
        if (*change > Config.MaxPopulations)
            *change = static_cast<std::uint8_t>(Config.MaxPopulations);
}

void KeepStartNotice(const std::string& message) { g_startNotices.push_back(message); }

std::vector<std::string> TakeStartNotices()
{
    std::vector<std::string> notices;
    notices.swap(g_startNotices);
    return notices;
}

bool IsDirectiveArgument(const std::string& argument)
{
    if (argument.size() < 2 || argument[0] != '/')
        return false;
    const char c = argument[1];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
        return false;
    const std::size_t eq = argument.find('=');
    const std::string head = argument.substr(1, eq == std::string::npos ? std::string::npos : eq - 1);
    return head.find('/') == std::string::npos;
}

void ParseCommandLine(const std::vector<std::string>& arguments)
{
    for (const std::string& argument : arguments) {
        if (argument.empty())
            continue;
        if (IsDirectiveArgument(argument)) {
            const std::string directive = argument.substr(1);
            ApplyConfigDirective(directive);
            std::string key = directive.substr(0, 3);
            for (char& c : key)
                c = UpCaseChar(c);
            if (key == "REP")
                LimitSwitches.Replications = true;
            else if (key == "DUR")
                LimitSwitches.Duration = true;
        } else
            SetModelFile(argument);
    }
}

bool ReadConfigFile(const std::string& directory)
{
    const std::string found = FindFileNoCase(NativePath(directory), kConfigFileName);
    if (found.empty()) {
        // A folder, a FIFO or a device of that name is no configuration
        // file: it is never opened (a FIFO would hold the start for good),
        // and the user is told once, as the next folder is tried.
        const std::string named =
            WithTrailingSeparator(directory.empty() ? CurrentDir() : NativePath(directory)) + kConfigFileName;
        const std::string told = OpenFailureMessage(named, named);
        if (FirstPass && IsNotAFile(named) &&
            std::find(g_firstPassFailures.begin(), g_firstPassFailures.end(), told) == g_firstPassFailures.end())
            g_firstPassFailures.push_back(told);
        return false;
    }
    std::ifstream in(found, std::ios::binary);
    if (!in)
        return false;
    ConfigFileName = directory.empty() ? MergePath("", CurrentDir(), found, "") : found;
    FileOk = true;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t bar = line.find('|');
        if (bar != std::string::npos)
            line.erase(bar);
        ApplyConfigDirective(line);
    }
    CheckIO(in);
    return true;
}

bool CheckIO(const std::istream& stream)
{
    const bool ok = !stream.bad();
    if (!ok)
        FileOk = false;
    return ok;
}

namespace {

// One configuration key: the first three letters of a line, in capitals, and
// what its value sets. A key without a setter is read and changes nothing.
struct TConfigKey {
    const char* key;
    void (*apply)(const std::string& value, const std::string& line);
};

std::uint8_t ChangeCount(const std::string& value)
{
    return static_cast<std::uint8_t>(Bounded(value, 10, Limits().changeCap, 1));
}

// Every key the reader knows, in the order the keys are tested. The batch
// reference has a row for each of them.
const TConfigKey kConfigKeys[] = {
    {"MIG", [](const std::string& value, const std::string&) {
         Config.MigrationSet = true;
         Config.MigrationText = value;
     }},
    {"KCH", [](const std::string& value, const std::string&) { Config.MaxKChange = ChangeCount(value); }},
    {"FCH", [](const std::string& value, const std::string&) { Config.MaxFChange = ChangeCount(value); }},
    {"SCH", [](const std::string& value, const std::string&) { Config.MaxSChange = ChangeCount(value); }},
    {"MAT", [](const std::string& value, const std::string&) {
         Config.MaxMatrices = static_cast<std::uint16_t>(Bounded(value, 10, Limits().matrixCap, 1));
     }},
    {"POP", [](const std::string& value, const std::string&) {
         Config.MaxPopulations = static_cast<std::uint16_t>(Bounded(value, 50, Limits().populationCap, 1));
     }},
    {"STA", [](const std::string& value, const std::string&) {
         Config.MaxStages = static_cast<std::uint8_t>(Bounded(value, 7, Limits().stageCap, 1));
     }},
    {"FIL", [](const std::string& value, const std::string&) {
         Config.FileCount = static_cast<std::uint16_t>(Bounded(value, 5, 5, 2));
     }},
    {"DUR", [](const std::string& value, const std::string&) {
         Config.MaxDuration = static_cast<std::uint16_t>(Bounded(value, 100, 500, 1));
     }},
    {"REP", [](const std::string& value, const std::string&) {
         Config.MaxReplications = static_cast<std::uint16_t>(Bounded(value, 1000, Limits().replicationCap, 1));
     }},
    {"DEL", [](const std::string& value, const std::string&) {
         double d = TextToRealDef(value, 0);
         if (d < 0)
             d = 0;
         if (d >= 10)
             d = 10;
         Config.StepDelay = d;
     }},
    {"DIS", [](const std::string& value, const std::string&) {
         std::string two = value.substr(0, 2);
         for (char& ch : two)
             if (ch >= 'A' && ch <= 'Z')
                 ch = static_cast<char>(ch - 'A' + 'a');
         Config.DisplayMode = two == "tr" ? 1 : two == "ma" ? 0 : 2;
     }},
    {"LOA", [](const std::string& value, const std::string&) {
         const char f = FirstChar(value);
         if (f == 'F' || f == 'N' || f == 'f' || f == 'n')
             Config.LoadScales = false;
     }},
    {"DIR", [](const std::string& value, const std::string&) { Config.ProgramDir = WithTrailingSeparator(value); }},
    {"DAT", [](const std::string& value, const std::string&) { SetDataPath(value); }},
    {"GRA", [](const std::string& value, const std::string&) { Config.GraphFile = value; }},
    {"RAN", [](const std::string& value, const std::string& line) {
         long seed = 0;
         if (!TextToInt(value, seed))
             throw ConfigError("Invalid initial random seed: " + line);
         Config.RandomSeed = value;
     }},
    {"RET", [](const std::string& value, const std::string&) {
         Config.RetSwitch = UpCaseChar(FirstChar(value)) == 'N';
     }},
    {"RUN", [](const std::string& value, const std::string&) {
         const char f = FirstChar(value);
         if (f == 'Y' || f == 'y')
             BatchMode = true;
     }},
    {"OUT", [](const std::string& value, const std::string&) {
         long v = 0;
         if (TextToInt(value, v) && v >= 0 && v < 19)
             Config.OutputLevel = static_cast<std::uint8_t>(v);
     }},
    {"ADD", [](const std::string& value, const std::string&) { Config.MapName = value; }},
    {"PTS", [](const std::string& value, const std::string&) { Config.PointsFile = value; }},
    {"PSH", [](const std::string& value, const std::string&) {
         const char f = FirstChar(value);
         Config.PrintShade = (f == 'A' || f == 'a' || f == '*') ? 2
                             : (f == 'I' || f == 'i')           ? 1
                             : (f == 'L' || f == 'l' || f == 'Z' || f == 'z') ? 3
                                                                              : 0;
     }},
    {"DRW", [](const std::string& value, const std::string&) {
         const char f = FirstChar(value);
         Config.DrawMode = (f == 'C' || f == 'c') ? 1 : (f == 'N' || f == 'n') ? 0 : (f == 'S' || f == 's') ? 3 : 2;
     }},
    {"TIG", [](const std::string& value, const std::string&) { Config.Tig = TextToRealDef(value, Config.Tig); }},
    {"LIS", [](const std::string& value, const std::string&) { Config.ListFile = value; }},
    {"MAP", [](const std::string& value, const std::string&) {
         Config.MapSize = static_cast<std::uint16_t>(Bounded(value, 3, 20, 1));
     }},
    {"ROW", [](const std::string& value, const std::string&) {
         Config.MapRows = static_cast<std::uint16_t>(Bounded(value, 80, 5000, 1));
     }},
    {"COL", [](const std::string& value, const std::string&) {
         Config.MapColumns = static_cast<std::uint16_t>(Bounded(value, 100, 5000, 1));
     }},
    {"WIN", [](const std::string& value, const std::string& line) { SetChartColors(value, line); }},
    // Comment lines and a key of older files, read and passed over.
    {"REM", nullptr},
    {":::", nullptr},
    {"PRI", nullptr},
};

}  // namespace

std::vector<std::string> ConfigKeys()
{
    std::vector<std::string> keys;
    for (const TConfigKey& k : kConfigKeys)
        keys.emplace_back(k.key);
    return keys;
}

void ApplyConfigDirective(const std::string& line)
{
    if (line.empty() || line == " ")
        return;
    std::string head = line.substr(0, 5);
    for (char& c : head)
        c = UpCaseChar(c);
    const std::string key = head.substr(0, 3);
    const std::size_t eq = line.find('=');
    const std::string value = eq == std::string::npos ? std::string() : TrimBlanks(line.substr(eq + 1));
    // Unknown keys are passed over.
    for (const TConfigKey& k : kConfigKeys)
        if (key == k.key) {
            if (k.apply)
                k.apply(value, line);
            return;
        }
}
