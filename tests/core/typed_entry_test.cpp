// Editing and reading together: a field as it stands (its text, caret and
// selection), what a person does to it (keys typed one by one, or a paste),
// and what the field then holds once it is left: the number, or the refusal
// the person is told, with its message. The fields are set up as the
// windows set them up; a numeric edit runs the calculator rules, a grid's
// number cell and a spin edit take each key as it is, and all three read a
// paste with the one paste rule.

#include "core/number_cell_rules.h"
#include "core/numeric_edit_rules.h"
#include "core/typed_number.h"
#include "support/marked_state.h"

#include <gtest/gtest.h>

#include <string>

namespace {

enum class TKind { Edit, Cell, Spin };

struct TField {
    const char* name;
    TKind kind;
    int decimals = 0;  // an edit's
    double minValue = 0;
    double maxValue = 0;  // equal limits: no range
    int cellDecimals = -1;  // the decimals a cell takes (negative: any)
    bool single = false;    // a cell held in single precision
};

const TField kMonovaraR{"Growth rate (R)", TKind::Edit, 4, 0, 100};
const TField kProportion{"Proportion of individuals", TKind::Edit, 4, 0, 1};
const TField kRmax{"Maximum growth rate (Rmax)", TKind::Edit, 4, 1, 100};
const TField kK{"Carrying capacity (K)", TKind::Edit, 0, 0, 2147483647};
const TField kYMaximum{"Y-Axis Maximum", TKind::Edit, 2, 0, 0};
const TField kDistance{"Average distance", TKind::Edit, 2, 0, 0};
const TField kShift{"Shift", TKind::Edit, 2, 0, 0};
const TField kStageMatrix{"Stage Matrix", TKind::Cell, 0, 0, 350, 6, true};
const TField kStdDevMatrix{"Standard Deviation Matrix", TKind::Cell, 0, 0, 2147483647, 6, true};
const TField kAbundances{"Initial Abundances", TKind::Cell, 0, 0, 2147483647, 3};
const TField kReplications{"Replications", TKind::Spin, 0, 0, 1000};

// What the person did: keys typed one by one, or one paste.
struct TAction {
    bool paste;
    std::string text;
};
TAction Keys(std::string keys) { return {false, std::move(keys)}; }
TAction Paste(std::string text) { return {true, std::move(text)}; }

// "held 0.5" or the message the person is told.
std::string Held(double value) { return "held " + std::to_string(value); }
const std::string kRange = "out of range";  // each field words its own range message

// One character of UTF-8 text at `at`: one to four bytes.
std::string CharAt(const std::string& text, std::size_t at)
{
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        ++end;
    return text.substr(at, end - at);
}

// A line edit's plain typing, as a cell's editor and a spin edit do it.
void InsertPlain(TNumericEditState& st, const std::string& text)
{
    if (st.selLength > 0) {
        st.text.erase(st.selStart, st.selLength);
        st.caret = st.selStart;
        st.selLength = 0;
    }
    st.text.insert(st.caret, text);
    st.caret += static_cast<int>(text.size());
}

std::string Outcome(const TField& f, const std::string& start, const TAction& action)
{
    TNumericEditState st = MarkedState(start);
    TNumericEditSettings settings;
    settings.decimals = f.decimals;
    if (action.paste) {
        const TPastedNumber paste = PastedNumber(action.text);
        if (!paste.Accepted())
            return NumberRefusalMessage(paste.refusal, f.name, paste.text);
        if (f.kind == TKind::Edit)
            st = NumericPaste(st, action.text, settings);
        else
            InsertPlain(st, paste.text);
    } else {
        for (std::size_t i = 0; i < action.text.size();) {
            const std::string key = CharAt(action.text, i);
            i += key.size();
            if (f.kind == TKind::Edit)
                st = NumericTypeKey(st, key, settings);
            else
                InsertPlain(st, key);
        }
    }
    if (f.kind == TKind::Cell) {
        const TTypedNumber reading = NumberCellReading(st.text, f.maxValue, f.cellDecimals, f.single);
        if (reading.Accepted())
            return Held(reading.value);
        return reading.refusal == TNumberRefusal::OutOfRange
                   ? kRange
                   : NumberCellRefusal(st.text, f.maxValue, f.name, f.cellDecimals, f.single);
    }
    TNumberField field;
    field.whole = f.decimals == 0;
    field.minValue = f.minValue;
    field.maxValue = f.maxValue;
    field.maxDecimals = f.kind == TKind::Edit ? 9 : -1;
    const TTypedNumber reading = ReadTypedNumber(st.text, field);
    if (reading.Accepted())
        return Held(reading.value);
    if (reading.refusal == TNumberRefusal::OutOfRange)
        return kRange;
    return NumberRefusalMessage(reading.refusal, f.name, st.text);
}

// The refusal of a text that is no number: the text quoted, then what the
// quote notes of it (codes, a length) in brackets.
std::string NotANumber(const TField& f, const std::string& quoted, const std::string& notes = "")
{
    return std::string(f.name) + ": \"" + quoted + "\"" + (notes.empty() ? "" : " (" + notes + ")") +
           " is not a number.";
}

// "<field>: "1,500" reads two ways, as 1.5 or as 1500. ...".
std::string TwoWays(const TField& f, const std::string& typed, const std::string& decimal, const std::string& grouped)
{
    return std::string(f.name) + ": \"" + typed + "\" reads two ways, as " + decimal + " or as " + grouped +
           ". Please type a point as the decimal mark (" + decimal + "), or the number without a comma (" + grouped +
           ").";
}

// "<field>: "<typed>" has more digits than the model keeps ...; it would be held as ...".
std::string NotKept(const TField& f, const std::string& typed, const std::string& held)
{
    return std::string(f.name) + ": \"" + typed +
           "\" has more digits than the model keeps (about 7 significant digits); it would be held as " + held + ".";
}

}  // namespace

