/*
 * Reads an age/stage model file into the model store. LoadModelFile trims the name, reads every
 * line and hands them to TModelReader. Run reads the sections in file order: header, general
 * settings, one comma line per population, migration and correlation, stage count, matrices, stage
 * data, actions and levels, then the input check and the results section. Any bad line throws
 * TLoadFailure, or a standard exception for a late index error, and LoadModelFile turns it into a
 * warning and a cleared model. The version from the header decides which extra lines are read. The
 * enumerated parsers decide by a line's first character.
 */
#include "stage/stage_file.h"

#include "chart/scale_file.h"
#include "core/config.h"
#include "core/file_io.h"
#include "core/file_names.h"
#include "core/messages.h"
#include "core/str_utilx.h"
#include "sim/density_types.h"
#include "sim/file_text.h"
#include "sim/header_version.h"
#include "stage/correlation_migration.h"
#include "stage/density_types.h"
#include "stage/forced_settings.h"
#include "stage/results_section.h"
#include "stage/stage_file_layout.h"
#include "stage/validate_input.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

// Reading an age/stage model file into the store: the lines in file order,
// each version's extra lines where that version has them, then the input
// check and the results section.

namespace {

// Non-positive and NaN give 0, 255 and above give 255, and 3.6 gives 4.
std::uint8_t ToByte(double v)
{
    if (!(v > 0)) return 0;
    if (v >= 255) return 255;
    return static_cast<std::uint8_t>(std::nearbyint(v));
}

// A code read as a number: one of 0..last exactly, else 0.
std::uint8_t ToCode(double v, int last)
{
    // NaN fails the comparison with its truncation and gives 0; with last 2, 1 gives 1 but 1.5 or
    // 3 give 0.
    return v == std::trunc(v) && v >= 0 && v <= last ? static_cast<std::uint8_t>(v) : 0;
}

// An empty text gives '\0', which falls to each parser's default case.
char FirstUpper(const std::string& text) { return text.empty() ? '\0' : UpCaseChar(text[0]); }

// The limits a file may reach: the configured maxima, never beyond what the
// store holds.
int MaxPopulations(const TCoravel& m) { return std::min<int>(Config.MaxPopulations, m.Limits().pops); }
int MaxStages(const TCoravel& m) { return std::min<int>(Config.MaxStages, m.Limits().stages); }
int MaxDuration(const TCoravel& m) { return std::min<int>(Config.MaxDuration, m.Limits().duration); }
int MaxReplications(const TCoravel& m) { return std::min<int>(Config.MaxReplications, m.Limits().replications); }
// Matrix types are bound only by the store.
int MaxMatrixTypes(const TCoravel& m) { return m.Limits().matrices; }

// The code is what LoadModelFile returns, and the reason goes into its warning.
struct TLoadFailure {
    int code;
    std::string reason;
};

// Throwing lets any reader step stop the load at the first bad line, without a result check in
// each caller.
[[noreturn]] void Fail(int code, const std::string& reason) { throw TLoadFailure{code, reason}; }
// Every reading error shares code 5.
[[noreturn]] void FailRead(const std::string& reason = "Error in reading input data") { Fail(5, reason); }

}  // namespace

