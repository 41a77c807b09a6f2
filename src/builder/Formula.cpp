#include "builder/Formula.h"

#include "builder/BuilderLimits.h"
#include "controls/EngineeringNumber.h"

#include <cmath>
#include <muParser.h>
#include <numbers>

namespace builder {

Outcome<std::vector<double>> EvaluateFormula(const std::string& formula, int32_t points) {
    using Result = Outcome<std::vector<double>>;
    if (formula.find_first_not_of(" \t") == std::string::npos) {
        return Result::Failure("Enter a formula in x, n, N and pi, for example sin(2*pi*x).");
    }
    if (formula.size() > kMaxFormulaLength) {
        return Result::Failure("The formula is longer than " + std::to_string(kMaxFormulaLength) +
                               " characters.");
    }
    if (points < kMinSegmentPoints || points > kMaxSegmentPoints) {
        return Result::Failure("The number of points must lie from " +
                               std::to_string(kMinSegmentPoints) + " to " +
                               std::to_string(kMaxSegmentPoints) + ".");
    }
    const auto count = static_cast<std::size_t>(points);
    std::vector<double> x(count);
    std::vector<double> n(count);
    for (std::size_t k = 0; k < count; ++k) {
        n[k] = static_cast<double>(k);
        x[k] = static_cast<double>(k) / static_cast<double>(count - 1);
    }
    std::vector<double> values(count);
    try {
        mu::Parser parser;
        parser.DefineVar("x", x.data());
        parser.DefineVar("n", n.data());
        parser.DefineConst("N", static_cast<double>(count));
        parser.DefineConst("pi", std::numbers::pi);
        parser.SetExpr(formula);
        parser.Eval(values.data(), points);
    } catch (const mu::Parser::exception_type& error) {
        return Result::Failure("The formula has an error at position " +
                               std::to_string(error.GetPos() + 1) + ": " + error.GetMsg());
    }
    for (std::size_t k = 0; k < count; ++k) {
        if (!std::isfinite(values[k])) {
            return Result::Failure("The formula gives no finite number at n = " +
                                   std::to_string(k) + " (x = " + FormatGeneral(x[k]) + ").");
        }
    }
    return values;
}

} // namespace builder
