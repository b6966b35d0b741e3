#pragma once
// The typing and range rules of the editors' number grids (matrices, initial
// abundances), free of any window code. A cell takes every key typed or
// pasted, as it is: nothing is dropped to make another number of what is
// left, and a "," stays a comma. The cell is read with the rule of every
// number field (core/typed_number.h) when it is left: a number from 0 to the
// grid's maximum ("0,5" is 0.5), or a refusal that says why ("1,500" reads
// two ways).

#include "core/numeric_edit_rules.h"
#include "core/typed_number.h"

#include <optional>
#include <string>

// A key typed into a number cell, its text, caret and selection in `state`:
// a decimal mark ("." or ",") follows the one rule of every number field
// (TypedDecimalMark: in a number with that mark the caret moves to the
// first decimal; nothing typed or selected is lost). None for any other
// key, which the cell takes as typed.
std::optional<TNumericEditState> NumberCellDecimalMark(const TNumericEditState& state, const std::string& key);

// A number cell's text as a model keeps it where it keeps the text as typed
// (a stage's weight): a decimal comma written as a point and a zero without
// a sign, so that the file holds the number the cell was read as ("0,5" is
// "0.5", "-0" is "0"). A text that is no number comes back as it is.
std::string NumberCellStoredText(const std::string& text);

// The cell's text read as a number of 0..maxValue with at most `maxDecimals`
// decimals (negative: any; a grid takes no more decimals than its model file
// keeps of the value), or why it is refused. With `single`, the model holds
// the cell's value in single precision: the cell takes only a number a
// single still is, to the digits typed (TNumberField::single).
TTypedNumber NumberCellReading(const std::string& text, double maxValue, int maxDecimals = -1, bool single = false);

// The number in a cell; none when the text is refused (an emptied cell is
// none too: a blanked value must not silently become 0).
std::optional<double> NumberCellValue(const std::string& text, double maxValue, int maxDecimals = -1,
                                      bool single = false);

// "Number must be between 0 and " + the maximum + ".", the refusal of a cell
// whose number is out of range or that was emptied.
std::string NumberCellRangeMessage(double maxValue);

// What the user is told of a refused cell of the grid `fieldName`: the range
// message above for a number out of range or an empty cell, else why the
// text is refused (NumberRefusalMessage: no number, "<fieldName> takes at
// most <maxDecimals> decimals.", or a number a single would hold as another).
std::string NumberCellRefusal(const std::string& text, double maxValue, const std::string& fieldName,
                              int maxDecimals = -1, bool single = false);