// The age/stage engine's reader of its model file.
namespace stage {
namespace {

// Holds the store, a cursor over the lines, and state carried between sections. The stage-count
// text is read with the general settings but parsed after the populations. The validity flags for
// replications and duration feed the results gate.
class TModelReader {
public:
    TModelReader(TCoravel& model, std::vector<std::string> lines, const std::string& name)
        : m_(model), in_(std::move(lines)), name_(name)
    {
    }
    int Run();

private:
    std::string Line(const char* reason = "Error in reading input data")
    {
        std::string line;
        // Running out of lines fails with the given reason.
        if (!in_.ReadLine(line)) FailRead(reason);
        return line;
    }
    double Number(const char* reason = "Error in reading input data")
    {
        double v = 0;
        if (!in_.ReadNumber(v)) FailRead(reason);
        return v;
    }
    // n numbers, then the rest of the line they end on is dropped.
    std::vector<double> Numbers(int n, const char* reason = "Error in reading input data")
    {
        // A negative n yields no values but still ends the line.
        std::vector<double> values(static_cast<std::size_t>(std::max(n, 0)));
        for (double& v : values) v = Number(reason);
        in_.EndLine();
        return values;
    }
    // The leading count of lines such as "2 type(s) of stage matrix".
    bool Count(const std::string& line, int& count)
    {
        std::string text = line, word;
        ExtractWord(text, word);
        double v = 0;
        // The first word must be a whole number in 0..1e6: "2 type(s)" gives 2, while "2.5" or "x"
        // give false.
        if (!ParseFileNumber(word, v) || v != std::trunc(v) || v < 0 || v > 1e6) return false;
        count = static_cast<int>(v);
        return true;
    }
    // Turns a failure recorded in status_ into a load failure, so it must follow each parse that
    // takes status_.
    void Check()
    {
        if (!status_.ok) FailRead(status_.reason);
    }
    bool Boolean(const std::string& text)
    {
        const bool value = ParseBoolean(text, status_);
        Check();
        return value;
    }
    // A catastrophe multiplier or the dispersal variability: 0..1, 0 when bad.
    static double UnitValue(const std::string& text)
    {
        double v = 0;
        // "1.4" gives 1, while "-0.2" or an unparsable text give 0.
        if (!ParseFileNumber(TrimBlanks(text), v) || v < 0) return 0;
        return v > 1 ? 1 : v;
    }
    static std::uint8_t MatrixIndex(const std::string& text)
    {
        long v = 0;
        // Only the first three characters count. A missing, unparsable or non-positive index gives
        // type 1, and one above 255 gives 255; Run later lowers indices above the matrix count.
        if (!TextToInt(TrimBlanks(Cut(text, 3)), v) || v <= 0) return 1;
        return static_cast<std::uint8_t>(std::min<long>(v, 255));
    }

    void ReadHeader();
    void ReadGeneral();
    void ReadPopulation(int p, const std::string& line);
    void ReadBetweenPopulations(const std::string& keyword, bool migration);
    void ReadStageCount();
    void ReadSquare(SingleMatrix& matrix, const char* reason);
    void ReadStageMatrices();
    void ReadStDevMatrices();
    void ReadStageData();
    void ReadActions();
    void ImportOldManagement(const std::vector<double>& harvest, const std::vector<double>& introduction);

