/*
 * Looks up density-type table rows by file code and maps stored codes to and from positions in the
 * type lists. List positions count only the rows without an Allee effect, so a stored code finds
 * its entry through its growth form, and choosing a population's current entry keeps its Allee
 * code.
 */
#include "sim/density_types.h"

const TDensityType* FindDensityTypeCode(const std::string& code)
{
    for (const TDensityType& t : kDensityTypes)
        if (code == t.code) return &t;
    return nullptr;
}

int DensityTypeListSize()
{
    int count = 0;
    for (const TDensityType& t : kDensityTypes)
        if (!t.allee) ++count;
    return count;
}

const TDensityType* DensityTypeListRow(int index)
{
    if (index < 0) return nullptr;
    for (const TDensityType& t : kDensityTypes)
        if (!t.allee && index-- == 0) return &t;
    return nullptr;
}

int DensityTypeListIndex(std::uint8_t code)
{
    const TDensityType* type = FindDensityType(code);
    if (!type) return -1;
    int index = 0;
    for (const TDensityType& t : kDensityTypes) {
        if (t.allee) continue;
        if (t.form == type->form) return index;
        ++index;
    }
    return -1;
}

std::uint8_t DensityTypeListCode(std::uint8_t oldCode, int index)
{
    const TDensityType* type = DensityTypeListRow(index);
    // Example: oldCode 5 (LA) with index 1 finds list index 1, so LA is kept; index 2 gives BH's
    // code 2, and index -1 finds no row and keeps 5.
    if (!type || index == DensityTypeListIndex(oldCode)) return oldCode;
    return DensityTypeCode(type->type);
}

const TDensityType& DensityTypeFormRow(std::uint8_t code)
{
    if (const TDensityType* type = FindDensityType(code))
        for (const TDensityType& t : kDensityTypes)
            if (!t.allee && t.form == type->form) return t;
    // Reached only for a code no type has, since every form in the table has a row without an
    // Allee effect.
    return *FindDensityType(DDType::EX);
}

std::string DensityDependenceTypeName(int code)
{
    if (code < 0 || code >= static_cast<int>(kDensityTypeCount)) return {};
    return kDensityTypes[static_cast<std::size_t>(code)].summaryName;
}
