/*
 * Turns the model into the lines of its file and hands them to the shared writer. InputLines
 * builds the header, titles, settings, population lines and dispersal block. SaveModelFile then
 * adds either the results section or the three threshold lines, and the end line. CheckTexts runs
 * first, so a text that would shift the layout on reading stops the save before anything is
 * written.
 */
#include "multi/model_file.h"

#include "core/messages.h"
#include "core/str_utilx.h"
#include "multi/landscape_map.h"
#include "multi/model_file_layout.h"
#include "sim/file_text.h"
#include "sim/results_section.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

// Writing the unstructured engine's model as a model file: the input lines
// in file order (with the fixed texts of the lines this engine does not
// use), then the results section or the thresholds, then the end line.

namespace multi {

namespace {

// Extent 0 is written as "Local"; any other value is written as "Regional".
constexpr const char* kExtentNames[] = {"Local", "Regional"};

// Texts are written as they are; one that would break the layout is refused.
void CheckTexts(const TMultiModel& m)
{
    // Each of these texts fills a line of its own, so CheckLineText refuses line breaks. The
    // population and distance fields below share a comma-separated line, so CheckFieldText is used
    // for them.
    CheckLineText(m.MapName, "the map-features file name");
    CheckLineText(m.Info.Title, "the title");
    const std::string* comments[] = {&m.Info.Comment1, &m.Info.Comment2, &m.Info.Comment3, &m.Info.Comment4};
    for (std::size_t k = 0; k < std::size(comments); ++k)
        CheckLineText(*comments[k], "comment line " + std::to_string(k + 1));
    CheckLineText(m.Info.FractionText, "the fraction");
    CheckLineText(m.Info.ExtinctionThresholdText, "the extinction threshold");
    CheckLineText(m.Info.ExplosionThresholdText, "the explosion threshold");
    // Both bounds are checked, so a PopCount above MaxPops never reads past the population array.
    for (int p = 1; p <= m.PopCount && p <= m.MaxPops; ++p) {
        const PopulationRecord& pop = m.Populations[p];
        const std::string at = " of population " + std::to_string(p);
        const std::pair<const std::string*, const char*> fields[] = {
            {&pop.Name, "the name"},
            {&pop.XText, "the X coordinate"},
            {&pop.YText, "the Y coordinate"},
            {&pop.InitialAbundanceText, "the initial abundance"},
            {&pop.GrowthRateText, "R"},
            {&pop.CarryingCapacityText, "K"},
            {&pop.StdDevOfRText, "the standard deviation"},
            {&pop.SpareText, "the spare field"},
            {&pop.TrendInKText, "the change in K"},
            {&pop.DispersalSlopeText, "the dispersal slope"},
            {&pop.SurvivalText, "the survival rate"},
        };
        for (const auto& [text, what] : fields) CheckFieldText(*text, what + at);
    }
    const DistanceFunctionsType& f = m.DistanceFunctions;
    CheckFieldText(f.AvgDispersalDistanceText, "the average dispersal distance");
    CheckFieldText(f.CorrelationAt100Text, "the correlation at distance 100");
    CheckFieldText(f.MaxDispersalDistanceText, "the maximum dispersal distance");
}

std::vector<std::string> InputLines(const TMultiModel& m, const TModelFileFormat& format, const std::string& fileName)
{
    std::vector<std::string> out;
    // A map beside the model is named by its bare name, which the map
    // drawing looks up beside the model wherever the folder goes.
    const std::string map = MapNameBesideModel(m.MapName, fileName, fileName);
    // A model with no map writes the byte 0xFF after " map=", which the reader turns back into an
    // empty name.
    out.push_back(format.header + " map=" + (map.empty() ? std::string("\xFF") : map));
    out.push_back(m.Info.Title);
    out.push_back(m.Info.Comment1);
    out.push_back(m.Info.Comment2);
    out.push_back(m.Info.Comment3);
    out.push_back(m.Info.Comment4);
    out.push_back(std::to_string(m.Replications));
    out.push_back(std::to_string(m.Duration));
    out.push_back(BooleanText(m.Info.DemographicStochasticity));
    // The stage count and flag, the fraction and the extent fill lines this engine reads past and
    // then overrides.
    out.push_back(std::to_string(m.StageCount) + " " + BooleanText(m.Info.StageFlag));
    out.push_back(CutParameter(m.Info.FractionText));
    out.push_back(kExtentNames[m.Info.Extent == 0 ? 0 : 1]);
    out.push_back("Abundances");
    out.push_back("All");
    out.push_back("Lognormal");
    for (int p = 1; p <= m.PopCount && p <= m.MaxPops; ++p) {
        const PopulationRecord& pop = m.Populations[p];
        // The file names no Allee effect: a type with one is saved as its form,
        // and a code no type has as exponential.
        const TDensityType& saved = DensityTypeFormRow(pop.DDType);
        // Each field ends in a comma, the last one too. The density-dependence code comes fourth,
        // in the order ReadPopulation reads it back.
        std::string line = Cut(pop.Name, kNameLength) + ",";
        for (const std::string* text : {&pop.XText, &pop.YText, &pop.InitialAbundanceText})
            line += CutParameter(*text) + ",";
        line += std::string(saved.code) + ",";
        for (const std::string* text : {&pop.GrowthRateText, &pop.CarryingCapacityText, &pop.StdDevOfRText,
                                        &pop.SpareText, &pop.TrendInKText, &pop.DispersalSlopeText,
                                        &pop.SurvivalText})
            line += CutParameter(*text) + ",";
        out.push_back(line);
    }
    // The matrices always follow from the distance functions on reading.
    out.push_back("Migration");
    out.push_back(BooleanText(true));
    const DistanceFunctionsType& f = m.DistanceFunctions;
    double rate = 0;
    // The rate is written as a number rather than as its text, which is why CheckTexts does not
    // check it. A text that does not convert, or a negative rate, is written as 0.
    if (!ConvertNumber(f.MaxDispersalRateText, rate) || rate < 0) rate = 0;
    out.push_back(FixedText(rate, 3, 3) + "," + CutParameter(f.AvgDispersalDistanceText) + "," +
                  CutParameter(f.CorrelationAt100Text) + "," + CutParameter(f.MaxDispersalDistanceText));
    return out;
}

}  // namespace

int SaveModelFile(const TMultiModel& model, const std::string& fileName, const TModelFileFormat& format)
{
    const std::string name = TrimBlanks(fileName);
    if (name.empty()) return kModelFileNoName;
    // A name refused before anything is opened returns code 2 and leaves any old file untouched.
    if (const std::string refusal = ModelSaveRefusal(name); !refusal.empty()) {
        WarningMessage(refusal);
        return kModelFileCannotOpen;
    }
    StatusMessage("Saving.  Please wait ... ");
    try {
        CheckTexts(model);
    } catch (const TSaveRefused& refused) {
        WarningMessage("Cannot save to " + name + ": " + refused.reason + ".");
        StatusMessage("");
        return kModelFileWriteFailed;
    }
    std::vector<std::string> lines = InputLines(model, format, name);
    int code = kModelFileOk;
    bool withResults = false;
    // Results are saved only with state 2 and inputs unchanged since the run. Any other case
    // writes the thresholds in their place, and the reader finds them there as the three lines
    // before the end.
    if (model.ModelState == kStateResults && !model.InputsChanged) {
        const TStoredRun run{model.ReplicationsDone, model.ResultDate, model.ResultTime};
        code = AppendSharedResults(ResultArrays(model), run, name, lines);
        withResults = code == kModelFileOk;
        // This code returns without writing anything. Other failure codes still write the inputs
        // without results, and that code is returned unless the write itself fails.
        if (code == kModelFileNoSpaceNotSaved) {
            StatusMessage("");
            return code;
        }
    } else {
        lines.push_back(CutParameter(model.Info.ExtinctionThresholdText));
        lines.push_back(CutParameter(model.Info.ExplosionThresholdText));
        // At least 1, since the reader ignores a time-bin width below 1.
        lines.push_back(std::to_string(std::max<int>(1, model.TimeBinWidth)));
    }
    lines.push_back(kEndOfFile);
    const int written = WriteModelFileLines(name, lines, withResults);
    StatusMessage("");
    // A failed write outranks the code from the results section.
    return written != kModelFileOk ? written : code;
}

}  // namespace multi
