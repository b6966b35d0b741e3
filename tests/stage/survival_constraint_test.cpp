/*
 * Checks ConstrainSurvivals against three rules, labelled run, curve and search, on a 3-stage
 * matrix. Column 1 holds a fecundity in row 1 and survivals in rows 2 and 3. Each case gives the
 * survivals expected afterwards and how many caps and column divisions were counted.
 */
#include "stage/survival_constraint.h"

#include <gtest/gtest.h>

#include <cstdint>

// Each caller's rule on one column of survivals (rows 2 and 3): what the cap
// becomes, which rows it caps, how far above 1 a column may sum, and whether
// the quotients are singles.
TEST(SurvivalConstraint, EachCallersRuleOnOneColumn)
{
    // Traced: survivals 1.5 and 0.5 are capped to 1 and 0.5, then divided by their sum 1.5, with
    // the quotients rounded to float.
    const TSurvivalConstraint run{.cap = 1.0, .tolerance = kSurvivalSumTolerance, .singleQuotients = true};
    const TSurvivalConstraint curve{.cap = 0.9999, .tolerance = kSurvivalSumTolerance};
    // With cappedRows set to Fecundities the survival rows are not capped, so 1.5 and 0.5 are only
    // divided by 2, giving 0.75 and 0.25.
    const TSurvivalConstraint search{
        .cap = 1.0, .tolerance = 0.0, .cappedRows = DDAffects::Fecundities, .singleQuotients = true};
    struct Case {
        const char* what;
        TSurvivalConstraint rule;
        double s2, s3;
        double expected2, expected3;
        std::int64_t capped, divided;
    } cases[] = {
        {"run: capped at 1, then divided", run, 1.5, 0.5, static_cast<float>(1.0 / 1.5),
         static_cast<float>(0.5 / 1.5), 1, 1},
        {"curve: capped a hair below 1, quotients as doubles", curve, 1.5, 0.5, 0.9999 / (0.9999 + 0.5),
         0.5 / (0.9999 + 0.5), 1, 1},
        {"search: rows density does not scale are not capped", search, 1.5, 0.5, 0.75, 0.25, 0, 1},
        {"run: a sum above 1 by rounding alone stays", run, 0.5, 0.5000005, 0.5, 0.5000005, 0, 0},
        {"search: any sum above 1 is divided", search, 0.5, 0.5000005, static_cast<float>(0.5 / (0.5 + 0.5000005)),
         static_cast<float>(0.5000005 / (0.5 + 0.5000005)), 0, 1},
        {"a column within the constraint stays", run, 0.25, 0.5, 0.25, 0.5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TStageMatrix M(3);
        M(1, 1) = 4.0;  // a fecundity: never constrained
        M(2, 1) = c.s2;
        M(3, 1) = c.s3;
        std::int64_t capped = 0, divided = 0;
        // The counters are passed by pointer and added to, so they start at zero.
        ConstrainSurvivals(M, c.rule, {&capped, &divided});
        EXPECT_EQ(M(1, 1), 4.0);
        EXPECT_EQ(M(2, 1), c.expected2);
        EXPECT_EQ(M(3, 1), c.expected3);
        EXPECT_EQ(capped, c.capped);
        EXPECT_EQ(divided, c.divided);
    }
}
