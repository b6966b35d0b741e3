#pragma once
// The kinds of management action and every word they are shown with: the
// input check names the kind in its messages ("Begin time for Harvest"), an
// action describes itself with the verb, and the management editor lists
// actions and offers the kinds by their caption. One row per kind, in the
// order of the kind codes of the model's records (kHarvest, kIntroduction,
// kTranslocation in stage/model_store.h).

#include <array>
#include <cstdint>
#include <string>

struct TActionKindWords {
    const char* name;     // the input check's name of the kind
    const char* verb;     // TManagementAction::GetDescription
    const char* caption;  // the editor's Type choice, "&" before its access key
};

// Translocations come only from model files: the editor has no Type choice
// for them, so their caption serves the list alone.
inline constexpr std::array<TActionKindWords, 3> kActionKinds = {{
    {"Harvest", "Harvest", "Harvest/&Emigration"},
    {"Introduction", "Introduce", "Int&roduction/Immigration"},
    {"Translocation", "Translocate", "Translocate"},
}};

// The row of a kind code; null for a code no row has.
const TActionKindWords* ActionKindWords(std::uint8_t kind);

// The kind as the editor's list shows it: the caption without its "&";
// empty for a code no row has.
std::string ActionKindListText(std::uint8_t kind);
