/*
 * Looks up a function code's row in a fixed table and turns the reference frequency into that
 * function's highest frequency.
 */
#include "panels/MaxOutputFrequency.h"

#include "panels/CodeTables.h"

namespace {

struct FunctionCeiling {
    bool playsAtAll; // DC has no frequency
    double fraction; // of the reference frequency
    bool scaledByRange;
};

// By function code: DC, Sine, Square, Triangle, Ramp, ARB.
constexpr std::array<FunctionCeiling, 6> kCeilings{{{false, 0, false},
                                                    {true, 0.25, false},
                                                    {true, 0.0625, true},
                                                    {true, 0.00125, true},
                                                    {true, 0.00125, true},
                                                    {true, 0.25, false}}};

} // namespace

// RowOfCode yields null for a code without a row, so that test must precede any use of the row.
std::optional<double> MaxOutputFrequency(int16_t functionCode, double reference, int16_t range) {
    const FunctionCeiling* ceiling = RowOfCode(kCeilings, functionCode);
    if (ceiling == nullptr || !ceiling->playsAtAll) {
        return std::nullopt;
    }
    const double maximum = reference * ceiling->fraction;
    // With a reference of 40,000,000 and range 1, triangle gives 50,000 Hz; sine gives 10,000,000
    // Hz in either range.
    return ceiling->scaledByRange ? range * maximum : maximum;
}
