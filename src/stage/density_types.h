#pragma once
// The density-dependence settings the engine's numeric routines need; the
// types themselves are in the shared table.

#include "sim/density_types.h"

#include <cstdint>

// Which vital rates density dependence acts on.
enum class DDAffects : std::uint8_t { AllVitalRates = 0, Fecundities = 1, Survivals = 2 };

// The code a model holds for it (Info.ddaffects).
inline constexpr std::uint8_t DDAffectsCode(DDAffects affects) { return static_cast<std::uint8_t>(affects); }

// Whether density dependence scales row `row` (one-based) of a stage matrix.
inline bool AffectsRow(DDAffects affects, int row)
{
    // Every value listed, so that a value added later stops the build here;
    // a code outside the enumeration scales every row, as all vital rates do.
    switch (affects) {
    case DDAffects::AllVitalRates: return true;
    case DDAffects::Fecundities: return row == 1;
    case DDAffects::Survivals: return row >= 2;
    }
    return true;
}
