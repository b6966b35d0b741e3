#include "core/numeric_edit_rules.h"
#include "support/marked_state.h"

#include <gtest/gtest.h>

namespace {

std::string Show(const TNumericEditState& st)
{
    std::string out = st.text;
    out.insert(st.caret, 1, '|');
    return out;
}

constexpr char kDel = '\x7f';  // the Delete key in the tables below

TNumericEditState Keys(TNumericEditState st, const std::string& keys, const TNumericEditSettings& s)
{
    for (const char k : keys)
        st = k == kDel ? NumericDeleteKey(st, s) : NumericKeyPress(st, k, s);
    return st;
}

struct KeyCase {
    const char* start;
    const char* keys;
    const char* expected;
    int decimals = 2;
};

TEST(NumericEditRules, KeysFollowTheLayoutRules)
{
    const KeyCase cases[] = {
        // Decimals: a deleted one lets the later ones move left.
        {"1.|25", "\x7f", "1.|50"},
        {"1.2|5", "\b", "1.|50"},
        // The only integer digit becomes zero; other integer digits go.
        {"|5.25", "\x7f", "0|.25"},
        {"5|.25", "\b", "0|.25"},
        {"-5|.25", "\b", "-0|.25"},
        {"12|3.25", "\b", "1|3.25"},
        // The separator is never deleted: the caret jumps over it.
        {"1|.25", "\x7f", "1.|25"},
        {"1.|25", "\b", "1|.25"},
        // Nothing at the ends.
        {"|1.25", "\b", "|1.25"},
        {"1.25|", "\x7f", "1.25|"},
        // The sign key toggles and the caret keeps its place among the digits.
        {"1|2.50", "-", "-1|2.50"},
        {"-1|2.50", "-", "1|2.50"},
        {"|-3.00", "\b", "|3.00"},
        // Digits: the leading zero is replaced, the integer part grows from the
        // right, decimals are overwritten, nothing after the last decimal.
        {"|0.00", "1", "1|.00"},
        {"-|0.00", "7", "-7|.00"},
        {"|-0.00", "7", "-7|.00"},
        {"1|.00", "23", "123|.00"},
        {"12.|00", "5", "12.5|0"},
        // A digit after the last decimal is a number with more decimals: the
        // text leaves the layout and keeps it.
        {"12.50|", "9", "12.509|"},
        {"|12.00", "9", "9|2.00"},
        // The separator jumps to the first decimal.
        {"12|3.45", ".", "123.|45"},
        {"12|3.45", ".9", "123.9|5"},
        // Characters the layout cannot take are kept as typed (the zeros the
        // mask padded behind the caret go): the text is read as a whole.
        {"1|.00", "a +", "1a +|"},
        {"|0.00", "1e-3", "1e-3|"},
        {"|0.00", "-5abc", "-5abc|"},
        {"1.2|5", "x", "1.2x|5"},
        // Once out of the layout the text is edited as plain text: "-" is a
        // character, Backspace removes one, and back in the layout the
        // calculator rules hold again.
        {"1e|", "-\b\b5", "15|.00"},
        // A comma is the decimal separator too: it never joins the digits.
        // Typed after the integer part while no decimal shows but the
        // mask's zeros, it stays as typed, for the text to be read as a
        // whole ("1,500" may have a thousands comma); the mask's zero in
        // front of it goes, a typed one stays.
        {"|0.00", "0,5", "0,5|"},
        {"|0.00", ",5", ",5|"},
        {"|0.00", "1,500", "1,500|"},
        {"-1|.00", ",5", "-1,5|"},
        {"1,5|", "-", "-1,5|"},
        {"-1,5|", "-", "1,5|"},
        {"1,|5", "", "1|5"},
        {"12|3.45", ",9", "123.9|5"},
        {"12|.45", ",9", "12.9|5"},
        {"1[2.3]4", ",", "12.|34"},
        // Selections: deleted and the layout rebuilt (integer at least "0",
        // separator kept, decimals padded).
        {"[1.25]", "\b", "0|.00"},
        {"[1.25]", "\x7f", "0|.00"},
        {"[-1.25]", "7", "7|.00"},
        {"1.[25]", "\b", "1.|00"},
        {"[5].25", "\x7f", "0|.25"},
        {"1[.2]5", "\b", "1|.50"},
        {"1[2.]50", "3", "13|.50"},
        {"1[2.3]4", ".", "12.|34"},
        // No decimals: either separator is kept as typed, for the field to
        // refuse the fraction; digits are inserted.
        {"1|2", ".", "1.|2", 0},
        {"1|2", ",5", "1,5|2", 0},
        {"[12]", ",7", ",7|", 0},
        {"12|", ".7", "12.7|", 0},
        {"|0", "42", "42|", 0},
        {"1|2", "5", "15|2", 0},
        {"1|", "\b", "0|", 0},
        {"[123]", "\b", "0|", 0},
    };
    for (const auto& c : cases) {
        TNumericEditSettings s;
        s.decimals = c.decimals;
        EXPECT_EQ(Show(Keys(MarkedState(c.start), c.keys, s)), c.expected)
            << "start " << c.start << " keys \"" << c.keys << "\"";
    }
}

// A decimal mark, wherever the caret or a selection is, moves the caret to
// the first decimal; no digit typed or selected is lost.
TEST(NumericEditRules, ADecimalMarkMovesTheCaretToTheFirstDecimalWhereverItIs)
{
    const KeyCase cases[] = {
        // The caret in the whole part, at its end, among the decimals, after
        // the last one.
        {"1|2.50", ".", "12.|50"},
        {"12|.50", ".7", "12.7|0"},
        {"1.50|00", ".", "1.|5000", 4},
        {"1.5000|", ".7", "1.7|000", 4},
        {"|0.00", "2.5.5", "2.5|0"},
        // A comma before the decimals does the same; among them it is a
        // second decimal mark, kept as typed for the field to refuse:
        // "1.234,5" is no number, never 1.5234.
        {"12|.75", ",5", "12.5|5"},
        {"|0.0000", "1.234,5", "1.234,5|", 4},
        // A selection, among the decimals or in the whole part, stays.
        {"1.50[00]", ".", "1.|5000", 4},
        {"0.00[10]", ".", "0.|0010", 4},
        {"[12].50", ".", "12.|50"},
        {"1[2.5]0", ".", "12.|50"},
        // A field for whole numbers: the mark goes in at the caret or in
        // front of the selected part, which stays, for the field to refuse
        // as no whole number.
        {"[20]00", ".", ".|2000", 0},
        {"2[00]0", ",", "2,|000", 0},
        // A text kept as typed: the caret moves to the decimals of a number
        // that has that mark; in one without, the mark goes in, so that
        // "1,234.5" is no number, never 1.5234.
        {"2.5e3|", ".", "2.|5e3"},
        {"1|e-3", ".", "1.|e-3"},
        {"|0.00", "1,234.5", "1,234.5|"},
        // The whole text selected is a fresh entry.
        {"[1.50]", ".5", "0.5|0"},
    };
    for (const auto& c : cases) {
        TNumericEditSettings s;
        s.decimals = c.decimals;
        EXPECT_EQ(Show(Keys(MarkedState(c.start), c.keys, s)), c.expected)
            << "start " << c.start << " keys \"" << c.keys << "\"";
    }
}

TEST(NumericEditRules, PasteGoesThroughTheKeyRules)
{
    const TNumericEditSettings s;
    const struct {
        const char* start;
        const char* pasted;
        const char* expected;
    } cases[] = {
        {"[0.00]", "12a.3x4", "12a.3x4|"},
        {"|0.00", "12a.3x4", "12a.3x4|"},
        {"[9.99]", "-5", "-5|.00"},
        {"[9.99]", "1,234.5", "1234.5|0"},  // commas group where a point is the separator
        {"[9.99]", "1.234,5", "1234,5|"},   // the same number the other way round
        {"[9.99]", " 42\r\n", "42|.00"},   // blanks and line ends around it go
        {"[9.99]", "0,25", "0,25|"},        // read as a whole by the edit
        {"[9.99]", "3.14159", "3.14159|"},
        {"[9.99]", "1e-3", "1e-3|"},
        // A number pasted into a field that shows 0 is that number, wherever
        // the caret stands.
        {"0.00|", "42", "42|.00"},
        {"1|.50", "2", "12|.50"},
        // A paste of several lines or with a control character in it is
        // refused as a whole: nothing changes.
        {"5|.00", "\b\r\n1", "5|.00"},
        {"[5.00]", "0.5\t3", "5.00|"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Show(NumericPaste(MarkedState(c.start), c.pasted, s)), c.expected) << c.pasted;

    // Without decimals a pasted fraction stays as pasted, for the field to
    // refuse, never run together into a whole number.
    TNumericEditSettings whole;
    whole.decimals = 0;
    for (const char* pasted : {"2.5", "0,5", "1000,5"})
        EXPECT_EQ(Show(NumericPaste(MarkedState("[7]"), pasted, whole)), std::string(pasted) + "|") << pasted;
    EXPECT_EQ(Show(NumericPaste(MarkedState("[7]"), "25", whole)), "25|");
}

TEST(NumericEditRules, LimitsAndForeignTexts)
{
    TNumericEditSettings s;
    // The integer part grows without limit: a number too long for the field
    // is refused by its range, never cut.
    EXPECT_EQ(Show(Keys(MarkedState("|0.00"), "123456789012345", s)), "123456789012345|.00");

    // A text set from outside that breaks the layout is rebuilt before a key.
    EXPECT_EQ(Show(NumericKeyPress(MarkedState("|"), '4', s)), "4|.00");
    EXPECT_EQ(Show(NumericKeyPress(MarkedState("1.5|"), '\b', s)), "1.|00");

    // A locale that writes a comma.
    s.separator = ',';
    EXPECT_EQ(Show(Keys(MarkedState("|0,00"), "3,5.", s)), "3,|50");  // "." is a decimal mark too

    // Read-only: nothing changes.
    s.readOnly = true;
    EXPECT_EQ(Show(Keys(MarkedState("1|,00"), "5\b\x7f", s)), "1|,00");
    EXPECT_EQ(Show(NumericPaste(MarkedState("1|,00"), "7", s)), "1|,00");
}

TEST(NumericEditRules, FormatParseAndRange)
{
    EXPECT_EQ(FormatNumericValue(1.255, 2, '.'), "1.25");  // nearest binary value is below
    EXPECT_EQ(FormatNumericValue(-3.5, 0, '.'), "-4");
    EXPECT_EQ(FormatNumericValue(-0.001, 2, ','), "0,00");
    EXPECT_EQ(FormatNumericValue(2.5, 12, '.'), "2.500000000");  // at most 9 decimals
    EXPECT_EQ(ClampDecimals(-1), 0);

    EXPECT_EQ(ParseNumericText("-12,50", ','), -12.5);
    EXPECT_EQ(ParseNumericText("7", '.'), 7.0);
    for (const char* bad : {"", "-", ".", "1.2.3", "1-2", "1e5", " 1", "--1"})
        EXPECT_FALSE(ParseNumericText(bad, '.').has_value()) << bad;

    EXPECT_TRUE(NumericValueInRange(1e9, 0, 0));
    EXPECT_TRUE(NumericValueInRange(-1, -1, 1));
    EXPECT_FALSE(NumericValueInRange(1.01, -1, 1));
}

}  // namespace

TEST(NumericEditRules, ExactDecimalsShowAStoredValueAsItIs)
{
    const struct {
        double value;
        int decimals, exact;
    } cases[] = {
        {1.8, 4, 4}, {-0.5, 0, 1}, {0.12345, 3, 5}, {2.5, 0, 1}, {1e-12, 2, 2}, {0.1 + 0.2, 2, 2}, {7, 0, 0},
        {0.1234567891234, 3, 3},  // more than 9 decimals: left as given
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExactDecimals(c.value, c.decimals), c.exact) << c.value;
}