    TCoravel& m_;
    TLineCursor in_;
    std::string name_;
    TReaderStatus status_;
    int version_ = 0;
    std::string stagesText_;
    bool replicationsValid_ = false;
    bool durationValid_ = false;
    int S_ = 0;
};

void TModelReader::ReadHeader()
{
    std::string line;
    // An empty file is not a model file.
    if (!in_.ReadLine(line)) Fail(3, "Not an input file");
    // The header is this program's when its first 26 characters are.
    const THeaderVersion file = HeaderVersion(line);
    const THeaderCase verdict = JudgeHeader(line.compare(0, 26, kModelHeader, 26) == 0, file.code, kModelVersion);
    switch (verdict) {
    case THeaderCase::NotModel:
        // Fail does not return, so these cases never fall through.
        Fail(3, "Not an input file");
    case THeaderCase::Newer:
        Fail(3, "Cannot import from version " + file.text);
    case THeaderCase::Current:
    case THeaderCase::Older:
        ReportReadableVersion(verdict, file.text);
        break;
    }
    // Every later version test reads this code.
    version_ = file.code;

    const std::size_t eq = line.find('=');
    // No '=', or '=' as the first character, gives an empty map name. It goes into Config at once,
    // and a later failure clears it in LoadModelFile.
    std::string map = eq == std::string::npos || eq == 0 ? std::string() : line.substr(eq + 1);
    if (map == "\xFF") map.clear();
    Config.MapName = map;
}

void TModelReader::ReadGeneral()
{
    m_.title = Line();
    for (int k = 1; k <= 4; ++k) m_.comments[k] = Line();

    // The validity flag set here is passed on to the results gate in Run.
    m_.replications = CountFromLine(Line(), 0, MaxReplications(m_), "Changing number of replications to ",
                                    replicationsValid_);
    m_.duration = CountFromLine(Line(), 1, MaxDuration(m_), "Changing duration to ", durationValid_);

    m_.demogstoch = Boolean(Line());
    // The first word is the stage-count text, parsed in ReadStageCount; an optional word after the
    // first blank is the ignore-constraints flag, as in "5 TRUE".
    const std::string stagesLine = Line();
    const std::size_t blank = stagesLine.find(' ');
    if (blank == std::string::npos) {
        stagesText_ = stagesLine;
        m_.ignoreconstraints = false;
    } else {
        stagesText_ = stagesLine.substr(0, blank);
        m_.ignoreconstraints = Boolean(TrimBlanks(stagesLine.substr(blank + 1)));
    }

    if (version_ >= 22) m_.cat1name = Cut(Line(), kCatastropheNameLength);
    m_.cat1regprob = UnitValue(Line());
    m_.cat1extent = ParseCatastropheExtent(Line(), status_);
    Check();
    if (version_ >= 4) m_.cat1affects = ParseCatastropheAffects(Line());
    if (version_ >= 22) {
        m_.cat2name = Cut(Line(), kCatastropheNameLength);
        m_.cat2regprob = UnitValue(Line());
        m_.cat2extent = ParseCatastropheExtent(Line(), status_);
        Check();
        m_.cat2affects = ParseCatastropheAffects(Line());
    }
    // The line must be present, but any value other than all vital rates is replaced with a
    // warning.
    m_.ddaffects = ParseDdAffects(Line());
    if (m_.ddaffects != DDAffectsCode(DDAffects::AllVitalRates)) {
        m_.ddaffects = DDAffectsCode(DDAffects::AllVitalRates);
        InputWarning("Changing density dependence affects to \"All vital rates\"");
    }
    const std::string distribution = Line();
    m_.distribution = ParseDistributionType(distribution, status_);
    Check();
    // After a comma, N sets negsurvcorr and P sets poolvar, as in "Lognormal,N"; without a comma
    // both keep the values Clear left.
    const std::size_t comma = distribution.find(',');
    if (comma != std::string::npos) {
        const char flag = FirstUpper(distribution.substr(comma + 1));
        m_.negsurvcorr = flag == 'N';
        m_.poolvar = flag == 'P';
    }
    if (version_ >= 22) m_.dispersalcv = UnitValue(Line());
    if (version_ >= 12) {
        m_.whenbelow = ParseWhenBelow(Line(), status_);
        Check();
    }
    if (version_ >= 21) {
        m_.corrwithin = ParseCorrWithin(Line(), status_);
        Check();
    }
}

// Fields come in a fixed order, so each version test shifts every later field. Fields missing at
// the end read as empty strings.
void TModelReader::ReadPopulation(int p, const std::string& line)
{
    const std::vector<std::string> fields = SplitCommas(line);
    std::size_t k = 0;
    // Past the last field an empty string is returned and the position still advances.
    auto next = [&]() { return k < fields.size() ? fields[k++] : (++k, std::string()); };
    PopulationRecord& pop = m_.populations[p];
    pop.name = Cut(next(), kPopulationNameLength);
    pop.x = ClampToSingle(TextToRealDef(TrimBlanks(next()), 0));
    pop.y = ClampToSingle(TextToRealDef(TrimBlanks(next()), 0));
    pop.initialtext = next();
    pop.ddtype = ParseDensityDependenceType(next());
    pop.rmaxtext = next();
    pop.ktext = next();
    pop.extratext1 = next();
    pop.extratext2 = next();
    pop.kchange = Cut(next(), kChangeTextLength);
    pop.dispersalslopetext = next();
    pop.cat1multtext = next();
    if (version_ >= 4) pop.cat1probtext = next();
    pop.intotal = Boolean(next());
    pop.matrixindex = version_ >= 12 ? MatrixIndex(next()) : 1;
    if (version_ >= 13) {
        pop.fchange = Cut(next(), kChangeTextLength);
        pop.schange = Cut(next(), kChangeTextLength);
    } else {
        pop.fchange = "1";
        pop.schange = "1";
    }
    pop.localthresholdtext = version_ >= 12 ? next() : std::string("0");
    if (version_ >= 22) {
        pop.cat2multtext = next();
        pop.cat2probtext = next();
    }
    pop.stdevindex = version_ >= 22 ? MatrixIndex(next()) : 1;
}

// For migration the keyword is the line that ended the population list.
void TModelReader::ReadBetweenPopulations(const std::string& keyword, bool migration)
{
    const char* error = migration ? "Error in migration" : "Error in correlation";
    if (keyword != (migration ? "Migration" : "Correlation")) FailRead(error);
    const bool fromDistances = Boolean(Line(error));

    const std::vector<std::string> fields = SplitCommas(Line(error));
    // A missing or unparsable parameter gets its default: "0.5,,3" gives 0.5, 0.1 and 3.
    auto param = [&](std::size_t k, double def) {
        double v = def;
        if (k < fields.size() && ParseFileNumber(TrimBlanks(fields[k]), v)) return v;
        return def;
    };
    auto& params = migration ? m_.migparams : m_.corrparams;
    params[1] = ClampToSingle(param(0, 0));
    params[2] = ClampToSingle(param(1, 0.1));
    params[3] = ClampToSingle(param(2, 0));
    // Correlation has three parameters; its fourth slot always gets this fixed value.
    params[4] = migration ? ClampToSingle(param(3, 0)) : 999999.0f;

    if (fromDistances) {
        // From the population coordinates; the matrix's flags are set too
        // (RestrictModel zeroes both matrices after every load in any case).
        Calc_Matr(m_, migration ? 'M' : 'C');
        return;
    }
    const int P = m_.pops;
    // Migration rows carry P entries, and correlation rows only the first i, from the lower
    // triangle with its diagonal; extra entries are ignored.
    for (int i = 1; i <= P; ++i) {
        const std::vector<std::string> entries = SplitCommas(Line(error));
        const int count = migration ? P : i;
        if (static_cast<int>(entries.size()) < count) FailRead(error);
        for (int j = 1; j <= count; ++j) {
            double v = 0;
            if (!ParseFileNumber(TrimBlanks(entries[static_cast<std::size_t>(j - 1)]), v)) FailRead(error);
            if (migration)
                m_.migration[i][j] = ClampToSingle(v);
            else
                m_.correlation[i][j] = ClampToSingle(v);
        }
    }
}

// The rounded count must lie in 3..MaxStages; a text that does not parse fails too.
void TModelReader::ReadStageCount()
{
    StatusMessage("Stages   ");
    double v = 0;
    const char* reason = nullptr;
    if (!ParseFileNumber(TrimBlanks(stagesText_), v))
        reason = "Invalid number of stages";
    else if (std::nearbyint(v) > MaxStages(m_))
        reason = "Too many stages";
    else if (std::nearbyint(v) < 3)
        reason = "Not enough stages";
    if (reason) {
        m_.stages = static_cast<std::uint8_t>(std::min(3, m_.Limits().stages));
        Fail(5, reason);
    }
    S_ = static_cast<int>(std::nearbyint(v));
    m_.stages = static_cast<std::uint8_t>(S_);
}

// S_ rows of S_ numbers, each row ending its line.
void TModelReader::ReadSquare(SingleMatrix& matrix, const char* reason)
{
    for (int i = 1; i <= S_; ++i) {
        const std::vector<double> row = Numbers(S_, reason);
        for (int j = 1; j <= S_; ++j) matrix[i][j] = ClampToSingle(row[static_cast<std::size_t>(j - 1)]);
    }
}

void TModelReader::ReadStageMatrices()
{
    int count = 1;
    // Older files have one matrix with no count line and no header.
    if (version_ >= 12) {
        if (!Count(Line("Error reading stage matrix"), count) || count < 1) {
            m_.stagematrices = 1;
            FailRead("Error reading stage matrix");
        }
    }
    // Matrices beyond the store's limit are read into surplus, which keeps the cursor aligned, and
    // are then dropped.
    const int kept = std::min(count, MaxMatrixTypes(m_));
    if (count > kept) InputWarning("Too many stage matrix types");
    const char* reason = "Error reading stage matrices";
    SingleMatrix surplus(S_, S_);
    for (int k = 1; k <= count; ++k) {
        const bool keep = k <= kept;
        SingleMatrix& matrix = keep ? m_.stagematrix[k] : surplus;
        bool readNumbers = true;
        float survival = 1, fecundity = 1;
        if (version_ >= 12) {
            const std::string name = Line(reason);
            auto multiplier = [](const std::string& text) {
                double v = 1;
                if (!ParseFileNumber(TrimBlanks(text), v)) v = 1;
                // Multipliers are clamped into 0..1, and an unparsable one is 1.
                return ClampToSingle(std::clamp(v, 0.0, 1.0));
            };
            survival = multiplier(Line(reason));
            fecundity = multiplier(Line(reason));
            // Numbers follow only when the flag line is "0"; type 1 always carries them, being the
            // base the others derive from.
            readNumbers = TrimBlanks(Line(reason)) == "0" || k == 1;
            if (keep) {
                m_.matrixheaders[k].name = Cut(name, kFileMatrixNameLength);
                m_.matrixheaders[k].value1 = survival;
                m_.matrixheaders[k].value2 = fecundity;
            }
        }
        if (readNumbers) {
            ReadSquare(matrix, reason);
        } else if (keep) {
            // Derived from type 1: fecundities and survivals scaled.
            for (int i = 1; i <= S_; ++i)
                for (int j = 1; j <= S_; ++j)
                    matrix[i][j] = m_.stagematrix[1][i][j] * (i == 1 ? fecundity : survival);
        }
    }
    m_.stagematrices = static_cast<std::uint8_t>(kept);
}

void TModelReader::ReadStDevMatrices()
{
    int count = 1;
    // Names and a count line appear only from version 22 on; older files have one unnamed matrix.
    if (version_ >= 22) {
        if (!Count(Line("Error reading st.dev. matrix"), count) || count < 1) {
            m_.stdevmatrices = 1;
            FailRead("Error reading st.dev. matrix");
        }
    }
    const int kept = std::min(count, MaxMatrixTypes(m_));
    if (count > kept) InputWarning("Too many standard deviation matrix types");
    const char* reason = "Error reading standard deviations matrix";
    SingleMatrix surplus(S_, S_);
    for (int k = 1; k <= count; ++k) {
        const bool keep = k <= kept;
        if (version_ >= 22) {
            const std::string name = Line(reason);
            if (keep) m_.stdevheaders[k].name = Cut(name, kFileMatrixNameLength);
        }
        ReadSquare(keep ? m_.stdevmatrix[k] : surplus, reason);
    }
    m_.stdevmatrices = static_cast<std::uint8_t>(kept);
}

void TModelReader::ImportOldManagement(const std::vector<double>& harvest, const std::vector<double>& introduction)
{
    // Each imported value appends one action; one beyond kMaxActions fails the load.
    auto add = [&](int stage, std::uint8_t kind) -> ManagementRecord& {
        if (m_.actioncount >= kMaxActions) FailRead();
        ManagementRecord& a = m_.actions[++m_.actioncount];
        a = ManagementRecord{};
        a.active = true;
        a.kind = kind;
        a.frompop = a.topop = 1;
        a.firststage = a.laststage = static_cast<std::uint8_t>(stage);
        a.begintime = 1;
        a.endtime = m_.duration;
        a.period = 1;
        return a;
    };
    // Each positive harvest value becomes a kind 0 action for its stage, with its proportion
    // capped at 1. Each positive introduction becomes a kind 1 action with a rounded number. All
    // of them act in population 1 at every step from 1 to the duration.
    for (int s = 1; s <= S_; ++s) {
        const double v = harvest[static_cast<std::size_t>(s - 1)];
        if (v > 0) {
            ManagementRecord& a = add(s, 0);
            a.amountkind = 1;
            a.proportion = ClampToSingle(std::min(v, 1.0));
        }
    }
    for (int s = 1; s <= S_; ++s) {
        const double v = introduction[static_cast<std::size_t>(s - 1)];
        if (v > 0) {
            ManagementRecord& a = add(s, 1);
            a.amountkind = 0;
            a.number = RoundToInt32(v);
        }
    }
}

void TModelReader::ReadStageData()
{
    const std::vector<double> dispersal = Numbers(S_);
    for (int s = 1; s <= S_; ++s) {
        const double v = dispersal[static_cast<std::size_t>(s - 1)];
        m_.stagedispersal[1][s] = ClampToSingle(v);
        // Values above 100 keep 2 decimals in the text, others 6.
        m_.stageprops[s].value1text = FixedText(m_.stagedispersal[1][s], 8, v > 100 ? 2 : 6);
    }
    if (version_ < 12) ImportOldManagement(dispersal, Numbers(S_));
    if (version_ >= 4) {
        ReadSquare(m_.catmatrix1, "Error in reading input data");
        const std::vector<double> abund = Numbers(S_);
        for (int s = 1; s <= S_; ++s) m_.catabund1[1][s] = ClampToSingle(abund[static_cast<std::size_t>(s - 1)]);
    }
    if (version_ >= 22) {
        ReadSquare(m_.catmatrix2, "Error in reading input data");
        const std::vector<double> abund = Numbers(S_);
        for (int s = 1; s <= S_; ++s) m_.catabund2[1][s] = ClampToSingle(abund[static_cast<std::size_t>(s - 1)]);
    }
    for (int p = 1; p <= m_.pops; ++p) {
        const std::vector<double> initial = Numbers(S_);
        for (int s = 1; s <= S_; ++s) m_.initialabundance[p][s] = initial[static_cast<std::size_t>(s - 1)];
    }
    for (int s = 1; s <= S_; ++s) {
        StageRecord& stage = m_.stageprops[s];
        // Files before version 22 carry no stage lines; the stages get default names, "1" and no
        // flag.
        if (version_ >= 22) {
            stage.name = Cut(Line("Error reading stage data"), kStageNameLength);
            stage.value2text = Cut(Line("Error reading stage data"), kStageValueTextLength);
            stage.flag = Boolean(Line("Error reading stage data"));
        } else {
            stage.name = DefaultStageName(s);
            stage.value2text = "1";
            stage.flag = false;
        }
    }
}

void TModelReader::ReadActions()
{
    int count = 0;
    // A count of 0 means no actions; one above kMaxActions fails.
    if (!Count(Line(), count) || count > kMaxActions) FailRead();
    for (int k = 1; k <= count; ++k) {
        // Fifteen numbers per action in a fixed order; codes outside their ranges become 0 through
        // ToCode.
        const std::vector<double> n = Numbers(15);
        ManagementRecord& a = m_.actions[k];
        a = ManagementRecord{};
        a.active = n[0] != 0;
        a.kind = ToCode(n[1], 2);
        a.frompop = ToByte(n[2]);
        a.topop = ToByte(n[3]);
        a.begintime = RoundToInt32(n[4]);
        a.endtime = RoundToInt32(n[5]);
        a.period = RoundToInt32(n[6]);
        a.timing = ToCode(n[7], 1);
        a.amountkind = ToCode(n[8], 1);
        a.number = RoundToInt32(n[9]);
        a.proportion = ClampToSingle(n[10]);
        a.firststage = ToByte(n[11]);
        a.laststage = ToByte(n[12]);
        a.condition = ToCode(n[13], 2);
        a.threshold = RoundToInt32(n[14]);
    }
    m_.actioncount = static_cast<std::uint8_t>(count);
}

int TModelReader::Run()
{
    ReadHeader();
    ReadGeneral();

    StatusMessage("Pop. data");
    // Every population is marked changed, whether the file has it or not.
    for (int p = 1; p <= kMaxPopulations; ++p) m_.popchanged[p] = true;
    m_.pops = 0;
    std::string line;
    for (;;) {
        line = Line();
        // The first line without a comma ends the list and is passed on as the migration keyword.
        if (line.find(',') == std::string::npos) break;
        if (m_.pops >= MaxPopulations(m_)) Fail(4, "Too many populations");
        ++m_.pops;
        ReadPopulation(m_.pops, line);
    }
    StatusMessage("Migr data");
    ReadBetweenPopulations(line, true);
    StatusMessage("Corr data");
    ReadBetweenPopulations(Line("Error in correlation"), false);

    ReadStageCount();
    ReadStageMatrices();
    ReadStDevMatrices();
    ReadStageData();
    if (version_ >= 22) ReadActions();
    // Each level and the bin take one number on their own line.
    m_.extinctionlevel = Numbers(1)[0];
    m_.explosionlevel = Numbers(1)[0];
    const double bin = Numbers(1)[0];
    // 0.4 gives 1, and 10.2 gives 10.
    m_.crossbin = bin < 1 ? 1 : ToByte(bin);

    CheckAllStageMatrices(m_);
    bool undefined = false;
    // Indices above the number of types read are lowered to the last type, with one warning for
    // all.
    for (int p = 1; p <= m_.pops; ++p)
        if (m_.populations[p].matrixindex > m_.stagematrices) {
            m_.populations[p].matrixindex = m_.stagematrices;
            undefined = true;
        }
    if (undefined)
        InputWarning("Some populations had undefined Stage matrix types (now they have type " +
                     std::to_string(m_.stagematrices) + ")");
    undefined = false;
    for (int p = 1; p <= m_.pops; ++p)
        if (m_.populations[p].stdevindex > m_.stdevmatrices) {
            m_.populations[p].stdevindex = m_.stdevmatrices;
            undefined = true;
        }
    if (undefined)
        InputWarning("Some populations had undefined St.dev. matrix types (now they have type " +
                     std::to_string(m_.stdevmatrices) + ")");
    InputsChanged = true;

    StatusMessage("Checking ");
    // ValidateInput may move the state; only when it stays at inputs is the results section read.
    m_.state = kStateInputs;
    m_.matrixchanged[0] = m_.matrixchanged[1] = true;
    ValidateInput(m_);
    // The thresholds are taken after validation, from the levels it may have changed.
    m_.extthreshold = ClampToSingle(m_.extinctionlevel);
    m_.explthreshold = ClampToSingle(m_.explosionlevel);
    if (m_.state != kStateInputs) return kModelFileOk;

    TResultsGate gate;
    gate.version = version_;
    gate.replicationsValid = replicationsValid_;
    gate.durationValid = durationValid_;
    gate.maxReplications = MaxReplications(m_);
    bool loaded = false;
    TStoredRun run;
    const int code = ReadResultsSection(m_, in_, gate, name_, run, loaded);
    // A stored run is set only when the section was loaded.
    if (loaded) SetStoredRun(m_, run);
    // The chart side file is read only for versions above 20 and when the configuration asks for
    // it.
    if (loaded && version_ > 20 && Config.LoadScales) LoadModelScaleFile(name_);
    return code;
}

}  // namespace
}  // namespace stage

