#include "core/number_cell_rules.h"
#include "support/marked_state.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

// Where a model keeps a cell's text, it keeps the number the cell was read
// as: a decimal comma as a point, a zero without a sign; text that is no
// number is left for the refusal to quote.
TEST(NumberCellRules, AStoredTextIsTheNumberTheCellWasReadAs)
{
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"0,5", "0.5"}, {" 12,75 ", "12.75"}, {"-0", "0"}, {"-0,00", "0.00"}, {"-0e5", "0e5"},
        {"2.5", "2.5"}, {"-2,5", "-2.5"},     {"1e-3", "1e-3"}, {"abc", "abc"}, {"1,2,3", "1,2,3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberCellStoredText(c.typed), c.stored) << '"' << c.typed << '"';
}

TEST(NumberCellRules, ValuesAndTheirRange)
{
    struct Case {
        const char* text;
        double maxValue;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"", 350, std::nullopt}, {"  ", 350, std::nullopt},      {"350", 350, 350.0}, {"350.5", 350, std::nullopt},
        {"0", 350, 0.0},         {".", 350, std::nullopt}, {"5.", 350, 5.0},   {"1000", 2147483647, 1000.0},
        {"2147483647", 2147483647, 2147483647.0},         {"2147483648", 2147483647, std::nullopt},
        {"-1", 350, std::nullopt}, {"abc", 350, std::nullopt},
        {"1e-3", 350, 0.001},      {"-0.3", 350, std::nullopt},  {"2.5.5", 350, std::nullopt},
        {"1.5.5", 350, std::nullopt}, {"-5abc1e3", 350, std::nullopt}, {"0.000000001", 350, 1e-9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberCellValue(c.text, c.maxValue), c.value) << '"' << c.text << "\" up to " << c.maxValue;
}

TEST(NumberCellRules, TheRefusalNamesTheMaximum)
{
    EXPECT_EQ(NumberCellRangeMessage(350), "Number must be between 0 and 350.");
    EXPECT_EQ(NumberCellRangeMessage(2147483647), "Number must be between 0 and 2147483647.");
    // A refused cell is told why: its range for a number beyond it or an
    // emptied cell, else that its text is no number, naming the grid.
    EXPECT_EQ(NumberCellRefusal("-0.3", 350, "Stage Matrix"), "Number must be between 0 and 350.");
    EXPECT_EQ(NumberCellRefusal("", 350, "Stage Matrix"), "Number must be between 0 and 350.");
    EXPECT_EQ(NumberCellRefusal("2.5.5", 350, "Stage Matrix"), "Stage Matrix: \"2.5.5\" is not a number.");
}

// A grid takes no more decimals than its model file keeps: more is refused
// with a message that says how many the grid takes, never rounded away.
TEST(NumberCellRules, ACellTakesTheDecimalsTheFileKeeps)
{
    struct Case {
        const char* text;
        int maxDecimals;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"0.123456", 6, 0.123456}, {"0.123456789", 6, std::nullopt}, {"1e-6", 6, 1e-6}, {"1e-7", 6, std::nullopt},
        {"0.1", 6, 0.1},           {"12,75", 6, 12.75},              {"10.125", 3, 10.125}, {"10.1234", 3, std::nullopt},
        {"1e-7", -1, 1e-7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberCellValue(c.text, 350, c.maxDecimals), c.value) << '"' << c.text << "\" " << c.maxDecimals;
    EXPECT_EQ(NumberCellRefusal("1e-7", 350, "Stage Matrix", 6), "Stage Matrix: \"1e-7\"; the field takes at most 6 decimals.");
    EXPECT_EQ(NumberCellRefusal("-1e-7", 350, "Stage Matrix", 6), "Number must be between 0 and 350.");
}

// A decimal mark typed into a cell follows the rule of the dialogs' number
// fields: in a number with a decimal mark the caret moves to the first
// decimal, else the mark goes in at the caret or in front of a selected
// part; nothing typed or selected is lost. Other keys are the cell's.
TEST(NumberCellRules, ADecimalMarkMovesTheCaretToTheFirstDecimal)
{
    const struct {
        const char* start;
        const char* key;
        const char* expected;
    } cases[] = {
        {"1.5000|", ".", "1.|5000"}, {"1.50[00]", ".", "1.|5000"}, {"0,00[10]", ",", "0,|0010"},
        {"12|3.45", ".", "123.|45"}, {"12|34", ".", "12.|34"},      {"12[34]", ".", "12.|34"},
        {"[2000]", ".", ".|"},       {"|", ",", ",|"},
        // A mark of the other kind stays where it is typed: "1,234.5" and
        // "1.234,5" are no numbers, never 1.5234.
        {"1,234|", ".", "1,234.|"},  {"1.234|", ",", "1.234,|"},
    };
    for (const auto& c : cases) {
        const std::optional<TNumericEditState> out = NumberCellDecimalMark(MarkedState(c.start), c.key);
        ASSERT_TRUE(out.has_value()) << c.start;
        std::string shown = out->text;
        shown.insert(out->caret, 1, '|');
        EXPECT_EQ(shown, c.expected) << c.start << " + " << c.key;
        EXPECT_EQ(out->selLength, 0) << c.start;
    }
    EXPECT_FALSE(NumberCellDecimalMark(MarkedState("1|2"), "7").has_value());
    EXPECT_FALSE(NumberCellDecimalMark(MarkedState("1|2"), "e").has_value());
}
