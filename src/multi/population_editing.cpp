/*
 * Text and state rules behind the population editor: number texts fitted to a field, the user's
 * own spelling kept when it still means the shown value, names and buttons for the list, and how
 * an edited list is taken back into the model. ValidatePopulations is the step that commits the
 * list. It clears matrix and abundance entries of removed populations, marks the inputs changed
 * where needed, then runs the input check and updates the distance matrices.
 */
#include "multi/population_editing.h"

#include "core/str_utilx.h"
#include "multi/distance_matrices.h"
#include "multi/validate_input.h"

#include <algorithm>
#include <charconv>

namespace multi {

namespace {

constexpr int kMostSignificantDigits = 15;

std::string GeneralText(double value, int digits)
{
    char buffer[64];
    // Adding 0 turns -0 into 0.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value + 0.0, std::chars_format::general, digits);
    return std::string(buffer, result.ptr);
}

// Entries beyond the first `keep` positions of a one-based matrix become 0.
void ClearBeyond(SingleMatrix& matrix, int keep)
{
    // Example: with keep 3 in a 5 by 5 matrix, rows 4 and 5 and columns 4 and 5 become 0, and the
    // upper-left 3 by 3 block stays.
    for (int i = 1; i <= matrix.Rows(); ++i) {
        OneBasedRow<float> row = matrix[i];
        for (int j = 1; j <= row.Count(); ++j)
            if (i > keep || j > keep) row[j] = 0.0f;
    }
}

}  // namespace

std::string GeneralFloatText(double value) { return GeneralText(value, kMostSignificantDigits); }

std::string FitFloatText(double value, std::size_t width)
{
    // The number as a field shows it, without an exponent, where that fits:
    // 0.0000001 is kept as "0.0000001", not as "1e-07".
    char buffer[400];
    // Without a precision, the fixed form is the shortest one that reads back as the same value.
    const auto fixed = std::to_chars(buffer, buffer + sizeof buffer, value + 0.0, std::chars_format::fixed);
    if (fixed.ec == std::errc() && static_cast<std::size_t>(fixed.ptr - buffer) <= width)
        return std::string(buffer, fixed.ptr);
    // Significant digits drop until the text fits. Example: 1234567.891 in width 8 is 11
    // characters fixed, 9 at 8 digits ("1234567.9") and 7 at 7 digits ("1234568"), which is
    // returned.
    for (int digits = kMostSignificantDigits; digits > 1; --digits) {
        std::string text = GeneralText(value, digits);
        if (text.size() <= width) return text;
    }
    return GeneralText(value, 1);
}

double ParameterTextValue(const std::string& text)
{
    double value = 0;
    return ConvertNumber(text, value) ? value : 0.0;
}

std::string EditedParameterText(const std::string& own, double shown, bool emptyIsZero)
{
    // An empty field left at 0 stays empty rather than gaining a "0".
    if (emptyIsZero && own.empty() && shown == 0)
        return own;
    double value = 0;
    // Example: own "1.50" with shown 1.5 keeps "1.50"; with shown 2 the text becomes "2".
    if (ConvertNumber(own, value) && value == shown)
        return own;
    return FitFloatText(shown);
}

std::string AddedPopulationName(int count) { return "Pop " + std::to_string(count + 1); }

std::string DuplicateName(const std::string& name) { return ("Copy of " + name).substr(0, kNameLength); }

PopulationRecord NewPopulationRecord(int count)
{
    PopulationRecord record;
    record.Name = AddedPopulationName(count);
    record.DDType = kExponential;
    record.IncludeInTotals = true;
    record.ExtraText1 = "1";
    return record;
}

bool IsRefusedNameChar(char ch) { return ch == ','; }

std::string WithoutRefusedNameChars(const std::string& name)
{
    std::string kept;
    for (char ch : name)
        if (!IsRefusedNameChar(ch)) kept += ch;
    return kept;
}

TPopulationListButtons PopulationListButtons(int count, int selected, int maxPops)
{
    TPopulationListButtons b;
    // `selected` counts from 0. Remove needs at least two entries, so the list never loses its
    // last population; with count 3 and selected 2, move down is off.
    const bool any = selected >= 0 && selected < count;
    b.add = count < maxPops;
    b.remove = any && count > 1;
    b.duplicate = any && count < maxPops;
    b.moveUp = any && selected > 0;
    b.moveDown = any && selected < count - 1;
    return b;
}

TPopulationEditEnabling PopulationEditEnabling(std::int32_t replications, int typeIndex)
{
    // With no entry chosen the fields stay open, so nothing typed is locked in.
    const TDensityType* type = DensityTypeListRow(typeIndex);
    return {replications != 0, !type || type->usesK};
}

int DensityDependenceIndex(std::uint8_t ddType) { return DensityTypeListIndex(ddType); }

std::uint8_t StoredDensityDependence(std::uint8_t oldType, int index) { return DensityTypeListCode(oldType, index); }

bool PopulationInputsDiffer(const PopulationRecord& a, const PopulationRecord& b)
{
    return a.XText != b.XText || a.YText != b.YText || a.InitialAbundanceText != b.InitialAbundanceText ||
           a.SurvivalText != b.SurvivalText || a.DDType != b.DDType || a.GrowthRateText != b.GrowthRateText ||
           a.CarryingCapacityText != b.CarryingCapacityText || a.StdDevOfRText != b.StdDevOfRText ||
           a.TrendInKText != b.TrendInKText || a.SpareText != b.SpareText;
}

bool PopulationListDiffers(const TMultiModel& model, const std::vector<PopulationRecord>& list)
{
    // `list` counts from 0 and the model's populations from 1. Names are compared here but not in
    // PopulationInputsDiffer, so a rename alone makes the list differ without marking the inputs
    // changed.
    if (static_cast<int>(list.size()) != model.PopCount)
        return true;
    for (int i = 1; i <= model.PopCount; ++i) {
        const PopulationRecord& entry = list[static_cast<std::size_t>(i - 1)];
        if (entry.Name != model.Populations[i].Name || PopulationInputsDiffer(entry, model.Populations[i]))
            return true;
    }
    return false;
}

void ValidatePopulations(TMultiModel& model, const std::vector<PopulationRecord>& list)
{
    const int oldCount = model.PopCount;
    // Entries beyond MaxPops are dropped. `keep` is the number of populations whose matrix rows
    // and abundances stay as they were, e.g. old 5 and new 3 gives 3.
    const int newCount = std::min<int>(static_cast<int>(list.size()), model.MaxPops);
    const int keep = std::min(oldCount, newCount);

    ClearBeyond(model.DispersalMatrix, keep);
    ClearBeyond(model.CorrelationMatrix, keep);
    for (int i = keep + 1; i <= model.InitialAbundance.Count(); ++i) model.InitialAbundance[i] = 0;

    // With any populations left, the matrices are marked as neither current nor from the distance
    // functions.
    if (newCount > 0) {
        model.DispersalUpToDate = false;
        model.CorrelationUpToDate = false;
        model.DispersalFromFunction = false;
        model.CorrelationFromFunction = false;
    }

    // Fewer or more populations change what a run does even when every
    // remaining record stays as it was (the last one deleted).
    if (newCount != oldCount) model.InputsChanged = true;
    model.PopCount = static_cast<std::uint8_t>(newCount);
    for (int i = 1; i <= newCount; ++i) {
        const PopulationRecord& edited = list[static_cast<std::size_t>(i - 1)];
        if (PopulationInputsDiffer(edited, model.Populations[i])) model.InputsChanged = true;
        model.Populations[i] = edited;
    }

    // The input check runs on the committed records before the distance matrices are updated.
    ValidateInput(model);
    UpdateDistanceMatrices(model);
}

}  // namespace multi
