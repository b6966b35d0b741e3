#include "ui/numeric_edit.h"

#include <gtest/gtest.h>

#include <string>

// A numeric edit takes no more decimals than the model file keeps of its
// value: a fixed number of decimals, or what fits in a text of so many
// characters after the sign and the whole part. More is refused saying how
// many the field takes, never rounded away when the model is saved.
TEST(NumericEditKept, TheFieldTakesTheDecimalsTheFileKeeps)
{
    struct Case {
        int keptDecimals;
        int keptLength;
        const char* text;
        const char* refusal;  // empty: taken
    };
    const Case cases[] = {
        {4, 0, "0.1234", ""},
        {4, 0, "0.12345", "Proportion: \"0.12345\"; the field takes at most 4 decimals."},
        {9, 10, "1.12345678", ""},
        {9, 10, "1.123456789", "Proportion: \"1.123456789\"; the field takes at most 8 decimals."},
        {9, 10, "0.00012345", ""},
        {9, 10, "-123456.78", ""},
        {9, 10, "-123456.789", "Proportion: \"-123456.789\"; the field takes at most 2 decimals."},
        {9, 10, "-0.1234567", ""},
        {9, 10, "-0.12345678", "Proportion: \"-0.12345678\"; the field takes at most 7 decimals."},
        {9, 10, "123456789", ""},
        {3, 10, "0.5", ""},
        {3, 10, "0.0005", "Proportion: \"0.0005\"; the field takes at most 3 decimals."},
    };
    for (const Case& c : cases) {
        TFnpNumericEdit edit;
        edit.setAccessibleName("Proportion");
        edit.SetDecimals(2);
        edit.SetMinValue(-999999999);
        edit.SetMaxValue(999999999);
        edit.SetKeptDecimals(c.keptDecimals);
        edit.SetKeptLength(c.keptLength);
        edit.setText(c.text);
        EXPECT_EQ(edit.Reading().Accepted(), std::string(c.refusal).empty()) << c.text;
        EXPECT_EQ(edit.RefusalMessage(), c.refusal) << c.text;
    }
}
