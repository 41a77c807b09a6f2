/*
 * Computes the points of a segment from a formula with muParser, whose library is bound when first
 * needed. The inputs are checked before the library is touched, then the formula is evaluated over
 * whole arrays of x and n in one bulk call. Faults in the input, the library, the formula or its
 * results come back as a failure with a message for the operator.
 */
#include "builder/Formula.h"

#include "builder/BuilderLimits.h"
#include "builder/LateLibrary.h"
#include "controls/EngineeringNumber.h"

#include <cmath>
#include <memory>
#include <muParserDLL.h>
#include <numbers>

namespace builder {
namespace {

// muParser's C entries, bound the first time a formula is evaluated.
struct ParserLibrary {
    decltype(&mupCreate) create = nullptr;
    decltype(&mupRelease) release = nullptr;
    decltype(&mupDefineBulkVar) defineBulkVar = nullptr;
    decltype(&mupDefineConst) defineConst = nullptr;
    decltype(&mupSetExpr) setExpr = nullptr;
    decltype(&mupEvalBulk) evalBulk = nullptr;
    decltype(&mupError) error = nullptr;
    decltype(&mupGetErrorMsg) errorMessage = nullptr;
    decltype(&mupGetErrorPos) errorPosition = nullptr;
    std::string failure; // why the library cannot be used, or empty
};

// Binding happens once, on the first call, and its outcome is kept: after a failure, later calls
// return the same reason without trying again. The entries may be called only while failure is
// empty.
const ParserLibrary& Parser() {
    static const ParserLibrary bound = [] {
        // Static, so that the library object is not destroyed when the lambda returns its entries.
        static LateLibrary library(K2260_MUPARSER_LIBRARY);
        ParserLibrary entries;
        std::string& failure = entries.failure;
        library.Bind(entries.create, "mupCreate", failure);
        library.Bind(entries.release, "mupRelease", failure);
        library.Bind(entries.defineBulkVar, "mupDefineBulkVar", failure);
        library.Bind(entries.defineConst, "mupDefineConst", failure);
        library.Bind(entries.setExpr, "mupSetExpr", failure);
        library.Bind(entries.evalBulk, "mupEvalBulk", failure);
        library.Bind(entries.error, "mupError", failure);
        library.Bind(entries.errorMessage, "mupGetErrorMsg", failure);
        library.Bind(entries.errorPosition, "mupGetErrorPos", failure);
        return entries;
    }();
    return bound;
}

} // namespace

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
        // Runs from 0 to 1 with both ends included: 4 points give 0, 1/3, 2/3 and 1. The minimum
        // checked above keeps the divisor from being zero.
        x[k] = static_cast<double>(k) / static_cast<double>(count - 1);
    }
    const ParserLibrary& mu = Parser();
    if (!mu.failure.empty()) {
        return Result::Failure("Formulas cannot be evaluated: " + mu.failure + ".");
    }
    const auto release = [&mu](muParserHandle_t handle) { mu.release(handle); };
    // Releases the parser on every return below. The error message is copied into the result
    // before that happens.
    const std::unique_ptr<void, decltype(release)> parser(mu.create(muBASETYPE_FLOAT), release);
    // The parser keeps the addresses of the arrays, not copies. Both vectors are declared before
    // it and so outlive it, and they must not be resized before the evaluation.
    mu.defineBulkVar(parser.get(), "x", x.data());
    mu.defineBulkVar(parser.get(), "n", n.data());
    mu.defineConst(parser.get(), "N", static_cast<double>(count));
    mu.defineConst(parser.get(), "pi", std::numbers::pi);
    mu.setExpr(parser.get(), formula.c_str());
    // The C interface keeps the last error instead of throwing; asking clears the flag but
    // keeps its message and position.
    bool failed = mu.error(parser.get()) != 0;
    std::vector<double> values(count);
    if (!failed) {
        mu.evalBulk(parser.get(), values.data(), points);
        // Asked again because muParser finds many faults, such as an unknown name, only when it
        // evaluates.
        failed = mu.error(parser.get()) != 0;
    }
    if (failed) {
        // The position counts from zero, so a fault at the first character is shown as position 1.
        return Result::Failure("The formula has an error at position " +
                               std::to_string(mu.errorPosition(parser.get()) + 1) + ": " +
                               mu.errorMessage(parser.get()));
    }
    for (std::size_t k = 0; k < count; ++k) {
        // One such point refuses the whole formula, and the first is named: 1/x fails at n = 0,
        // where x is 0.
        if (!std::isfinite(values[k])) {
            return Result::Failure("The formula gives no finite number at n = " +
                                   std::to_string(k) + " (x = " + FormatGeneral(x[k]) + ").");
        }
    }
    return values;
}

} // namespace builder
