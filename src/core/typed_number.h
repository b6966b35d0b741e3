#pragma once
// How every number field reads what a person typed or pasted: the numeric
// edits of the dialogs, the number cells of the editors' grids and the spin
// edits. The text either is exactly one number that the field can hold, or
// it is refused for one reason that the field tells the user, with the text
// left as it was typed so that it can be mended. Nothing is ever dropped to
// make another number out of what is left: "1e-3" is 0.001 or a refusal,
// never 13, and "-0.3" in a field that starts at 0 is refused, never 0.3.

#include <cstddef>
#include <optional>
#include <string>

enum class TNumberRefusal {
    None,
    NotANumber,       // letters, a second decimal mark, a lone sign, blank
    NotWhole,         // a fraction in a field for whole numbers
    OutOfRange,       // beyond the field's limits
    TooManyDecimals,  // more decimals than the field can show exactly
    ReadsTwoWays,     // "1,500": a decimal comma (1.5) or a thousands comma (1500)
    NotKeptExactly,   // held in single precision, it would be another number
};

// What a field takes.
struct TNumberField {
    bool whole = false;
    // Equal limits mean no range.
    double minValue = 0;
    double maxValue = 0;
    // The most decimals the field can show of a value without rounding it;
    // negative: no such limit (the value is kept as a number).
    int maxDecimals = -1;
    // The model holds the value in single precision (about 7 significant
    // digits): a number is taken only where a single still is that number
    // to the digits typed. 20.3 and 99.99999 are; 99.999999 would be held as
    // 100 and 16777217 as 16777216, and are refused.
    bool single = false;
};

struct TTypedNumber {
    TNumberRefusal refusal = TNumberRefusal::NotANumber;
    // The number the text reads as, also when the field refuses it (not for
    // NotANumber).
    double value = 0;
    bool Accepted() const { return refusal == TNumberRefusal::None; }
};

// The text as a number: blanks around it are ignored; an optional sign,
// digits with at most one decimal mark ("." or ",", either one, since a
// comma is the decimal key of many keyboards), at least one digit, and an
// optional exponent ("1e-3", "2.5E+4"). Nothing else: digits of other
// scripts (full-width, Arabic-Indic) are no digits here. A zero is read
// without a sign ("-0" is 0).
std::optional<double> ReadNumberText(const std::string& text);

// True for a number whose only mark is one comma after one to three digits
// (the first not 0) and before exactly three: "1,500" is 1.5 where the comma
// is the decimal mark and 1500 where it groups thousands, as an English
// spreadsheet writes it. "0,5", "12,75" and "1234,567" read one way only.
bool NumberReadsTwoWays(const std::string& text);

// The text read for `field`: the number, or why the field refuses it.
TTypedNumber ReadTypedNumber(const std::string& text, const TNumberField& field);

// The shortest plain text of `value` held in single precision, the number
// the model would hold: "20.3" for 20.3, "100" for 99.999999.
std::string SingleHeldText(double value);

// A paste, the one rule of every number field (numeric edits, grid number
// cells, spin edits). A paste is one piece of text: the blanks and one
// final line end at its ends are not part of it (a cell copied from a
// spreadsheet ends in a line end). A tab, a line break or any other control
// character left inside means several cells or lines, which are no number:
// the paste is refused as a whole, never run together into one number.
// Digit grouping goes where the text reads one way only ("1,234.5" and
// "1.234,5" give "1234.5" and "1234,5": the mark that comes once, after
// groups of three digits, is the decimal one); a paste that reads two ways
// ("1,500") is refused. Any other text comes as it is, for the field to
// take or refuse as typed text.
struct TPastedNumber {
    std::string text;  // the piece, also when refused (to quote it)
    TNumberRefusal refusal = TNumberRefusal::None;  // NotANumber or ReadsTwoWays
    bool Accepted() const { return refusal == TNumberRefusal::None; }
};
TPastedNumber PastedNumber(const std::string& pasted);

// The piece of a paste as above, its ends trimmed; none when it holds
// several cells or lines. For text fields (a name cell) as for numbers.
std::optional<std::string> PastedPiece(const std::string& pasted);

// A text as a refusal quotes it, in double quotes, UTF-8. A text longer
// than kQuotedCharacters characters shows its first kQuotedCharacters
// characters, "…" and how many characters it had: "1.2\t3…" (100000
// characters). A character that a person may not see as what it is (a
// digit of another script, a full-width form, a sign, mark or space that
// looks like an ASCII one, an invisible one) is named by its code after the
// quote, once, in the order it first comes: "1٫5" (U+066B); with a long
// text, "…" (U+2212; 100000 characters). Plain ASCII needs no code. Invalid
// UTF-8 counts byte by byte, each byte its own character.
inline constexpr std::size_t kQuotedCharacters = 40;
std::string QuotedText(const std::string& text);

// What the user is told of a refusal other than OutOfRange (each field has
// its own range message): "<field>: \"<text>\"; the field takes whole
// numbers only.", "<field>: \"<text>\" is not a number.", "<field>:
// \"<text>\"; the field takes at most <n> decimals." or, for a number that reads two ways, "<field>: \"1,500\"
// reads two ways, as 1.5 or as 1500. Please type a point as the decimal
// mark (1.5), or the number without a comma (1500).". A number a single
// cannot hold as typed: "<field>: \"99.999999\" has more digits than the
// model keeps (about 7 significant digits); it would be held as 100.". The
// text is quoted as typed, only the blanks around it left out, through
// QuotedText.
std::string NumberRefusalMessage(TNumberRefusal refusal, const std::string& fieldName, const std::string& text,
                                 int maxDecimals = 9);
