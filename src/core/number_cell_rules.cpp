/*
 * Adapts the shared number-field rules to grid cells. Each call builds a TNumberField with minimum
 * 0 from its arguments and reads it with ReadTypedNumber. The value and the refusal text both come
 * from that one reading, so a cell is accepted or refused the same way wherever it is checked.
 */
#include "core/number_cell_rules.h"

#include "core/numeric_edit_rules.h"
#include "core/str_utilx.h"

#include <algorithm>
#include <cstdio>

std::optional<TNumericEditState> NumberCellDecimalMark(const TNumericEditState& state, const std::string& key)
{
    // With '.' as separator, only a point or the decimal comma passes; any other key gets none.
    if (!IsDecimalMarkKey(key, '.'))
        return std::nullopt;
    return TypedDecimalMark(state, key);
}

std::string NumberCellStoredText(const std::string& text)
{
    const std::optional<double> value = ReadNumberText(text);
    if (!value)
        return text;
    std::string stored = TrimBlanks(text);
    // A zero written with a minus, such as "-0,0", loses its sign; the check runs on the trimmed
    // text, so leading blanks cannot hide the minus.
    if (*value == 0 && !stored.empty() && stored[0] == '-')
        stored.erase(0, 1);
    std::replace(stored.begin(), stored.end(), kDecimalComma, '.');
    return stored;
}

TTypedNumber NumberCellReading(const std::string& text, double maxValue, int maxDecimals, bool single)
{
    TNumberField field;
    field.minValue = 0;
    field.maxValue = maxValue;
    field.maxDecimals = maxDecimals;
    field.single = single;
    return ReadTypedNumber(text, field);
}

std::optional<double> NumberCellValue(const std::string& text, double maxValue, int maxDecimals, bool single)
{
    const TTypedNumber reading = NumberCellReading(text, maxValue, maxDecimals, single);
    if (!reading.Accepted())
        return std::nullopt;
    return reading.value;
}

std::string NumberCellRangeMessage(double maxValue)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", maxValue);
    return std::string("Number must be between 0 and ") + buffer + ".";
}

std::string NumberCellRefusal(const std::string& text, double maxValue, const std::string& fieldName,
                              int maxDecimals, bool single)
{
    const TTypedNumber reading = NumberCellReading(text, maxValue, maxDecimals, single);
    // An emptied cell gets the range message rather than the reason ReadTypedNumber gives for it.
    if (reading.refusal == TNumberRefusal::OutOfRange || TrimBlanks(text).empty())
        return NumberCellRangeMessage(maxValue);
    return NumberRefusalMessage(reading.refusal, fieldName, text, maxDecimals);
}