TEST(TypedEntry, WhatIsTypedOrPastedIsHeldOrRefusedWithItsMessage)
{
    const std::string twoWays = std::string(kRmax.name) +
                                ": \"1,500\" reads two ways, as 1.5 or as 1500. Please type a point as the decimal "
                                "mark (1.5), or the number without a comma (1500).";
    const std::string hundredThousandDigits(100000, '7');
    std::string longPaste = hundredThousandDigits;
    longPaste[50000] = '\t';
    const struct {
        const TField& field;
        const char* start;
        TAction action;
        std::string outcome;
    } rows[] = {
        // A whole selection (Ctrl+A, or Tab into the field) is a fresh
        // entry: the first key replaces it, whatever key it is.
        {kMonovaraR, "[5.0000]", Keys(".5"), Held(0.5)},
        {kMonovaraR, "[1.5500]", Keys(".5"), Held(0.5)},
        {kShift, "[5.00]", Keys(".5"), Held(0.5)},
        {kShift, "[1.55]", Keys(".5"), Held(0.5)},
        {kProportion, "[0.0500]", Keys(".5"), Held(0.5)},
        {kProportion, "[0.0010]", Keys(".3"), Held(0.3)},
        {kRmax, "[1.0000]", Keys("1.5"), Held(1.5)},
        {kYMaximum, "[22188.69]", Keys(".5"), Held(0.5)},
        {kDistance, "[10.00]", Keys(".5"), Held(0.5)},
        {kShift, "[3.25]", Keys("-5"), Held(-5)},
        {kShift, "[3.25]", Keys("5-"), Held(-5)},  // the minus key changes the sign wherever typed
        {kK, "[100]", Keys("+5"), Held(5)},
        {kK, "[100]", Keys(" 5 "), Held(5)},
        {kK, "[100]", Keys("1e3"), Held(1000)},
        {kShift, "[3.25]", Keys("2"), Held(2)},
        // A partial selection: the separator collapses it, any other key
        // deletes it; elsewhere the calculator layout holds.
        {kShift, "1[2.3]4", Keys(".9"), Held(12.94)},
        {kShift, "1[2.]50", Keys("3"), Held(13.5)},
        {kShift, "1[2]|.50", Keys("7"), Held(17.5)},
        {kShift, "5.00|", Keys("\b\b"), Held(5)},
        {kShift, "1|.50", Keys("."), Held(1.5)},
        {kShift, "12.|50", Keys("7"), Held(12.7)},
        // A refusal quotes what was typed: no mask zero in front of it, the
        // characters as typed; digits of other scripts are no digits.
        {kK, "[0]", Keys("abc"), NotANumber(kK, "abc")},
        // A zero typed is the person's, not the mask's: it stays in front.
        {kK, "[100]", Keys("0x10"), NotANumber(kK, "0x10")},
        {kShift, "[3.25]", Keys("0+5"), NotANumber(kShift, "0+5")},
        {kK, "[100]", Keys("5\bx"), NotANumber(kK, "x")},
        {kShift, "[0.00]", Keys("x1"), NotANumber(kShift, "x1")},
        {kK, "[100]", Keys("５"), NotANumber(kK, "５", "U+FF15")},
        {kK, "[100]", Keys("٣"), NotANumber(kK, "٣", "U+0663")},
        {kStageMatrix, "[0.2]", Keys("٣"), NotANumber(kStageMatrix, "٣", "U+0663")},
        {kReplications, "[10]", Keys("５"), NotANumber(kReplications, "５", "U+FF15")},
        // A second point moves the caret back to the first decimal, as the
        // first did: the 3 takes the place of the 2.
        {kShift, "[1.00]", Keys("1.2.3"), Held(1.3)},
        // A paste is one piece: blanks and one final line end around it go;
        // a tab or a line break inside is several cells, refused.
        {kRmax, "[1.0000]", Paste("1.2\t3"), NotANumber(kRmax, "1.2\t3")},
        {kProportion, "[0.0500]", Paste("0.5\t3"), NotANumber(kProportion, "0.5\t3")},
        {kK, "[100]", Paste("1\n2"), NotANumber(kK, "1\n2")},
        {kStageMatrix, "[0.2]", Paste("0.5\t3"), NotANumber(kStageMatrix, "0.5\t3")},
        {kAbundances, "[10]", Paste("1\n2"), NotANumber(kAbundances, "1\n2")},
        {kAbundances, "[10]", Paste("1\r\n2\r\n"), NotANumber(kAbundances, "1\r\n2")},
        {kReplications, "[10]", Paste("5\t6"), NotANumber(kReplications, "5\t6")},
        {kShift, "[1.00]", Paste("\t5"), NotANumber(kShift, "\t5")},
        {kShift, "[1.00]", Paste("5\n\n"), NotANumber(kShift, "5\n")},
        {kShift, "[1.00]", Paste(" 0.5\r\n"), Held(0.5)},
        {kStageMatrix, "[0.2]", Paste("0.25\n"), Held(0.25)},
        {kReplications, "[10]", Paste(" 50 \n"), Held(50)},
        {kShift, "[1.00]", Paste("+5"), Held(5)},
        {kShift, "1|.50", Paste("2"), Held(12.5)},
        {kShift, "0.00|", Paste("42"), Held(42)},  // into a field that shows 0: the number pasted
        {kK, "[100]", Paste(hundredThousandDigits), kRange},
        {kProportion, "[0.0500]", Paste("1,234.5"), kRange},  // read one way only: 1234.5
        // A number that reads two ways is refused, saying so.
        {kRmax, "[1.0000]", Paste("1,500"), twoWays},
        {kStageMatrix, "[0.2]", Paste("1,500"), std::string(kStageMatrix.name) +
                                                   ": \"1,500\" reads two ways, as 1.5 or as 1500. Please type a "
                                                   "point as the decimal mark (1.5), or the number without a "
                                                   "comma (1500)."},
        {kReplications, "[10]", Keys("1,000"),
         std::string(kReplications.name) + ": \"1,000\" reads two ways, as 1 or as 1000. Please type a point as "
                                            "the decimal mark (1), or the number without a comma (1000)."},
        {kShift, "[1.00]", Paste("0,5"), Held(0.5)},
        {kShift, "[1.00]", Paste("12,75"), Held(12.75)},
        {kShift, "[1.00]", Paste("1234,567"), Held(1234.567)},
        {kStageMatrix, "[0.2]", Keys("0,5"), Held(0.5)},
        // What a refusal quotes: a character that looks like another (a
        // decimal mark, a minus, a blank of another script) named by its
        // code after the quote, once; a long text by its first 40
        // characters, "…" and its length.
        {kStageMatrix, "[0.2]", Paste("1٫5"), NotANumber(kStageMatrix, "1٫5", "U+066B")},
        {kReplications, "[10]", Keys("1٫5"), NotANumber(kReplications, "1٫5", "U+066B")},
        {kStageMatrix, "[0.2]", Paste("−1\u00A0000\u00A0000"),
         NotANumber(kStageMatrix, "−1\u00A0000\u00A0000", "U+2212, U+00A0")},
        {kReplications, "[10]", Keys("1 000"), NotANumber(kReplications, "1 000")},
        {kProportion, "[0.0500]", Paste(longPaste),
         NotANumber(kProportion, std::string(40, '7') + "…", "100000 characters")},
        {kStageMatrix, "[0.2]", Paste("−" + longPaste),
         NotANumber(kStageMatrix, "−" + std::string(39, '7') + "…", "U+2212; 100001 characters")},
        // Typed key by key, a comma is read as the same text pasted: in a
        // field with decimals, where no decimal was typed yet, it stays as
        // typed; in a whole-number field, a cell and a spin edit it is a key
        // like any other. Never 1.5 for a thousands comma.
        {kShift, "[1.00]", Keys("1,500"), TwoWays(kShift, "1,500", "1.5", "1500")},
        {kRmax, "[1.0000]", Keys("1,500"), twoWays},
        {kRmax, "[1.0000]", Keys("12,345"), TwoWays(kRmax, "12,345", "12.345", "12345")},
        {kMonovaraR, "[1.1200]", Keys("1,000"), TwoWays(kMonovaraR, "1,000", "1", "1000")},
        {kShift, "[1.00]", Keys("-1,500"), TwoWays(kShift, "-1,500", "-1.5", "-1500")},
        {kK, "[2000]", Keys("1,500"), TwoWays(kK, "1,500", "1.5", "1500")},
        {kK, "[2000]", Keys("12,345"), TwoWays(kK, "12,345", "12.345", "12345")},
        {kStageMatrix, "[0.2]", Keys("1,500"), TwoWays(kStageMatrix, "1,500", "1.5", "1500")},
        {kAbundances, "[10]", Keys("12,345"), TwoWays(kAbundances, "12,345", "12.345", "12345")},
        {kAbundances, "[10]", Keys("1,000"), TwoWays(kAbundances, "1,000", "1", "1000")},
        {kReplications, "[10]", Keys("1,500"), TwoWays(kReplications, "1,500", "1.5", "1500")},
        {kRmax, "[1.0000]", Keys("1,5"), Held(1.5)},
        {kShift, "[1.00]", Keys("0,5"), Held(0.5)},
        {kShift, "[1.00]", Keys(",5"), Held(0.5)},
        {kMonovaraR, "[1.1200]", Keys("12,75"), Held(12.75)},
        {kShift, "[1.00]", Keys("1,5-"), Held(-1.5)},  // the minus key still changes the sign
        {kShift, "[1.00]", Keys("1,57"), Held(17)},
        {kStageMatrix, "[0.2]", Keys("1,5"), Held(1.5)},
        {kAbundances, "[10]", Keys("12,75"), Held(12.75)},
        {kK, "[2000]", Keys("1,5"), std::string(kK.name) + ": \"1,5\"; the field takes whole numbers only."},
        {kReplications, "[10]", Keys("1,5"), std::string(kReplications.name) + ": \"1,5\"; the field takes whole numbers only."},
        // Where decimals show that were typed or kept, a comma moves the
        // caret to them, as the point does.
        {kShift, "12|.75", Keys(",5"), Held(12.55)},
        {kShift, "1|.50", Keys(","), Held(1.5)},
        // A minus on a fresh zero, or on a zero typed, is zero, never -0.
        {kK, "[2000]", Keys("-"), Held(0)},
        {kK, "[5]", Keys("-"), Held(0)},
        {kShift, "[3.25]", Keys("-"), Held(0)},
        {kMonovaraR, "0.0000|", Keys("-"), Held(0)},
        {kShift, "[3.25]", Keys("-0,0"), Held(0)},
        {kStageMatrix, "[0.2]", Keys("-0"), Held(0)},
        {kAbundances, "[10]", Keys("-0.0"), Held(0)},
        {kReplications, "[10]", Keys("-0"), Held(0)},
        // A matrix cell is held in single precision: it takes a number a
        // single still is, to the digits typed, and refuses one that would
        // be held as another.
        {kStageMatrix, "[0.2]", Keys("15.999999"), Held(15.999999)},
        {kStageMatrix, "[0.2]", Keys("0.123457"), Held(0.123457)},
        {kStageMatrix, "[0.2]", Keys("20,3"), Held(20.3)},
        {kStageMatrix, "[0.2]", Keys("99.99999"), Held(99.99999)},
        {kStageMatrix, "[0.2]", Keys("350"), Held(350)},
        {kStageMatrix, "[0.2]", Keys("99.999999"), NotKept(kStageMatrix, "99.999999", "100")},
        {kStageMatrix, "[0.2]", Keys("16.000001"), NotKept(kStageMatrix, "16.000001", "16.000002")},
        {kStageMatrix, "[0.2]", Keys("1e-7"), std::string(kStageMatrix.name) + ": \"1e-7\"; the field takes at most 6 decimals."},
        {kStdDevMatrix, "[0.2]", Keys("1234567.5"), Held(1234567.5)},
        {kStdDevMatrix, "[0.2]", Keys("16777217"), NotKept(kStdDevMatrix, "16777217", "16777216")},
        {kStdDevMatrix, "[0.2]", Keys("2147483647"), NotKept(kStdDevMatrix, "2147483647", "2147483648")},
        // Initial abundances are held in double precision: all 3 decimals.
        {kAbundances, "[10]", Keys("16777217.125"), Held(16777217.125)},
        {kAbundances, "[10]", Keys("2147483646.999"), Held(2147483646.999)},
    };
    for (const auto& r : rows) {
        const std::string shown = r.action.text.size() > 20 ? r.action.text.substr(0, 20) + "..." : r.action.text;
        EXPECT_EQ(Outcome(r.field, r.start, r.action), r.outcome)
            << r.field.name << " " << r.start << (r.action.paste ? " paste \"" : " keys \"") << shown << '"';
    }
}
