/*
 * Looks up a kind code's row in kActionKinds and derives the list text from its caption.
 */
#include "stage/action_kinds.h"

#include "stage/model_store.h"

#include <algorithm>

static_assert(kHarvest == 0 && kIntroduction == 1 && kTranslocation == 2 && kActionKinds.size() == 3,
              "kActionKinds has a row per kind code, in code order");

const TActionKindWords* ActionKindWords(std::uint8_t kind)
{
    // Codes of 3 and above have no row and give null.
    return kind < kActionKinds.size() ? &kActionKinds[kind] : nullptr;
}

std::string ActionKindListText(std::uint8_t kind)
{
    const TActionKindWords* words = ActionKindWords(kind);
    if (!words)
        return {};
    std::string text = words->caption;
    // Every '&' is removed: "Harvest/&Emigration" becomes "Harvest/Emigration".
    text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
    return text;
}
