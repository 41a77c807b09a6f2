// Formulas: the variables x, n, N and pi, muParser's functions, syntax errors by position and
// points without a finite value by number.
#include "builder/Formula.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using builder::EvaluateFormula;

// n counts from 0 and x is n / (N - 1), so both ends are reached: with 5 points the step is 1/4.
// With N = 4, n + N runs from 4 to 7.
TEST(Formula, TheVariablesRunOverTheSegment) {
    const auto x = EvaluateFormula("x", 5);
    ASSERT_TRUE(x) << x.Message();
    EXPECT_EQ(*x, (std::vector<double>{0, 0.25, 0.5, 0.75, 1}));
    const auto n = EvaluateFormula("n + N", 4);
    ASSERT_TRUE(n) << n.Message();
    EXPECT_EQ(*n, (std::vector<double>{4, 5, 6, 7}));
}

// 262144 is the largest count taken, so x divides by 262143. The points checked include both ends.
TEST(Formula, TheIssuesExampleOverTheWholeMemory) {
    const auto values = EvaluateFormula("sin(2*pi*x) + 0.3*sin(6*pi*x)", 262144);
    ASSERT_TRUE(values) << values.Message();
    ASSERT_EQ(values->size(), 262144u);
    for (const std::size_t k :
         {std::size_t{0}, std::size_t{1000}, std::size_t{65536}, std::size_t{262143}}) {
        const double x = static_cast<double>(k) / 262143.0;
        EXPECT_NEAR((*values)[k], std::sin(2 * M_PI * x) + 0.3 * std::sin(6 * M_PI * x), 1e-12)
            << k;
    }
}

TEST(Formula, UsualFunctionsAndAConstant) {
    // The comparison is strict: at x = 0.25 and 0.75 the distance is exactly 0.25, so these points
    // take the second branch, 2 * 1.
    const auto values = EvaluateFormula("abs(x - 0.5) > 0.25 ? 1 : sqrt(4) * exp(0)", 5);
    ASSERT_TRUE(values) << values.Message();
    EXPECT_EQ(*values, (std::vector<double>{1, 2, 2, 2, 1}));
    const auto constant = EvaluateFormula("0.5", 4);
    ASSERT_TRUE(constant) << constant.Message();
    EXPECT_EQ(*constant, (std::vector<double>(4, 0.5)));
}

// Positions count from 1, which puts the stray asterisk at 15. Only the start of the message is
// compared, leaving the wording of the reason free.
TEST(Formula, ASyntaxErrorNamesItsPosition) {
    const auto values = EvaluateFormula("sin(2*pi*x) + * 3", 8);
    ASSERT_FALSE(values);
    EXPECT_EQ(values.Message().rfind("The formula has an error at position 15: ", 0), 0u)
        << values.Message();
    const auto unknown = EvaluateFormula("y + 1", 8);
    ASSERT_FALSE(unknown);
    EXPECT_EQ(unknown.Message().rfind("The formula has an error at position 1: ", 0), 0u)
        << unknown.Message();
}

TEST(Formula, ADivisionByZeroAtOnePointNamesThatPoint) {
    const auto values = EvaluateFormula("1 / (x - 0.5)", 5);
    ASSERT_FALSE(values);
    EXPECT_EQ(values.Message(), "The formula gives no finite number at n = 2 (x = 0.5).");
    // At n = 1 the root is of 0 and still finite; n = 2 is the first point with a negative
    // argument, and the later ones go unnamed.
    const auto root = EvaluateFormula("sqrt(0.25 - x)", 5);
    ASSERT_FALSE(root);
    EXPECT_EQ(root.Message(), "The formula gives no finite number at n = 2 (x = 0.5).");
}

TEST(Formula, EmptyLongOrOutOfRangeIsRefused) {
    EXPECT_EQ(EvaluateFormula("  ", 8).Message(),
              "Enter a formula in x, n, N and pi, for example sin(2*pi*x).");
    EXPECT_EQ(EvaluateFormula(std::string(builder::kMaxFormulaLength + 1, '1'), 8).Message(),
              "The formula is longer than 4096 characters.");
    // 3 and 262145 lie one beyond each end of the accepted range, 4 to 262144.
    EXPECT_FALSE(EvaluateFormula("x", 3));
    EXPECT_FALSE(EvaluateFormula("x", 262145));
}

} // namespace
