#pragma once
// The typing rules of the numeric edit, free of any window code: the edit
// hands over its text, caret and selection with each key and shows what comes
// back. The text always keeps the layout [-]integer[separator decimals]: the
// integer part has at least one digit and there are exactly `decimals` digits
// after the separator (no separator when `decimals` is 0). Keys work like on a
// calculator: digits overwrite, the integer part grows from the right, the
// number of decimals never changes. A key the layout cannot take without
// changing the number (a letter, an exponent, a second separator, a
// separator where there are no decimals, a digit after the last decimal)
// is never dropped: the text leaves the layout and keeps what was typed, as
// plain text, for the field to read with the rule of core/typed_number.h
// and to take or refuse as a whole.

#include <optional>
#include <string>

struct TNumericEditState {
    std::string text;
    int caret = 0;       // 0..text.size()
    int selStart = 0;    // the selection is [selStart, selStart + selLength)
    int selLength = 0;
    // A text that shows 0 shows the mask's zero, which no one typed, until
    // a digit is typed: "0x10" typed stays "0x10", where "+5" typed over
    // the mask's zero is "+5".
    bool maskZero = true;
};

struct TNumericEditSettings {
    int decimals = 2;      // 0..9
    char separator = '.';  // the locale's decimal separator
    bool readOnly = false;
};

// Characters the edit reacts to besides printable ones.
inline constexpr char kBackspaceKey = '\b';
// A comma typed or pasted is a decimal mark too, whatever the edit shows:
// on many keyboards it is the decimal key, and dropping it would run the
// digits together into a number ten or a hundred times too large. Typed
// where the layout shows no decimal yet, it stays in the text as typed,
// for the reading to take ("1,5") or to refuse as reading two ways
// ("1,500": 1.5, or 1500 with a thousands comma); elsewhere it moves the
// caret to the decimals as the separator does.
inline constexpr char kDecimalComma = ',';

// True for a key that is a decimal mark: ".", "," or `separator`.
bool IsDecimalMarkKey(const std::string& key, char separator);

// A decimal mark typed into a number edited as plain text (a grid cell, a
// dialog field's text kept as typed): in a number that has that mark
// already, the caret moves to the first decimal, after it; in one without,
// the mark goes in at the caret, or in front of a selected part. Nothing is
// deleted: a part of the text selected stays. A selection of the whole
// text is a fresh entry, which the mark replaces. A mark of the other kind
// stays where it is typed, so that "1,234.5" is no number, never 1.5234.
TNumericEditState TypedDecimalMark(TNumericEditState state, const std::string& key);

// Clamps a number of decimals to 0..9.
int ClampDecimals(int decimals);

// The number in the display mask: "0." and `decimals` zeros, or "0".
std::string FormatNumericValue(double value, int decimals, char separator);

// The fewest decimals, from `decimals` up to 9, with which the mask shows
// `value` exactly (its text reads back as the same number), so that a stored
// value with more digits than a field usually shows is seen as it is;
// `decimals` when even 9 do not show it.
int ExactDecimals(double value, int decimals);

// The text as a number: an optional "-", digits, and when decimals are
// allowed the separator and digits. Anything else gives no value.
std::optional<double> ParseNumericText(const std::string& text, char separator);

// True when min = max (no range) or min <= value <= max.
bool NumericValueInRange(double value, double minValue, double maxValue);

// True when the text is in the calculator layout; false for a text kept
// as typed.
bool NumericTextInLayout(const std::string& text, const TNumericEditSettings& settings);

// One typed character (digit, "-", the separator, "." or a comma, Backspace
// or any other character, which takes the text out of the layout). Returns
// the state to show. A selection of the whole text is a fresh entry: the
// key acts on the mask's zero, as on a calculator after a result ("." then
// "5" is 0.5, "-" then "5" is -5, "+5" is "+5"); a part of the text
// selected is kept by a decimal mark and deleted by any other key. The
// separator, or a point, moves the caret to the first decimal wherever the
// caret is; a comma among the decimals is a second mark (in a field without
// decimals a mark goes in at the caret, see TypedDecimalMark).
TNumericEditState NumericKeyPress(TNumericEditState state, char key, const TNumericEditSettings& settings);
// The same for one character written in UTF-8 (one or several bytes; the
// caret and selection count bytes): a character other than the keys above,
// a digit of another script among them, is kept as typed, for the field to
// refuse as no number.
TNumericEditState NumericTypeKey(TNumericEditState state, const std::string& key, const TNumericEditSettings& settings);

// The Delete key: the selection, or the character right of the caret.
TNumericEditState NumericDeleteKey(TNumericEditState state, const TNumericEditSettings& settings);

// Removes the selection and rebuilds the layout: the integer part is at least
// "0", the separator stays, the decimals are padded with zeros.
TNumericEditState NumericDeleteSelection(TNumericEditState state, const TNumericEditSettings& settings);

// Pasted text, read with the paste rule of every number field
// (PastedNumber): a paste it refuses changes nothing (the field tells why).
// Otherwise, in one step, the selection is deleted (a whole selection is a
// fresh entry) and the piece goes in at the caret: into a text that shows
// 0 it becomes the text; the result is kept in the layout where it fits,
// else as typed text. Nothing is dropped.
TNumericEditState NumericPaste(TNumericEditState state, const std::string& text, const TNumericEditSettings& settings);