// ---------------------------------------------------------------------------
// The enumerated lines

std::uint8_t ParseCatastropheExtent(const std::string& text, TReaderStatus& status)
{
    // L or S is local, A or R regional; any other character records a failure that the caller's
    // Check turns into a load failure.
    switch (FirstUpper(text)) {
    case 'L': case 'S': return kExtentLocal;
    case 'A': case 'R': return kExtentRegional;
    default: status.Fail("Invalid catastrophe extent"); return kExtentLocal;
    }
}

std::uint8_t ParseCatastropheAffects(const std::string& text)
{
    // This parser never fails: any other character means abundances.
    switch (FirstUpper(text)) {
    case 'C': return kCatAffectsCapacity;
    case 'V': return kCatAffectsVitalRates;
    default: return kCatAffectsAbundances;
    }
}

std::uint8_t ParseDdAffects(const std::string& text)
{
    // Never fails; the caller replaces any value other than all vital rates.
    switch (FirstUpper(text)) {
    case 'F': return DDAffectsCode(DDAffects::Fecundities);
    case 'S': return DDAffectsCode(DDAffects::Survivals);
    default: return DDAffectsCode(DDAffects::AllVitalRates);
    }
}

std::uint8_t ParseDistributionType(const std::string& text, TReaderStatus& status)
{
    switch (FirstUpper(text)) {
    case 'L': return kDistributionLognormal;
    case 'N': return kDistributionNormal;
    default: status.Fail("Invalid distribution type"); return kDistributionNormal;
    }
}

