/*
 * Builds a model file as a list of text lines and writes it in one call. SaveModelFile checks the
 * file name and every free text, then has InputLines turn the model's inputs into lines, with
 * small formatting helpers for matrix rows, distance entries, abundance decimals and the two
 * between-population blocks. It then adds either the stored run's results or the three threshold
 * lines, and closes with the end line. The model is validated before any line is built, and the
 * status message is cleared on each path that follows it.
 */
#include "stage/stage_file.h"

#include "core/config.h"
#include "core/file_io.h"
#include "core/messages.h"
#include "core/str_utilx.h"
#include "sim/density_types.h"
#include "sim/file_text.h"
#include "stage/results_section.h"
#include "stage/stage_file_layout.h"
#include "stage/validate_input.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

// Writing the store as an age/stage model file: the input lines in file
// order, then the results section or the thresholds, then the end line.

namespace {

// Writes columns 1..count of one 1-based row, each value followed by a space, so every row line
// ends in a blank.
std::string Row(const SingleMatrix& matrix, int row, int count)
{
    std::string line;
    for (int j = 1; j <= count; ++j) line += FixedText(matrix[row][j], 5, 6) + " ";
    return line;
}

// Magnitudes up to 1e-10 become " 0" and exactly 1 becomes " 1". Others below 1e-5, such as 3e-7,
// use short scientific form. Larger values, such as 0.25, are fixed, with 4 decimals for negatives
// instead of 5.
std::string DistanceEntry(float v)
{
    const double a = std::fabs(static_cast<double>(v));
    if (a <= 1e-10) return " 0";
    if (v == 1.0f) return " 1";
    if (a < 1e-5) return ShortScientificText(v, 8);
    return FixedText(v, 8, v < 0 ? 4 : 5);
}

// Decimals shared by every initial-abundance line: as many as the values
// need, at most three. The values are looked at as they would be written, so
// a file read back gives the same decimals again.
int AbundanceDecimals(const TCoravel& m, int S)
{
    int decimals = 0;
    auto hasFraction = [](double x) {
        const double f = std::fabs(x - std::trunc(x));
        return f > 0.000001 && f < 1 - 0.000001;
    };
    for (int p = 1; p <= m.pops; ++p)
        for (int s = 1; s <= S; ++s) {
            // Rounding to thousandths first caps the result at three decimals. For example, 2.25
            // has a fraction (1), 22.5 has a fraction (2), and 225 has none, so it needs 2. The
            // 1e-6 margin keeps values like 224.9999999 from counting as fractional.
            const double x = std::nearbyint(m.initialabundance[p][s] * 1000.0) / 1000.0;
            if (decimals < 1 && hasFraction(x)) decimals = 1;
            // The count only rises, so the result is the largest need over all populations and
            // stages.
            if (decimals < 2 && hasFraction(x * 10)) decimals = 2;
            if (decimals < 3 && hasFraction(x * 100)) decimals = 3;
        }
    return decimals;
}

// A failing text surfaces as TSaveRefused, which SaveModelFile catches, so the save stops before
// any line is built.
void CheckTexts(const TCoravel& m)
{
    CheckLineText(Config.MapName, "the map-file name");
    CheckLineText(m.title, "the title");
    for (int k = 1; k <= 4; ++k) CheckLineText(m.comments[k], "comment line " + std::to_string(k));
    CheckLineText(m.cat1name, "the catastrophe 1 probability");
    CheckLineText(m.cat2name, "the catastrophe 2 probability");
    for (int p = 1; p <= m.pops; ++p) {
        const PopulationRecord& pop = m.populations[p];
        const std::string at = "population " + std::to_string(p);
        // Pairs each stored text field of the population with the label its refusal message uses.
        const std::pair<const std::string*, const char*> fields[] = {
            {&pop.name, "name"},
            {&pop.initialtext, "initial abundance"},
            {&pop.rmaxtext, "Rmax"},
            {&pop.ktext, "K"},
            {&pop.extratext1, "field 8"},
            {&pop.extratext2, "field 9"},
            {&pop.kchange, "K change"},
            {&pop.dispersalslopetext, "density dependence of dispersal"},
            {&pop.cat1multtext, "catastrophe 1 multiplier"},
            {&pop.cat1probtext, "catastrophe 1 probability"},
            {&pop.fchange, "fecundity change"},
            {&pop.schange, "survival change"},
            {&pop.localthresholdtext, "local threshold"},
            {&pop.cat2multtext, "catastrophe 2 multiplier"},
            {&pop.cat2probtext, "catastrophe 2 probability"},
        };
        for (const auto& [text, what] : fields) CheckFieldText(*text, "the " + std::string(what) + " of " + at);
    }
    for (int k = 1; k <= m.stagematrices; ++k) CheckLineText(m.matrixheaders[k].name, "a stage matrix name");
    for (int k = 1; k <= m.stdevmatrices; ++k) CheckLineText(m.stdevheaders[k].name, "a st.dev. matrix name");
    for (int s = 1; s <= m.stages; ++s) {
        CheckLineText(m.stageprops[s].name, "the name of stage " + std::to_string(s));
        CheckLineText(m.stageprops[s].value2text, "the weight of stage " + std::to_string(s));
    }
}

void WriteBetweenPopulations(const TCoravel& m, bool migration, std::vector<std::string>& out)
{
    // Migration reads distflags[1] and writes four parameters; correlation reads distflags[3] and
    // writes three. A negative first parameter is written as 0.
    const auto& params = migration ? m.migparams : m.corrparams;
    const bool fromDistances = migration ? m.distflags[1] : m.distflags[3];
    out.push_back(migration ? "Migration" : "Correlation");
    out.push_back(BooleanText(fromDistances));
    std::string line = FixedText(params[1] < 0 ? 0.0 : params[1], 3, 3) + "," + FixedText(params[2], 1, 5) + "," +
                       FixedText(params[3], 1, 5);
    if (migration) line += "," + FixedText(params[4], 1, 5);
    out.push_back(line);
    // When the values come from distances, no matrix rows follow the parameter line.
    if (fromDistances) return;
    for (int i = 1; i <= m.pops; ++i) {
        std::string row;
        // Migration writes full P-by-P rows. Correlation writes only the lower triangle with its
        // diagonal, so row i has i entries. Every entry ends in a comma.
        const int count = migration ? m.pops : i;
        for (int j = 1; j <= count; ++j) row += DistanceEntry(migration ? m.migration[i][j] : m.correlation[i][j]) + ",";
        out.push_back(row);
    }
}

std::vector<std::string> InputLines(const TCoravel& m)
{
    // Matrix rows and columns are written for at most the limit's stage count, while the stage
    // line below writes m.stages as stored.
    const int S = std::min<int>(m.stages, m.Limits().stages);
    std::vector<std::string> out;
    // An empty map name is replaced by a one-character marker, so the header always has text after
    // "map=".
    const std::string map = Config.MapName.empty() ? std::string("\xFF") : Config.MapName;
    out.push_back(std::string(kModelHeader) + " map=" + map);
    out.push_back(m.title);
    for (int k = 1; k <= 4; ++k) out.push_back(m.comments[k]);
    out.push_back(std::to_string(m.replications));
    out.push_back(std::to_string(m.duration));
    out.push_back(BooleanText(m.demogstoch));
    out.push_back(std::to_string(m.stages) + " " + BooleanText(m.ignoreconstraints));
    // A code outside 0..count-1 falls back to the first name. For example, an extent code of 5
    // with two names writes names[0].
    auto name = [](const char* const* names, int count, int code) {
        return std::string(names[code >= 0 && code < count ? code : 0]);
    };
    out.push_back(Cut(m.cat1name, kCatastropheNameLength));
    out.push_back(FixedText(m.cat1regprob, 8, 6));
    out.push_back(name(kCatExtentNames, 2, m.cat1extent));
    out.push_back(name(kCatAffectsNames, 3, m.cat1affects));
    out.push_back(Cut(m.cat2name, kCatastropheNameLength));
    out.push_back(FixedText(m.cat2regprob, 8, 6));
    out.push_back(name(kCatExtentNames, 2, m.cat2extent));
    out.push_back(name(kCatAffectsNames, 3, m.cat2affects));
    out.push_back(name(kDdAffectsNames, 3, m.ddaffects));
    // PoolVar wins over NegSurvCorr when both are set; with neither set, "0" is written.
    out.push_back(name(kDistributionNames, 2, m.distribution) + "," +
                  (m.poolvar ? "PoolVar" : m.negsurvcorr ? "NegSurvCorr" : "0"));
    out.push_back(FixedText(m.dispersalcv, 8, 6));
    out.push_back(name(kWhenBelowNames, 3, m.whenbelow));
    out.push_back(name(kCorrWithinNames, 3, m.corrwithin));

    for (int p = 1; p <= m.pops; ++p) {
        const PopulationRecord& pop = m.populations[p];
        // Twenty-one fields, comma-joined in fixed file order. Names and change texts are cut to
        // their lengths; the other texts are written as stored.
        const std::string fields[] = {
            Cut(pop.name, kPopulationNameLength),
            FixedText(pop.x, 5, 3),
            FixedText(pop.y, 5, 3),
            pop.initialtext,
            DensityTypeFileCode(pop.ddtype),
            pop.rmaxtext,
            pop.ktext,
            pop.extratext1,
            pop.extratext2,
            Cut(pop.kchange, kChangeTextLength),
            pop.dispersalslopetext,
            pop.cat1multtext,
            pop.cat1probtext,
            BooleanText(pop.intotal),
            std::to_string(pop.matrixindex),
            Cut(pop.fchange, kChangeTextLength),
            Cut(pop.schange, kChangeTextLength),
            pop.localthresholdtext,
            pop.cat2multtext,
            pop.cat2probtext,
            std::to_string(pop.stdevindex),
        };
        std::string line = fields[0];
        for (std::size_t k = 1; k < std::size(fields); ++k) line += "," + fields[k];
        out.push_back(line);
    }
    WriteBetweenPopulations(m, true, out);
    WriteBetweenPopulations(m, false, out);

    out.push_back(std::to_string(m.stagematrices) + " type(s) of stage matrix");
    for (int k = 1; k <= m.stagematrices; ++k) {
        out.push_back(Cut(m.matrixheaders[k].name, kFileMatrixNameLength));
        out.push_back(FixedText(m.matrixheaders[k].value1, 8, 6));
        out.push_back(FixedText(m.matrixheaders[k].value2, 8, 6));
        // A literal "0" line follows the two header values of every stage matrix.
        out.push_back("0");
        for (int i = 1; i <= S; ++i) out.push_back(Row(m.stagematrix[k], i, S));
    }
    out.push_back(std::to_string(m.stdevmatrices) + " type(s) of st.dev. matrix");
    for (int k = 1; k <= m.stdevmatrices; ++k) {
        out.push_back(Cut(m.stdevheaders[k].name, kFileMatrixNameLength));
        for (int i = 1; i <= S; ++i) out.push_back(Row(m.stdevmatrix[k], i, S));
    }
    // Stage dispersal and both catastrophe abundance multipliers are single rows (row 1); each
    // catastrophe matrix writes S rows.
    out.push_back(Row(m.stagedispersal, 1, S));
    for (int i = 1; i <= S; ++i) out.push_back(Row(m.catmatrix1, i, S));
    out.push_back(Row(m.catabund1, 1, S));
    for (int i = 1; i <= S; ++i) out.push_back(Row(m.catmatrix2, i, S));
    out.push_back(Row(m.catabund2, 1, S));

    // One decimal count for all abundance lines, so every population is written alike.
    const int decimals = AbundanceDecimals(m, S);
    for (int p = 1; p <= m.pops; ++p) {
        std::string line;
        for (int s = 1; s <= S; ++s) line += FixedText(m.initialabundance[p][s], 1, decimals) + " ";
        out.push_back(line);
    }
    for (int s = 1; s <= S; ++s) {
        out.push_back(Cut(m.stageprops[s].name, kStageNameLength));
        out.push_back(Cut(m.stageprops[s].value2text, kStageValueTextLength));
        out.push_back(BooleanText(m.stageprops[s].flag));
    }
    out.push_back(std::to_string(m.actioncount) + " (pop mgmnt)");
    for (int k = 1; k <= m.actioncount; ++k) {
        const ManagementRecord& a = m.actions[k];
        char buf[256];
        // Fixed-width fields in record order, with the proportion as %6.4f; the line ends in a
        // space.
        std::snprintf(buf, sizeof buf, "%s %1d %3d %3d %3d %3d %3d %1d %1d %1d %6.4f %2d %2d %1d %2d ",
                      a.active ? "1" : "0", a.kind, a.frompop, a.topop, a.begintime, a.endtime, a.period, a.timing,
                      a.amountkind, a.number, static_cast<double>(a.proportion), a.firststage, a.laststage,
                      a.condition, a.threshold);
        out.push_back(buf);
    }
    return out;
}

}  // namespace

