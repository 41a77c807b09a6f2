#include "panels/MaxOutputFrequency.h"

#include "panels/CodeTables.h"

namespace {

struct FunctionCeiling {
    bool playsAtAll; // DC has no frequency
    double fraction; // of the reference frequency
};

// By function code: DC, Sine, Square, Triangle, Ramp, ARB.
constexpr std::array<FunctionCeiling, 6> kCeilings{
    {{false, 0}, {true, 0.25}, {true, 0.0625}, {true, 0.00125}, {true, 0.00125}, {true, 0.25}}};

} // namespace

std::optional<double> MaxOutputFrequency(int16_t functionCode, double reference) {
    const FunctionCeiling* ceiling = RowOfCode(kCeilings, functionCode);
    if (ceiling == nullptr || !ceiling->playsAtAll) {
        return std::nullopt;
    }
    return reference * ceiling->fraction;
}