std::uint8_t ParseWhenBelow(const std::string& text, TReaderStatus& status)
{
    switch (FirstUpper(text)) {
    case 'C': return kWhenBelowCountInTotal;
    case 'D': return kWhenBelowDontCount;
    case 'A': return kWhenBelowAssumeDead;
    default: status.Fail("Invalid \"WhenBelow\" type"); return kWhenBelowCountInTotal;
    }
}

std::uint8_t ParseCorrWithin(const std::string& text, TReaderStatus& status)
{
    // Not upper-cased: '1', '2' and '3' map to codes 0, 1 and 2.
    switch (text.empty() ? '\0' : text[0]) {
    case '1': return 0;
    case '2': return 1;
    case '3': return 2;
    default: status.Fail("Invalid \"Uncorrelated parameters\" type"); return 0;
    }
}

// ---------------------------------------------------------------------------
// Loading

int LoadModelFile(TCoravel& model, const std::string& fileName, int /*mode*/)
{
    const std::string name = TrimBlanks(fileName);
    // Set even when the load fails at once.
    InputsChanged = true;
    // A load that fails ends here: the model is cleared and the status line
    // no longer says that a file is being read.
    auto cleared = [&](int code) {
        model.Clear();
        model.state = kStateEmpty;
        Config.MapName.clear();
        RestrictModel(model);
        StatusMessage("");
        return code;
    };
    if (name.empty()) return cleared(kModelFileNoName);
    std::vector<std::string> lines;
    if (!ReadTextLines(NativePath(name), lines)) {
        // An open failure is reported for every name but this one.
        if (name != "temp0001.mp") InputWarning(OpenFailureMessage(name, NativePath(name)));
        return cleared(kModelFileCannotOpen);
    }
    // Cleared before reading, so nothing of the previous model survives in the fields a file
    // leaves out.
    model.Clear();
    model.state = kStateEmpty;
    StatusMessage("Loading ... ");
    int code = kModelFileOk;
    try {
        stage::TModelReader reader(model, std::move(lines), name);
        code = reader.Run();
    } catch (const TLoadFailure& failure) {
        InputWarning("File not loaded: " + failure.reason);
        return cleared(failure.code);
    } catch (const std::exception&) {
        // An index or size outside the store found late: the file is damaged.
        InputWarning("File not loaded: Error in reading input data");
        return cleared(kModelFileBadInput);
    }
    // A successful load is restricted here; a failed one already was in cleared.
    RestrictModel(model);
    return code;
}
