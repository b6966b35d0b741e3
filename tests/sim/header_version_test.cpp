/*
 * Checks how a header line yields a model version: HeaderVersion turns the characters after the
 * first "(" into a code of ten times their number, and JudgeHeader ranks that code against the
 * program's own, 30 here.
 */
#include "sim/header_version.h"

#include <gtest/gtest.h>

namespace {

TEST(HeaderVersion, CodeIsTenTimesTheNumberAfterTheFirstParenthesis)
{
    struct Case {
        const char* line;
        int code;
        const char* text;
    } cases[] = {
        {"Voran/Pelivo: age and stage structure (3.0) map=x", 30, "3.0"},
        {"Voran/Pelivo: rivedarulation (0.5) (9.9)", 5, "0.5"},
        {"Header (2.1", 21, "2.1"},
        {"Header (25.)", 250, "25."},
        {"Header (30.)", 0, "30."},  // above 25
        {"Header (0.0)", 0, "0.0"},
        {"Header (-1.)", 0, "-1."},
        {"Header (x.y)", 0, "x.y"},
        {"Header (1)", 0, "1)"},  // the three characters must be the number
        {"Header without a version", 0, ""},
    };
    // The text is kept even when the code is 0, as in "(x.y)". A closing parenthesis is not
    // needed: "(2.1" still gives 21.
    for (const Case& c : cases) {
        const THeaderVersion version = HeaderVersion(c.line);
        EXPECT_EQ(version.code, c.code) << c.line;
        EXPECT_EQ(version.text, c.text) << c.line;
    }
}

TEST(HeaderVersion, OwnHeaderOfThisOlderOrNewerVersion)
{
    struct Case {
        bool ownHeader;
        int code;
        THeaderCase verdict;
    } cases[] = {
        {true, 30, THeaderCase::Current}, {true, 21, THeaderCase::Older},    {true, 1, THeaderCase::Older},
        {true, 31, THeaderCase::Newer},   {true, 0, THeaderCase::NotModel},  {false, 30, THeaderCase::NotModel},
        {false, 31, THeaderCase::NotModel},
    };
    // A header not the program's own, or a code of 0, is NotModel. Otherwise 21 and 1 are Older
    // than 30, and 31 is Newer.
    for (const Case& c : cases)
        EXPECT_EQ(JudgeHeader(c.ownHeader, c.code, 30), c.verdict) << c.ownHeader << " " << c.code;
}

}  // namespace
