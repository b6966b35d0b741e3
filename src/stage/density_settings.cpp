#include "stage/density_settings.h"

#include "core/str_utilx.h"
#include "sim/density_types.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

constexpr double kTolerance = 1e-6;

// Stored texts use "." but may come from a file written elsewhere; either
// way, no number reads as 1.
double StoredNumber(const std::string& text)
{
    double value = 1;
    return ConvertNumber(text, value) ? value : 1;
}

bool Differs(double a, double b) { return std::fabs(a - b) > kTolerance; }

// The text a field's value is stored as: the stored text while it holds that
// very number, else the shortest plain decimal text that reads back as the
// value, with all the digits it has. The number-display switches play no
// part: what the file keeps never depends on what the windows show.
std::string ValueText(const std::string& stored, double value)
{
    double held = 0;
    if (ConvertNumber(stored, held) && held == value)
        return stored;
    char buffer[400];
    // Adding 0 turns -0 into 0.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value + 0.0, std::chars_format::fixed);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::to_string(value);
}

}  // namespace

TDensitySettings LoadDensitySettings(const TCoravel& model, int p)
{
    const PopulationRecord& pop = model.populations[p];
    return {pop.ddtype, StoredNumber(pop.rmaxtext), StoredNumber(pop.ktext)};
}

bool DensitySettingsChanged(const TCoravel& model, int p, const TDensitySettings& settings)
{
    const TDensitySettings stored = LoadDensitySettings(model, p);
    return settings.type != stored.type || Differs(settings.rmax, stored.rmax) || Differs(settings.k, stored.k);
}

void StoreDensitySettings(TCoravel& model, int p, const TDensitySettings& settings)
{
    const TDensitySettings stored = LoadDensitySettings(model, p);
    if (settings.type != stored.type || Differs(settings.rmax, stored.rmax))
        model.popchanged[p] = true;
    if (DensitySettingsChanged(model, p, settings))
        InputsChanged = true;
    PopulationRecord& pop = model.populations[p];
    pop.ddtype = settings.type;
    pop.rmaxtext = ValueText(pop.rmaxtext, settings.rmax);
    pop.ktext = ValueText(pop.ktext, settings.k);
}

TDensityEditEnabling DensityEditEnabling(int listIndex)
{
    const TDensityType* row = DensityTypeListRow(listIndex);
    if (!row) return {false, false};
    return {row->usesRmax, row->usesK};
}