int SaveModelFile(TCoravel& model, const std::string& fileName)
{
    // Surrounding blanks are ignored; an all-blank name returns before any message or check.
    const std::string name = TrimBlanks(fileName);
    if (name.empty()) return kModelFileNoName;
    if (const std::string refusal = ModelSaveRefusal(name); !refusal.empty()) {
        InputWarning(refusal);
        return kModelFileCannotOpen;
    }
    StatusMessage("Saving.  Please wait ... ");
    // Runs on the model before the text checks, so the lines reflect the validated inputs.
    ValidateInput(model);
    try {
        CheckTexts(model);
    } catch (const TSaveRefused& refused) {
        InputWarning("Cannot save to " + name + ": " + refused.reason + ".");
        StatusMessage("");
        return kModelFileWriteFailed;
    }
    std::vector<std::string> lines = InputLines(model);
    int code = kModelFileOk;
    bool withResults = false;
    // Results are appended only for a model in the results state whose inputs have not changed
    // since. Only a kModelFileOk append marks the file as holding results. A no-space code returns
    // without writing. Any other failure still writes the input lines, without results, and
    // returns that code.
    if (model.state == kStateResults && !InputsChanged) {
        code = AppendResultsSection(model, StoredRunOf(model), name, lines);
        withResults = code == kModelFileOk;
        if (code == kModelFileNoSpaceNotSaved) {
            StatusMessage("");
            return code;
        }
    } else {
        // Without results, the thresholds follow instead. The cross bin is written as at least 1,
        // so 0 is written as 1.
        lines.push_back(ScientificText(model.extinctionlevel));
        lines.push_back(ScientificText(model.explosionlevel));
        lines.push_back(std::to_string(std::max<int>(1, model.crossbin)));
    }
    lines.push_back("-End of file-");
    const int written = WriteModelFileLines(name, lines, withResults);
    StatusMessage("");
    // A write failure takes precedence over the code from the results section.
    return written != kModelFileOk ? written : code;
}
